// The partnerships: the shares from the amounts and percentage typed, the percentage from a typed
// share, the rows and code 896 stored by Aceptar, and a bad RUT that keeps the stored rows.
#include "worksheets/professional_fees/Dbx021.h"

#include <gtest/gtest.h>

#include "HonorariosFixture.h"
#include "common/Grid.h"

namespace dbx021_test {

using namespace professional_fees_test;
using namespace worksheets;

class Dbx021Test : public HonorariosTest {
protected:
    // Types cells of a row from a column on, Enter after each.
    static void teclear(testsupport::FormDriver& d, Dbx021& h, int r, int desde,
                        std::initializer_list<const char*> celdas) {
        IrACeldaGrilla(*h.GrPartic, r, desde);
        d.focus(*h.GrPartic);
        for (const char* t : celdas) {
            d.typeText(QString::fromUtf8(t));
            d.pressEnter();
        }
    }
    static double porcentajeCelda(const Dbx021& h) {
        return h.GrPartic->TextMatrix(1, 5).replace(u',', u'.').toDouble();
    }
    QStringList guardadas() const {
        return filas(QStringLiteral("SELECT NUMITEM, NOMBRELA, RUT, MONCREDI, MonParti, PorParti, PORCREDI, MonFinal "
                                    "FROM EDA06 WHERE IDU = '06' ORDER BY NUMITEM"));
    }
};

TEST_F(Dbx021Test, SharesFromAmountsAndPercentage) {
    Dbx021 h;
    h.Show();
    testsupport::FormDriver d(h);
    teclear(d, h, 1, 1, {"Sociedad Uno", "11111111-1", "10000000", "4000000", "25"});
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 7), QStringLiteral("1.000.000"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), QStringLiteral("2.500.000"));

    // A share of income typed: the percentage follows, the share of gross income stays.
    teclear(d, h, 1, 7, {"500000"});
    EXPECT_EQ(porcentajeCelda(h), 12.5);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), QStringLiteral("2.500.000"));

    // A percentage above 100: the warning, then both shares with 100.
    svc.expectMessage(platform::vbOK, QStringLiteral("no puede exceder del 100"));
    teclear(d, h, 1, 5, {"150"});
    EXPECT_EQ(porcentajeCelda(h), 100);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 7), QStringLiteral("4.000.000"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), QStringLiteral("10.000.000"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx021"))));

    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    ASSERT_EQ(guardadas().size(), 1);
    EXPECT_TRUE(guardadas()[0].startsWith(QStringLiteral("001|Sociedad Uno|")));
    EXPECT_EQ(codigo(896), 10000000);
    EXPECT_EQ(gTotalSociedadesProfesionales, 4000000);
}

// Aceptar, by its button or by Ctrl+Enter, with the empty new row current stores the rows above it
// and closes, leaving the empty row out.
TEST_F(Dbx021Test, AceptarOnTheEmptyNewRowStoresTheRowsAboveIt) {
    const bool porTeclado[] = {false, true};
    for (const bool teclado : porTeclado) {
        SCOPED_TRACE(teclado ? "Ctrl+Enter" : "the Aceptar button");
        testsupport::execSql(db(), QStringLiteral("DELETE FROM EDA06"));
        Dbx021 h;
        h.Show();
        testsupport::FormDriver d(h);
        teclear(d, h, 1, 1, {"Sociedad Uno", "11111111-1", "10000000", "4000000", "25"});
        const int vacia = h.GrPartic->Rows() - 1;
        IrACeldaGrilla(*h.GrPartic, vacia, 1);
        d.focus(*h.GrPartic);
        ASSERT_TRUE(h.GrPartic->TextMatrix(vacia, 1).isEmpty());
        if (teclado)
            d.key(Qt::Key_Return, QString(), Qt::ControlModifier);
        else
            clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        ASSERT_EQ(guardadas().size(), 1);
        EXPECT_TRUE(guardadas()[0].startsWith(QStringLiteral("001|Sociedad Uno|")));
        if (h.isVisible()) h.Unload();
    }
}

