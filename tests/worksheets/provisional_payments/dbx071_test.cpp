// The monthly PPM detail of the artisan workshop (and its twin without paid marks): load by the
// stored mode, readjustment of each of the thirteen months, the paid total, the save and the clear.
#include <gtest/gtest.h>

#include "PpmFixture.h"
#include "common/Version.h"
#include "support/CadenaTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/framework/Resultado.h"
#include "worksheets/provisional_payments/Dbx071.h"

namespace dbx071_test {

using namespace ppm_test;
using namespace worksheets;

// Gives every month its own factor, from 1.01 for the first to 1.13 for the thirteenth, so a month
// readjusted with its neighbour's factor shows a different figure. The factors count from 1 and
// the boxes from 0: Hist[i] goes with factor i + 1.
class Detalle : public Ppm {
protected:
    void SetUp() override {
        Ppm::SetUp();
        for (int i = 1; i <= 13; ++i) gFactorActualizacion[size_t(i)] = 1.0 + 0.01 * i;
        gLineaActual = 71;
        gCodigoActual = 21;
    }
    // One stored row: mode, then the MES and PPM columns of the thirteen months.
    void fila(const char* tipo, int detalle, std::initializer_list<std::pair<int, double>> meses,
              std::initializer_list<int> pagados = {}) {
        sql(QStringLiteral("INSERT INTO EDA00 (TIVALMES, DETALLE, TVALOR) VALUES (?, ?, 'H')"),
            {QString::fromLatin1(tipo), detalle});
        // The update selects by kind alone, so if the kind already has a row, that one changes as
        // well. The number is padded to two digits to match the column: month 2 is MES02.
        for (const auto& [m, v] : meses)
            sql(QStringLiteral("UPDATE EDA00 SET MES%1 = ? WHERE TIVALMES = ?").arg(m, 2, 10, QLatin1Char('0')),
                {v, QString::fromLatin1(tipo)});
        for (int m : pagados)
            sql(QStringLiteral("UPDATE EDA00 SET PPM%1 = 1 WHERE TIVALMES = ?").arg(m, 2, 10, QLatin1Char('0')),
                {QString::fromLatin1(tipo)});
    }
    // Gives one text per stored row, with the fields joined by a bar: the mode, TVALOR, thirteen
    // amounts, then thirteen marks. The expected strings depend on this order.
    QStringList guardado(const char* tipo) {
        QStringList cols{QStringLiteral("DETALLE"), QStringLiteral("TVALOR")};
        for (int m = 1; m <= 13; ++m) cols << QStringLiteral("MES%1").arg(m, 2, 10, QLatin1Char('0'));
        for (int m = 1; m <= 13; ++m) cols << QStringLiteral("PPM%1").arg(m, 2, 10, QLatin1Char('0'));
        return filas(QStringLiteral("SELECT %1 FROM EDA00 WHERE TIVALMES = ?").arg(cols.join(u',')),
                     {QString::fromLatin1(tipo)});
    }
};

// A month's readjusted figure and the totals follow each key; the leave shows the same.
TEST_F(Detalle, TheReadjustedMonthFollowsEachKey) {
    fila("DPPM38", 1, {{1, 1000}});
    Dbx071 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.Hist[1]);
    // February as typed after each key, and readjusted (1,02).
    const double historicos[] = {5, 50, 500}, actualizados[] = {5, 51, 510};
    testsupport::teclaATecla(d, QStringLiteral("500"), [&](int k) {
        EXPECT_EQ(montoDe(*h.Act[1]), actualizados[k]);
        EXPECT_EQ(montoDe(*h.TotHist), 1000 + historicos[k]);
        EXPECT_EQ(montoDe(*h.TotAct), 1010 + actualizados[k]);
    });
    d.pressTab();
    EXPECT_EQ(h.Act[1]->Caption(), QStringLiteral("510 "));
    EXPECT_EQ(montoDe(*h.TotAct), 1520);
}

