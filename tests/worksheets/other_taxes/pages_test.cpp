// Each wired page box opens its worksheet by name through the family's registration; the page then
// recalculates.
#include <gtest/gtest.h>

#include "OtrosImpuestosFixture.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "support/HojaDesdePagina.h"
#include "support/RecalculosObservados.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/other_taxes/DBX258.h"

namespace pages_test {

using namespace other_taxes_test;

class DesdePaginas : public testsupport::ConRecalculos<OtrosImpuestos> {
protected:
    void SetUp() override {
        ConRecalculos::SetUp();
        svc.answerAllMessages(platform::vbOK);
    }
};

TEST_F(DesdePaginas, EachBoxOpensItsWorksheet) {
    struct Case {
        bool pagina4;  // Form22_4_2021, else Form22_4New_2020
        int caja;
        const char* hoja;
        const char* boton;
        int linea, codigo;
    };
    const Case cases[] = {
        {true, 27, "DBX258", "Ok", 61, 113},     {true, 29, "Dbx062", "Cancel", 61, 114},
        {true, 18, "Dbx060", "Cancel", 56, 79},  {true, 36, "Dbx179", "Cancel", 64, 755},
        {false, 56, "Dbx158", "Cancel", 71, 43}, {false, 57, "Dbx180", "Cancel", 71, 756},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoja);
        const auto p = c.pagina4 ? testsupport::cargarPagina<Form22_4_2021>("Form22_4")
                                 : testsupport::cargarPagina<Form22_4New_2020>("Form22_4New_2020");
        recalculos.clear();
        const testsupport::HojaAbierta abierta = testsupport::abrirHojaDeCaja(svc, *p, c.caja, c.boton);
        EXPECT_EQ(abierta.nombre, c.hoja);
        EXPECT_EQ(abierta.encabezado,
                  QStringLiteral("Estamos en la línea %1, Cód. %2").arg(c.linea).arg(c.codigo));
        EXPECT_TRUE(abierta.cerrada);
        EXPECT_FALSE(recalculos.empty()) << "the page recalculates after the worksheet";
    }
}

// Lines 65 and 66 open their worksheets only under their flags: code 68 marked, the additional tax.
TEST_F(DesdePaginas, FlaggedLinesOpenOnlyUnderTheirFlag) {
    struct Case {
        int caja;
        bool codigo68, adicional;
        const char* hoja;  // nullptr: nothing opens
    };
    const Case cases[] = {
        {39, false, false, nullptr}, {39, true, false, "Dbx249"}, {40, false, false, nullptr},
        {41, false, true, "Dbx066"}, {42, false, true, "Dbx066"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caja);
        guardar({{68, c.codigo68 ? 1.0 : 0.0}});
        gPaginaF22Actual = QStringLiteral("Form22_4");
        Form22_4_2021 p;
        p.Load();
        // The flags as the taxpayer's data give them; the page reads them when the box is opened.
        gMarcaCodigo68 = c.codigo68;
        gImpuestoAdicional = c.adicional;
        svc.clearRecord();
        if (c.hoja)
            svc.expectModal([&](QWidget& w) {
                EXPECT_EQ(w.objectName(), c.hoja);
                clic(dynamic_cast<worksheets::Hoja&>(w).boton(QStringLiteral("Cancel")));
            });
        p.linea_DblClick(c.caja);
        EXPECT_EQ(svc.modalForms().size(), c.hoja ? 1 : 0);
    }
}

// The base of the article 21 tax stored by its worksheet is what the recalculation adds up again.
TEST_F(DesdePaginas, BaseStoredFromThePageHoldsThroughThePass) {
    gPaginaF22Actual = QStringLiteral("Form22_4");
    Form22_4_2021 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal([&](QWidget& w) {
        auto* h = dynamic_cast<worksheets::DBX258*>(&w);
        ASSERT_NE(h, nullptr);
        testsupport::FormDriver d(*h);
        d.type(*h->Value(7), QStringLiteral("250000"));
        d.pressEnter();
        clic(h->boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(p.linea(27));
    EXPECT_EQ(detalle("BENEFICIO", 5), "250000");
    EXPECT_EQ(codigo(113), 250000);
}

}  // namespace pages_test
