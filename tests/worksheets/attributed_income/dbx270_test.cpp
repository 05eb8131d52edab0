// Attributed rents of the art. 14 ter A regime: the own rent and its caps, the row checks, and the
// save of rows, details and codes 958 and 959.
#include "worksheets/attributed_income/Dbx270.h"

#include <gtest/gtest.h>

#include "HojasFixture.h"
#include "common/Grid.h"
#include "store/TasaIdpc.h"

namespace dbx270_test {

using attributed_test::clic;
using testsupport::execSql;
using worksheets::Dbx270;

// Opens the window on the rows of key T1, with the own rent taken from group 10, where the base of
// the regime is stored, and its credits from group 11. The caps are checked at load, the rows when
// the accept button is pressed.
class Dbx270Test : public attributed_test::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        // Set again for every test, because the caps test leaves its last rate in this global.
        gTasaIdpc = 27;
    }
    std::unique_ptr<Dbx270> abrir() {
        auto h = std::make_unique<Dbx270>();
        h->setPropiedades({{QStringLiteral("IDU05"), QStringLiteral("T1")}});
        h->Show();
        return h;
    }
    static void detalle(const char* nombre, double grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromLatin1(valor), 1));
    }
    // Enters an amount as a user would: pick the cell, give the grid the focus so that the keys
    // reach it, type, and commit with the tick. Grid row 2 is the first company.
    void escribir(testsupport::FormDriver& d, Dbx270& h, int fila, int col, const char* texto) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
        d.typeText(QString::fromLatin1(texto));
        clic(h.Tick);
    }
};

