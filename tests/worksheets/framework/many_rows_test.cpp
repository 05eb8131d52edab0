// A grid of many stored rows reads at its load only which rows there are and their totals; each row's
// cells are read when the row is first drawn or read. Nothing of what the window does changes: the
// rows shown at the end, the totals, a duplicate far below the screen, the marks, the save.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <functional>

#include "GridShapeWindows.h"
#include "common/Calcul.h"
#include "common/Grid.h"
#include "platform/db/Db.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/FilasCargadas.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/ServidorPostgres.h"

namespace many_rows_test {

using namespace wf_grid;
using testsupport::execSql;
using testsupport::rowsSql;

// Rows enough for several blocks read apart (a load writes the first hundred or so at once).
constexpr int kFilas = 700;

// A RUT of `n` with its check digit ("10000001-9" without the dash).
QString rut(int n) {
    int suma = 0, peso = 2;
    for (int m = n; m > 0; m /= 10, peso = peso == 7 ? 2 : peso + 1) suma += (m % 10) * peso;
    const int dv = 11 - suma % 11;
    return QString::number(n) + (dv == 11 ? QStringLiteral("0") : dv == 10 ? QStringLiteral("K") : QString::number(dv));
}
// The stored credit of an item: Null every seventh, negative every fifth.
double credito(int item) { return item % 7 == 0 ? 0 : item % 5 == 0 ? -item * 10 : item * 10; }

// `n` rows of EDAXX under IDU `idu`, stored out of their item order (the load orders them), each with
// a name, a valid RUT and amounts that tell the row (negative ones, Null ones).
void sembrar(const QString& path, const char* idu, int n, int desde = 1) {
    QStringList valores;
    for (int i = n; i >= 1; --i) {
        const int item = desde + i - 1;
        valores << QStringLiteral("('%1', '%2', 'Empresa %3', '%4', %5, %6, %7)")
                       .arg(QLatin1String(idu), ConjuntoFilas::textoNumItem(item))
                       .arg(item)
                       .arg(rut(10000000 + item))
                       .arg(item % 7 == 0 ? QStringLiteral("NULL") : QString::number(credito(item)))
                       .arg(item % 3 == 0 ? -item : item)
                       .arg(item * 2);
    }
    execSql(path, QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI, RENTAC, OTRO1) "
                                 "VALUES ") +
                      valores.join(u','));
}

// Every data row's cells as text, row after row, the columns 0..cols-1.
QStringList textos(platform::forms::FlexGrid& g, int desde, int hasta, int cols) {
    QStringList t;
    for (int r = desde; r < hasta; ++r) {
        QStringList fila;
        for (int c = 0; c < cols; ++c) fila << g.TextMatrix(r, c);
        t << fila.join(u'|');
    }
    return t;
}

using wf_test::escribir;

// The two totals as the grid's cells sum them, every row read, as their labels write them ("a|b").
std::string totalesDeCeldas(const HojaGrilla& h) {
    double sumas[2] = {0, 0};
    for (int r = 1; r <= kFilas; ++r)
        for (int k = 0; k < 2; ++k) sumas[k] += h.monto(r, 2 + k);
    return (textoMontoEtiqueta(sumas[0]) + u'|' + textoMontoEtiqueta(sumas[1])).toStdString();
}

class ManyRows : public ::testing::Test {
protected:
    // The rows as text, one a line (a difference reads as a line).
    std::string filas(const QString& sql) { return rowsSql(f.f22Path(), sql).join(u'\n').toStdString(); }
    // The rows a save of the grid writes back: a Null amount is saved as the 0 the grid shows.
    static std::string guardadas(const std::string& filas) {
        return QString::fromStdString(filas).replace(QStringLiteral("|NULL"), QStringLiteral("|0")).toStdString();
    }
    testsupport::F22Fixture f;
};

