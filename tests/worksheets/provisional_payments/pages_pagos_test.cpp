// From page 6: each withholding box opens its worksheet by name, the worksheet stores its code, and
// the page's pass that follows recomputes what it owns.
#include <gtest/gtest.h>

#include <functional>

#include "PagosFixture.h"
#include "pages/Form22_5_2018.h"
#include "support/RecalculosObservados.h"
#include "worksheets/provisional_payments/HojasRetenciones.h"

namespace pages_pagos_test {

using namespace pagos_test;
using namespace worksheets;

// Double-clicks withholding boxes on the loaded page and checks three moments of the trip: the
// line and code globals while the worksheet is open, the worksheet's own store, and the code's
// value once the page has recalculated. Each case carries a handler that runs inside the modal
// window, so the checks on the open window happen before the double-click returns. The
// recalculation log and the scripted services come from the base fixture and are shared by the
// cases of a test.
class DesdePagina6 : public testsupport::ConRecalculos<Pagos> {
protected:
    void SetUp() override {
        ConRecalculos::SetUp();
        gPaginaF22Actual = QStringLiteral("Form22_5");
    }
};

testsupport::ScriptedServices* gServicios = nullptr;
testsupport::ScriptedServices& servicios() { return *gServicios; }

TEST_F(DesdePagina6, EachBoxOpensItsWorksheet) {
    struct Case {
        const char* name;
        int casilla;
        int linea, codigo;  // as the worksheet sees them
        std::function<void(QWidget&)> usar;
        double codigoGuardado;
        double esperado;  // after the page's pass
    };
    // The page's own pass at its load recomputes the fees, pension and refund figures of a taxpayer
    // without them; the certificates' detail stands.
    detalle("OTRRET105", 25, "400");
    const Case cases[] = {
        {"198 for a person", 10, 77, 198,
         [](QWidget& w) {
             auto& h = dynamic_cast<Dbx079&>(w);
             EXPECT_EQ(h.Value(0)->Text(), QStringLiteral("0"));
             testsupport::FormDriver d(h);
             d.type(*h.Value(0), QStringLiteral("5"));
             clic(h.boton(QStringLiteral("Cancel")));
             // Cancel leaves the typed 5 in code 198. The case still expects 0 at the end, because
             // the page's pass then recomputes it.
             EXPECT_EQ(ValorMonto(TraerCodigo(198)), 5) << "the window's own store";
         },
         198, 0},
        {"832", 13, 78, 832,
         [](QWidget& w) {
             auto& h = dynamic_cast<Dbx189&>(w);
             EXPECT_EQ(h.TotalLinea->Caption(), QStringLiteral("400 "));
             clic(h.boton(QStringLiteral("Ok")));
         },
         832, 400},
        {"833", 14, 78, 833,
         [](QWidget& w) {
             auto& h = dynamic_cast<Dbx190&>(w);
             testsupport::FormDriver d(h);
             // The expected 650 is the seeded 400 plus this 250.
             d.enter(*h.Value(3), QStringLiteral("250"));
             clic(h.boton(QStringLiteral("Ok")));
         },
         834, 650},
        {"line 80", 21, 80, -1,
         [](QWidget& w) {
             auto& h = dynamic_cast<Dbx183&>(w);
             EXPECT_EQ(h.Valor(2)->Caption(), QStringLiteral("0 "));
             clic(h.boton(QStringLiteral("Cancel")));
         },
         119, 0},
    };
    gServicios = &svc;
    Form22_5_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the entries of the load and of the previous case, so a non-empty log can only come
        // from this double-click.
        recalculos.clear();
        svc.expectModal([&c](QWidget& w) {
            EXPECT_EQ(gLineaActual, c.linea);
            EXPECT_EQ(gCodigoActual, c.codigo);
            c.usar(w);
        });
        dp.doubleClick(p.linea(c.casilla));
        EXPECT_EQ(codigo(c.codigoGuardado), c.esperado);
        EXPECT_FALSE(recalculos.empty());
    }
}

TEST_F(DesdePagina6, Box10OpensTheFeesWithholdingOnlyForAPerson) {
    Form22_5_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal<Dbx079>([](Dbx079& h) { clic(h.boton(QStringLiteral("Cancel"))); });
    gRutCarpeta = QStringLiteral("59500000");
    dp.doubleClick(p.linea(10));
    EXPECT_EQ(svc.modalForms().size(), 1);
}

}  // namespace pages_pagos_test