// The months are the same in both modes, so the totals must be too: 1,000 x 1.01 = 1,010 and 2,000
// x 1.13 = 2,260 make 3,270. January therefore still counts in totalised entry, where its row is
// not offered.
TEST_F(Detalle, OpensByTheStoredModeAndReadjustsEachMonth) {
    struct Case {
        const char* name;
        int detalle;
        bool conFila;
        bool totalizado;
    };
    const Case cases[] = {
        {"no row: totalised", 1, false, true},
        {"DETALLE 0: totalised", 0, true, true},
        {"DETALLE 1: detail", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        if (c.conFila) fila("DPPM38", c.detalle, {{1, -1000}, {13, 2000}}, {13});
        Dbx071 h;
        h.Show();
        EXPECT_EQ(h.modo->totalizado(), c.totalizado);
        // Without a row there are no months to compare; the mode and the zero totals are all that
        // can be checked.
        if (!c.conFila) {
            EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("0 "));
            EXPECT_EQ(h.PPMPag->Caption(), QStringLiteral("0 "));
            continue;
        }
        EXPECT_EQ(h.Hist[0]->Text(), QStringLiteral("1.000")) << "a negative month shows as its absolute value";
        EXPECT_EQ(h.Act[0]->Caption(), QStringLiteral("1.010 "));
        EXPECT_EQ(h.Act[12]->Caption(), QStringLiteral("2.260 ")) << "the thirteenth row takes factor 13";
        EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("3.270 "));
        EXPECT_EQ(h.PPMPag->Caption(), QStringLiteral("2.260 ")) << "only the marked month";
        if (!c.totalizado) {
            // The label of the thirteenth row tells the two modes apart: a January of the
            // version's year in the detail, the overall total in totalised entry.
            EXPECT_EQ(h.Label6[18]->Caption(), QStringLiteral(" Ene %1 (Obl)").arg(shell::versionMayor()));
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx071"))));
        } else {
            EXPECT_EQ(h.Label6[18]->Caption(), QStringLiteral(" Total Pago Provisionales Mensuales"));
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx071_totalizado"))));
        }
    }
}

TEST_F(Detalle, OkStoresThirteenMonthsAndHandsBackBothTotals) {
    fila("DPPM38", 1, {{2, 5}}, {});
    // Inserting the second row also updates the first, since both are of the same kind, so the two
    // hold the same 5 in February.
    fila("DPPM38", 1, {{2, 5}}, {});  // two rows of the kind: the save leaves one
    ResultadoDetallePPM r;
    svc.expectModal([&](QWidget& w) {
        auto& h = dynamic_cast<Dbx071&>(w);
        testsupport::FormDriver drv(h);
        drv.enter(*h.Hist[0], QStringLiteral("100"));
        drv.enter(*h.Hist[12], QStringLiteral("200"));
        drv.enter(*h.Hist[3], QStringLiteral("abc"));
        EXPECT_EQ(h.Act[12]->Caption(), QStringLiteral("226 "));
        EXPECT_EQ(h.Hist[3]->Text(), QString()) << "text that is not an amount replaces nothing";
        drv.click(*h.Rel[12]);
        // The mark itself is kept although it adds nothing: the stored row below has a 1 for the
        // sixth month as well as for the thirteenth.
        drv.click(*h.Rel[5]);  // a mark on an empty month adds 0
        EXPECT_EQ(h.PPMPag->Caption(), QStringLiteral("226 "));
        clic(h.boton(QStringLiteral("Ok")));
    });
    gLineaActual = 71;
    // Returns once the script above has closed the window, so the script must be queued before
    // this call.
    r = abrirHoja<ResultadoDetallePPM>(QStringLiteral("Dbx071"), nullptr);
    EXPECT_TRUE(r.aceptado);
    // 100 x 1.01 = 101, the February loaded from the row is 5 x 1.02 = 5.1, rounded to 5, and 200
    // x 1.13 = 226: 332 in all.
    EXPECT_EQ(r.totalActualizado, 101 + 5 + 226);
    EXPECT_EQ(r.pagadosActualizados, 226);
    const QStringList g = guardado("DPPM38");
    ASSERT_EQ(g.size(), 1);
    EXPECT_EQ(g[0], QStringLiteral("1|H|100|5|0|0|0|0|0|0|0|0|0|0|200|0|0|0|0|0|1|0|0|0|0|0|0|1"));
}

