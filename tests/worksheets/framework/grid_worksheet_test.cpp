#include <gtest/gtest.h>

#include <QToolTip>
#include <functional>
#include <memory>
#include <vector>

#include "TestWindows.h"
#include "common/Calcul.h"
#include "common/GLFRM32.h"
#include "common/Grid.h"
#include "common/RegistroHojas.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Forms.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace grid_worksheet_test {

using namespace wf_test;
using testsupport::execSql;
using testsupport::rowsSql;

const char* const kSelect66 =
    "SELECT NUMITEM, NOMBRELA, RUT, MONCREDI FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM";

using wf_test::escribir;

class GridWorksheet : public ::testing::Test {
protected:
    void SetUp() override {
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) VALUES "
                               "('66', '001', 'Alfa', '123456785', 1000), "
                               "('66', '002', 'Beta', '111111111', NULL), "
                               "('66', '003', 'Gama', '222222222', 3000), "
                               "('67', '001', 'Otra', '333333333', 9)"));
    }
    testsupport::F22Fixture f;
};

TEST_F(GridWorksheet, LoadsTheKeyRowsInOrderWithTotals) {
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    ASSERT_EQ(g.Rows(), 5) << "header, three rows, the entry row";
    EXPECT_EQ(g.TextMatrix(1, 0), "001");
    EXPECT_EQ(g.TextMatrix(1, 1), "Alfa");
    EXPECT_EQ(g.TextMatrix(1, 2), "12.345.678-5");
    EXPECT_EQ(g.TextMatrix(1, 3), "1.000");
    EXPECT_EQ(g.TextMatrix(2, 3), "0") << "Null read as 0";
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_EQ(h.Total[0]->Caption(), "4.000 ");
    EXPECT_EQ(h.linea->Caption(), "Estamos en la línea 10, Cód. 1597");
    EXPECT_FALSE(h.LibroBtn->Enabled());
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx287"))));
}

// The declared heights of the two header rows hold on the grid and on the title grid over it.
TEST_F(GridWorksheet, HeaderRowHeightsOnBothGrids) {
    Dbx255 h;
    h.Show();
    ASSERT_NE(h.GrParticTit, nullptr);
    for (auto* g : {h.GrPartic, h.GrParticTit}) {
        SCOPED_TRACE(g->objectName().toStdString());
        EXPECT_EQ(g->RowHeight(0), 500);
        EXPECT_EQ(g->RowHeight(1), 750);
    }
}

TEST_F(GridWorksheet, SaveReplacesTheKeyRowsMarkedRowLeftOut) {
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    testsupport::doubleClickCell(d, g, 2, h.columnaMarca());
    ASSERT_TRUE(h.filaMarcada(2));
    EXPECT_EQ(h.Total[0]->Caption(), "4.000 ");
    escribir(d, h, 3, 3, QStringLiteral("5000"));
    EXPECT_EQ(h.Total[0]->Caption(), "6.000 ") << "totals follow every accepted cell";
    escribir(d, h, 4, 1, QStringLiteral("Nueva O'Brien"));
    EXPECT_EQ(h.filasAgregadas, 1);
    escribir(d, h, 4, 2, QStringLiteral("76086428-5"));
    // The pending cell is accepted by the button before the save.
    IrACeldaGrilla(g, 4, 3);
    d.focus(g);
    d.typeText("700");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(h.Aceptada());
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)),
              (QStringList{"001|Alfa|123456785|1000", "003|Gama|222222222|5000",
                           "004|Nueva O'Brien|760864285|700"}));
    EXPECT_EQ(rowsSql(f.f22Path(), QStringLiteral("SELECT NOMBRELA FROM EDAXX WHERE IDU = '67'")),
              QStringList{"Otra"});
}

TEST_F(GridWorksheet, RefusedRowsStopTheSaveBeforeAnythingIsDeleted) {
    struct Case {
        const char* name;
        int col;
        QString texto;
        const char* mensaje;
    };
    const Case cases[] = {
        {"invalid RUT, row counted from 1", 2, QStringLiteral("123456789"), "RUT Inválido en la fila 2"},
        {"empty RUT", 2, QString(), "RUT Inválido en la fila 2"},
        {"text over its width", 1, QString(101, u'n'), "El texto de la fila 2 supera los 100 caracteres."},
    };
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect66));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx287 h;
        h.Show();
        testsupport::FormDriver d(h);
        // Written by code, as a stored row could hold it: the check at save must catch it.
        h.GrPartic->setTextMatrix(2, c.col, c.texto);
        f.services.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        clic(h.boton(QStringLiteral("Ok")));
        ASSERT_FALSE(f.services.messages().empty());
        EXPECT_EQ(f.services.messages().back().title, "Validación");
        EXPECT_TRUE(h.isVisible()) << "the window stays open";
        EXPECT_FALSE(h.Aceptada());
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)), antes);
        h.Unload();
    }
}

