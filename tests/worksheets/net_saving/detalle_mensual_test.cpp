/*
 * Exercises the two monthly net-saving windows, Dbx109 over EDA22 and Dbx137 over Detalle_57Bis,
 * which share one grid layout. Rows are seeded or typed, the window readjusts each amount by its
 * month's factor and takes the share of the year left, and Ok replaces the rows of the key. The
 * tests follow the figures from cell to total to table. The window's properties name the key, so
 * abrir is called before the driver is built.
 */
#include "AhorroNetoFixture.h"
#include "worksheets/net_saving/DetalleAhorroNeto.h"

namespace ahorro_neto_test {
namespace {

using worksheets::Dbx109;
using worksheets::Dbx137;
using C = worksheets::HojaDetalleAhorroNeto;

// Gives March a factor of 1.05 and the other months 1.0, so a readjusted amount stands out, and
// holds the helpers common to both windows.
class DetalleMensualTest : public AhorroNeto {
protected:
    void SetUp() override {
        AhorroNeto::SetUp();
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
        store::factorActualizacion(2) = 1.05;  // March
    }
    void TearDown() override {
        // Covers the full range set in SetUp, from -1 to 12, since the factors are global and
        // March's 1.05 would reach later tests.
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
        AhorroNeto::TearDown();
    }
    template <class H>
    void abrir(H& h) {
        // The spaces around the institution are deliberate input: the caption is expected without
        // them. The item type and entry id match the seeded rows, which the window would otherwise
        // not find.
        h.setPropiedades({{QStringLiteral("institucion"), QStringLiteral(" Banco Uno ")},
                          {QStringLiteral("tipoItem"), QStringLiteral("AH1")},
                          {QStringLiteral("idEntrada"), QStringLiteral("INV15")}});
    }
    void fila57(const char* item, int mes, double dep, double giro) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO Detalle_57Bis (ID_Entrada, NUMITEM, TIPOITEM, MES, DEPOSITO, "
                                            "GIRO) VALUES ('INV15', ?, 'AH1', ?, ?, ?)"),
                             {QString::fromLatin1(item), mes, dep, giro});
    }
    // Here the month is bound as text, while fila57 binds it as a number.
    void filaEDA22(const char* item, int mes, double dep, double giro) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO EDA22 (TIPOITEM, NUMITEM, LINEA, MES, DEPOSITO, GIRO) "
                                            "VALUES ('AH1', ?, 22, ?, ?, ?)"),
                             {QString::fromLatin1(item), QString::number(mes), dep, giro});
    }
    QString tabla(const QString& s) const { return testsupport::rowsSql(db(), s).join(u';'); }
    static QString celda(const worksheets::HojaGrilla& h, int fila, int col) {
        return h.GrPartic->TextMatrix(fila, col).trimmed();
    }
};

// The row rule on stored rows: readjusted by the month's factor, the share of the year after it.
TEST_F(DetalleMensualTest, StoredRowsShowReadjustedAmountsAndTheYearsShare) {
    filaEDA22("001", 3, 0, 600);
    filaEDA22("002", 1, 1200, 0);
    filaEDA22("003", 12, 0, -1200);
    Dbx109 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Caption(), "Detalle del Ahorro Neto");
    EXPECT_EQ(h.Institucion()->Caption(), "Banco Uno");
    struct Fila {
        int fila;
        const char *giroAct, *depAct, *positivo, *negativo;
    };
    // The share counts the movement's month and those after it. March: 600 x 1.05 = 630, and 630 x
    // 10/12 = 525. January keeps 12/12 of 1,200, and December 1/12, which is 100.
    const Fila filas[] = {
        {1, "630", "0", "0", "525"}, {2, "0", "1.200", "1.200", "0"}, {3, "1.200", "0", "0", "100"}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.fila);
        EXPECT_EQ(celda(h, f.fila, C::kGiroAct), f.giroAct);
        EXPECT_EQ(celda(h, f.fila, C::kDepositoAct), f.depAct);
        EXPECT_EQ(celda(h, f.fila, C::kPositivo), f.positivo);
        EXPECT_EQ(celda(h, f.fila, C::kNegativo), f.negativo);
    }
    EXPECT_EQ(celda(h, 3, C::kGiro), "1.200") << "a negative stored withdrawal shows positive";
    // Readjusted withdrawals, 630 + 1,200. The next total adds their shares of the year, 525 +
    // 100.
    EXPECT_EQ(ValorMonto(h.Total[1]->Caption()), 1830);
    EXPECT_EQ(ValorMonto(h.Total[3]->Caption()), 625);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx109"))));
}

