// The withholding certificates of other income and their summary: one payer on screen, the save
// or delete of its row at Ok, OTRRET105 over every payer, the summary's rows and total.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <functional>

#include "PpmFixture.h"
#include "support/CadenaTab.h"
#include "support/TeclaATecla.h"
#include "common/Conv32.h"
#include "engine/OtrasRetenciones.h"
#include "store/GlobalF22.h"
#include "worksheets/provisional_payments/CertificadosRetencion.h"
#include "worksheets/provisional_payments/Dbx103.h"
#include "worksheets/provisional_payments/Dbx162.h"

namespace dbx103_dbx162_test {

using namespace ppm_test;
using namespace worksheets;

// Two payers are seeded for each test and no certificates, so a test adds just the EDA00 rows it
// needs. Dbx103 edits one payer's row, Dbx162 lists the rows of all payers, and OTRRET105 column
// 25 holds the stored total that the tests compare.
class Certificados : public Ppm {
protected:
    void SetUp() override {
        Ppm::SetUp();
        gLineaActual = 77;
        gCodigoActual = 54;
        pagador("001", "76.000.000-0", "Banco Uno");
        pagador("002", "77.000.000-9", "Banco Dos");
    }
    void pagador(const char* item, const char* rut, const char* nombre) {
        sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES ('EM10', ?, ?, ?)"),
            {QString::fromLatin1(item), QString::fromLatin1(rut), QString::fromLatin1(nombre)});
    }
    // Only one month is written, so the others stay Null: month 3 fills MES03. Type H is historic
    // and gets multiplied by its month's factor, while A is taken as it stands. A detalle of 1
    // opens the window with its twelve months, and 0 opens it totalised.
    void certificado(const char* item, const char* numero, int detalle, int mes, double v, const char* tvalor = "H") {
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, DETALLE, NUMCERTI, TVALOR, MES%1) "
                           "VALUES ('OTRE67', ?, ?, ?, ?, ?)")
                .arg(mes, 2, 10, QLatin1Char('0')),
            {QString::fromLatin1(item), detalle, QString::fromLatin1(numero), QString::fromLatin1(tvalor), v});
    }
    // Only months 1, 11 and 12 are read, and Nulls print as NULL. A certificate with an amount in
    // March alone therefore shows three NULLs.
    QStringList guardados() {
        return filas(QStringLiteral("SELECT NUMITEM, DETALLE, NUMCERTI, MES01, MES11, MES12 FROM EDA00 "
                                    "WHERE TIVALMES = 'OTRE67' ORDER BY NUMITEM"));
    }
};

