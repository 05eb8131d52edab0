// The summary rows of the wage certificates (EDA15) and the certified wage sums.
#include <functional>

#include "DetailsFixture.h"
#include "engine/CertificadosSueldos.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/Recuadro24Prestamos.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "engine/SueldosMensuales.h"
#include "platform/db/Db.h"
#include "platform/db/Transaccion.h"
#include "store/F22Schema.h"
#include "support/DbAccess.h"

using detailstest::DetailsTest;
using detailstest::factorMes;
using detailstest::reajuste;

namespace {

QString col(const char* familia, int m) {
    return QStringLiteral("%1%2").arg(QLatin1String(familia)).arg(m, 2, 10, QLatin1Char('0'));
}

// A certificate of the wage worksheet: amounts of the months given (month -> renta, retenido).
void certificado(const char* item, const char* tvalor,
                 std::initializer_list<std::tuple<int, double, double>> meses,
                 const char* numCerti = "000001") {
    QString columnas = "TIPOITEM, NUMITEM, NUMCERTI, TVALOR";
    QString marcas = "'EMP7', ?, ?, ?";
    QVariantList valores{QString::fromLatin1(item),
                         numCerti ? QVariant(QString::fromLatin1(numCerti)) : QVariant(),
                         QString::fromLatin1(tvalor)};
    for (const auto& [m, renta, retenido] : meses) {
        columnas += ", " + col("RENIMPO", m) + ", " + col("IMPRETE", m);
        marcas += ", ?, ?";
        valores << renta << retenido;
    }
    ASSERT_GE(gConexionF22.execute("insert into EDA15 (" + columnas + ") values (" + marcas + ")", valores),
              1)
        << gConexionF22.errorDescription().toStdString();
}

}  // namespace

TEST_F(DetailsTest, WithoutCertificatesTheSummaryRowsHoldZeros) {
    TotalizaSueldosMensuales();
    for (const char* item : {"000", "+00", "-00"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(numero("select count(*) from EDA15 where TIPOITEM = 'EMP7' and NUMITEM = ?", {item}), 1);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_TRUE(
                valor("select " + col("IMPDETE", m) + " from EDA15 where NUMITEM = ?", {item}).isValid());
            EXPECT_EQ(numero("select " + col("IMPDETE", m) + " from EDA15 where NUMITEM = ?", {item}), 0);
        }
    }
    EXPECT_EQ(numero("select RENIMPO03 + PRESTA12 from EDA15 where NUMITEM = '+00'"), 0);
    EXPECT_EQ(detTexto("NSUELDOS09", 25), "0");
}