// A row typed into and emptied again is an empty row: Aceptar leaves it out as it leaves out the
// empty new row, whether it stands below the rows kept or between them, and whether it was a name or
// an amount that was typed and taken back.
TEST_F(Dbx021Test, AceptarLeavesOutARowTypedAndEmptied) {
    struct Case {
        const char* nombre;
        int fila;        // the row emptied
        int columna;     // the cell typed into and emptied
        const char* texto;
        int guardadas;   // rows stored
    };
    const Case casos[] = {
        {"a name, below the row kept", 2, 1, "Sociedad Dos", 1},
        {"an amount, below the row kept", 2, 3, "5000000", 1},
        {"a name, the only row", 1, 1, "Sociedad Uno", 0},
    };
    for (const Case& k : casos) {
        SCOPED_TRACE(k.nombre);
        testsupport::execSql(db(), QStringLiteral("DELETE FROM EDA06"));
        Dbx021 h;
        h.Show();
        testsupport::FormDriver d(h);
        if (k.fila > 1) teclear(d, h, 1, 1, {"Sociedad Uno", "11111111-1", "10000000", "4000000", "25"});
        teclear(d, h, k.fila, k.columna, {k.texto});
        ASSERT_GT(h.GrPartic->Rows() - 1, k.fila) << "the row typed into is a data row";
        IrACeldaGrilla(*h.GrPartic, k.fila, k.columna);
        d.focus(*h.GrPartic);
        d.typeText(QStringLiteral("1"));
        d.pressBackspace();
        d.pressEnter();
        ASSERT_TRUE(h.GrPartic->TextMatrix(k.fila, 1).trimmed().isEmpty());
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible()) << "no message about the emptied row's RUT";
        ASSERT_EQ(guardadas().size(), k.guardadas);
        if (k.guardadas) {
            EXPECT_TRUE(guardadas()[0].startsWith(QStringLiteral("001|Sociedad Uno|")));
        }
        if (h.isVisible()) h.Unload();
    }
}

TEST_F(Dbx021Test, IncomeAboveGrossIncomeIsZeroed) {
    Dbx021 h;
    h.Show();
    testsupport::FormDriver d(h);
    teclear(d, h, 1, 1, {"Sociedad", "11111111-1", "10000000", "", "25"});
    svc.expectMessage(platform::vbOK, QStringLiteral("Renta de la sociedad"));
    teclear(d, h, 1, 4, {"12000000"});
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 4)), 0);
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 7)), 0);
    h.Unload();
}

TEST_F(Dbx021Test, NoRowsStoreZeroAndABadRutKeepsTheStoredRows) {
    testsupport::execSql(db(), QStringLiteral("INSERT INTO EDA06 (IDU, NUMITEM, NOMBRELA, RUT, MonParti, PorParti, "
                                              "MonFinal, MONCREDI, PORCREDI) VALUES ('06', '001', 'Antigua', "
                                              "'111111111', 1000, 10, 100, 2000, 200)"));
    {
        Dbx021 h;
        h.Show();
        testsupport::FormDriver d(h);
        svc.expectMessage(platform::vbOK, QStringLiteral("inválido"));
        teclear(d, h, 2, 1, {"Mala", "123"});
        // The editor stays on the RUT: the button accepts it first (the warning again, then it goes on).
        svc.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es inválido."));
        svc.expectMessage(platform::vbOK, QStringLiteral("RUT inválido para la empresa 'Mala'"));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h.isVisible()) << "a refused save keeps the window open";
        EXPECT_EQ(guardadas().size(), 1) << "and the stored rows whole";
        h.Unload();
    }
    testsupport::execSql(db(), QStringLiteral("DELETE FROM EDA06"));
    ASSERT_TRUE(GuardarCodigo(896, 1, 77));
    Dbx021 h;
    h.Show();
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(896), 0);
    EXPECT_EQ(gTotalSociedadesProfesionales, 0);
}

}  // namespace dbx021_test