// Payer 001 has no row, so Ok creates one with 0 in the untouched months. The row of payer 002
// keeps its Nulls, yet its 50 counts in the stored total: 100 + 50 = 150.
TEST_F(Certificados, OkStoresThePayerAndTheTotalOfEveryPayer) {
    certificado("002", "22", 1, 3, 50);
    Dbx103 h;
    h.Show();
    EXPECT_EQ(h.Company->Text(), QStringLiteral("Banco Uno")) << "the first payer of the list";
    EXPECT_TRUE(h.modo->totalizado()) << "a payer without a row opens totalised";
    testsupport::FormDriver d(h);
    d.enter(*h.Certi, QStringLiteral("1234567"));
    EXPECT_EQ(h.Certi->Text(), QStringLiteral("123456")) << "the certificate box takes six characters";
    // Index 11 is December, the one month box that the totalised layout shows.
    d.enter(*h.Hist[11], QStringLiteral("100"));
    EXPECT_EQ(h.Act[11]->Caption(), QStringLiteral("100 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx103"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(guardados(), (QStringList{QStringLiteral("001|0|123456|0|0|100"), QStringLiteral("002|1|22|NULL|NULL|NULL")}));
    EXPECT_EQ(detalle("OTRRET105", 25), QStringLiteral("150"));
}

// The year's readjusted figure and the totals follow each key of its amount.
TEST_F(Certificados, TheReadjustedAmountFollowsEachKey) {
    Dbx103 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[11]);
    const char* const figuras[] = {"7 ", "75 "};  // readjusted, and both totals, after each key
    // The callback runs after each key with its position from 0, so the list of expected figures
    // needs one entry per key typed.
    testsupport::teclaATecla(d, QStringLiteral("75"), [&](int k) {
        EXPECT_EQ(h.Act[11]->Caption(), QString::fromLatin1(figuras[k]));
        EXPECT_EQ(h.TotAct->Caption(), QString::fromLatin1(figuras[k]));
        EXPECT_EQ(h.TotHist->Caption(), QString::fromLatin1(figuras[k]));
    });
    EXPECT_TRUE(guardados().isEmpty());
}

// Eliminar clears the screen at once but leaves the table alone until the window closes. Cancel
// keeps the row and the old total, while Ok deletes the row and recomputes the total over what
// remains, here nothing.
TEST_F(Certificados, EliminarDeletesAtOkOnly) {
    struct Case {
        const char* name;
        const char* cierre;
        int filas;
        const char* otrret;
    };
    const Case cases[] = {{"then Cancel: the row stays", "Cancel", 1, "7"}, {"then Ok: the row goes", "Ok", 0, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        certificado("001", "11", 1, 1, 100);
        // The seeded 7 differs from the row's 100 and from 0, so finding it again proves that
        // Cancel recomputed nothing.
        detalle("OTRRET105", 25, "7");
        Dbx103 h;
        h.Show();
        EXPECT_FALSE(h.modo->totalizado());
        EXPECT_EQ(h.Hist[0]->Text(), QStringLiteral("100"));
        svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
        clic(h.BtElim);
        EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("0 "));
        clic(h.boton(QString::fromLatin1(c.cierre)));
        EXPECT_EQ(guardados().size(), c.filas);
        EXPECT_EQ(detalle("OTRRET105", 25), QString::fromLatin1(c.otrret));
    }
}

// Opening the summary first stores the payer on screen, which is why two certificates are listed
// and the 500 survives both Cancels. The stored total is written only by Ok, so it stays at 9.
TEST_F(Certificados, CancelAfterTheSummaryKeepsTheRowButNotTheTotal) {
    // This array is indexed by month number, so 3 is March. The accessor
    // store::factorActualizacion used further down counts from 0, where March is 2.
    gFactorActualizacion[3] = 1.023;
    certificado("002", "22", 1, 3, 1000);
    detalle("OTRRET105", 25, "9");
    Dbx103 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[11], QStringLiteral("500"));
    // The handler is registered before the click, because the summary is modal and the click does
    // not return until the handler has closed it.
    svc.expectModal([&](QWidget& w) {
        auto& r = dynamic_cast<Dbx162&>(w);
        auto& g = *r.GrPartic;
        EXPECT_EQ(g.Rows(), 4) << "header, two certificates, one empty row";
        QStringList vistas;
        for (int i = 1; i <= 2; ++i)
            vistas << g.TextMatrix(i, 0) + u'|' + g.TextMatrix(i, 1) + u'|' + g.TextMatrix(i, 2) + u'|' + g.TextMatrix(i, 3);
        // Sorted here so that the check does not depend on the order in which the summary lists
        // the payers.
        vistas.sort();
        EXPECT_EQ(vistas, (QStringList{QStringLiteral("76.000.000-0|Banco Uno||500"),
                                       QStringLiteral("77.000.000-9|Banco Dos|22|1.023")}));
        // The March amount is readjusted, 1.000 × 1.023 = 1.023, and the 500 typed in December is
        // added to it.
        EXPECT_EQ(r.TotRetAct->Caption(), QStringLiteral("1.523 "));
        EXPECT_TRUE(testsupport::grabToPng(r, pngPath(QStringLiteral("Dbx162"))));
        clic(r.boton(QStringLiteral("Cancel")));
    });
    clic(h.Resumen);
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(guardados().size(), 2);
    EXPECT_EQ(detalle("OTRRET105", 25), QStringLiteral("9"));
}

// The refusal depends on the amounts in the boxes, not on the stored row: once January is typed as
// 0 the same click goes through, with nothing saved in between.
TEST_F(Certificados, TheSwitchIsRefusedWhileMonthsHoldAmounts) {
    certificado("001", "11", 1, 1, 100);
    Dbx103 h;
    h.Show();
    svc.expectMessage(platform::vbOK, QStringLiteral("primero debe dejar todos los valores mensuales en CERO."));
    clic(h.cmdDetalle);
    EXPECT_FALSE(h.modo->totalizado());
    testsupport::FormDriver d(h);
    d.enter(*h.Hist[0], QStringLiteral("0"));
    clic(h.cmdDetalle);
    EXPECT_TRUE(h.modo->totalizado());
}