TEST_F(DetailsTest, TwoEmployersInMarch) {
    certificado("001", "H", {{3, 1500000, 20000}, {4, 900000, 0}}, "000001");
    certificado("002", "H", {{3, 2500000, 30000}}, "000002");
    // A readjusted certificate: brought back to its month for the month totals.
    certificado("003", "A", {{5, reajuste(800000, 5), 0}}, "000003");
    // Negative amounts count positive in the totals.
    certificado("004", "H", {{6, -700000, -5000}}, "000004");
    // Transferred month totals in the "000" row are not the source: the certificates are.
    sql("insert into EDA15 (TIPOITEM, NUMITEM, RENIMPO03) values ('EMP7', '000', 99)");
    TotalizaSueldosMensuales();

    EXPECT_EQ(detTexto("NSUELDOS09", 25), "2");
    const double marzo = 4000000;
    EXPECT_EQ(numero("select RENIMPO03 from EDA15 where NUMITEM = '000'"), marzo);
    EXPECT_EQ(numero("select IMPRETE03 from EDA15 where NUMITEM = '000'"), 50000);
    EXPECT_EQ(numero("select IMPDETE03 from EDA15 where NUMITEM = '000'"), CalcImpUnicoMes(marzo, 3));
    EXPECT_GT(CalcImpUnicoMes(marzo, 3), 0);
    EXPECT_EQ(numero("select RENIMPO05 from EDA15 where NUMITEM = '000'"), 800000);
    EXPECT_EQ(numero("select RENIMPO06 from EDA15 where NUMITEM = '000'"), 700000);
    EXPECT_EQ(numero("select IMPRETE06 from EDA15 where NUMITEM = '000'"), 5000);
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        if (m != 3) {
            EXPECT_EQ(numero("select " + col("IMPDETE", m) + " from EDA15 where NUMITEM = '000'"), -1);
        }
        EXPECT_EQ(numero("select " + col("IMPDETE", m) + " from EDA15 where NUMITEM = '+00'"), 0);
    }
    EXPECT_EQ(numero("select RENIMPO03 from EDA15 where NUMITEM = '+00'"), reajuste(marzo, 3));
    EXPECT_EQ(numero("select RENIMPO05 from EDA15 where NUMITEM = '+00'"), reajuste(800000, 5));
    EXPECT_EQ(numero("select count(*) from EDA15 where NUMITEM = '+00'"), 1);
    // No marks row is made while some month has income.
    EXPECT_EQ(numero("select count(*) from EDA15 where NUMITEM = '-00'"), 0);

    // March marked as reliquidated by the summary dialog; a second run keeps the rows as they are.
    sql("insert into EDA15 (TIPOITEM, NUMITEM, IMPDETE03) values ('EMP7', '-00', -1)");
    TotalizaSueldosMensuales();
    EXPECT_EQ(numero("select IMPDETE03 from EDA15 where NUMITEM = '000'"), -1);
    EXPECT_EQ(numero("select IMPDETE03 from EDA15 where NUMITEM = '-00'"), -1);
    const auto filas = [this] {
        QStringList todo;
        for (platform::db::Recordset rs =
                 gConexionF22.query("select * from EDA15 where NUMCERTI IS NULL order by NUMITEM");
             !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) todo << rs.field(i).toString();
        return todo;
    };
    const QStringList antes = filas();
    TotalizaSueldosMensuales();
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(detTexto("NSUELDOS09", 25), "2");
}

TEST_F(DetailsTest, LoanColumnsAreAddedToAnOldDatabase) {
    ASSERT_FALSE(gConexionF22.hasColumn("EDA15", "PRESTA01"));
    certificado("001", "H", {{2, 1000000, 0}});
    TotalizaCertificadosSueldos(true);  // before the columns exist: no loan withholding
    EXPECT_EQ(cod(1789), 0);
    TotalizaSueldosMensuales();
    EXPECT_TRUE(gConexionF22.hasColumn("EDA15", "PRESTA12"));
    EXPECT_EQ(numero("select PRESTA02 from EDA15 where NUMITEM = '000'"), 0);  // Null counted 0
    sql("update EDA15 set PRESTA02 = 30000 where NUMITEM = '001'");
    TotalizaSueldosMensuales();
    EXPECT_EQ(numero("select PRESTA02 from EDA15 where NUMITEM = '000'"), 30000);
    EXPECT_EQ(numero("select PRESTA02 from EDA15 where NUMITEM = '+00'"), reajuste(30000, 2));
    TotalizaCertificadosSueldos(false);
    EXPECT_EQ(cod(1789), reajuste(30000, 2));
}

