// The fee summaries over many rows: the totals and month sums taken from one read of the amounts (kept
// while the rows stay unwritten) equal the row-by-row readjusted sums, on rows with awkward factors
// (a half that only the exact decimals round up, nine decimals), Nulls, negative amounts, fractions,
// months 1 and 12, historic and readjusted rows, receipts rows and two payers; the rows written as
// they are drawn show each row as a whole read does, and a saved row changes the next opening's sums.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "HonorariosFixture.h"
#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "store/GlobalF22.h"
#include "support/EscriturasTrasPasada.h"
#include "worksheets/professional_fees/Dbx086.h"
#include "worksheets/professional_fees/Dbx089.h"

namespace resumenes_muchas_filas_test {

using namespace professional_fees_test;
using namespace worksheets;

class ResumenesMuchasFilas : public HonorariosTest {
protected:
    void SetUp() override {
        HonorariosTest::SetUp();
        // 1,005 × 100 = 100,5 exactly: only the exact decimals round it up; nine decimals in December.
        const double factores[12] = {1.005, 1.1, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.123456789};
        for (int m = 0; m < 12; ++m) store::factorActualizacion(m) = factores[m];
        sql(QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA, RUTEMPRE) VALUES "
                           "('EMP6', '001', 'Uno', '123456785'), ('EMP6', '002', 'Dos', '111111111')"));
    }

    // Row i of the fixture: item 001, 002 or the receipts' 000; historic or not; amounts in months 1, 2
    // and 12 only (the rest Null), some negative, some with a fraction, some on the half.
    void filas(int n) {
        for (int i = 0; i < n; ++i) {
            const char* item = i % 7 == 0 ? "000" : i % 2 ? "001" : "002";
            const char* tValor = i % 3 == 0 ? "A" : i % 11 == 0 ? " H " : "H";
            const double enero = i % 5 == 0 ? -100 : 100 + i, febrero = i % 13 == 0 ? 12.5 : 7 * i;
            const double diciembre = i % 4 == 0 ? -987654321.0 : 1000003.0 * i;
            sql(QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, RENTA01, IMPUES01, RENTA02, "
                               "IMPUES02, RENTA12, IMPUES12) VALUES ('EMP5', '%1', '2', '%2', %3, %4, %5, %6, %7, "
                               "%8)")
                    .arg(QLatin1String(item), QLatin1String(tValor))
                    .arg(enero, 0, 'f', 1)
                    .arg(-enero / 10, 0, 'f', 1)
                    .arg(febrero, 0, 'f', 1)
                    .arg(i % 17 == 0 ? QStringLiteral("NULL") : QString::number(i))
                    .arg(diciembre, 0, 'f', 1)
                    .arg(std::floor(diciembre / 10), 0, 'f', 1));
        }
    }
    // The readjusted amount of a row's month as the row walk has always computed it.
    static double reajustado(const FilaHonorarios& f, double x, int m) {
        return f.historica() ? ActualizarValor(std::fabs(x), m) : std::fabs(x);
    }
};

TEST_F(ResumenesMuchasFilas, TotalsAndRowsEqualTheRowWalk) {
    filas(700);
    const std::vector<FilaHonorarios> todas = leerFilasHonorarios(QStringLiteral("2"));
    ASSERT_EQ(todas.size(), 700u);
    double hon = 0, imp = 0;
    std::vector<double> honFila;
    for (const FilaHonorarios& f : todas) {
        double h = 0, t = 0;
        for (int m = 0; m < 12; ++m) {
            h += reajustado(f, f.renta[size_t(m)], m);
            t += reajustado(f, f.impues[size_t(m)], m);
        }
        honFila.push_back(h);
        hon += h;
        imp += t;
    }
    EXPECT_EQ(ActualizarValor(100, 0), 101) << "the half rounds up";
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "read" : "kept");
        Dbx086 h;
        h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("2")}});
        h.Show();
        ASSERT_EQ(h.GrPartic->Rows(), 702);
        EXPECT_EQ(h.TotHon->Caption(), textoMonto(hon) + u' ');
        EXPECT_EQ(h.TotImp->Caption(), textoMonto(imp) + u' ');
        // Rows far apart, each as the whole walk gives it: amount, payer and receipts' name.
        for (const int i : {0, 1, 2, 350, 643, 699}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(h.GrPartic->TextMatrix(1 + i, 4), textoMonto(honFila[size_t(i)]));
            const QString item = todas[size_t(i)].numItem;
            EXPECT_EQ(h.GrPartic->TextMatrix(1 + i, 0), item);
            EXPECT_EQ(h.GrPartic->TextMatrix(1 + i, 2), item == u"000"   ? QStringLiteral("Boletas Sin Retención")
                                                        : item == u"001" ? QStringLiteral("Uno")
                                                                         : QStringLiteral("Dos"));
        }
        h.Unload();
    }
}

