// A box-form box entered by a click takes what is typed as its whole amount, in each kind of box form:
// a box form of the section list (box 6 on its tabs, box 11), a register dialog and the IDPC credit
// grid of the regime forms.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "boxes/FormulariosRecuadros.h"
#include "boxes/FormulariosRegistros.h"
#include "boxes/FrameCredIDPC.h"
#include "boxes/FrmRec6.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "support/CodigosRecuadro6y24.h"

namespace {

// The IDPC credit grid on a window of its own, as the regime forms hold it.
class Anfitrion : public platform::forms::Form {
public:
    Anfitrion() : frame(new boxes::FrameCredIDPC(this, boxes::kGrilla14A)) {
        setBackColor(platform::forms::vbWhite);
        Move(0, 0, 11655 + 240, 660 + 10995 + 600);
    }
    void Form_Load() override { frame->TVDbx268(); }
    boxes::FrameCredIDPC* frame;
};

using ClickEntry = recuadros_test::RecuadrosTest;

TEST_F(ClickEntry, ClickTypeLeaveKeepsWhatWasTyped) {
    using platform::forms::Form;
    using platform::forms::TextBox;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Form>()> crear;
        std::function<TextBox&(Form&)> caja;
        std::function<double()> guardado;
    };
    const Case cases[] = {
        {"box 6, a box on its third tab", [] { return std::make_unique<boxes::FrmRec6>(); },
         [](Form& f) -> TextBox& {
             auto& r = dynamic_cast<boxes::FrmRec6&>(f);
             r.SSTab1->setTab(testsupport::kPestanaRec6[18]);
             return r.linea(18);
         },
         [] { return ValorMonto(TraerCodigo(1005)); }},
        {"box 11", [] { return std::make_unique<boxes::Form22_11_2018>(); },
         [](Form& f) -> TextBox& { return dynamic_cast<boxes::Form22_11_2018&>(f).linea(0); },
         [] { return ValorMonto(TraerCodigo(884)); }},
        {"register of box 15", [] { return std::make_unique<boxes::FrmRec15>(); },
         [](Form& f) -> TextBox& { return dynamic_cast<boxes::FrmRec15&>(f).linea(1); },
         [] { return ValorMonto(TraerCodigo(1200)); }},
        {"IDPC credit grid, foreign base", [] { return std::make_unique<Anfitrion>(); },
         [](Form& f) -> TextBox& { return dynamic_cast<Anfitrion&>(f).frame->Text1(19); },
         [] { return ValorMonto(TraerDetalle(QStringLiteral("BaseImpFuenteExtrajera"), 8)); }},
    };
    f22.services.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Form> f = c.crear();
        f->Show();
        testsupport::FormDriver d(*f);
        TextBox& caja = c.caja(*f);
        ASSERT_TRUE(caja.isVisible() && !caja.Locked());
        ASSERT_EQ(caja.Text(), "0");
        d.click(caja);
        EXPECT_EQ(caja.selectedText(), "0");
        d.typeText(QStringLiteral("1500000"));
        d.pressTab();
        EXPECT_EQ(ValorMonto(caja.Text()), 1500000) << caja.Text().toStdString();
        EXPECT_EQ(c.guardado(), 1500000);
        f->Unload();
    }
}

}  // namespace
