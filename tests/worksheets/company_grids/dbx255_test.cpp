// Withdrawals and dividends per company: the three modes, the five codes from the totals, the rows
// kept per mode, the row check, the amount check and the sideways scroll.
#include "worksheets/company_grids/Dbx255.h"

#include <QScrollArea>
#include <QScrollBar>

#include "EmpresasFixture.h"
#include "common/Grid.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasHojas.h"
#include "platform/forms/Colocar.h"
#include "store/F22Schema.h"

namespace dbx255_test {

using empresas_test::clic;
using worksheets::Dbx255;

pages::Propiedades modo(const char* idu, const char* tipo) {
    return {{QStringLiteral("xIDU05"), QString::fromLatin1(idu)},
            {QStringLiteral("Tipo"), QString::fromLatin1(tipo)}};
}

const char* const kSelect =
    "SELECT IDU, NUMITEM, IFNULL(TIPO1, 'null'), NOMBRELA, RUT, C1, C4, C21 FROM EDAXX2018 ORDER BY IDU, TIPO1, "
    "NUMITEM";

class Dbx255Test : public empresas_test::EmpresasTest {
protected:
    // One row of each mode, plus a withdrawal row of another TIPO1 that the withdrawals own too.
    void unaFilaPorModo() {
        sql(
            QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, C1, C4, C21) VALUES "
                           "('01', '001', 'Retiro', '123456785', '', 100, 0, 1), "
                           "('01', '002', 'Otro', '111111111', 'X', 5, 0, 0), "
                           "('02', '001', 'Dividendo', '123456785', 'DIV', 200, 0, 0), "
                           "('02', '001', 'Fondo', '111111111', 'FM', 300, 0, 0)"));
    }
    static void poner(Dbx255& h, int fila, int col, const QString& texto) {
        if (h.GrPartic->Rows() <= fila + 1) h.GrPartic->setRows(fila + 2);
        h.GrPartic->setTextMatrix(fila, col, texto);
    }
};

