// The participations in presumed and other income: the credit cap of a row, the rows stored by grid
// row, the small taxpayers' amounts, and what the opener receives.
#include <gtest/gtest.h>

#include "ListasFixture.h"
#include "worksheets/presumed_income/Dbx085.h"

namespace dbx085_test {

using namespace presumed_income_test;
using worksheets::Dbx085;

class Participaciones : public Listas {
protected:
    void SetUp() override {
        Listas::SetUp();
        gLineaActual = 4;
        gCodigoActual = 108;
        // Makes 2 UTA come to 1.200.000, the amount the small taxpayers' test expects.
        gValorUta = 600000;
    }
    // Gives the stored rows as one string in item order, fields parted by a bar and rows by a
    // semicolon; an empty RUT leaves two bars together.
    QString guardadas() const {
        return tabla("SELECT NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE, OTRO1 FROM EDAXX "
                     "WHERE IDU = '04' ORDER BY NUMITEM");
    }
};

// An exact half goes to the even neighbour: 10 gives 2.5 and so 2, 14 gives 3.5 and so 4, 18 gives
// 4.5 and so 4. Other fractions round to the nearest: 7 gives 1.75 and so 2.
TEST_F(Participaciones, TheCapIsAQuarterOfTheIncomeHalvesToEven) {
    const std::pair<double, double> cases[] = {{10, 2}, {14, 4}, {18, 4}, {6, 2}, {400, 100}, {0, 0}, {7, 2}};
    for (const auto& [renta, tope] : cases) {
        SCOPED_TRACE(renta);
        EXPECT_EQ(worksheets::topeCreditoParticipacion(renta), tope);
    }
}

// The cap applies to the sum of columns 4 and 5. When the sum passes it, column 4 takes the whole
// cap and column 5 goes to 0: on 14 the cap is 4, and 3 + 2 becomes 4 and 0, not 3 and 1.
TEST_F(Participaciones, CreditsAboveTheCapAreTakenDownOnTheRow) {
    struct Case {
        const char* name;
        const char *renta, *con, *sin;
        bool aviso;
        const char *conFinal, *sinFinal;
    };
    const Case cases[] = {
        {"100 and 50 on 400", "400", "100", "50", true, "100", "0"},
        {"equal to the cap: no message", "10", "1", "1", false, "1", "1"},
        {"14 caps at 4", "14", "3", "2", true, "4", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx085 h;
        h.Show();
        testsupport::FormDriver d(h);
        escribir(d, h, 1, 1, QStringLiteral("Sociedad"));
        escribir(d, h, 1, 3, QString::fromLatin1(c.renta));
        escribir(d, h, 1, 4, QString::fromLatin1(c.con));
        // Expected just before column 5 is written, because the first credit alone is within the
        // cap in each case and the second one takes the sum over it.
        if (c.aviso) svc.expectMessage(platform::vbOK, QStringLiteral("no puede ser mayor al 25% de la participacion"));
        escribir(d, h, 1, 5, QString::fromLatin1(c.sin));
        if (c.aviso) {
            EXPECT_EQ(svc.messages().back().icon(), 0);
        }
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), c.conFinal);
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 5), c.sinFinal);
        // This total follows the corrected cell, not the amount that was typed.
        EXPECT_EQ(caption(h.TotalDe(2)), QString::fromLatin1(c.conFinal) + u' ');
        // Cancel stores no row, so the next case starts again from an empty grid.
        clic(h.boton(QStringLiteral("Cancel")));
    }
}