// The grid shows what a load of every row at once showed: the last rows reached by scrolling, any
// row read by code, the totals of every row (a Null amount as 0, rows turned to absolute values), and
// the rows of no other key.
TEST_F(ManyRows, RowsAndTotalsAsAWholeLoadShowsThem) {
    sembrar(f.f22Path(), "63", kFilas);
    sembrar(f.f22Path(), "64", 3);
    // The rows as a whole load wrote them: text of each column as the grid shows it.
    const auto esperada = [](int item, bool absoluto) {
        const auto monto = [](double v) { return textoMonto(v); };
        const double renta = item % 3 == 0 ? -item : item;
        const bool vuelta = absoluto && renta < 0;
        const double c = credito(item);
        return QStringList{ConjuntoFilas::textoNumItem(item), QStringLiteral("Empresa %1").arg(item),
                           monto(vuelta ? -renta : renta), monto(vuelta ? std::fabs(c) : c),
                           monto(item * 2)}
            .join(u'|');
    };
    for (const bool absoluto : {false, true}) {
        SCOPED_TRACE(absoluto ? "absolute values" : "as stored");
        const DeclaracionGrilla dg = grillaDbx263(absoluto);
        Dbx263 h(dg);
        h.Show();
        auto& g = *h.GrPartic;
        ASSERT_EQ(g.Rows(), 1 + kFilas + 1);
        double renta = 0, creditos = 0;
        for (int item = 1; item <= kFilas; ++item) {
            const double r = item % 3 == 0 ? -item : item;
            renta += absoluto ? std::fabs(r) : r;
            creditos += absoluto && r < 0 ? std::fabs(credito(item)) : credito(item);
        }
        // The totals are shown before any row below the screen was read.
        EXPECT_TRUE(g.FilasPorLlenar());
        EXPECT_EQ(h.Total[0]->Caption(), textoMontoEtiqueta(renta));
        EXPECT_EQ(h.Total[1]->Caption(), textoMontoEtiqueta(creditos));
        // Scrolled to the end, the last rows are drawn with their text.
        g.setTopRow(g.Rows() - 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(g.RowIsVisible(kFilas));
        EXPECT_EQ(textos(g, kFilas - 2, kFilas + 1, 5),
                  (QStringList{esperada(kFilas - 2, absoluto), esperada(kFilas - 1, absoluto),
                               esperada(kFilas, absoluto)}));
        // Any row read by code, in the middle of a block not read yet.
        EXPECT_EQ(textos(g, 400, 401, 5), QStringList{esperada(400, absoluto)});
        EXPECT_EQ(h.monto(399, 2), absoluto ? 399 : -399);
        QStringList todas;
        for (int item = 1; item <= kFilas; ++item) todas << esperada(item, absoluto);
        EXPECT_EQ(textos(g, 1, kFilas + 1, 5), todas);
        EXPECT_FALSE(g.FilasPorLlenar());
        // With every row read, the totals summed from the cells are the same.
        h.refrescarTotales();
        EXPECT_EQ(h.Total[0]->Caption(), textoMontoEtiqueta(renta));
        EXPECT_EQ(h.Total[1]->Caption(), textoMontoEtiqueta(creditos));
    }
}

// A window with a rule of its own over every row (FilasCargadas) of its name, credit and other
// amount, whose fields come with the load's read of the identities when it asks for them.
class Dbx263Cargadas : public Dbx263 {
public:
    Dbx263Cargadas(const DeclaracionGrilla& g, bool conIdentidades) : Dbx263(g), conIdentidades_(conIdentidades) {}
    QStringList camposConIdentidades(const Grilla& g) const override {
        return conIdentidades_ ? FilasCargadas::campos(g, kLeidas) : QStringList();
    }
    static inline const std::vector<int> kLeidas{1, 3, 4};

private:
    bool conIdentidades_;
};

// The totals shown at load are the sums of every row's cells as the grid shows them, whatever a row
// holds: amounts with a fraction (shown rounded), a text, a negative fraction that turns the row's
// amounts to absolute values, amounts too large to be summed exactly; summed as the identities are
// read (the window asks no fields of its own) or from the record set kept for the window's rule.
TEST_F(ManyRows, TotalsAtLoadAreTheSumsOfTheCells) {
    const struct {
        const char* caso;
        const char* cambio;  // what two rows far below the screen hold
    } casos[] = {
        {"whole amounts", nullptr},
        {"a fraction", "RENTAC = 10.6"},
        {"a negative fraction deciding", "RENTAC = -0.4, MONCREDI = -5"},
        {"a text", "MONCREDI = '12abc'"},
        {"a number stored as text", "RENTAC = '-1500', MONCREDI = '250'"},
        {"Null amounts", "RENTAC = NULL, MONCREDI = NULL"},
        {"a large negative amount deciding", "RENTAC = -2000000000000, MONCREDI = -5"},
        {"an amount beyond exact sums", "MONCREDI = 3000000000000000"},
    };
    for (const auto& c : casos) {
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX"));
        sembrar(f.f22Path(), "63", kFilas);
        if (c.cambio)
            execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET %1 WHERE IDU = '63' AND NUMITEM IN ('350', '351')")
                                     .arg(QLatin1String(c.cambio)));
        std::string vistos[2];
        for (const bool conIdentidades : {false, true}) {
            SCOPED_TRACE(std::string(c.caso) + (conIdentidades ? ", fields of the window's own" : ""));
            // A write of the table between the two: each opening sums the rows itself.
            execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO1 = OTRO1 WHERE IDU = '63' AND NUMITEM = '350'"));
            const DeclaracionGrilla dg = grillaDbx263(true);
            Dbx263Cargadas h(dg, conIdentidades);
            h.Show();
            auto& g = *h.GrPartic;
            ASSERT_TRUE(g.FilasPorLlenar());
            vistos[conIdentidades] = (h.Total[0]->Caption() + u'|' + h.Total[1]->Caption()).toStdString();
            g.llenarFilas();
            EXPECT_EQ(vistos[conIdentidades], totalesDeCeldas(h));
        }
        EXPECT_EQ(vistos[0], vistos[1]) << c.caso;
    }
}