TEST_F(Dbx255Test, EachModeShowsItsRowsAndSavesItsOwnKeyAndCodes) {
    struct Case {
        const char* name;
        const char* idu;
        const char* tipo;
        const char* caption;
        QStringList nombres;    // names loaded
        QStringList guardadas;  // the table after the save
        int codigoC1;           // the code holding C1..C4
    };
    const Case cases[] = {
        {"withdrawals: every IDU 01 row, stored back with TIPO1 empty",
         "01",
         "",
         "Retiros o remesas afectos al IGC ó IA, según Arts. 14 Letra A) ó 14 Letra D) N°3.",
         {"Retiro", "Otro"},
         {"01|001||Retiro|123456785|100|0|1", "01|002||Otro|111111111|5|0|0",
          "02|001|DIV|Dividendo|123456785|200|0|0", "02|001|FM|Fondo|111111111|300|0|0"},
         104},
        {"dividends beside the fund benefits",
         "02",
         "DIV",
         "Dividendos afectos al IGC ó IA, según Arts. 14 Letra A) ó 14 Letra D) N°3.",
         {"Dividendo"},
         {"01|001||Retiro|123456785|100|0|1", "01|002|X|Otro|111111111|5|0|0",
          "02|001|DIV|Dividendo|123456785|200|0|0", "02|001|FM|Fondo|111111111|300|0|0"},
         105},
        {"fund benefits write the line-2 codes too",
         "02",
         "FM",
         "Beneficios distribuidos como dividendos por los Fondos de Inversión o Fondos Mutuos a que se "
         "refiere la Ley N° 20.712",
         {"Fondo"},
         {"01|001||Retiro|123456785|100|0|1", "01|002|X|Otro|111111111|5|0|0",
          "02|001|DIV|Dividendo|123456785|200|0|0", "02|001|FM|Fondo|111111111|300|0|0"},
         105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        unaFilaPorModo();
        ASSERT_TRUE(GuardarCodigo(104, 1, 9));
        ASSERT_TRUE(GuardarCodigo(105, 1, 9));
        Dbx255 h(nullptr, modo(c.idu, c.tipo));
        h.Show();
        EXPECT_EQ(h.Caption(), QString::fromUtf8(c.caption));
        QStringList nombres;
        for (int r = 8; r < h.filaEntrada(); ++r) nombres << h.GrPartic->TextMatrix(r, 1);
        EXPECT_EQ(nombres, c.nombres);
        clic(h.boton(QStringLiteral("Command1")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(filas(QString::fromLatin1(kSelect)), c.guardadas);
        double suma = 0;
        for (int r = 8; r < h.filaEntrada(); ++r) suma += ValorMonto(h.GrPartic->TextMatrix(r, 3));
        EXPECT_EQ(codigo(c.codigoC1), suma);
        EXPECT_EQ(codigo(c.codigoC1 == 104 ? 105 : 104), 9) << "the other line's code is not touched";
    }
}

// The dividend grid is wider than its window: the cell Tab reaches is on screen, whether the focus is
// on the rows or on the edit line under them (which the window brings into view too).
TEST_F(Dbx255Test, TheCellTabReachesIsOnScreen) {
    Dbx255 h(nullptr, modo("02", "DIV"));
    h.Show();
    testsupport::FormDriver d(h);
    auto* area = h.findChild<QScrollArea*>(QStringLiteral("Contenido"));
    ASSERT_NE(area, nullptr);
    d.focus(*h.GrPartic);
    int fuera = 0, editor = 0;
    for (int i = 0; i < 30 && h.GrPartic->Col() < h.GrPartic->Cols() - 1; ++i) {
        d.pressTab();
        const QRect celda(h.GrPartic->viewport()->mapTo(area->viewport(), QPoint(0, 0)), QSize(1, 1));
        // The current cell's left edge, from the grid's own place and its columns on screen.
        int x = 0;
        for (int c = 0; c < h.GrPartic->FixedCols(); ++c)
            x += platform::forms::toPixels(h.GrPartic->ColWidth(c));
        for (int c = h.GrPartic->LeftCol(); c < h.GrPartic->Col(); ++c)
            x += platform::forms::toPixels(h.GrPartic->ColWidth(c));
        const int izquierda = celda.x() + x;
        const bool visible = h.GrPartic->LeftCol() <= h.GrPartic->Col() && izquierda >= 0 &&
                             izquierda + 10 < area->viewport()->width();
        if (d.focused() == h.GEdit) ++editor;
        if (!visible) ++fuera;
    }
    EXPECT_GT(h.GrPartic->Col(), 9) << "the walk went past the window's width";
    EXPECT_GT(editor, 5);
    EXPECT_EQ(fuera, 0);
}

TEST_F(Dbx255Test, TheFiveCodesComeFromTheColumnTotals) {
    struct Case {
        const char* name;
        const char* idu;
        const char* tipo;
        int codigos[5];
    };
    const Case cases[] = {
        {"line 1", "01", "", {104, 1592, 1024, 1593, 1025}},
        {"line 2", "02", "DIV", {105, 1594, 1026, 1595, 1027}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        sql(QStringLiteral(
                "INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, C1, C2, C3, C4, C5, C6, C7, "
                "C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, C18, C19, C20, C21) VALUES "
                "('%1', '001', 'Alfa', '123456785', '%2', 100, 200, 300, 400, 9, 9, 10, 20, 30, 40, "
                "50, 60, 9, 9, 9, 70, 80, 9, 9, 9, 9)")
                .arg(QString::fromLatin1(c.idu), QString::fromLatin1(c.tipo)));
        Dbx255 h(nullptr, modo(c.idu, c.tipo));
        h.Show();
        clic(h.boton(QStringLiteral("Command1")));
        const double esperados[5] = {1000, 50, 60, 110, 140};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(codigo(c.codigos[i]), esperados[i]) << c.codigos[i];
    }
}

TEST_F(Dbx255Test, ANegativeAmountInC1ToC3LoadsTheWholeRowPositive) {
    sql(
        QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, C1, C4, C21) VALUES "
                       "('01', '001', 'Alfa', '123456785', '', -100, -5, -7), "
                       "('01', '002', 'Beta', '111111111', '', 100, -5, -7)"));
    Dbx255 h(nullptr, modo("01", ""));
    h.Show();
    EXPECT_EQ(h.GrPartic->TextMatrix(8, 3), "100");
    EXPECT_EQ(h.GrPartic->TextMatrix(8, 6), "5");
    EXPECT_EQ(h.GrPartic->TextMatrix(8, 23), "7");
    EXPECT_EQ(h.GrPartic->TextMatrix(9, 6), "(5)") << "only C4 negative: the row stays as stored";
    EXPECT_EQ(ValorMonto(h.Total[3]->Caption()), 0);
    clic(h.boton(QStringLiteral("Command1")));
    EXPECT_EQ(filas(QStringLiteral("SELECT C1, C4, C21 FROM EDAXX2018 ORDER BY NUMITEM")),
              (QStringList{"100|5|7", "100|-5|-7"}));
    EXPECT_EQ(codigo(104), (100 + 5) + (100 - 5)) << "C1 to C4 of both rows, the second C4 negative";
}

// Withdrawals of more rows than a load writes at once: their 21 totals are summed as the rows are read,
// each row's amounts as its cells then show them, whatever two rows far below the screen hold: a
// negative C1, C2 or C3 (the row's amounts turned absolute, a fraction among them), a fraction, a text,
// a blob, Null amounts.
TEST_F(Dbx255Test, TheTotalsOfManyRowsAtLoadAreTheSumsOfTheirCells) {
    constexpr int kFilas = 300;
    QString montos, valores;
    for (int c = 1; c <= 21; ++c) {
        montos += QStringLiteral(", C%1").arg(c);
        // Some amounts of each row below 0, none of the first three.
        valores += c <= 3 ? QStringLiteral(", %1 * i").arg(c) : QStringLiteral(", (i % 7 - 3) * %1").arg(c);
    }
    const char* const casos[] = {
        nullptr,
        "C2 = -40",
        "C3 = -0.4, C21 = -5.5",
        "C5 = 10.6, C9 = -2.5",
        "C7 = '12abc', C1 = '300'",
        "C8 = x'3132'",
        "C1 = NULL, C21 = NULL",
    };
    for (const char* cambio : casos) {
        SCOPED_TRACE(cambio ? cambio : "as written");
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        sql(QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1%1) WITH RECURSIVE n(i) AS "
                           "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT '01', substr('0000' || i, -5), "
                           "'E' || i, '123456785', ''%3 FROM n")
                .arg(montos)
                .arg(kFilas)
                .arg(valores));
        if (cambio)
            sql(QStringLiteral("UPDATE EDAXX2018 SET %1 WHERE NUMITEM IN ('00250', '00251')").arg(QLatin1String(cambio)));
        Dbx255 h(nullptr, modo("01", ""));
        h.Show();
        ASSERT_EQ(h.GrPartic->Rows(), 8 + kFilas + 1);
        ASSERT_TRUE(h.GrPartic->FilasPorLlenar()) << "the rows far below are read when looked at";
        QStringList alCargar, deCeldas;
        for (int k = 0; k < 21; ++k) alCargar << h.Total[size_t(k)]->Caption();
        h.GrPartic->llenarFilas();
        for (int k = 0; k < 21; ++k) {
            double suma = 0;
            for (int r = 8; r < 8 + kFilas; ++r) suma += h.monto(r, 3 + k);
            deCeldas << worksheets::textoMontoEtiqueta(suma);
        }
        EXPECT_EQ(alCargar.join(u'|').toStdString(), deCeldas.join(u'|').toStdString());
        if (cambio && QByteArray(cambio).startsWith("C2")) {
            EXPECT_EQ(h.GrPartic->TextMatrix(8 + 249, 4), QStringLiteral("40")) << "the row shown absolute";
        }
    }
}

