// Each wired page box opens its worksheet by name, with the page's line and code; what the worksheet
// stores reaches the page's recalculation.
#include <gtest/gtest.h>

#include "PpmFixture.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_5_2018.h"
#include "support/HojaDesdePagina.h"
#include "support/RecalculosObservados.h"
#include "worksheets/framework/Hoja.h"

namespace pages_test {

using namespace ppm_test;

// Opens worksheets from the boxes of two page forms and checks the round trip: box, worksheet name
// and heading, close, recalculation. The first test runs a table of boxes, loading a new page for
// each, and only looks at the opening and closing. The second follows one worksheet through to the
// stored code and details. Messages are answered with OK for the whole test, so none needs an
// expectation of its own.
class DesdePaginas : public testsupport::ConRecalculos<Ppm> {
protected:
    void SetUp() override {
        ConRecalculos::SetUp();
        svc.answerAllMessages(platform::vbOK);
    }
};

TEST_F(DesdePaginas, EachBoxOpensItsWorksheet) {
    struct Case {
        bool pagina5;  // Form22_5_2018, else Form22_4New_2020
        int caja;
        int persona;
        const char* hoja;
        const char* boton;
        const char* encabezado;
    };
    const Case cases[] = {
        {false, 55, 1, "Dbx070", "Cancel", "Estamos en la línea 71, Cód. 21"},
        {true, 12, 1, "Dbx160", "Cancel", "Estamos en la línea 77, Cód. 611"},
        {true, 22, 1, "Dbx081", "Cancel", "Estamos en la línea 81, Cód. 58"},
        {true, 10, 0, "Dbx163", "Ok", "Estamos en la Línea 77, Cód. 198"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoja);
        // Set before the page is loaded, so both the load and the double-click see this kind of
        // taxpayer.
        gTributaComoPersona = c.persona;
        const auto p = c.pagina5 ? testsupport::cargarPagina<Form22_5_2018>("Form22_5_2018")
                                 : testsupport::cargarPagina<Form22_4New_2020>("Form22_4New_2020");
        // Loading may already have logged recalculations; only those after the worksheet count
        // here.
        recalculos.clear();
        const testsupport::HojaAbierta abierta = testsupport::abrirHojaDeCaja(svc, *p, c.caja, c.boton);
        EXPECT_EQ(abierta.nombre, c.hoja);
        EXPECT_TRUE(abierta.encabezado.startsWith(QString::fromUtf8(c.encabezado)))
            << abierta.encabezado.toStdString();
        EXPECT_TRUE(abierta.cerrada);
        EXPECT_FALSE(recalculos.empty()) << "the page recalculates after the worksheet";
    }
}

// Line 71: "SI" with a PPM below the floor stores 2 UTM in code 21; the page's pass keeps it.
TEST_F(DesdePaginas, TheArtisanWorkshopReachesCode21ThroughThePage) {
    // The monthly UTM that gives the expected amount: 2 x 50000 = 100000 in code 21.
    gUtmMensual[11] = 50000;
    detalle("PPMACT57", 33, "30000");
    detalle("PPMPAG57", 33, "1000");
    gPaginaF22Actual = QStringLiteral("Form22_4New_2020");
    Form22_4New_2020 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal([&](QWidget& w) {
        auto& h = dynamic_cast<worksheets::Hoja&>(w);
        testsupport::FormDriver d(h);
        // Entry 1 of the list is the "SI" answer, and it is stored as "1" in SINO57.
        d.select(*h.findChild<platform::forms::ComboBox*>(QStringLiteral("Values")), 1);
        clic(h.boton(QStringLiteral("Cancel")));
    });
    dp.doubleClick(p.linea(55));
    EXPECT_EQ(codigo(21), 100000);
    EXPECT_EQ(detalle("SINO57", 33), QStringLiteral("1"));
    EXPECT_EQ(ValorMonto(detalle("Tr57_62", 33)), 1000);
    // The table is global and outlives the test. A failed EXPECT does not return, so this reset
    // still runs.
    gUtmMensual[11] = 0;
}

}  // namespace pages_test