TEST_F(GridWorksheet, FailureAtTheThirdInsertKeepsTheStoredRows) {
    execSql(f.f22Path(),
            QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON EDAXX WHEN NEW.NOMBRELA = 'Gama' "
                           "BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect66));
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    f.services.expectMessage(platform::vbOK, QStringLiteral("falla inyectada"));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_FALSE(gConexionF22.inTransaction());
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)), antes);
    h.Unload();
}

TEST_F(GridWorksheet, SaveOfOtherTablesRollsBackWithTheRows) {
    const QStringList antes = rowsSql(f.f22Path(), QString::fromLatin1(kSelect66));
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.GrPartic->setTextMatrix(1, 1, QStringLiteral("Cambiada"));
    h.grabarResponde = false;  // the worksheet's own writes fail after the rows were replaced
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)), antes);
    h.Unload();
}

TEST_F(GridWorksheet, NumberingSchemesOnSave) {
    struct Case {
        const char* name;
        Numeracion numeracion;
        int inicio;
        int filasFijas;
        QStringList esperado;  // NUMITEM of Alfa, Gama, the new row
    };
    const Case cases[] = {
        {"by grid row", Numeracion::PorFila, 1, 1, {"001", "003", "004"}},
        {"by grid row, two header rows", Numeracion::PorFila, 1, 2, {"002", "004", "005"}},
        {"by position", Numeracion::PorPosicion, 1, 2, {"001", "003", "004"}},
        {"counter from 001", Numeracion::Contador, 1, 1, {"001", "002", "003"}},
        {"counter from 002", Numeracion::Contador, 2, 1, {"002", "003", "004"}},
        {"constant 001", Numeracion::Constante, 1, 1, {"001", "001", "001"}},
        {"from the highest loaded", Numeracion::DesdeMayorCargado, 1, 1, {"001", "003", "004"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConjuntoFilas cf{"EDAXX", {"IDU"}, "NUMITEM", c.numeracion, c.inicio};
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX WHERE IDU = '66'"));
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES "
                               "('66', '001', 'Alfa', '123456785'), ('66', '002', 'Beta', '111111111'), "
                               "('66', '003', 'Gama', '222222222')"));
        const DeclaracionGrilla g = grillaDbx287(&cf, c.filasFijas);
        Dbx287 h(nullptr, g);
        h.Show();
        testsupport::FormDriver d(h);
        const int primera = c.filasFijas;
        testsupport::doubleClickCell(d, *h.GrPartic, primera + 1, h.columnaMarca());
        escribir(d, h, h.filaEntrada(), 1, QStringLiteral("Zeta"));
        escribir(d, h, h.filaEntrada() - 1, 2, QStringLiteral("76086428-5"));
        clic(h.boton(QStringLiteral("Ok")));
        ASSERT_FALSE(h.isVisible());
        QStringList numeros;
        for (const QString& fila :
             rowsSql(f.f22Path(), QStringLiteral("SELECT NUMITEM FROM EDAXX WHERE IDU = '66' "
                                                 "ORDER BY rowid")))
            numeros << fila;
        EXPECT_EQ(numeros, c.esperado);
    }
}

TEST_F(GridWorksheet, TheThousandthRowIsRefused) {
    {
        platform::db::Transaccion t(gConexionF22);
        for (int i = 4; i <= 999; ++i)
            gConexionF22.execute(
                QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES ('66', ?, ?, "
                               "'123456785')"),
                {ConjuntoFilas::textoNumItem(i), QStringLiteral("E%1").arg(i)});
        ASSERT_TRUE(t.commit());
    }
    Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(h.filaEntrada(), 1000);
    IrACeldaGrilla(*h.GrPartic, h.filaEntrada(), 1);
    d.focus(*h.GrPartic);
    f.services.expectMessage(platform::vbOK, QStringLiteral("No se pueden agregar más filas a esta hoja."));
    const int beeps = f.services.beeps();
    d.typeText("Z");
    EXPECT_EQ(f.services.beeps(), beeps + 1);
    EXPECT_EQ(h.GrPartic->Rows(), 1001) << "no row added";
    EXPECT_TRUE(h.GrPartic->TextMatrix(1000, 1).isEmpty());
}