// Many company rows of one mode, 21 amounts each (some below 0, none of the first three).
class Dbx255PassTest : public Dbx255Test {
protected:
    static constexpr int kFilas = 300;
    void llenar(const char* idu, const char* tipo1) {
        QString montos, valores;
        for (int c = 1; c <= 21; ++c) {
            montos += QStringLiteral(", C%1").arg(c);
            valores +=
                c <= 3 ? QStringLiteral(", %1 * i").arg(c) : QStringLiteral(", (i % 7 - 3) * %1").arg(c);
        }
        sql(QStringLiteral(
                "INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1%1) WITH RECURSIVE n(i) AS "
                "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) SELECT '%3', substr('0000' || i, -5), "
                "'E' || i, '123456785', '%4'%5 FROM n")
                .arg(montos)
                .arg(kFilas)
                .arg(QLatin1String(idu), QLatin1String(tipo1))
                .arg(valores));
    }
    // The sums the opening's pass reads of the mode's rows; a pass that stops at an amount it cannot
    // add keeps nothing.
    static void pasar(const char* idu, const char* tipo) {
        try {
            TotalEDAXX2018Caso(QString::fromLatin1(idu), QString::fromLatin1(tipo), 0);
        } catch (const engine::ErrorMotor&) {
        }
    }
    struct Apertura {
        QStringList totales;      // as shown at the load
        QStringList deCeldas;     // each column's cells added, every row read
        bool leyoMontos = false;  // the load read the rows' amounts
    };
    static Apertura abrir(Dbx255& h) {
        Apertura a;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            // The load's walk of the key's rows in their order, with their amounts (the rows on screen are
            // read by their identities).
            a.leyoMontos = a.leyoMontos || (r.text.contains(QLatin1String(store::kFilasEnOrden)) &&
                                            r.text.contains(QLatin1String("C21")));
        });
        h.Show();
        gConexionF22.setStatementObserver({});
        for (int k = 0; k < 21; ++k) a.totales << h.Total[size_t(k)]->Caption();
        return a;
    }
    static QStringList sumasDeCeldas(Dbx255& h) {
        QStringList l;
        h.GrPartic->llenarFilas();
        for (int k = 0; k < 21; ++k) {
            double suma = 0;
            for (int r = 8; r < h.filaEntrada(); ++r)
                if (h.GrPartic->TextMatrix(r, h.columnaMarca()).isEmpty()) suma += h.monto(r, 3 + k);
            l << worksheets::textoMontoEtiqueta(suma);
        }
        return l;
    }
};