TEST_F(ResumenesMuchasFilas, MonthSumsEqualTheRowWalk) {
    filas(700);
    const std::vector<FilaHonorarios> todas = leerFilasHonorarios(QStringLiteral("2"));
    for (const bool actualizados : {false, true}) {
        SCOPED_TRACE(actualizados ? "Actualizados" : "Históricos");
        std::array<double, 12> conBru{}, conRet{}, sinBru{};
        for (const FilaHonorarios& f : todas)
            for (int m = 0; m < 12; ++m) {
                const auto a = [&](double x) { return actualizados ? reajustado(f, x, m) : std::fabs(x); };
                if (f.numItem.trimmed() == u"000") {
                    sinBru[size_t(m)] = a(f.renta[size_t(m)]);
                    continue;
                }
                conBru[size_t(m)] += a(f.renta[size_t(m)]);
                conRet[size_t(m)] += a(f.impues[size_t(m)]);
            }
        Dbx089 h;
        h.setPropiedades({{QStringLiteral("Tipo"), 0}});
        h.Show();
        if (actualizados) testsupport::FormDriver(h).select(*h.HistAct, 1);
        for (const int m : {0, 1, 11}) {
            SCOPED_TRACE(m);
            // As shown: whole pesos.
            EXPECT_EQ(h.GrPartic->TextMatrix(2 + m, 1), textoMonto(conBru[size_t(m)]));
            EXPECT_EQ(h.GrPartic->TextMatrix(2 + m, 2), textoMonto(conRet[size_t(m)]));
            EXPECT_EQ(h.GrPartic->TextMatrix(2 + m, 3), textoMonto(sinBru[size_t(m)]));
        }
        h.Unload();
    }
}

TEST_F(ResumenesMuchasFilas, ASavedRowChangesTheKeptSums) {
    filas(20);
    auto total = [] {
        Dbx086 h;
        h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("2")}});
        h.Show();
        const QString t = h.TotHon->Caption();
        h.Unload();
        return t;
    };
    const QString antes = total();
    EXPECT_EQ(total(), antes);
    fila("2", "001", "A", 1000, 0);
    EXPECT_EQ(ValorMonto(total()) - ValorMonto(antes), 12000);
    store::factorActualizacion(0) = 2;
    EXPECT_NE(total(), antes) << "a new factor is no kept sum";
}

// The fee summary opened again lists its rows without reading them while the table stays unwritten;
// after a write by this program or another it reads them and shows the row written, in its place.
TEST_F(ResumenesMuchasFilas, ASummaryOpenedAgainReadsItsRowsOnlyAfterAWrite) {
    filas(20);
    struct Apertura {
        int filas = 0;
        QString ultima;  // the last row's item and amount
        bool leyoFilas = false;
    };
    const auto abrir = [] {
        Apertura a;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            a.leyoFilas = a.leyoFilas || r.text.startsWith(QLatin1String("SELECT rowid FROM EDA11"));
        });
        Dbx086 h;
        h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("2")}});
        h.Show();
        gConexionF22.setStatementObserver({});
        a.filas = h.GrPartic->Rows();
        a.ultima = h.GrPartic->TextMatrix(a.filas - 2, 0) + u'|' + h.GrPartic->TextMatrix(a.filas - 2, 4);
        h.Unload();
        return a;
    };
    int esperadas = 22;
    const QString alta = QStringLiteral(
        "INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, RENTA01) VALUES ('emp5', '009', '2', 'A', 4321)");
    for (const auto& e : testsupport::escriturasTrasPasada(alta, [this](const QString& s) { sql(s); })) {
        SCOPED_TRACE(e.nombre);
        abrir();
        e.escribir();
        const Apertura a = abrir();
        EXPECT_EQ(a.leyoFilas, e.escribe);
        if (e.escribe) ++esperadas;
        EXPECT_EQ(a.filas, esperadas);
        if (e.escribe) {
            EXPECT_EQ(a.ultima, QStringLiteral("009|") + textoMonto(4321));
        }
    }
}