// Typed as the user does: a withdrawal in March, and a month outside the year taken as January.
TEST_F(DetalleMensualTest, TypedWithdrawalAndAnInvalidMonth) {
    Dbx137 h;
    abrir(h);
    testsupport::FormDriver d(h);
    escribir(d, h, 1, C::kMes, QStringLiteral("3"));
    escribir(d, h, 1, C::kGiro, QStringLiteral("600"));
    EXPECT_EQ(celda(h, 1, C::kGiroAct), "630");
    EXPECT_EQ(celda(h, 1, C::kNegativo), "525");
    // Queued before the month is typed, because the cell's own check raises the message.
    svc.expectMessage(platform::vbOK, QStringLiteral("Mes Inválido, se asume Enero."));
    escribir(d, h, 2, C::kMes, QStringLiteral("14"));
    EXPECT_EQ(celda(h, 2, C::kMes), "1");
    escribir(d, h, 2, C::kGiro, QStringLiteral("100"));
    // The assumed January is used in the calculation too: the whole 100 counts, where a later
    // month would give less.
    EXPECT_EQ(celda(h, 2, C::kNegativo), "100");
    EXPECT_FALSE(h.etiqueta("Label1")->Visible()) << "the note belongs to INV16";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx137"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.Aceptada());
    // The accepted window leaves its totals in resultado for whoever opened it: 630 + 100
    // readjusted, and 525 + 100 as the year's share.
    EXPECT_EQ(h.resultado.girosAct, 730);
    EXPECT_EQ(h.resultado.ahorroNegativo, 625);
    // The table receives the typed 600, not the readjusted 630, so opening the window again does
    // not apply the factor twice.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, MES, DEPOSITO, GIRO FROM Detalle_57Bis ORDER BY NUMITEM")),
              "001|3|0|600;002|1|0|100");
}

// A middle row marked: Dbx137 numbers by grid row (a gap), Dbx109 counts the saved rows; both replace
// the key's rows with their amounts, and a cancel leaves them as they were.
TEST_F(DetalleMensualTest, AMarkedMiddleRowAndTheTwoNumberings) {
    // Both tables start with the same three rows, so the difference in numbering comes from the
    // windows and not from the data.
    fila57("001", 2, 0, 100);
    fila57("002", 3, 0, 200);
    fila57("003", 4, 0, 300);
    filaEDA22("001", 2, 0, 100);
    filaEDA22("002", 3, 0, 200);
    filaEDA22("003", 4, 0, 300);
    {
        Dbx137 h;
        abrir(h);
        testsupport::FormDriver d(h);
        testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
        EXPECT_EQ(ValorMonto(h.Total[1]->Caption()), 400) << "the marked row leaves the totals at once";
        clic(h.boton(QStringLiteral("Ok")));
    }
    // The third row keeps 003 and no row has 002.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, MES, GIRO FROM Detalle_57Bis ORDER BY NUMITEM")),
              "001|2|100;003|4|300");
    {
        Dbx109 h;
        abrir(h);
        testsupport::FormDriver d(h);
        testsupport::doubleClickCell(d, *h.GrPartic, 2, h.columnaMarca());
        clic(h.boton(QStringLiteral("Ok")));
    }
    // The same row is saved as 002 here, as Dbx109 counts what it writes.
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, MES, GIRO, LINEA FROM EDA22 ORDER BY NUMITEM")),
              "001|2|100|22;002|4|300|22");
    {
        Dbx109 h;
        abrir(h);
        testsupport::FormDriver d(h);
        // Changes a row saved just before. The final query must still find 100 in it.
        escribir(d, h, 1, C::kGiro, QStringLiteral("999"));
        clic(h.boton(QStringLiteral("Cancelar")));
        EXPECT_FALSE(h.Aceptada());
    }
    EXPECT_EQ(tabla(QStringLiteral("SELECT NUMITEM, GIRO FROM EDA22 ORDER BY NUMITEM")), "001|100;002|300");
}

}  // namespace
}  // namespace ahorro_neto_test