TEST_F(DetailsTest, CertifiedWageSums) {
    TotalizaCertificadosSueldos(true);
    EXPECT_EQ(gRelRentaImponible, 0);
    EXPECT_EQ(cod(1789), 0);

    certificado("001", "H", {{3, 1000000, 10000}});
    certificado("002", "A", {{3, 1000000, 0}}, "000002");
    certificado("003", "H", {{4, -200000, -3000}}, "000003");
    // A transferred certificate with the tax determined: below the withholding in May, above in June,
    // none (-1) in July.
    certificado("004", "H", {{5, 500000, 9000}, {6, 600000, 1000}, {7, 700000, 2000}}, "000004");
    sql("update EDA15 set IMPDETE05 = 4000, IMPDETE06 = -6000, IMPDETE07 = -1, MAYOR07 = 100 where NUMITEM = "
        "'004'");
    // The summary rows are not read.
    sql("insert into EDA15 (TIPOITEM, NUMITEM, RENIMPO01) values ('EMP7', '000', 5555555)");
    TotalizaCertificadosSueldos(true);

    const double desactualizado = std::floor(1000000 / factorMes(3) + 0.500001);
    EXPECT_EQ(gRelRentaImponible, 1000000 + desactualizado + 200000 + 500000 + 600000 + 700000);
    EXPECT_EQ(gRelRentaActualizada, reajuste(1000000, 3) + 1000000 + reajuste(200000, 4) +
                                        reajuste(500000, 5) + reajuste(600000, 6) + reajuste(700000, 7));
    EXPECT_EQ(gRelImpuestoRetenido, 10000 + 3000 + 9000 + 1000 + 2000);
    EXPECT_EQ(gRelImpuestoActualizado, reajuste(10000, 3) + reajuste(3000, 4) + reajuste(9000, 5) +
                                           reajuste(1000, 6) + reajuste(2000, 7));
    EXPECT_EQ(gRelMayorRetencion, 100);
    EXPECT_EQ(gRelImpuestoMayorRetencion, reajuste(100, 7));
    EXPECT_EQ(gRelDiferenciaImpuesto, 6000 - 1000);
    // Stored amounts with their sign, July (no tax determined) left out.
    EXPECT_EQ(gRelRentaImponibleDetalle, 1000000 + 1000000 - 200000 + 500000 + 600000);
    EXPECT_EQ(gRelImpuestoRetenidoDetalle, 10000 - 3000 + 9000 + 1000);
}

// The certificates' totals the two wage steps share are kept across the pass's own writes of the summary
// rows, and read again when a certificate may have changed: saved by another connection first, or
// written by the summary row's statement itself (a certificate numbered as a summary row, a row made
// anew that is a certificate). Each time they are what a walk afresh gives.
TEST_F(DetailsTest, TheCertificateTotalsOutliveOnlyTheSummaryRowsWrites) {
    const auto escribir = [](const char* sentencia) {
        EXPECT_GE(engine::escribirResumenSueldos(QString::fromLatin1(sentencia)), 1);
    };
    struct Case {
        const char* nombre;
        std::function<void()> antes;      // before the totals are read
        std::function<void()> escritura;  // after they were read
        int lecturas;                     // walks of the certificates the next totals make
    };
    const Case casos[] = {
        {"the month totals rewritten", [] {},
         [&] { escribir("update EDA15 set RENIMPO01 = 7 where TIPOITEM = 'EMP7' and NUMITEM = '000'"); }, 0},
        {"the readjusted row made anew", [] {},
         [&] {
             escribir("delete from EDA15 where TIPOITEM = 'EMP7' and NUMITEM = '+00'");
             escribir("insert into EDA15 (TIPOITEM, NUMITEM) values ('EMP7', '+00')");
         },
         0},
        {"a certificate saved by another connection first", [] {},
         [&] {
             platform::db::Connection otra;
             ASSERT_TRUE(otra.open(gConexionF22.path()));
             ASSERT_EQ(
                 otra.execute(QStringLiteral("update EDA15 set RENIMPO03 = 2000000 where NUMITEM = '001'")),
                 1);
             escribir("update EDA15 set RENIMPO01 = 7 where TIPOITEM = 'EMP7' and NUMITEM = '000'");
         },
         1},
        {"a certificate numbered as the month totals",
         [] {
             certificado("000", "H", {{5, 300000, 0}}, "000009");
         },
         [&] { escribir("update EDA15 set RENIMPO05 = 0 where TIPOITEM = 'EMP7' and NUMITEM = '000'"); }, 1},
        {"a row made anew that is a certificate", [] {},
         [&] {
             escribir(
                 "insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO06) values ('EMP7', '+00', "
                 "'000010', 400000)");
         },
         1},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("delete from EDA15");
        certificado("001", "H", {{3, 1000000, 10000}});
        certificado("002", "A", {{4, 500000, 0}}, "000002");
        TotalizaSueldosMensuales();  // the loan columns and the summary rows
        c.antes();
        (void)engine::totalesCertificados();
        int lecturas = 0;
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
            if (run.text.contains(QLatin1String("NUMCERTI IS NOT NULL"))) ++lecturas;
        });
        c.escritura();
        const engine::TotalesCertificados guardados = engine::totalesCertificados();
        gConexionF22.setStatementObserver({});
        EXPECT_EQ(lecturas, c.lecturas);
        store::setCachesActivas(false);
        const engine::TotalesCertificados afresco = engine::totalesCertificados();
        store::setCachesActivas(true);
        EXPECT_EQ(guardados.rentaH, afresco.rentaH);
        EXPECT_EQ(guardados.rentaA, afresco.rentaA);
        EXPECT_EQ(guardados.historicoMes, afresco.historicoMes);
        EXPECT_EQ(guardados.cuentaMes, afresco.cuentaMes);
    }
}