// A row changed after the load counts in the totals as it stands now, in place of what it added as
// loaded (its amounts as the grid showed them, turned absolute where they were): a row on screen, rows
// far below it.
TEST_F(ManyRows, TotalsFollowARowChangedAfterLoad) {
    sembrar(f.f22Path(), "63", kFilas);
    const struct {
        const char* caso;
        int fila;
    } casos[] = {
        {"a row on screen", 4},
        {"a row far below", 500},
        {"a row far below, its amounts turned absolute", 501},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const DeclaracionGrilla dg = grillaDbx263(true);
        Dbx263 h(dg);
        h.Show();
        auto& g = *h.GrPartic;
        ASSERT_TRUE(g.FilasPorLlenar());
        g.setTextMatrix(c.fila, 2, QStringLiteral("1.000"));
        g.setTextMatrix(c.fila, 3, QStringLiteral("-7"));
        h.refrescarTotales();
        const std::string totales = (h.Total[0]->Caption() + u'|' + h.Total[1]->Caption()).toStdString();
        g.llenarFilas();
        EXPECT_EQ(totales, totalesDeCeldas(h));
    }
}

// The totals at load turn a row's listed amounts to absolute values by whichever deciding amount is
// below 0: one that is itself totalled, one that is not, several in either order (the later one
// deciding), each as the cells show the rows once every row is read.
TEST_F(ManyRows, TotalsAtLoadFollowEveryDecidingAmount) {
    sembrar(f.f22Path(), "63", kFilas);
    // OTRO1 (no total) below 0 every fourth row, where RENTAC and MONCREDI may be either sign or Null.
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO1 = -OTRO1 WHERE IDU = '63' AND "
                                        "CAST(NUMITEM AS INTEGER) % 4 = 0"));
    const struct {
        const char* caso;
        AbsolutoAlCargar abs;
    } casos[] = {
        {"a totalled amount decides", {{2}, {2, 3}}},
        {"an amount without a total decides", {{4}, {2, 3}}},
        {"the untotalled one first", {{4, 2}, {3}}},
        {"the totalled one first", {{3, 4}, {2, 3, 4}}},
        {"two totalled ones", {{3, 2}, {2}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        DeclaracionGrilla dg = grillaDbx263(false);
        dg.absolutoAlCargar = c.abs;
        Dbx263 h(dg);
        h.Show();
        auto& g = *h.GrPartic;
        ASSERT_TRUE(g.FilasPorLlenar());
        const QString renta = h.Total[0]->Caption(), creditos = h.Total[1]->Caption();
        double sumas[2] = {0, 0};
        for (int item = 1; item <= kFilas; ++item) {
            const double v[] = {0, 0, double(item % 3 == 0 ? -item : item), credito(item),
                                double(item % 4 == 0 ? -item * 2 : item * 2)};
            const bool negativa = std::any_of(c.abs.deciden.begin(), c.abs.deciden.end(), [&](int k) { return v[k] < 0; });
            for (int k = 0; k < 2; ++k) {
                const bool vuelta = negativa && std::count(c.abs.columnas.begin(), c.abs.columnas.end(), 2 + k);
                sumas[k] += vuelta ? std::fabs(v[2 + k]) : v[2 + k];
            }
        }
        EXPECT_EQ(renta, textoMontoEtiqueta(sumas[0]));
        EXPECT_EQ(creditos, textoMontoEtiqueta(sumas[1]));
        // The same sums from the cells as the grid shows them.
        g.llenarFilas();
        double celdas[2] = {0, 0};
        for (int r = 1; r <= kFilas; ++r)
            for (int k = 0; k < 2; ++k) celdas[k] += h.monto(r, 2 + k);
        EXPECT_EQ(celdas[0], sumas[0]);
        EXPECT_EQ(celdas[1], sumas[1]);
    }
}

// A grid of many rows saved unchanged writes the same rows; a row marked far below the screen is left
// out of the totals at once and of the save.
TEST_F(ManyRows, SaveWritesEveryRowMarkedRowsLeftOut) {
    sembrar(f.f22Path(), "66", kFilas);
    const QString sql = QStringLiteral(
        "SELECT NUMITEM, NOMBRELA, RUT, MONCREDI FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM");
    const std::string antes = guardadas(filas(sql));
    {
        wf_test::Dbx287 h;
        h.Show();
        ASSERT_TRUE(h.GrPartic->FilasPorLlenar());
        EXPECT_TRUE(h.guardar());
        EXPECT_EQ(filas(sql), antes);
    }
    wf_test::Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    const double total = montoDe(*h.Total[0]);
    g.setTopRow(645);
    QCoreApplication::processEvents();
    testsupport::doubleClickCell(d, g, 650, h.columnaMarca());
    ASSERT_TRUE(h.filaMarcada(650));
    EXPECT_EQ(montoDe(*h.Total[0]), total - credito(650));
    // An amount typed near the top counts as typed, the rows below still unread.
    escribir(d, h, 5, 3, QStringLiteral("123"));
    EXPECT_EQ(montoDe(*h.Total[0]), total - credito(650) - credito(5) + 123);
    ASSERT_TRUE(h.guardar());
    QStringList despues = QString::fromStdString(antes).split(u'\n');
    ASSERT_EQ(despues.size(), kFilas);
    despues[4] = despues[4].section(u'|', 0, 2) + QStringLiteral("|123");
    despues.removeAt(649);
    // Item numbers follow the grid row (PorFila): a marked row leaves a gap.
    EXPECT_EQ(filas(sql), despues.join(u'\n').toStdString());
}

// A RUT typed again that only a row far below the screen holds is still refused; the row's name is
// in the message.
TEST_F(ManyRows, ADuplicateFarBelowIsRefused) {
    QStringList valores;
    for (int i = 1; i <= kFilas; ++i)
        valores << QStringLiteral("('27', '%1', 'Banco %2', '%3')")
                       .arg(ConjuntoFilas::textoNumItem(i))
                       .arg(i)
                       .arg(rut(10000000 + i));
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT) VALUES ") + valores.join(u','));
    const DeclaracionGrilla dg = grillaDbx127(TipoColumna::NumItemVisible, true);
    Dbx127 h(nullptr, dg);
    h.Show();
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    ASSERT_TRUE(g.FilasPorLlenar());
    f.services.expectMessage(platform::vbOK,
                             QStringLiteral("El RUT ingresado ya existe para la institución 'Banco 690'."));
    IrACeldaGrilla(g, 2, 2);
    d.focus(g);
    d.typeText(rut(10000690));
    d.pressEnter();
    EXPECT_EQ(g.TextMatrix(2, 2), "");
}