// Opened after the pass, the summaries show what a read of the rows shows. They take the month sums the
// pass keeps, reading no amount, only while those hold the very figures: not after a write by this
// program or another since the pass, nor where a row is summed its own way (a fraction, an amount stored
// as text, a second receipts' row, a receipts' item with blanks).
TEST_F(ResumenesMuchasFilas, AfterThePassTheSummariesTakeItsSumsOnlyWhileTheyHold) {
    struct Apertura {
        QStringList figuras;  // Dbx086's totals, then Dbx089's months as stored and readjusted
        bool leyoMontos = false;
    };
    const auto abrir = [] {
        Apertura a;
        {
            Dbx086 h;
            h.setPropiedades({{QStringLiteral("Variante"), QStringLiteral("2")}});
            h.Show();
            a.figuras << h.TotHon->Caption() << h.TotImp->Caption();
            h.Unload();
        }
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            a.leyoMontos = a.leyoMontos || r.text.contains(QLatin1String("EDA11"));
        });
        Dbx089 h;
        h.setPropiedades({{QStringLiteral("Tipo"), 0}});
        h.Show();
        for (const int actualizados : {0, 1}) {
            if (actualizados) testsupport::FormDriver(h).select(*h.HistAct, 1);
            for (int m = 0; m < 12; ++m)
                for (int c = 1; c <= 5; ++c) a.figuras << h.GrPartic->TextMatrix(2 + m, c);
        }
        gConexionF22.setStatementObserver({});
        h.Unload();
        return a;
    };
    const QString cambio = QStringLiteral("UPDATE EDA11 SET RENTA01 = RENTA01 + 1000 WHERE NUMITEM = '001'");
    const struct {
        const char* nombre;
        const char* fila;  // what the rows hold besides the base ones
        bool tomadas;
    } casos[] = {
        {"whole amounts, Nulls and negatives", nullptr, true},
        {"a fraction", "UPDATE EDA11 SET RENTA02 = 12.5 WHERE NUMITEM = '002'", false},
        {"an amount stored as text", "UPDATE EDA11 SET IMPUES03 = '1.000.000' WHERE NUMITEM = '002'", false},
        {"a second receipts' row",
         "INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR, RENTA05) VALUES ('EMP5', '000', '2', 'H', 40)",
         false},
        {"a receipts' item with blanks", "UPDATE EDA11 SET NUMITEM = '000 ' WHERE NUMITEM = '000'", false},
    };
    const auto escrituras = testsupport::escriturasTrasPasada(cambio, [this](const QString& s) { sql(s); });
    for (const auto& c : casos)
        for (const auto& e : escrituras) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + e.nombre);
            sql(QStringLiteral("DELETE FROM EDA11"));
            fila("2", "001", "H", 1000, 100);
            fila("2", "002", "A", -2000, -150);
            fila("2", "000", "H", 500, 30);
            fila("1", "001", "H", 999, 99);
            sql(QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, RENTA05, IMPUES12) "
                               "VALUES ('EMP5', '003', '2', 7, -3)"));
            if (c.fila) sql(QString::fromLatin1(c.fila));
            ASSERT_NO_THROW(engine::totalesHonorariosEDA11(QStringLiteral("2")));
            e.escribir();
            const Apertura a = abrir();
            EXPECT_EQ(a.leyoMontos, !(c.tomadas && e.nombre == escrituras[0].nombre));
            store::setCachesActivas(false);
            const Apertura leida = abrir();
            store::setCachesActivas(true);
            EXPECT_EQ(a.figuras.join(u'|').toStdString(), leida.figuras.join(u'|').toStdString());
        }
}

}  // namespace resumenes_muchas_filas_test
