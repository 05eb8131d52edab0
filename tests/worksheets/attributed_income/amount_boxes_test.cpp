// The typed amount boxes of these worksheets: text that is not an amount (pasted) never replaces the
// amount the box held: a beep, the amount shown again, and the save stores the amount it had.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HojasFixture.h"
#include "worksheets/attributed_income/DBX262.h"
#include "worksheets/attributed_income/Dbx263new.h"
#include "worksheets/attributed_income/Dbx269.h"
#include "worksheets/attributed_income/Dbx270.h"
#include "worksheets/attributed_income/HojasRestitucion.h"

namespace amount_boxes_test {

using namespace worksheets;

// Sets the tax year after the base SetUp and before a sheet is built, so each one opens under
// 2022.
class CajasMonto : public attributed_test::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        gAnioTributario = 2022;
    }
};

// Returns the base type so one table can hold different sheets. The property goes in before Show,
// so it is already there when the sheet opens; a null idu05 leaves it unset.
template <class W>
std::unique_ptr<Hoja> abrir(const char* idu05 = nullptr) {
    auto h = std::make_unique<W>();
    if (idu05) h->setPropiedades({{QStringLiteral("IDU05"), QString::fromLatin1(idu05)}});
    h->Show();
    return h;
}

TEST_F(CajasMonto, TextThatIsNotAnAmountKeepsTheStoredAmount) {
    struct Case {
        const char* name;
        // A factory and not a ready sheet: the loop must seed the stored detail first, so that the
        // sheet opens on it.
        std::function<std::unique_ptr<Hoja>()> abrirHoja;
        const char* caja;
        int indice;
        const char* detalle;  // seeded with 250 and checked after the save
        int grupo;
        const char* guardar;  // the save button; nullptr: the box is only left
    };
    const Case cases[] = {
        {"Dbx270 effective rent", [] { return abrir<Dbx270>("T1"); }, "Text1", 1, "TPREP", 11, "Ok"},
        {"Dbx263new second-row income", [] { return abrir<Dbx263new>("RA"); }, "Text1", 4, "TRATMONTO", 9,
         "Ok"},
        {"Dbx269 income received", [] { return abrir<Dbx269>(); }, "Text1", 1, "IPERCIBIDOS", 10,
         "CmdAceptar"},
        {"DBX262 withdrawals",
         [] {
             // Runs just before this sheet is built. The cap comes to 4,000 x 30,991.74 =
             // 123,966,960, far above the 250 typed.
             gUfMensual[11] = 30991.74;  // its cap of 4,000 UF
             return abrir<DBX262>();
         },
         "Text1", 1, nullptr, 0, nullptr},
        {"Dbx278 reduction", [] { return abrir<Dbx278>(); }, "Text1", 0, nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.detalle) {
            ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(c.detalle), c.grupo, QStringLiteral("250"), 1));
        }
        auto h = c.abrirHoja();
        testsupport::FormDriver d(*h);
        platform::forms::TextBox* caja = h->cajaDe(c.caja, c.indice);
        ASSERT_NE(caja, nullptr);
        d.focus(*caja);
        caja->setText(QStringLiteral("250"));
        d.pressTab();
        // Read after Tab has left the box, so it is the sheet's own rendering of 250 and the later
        // comparisons do not depend on the format.
        const QString antes = caja->Text();
        for (const QString& pegado :
             {QStringLiteral("abc"), QStringLiteral("1 500 000"), QStringLiteral("$1.500")}) {
            SCOPED_TRACE(pegado.toStdString());
            // The count runs on from one text to the next, so the check is on the difference.
            const int beeps = svc.beeps();
            d.focus(*caja);
            caja->setText(pegado);
            // Registered before Tab, because leaving the box is what raises the message.
            svc.expectMessage(platform::vbOK, mensajeNumeroInvalido(pegado));
            d.pressTab();
            EXPECT_EQ(caja->Text(), antes);
            EXPECT_EQ(svc.beeps(), beeps + 1);
        }
        if (c.guardar) {
            // The cast gives null for the other sheets; Dbx269 alone has entry 4 of CmbAno
            // selected before its save.
            if (auto* w = dynamic_cast<Dbx269*>(h.get())) testsupport::FormDriver(*w).select(*w->CmbAno, 4);
            d.focus(*caja);
            caja->setText(QStringLiteral("abc"));  // pasted, then the button
            svc.expectMessage(platform::vbOK, mensajeNumeroInvalido(QStringLiteral("abc")));
            attributed_test::clic(h->boton(QString::fromLatin1(c.guardar)));
            EXPECT_TRUE(h->isVisible()) << "the refused box stops the button";
            EXPECT_EQ(caja->Text(), antes);
            // The first click was spent on refusing the text. The box shows its amount again, so
            // the same button now saves and closes.
            attributed_test::clic(h->boton(QString::fromLatin1(c.guardar)));
            EXPECT_FALSE(h->isVisible());
            EXPECT_EQ(TraerDetalle(QString::fromLatin1(c.detalle), c.grupo), "250") << "stores nothing";
        }
        // Rows without a save button reach this point with the sheet still open.
        if (h->Loaded()) h->Unload();
    }
}

}  // namespace amount_boxes_test