// After the opening's pass read the rows' sums, the window's first opening takes its 21 totals from that
// read and reads only which rows there are, in either mode, whatever rows of other kinds stand beside
// them; where an amount is a fraction, a text or a blob the pass hands none and the window reads the
// amounts itself. Either way the totals are its cells' sums.
TEST_F(Dbx255PassTest, TheFirstOpeningAfterThePassTakesItsTotalsFromIt) {
    struct Case {
        const char* cambio;  // a change to two rows far below the screen
        bool dados;          // the totals come from the pass
    };
    const Case casos[] = {
        {nullptr, true},
        {"C2 = -40", true},
        {"C1 = NULL, C21 = NULL, C4 = -9", true},
        {"C3 = -0.4, C21 = -5.5", false},
        {"C5 = 10.6", false},
        {"C7 = '12abc'", false},
        {"C8 = x'3132'", false},
    };
    struct Modo {
        const char* idu;
        const char* tipo;
        const char*
            pasoPorTipo;  // the pass asks for the IDU's rows of this kind first (its rows read by kind)
    };
    const Modo modos[] = {{"01", "", nullptr}, {"01", "", "X"}, {"02", "DIV", "FM"}};
    for (const Modo& m : modos)
        for (const Case& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(QLatin1String(m.idu), QLatin1String(m.tipo),
                                  QLatin1String(c.cambio ? c.cambio : "as written"))
                             .toStdString());
            sql(QStringLiteral("DELETE FROM EDAXX2018"));
            llenar(m.idu, m.tipo);
            // Rows of the other modes, and withdrawals of another TIPO1, which the withdrawals own too.
            sql(QStringLiteral(
                "INSERT INTO EDAXX2018 (IDU, NUMITEM, TIPO1, C1, C4) VALUES ('01', '90000', 'X', -7, 3), "
                "('02', '90000', 'FM', 11, 13), ('02', '90001', 'div', 5, 17)"));
            if (c.cambio)
                sql(QStringLiteral("UPDATE EDAXX2018 SET %1 WHERE NUMITEM IN ('00250', '00251')")
                        .arg(QLatin1String(c.cambio)));
            if (m.pasoPorTipo) pasar(m.idu, m.pasoPorTipo);
            pasar(m.idu, m.tipo);
            Dbx255 h(nullptr, modo(m.idu, m.tipo));
            const Apertura a = abrir(h);
            ASSERT_EQ(h.GrPartic->Rows(), 8 + kFilas + 2)
                << "the mode's rows, the row beside them and the entry row";
            EXPECT_EQ(a.leyoMontos, !c.dados);
            EXPECT_TRUE(h.GrPartic->FilasPorLlenar()) << "the rows far below are read when looked at";
            EXPECT_EQ(a.totales.join(u'|').toStdString(), sumasDeCeldas(h).join(u'|').toStdString());
        }
}