// Rows without a name are left out of the totals whether read yet or not.
TEST_F(ManyRows, RowsWithoutANameLeftOutOfTheTotals) {
    sembrar(f.f22Path(), "74", kFilas);
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET NOMBRELA = CASE WHEN NUMITEM = '600' THEN NULL "
                                        "ELSE '  ' END WHERE IDU = '74' AND NUMITEM IN ('600', '601')"));
    Dbx274 h;
    h.Show();
    double total = 0;
    for (int item = 1; item <= kFilas; ++item)
        if (item != 600 && item != 601) total += credito(item);
    EXPECT_TRUE(h.GrPartic->FilasPorLlenar());
    EXPECT_EQ(h.Total[0]->Caption(), textoMontoEtiqueta(total));
    h.GrPartic->llenarFilas();
    h.refrescarTotales();
    EXPECT_EQ(h.Total[0]->Caption(), textoMontoEtiqueta(total));
}

// Rows not read yet are read before anything writes through the connection: a statement that
// deletes the key's rows leaves the grid showing them, and a save then writes them back.
TEST_F(ManyRows, RowsAreReadBeforeTheConnectionWrites) {
    sembrar(f.f22Path(), "66", kFilas);
    const QString sql = QStringLiteral(
        "SELECT NUMITEM, NOMBRELA, RUT, MONCREDI FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM");
    const std::string antes = guardadas(filas(sql));
    wf_test::Dbx287 h;
    h.Show();
    ASSERT_TRUE(h.GrPartic->FilasPorLlenar());
    ASSERT_GE(gConexionF22.execute(QStringLiteral("DELETE FROM EDAXX WHERE IDU = '66'")), 0);
    EXPECT_FALSE(h.GrPartic->FilasPorLlenar());
    EXPECT_EQ(h.GrPartic->TextMatrix(kFilas, 1), QStringLiteral("Empresa %1").arg(kFilas));
    EXPECT_TRUE(h.guardar());
    EXPECT_EQ(filas(sql), antes);
}