// After another connection's commit the summary rows are read once for every step that looks for one of
// them, beside the one walk of the certificates; each step finds what the rows hold.
TEST_F(DetailsTest, TheSummaryRowsAreReadOnceForTheStepsThatLookForThem) {
    certificado("001", "H", {{3, 1500000, 20000}}, "000001");
    certificado("002", "H", {{3, 2500000, 30000}, {4, 700000, 0}}, "000002");
    certificado("003", "H", {{5, 100000, 0}}, "000003");
    sql("update EDA15 set NUMITEM = NULL where NUMCERTI = '000003'");  // a certificate without a number
    TotalizaSueldosMensuales();  // the loan columns and the summary rows
    store::setCachesActivas(false);
    const bool mesSinImpuesto = HayMesSinImpuestoDeterminado();
    store::setCachesActivas(true);
    platform::db::Connection otra;
    ASSERT_TRUE(otra.open(gConexionF22.path()));
    ASSERT_EQ(otra.execute(QStringLiteral("update EDA15 set TVALOR = 'H' where NUMCERTI = '000001'")), 1);
    otra.close();
    int lecturas = 0, escrituras = 0;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& run) {
        if (run.reads.contains(QStringLiteral("eda15"))) ++lecturas;
        if (run.writes.contains(QStringLiteral("eda15"))) ++escrituras;
    });
    TotalizaSueldosMensuales();
    EXPECT_EQ(HayMesSinImpuestoDeterminado(), mesSinImpuesto);
    gConexionF22.setStatementObserver({});
    EXPECT_EQ(lecturas, 2) << "the summary rows and the certificates";
    EXPECT_EQ(escrituras, 0) << "the summary rows already held their figures";
    EXPECT_FALSE(engine::totalesCertificados().resumenAparte) << "a certificate without a number";
    EXPECT_EQ(numero("select RENIMPO03 from EDA15 where NUMITEM = '000'"), 4000000);
}

// A parameters update that changes the readjustment factors writes no row: the kept wage and fee totals
// are readjusted again under the new factors, as a walk with nothing kept finds them, month by month.
TEST_F(DetailsTest, NewFactorsWithNoRowWrittenReadjustTheKeptWageAndFeeTotals) {
    // Amounts that stay whole under every factor: the kept totals are then changed a row at a time.
    certificado("001", "H", {{3, 1000000, 10000}, {7, 2000000, 0}});
    sql("insert into EDA11 (TIPOITEM, NUMITEM, Variante, TVALOR, Renta03, Impues03, Renta07) values "
        "('EMP5', '001', '1', 'H', 2000000, 200000, 500000)");
    // Opened again, the file holds the record of written rows that lets a walk keep its rows and totals.
    CerrarBaseF22();
    ASSERT_TRUE(ActualizarEstructuraF22());
    AgregaCamposPresta();
    {
        // A row of another table written by another program starts the record.
        platform::db::Connection otra;
        ASSERT_TRUE(otra.open(gConexionF22.path()));
        ASSERT_EQ(otra.execute(QStringLiteral("insert into EDA22 (TIPOITEM) values ('X')")), 1);
    }
    gConexionF22.historyMark();
    // Read as a pass reads them: inside its transaction.
    const auto cifras = [] {
        platform::db::Transaccion t(gConexionF22);
        const engine::TotalesCertificados w = engine::totalesCertificados();
        const engine::TotalesHonorarios h = engine::totalesHonorariosEDA11(QStringLiteral("1"));
        EXPECT_TRUE(t.commit());
        return QList<double>{w.rentaA, w.retenidoA, h.bruto, h.retenido};
    };
    const auto afresco = [&cifras] {
        store::setCachesActivas(false);
        const QList<double> c = cifras();
        store::setCachesActivas(true);
        return c;
    };
    const QList<double> antes = cifras();
    ASSERT_EQ(antes, afresco());
    const struct Case {
        const char* nombre;
        double alza;  // added to every month's factor
    } casos[] = {{"higher factors", 0.1}, {"lower factors", -0.05}, {"back to the first", 0}};
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        (void)cifras();  // kept under the factors in force (a walk with nothing kept keeps nothing)
        for (int m = 1; m <= 12; ++m) store::factorActualizacion(m - 1) = factorMes(m) + c.alza;
        const QList<double> ahora = cifras();
        EXPECT_EQ(ahora, afresco());
        if (c.alza != 0)
            EXPECT_NE(ahora, antes);
        else
            EXPECT_EQ(ahora, antes);
    }
}