// The pass's totals serve only the table as the pass read it: rows written by another program after the
// pass (an amount, a sign that turns a row absolute, a row added) have the window read the amounts, and
// its totals are those rows' as they stand. Opened again on the same rows, the totals kept serve.
TEST_F(Dbx255PassTest, RowsWrittenByAnotherProgramAfterThePassAreTheOnesTotalled) {
    const char* const cambios[] = {
        "UPDATE EDAXX2018 SET C4 = C4 + 1000 WHERE NUMITEM = '00200'",
        "UPDATE EDAXX2018 SET C1 = -C1 WHERE NUMITEM = '00210'",
        "INSERT INTO EDAXX2018 (IDU, NUMITEM, TIPO1, C1, C21) VALUES ('01', '99999', '', 5, 8)",
    };
    for (const char* cambio : cambios) {
        SCOPED_TRACE(cambio);
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        llenar("01", "");
        pasar("01", "");
        sql(QString::fromLatin1(cambio));
        {
            Dbx255 h(nullptr, modo("01", ""));
            const Apertura a = abrir(h);
            EXPECT_TRUE(a.leyoMontos);
            EXPECT_EQ(a.totales.join(u'|').toStdString(), sumasDeCeldas(h).join(u'|').toStdString());
        }
        Dbx255 h(nullptr, modo("01", ""));
        const Apertura a = abrir(h);
        EXPECT_FALSE(a.leyoMontos) << "opened again on the same rows";
        EXPECT_EQ(a.totales.join(u'|').toStdString(), sumasDeCeldas(h).join(u'|').toStdString());
    }
}