// The rows as loaded are what the grid's cells read once written, whether they come with the load's
// identities (no statement of their own) or from a read of their own: Nulls, negative amounts that
// turn the row to absolute values, a fraction, a text where an amount goes, rows of another key. The
// load's rows are handed once: a second read reads them again, the same.
TEST_F(ManyRows, RowsAsLoadedAreWhatTheCellsRead) {
    sembrar(f.f22Path(), "63", kFilas);
    sembrar(f.f22Path(), "64", 5, kFilas + 1);
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO1 = 'x12' WHERE NUMITEM IN ('010', '650')"));
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO1 = OTRO1 + 0.5 WHERE NUMITEM IN ('011', '500')"));
    for (const bool absoluto : {false, true})
        for (const bool conIdentidades : {false, true}) {
            SCOPED_TRACE(std::string(absoluto ? "absolute values, " : "as stored, ") +
                         (conIdentidades ? "with the identities" : "read apart"));
            const DeclaracionGrilla dg = grillaDbx263(absoluto);
            Dbx263Cargadas h(dg, conIdentidades);
            h.Show();
            auto& g = *h.GrPartic;
            ASSERT_TRUE(g.FilasPorLlenar());
            int sentencias = 0;
            gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
            FilasCargadas cargadas;
            cargadas.leer(h.grillaUnica(), Dbx263Cargadas::kLeidas);
            gConexionF22.setStatementObserver({});
            EXPECT_EQ(sentencias, conIdentidades ? 0 : 1);
            const auto comoCargadas = [&](const FilasCargadas& c) {
                QStringList t;
                for (int r = 1; r <= kFilas; ++r)
                    t << (c.comoCargada(r) ? c.texto(r, 1) + u'|' + QString::number(c.monto(r, 3)) + u'|' +
                                                 QString::number(c.monto(r, 4))
                                           : QStringLiteral("not as loaded"));
                return t;
            };
            const QStringList leidas = comoCargadas(cargadas);
            EXPECT_TRUE(g.FilasPorLlenar()) << "the rows as loaded were written into the grid";
            QStringList celdas;
            for (int r = 1; r <= kFilas; ++r)
                celdas << g.TextMatrix(r, 1) + u'|' + QString::number(h.monto(r, 3)) + u'|' +
                              QString::number(h.monto(r, 4));
            EXPECT_EQ(leidas, celdas);
            EXPECT_EQ(celdas[9], QStringLiteral("Empresa 10|-100|0")) << "a text where an amount goes reads 0";
            FilasCargadas otra;
            sentencias = 0;
            gConexionF22.setStatementObserver([&](const platform::db::StatementRun&) { ++sentencias; });
            g.vaciarFilas(1);
            h.grillaUnica().cargarFilas();
            cargadas.leer(h.grillaUnica(), Dbx263Cargadas::kLeidas);
            otra.leer(h.grillaUnica(), Dbx263Cargadas::kLeidas);
            gConexionF22.setStatementObserver({});
            // The totals of the same rows are kept from the first load: the load reads the identities
            // with the window's fields, or nothing when it asks none.
            EXPECT_EQ(sentencias, 2) << "the load, its rows once more, the second read";
            EXPECT_EQ(comoCargadas(cargadas), celdas);
            EXPECT_EQ(comoCargadas(otra), celdas);
        }
}

// The plan SQLite takes for a statement, its steps joined.
QString plan(const QString& sql, const QVariantList& valores) {
    QStringList pasos;
    for (auto rs = gConexionF22.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, valores); !rs.eof(); rs.moveNext())
        pasos << rs.field(3).toString();
    return pasos.join(u'\n');
}

// The identities of a load of many rows come through the table's index of the key and the order,
// without a sort; no statement that does not ask for it reads through that index (its rows would
// come in the item order where they came in the order they were written).
TEST_F(ManyRows, IdentitiesReadThroughTheOrderIndexOnly) {
    const struct {
        ConjuntoFilas filas;
        QVariantList clave;
    } casos[] = {
        {{"EDAXX", {"IDU"}, "NUMITEM"}, {"63"}},
        {{"EDAXX2018", {"IDU"}, "NUMITEM", Numeracion::PorPosicion, 1, nullptr, nullptr, nullptr, {{"TIPO1", ""}}},
         {"01"}},
        {{"EDAXX2018", {"IDU", "TIPO1"}, "NUMITEM"}, {"02", "D"}},
        {{"EDAXX2018", {"IDU", "CODIGOF22"}, "NUMITEM"}, {"06", "X"}},
        {{"EDA06", {"IDU"}, "NUMITEM"}, {"06"}},
        {{"EDAFONDO", {"TIPOITEM", "LINEA"}, "NUMITEM"}, {"FOMU", "34"}},
        {{"EDA26", {"T_CAPMOB"}, "NUMITEM"}, {"1"}},
        {{"EDA42", {"EDA"}, "NUMITEM"}, {"42"}},
        {{"EDA63", {}, "NUMITEM"}, {}},
        {{"EDA22", {"TIPOITEM", "LINEA"}, "NUMITEM"}, {"A", "1"}},
        {{"EDA02", {"TIPOITEM"}, "NUMITEM"}, {"EMP9"}},
        {{"EDA19", {}, "CORRELAT"}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas.tabla);
        QString sql;
        QVariantList valores;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            sql = r.text;
            valores = r.values;
        });
        const platform::db::Recordset ids = consultarIdentidades(gConexionF22, c.filas, c.clave, {});
        gConexionF22.setStatementObserver({});
        ASSERT_TRUE(ids.isOpen());
        const QString p = plan(sql, valores);
        EXPECT_TRUE(p.contains(QStringLiteral("COVERING INDEX IX_%1_").arg(QLatin1String(c.filas.tabla))) &&
                    p.contains(QLatin1String("_ORDEN")))
            << p.toStdString();
        EXPECT_FALSE(p.contains(QLatin1String("TEMP B-TREE"))) << p.toStdString();
        // The rows read whole, and the rows' numbers alone, by any other reader.
        QStringList donde;
        for (const char* k : c.filas.claves) donde << QStringLiteral("%1 = ?").arg(QLatin1String(k));
        const QString filtro = donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
        const QVariantList clave = c.clave.mid(0, qsizetype(c.filas.claves.size()));
        for (const QString& otra : {QStringLiteral("SELECT * FROM %1"), QStringLiteral("SELECT NUMITEM FROM %1"),
                                    QStringLiteral("SELECT rowid FROM %1")})
            for (const char* indice : {"_ORDEN", "_MONTOS"})
                EXPECT_FALSE(plan(otra.arg(QLatin1String(c.filas.tabla)) + filtro, clave).contains(QLatin1String(indice)))
                    << otra.toStdString();
    }
}