// The column kinds of a centred-column worksheet: what the accept step does with typed text.
TEST_F(GridWorksheet, ColumnKindsAtAccept) {
    Dbx255 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    const int fila = g.FixedRows();
    ASSERT_NE(h.GrParticTit, nullptr);
    EXPECT_EQ(h.GrParticTit->TextMatrix(0, 3), "Montos");
    escribir(d, h, fila, 1, QStringLiteral("Empresa"));
    struct Case {
        const char* name;
        int col;
        QString typed;
        QString cell;  // what the cell keeps
        bool refused;
        int beeps;
    };
    const Case cases[] = {
        {"amount checked at accept", 3, QStringLiteral("12345"), QStringLiteral("12.345"), false, 0},
        {"amount refused at accept", 3, QStringLiteral("12a"), QStringLiteral("12a"), true, 1},
        {"percentage", 4, QStringLiteral("4.5"), QStringLiteral("4,50"), false, 0},
        {"percentage refused", 4, QStringLiteral("x"), QStringLiteral("x"), true, 1},
        {"date", 7, QStringLiteral("31/12/2021"), QStringLiteral("31/12/2021"), false, 0},
        {"date refused", 7, QStringLiteral("31/02/2021"), QStringLiteral("31/02/2021"), true, 1},
        {"read-only amount: typing beeps", 6, QStringLiteral("5"), QString(), false, 1},
        {"computed column: typing beeps", 5, QStringLiteral("5"), QStringLiteral("0"), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from a sound row: withdrawal 10.000 at 10 %.
        g.setTextMatrix(fila, 3, QStringLiteral("10.000"));
        g.setTextMatrix(fila, 4, QStringLiteral("10,00"));
        g.setTextMatrix(fila, 7, QString());
        g.setTextMatrix(fila, 6, QString());
        g.setTextMatrix(fila, 5, QStringLiteral("0"));
        IrACeldaGrilla(g, fila, c.col);
        d.focus(g);
        const int beeps = f.services.beeps();
        d.typeText(c.typed);
        if (h.Tick->isEnabled()) clic(h.Tick);
        EXPECT_EQ(g.TextMatrix(fila, c.col), c.cell);
        EXPECT_EQ(h.Tick->isEnabled(), c.refused) << "a refused text keeps the edit open";
        EXPECT_EQ(f.services.beeps() - beeps, c.beeps);
        if (c.refused) clic(h.X);
    }
    // Moving away from a refused text gives the cell back its old text.
    g.setTextMatrix(fila, 3, QStringLiteral("10.000"));
    IrACeldaGrilla(g, fila, 3);
    d.focus(g);
    d.typeText("9x");
    IrACeldaGrilla(g, fila, 4);
    EXPECT_EQ(g.TextMatrix(fila, 3), "10.000");
    // The row step computes the credit from the accepted cells; the totals follow.
    escribir(d, h, fila, 3, QStringLiteral("20000"));
    EXPECT_EQ(g.TextMatrix(fila, 5), "2.000");
    EXPECT_EQ(h.Total[1]->Caption(), "2.000 ");
    // The grid scrolls under the fixed buttons.
    QWidget* area = h.findChild<QWidget*>(QStringLiteral("Contenido"));
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->isAncestorOf(h.GrPartic));
    EXPECT_FALSE(area->isAncestorOf(h.boton(QStringLiteral("Command1"))));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx255"))));
}

// A window whose computation reads the amounts of a grid column cell by cell; the test runs it from
// outside the grid, as a box's leave does, while a cell is still being typed.
template <class Base>
class LeeMontos : public Base {
public:
    using Base::Base;
    std::vector<double> vistos;  // the amounts of the column, data rows in order
    // The computation, run as a box's leave runs it.
    void calcularAhora() { Calc(); }

protected:
    void Calc() override {
        vistos.clear();
        for (int r = this->GrPartic->FixedRows(); r < this->filaEntrada(); ++r)
            vistos.push_back(this->monto(r, 3));
    }
};