// With the pass's totals, a row changed after the load (an amount typed, a row marked, a row whose C1
// turns negative) counts as it stands and no longer as it was loaded, whether or not the rows far below
// were read; the totals match the cells after each change.
TEST_F(Dbx255PassTest, ARowChangedAfterALoadWithThePassTotalsCountsAsItStands) {
    for (const bool todas : {false, true}) {
        SCOPED_TRACE(todas ? "every row read first" : "the rows far below unread");
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        llenar("01", "");
        sql(QStringLiteral("UPDATE EDAXX2018 SET C2 = -40 WHERE NUMITEM = '00003'"));
        pasar("01", "");
        Dbx255 h(nullptr, modo("01", ""));
        const Apertura a = abrir(h);
        ASSERT_FALSE(a.leyoMontos);
        const QStringList alCargar = a.totales;
        if (todas) h.GrPartic->llenarFilas();
        testsupport::FormDriver d(h);
        escribir(d, h, 8, 6, QStringLiteral("1000"));  // C4 of the first row
        escribir(d, h, 10, 3, QStringLiteral("-77"));  // C1 of the row shown absolute
        testsupport::doubleClickCell(d, *h.GrPartic, 9, h.columnaMarca());
        QStringList ahora;
        for (int k = 0; k < 21; ++k) ahora << h.Total[size_t(k)]->Caption();
        EXPECT_NE(ahora, alCargar);
        EXPECT_EQ(ahora.join(u'|').toStdString(), sumasDeCeldas(h).join(u'|').toStdString());
    }
}

TEST_F(Dbx255Test, MarkedRowsLeaveGapsAndAnEmptySaveWritesFiveZeros) {
    sql(
        QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, C1) VALUES "
                       "('01', '001', 'A', '123456785', '', 1), ('01', '002', 'B', '123456785', '', 2), "
                       "('01', '003', 'C', '123456785', '', 4)"));
    {
        Dbx255 h(nullptr, modo("01", ""));
        h.Show();
        testsupport::FormDriver d(h);
        testsupport::doubleClickCell(d, *h.GrPartic, 9, h.columnaMarca());
        EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 5);
        clic(h.boton(QStringLiteral("Command1")));
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, NOMBRELA FROM EDAXX2018 ORDER BY NUMITEM")),
                  (QStringList{"001|A", "003|C"}));
        EXPECT_EQ(codigo(104), 5);
    }
    sql(QStringLiteral("DELETE FROM EDAXX2018"));
    for (int c : {1592, 1024, 1593, 1025, 104}) ASSERT_TRUE(GuardarCodigo(c, 1, 3));
    Dbx255 h(nullptr, modo("01", ""));
    h.Show();
    EXPECT_EQ(h.GrPartic->Rows(), 9) << "the entry row alone";
    clic(h.boton(QStringLiteral("Command1")));
    for (int c : {1592, 1024, 1593, 1025, 104}) EXPECT_EQ(codigo(c), 0) << c;
}

TEST_F(Dbx255Test, ARowWithoutNameOrRutRefusesTheSaveAndNamesItFromOne) {
    struct Case {
        const char* name;
        const char* nombre;
        const char* rut;
        bool marcada;
        const char* mensaje;  // nullptr: saved
    };
    const Case cases[] = {
        {"no RUT", "Beta", "", false, "Ingrese nombre y Rut, fila: 2 "},
        {"blank name", "   ", "11.111.111-1", false, "Ingrese nombre y Rut, fila: 2 "},
        {"marked rows are not checked", "", "", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        sql(
            QStringLiteral("INSERT INTO EDAXX2018 (IDU, NUMITEM, NOMBRELA, RUT, TIPO1, C1) VALUES "
                           "('01', '001', 'Alfa', '123456785', '', 10)"));
        Dbx255 h(nullptr, modo("01", ""));
        h.Show();
        poner(h, 9, 1, QString::fromLatin1(c.nombre));
        poner(h, 9, 2, QString::fromLatin1(c.rut));
        poner(h, 9, 3, QStringLiteral("20"));
        if (c.marcada) h.GrPartic->setTextMatrix(9, h.columnaMarca(), QStringLiteral("X"));
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromLatin1(c.mensaje));
        clic(h.boton(QStringLiteral("Command1")));
        EXPECT_EQ(h.isVisible(), c.mensaje != nullptr);
        EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRELA FROM EDAXX2018")), QStringList{"Alfa"})
            << "the stored rows stay whole";
        h.Unload();
    }
}