// A load whose totalled amounts the store keeps in an index of the key in the item order reads the rows'
// identities and those amounts from it alone. That index gives rows sharing an item number in the order
// of their amounts: such a key, and a row without an item number, is read again as any other, so every
// load shows the rows and totals a load of every row at once shows (rows of one number as written).
TEST_F(ManyRows, AmountsReadFromTheirIndexShowTheRowsAsWritten) {
    const struct {
        const char* caso;
        const char* filas;  // rows written after the key's rows
        int lecturas;       // statements reading the key's identities
    } casos[] = {
        {"every item number its own", nullptr, 1},
        {"a row sharing an item number, written after with smaller amounts",
         "('63', '350', 'Segunda', '111111111', -3, 1, 2)", 2},
        {"two rows sharing the last item number", "('63', '700', 'Z', NULL, 5, 9, 1), ('63', '700', 'A', NULL, 5, 1, 1)",
         2},
        {"a row without an item number", "('63', NULL, 'Sin', NULL, 4, 4, 4)", 2},
        {"two item numbers that differ only in the case of a letter, the same number in the item order",
         "('63', 'x1', 'Minúscula', NULL, 9, 9, 9), ('63', 'X1', 'Mayúscula', NULL, 1, 1, 1)", 2},
        {"rows of another key sharing item numbers", "('64', '001', 'Otra', NULL, 1, 1, 1), ('64', '001', 'Otra', NULL, 0, 0, 0)",
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        execSql(f.f22Path(), QStringLiteral("DELETE FROM EDAXX"));
        sembrar(f.f22Path(), "63", kFilas);
        if (c.filas)
            execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI, RENTAC, OTRO1) "
                                                "VALUES ") +
                                     QLatin1String(c.filas));
        std::string vistas[2], totales[2];
        for (const bool entera : {true, false}) {
            // A write of the table between the two: each opening reads the rows itself.
            execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO1 = OTRO1 WHERE IDU = '63' AND NUMITEM = '350'"));
            const DeclaracionGrilla dg = grillaDbx263(true);
            Dbx263 h(dg);
            h.grillaUnica().cargaCompleta = entera;
            int lecturas = 0;
            bool deIndice = false;
            gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
                if (!r.text.startsWith(QLatin1String("SELECT rowid")) || !r.text.contains(QLatin1String("ORDER BY")))
                    return;
                ++lecturas;
                deIndice = deIndice || r.text.contains(QLatin1String(store::kFilasConMontos));
            });
            h.Show();
            gConexionF22.setStatementObserver({});
            auto& g = *h.GrPartic;
            totales[entera] = (h.Total[0]->Caption() + u'|' + h.Total[1]->Caption()).toStdString();
            if (!entera) {
                EXPECT_TRUE(g.FilasPorLlenar());
                EXPECT_TRUE(deIndice);
                EXPECT_EQ(lecturas, c.lecturas);
            }
            g.llenarFilas();
            vistas[entera] = textos(g, 1, h.filaEntrada(), 5).join(u'\n').toStdString();
        }
        EXPECT_EQ(vistas[false], vistas[true]);
        EXPECT_EQ(totales[false], totales[true]);
    }
}