TEST_F(Dbx270Test, OwnRentAndTheCapsOfItsCredits) {
    struct Case {
        const char* name;
        const char* base;
        double tasa;
        const char *tpcsd, *tpcipe;
        const char* aviso;  // nullptr: no warning
        const char *box0, *box3, *box4;
        bool box3Bloqueada;
    };
    // At a base of 1.000.000 the caps are 270.000 (27 %) and 350.000 (35 %). An amount equal to
    // its cap passes, and one peso more is reset to 0 with a warning. In the last case the base of
    // -5 counts as 0, so box 3 is locked at 0 without a warning and just the IPE credit gives one.
    const Case cases[] = {
        {"within both caps", "1000000", 27, "270000", "350000", nullptr, "1.000.000", "270.000", "350.000",
         false},
        {"credit without refund above 27 %", "1000000", 27, "270001", "0",
         "El crédito IDPC sin derecho a devolución excede el Tope.", "1.000.000", "0", "0", false},
        {"IPE credit above 35 %", "1000000", 27, "0", "350001", "El crédito por IPE excede el Tope.",
         "1.000.000", "0", "0", false},
        {"rate 0: any credit above 0 reset", "1000000", 0, "1", "0",
         "El crédito IDPC sin derecho a devolución excede el Tope.", "1.000.000", "0", "0", false},
        {"no own income: box 3 locked at 0, the IPE credit reset", "-5", 27, "9", "5",
         "El crédito por IPE excede el Tope.", "0", "0", "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gTasaIdpc = c.tasa;
        detalle("BASEIMPONIBLE", 10, c.base);
        detalle("TPCSD", 11, c.tpcsd);
        detalle("TPCIPE", 11, c.tpcipe);
        // The caps are checked while the window loads, so the warning has to be expected before
        // abrir().
        if (c.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        auto h = abrir();
        EXPECT_EQ(h->Text1[0]->Text(), c.box0);
        EXPECT_EQ(h->Text1[3]->Text(), c.box3);
        EXPECT_EQ(h->Text1[4]->Text(), c.box4);
        EXPECT_EQ(h->Text1[3]->isReadOnly(), c.box3Bloqueada);
        h->Unload();
    }
}

TEST_F(Dbx270Test, RowChecksOfTheQuarterAndTheIPECap) {
    struct Case {
        const char* name;
        const char *renta, *cd, *sd, *ipe;
        const char* mensaje;  // nullptr: saved
    };
    // The limits are rounded to whole pesos before they are compared. For an income of 10, 25 % is
    // 2,5 and allows 3, while 35 % is 3,5, which allows 4 and refuses 5. In the first case 20.000
    // + 6.000 = 26.000 exceeds 25.000.
    const Case cases[] = {
        {"credits above 25 %", "100000", "20000", "6000", "0",
         "la suma de los montos con y sin devolucion de la fila 1 es mayor al 25 % del monto renta "
         "atribuida"},
        {"income 10: credits of 3 pass, IPE of 4 passes", "10", "3", "0", "4", nullptr},
        {"income 10: IPE of 5 fails", "10", "0", "0", "5",
         "El valor del Credito por IPE de la fila 1 es mayor al 35 % del monto renta atribuida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        // The income goes first because committing it fills the credits of the row. Typed later,
        // it would overwrite the amounts entered for the case.
        escribir(d, *h, 2, 3, c.renta);
        escribir(d, *h, 2, 5, c.cd);
        escribir(d, *h, 2, 6, c.sd);
        escribir(d, *h, 2, 7, c.ipe);
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_EQ(h->isVisible(), c.mensaje != nullptr);
        // A successful save has already closed the window, so just a refused one is left to
        // unload.
        if (h->isVisible()) h->Unload();
    }
}

TEST_F(Dbx270Test, TypedIncomeGivesItsCreditSaveStoresRowsDetailsAndCodes) {
    // The nonzero OTRO1 and OTRO2 show that the save carries these two columns over as well.
    execSql(db(),
            QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, "
                           "MONIPE, OTRO1, OTRO2) VALUES "
                           "('T1', '001', 'Alfa', '123456785', -5000, 0, 0, -100, 7, 8)"));
    detalle("BASEIMPONIBLE", 10, "1000000");
    detalle("IDPC25", 10, "1000");
    auto h = abrir();
    auto& g = *h->GrPartic;
    EXPECT_EQ(g.TextMatrix(2, 3), "5.000") << "negative amounts load as absolute values";
    EXPECT_EQ(g.TextMatrix(2, 7), "100");
    testsupport::FormDriver d(*h);
    escribir(d, *h, 3, 3, "10000");
    // The credit of a row is a quarter of its income, 10.000 x 25 % = 2.500, although the rate in
    // force here is 27.
    EXPECT_EQ(g.TextMatrix(3, 5), "2.500");
    EXPECT_EQ(g.TextMatrix(3, 6), "0");
    EXPECT_TRUE(testsupport::grabToPng(*h, attributed_test::pngPath(QStringLiteral("Dbx270"))));
    h->Text1[1]->setText(QStringLiteral("123"));
    clic(h->boton(QStringLiteral("Ok")));
    ASSERT_FALSE(h->isVisible());
    // Rows are numbered by their place in the grid, so 001 comes back as 002. The typed row has no
    // name or RUT and is saved all the same, its untouched amounts as 0.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE, OTRO1, "
                             "OTRO2 FROM EDAXX WHERE IDU = 'T1' ORDER BY NUMITEM")),
        (QStringList{"002|Alfa|123456785|5000|0|0|100|7|8", "003|||10000|2500|0|0|0|0"}));
    // Own rent 1.000.000 plus 5.000 and 10.000 of the rows. Code 958 is the 1.000 of IDPC25 plus
    // the 2.500 credit of the typed row.
    EXPECT_EQ(codigo(959), 1015000);
    EXPECT_EQ(codigo(958), 3500);
    EXPECT_EQ(TraerDetalle(QStringLiteral("TPREP"), 11), "123");
    EXPECT_EQ(TraerDetalle(QStringLiteral("L7TOT_MRA"), 11), "1015000");
    // The 123 typed in box 1 plus the 7 that Alfa carries in OTRO1.
    EXPECT_EQ(TraerDetalle(QStringLiteral("L7TOT_REP"), 11), "130");
}

}  // namespace dbx270_test