TEST_F(Certificados, WithoutPayersAndNoChoiceItClosesStoringNothing) {
    sql(QStringLiteral("DELETE FROM EDA99"));
    detalle("OTRRET105", 25, "5");
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione Empresa antes de ingresar datos"));
    // The empty handler closes the payer window without a choice. Both expectations come before
    // the form is shown because the message and that window appear while it is opening.
    svc.expectModal([](QWidget&) {});
    Dbx103 h;
    h.Show();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(detalle("OTRRET105", 25), QStringLiteral("5"));
}

// No payer 009 is seeded, so its RUT and name are blank, but the certificate keeps its row and its
// amount still counts in the total.
TEST_F(Certificados, TheSummaryShowsACertificateWhosePayerIsGone) {
    certificado("009", "99", 1, 1, 200, "A");
    Dbx162 h;
    h.Show();
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 0), QString());
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), QString());
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), QStringLiteral("99"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), QStringLiteral("200")) << "a readjusted row as it stands";
    EXPECT_EQ(h.TotRetAct->Caption(), QStringLiteral("200 "));
}

// Tab walks the months shown, Aceptar and Cancelar, the payer, its pick button and the certificate,
// then the switch, Resumen, Eliminar and the calculator.
TEST_F(Certificados, TabOrderOfBothLayouts) {
    // Inside this loop the variable hides the fixture's helper of the same name.
    for (const int detalle : {1, 0}) {
        SCOPED_TRACE(detalle);
        sql(QStringLiteral("DELETE FROM EDA00"));
        certificado("001", "7", detalle, 12, 100);
        Dbx103 h;
        h.Show();
        QStringList esperada;
        // With detail the chain starts at the January box and runs through all twelve; totalised,
        // it starts at December alone.
        for (int m = detalle ? 0 : 11; m < 12; ++m) esperada << QStringLiteral("Hist(%1)").arg(m);
        esperada << QStringLiteral("Ok") << QStringLiteral("Cancel") << QStringLiteral("Company")
                 << QStringLiteral("Empre") << QStringLiteral("Certi") << QStringLiteral("cmdDetalle")
                 << QStringLiteral("Resumen") << QStringLiteral("BtElim") << QStringLiteral("Calculadora");
        EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
    }
}

}  // namespace dbx103_dbx162_test