// The summary rows a step kept as written are compared again, and written when they must be, after any
// input of theirs changed between two runs: a certificate or a summary row (written here or by another
// program), a readjustment factor, the UTM of a month or the tax table (a month's tax). Each time the rows
// and the count of employers are what a run with nothing kept leaves.
TEST_F(DetailsTest, TheKeptSummaryRowsFollowEveryInput) {
    const auto otroPrograma = [](const char* sentencia) {
        EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
    };
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        bool cambiaFilas;  // the rows then hold other figures
    };
    const Case casos[] = {
        {"a certificate written here",
         [] { sql("update EDA15 set RENIMPO04 = 950000 where NUMITEM = '001'"); }, true},
        {"a certificate written by another program",
         [&] { otroPrograma("update EDA15 set RENIMPO03 = 2600000 where NUMITEM = '002'"); }, true},
        {"the month totals damaged by another program",
         [&] { otroPrograma("update EDA15 set RENIMPO03 = 1 where NUMITEM = '000'"); }, false},
        {"the readjusted row deleted by another program",
         [&] { otroPrograma("delete from EDA15 where NUMITEM = '+00'"); }, false},
        {"March marked determined by another program",
         [&] { otroPrograma("insert into EDA15 (TIPOITEM, NUMITEM, IMPDETE03) values ('EMP7', '-00', -1)"); },
         true},
        {"a readjustment factor", [] { store::factorActualizacion(2) = factorMes(3) + 0.1; }, true},
        {"the UTM of March", [] { store::utmMensual(3) = detailstest::kUtm * 1.2; }, true},
        {"the tax table", [] { gUltimoTramoIgc = 1; }, true},
    };
    const auto filas = [] {
        QStringList todo;
        for (platform::db::Recordset rs =
                 gConexionF22.query("select * from EDA15 where NUMCERTI IS NULL order by NUMITEM");
             !rs.eof(); rs.moveNext())
            for (int i = 0; i < rs.fieldCount(); ++i) todo << rs.field(i).toString();
        todo << detTexto("NSUELDOS09", 25);
        return todo;
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (int m = 1; m <= 12; ++m) store::factorActualizacion(m - 1) = factorMes(m);
        gUtmMensual.fill(detailstest::kUtm);
        gUltimoTramoIgc = 7;
        sql("delete from EDA15");
        certificado("001", "H", {{3, 1500000, 20000}, {4, 900000, 0}}, "000001");
        certificado("002", "H", {{3, 2500000, 30000}}, "000002");
        TotalizaSueldosMensuales();
        TotalizaSueldosMensuales();  // finds the rows as written: keeps them
        const QStringList antes = filas();
        c.cambio();
        TotalizaSueldosMensuales();
        const QStringList guardadas = filas();
        store::setCachesActivas(false);
        TotalizaSueldosMensuales();
        store::setCachesActivas(true);
        EXPECT_EQ(guardadas, filas());
        if (c.cambiaFilas) {
            EXPECT_NE(guardadas, antes);
        } else {
            EXPECT_EQ(guardadas, antes);
        }
    }
    for (int m = 1; m <= 12; ++m) store::factorActualizacion(m - 1) = factorMes(m);
    gUtmMensual.fill(detailstest::kUtm);
    gUltimoTramoIgc = 7;
}