// What a window shows when opened again on its rows: the stored rows and their totals as they stand
// then. Totals kept from the first opening serve only while nobody wrote the table: a write through
// another connection (as another program's), through the window's own connection (committed or still
// in its transaction), or the table made anew with its rows in another order (every row's identity
// changed) has the second opening read them again.
class ManyRowsReopened : public ManyRows {
protected:
    // The window opened on IDU "63": its totals, each row's item, name and income as shown, and whether
    // its load read the rows' amounts (the statement of the identities in order runs).
    struct Apertura {
        QString renta, credito;
        QStringList filas;
        bool leyoMontos = false;
    };
    Apertura abrir() {
        const DeclaracionGrilla dg = grillaDbx263(true);
        Apertura a;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            // The amounts come through the index of the key's order or through the one that holds them.
            a.leyoMontos = a.leyoMontos || ((r.text.contains(QLatin1String(store::kFilasEnOrden)) ||
                                             r.text.contains(QLatin1String(store::kFilasConMontos))) &&
                                            r.text.contains(QLatin1String("RENTAC")));
        });
        Dbx263 h(dg);
        h.Show();
        gConexionF22.setStatementObserver({});
        a.renta = h.Total[0]->Caption();
        a.credito = h.Total[1]->Caption();
        for (int r = 1; r < h.GrPartic->Rows() - 1; ++r)
            a.filas << h.GrPartic->TextMatrix(r, 0) + u'|' + h.GrPartic->TextMatrix(r, 1) + u'|' +
                           QString::number(h.monto(r, 2));
        return a;
    }
    // What the window must show: the rows its connection reads, in item order, and their totals (a
    // negative income turns the row's income and credit to absolute values; Null counts 0).
    Apertura guardada() {
        Apertura a;
        double renta = 0, credito = 0;
        for (auto rs = gConexionF22.query(QStringLiteral("SELECT NUMITEM, NOMBRELA, COALESCE(RENTAC, 0), "
                                                         "COALESCE(MONCREDI, 0) FROM EDAXX WHERE IDU = '63' "
                                                         "ORDER BY NUMITEM"));
             !rs.eof(); rs.moveNext()) {
            const double r = rs.field(2).toDouble(), k = rs.field(3).toDouble();
            renta += std::fabs(r);
            credito += r < 0 ? std::fabs(k) : k;
            a.filas << rs.field(0).toString() + u'|' + rs.field(1).toString() + u'|' + QString::number(std::fabs(r));
        }
        a.renta = textoMontoEtiqueta(renta);
        a.credito = textoMontoEtiqueta(credito);
        return a;
    }
    void esperar(const Apertura& a, const Apertura& b) {
        EXPECT_EQ(a.renta.toStdString(), b.renta.toStdString());
        EXPECT_EQ(a.credito.toStdString(), b.credito.toStdString());
        EXPECT_EQ(a.filas.join(u'\n').toStdString(), b.filas.join(u'\n').toStdString());
    }
    // Each write between two openings, from another connection or the window's own.
    void tablaDeEscrituras(bool rehacerTabla) {
        sembrar(f.f22Path(), "63", kFilas);
        sembrar(f.f22Path(), "64", 3, kFilas + 1);
        const QString cambio = QStringLiteral("UPDATE EDAXX SET RENTAC = RENTAC - %1, MONCREDI = %1 "
                                              "WHERE IDU = '63' AND NUMITEM IN ('650', '007')");
        int paso = 0;
        const std::function<void()> escrituras[] = {
            [&] { execSql(f.f22Path(), cambio.arg(++paso * 1000)); },
            [&] { ASSERT_GE(gConexionF22.execute(cambio.arg(++paso * 1000)), 0); },
            // Rows of another key only: what the window shows stays, read again or not.
            [&] { execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET RENTAC = 5 WHERE IDU = '64'")); },
            // Written by the window's own connection, its transaction still open at the opening.
            [&] {
                ASSERT_TRUE(gConexionF22.beginTrans());
                ASSERT_GE(gConexionF22.execute(cambio.arg(++paso * 1000)), 0);
            },
        };
        const char* const nombres[] = {"another connection", "the window's connection", "rows of another key",
                                       "the window's connection, in its transaction"};
        for (size_t i = 0; i < std::size(escrituras); ++i) {
            SCOPED_TRACE(nombres[i]);
            esperar(abrir(), guardada());
            const Apertura otraVez = abrir();
            EXPECT_FALSE(otraVez.leyoMontos) << "opened again on the same rows";
            esperar(otraVez, guardada());
            escrituras[i]();
            const Apertura trasEscritura = abrir();
            EXPECT_TRUE(trasEscritura.leyoMontos || i == 2);
            esperar(trasEscritura, guardada());
            if (gConexionF22.inTransaction()) {
                ASSERT_TRUE(gConexionF22.rollbackTrans());
                esperar(abrir(), guardada());
            }
        }
        if (!rehacerTabla) return;
        SCOPED_TRACE("the table made anew");
        abrir();
        // The same rows and schema, each row under another identity (the rows inserted in the reverse
        // order), one income changed.
        QStringList esquema =
            rowsSql(f.f22Path(), QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = 'EDAXX' AND "
                                                "sql IS NOT NULL ORDER BY type <> 'table'"));
        ASSERT_FALSE(esquema.isEmpty());
        execSql(f.f22Path(), QStringLiteral("CREATE TABLE COPIA AS SELECT * FROM EDAXX ORDER BY rowid DESC"));
        execSql(f.f22Path(), QStringLiteral("DROP TABLE EDAXX"));
        for (const QString& sql : esquema) execSql(f.f22Path(), sql);
        execSql(f.f22Path(), QStringLiteral("INSERT INTO EDAXX SELECT * FROM COPIA ORDER BY rowid"));
        execSql(f.f22Path(), QStringLiteral("DROP TABLE COPIA"));
        execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET RENTAC = 77 WHERE IDU = '63' AND NUMITEM = '500'"));
        const Apertura rehecha = abrir();
        EXPECT_TRUE(rehecha.leyoMontos);
        esperar(rehecha, guardada());
    }
};