TEST_F(Dbx255Test, TextThatIsNoAmountEmptiesTheCellWithItsMessage) {
    Dbx255 h(nullptr, modo("01", ""));
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    d.focus(g);
    for (const char* t : {"Alfa", "12.345.678-5", "1234567"}) {
        d.typeText(QString::fromUtf8(t));
        d.pressEnter();
    }
    EXPECT_EQ(g.TextMatrix(8, 3), "1.234.567");
    EXPECT_EQ(h.Total[0]->Caption().trimmed(), "1.234.567");
    svc.expectMessage(platform::vbOK, QStringLiteral("El dato debe ser Numerico."));
    d.typeText(QStringLiteral("abc"));
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(8, 4), "");
    // A cell typed and not accepted at Aceptar: the frame accepts it, so its amount reaches code 104.
    IrACeldaGrilla(g, 8, 5);
    d.focus(g);
    d.typeText(QStringLiteral("3"));
    clic(h.boton(QStringLiteral("Command1")));
    EXPECT_EQ(codigo(104), 1234570);
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, RUT, C1, C2, C3 FROM EDAXX2018")),
              QStringList{"001|123456785|1234567|0|3"});
}

TEST_F(Dbx255Test, DeletingAStoredRowTakesItFromTheTableAndAnUnsavedOneFromTheGrid) {
    unaFilaPorModo();
    Dbx255 h(nullptr, modo("02", "FM"));
    h.Show();
    poner(h, 9, 1, QStringLiteral("Nueva"));
    poner(h, 9, 3, QStringLiteral("5"));
    h.refrescarTotales();
    h.GrPartic->setRow(9);
    h.EliminaFila();
    EXPECT_EQ(h.filaEntrada(), 9) << "the unsaved row is gone from the grid";
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 300);
    h.GrPartic->setRow(8);
    h.EliminaFila();
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRELA FROM EDAXX2018 WHERE IDU = '02' ORDER BY TIPO1")),
              QStringList{"Dividendo"})
        << "the fund row deleted at once, the dividend row beside it kept";
    EXPECT_EQ(h.GrPartic->TextMatrix(8, 1), "");
    EXPECT_EQ(ValorMonto(h.Total[0]->Caption()), 0);
    h.Unload();
}