// Alfa has negative amounts, Beta will be marked, Gama has no RUT, and a fourth row gets an income
// but no name. Alfa and Gama are the two that remain.
TEST_F(Participaciones, RowsAreStoredByGridRowNamelessAndMarkedOnesLeftOut) {
    sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE, OTRO1) "
                       "VALUES ('04', '001', 'Alfa', '123456785', -1000, -100, -50, -30, 9), "
                       "('04', '002', 'Beta', '111111111', 2000, 200, 0, 0, 0), "
                       "('04', '003', 'Gama', '', 4000, 0, 0, 0, 0)"));
    Dbx085 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    EXPECT_EQ(g.TextMatrix(1, 3), "1.000") << "shown positive";
    EXPECT_EQ(g.TextMatrix(1, 6), "(30)") << "withdrawals as stored";
    EXPECT_EQ(g.TextMatrix(1, 2), "12.345.678-5");
    EXPECT_EQ(caption(h.TotalDe(1)), "7.000 ");
    // Double-clicking column 7 marks the row, which takes Beta's 2000 out of the 7000.
    testsupport::doubleClickCell(d, g, 2, 7);
    EXPECT_EQ(caption(h.TotalDe(1)), "5.000 ") << "a marked row counts in no total";
    escribir(d, h, 4, 3, QStringLiteral("500"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx085"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    // Gama keeps 003 because the item is the grid row, so Beta leaves a gap. Alfa's income and
    // credits are stored positive as they were shown, its withdrawals stay at -30, and OTRO1 goes
    // from 9 to 0.
    EXPECT_EQ(guardadas(), "001|Alfa|123456785|1000|100|50|-30|0;003|Gama||4000|0|0|0|0");
    const auto v = h.valoresDevueltos();
    // 1000 + 4000: neither the marked row nor the 500 of the nameless row reaches the opener.
    EXPECT_EQ(ValorMonto(v.at(QStringLiteral("gRentaParticipaciones"))), 5000);
    // Both of Alfa's credits, 100 + 50; Beta's 200 is left out with its row.
    EXPECT_EQ(ValorMonto(v.at(QStringLiteral("gCreditoParticipaciones"))), 150);
}

TEST_F(Participaciones, ALongRutRefusesTheSaveBeforeAnythingIsDeleted) {
    sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC) VALUES "
                       "('04', '001', 'Alfa', '123456785', 1000), ('04', '002', 'Beta', '111111111', 2000)"));
    Dbx085 h;
    h.Show();
    // A cell text the accept never checked (written while the cell was not being edited).
    h.GrPartic->setTextMatrix(2, 2, QStringLiteral("1.234.567.890-1"));
    svc.expectMessage(platform::vbOK, QStringLiteral("RUT es muy largo"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
    // Both rows stand as inserted, so the refusal came before the table was changed.
    EXPECT_EQ(tabla("SELECT NUMITEM, RUT FROM EDAXX WHERE IDU = '04' ORDER BY NUMITEM"),
              "001|123456785;002|111111111");
}

// 2 UTA fills an empty box once; the mineral sales take only an amount; both are stored on Aceptar.
TEST_F(Participaciones, SmallTaxpayersAmounts) {
    Dbx085 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Uta2()->Text(), "0");
    // 2 x 600000, filled in because the box still holds 0.
    d.doubleClick(*h.Uta2());
    EXPECT_EQ(h.Uta2()->Text(), "1.200.000");
    h.Uta2()->setText(QStringLiteral("5"));
    d.doubleClick(*h.Uta2());
    EXPECT_EQ(h.Uta2()->Text(), "5") << "kept once filled";
    h.Uta2()->setText(QStringLiteral("1.200.000"));
    // The letter is dropped and the digits on both sides of it are kept.
    d.type(*h.VtaMin(), QStringLiteral("12a3"));
    d.pressTab();
    EXPECT_EQ(h.VtaMin()->Text(), "123");
    clic(h.boton(QStringLiteral("Ok")));
    // Stored as a plain number, without the thousands points shown in the box.
    EXPECT_EQ(detalle("PC2UTA04"), "1200000");
    EXPECT_EQ(detalle("PM10PMIN04"), "123");
}

TEST_F(Participaciones, CancelLeavesEverythingAsItWas) {
    sql(QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RENTAC) VALUES ('04', '001', 'Alfa', 1000)"));
    Dbx085 h;
    h.Show();
    testsupport::FormDriver d(h);
    escribir(d, h, 2, 1, QStringLiteral("Nueva"));
    // Fills the box on the screen, so the 0 read at the end shows that Cancel dropped this amount
    // as well as the new row.
    d.doubleClick(*h.Uta2());
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Aceptada());
    EXPECT_EQ(tabla("SELECT NOMBRELA FROM EDAXX WHERE IDU = '04'"), "Alfa");
    EXPECT_EQ(detalle("PC2UTA04"), "0");
}

}  // namespace dbx085_test