TEST_F(GridWorksheet, ARuleReadsTheAmountAsTypedAndTheAcceptedOneAfterACancel) {
    struct Case {
        const char* name;
        bool alAceptar;  // the amount column checks at accept (Dbx255) or mirrors while typed (Dbx287)
        QString typed;
        bool tick;       // Tick pressed after typing (and refused)
        QString shown;   // what the cell shows meanwhile
        double meanwhile;  // the cell's number meanwhile: the last text typed that reads as an amount
    };
    const Case cases[] = {
        {"mirrored amount half typed", false, QStringLiteral("27"), false, QStringLiteral("27"), 27},
        {"amount checked at accept, half typed", true, QStringLiteral("27"), false, QStringLiteral("27"), 27},
        {"amount checked at accept, refused", true, QStringLiteral("12a"), true, QStringLiteral("12a"), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<HojaGrilla> hoja;
        std::function<const std::vector<double>&()> vistos;  // the computation run, what it read
        if (c.alAceptar) {
            auto* h = new LeeMontos<Dbx255>();
            vistos = [h]() -> const std::vector<double>& {
                h->calcularAhora();
                return h->vistos;
            };
            hoja.reset(h);
        } else {
            auto* h = new LeeMontos<Dbx287>();
            vistos = [h]() -> const std::vector<double>& {
                h->calcularAhora();
                return h->vistos;
            };
            hoja.reset(h);
        }
        HojaGrilla& h = *hoja;
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        const int fila = g.FixedRows();
        escribir(d, h, fila, 1, QStringLiteral("Empresa"));
        escribir(d, h, fila, 3, QStringLiteral("1500"));
        ASSERT_EQ(g.TextMatrix(fila, 3), "1.500");
        EXPECT_EQ(h.monto(fila, 3), 1500);

        IrACeldaGrilla(g, fila, 3);
        d.focus(g);
        d.typeText(c.typed);
        if (c.tick) clic(h.Tick);
        ASSERT_TRUE(h.Tick->isEnabled()) << "the cell is still being typed";
        EXPECT_EQ(g.TextMatrix(fila, 3), c.shown);
        ASSERT_FALSE(vistos().empty());
        EXPECT_EQ(vistos()[0], c.meanwhile) << "the amount as typed";
        EXPECT_EQ(h.monto(fila, 3), c.meanwhile);
        clic(h.X);
        EXPECT_EQ(g.TextMatrix(fila, 3), "1.500");
        EXPECT_EQ(h.monto(fila, 3), 1500);

        // Accepted, the typed amount is the figure; the total shows it and keeps it as a number.
        escribir(d, h, fila, 3, QStringLiteral("2400"));
        EXPECT_EQ(vistos()[0], 2400);
        EXPECT_EQ(h.Total[0]->Caption(), c.alAceptar ? "2.400 " : "5.400 ");
        EXPECT_EQ(montoDe(*h.Total[0]), c.alAceptar ? 2400 : 5400);
    }
}

// Cells the frame or the window writes hold their numbers: loaded amounts, an amount written as a
// number, text a shared procedure writes (read once where written), the row step's computed cell; the
// save stores the numbers; a row opened above moves the numbers with their cells.
TEST_F(GridWorksheet, ACellsNumberIsSetWhereverItsAmountIsWrittenAndMovesWithItsRow) {
    {
        LeeMontos<Dbx287> h;
        h.Show();
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        EXPECT_EQ(h.monto(1, 3), 1000);
        EXPECT_EQ(h.monto(2, 3), 0) << "Null read as 0";
        EXPECT_EQ(h.monto(3, 3), 3000);
        EXPECT_EQ(h.monto(1, 1), 0) << "a name is no amount";
        h.ponerMonto(2, 3, 2500.4);
        EXPECT_EQ(g.TextMatrix(2, 3), "2.500");
        EXPECT_EQ(h.monto(2, 3), 2500) << "the number its text shows";
        g.setTextMatrix(1, 3, QStringLiteral("(1.200)"));  // a shared procedure writing text
        EXPECT_EQ(h.monto(1, 3), -1200);
        h.refrescarTotales();
        EXPECT_EQ(montoDe(*h.Total[0]), 4300);
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(
            rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)),
            (QStringList{"001|Alfa|123456785|-1200", "002|Beta|111111111|2500", "003|Gama|222222222|3000"}));
    }
    {
        LeeMontos<Dbx287> h;
        h.Show();
        auto& g = *h.GrPartic;
        IrACeldaGrilla(g, 2, 1);
        InsertarFilaGrilla(g);
        EXPECT_EQ(h.monto(2, 3), 0) << "the opened row holds nothing";
        EXPECT_EQ(h.monto(3, 3), 2500);
        EXPECT_EQ(h.monto(4, 3), 3000);
        h.calcularAhora();
        EXPECT_EQ(h.vistos, (std::vector<double>{-1200, 0, 2500, 3000}));
    }
    // The row step's computed cell, written as text by the window, reads as its figure.
    LeeMontos<Dbx255> h;
    h.Show();
    testsupport::FormDriver d(h);
    const int fila = h.GrPartic->FixedRows();
    escribir(d, h, fila, 1, QStringLiteral("Empresa"));
    escribir(d, h, fila, 4, QStringLiteral("10"));
    escribir(d, h, fila, 3, QStringLiteral("20000"));
    EXPECT_EQ(h.monto(fila, 5), 2000);
    EXPECT_EQ(montoDe(*h.Total[1]), 2000);
}