namespace dbx103_dbx162_test {

// 600 certificates of two payers (and one gone), historic or not, with negative amounts, Nulls and a
// fraction in months 1 and 12 under awkward factors: the summary's total and its rows, written as they
// are drawn, equal the whole walk, at the first opening and at the next one (the total kept).
TEST_F(Certificados, ManyCertificatesEqualTheWholeWalk) {
    const double enero = store::factorActualizacion(0), diciembre = store::factorActualizacion(11);
    store::factorActualizacion(0) = 1.005;
    store::factorActualizacion(11) = 1.123456789;
    // The factors are global. The guard puts them back on each way out, including the early return
    // of a failed assertion.
    const auto volver = qScopeGuard([&] {
        store::factorActualizacion(0) = enero;
        store::factorActualizacion(11) = diciembre;
    });
    for (int i = 0; i < 600; ++i) {
        // The payers alternate in threes, giving 200 certificates each. Those of 009 have no payer
        // to name.
        const char* item = i % 3 == 0 ? "001" : i % 3 == 1 ? "002" : "009";
        certificado(item, "1", 0, 1, i % 5 == 0 ? -100 : 100 + i, i % 4 == 0 ? "A" : "H");
        // Month 12 stays Null when i is a multiple of 7, is -12.5 for the other multiples of 9,
        // and otherwise grows with i up to 599.001.797, which still fits an int. The update finds
        // its row through last_insert_rowid, so no other insert may come between.
        if (i % 7 != 0) sql(QStringLiteral("UPDATE EDA00 SET MES12 = %1 WHERE rowid = last_insert_rowid()")
                                .arg(i % 9 == 0 ? QStringLiteral("-12.5") : QString::number(1000003 * i)));
    }
    const std::vector<CertificadoRetencion> todos = certificadosRetencion();
    ASSERT_EQ(todos.size(), 600u);
    double total = 0;
    for (const CertificadoRetencion& c : todos) total += c.actualizada;
    // The two doubles are compared for exact equality, so the total function must agree with the
    // row-by-row sum to the last bit.
    EXPECT_EQ(totalCertificadosRetencion(), total);
    for (int vez = 0; vez < 2; ++vez) {
        Dbx162 h;
        h.Show();
        ASSERT_EQ(h.GrPartic->Rows(), 602);
        EXPECT_EQ(h.TotRetAct->Caption(), textoMonto(total) + u' ');
        // Grid row 1 + i must be certificate i of the list, so these samples check the order of
        // the rows as well as their figures.
        for (const int i : {0, 1, 2, 300, 599}) {
            SCOPED_TRACE(i);
            const CertificadoRetencion& c = todos[size_t(i)];
            EXPECT_EQ(h.GrPartic->TextMatrix(1 + i, 1), c.nombre);
            EXPECT_EQ(h.GrPartic->TextMatrix(1 + i, 3), textoMonto(c.actualizada));
        }
        h.Unload();
    }
    EXPECT_EQ(todos[2].nombre, QString()) << "payer 009 is gone";
    EXPECT_EQ(todos[1].nombre, QStringLiteral("Banco Dos"));
}

// Opened after the pass, the summary shows the total a read of the certificates gives. It takes the
// total the pass keeps, reading no amount, only while that is the very figure: not after a write by this
// program or another since the pass, nor under other readjustment factors. Historic and readjusted rows,
// Nulls, negatives, fractions and an amount stored as text add up as a read adds them.
TEST_F(Certificados, AfterThePassTheSummaryTakesItsTotalOnlyWhileTheRowsStand) {
    const double marzo = store::factorActualizacion(2);
    const auto volver = qScopeGuard([&] { store::factorActualizacion(2) = marzo; });
    struct Apertura {
        QString total;
        bool leyoMontos = false;
    };
    const auto abrir = [] {
        Apertura a;
        // The captured result is local to this opening, so the observer has to be removed before
        // the function returns.
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            // The rows drawn read their own amounts by identity; a read of every certificate does not.
            a.leyoMontos = a.leyoMontos || (r.text.contains(QLatin1String("MES01")) &&
                                            !r.text.contains(QLatin1String("rowid IN")));
        });
        Dbx162 h;
        h.Show();
        gConexionF22.setStatementObserver({});
        a.total = h.TotRetAct->Caption();
        h.Unload();
        return a;
    };
    const QString nuevo = QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, TVALOR, MES03) "
                                         "VALUES ('OTRE67', '001', '5', 'H', 333)");
    // The base total is 341 + 1.000 + 500 + 7 = 1.848. The new row adds 333 × 1.023, rounded to
    // 341, giving 2.189. A factor of 1.05 turns the 341 into 350, giving 1.857. A row of another
    // kind leaves the total alone, yet the write still forces a read.
    const struct {
        const char* nombre;
        std::function<void()> escribir;
        const char* total;
        bool leeMontos;
    } casos[] = {
        {"nobody wrote", [] {}, "1.848 ", false},
        {"this program wrote", [&] { ASSERT_GE(gConexionF22.execute(nuevo), 0); }, "2.189 ", true},
        {"another program wrote", [&] { sql(nuevo); }, "2.189 ", true},
        {"another row kind was written", [&] { sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES) VALUES ('RETAPV')")); },
         "1.848 ", true},
        {"a factor changed", [] { store::factorActualizacion(2) = 1.05; }, "1.857 ", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The factor must be in place before the pass, whose kept total is worked out under it.
        // The last case then changes it afterwards.
        store::factorActualizacion(2) = 1.023;
        sql(QStringLiteral("DELETE FROM EDA00"));
        certificado("001", "1", 0, 3, 333.7);         // historic: readjusted (341)
        certificado("002", "2", 0, 3, -1000.25, "A");  // as it stands, absolute
        certificado("009", "3", 0, 12, 500);           // its payer gone, still counted
        certificado("001", "4", 0, 1, 0);              // Nulls in every other month
        sql(QStringLiteral("UPDATE EDA00 SET MES05 = '7' WHERE NUMCERTI = '4'"));  // stored as text
        // The pass has to run after the rows are seeded and before the case writes, or there would
        // be no kept total for the write to make stale.
        ASSERT_NO_THROW(engine::totalOtrasRetenciones());
        c.escribir();
        const Apertura a = abrir();
        EXPECT_EQ(a.total, QString::fromLatin1(c.total));
        EXPECT_EQ(a.leyoMontos, c.leeMontos);
        // With the caches off the window has to read the certificates, which gives an independent
        // figure for the total just shown. They are turned on again for the next case.
        store::setCachesActivas(false);
        const Apertura leida = abrir();
        store::setCachesActivas(true);
        EXPECT_EQ(leida.total, a.total);
    }
}

}  // namespace dbx103_dbx162_test