TEST_F(ManyRowsReopened, TotalsKeptOnlyWhileNobodyWroteTheRows) { tablaDeEscrituras(true); }

// The same on the installation's server, where another desk writes through a session of its own.
class ManyRowsReopenedOnServer : public testsupport::InstalacionEnServidor, public ManyRowsReopened {
protected:
    void SetUp() override {
        QNF22_REQUIERE_SERVIDOR();
        ASSERT_TRUE(gConexionF22.isServer());
    }
};

TEST_F(ManyRowsReopenedOnServer, TotalsKeptOnlyWhileNobodyWroteTheRows) { tablaDeEscrituras(false); }

// A row of many amounts, as the load reads them (in one field on a file): rows without a name left out,
// rows turned to absolute values by a negative first amount, a fraction, a text where an amount goes,
// Nulls. The totals shown at the load are the sums of the cells once written.
TEST_F(ManyRows, TheTotalsOfRowsOfManyAmountsAreTheSumsOfTheirCells) {
    static const char* const kMontos[] = {"RENTAC", "RENTAP",   "PORCREDI", "MONCREDI", "MONCREDISD",
                                          "MONIPE", "OTRO1",    "OTRO2",    "OTRO3",    "OTRO4",
                                          "OTRO5",  "OTRO6",    "OTRO7"};
    std::vector<Columna> columnas{{"", "", 0, TipoColumna::NumItemOculto},
                                  {"Empresa", "Empresa", 2000, TipoColumna::Texto, "NOMBRELA", 100}};
    for (const char* m : kMontos) columnas.push_back({m, m, 900, TipoColumna::Monto, m, 0, true});
    DeclaracionGrilla dg = grillaDe(columnas, &kFilasDbx274, 14000);
    dg.omitirFilasSinTexto = true;
    std::vector<int> todas;
    for (int c = 2; c < int(columnas.size()); ++c) todas.push_back(c);
    dg.absolutoAlCargar = {{2}, todas};
    sembrar(f.f22Path(), "74", kFilas);
    QStringList otros;
    for (int k = 1; k < int(std::size(kMontos)); ++k)
        if (QByteArray(kMontos[k]) != "MONCREDI" && QByteArray(kMontos[k]) != "OTRO1")
            otros << QStringLiteral("%1 = (CAST(NUMITEM AS INTEGER) %% 9 - 4) * %2").arg(QLatin1String(kMontos[k])).arg(k);
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET ") + otros.join(QStringLiteral(", ")).replace(QStringLiteral("%%"), QStringLiteral("%")) +
                             QStringLiteral(" WHERE IDU = '74'"));
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET NOMBRELA = CASE WHEN NUMITEM = '600' THEN NULL "
                                        "ELSE '  ' END WHERE IDU = '74' AND NUMITEM IN ('600', '601')"));
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO2 = 'x12', OTRO4 = x'3132' WHERE NUMITEM IN ('010', '650')"));
    execSql(f.f22Path(), QStringLiteral("UPDATE EDAXX SET OTRO3 = OTRO3 + 0.5, RENTAP = NULL WHERE NUMITEM IN ('011', '500')"));
    QStringList sentencias;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { sentencias << r.text; });
    Dbx274 h(nullptr, dg);
    h.Show();
    gConexionF22.setStatementObserver({});
    auto& g = *h.GrPartic;
    ASSERT_TRUE(g.FilasPorLlenar());
    if (!gConexionF22.isServer()) {
        ASSERT_TRUE(sentencias.join(u'\n').contains(QStringLiteral("NUMEROS_FILA(")))
            << "the amounts read in one field: " << sentencias.join(u'\n').toStdString();
    }
    QStringList alCargar, deCeldas;
    for (size_t k = 0; k < std::size(kMontos); ++k) alCargar << h.Total[k]->Caption();
    g.llenarFilas();
    for (int c = 2; c < int(columnas.size()); ++c) {
        double suma = 0;
        for (int r = g.FixedRows(); r < h.filaEntrada(); ++r)
            if (!g.TextMatrix(r, 1).trimmed().isEmpty()) suma += h.monto(r, c);
        deCeldas << textoMontoEtiqueta(suma);
    }
    EXPECT_EQ(alCargar.join(u'|').toStdString(), deCeldas.join(u'|').toStdString());
    EXPECT_EQ(g.TextMatrix(g.FixedRows() + 2, 2), QStringLiteral("3")) << "a row turned to absolute values";
}

}  // namespace many_rows_test
