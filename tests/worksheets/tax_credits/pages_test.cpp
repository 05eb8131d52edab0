// From the pages: each credit box opens its worksheet by name, and the page recalculates after it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CreditosFixture.h"
#include "engine/Credito608.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_5_2018.h"
#include "support/RecalculosObservados.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/tax_credits/HojasEducacion.h"

namespace pages_test {

using namespace tax_credits_test;
using namespace worksheets;

class DesdePaginas : public testsupport::ConRecalculos<Creditos> {
protected:
    void SetUp() override {
        ConRecalculos::SetUp();
        regimen_ = gTipoRegimen;
        gTipoRegimen = 1;  // the PPUA boxes open only under these regimes
    }
    void TearDown() override {
        gTipoRegimen = regimen_;
        ConRecalculos::TearDown();
    }
    int regimen_ = 0;
};

TEST_F(DesdePaginas, EachCreditBoxOpensItsWorksheet) {
    struct Case {
        const char* pagina;
        std::function<std::unique_ptr<pages::PaginaF22>()> hacer;
        int indice;
        const char* caption;
    };
    gUfMensual[11] = 30000;  // the education worksheet measures in it
    auto p1 = [] { return std::unique_ptr<pages::PaginaF22>(new Form22_1_2021); };
    auto p3 = [] { return std::unique_ptr<pages::PaginaF22>(new Form22_3_2018); };
    auto p5 = [] { return std::unique_ptr<pages::PaginaF22>(new Form22_5_2018); };
    const Case cases[] = {
        {"Form22_1", p1, 34, "Otras Rentas de Fuentes Extranjera"},
        {"Form22_1", p1, 40, "Incremento por IPE"},
        {"Form22_3", p3, 9, "Crédito Fomento Forestal"},
        {"Form22_3", p3, 10, "Crédito Proporcional Rentas Exentas"},
        {"Form22_3", p3, 11, "Crédito Impuesto Tasa Ex Art. 21"},
        {"Form22_3", p3, 26, "Crédito al IGC, según art. 56  n° 4  LIR"},
        {"Form22_3", p3, 21, "Crédito por Impuestos pagados en el Exterior"},
        {"Form22_3", p3, 14, "Crédito Gastos de Educación"},
        {"Form22_5", p5, 6, "Crédito Gastos Capacitación"},
        {"Form22_5", p5, 9, "Créd. Emp. Constructoras y Pago Provisional"},
        {"Form22_5", p5, 16, "Tope PPUA sin derecho a devolución"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 box %2").arg(QLatin1String(c.pagina)).arg(c.indice).toStdString());
        gPaginaF22Actual = QString::fromLatin1(c.pagina);
        const auto p = c.hacer();
        p->Load();
        testsupport::FormDriver dp(*p);
        recalculos.clear();
        QString titulo;
        svc.expectModal<Hoja>([&titulo](Hoja& h) {
            titulo = h.windowTitle();
            h.close();
        });
        dp.doubleClick(p->linea(c.indice));
        EXPECT_EQ(titulo, QString::fromUtf8(c.caption));
        EXPECT_FALSE(recalculos.empty());
    }
}

TEST_F(DesdePaginas, EducationCreditFromPage3StoresCode895) {
    gPaginaF22Actual = QStringLiteral("Form22_3");
    gUfMensual[11] = 30000;
    guardar({{162, 500000}});  // a sole tax on wages for the credit to reduce
    Form22_3_2018 p;
    p.Load();
    testsupport::FormDriver dp(p);
    svc.expectModal<Dbx201>([this](Dbx201& h) {
        testsupport::FormDriver d(h);
        escribir(d, h, 1, 1, QStringLiteral("Ana"));
        svc.expectModal<Dbx202>([](Dbx202& w) {
            testsupport::FormDriver dw(w);
            dw.click(*w.OptUso[0]);
            clic(w.boton(QStringLiteral("Ok")));
        });
        testsupport::doubleClickCell(d, *h.GrPartic, 1, 6);
        clic(h.boton(QStringLiteral("Ok")));
    });
    dp.doubleClick(p.linea(14));
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE, USOCOM1 FROM EDAGASEDU")),
              QStringList{QStringLiteral("Ana|0")});
    EXPECT_EQ(codigo(895), 132000);
}

// A fresh root, one child, the family income of 23,995,120 pesos: from the page's box through the
// worksheet and its child, 4.4 December UF (30,991.74) to the peso while the family income is at most
// 792 UF (24,545,458.08); one peso above, nothing.
TEST_F(DesdePaginas, EducationCreditOnAFreshRoot) {
    f22.loadFreshParameters();
    gPaginaF22Actual = QStringLiteral("Form22_3");
    guardar({{104, 23995120}, {162, 500000}});  // with a sole tax on wages for the credit to reduce
    struct Case {
        const char* nombre;
        const char* conyuge;
        const char* tope;
        const char* monto;
    };
    const Case casos[] = {
        {"below the cap", "0", "SI", "136.364"},
        {"exactly 24,545,458", "550.338", "SI", "136.364"},
        {"one peso above 792 UF", "550.339", "NO", "0"},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("DELETE FROM EDAGASEDU"));
        Form22_3_2018 p;
        p.Load();
        testsupport::FormDriver dp(p);
        svc.expectModal<Dbx201>([this, &c](Dbx201& h) {
            testsupport::FormDriver d(h);
            EXPECT_EQ(h.Ing1->Text(), "23.995.120");
            escribir(d, h, 1, 1, QStringLiteral("Ana"));
            svc.expectModal<Dbx202>([&c](Dbx202& w) {
                testsupport::FormDriver dw(w);
                dw.click(*w.OptUso[0]);
                dw.enter(*w.IngConyugue, QString::fromLatin1(c.conyuge));
                EXPECT_EQ(w.LblTope->Caption(), c.tope);
                EXPECT_EQ(w.LblMonto->Caption(), c.monto);
                clic(w.boton(QStringLiteral("Ok")));
            });
            testsupport::doubleClickCell(d, *h.GrPartic, 1, 2);
            EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), c.tope);
            EXPECT_EQ(h.MonTotal->Caption(), c.monto);
            clic(h.boton(QStringLiteral("Ok")));
        });
        dp.doubleClick(p.linea(14));
        EXPECT_EQ(codigo(895), ValorMonto(QString::fromLatin1(c.monto)));
        // The pass after the page agrees: its own income and the spouse's stored with the row.
        CalcCod895();
        EXPECT_EQ(codigo(895), ValorMonto(QString::fromLatin1(c.monto)));
    }
}

}  // namespace pages_test