TEST_F(Dbx255Test, TheGridsScrollSidewaysUnderTheFixedButtons) {
    for (const auto& [idu, tipo, nombre] :
         {std::tuple{"01", "", "Dbx255_retiros"}, std::tuple{"02", "DIV", "Dbx255_dividendos"},
          std::tuple{"02", "FM", "Dbx255_fondos"}}) {
        SCOPED_TRACE(nombre);
        sql(QStringLiteral("DELETE FROM EDAXX2018"));
        unaFilaPorModo();
        Dbx255 h(nullptr, modo(idu, tipo));
        h.Show();
        EXPECT_TRUE(testsupport::grabToPng(h, empresas_test::pngPath(QString::fromLatin1(nombre))));
        auto* area = h.findChild<QScrollArea*>(QStringLiteral("Contenido"));
        ASSERT_NE(area, nullptr);
        QScrollBar* barra = area->horizontalScrollBar();
        ASSERT_GT(barra->maximum(), 0);
        // The content fits above the sideways bar: no vertical bar moves it a few pixels, and the
        // editor's row (its V and X buttons too) stands whole in view.
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
        for (QWidget* w : {static_cast<QWidget*>(h.GEdit), static_cast<QWidget*>(h.Tick),
                           static_cast<QWidget*>(h.X)}) {
            const QRect enVista(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(area->viewport()->rect().contains(enVista)) << w->objectName().toStdString();
        }
        const int x = h.GrPartic->mapTo(&h, QPoint(0, 0)).x();
        barra->setValue(platform::forms::toPixels(500));
        testsupport::FormDriver::settle();
        EXPECT_EQ(h.GrPartic->mapTo(&h, QPoint(0, 0)).x(), x - platform::forms::toPixels(500));
        EXPECT_EQ(h.boton(QStringLiteral("Command1"))->geometry().x(), platform::forms::toPixels(4845));
        EXPECT_EQ(h.boton(QStringLiteral("Command2"))->geometry().x(), platform::forms::toPixels(8070));
        h.resize(h.width() + 40, h.height());
        barra->setValue(0);
        testsupport::FormDriver::settle();
        EXPECT_EQ(h.GrPartic->mapTo(&h, QPoint(0, 0)).x(), x) << "scrolled back, nothing left shifted";
        h.Unload();
    }
}

// On a screen narrower than the window one sideways bar serves: the grids' own area narrows with the
// window, which fits the screen without a second scrolling area round it (two sideways bars), and
// the bar still reaches the grids' right end.
TEST_F(Dbx255Test, OneSidewaysBarServesOnANarrowScreen) {
    Dbx255 h(nullptr, modo("02", "DIV"));
    h.Show();
    auto* area = h.findChild<QScrollArea*>(QStringLiteral("Contenido"));
    ASSERT_NE(area, nullptr);
    const QRect pantalla(0, 0, 800, 600);
    h.ajustarAPantalla(pantalla);
    testsupport::FormDriver::settle();
    EXPECT_EQ(h.Desplazamiento(), nullptr);
    EXPECT_TRUE(pantalla.contains(QRect(h.frameGeometry().topLeft(), QSize(platform::forms::toPixels(h.Width()),
                                                                          platform::forms::toPixels(h.Height())))));
    EXPECT_LE(area->geometry().right(), h.width() - 1);
    EXPECT_EQ(h.boton(QStringLiteral("Command2"))->mapTo(&h, QPoint(0, 0)).x(), platform::forms::toPixels(8070));
    QScrollBar* barra = area->horizontalScrollBar();
    barra->setValue(barra->maximum());
    testsupport::FormDriver::settle();
    const int finGrilla = h.GrPartic->mapTo(area->viewport(), QPoint(h.GrPartic->width(), 0)).x();
    EXPECT_LE(finGrilla, area->viewport()->width()) << "the grids' right end in view";
    EXPECT_TRUE(testsupport::grabToPng(h, empresas_test::pngPath(QStringLiteral("Dbx255_800x600"))));
    h.Unload();
}

// Typed by keys along a row (Enter moves on to the next cell), the cell being typed is always on
// screen: the content scrolls sideways to the credit columns and back to the name of the next row.
TEST_F(Dbx255Test, TheViewFollowsTheCellBeingTyped) {
    Dbx255 h(nullptr, modo("02", "DIV"));
    testsupport::FormDriver d(h);
    auto* area = h.findChild<QScrollArea*>(QStringLiteral("Contenido"));
    ASSERT_NE(area, nullptr);
    const auto enVista = [&] {
        const QRect celda = h.GrPartic->cellRect(h.GrPartic->Row(), h.GrPartic->Col());
        const QRect enArea(h.GrPartic->viewport()->mapTo(area->viewport(), celda.topLeft()), celda.size());
        return !celda.isEmpty() && area->viewport()->rect().contains(enArea);
    };
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("Alfa"));
    d.pressEnter();
    d.typeText(QStringLiteral("12345678-5"));
    d.pressEnter();
    const int ultima = h.GrPartic->Cols() - 2;
    for (int col = 3; col <= ultima; ++col) {
        SCOPED_TRACE(col);
        ASSERT_EQ(h.GrPartic->Col(), col);
        EXPECT_TRUE(enVista());
        d.typeText(QString::number(col));
        d.pressEnter();
    }
    const int fila = h.GrPartic->FixedRows();
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(fila, ultima)), ultima);
    EXPECT_EQ(h.GrPartic->Row(), fila + 1);
    EXPECT_EQ(h.GrPartic->Col(), 1);
    EXPECT_TRUE(enVista()) << "back to the name of the next row";
}

}  // namespace dbx255_test