TEST_F(GridWorksheet, RefusedRutEmptiesOrRestoresAsDeclared) {
    struct Case {
        const char* name;
        bool restaurar;
        QString cell;
    };
    const Case cases[] = {{"Dbx023 empties", false, QString()},
                          {"Dbx135 restores", true, QStringLiteral("12.345.678-5")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeclaracionGrilla g = grillaDbx287();
        g.rutRechazado = c.restaurar ? RutRechazado::Restaurar : RutRechazado::Vaciar;
        Dbx287 h(nullptr, g);
        h.Show();
        testsupport::FormDriver d(h);
        IrACeldaGrilla(*h.GrPartic, 1, 2);
        d.focus(*h.GrPartic);
        f.services.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es inválido."));
        d.typeText("9");
        clic(h.Tick);
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), c.cell);
        // A valid RUT is kept in its display form.
        escribir(d, h, 1, 2, QStringLiteral("760864285"));
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "76.086.428-5");
    }
}

// Any key on Tick or X acts as its click where the grid declares it; elsewhere Enter and Space press
// them (the keyboard reaches every button) and other keys do nothing.
TEST_F(GridWorksheet, KeyOnTickOrX) {
    struct Case {
        const char* name;
        bool declarado;
        const char* boton;
        int key;
        const char* text;
        const char* cell;
        bool pending;
    };
    const Case cases[] = {
        {"Enter on Tick accepts", true, "Tick", Qt::Key_Return, "\r", "Z", false},
        {"Space on Tick accepts", true, "Tick", Qt::Key_Space, " ", "Z", false},
        {"Space on X abandons the edit", true, "X", Qt::Key_Space, " ", "Alfa", false},
        {"a key without a character", true, "Tick", Qt::Key_F4, "", "Z", true},
        {"a letter on Tick", true, "Tick", Qt::Key_A, "a", "Z", false},
        {"not declared: Enter on Tick", false, "Tick", Qt::Key_Return, "\r", "Z", false},
        {"not declared: Space on X", false, "X", Qt::Key_Space, " ", "Alfa", false},
        {"not declared: a letter on Tick", false, "Tick", Qt::Key_A, "a", "Z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeclaracionGrilla g = grillaDbx287();
        g.teclaEsClic = c.declarado;
        Dbx287 h(nullptr, g);
        h.Show();
        testsupport::FormDriver d(h);
        IrACeldaGrilla(*h.GrPartic, 1, 1);
        d.focus(*h.GrPartic);
        d.typeText("Z");
        ASSERT_TRUE(h.Tick->isEnabled());
        BtnZKchicos* b = QLatin1String(c.boton) == QLatin1String("X") ? h.X : h.Tick;
        d.focus(*b);
        ASSERT_EQ(d.focused(), b);
        d.key(c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), c.cell);
        EXPECT_EQ(h.Tick->isEnabled(), c.pending);
    }
}

// The window shown, its grid focused on a cell.
struct EnCelda {
    Dbx287 h;
    testsupport::FormDriver d;
    static Dbx287& mostrada(Dbx287& h) {
        h.Show();
        return h;
    }
    EnCelda(int fila, int col) : d(mostrada(h)) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
    }
};