// The clear button empties the boxes, marks and totals on screen after the user says yes, but the
// row stays in the table until Ok. Cancel therefore still undoes the clearing.
TEST_F(Detalle, ClearDeletesOnlyWhenAccepted) {
    struct Case {
        const char* name;
        const char* cierre;
        int filas;
    };
    const Case cases[] = {{"Eliminar then Cancel keeps the row", "Cancel", 1},
                          {"Eliminar then OK deletes it", "Ok", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        fila("DPPM38", 1, {{1, 1000}}, {1});
        Dbx071 h;
        h.Show();
        svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
        clic(h.BtElim);
        EXPECT_EQ(h.Hist[0]->Text(), QString());
        EXPECT_EQ(h.TotAct->Caption(), QStringLiteral("0 "));
        EXPECT_EQ(h.Rel[0]->Value(), 0);
        clic(h.boton(QString::fromLatin1(c.cierre)));
        EXPECT_EQ(guardado("DPPM38").size(), c.filas);
    }
}

TEST_F(Detalle, SwitchIsRefusedWhileTheTotalIsNotZero) {
    fila("DPPM38", 0, {{13, 500}});
    Dbx071 h;
    h.Show();
    // The button's corner is mapped to the window's coordinates because its own position is
    // relative to its parent. The totalised layout must leave the whole button inside the window.
    const QRect calc(h.Calculadora->mapTo(&h, QPoint(0, 0)), h.Calculadora->size());
    EXPECT_TRUE(h.rect().contains(calc)) << calc.top() << " " << calc.bottom() << " in " << h.rect().height();
    svc.expectMessage(platform::vbOK, QStringLiteral("primero debe dejar el valor totalizado en CERO."));
    clic(h.cmdDetalle);
    EXPECT_TRUE(h.modo->totalizado());
    testsupport::FormDriver drv(h);
    // With the total at zero there is no amount left that would have to be split among the months,
    // and the same button now changes the mode.
    drv.enter(*h.Hist[12], QStringLiteral("0"));
    clic(h.cmdDetalle);
    EXPECT_FALSE(h.modo->totalizado());
    EXPECT_EQ(h.Label6[18]->Caption(), QStringLiteral(" Ene %1 (Obl)").arg(shell::versionMayor()));
}

// The twin stores under DPPM41 and must neither load nor alter the DPPM38 row put here beside it.
// Having no row of its own it opens totalised, so the amount typed in the last box is saved with
// DETALLE 0: 1,000 in MES13, handed back as 1,130.
TEST_F(Detalle, Dbx184KeepsItsOwnKindWithoutMarks) {
    fila("DPPM38", 1, {{1, 7}});
    ResultadoDetallePPM r;
    svc.expectModal([&](QWidget& w) {
        auto& h = dynamic_cast<Dbx184&>(w);
        // The twin creates no marks and leaves these pointers null, so code shared by both windows
        // has to check them before use.
        EXPECT_EQ(h.Rel[0], nullptr);
        EXPECT_EQ(h.Hist[0]->Text(), QString()) << "the kind of Dbx071 is not read";
        testsupport::FormDriver drv(h);
        drv.enter(*h.Hist[12], QStringLiteral("1000"));
        EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx184"))));
        clic(h.boton(QStringLiteral("Ok")));
    });
    r = abrirHoja<ResultadoDetallePPM>(QStringLiteral("Dbx184"), nullptr);
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.totalActualizado, 1130);
    EXPECT_EQ(filas(QStringLiteral("SELECT DETALLE, MES13 FROM EDA00 WHERE TIVALMES = 'DPPM41'")),
              QStringList{QStringLiteral("0|1000")});
    EXPECT_EQ(guardado("DPPM38").size(), 1) << "the other kind untouched";
}

// The window has loaded 1,000 when it is cancelled, yet the caller receives the result unaccepted
// and with both totals at 0.
TEST_F(Detalle, CancelRightAfterOpeningHandsBackNothing) {
    fila("DPPM38", 1, {{1, 1000}});
    svc.expectModal([&](QWidget& w) { clic(dynamic_cast<Dbx071&>(w).boton(QStringLiteral("Cancel"))); });
    const auto r = abrirHoja<ResultadoDetallePPM>(QStringLiteral("Dbx071"), nullptr);
    EXPECT_FALSE(r.aceptado);
    EXPECT_EQ(r.totalActualizado, 0);
    EXPECT_EQ(r.pagadosActualizados, 0);
}

// Tab walks the months, Aceptar and Cancelar, the marks, then the buttons of the months; in
// totalised entry only the total's box and mark are left of the months.
TEST_F(Detalle, TabOrderOfBothLayoutsAndTheTwin) {
    struct Case {
        const char* name;
        const char* tipo;
        int detalle;
        bool otros;
    };
    const Case cases[] = {
        {"detail", "DPPM38", 1, false},
        {"totalised", "DPPM38", 0, false},
        {"the twin, detail", "DPPM41", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA00"));
        fila(c.tipo, c.detalle, {{1, 1000}});
        // The twin is held as a Dbx071, from which it derives, so one body checks both windows.
        std::unique_ptr<Dbx071> h = c.otros ? std::make_unique<Dbx184>() : std::make_unique<Dbx071>();
        h->Show();
        QStringList esperada;
        // Totalised entry starts at 12, the one box left to type in; the same bound applies to the
        // marks below.
        for (int i = c.detalle ? 0 : 12; i < 13; ++i) esperada << QStringLiteral("Hist(%1)").arg(i);
        esperada << QStringLiteral("Ok") << QStringLiteral("Cancel");
        if (!c.otros)
            for (int i = c.detalle ? 0 : 12; i < 13; ++i) esperada << QStringLiteral("Rel(%1)").arg(i);
        esperada << QStringLiteral("cmdDetalle") << QStringLiteral("BtElim") << QStringLiteral("Calculadora");
        EXPECT_EQ(testsupport::cadenaTab(*h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
    }
}

}  // namespace dbx071_test