// Whether a month has no tax determined is kept with EDA15's mark: it follows the marks row "-00" written
// here or by another program, as a look with nothing kept finds it.
TEST_F(DetailsTest, TheKeptUndeterminedMonthFollowsTheMarksRow) {
    const auto otroPrograma = [](const char* sentencia) {
        EXPECT_GE(testsupport::execSql(gConexionF22.path(), QString::fromLatin1(sentencia)), 1);
    };
    QString columnas, valores;
    for (int m = 1; m <= 12; ++m) {
        columnas += ", " + col("IMPDETE", m);
        valores += ", 5";
    }
    sql("insert into EDA15 (TIPOITEM, NUMITEM" + columnas + ") values ('EMP7', '-00'" + valores + ")");
    struct Case {
        const char* nombre;
        std::function<void()> cambio;
        bool sinImpuesto;
    };
    const Case casos[] = {
        {"July emptied here", [] { sql("update EDA15 set IMPDETE07 = 0 where NUMITEM = '-00'"); }, true},
        {"July set by another program",
         [&] { otroPrograma("update EDA15 set IMPDETE07 = 3 where NUMITEM = '-00'"); }, false},
        {"the row deleted by another program",
         [&] { otroPrograma("delete from EDA15 where NUMITEM = '-00'"); }, true},
        {"the row made again by another program",
         [&] {
             otroPrograma(("insert into EDA15 (TIPOITEM, NUMITEM" + columnas + ") values ('EMP7', '-00'" +
                           valores + ")")
                              .toLatin1()
                              .constData());
         },
         false},
    };
    EXPECT_FALSE(HayMesSinImpuestoDeterminado());
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        (void)HayMesSinImpuestoDeterminado();
        c.cambio();
        EXPECT_EQ(HayMesSinImpuestoDeterminado(), c.sinImpuesto);
        store::setCachesActivas(false);
        EXPECT_EQ(HayMesSinImpuestoDeterminado(), c.sinImpuesto);
        store::setCachesActivas(true);
    }
}

// A year past 15 digits names its certificate by the row the wage worksheet shows it in: the worksheet
// shows one employer at a time, that employer's certificates in the order they were written, so a saved
// certificate (deleted and written again) moves to the end of its own employer's list only.
TEST_F(DetailsTest, AYearPast15DigitsNamesTheCertificatesRowInItsEmployersList) {
    sql("insert into EDA99 (TRATMPRE, NUMITEM, NOMBRELA) values ('EMP7', '001', 'Uno SA')");
    sql("insert into EDA99 (TRATMPRE, NUMITEM, NOMBRELA) values ('EMP7', '002', 'Dos SA')");
    // Written out of order: employer 2's, employer 1's, employer 2's again, then employer 1's second;
    // then employer 1's first is saved again and so written last.
    certificado("002", "H", {{1, 10, 1}}, "000021");
    certificado("001", "H", {{1, 10, 1}}, "000011");
    certificado("002", "H", {{1, 10, 1}}, "000022");
    certificado("001", "H", {{1, 10, 1}}, "000012");
    sql("delete from EDA15 where NUMCERTI = '000011'");
    certificado("001", "H", {{1, 10, 1}}, "000011");
    struct Case {
        const char* numero;
        const char* esperado;
    };
    const Case cases[] = {
        {"000021", "el certificado N° 000021 de Dos SA, fila 1 de la hoja de sueldos, mes 3, con "},
        {"000022", "el certificado N° 000022 de Dos SA, fila 2 de la hoja de sueldos, mes 3, con "},
        {"000012", "el certificado N° 000012 de Uno SA, fila 1 de la hoja de sueldos, mes 3, con "},
        {"000011", "el certificado N° 000011 de Uno SA, fila 2 de la hoja de sueldos, mes 3, con "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numero);
        sql("update EDA15 set RENIMPO03 = 0 where TIPOITEM = 'EMP7'");
        sql("update EDA15 set RENIMPO03 = 999999999999999 where NUMCERTI = ?", {QString::fromLatin1(c.numero)});
        EXPECT_EQ(engine::certificadoExcedido().toStdString(),
                  std::string(c.esperado) + "999.999.999.999.999");
    }
}