// Tab in the editor fills a row as it reads: each Tab accepts the cell and what is typed next starts
// the next cell of the row (Shift+Tab the previous one); past the row's last cell the cell is accepted
// and the focus leaves the grid. A refused RUT keeps the editor on its cell for the correction.
TEST_F(GridWorksheet, TabGoesAlongTheRowThenLeavesTheGrid) {
    {
        SCOPED_TRACE("forward on the entry row");
        EnCelda e(4, 1);
        auto& [h, d] = e;
        auto& g = *h.GrPartic;
        d.typeText("Delta");
        d.pressTab();
        EXPECT_EQ(g.Col(), 2);
        EXPECT_EQ(d.focused(), &g) << "the next key starts the next cell";
        d.typeText("76086428-5");
        d.pressTab();
        d.typeText("500");
        d.pressTab();
        EXPECT_EQ(g.TextMatrix(4, 1), "Delta");
        EXPECT_EQ(g.TextMatrix(4, 2), "76.086.428-5");
        EXPECT_EQ(g.TextMatrix(4, 3), "500");
        EXPECT_EQ(h.Total[0]->Caption(), "4.500 ");
        EXPECT_FALSE(h.Tick->isEnabled()) << "nothing left pending";
        EXPECT_EQ(d.focused(), h.boton(QStringLiteral("Ok")));
        d.pressEnter();
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)).last(), "004|Delta|760864285|500");
    }
    {
        SCOPED_TRACE("backward");
        EnCelda e(1, 2);
        auto& [h, d] = e;
        auto& g = *h.GrPartic;
        d.typeText("760864285");
        d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(g.Col(), 1);
        d.typeText("Zeta");
        d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(g.TextMatrix(1, 1), "Zeta");
        EXPECT_EQ(g.TextMatrix(1, 2), "76.086.428-5");
        EXPECT_FALSE(h.Tick->isEnabled());
        EXPECT_NE(d.focused(), h.GEdit);
    }
    {
        SCOPED_TRACE("a refused RUT stays to be corrected");
        EnCelda e(1, 2);
        auto& [h, d] = e;
        auto& g = *h.GrPartic;
        f.services.expectMessage(platform::vbOK, QStringLiteral("El RUT ingresado es inválido."));
        d.typeText("9");
        d.pressTab();
        EXPECT_EQ(g.Col(), 2);
        EXPECT_EQ(d.focused(), h.GEdit);
        d.typeText("760864285");
        d.pressTab();
        EXPECT_EQ(g.TextMatrix(1, 2), "76.086.428-5");
        EXPECT_EQ(g.Col(), 3);
    }
}

// A pending cell the accept step refuses stops the button: nothing saved, the window open.
TEST_F(GridWorksheet, RefusedPendingCellStopsTheButton) {
    Dbx255 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    const int fila = g.FixedRows();
    escribir(d, h, fila, 1, QStringLiteral("Empresa"));
    escribir(d, h, fila, 2, QStringLiteral("76086428-5"));
    IrACeldaGrilla(g, fila, 3);
    d.focus(g);
    d.typeText("12a");
    clic(h.boton(QStringLiteral("Command1")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(testsupport::scalarSql(f.f22Path(), QStringLiteral("SELECT COUNT(*) FROM EDAXX2018")).toInt(),
              0);
    // The refused text is selected in the editor: typing replaces it, and the same button saves.
    EXPECT_EQ(d.focused(), h.GEdit);
    d.typeText("12");
    clic(h.boton(QStringLiteral("Command1")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(
        rowsSql(f.f22Path(), QStringLiteral("SELECT IDU, TIPO1, NUMITEM, NOMBRELA, RUT, C1 FROM EDAXX2018")),
        QStringList{"51|A|001|Empresa|760864285|12"});
}

TEST_F(GridWorksheet, UncheckedAmountsAndChildColumns) {
    registrarHoja<Dbx079>(QStringLiteral("Dbx079"));
    Dbx276 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    escribir(d, h, 1, 1, QStringLiteral("Fila"));
    escribir(d, h, 1, 2, QStringLiteral("1.500"));
    EXPECT_EQ(g.TextMatrix(1, 2), "1.500");
    EXPECT_EQ(h.Total[0]->Caption(), "1.500 ");
    // Unchecked while typed, but text that is not an amount is no amount: the cell's amount comes back.
    const int beeps = f.services.beeps();
    escribir(d, h, 1, 2, QStringLiteral("abc"));
    EXPECT_EQ(g.TextMatrix(1, 2), "1.500");
    EXPECT_EQ(h.GEdit->Text(), "1.500");
    EXPECT_EQ(f.services.beeps(), beeps + 1);
    // A double click opens the child; its accepted value comes into the cell.
    f.services.expectModal<Dbx079>([](Dbx079& w) {
        w.caja(0)->setText(QStringLiteral("4.321"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    testsupport::doubleClickCell(d, g, 1, 3);
    EXPECT_EQ(g.TextMatrix(1, 3), "4.321");
    // A typed key opens nothing (one beep for the run, no digit lost behind the child), and the cell
    // says what opens it; F2 opens it, and a cancel leaves the cell.
    d.focus(g);
    const int antes = f.services.beeps();
    const qsizetype abiertas = f.services.modalForms().size();
    QToolTip::hideText();
    d.typeText("12");
    EXPECT_EQ(f.services.beeps(), antes + 1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "F2 o doble clic: abre su ventana");
    QToolTip::hideText();
    EXPECT_EQ(f.services.modalForms().size(), abiertas);
    EXPECT_EQ(g.TextMatrix(1, 3), "4.321");
    f.services.expectModal<Dbx079>([](Dbx079& w) { clic(w.boton(QStringLiteral("Cancel"))); });
    d.key(Qt::Key_F2);
    EXPECT_EQ(g.TextMatrix(1, 3), "4.321");
    EXPECT_NE(d.focused(), h.GEdit);
    ASSERT_EQ(h.hijas.size(), 2u);
    EXPECT_TRUE(h.hijas[0].second);
    EXPECT_FALSE(h.hijas[1].second);
    pages::quitarHoja(QStringLiteral("Dbx079"));
}

TEST_F(GridWorksheet, MarkHookAndListPick) {
    Dbx255 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    const int fila = g.FixedRows();
    // A pick on the entry row adds a row.
    IrACeldaGrilla(g, fila, 8);
    ASSERT_TRUE(h.Lista->isVisible());
    ASSERT_FALSE(h.GEdit->isVisible());
    ASSERT_EQ(h.Lista->ListCount(), 2);
    d.select(*h.Lista, 1);
    EXPECT_EQ(g.TextMatrix(fila, 8), "Dividendo");
    EXPECT_EQ(g.Rows(), fila + 2);
    // A refusing mark hook keeps the row unmarked.
    h.refusarMarcas = true;
    testsupport::doubleClickCell(d, g, fila, h.columnaMarca());
    EXPECT_FALSE(h.filaMarcada(fila));
    EXPECT_EQ(h.marcasRechazadas, 1);
    h.refusarMarcas = false;
    testsupport::doubleClickCell(d, g, fila, h.columnaMarca());
    EXPECT_TRUE(h.filaMarcada(fila));
}

TEST_F(GridWorksheet, CalculatorResultIsAcceptedIntoTheCell) {
    Dbx010 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    testsupport::doubleClickCell(d, g, 1, h.columnaMarca());
    ASSERT_TRUE(h.filaMarcada(1));
    IrACeldaGrilla(g, 1, 3);
    ASSERT_EQ(gCampoCalculadora.get(), h.GrPartic);
    f.services.expectModal<Calcul>([](Calcul& c) {
        gCampoCalculadora.setText(QStringLiteral("12345"));
        c.Unload();
    });
    clic(h.Calculadora);
    EXPECT_EQ(g.TextMatrix(1, 3), "12.345");
    EXPECT_FALSE(h.filaMarcada(1)) << "the result empties the row's mark";
    EXPECT_FALSE(h.Tick->isEnabled()) << "accepted";
    EXPECT_EQ(h.Total[0]->Caption(), "15.345 ");
}

TEST_F(GridWorksheet, DisplayOnlyListWithPostTotalRule) {
    Dbx128 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    EXPECT_EQ(h.GEdit, nullptr);
    EXPECT_EQ(h.columnaMarca(), -1);
    ASSERT_EQ(g.Rows(), 4) << "header and three rows, no entry row";
    EXPECT_EQ(g.Cols(), 3) << "no mark column";
    EXPECT_EQ(g.TextMatrix(3, 0), "3");
    EXPECT_EQ(h.Total[0]->Caption(), "4.000 ");
    EXPECT_EQ(h.Neto->Caption(), "4.000 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx128"))));
}

}  // namespace grid_worksheet_test

namespace grid_worksheet_test {

// Boxes and captions of a worksheet beside one grid, reached as control arrays by the worksheet's
// members; `trasGrillas` puts the boxes after the grid in the tab order and keeps boxes and
// captions over the grid's controls (the first total touches the Tick button). A box whose Backspace
// moves on loses the character and is left, as by Enter; otherwise Backspace only edits.
inline const DeclaracionHoja kHojaDbx270Prueba{
    .nombre = "Dbx270",
    .caption = "Totales junto a la grilla",
    .lugar = {0, 0, 7200, 5600},
    .botones = kOkCancel,
    .etiquetas =
        {{"lblTot", nullptr, {3120, 4140, 1455, 285}, false, true, platform::forms::vbRightJustify, 1, true},
         {"lblTot", nullptr, {4575, 4140, 1455, 285}, false, true, platform::forms::vbRightJustify, 2, true}},
};
inline DeclaracionCajas cajasDbx270Prueba(bool trasGrillas) {
    DeclaracionCajas d;
    d.trasGrillas = trasGrillas;
    d.cajas = {{"Text1", 0, {120, 120, 1455, 285}, TipoCaja::Calculada},
               {"Text1", 1, {1575, 120, 1455, 285}, TipoCaja::Monto}};
    d.cajas[1].teclado = Teclado::Monto;
    d.cajas[1].retrocesoAvanza = trasGrillas;
    return d;
}
inline const DeclaracionCajas kCajasTras = cajasDbx270Prueba(true);
inline const DeclaracionCajas kCajasAntes = cajasDbx270Prueba(false);

class Dbx270Prueba : public HojaGrilla {
public:
    explicit Dbx270Prueba(const DeclaracionCajas& c) : HojaGrilla(kHojaDbx270Prueba, kGrillaDbx287, c) {}
    using Hoja::cajaDe;
    using Hoja::etiqueta;
    QVariantList valoresClave() const override { return {QStringLiteral("66")}; }
    std::array<platform::forms::TextBox*, 3> Text1 = cajasDe<3>("Text1");
    std::array<platform::forms::Label*, 2> lblTot = etiquetasDe<2>("lblTot", 1);
};

TEST_F(GridWorksheet, BoxesAndCaptionsBesideAGridAsControlArrays) {
    struct Case {
        const char* name;
        const DeclaracionCajas* cajas;
        bool trasGrillas;
    };
    const Case cases[] = {{"boxes after the grid", &kCajasTras, true}, {"boxes first", &kCajasAntes, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx270Prueba h(*c.cajas);
        h.Show();
        ASSERT_NE(h.Text1[0], nullptr);
        ASSERT_NE(h.Text1[1], nullptr);
        EXPECT_EQ(h.Text1[2], nullptr) << "no third box is declared";
        EXPECT_EQ(h.Text1[1]->Index(), 1);
        EXPECT_EQ(h.lblTot[0]->Index(), 1);
        EXPECT_EQ(h.lblTot[1]->Index(), 2);
        EXPECT_EQ(h.lblTot[0]->frameShape(), QFrame::Box) << "a declared border";
        EXPECT_TRUE(h.lblTot[0]->font().bold());
        EXPECT_EQ(h.etiqueta("lblTot", 3), nullptr);
        EXPECT_EQ(h.cajaDe("Text1", 1), h.Text1[1]);
        // The tab order: the grid before the boxes only when they follow it.
        EXPECT_EQ(h.GrPartic->TabIndex() < h.Text1[0]->TabIndex(), c.trasGrillas);
        if (c.trasGrillas) {
            EXPECT_LT(h.Text1[0]->TabIndex(), h.Text1[1]->TabIndex()) << "in declared order";
        }
        // The first total over the grid's Tick where they touch.
        const QObjectList& hijos = h.lblTot[0]->parentWidget()->children();
        EXPECT_EQ(hijos.indexOf(h.lblTot[0]) > hijos.indexOf(h.Tick), c.trasGrillas);
        if (c.trasGrillas) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx270_totales"))));
        }
        testsupport::FormDriver d(h);
        d.type(*h.Text1[1], QStringLiteral("123"));
        d.pressBackspace();
        testsupport::FormDriver::settle();
        EXPECT_EQ(h.Text1[1]->Text(), "12");
        EXPECT_EQ(d.focused() != h.Text1[1], c.trasGrillas) << "Backspace moves on only when declared";
        h.Unload();
    }
}

// A window names its grid's totals as its own controls: one control array, or a name each; totals
// past the names keep the frame's array "Total" and their index.
TEST_F(GridWorksheet, TotalsTakeTheWindowsNames) {
    struct Case {
        const char* name;
        std::function<void(Grilla&)> nombrar;
        std::vector<std::pair<QString, int>> esperados;  // name and index of each total
    };
    const Case cases[] = {
        {"as made", [](Grilla&) {}, {{"Total", 0}, {"Total", 1}}},
        {"one control array",
         [](Grilla& g) { g.nombrarTotales(QStringLiteral("Total2")); },
         {{"Total2", 0}, {"Total2", 1}}},
        {"a name each",
         [](Grilla& g) {
             g.nombrarTotales({"TOTREP", "CREDCD"});
         },
         {{"TOTREP", -1}, {"CREDCD", -1}}},
        {"fewer names than totals",
         [](Grilla& g) { g.nombrarTotales({"Total1"}); },
         {{"Total1", -1}, {"Total", 1}}},
        {"more names than totals",
         [](Grilla& g) {
             g.nombrarTotales({"A", "B", "C"});
         },
         {{"A", -1}, {"B", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx255 h;
        Grilla& g = h.grillaUnica();
        c.nombrar(g);
        ASSERT_EQ(g.Total.size(), c.esperados.size());
        for (size_t k = 0; k < g.Total.size(); ++k) {
            EXPECT_EQ(g.Total[k]->objectName(), c.esperados[k].first) << k;
            EXPECT_EQ(g.Total[k]->Index(), c.esperados[k].second) << k;
        }
    }
}

}  // namespace grid_worksheet_test
