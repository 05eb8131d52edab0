// The transfer into the F22: the clearing and loading passes in the model's order, the result text,
// the failure path that keeps nothing of the transfer, and the clearing routines on a fixture database.
#include <gtest/gtest.h>

#include "engine/AccesoMotor.h"
#include "engine/CertificadosSueldos.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/certificates/modTraspaso.h"
#include "transfer/wizard/modPlantilla.h"

namespace {

using transfer::gProdDestino;

// The origins are replaced by callbacks that write their detail into llamadas, so a test sees
// which loads were asked for, and in what order, without the origin products. Tests that need a
// load to write rows or fail put in a callback of their own.
class Conductor : public ::testing::Test {
protected:
    testsupport::F22Fixture fx;
    transfer::OrigenesTraspaso origenes;
    QStringList llamadas;

    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        ASSERT_TRUE(AbrirBaseF22());
        // What is set is the address of a member, so TearDown takes it back before the fixture
        // object is gone.
        transfer::setOrigenesTraspaso(&origenes);
        origenes.cargaCertificados = [this](int d) { llamadas << QStringLiteral("cert%1").arg(d); };
        origenes.traspasaF29 = [this](int d) { llamadas << QStringLiteral("f29:%1").arg(d); };
        origenes.traspasaZor = [this](int d, const QString& c) { llamadas << QStringLiteral("zor%1@%2").arg(d).arg(c); };
        gProdDestino() = transfer::ProdDestino();
        gProdDestino().ID = 1;
    }
    void TearDown() override { transfer::setOrigenesTraspaso(nullptr); }

    // Origins are appended and counted from 1, so the total after the append is the number of the
    // one just added. Its details are added in the order given.
    void origen(short id, QList<short> detalles, const QString& carpeta = {}) {
        gProdDestino().AgregarProdOrigen(id, "o");
        transfer::ProdOrigen& o = gProdDestino().ProdOrigenes(gProdDestino().TotalProdOrigenes());
        o.DirTmp = carpeta;
        for (short d : detalles) o.AgregarDetalle(d, "d", false);
    }
    // A -1 stands for a result without rows, which no COUNT gives, so it cannot pass for an
    // expected figure.
    int filas(const QString& sql) {
        const auto rs = gConexionF22.query(sql);
        EXPECT_TRUE(rs.isOpen()) << gConexionF22.errorDescription().toStdString();
        return rs.eof() ? -1 : rs.field(0).toInt();
    }
    void fila(const QString& sql) { ASSERT_GE(gConexionF22.execute(sql), 0) << gConexionF22.errorDescription().toStdString(); }
};

TEST_F(Conductor, PassesRunInTheModelsOrderAndTheResultIsSuccess) {
    // Which loads are asked for depends on origin, detail and RUT. Origin 2 loads 7 and 8 but not
    // 28; origin 5 loads 36 for both RUTs, and 37 and 38 for 12345678 but not for 76543210; origin
    // 3 gets its folder along with the detail. Origin 4 clears and loads nothing, so in the last
    // case just origin 2's call appears.
    struct Case {
        const char* nombre;
        QString rut;
        std::vector<std::pair<short, QList<short>>> modelo;
        QStringList llamadas;
    } cases[] = {
        {"empty model", "12345678", {}, {}},
        {"certificates fees and wages", "12345678", {{2, {7, 8, 28}}}, {"cert7", "cert8"}},
        {"Meridal person", "12345678", {{5, {36, 37, 38, 40}}}, {"f29:36", "f29:37", "f29:38"}},
        {"Meridal legal entity", "76543210", {{5, {36, 37, 38}}}, {"f29:36"}},
        {"ZOR", "12345678", {{3, {11, 35, 36}}}, {"zor11@/z", "zor35@/z"}},
        {"tax planning clears only", "12345678", {{4, {3, 6}}, {2, {7}}}, {"cert7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gRutCarpeta = c.rut;
        gProdDestino().EliminarProdOrigenes();
        for (const auto& [id, dets] : c.modelo) origen(id, dets, "/z");
        llamadas.clear();
        // A starting text, so that the result is seen to be written even for a model without
        // origins.
        QString informe = "sin asignar";
        transfer::TraspasaDestinoF22(informe);
        EXPECT_EQ(informe, "El traspaso terminó exitosamente.");
        EXPECT_EQ(llamadas, c.llamadas);
    }
    EXPECT_TRUE(fx.services.messages().empty());
}

TEST_F(Conductor, ClearingRunsBeforeEveryLoadAndReplacesTheRows) {
    fila("INSERT INTO EDAXX (IDU) VALUES ('03')");
    fila("INSERT INTO EDAXX (IDU) VALUES ('66')");
    fila("INSERT INTO EDAXX (IDU) VALUES ('06')");
    // The check sits inside the load because that is the moment that counts: when detail 3 is
    // loaded, the old IDU 03 row must be gone already. After the run the old and the new row would
    // look the same.
    origenes.cargaCertificados = [this](int d) {
        if (d == 3) {
            EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX WHERE IDU = '03'"), 0);
        }
        fila(QStringLiteral("INSERT INTO EDAXX (IDU) VALUES ('%1')").arg(d == 3 ? "03" : "66"));
    };
    origen(2, {3, 6});
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    // The second run meets the rows of the first. Without the clearing before the load, the counts
    // of 03 and 66 would be 2.
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX WHERE IDU = '03'"), 1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX WHERE IDU = '66'"), 1);
    EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX WHERE IDU = '06'"), 1);  // detail 6 leaves IDU 06 alone
}

TEST_F(Conductor, AnErrorKeepsNothingOfTheTransferAndSaysSo) {
    fila("INSERT INTO EDAXX (IDU) VALUES ('03')");
    // The old row is cleared, detail 3 adds one and detail 4 another before it raises, so without
    // the rollback there would be two rows; the 1 at the end is the row from before the transfer.
    origenes.cargaCertificados = [this](int d) {
        fila("INSERT INTO EDAXX (IDU) VALUES ('03')");
        if (d == 4) throw platform::basic::RuntimeError(3021, "No hay registro actual.");
    };
    origen(2, {3, 4});
    fx.services.expectMessage(platform::vbOK, "Error Traspaso: No hay registro actual.");
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(informe, "Ha ocurrido algún error y no pudo hacerse el traspaso.");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX WHERE IDU = '03'"), 1);  // the row of before, alone
    // A transaction left open would take in whatever is written next.
    EXPECT_FALSE(gConexionF22.inTransaction());
}

TEST_F(Conductor, ALegalEntityKeepsItsF29RowsOfDetails37And38) {
    fila("INSERT INTO EDAXX2018 (IDU, CODIGOF22, C2, C3, C4, C5) VALUES ('24', '1791', 5, 5, 7, 7)");
    // The RUT for which nothing is cleared comes first, since the other run zeroes C2 and C3 of
    // the same row. The row itself stays in both: detail 37 sets columns to 0 and does not delete.
    const struct Case {
        const char* rut;
        int quedan;
        QStringList cargas;
    } cases[] = {{"76543210", 1, {}}, {"12345678", 0, {"f29:37"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rut);
        gRutCarpeta = c.rut;
        gProdDestino().EliminarProdOrigenes();
        origen(5, {37});
        llamadas.clear();
        QString informe;
        transfer::TraspasaDestinoF22(informe);
        EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX2018 WHERE CODIGOF22 = '1791' AND C2 = 5 AND C3 = 5"),
                  c.quedan);
        // Code 1792's columns belong to detail 38: 37 leaves them.
        EXPECT_EQ(filas("SELECT COUNT(*) FROM EDAXX2018 WHERE CODIGOF22 = '1791' AND C4 = 7 AND C5 = 7"), 1);
        EXPECT_EQ(llamadas, c.cargas);
    }
}

TEST_F(Conductor, WageZonaAmountsGiveOneNotice) {
    // Two loads add 1000 each to the shared total, and the notice comes once for the transfer, not
    // once per detail.
    origenes.cargaCertificados = [](int) { transfer::gTotalZonaSueldos += 1000; };
    origen(2, {8, 7});
    fx.services.expectMessage(platform::vbOK, "Mayor Retención por Impuesto Unico");
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(fx.services.messages().size(), 1u);
    EXPECT_EQ(fx.services.messages()[0].icon(), platform::vbInformation);
}

TEST_F(Conductor, ClearingRoutinesLeaveTheRowsTheyDoNotOwn) {
    fila("INSERT INTO EDA99 (Tratmpre, NUMITEM) VALUES ('EMP5', 1)");
    fila("INSERT INTO EDA99 (Tratmpre, NUMITEM) VALUES ('EMP7', 1)");
    fila("INSERT INTO EDA00 (TiValMes) VALUES ('GASACT')");
    fila("INSERT INTO EDA00 (TiValMes) VALUES ('CONSIM')");
    fila("INSERT INTO EDA11 (TIPOITEM) VALUES ('EMP5')");
    fila("INSERT INTO EDA15 (TIPOITEM) VALUES ('EMP7')");
    fila("INSERT INTO EDAXX2018 (IDU, CODIGOF22) VALUES ('74', '36')");
    fila("INSERT INTO EDAXX2018 (IDU, CODIGOF22, C2, C3, C4, C5) VALUES ('24', '1791', 5, 5, 7, 7)");
    fila("INSERT INTO EDAXX2018 (IDU, CODIGOF22) VALUES ('01', '1')");
    // Two stored details with 5, each zeroed by another routine: Rebaja06 by the fee clearing in
    // the table, DETL75L1RERB by BorraDetalleRetencion at the end.
    ASSERT_TRUE(GuardarDetalle("Rebaja06", 25, QStringLiteral("5"), 1));
    ASSERT_TRUE(GuardarDetalle("DETL75L1RERB", 18, QStringLiteral("5"), 1));
    // As the empty routines do nothing, those cases look at other rows after the run above them.
    // Meridal 38 also counts on Meridal 37 having run: it expects C2 and C3 at 0 already.
    const struct Case {
        const char* nombre;
        std::function<void()> rutina;
        QString consulta;
        int quedan;
    } cases[] = {
        {"fees: EDA99 EMP5", transfer::BorraHonorariosF22, "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'EMP5'", 0},
        {"fees keep EMP7", [] {}, "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'EMP7'", 1},
        {"fees: EDA00 GASACT", [] {}, "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'GASACT'", 0},
        {"fees keep CONSIM", [] {}, "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'CONSIM'", 1},
        {"fees: EDA11", [] {}, "SELECT COUNT(*) FROM EDA11", 0},
        {"wages", transfer::BorraSueldosF22, "SELECT COUNT(*) FROM EDA15", 0},
        {"Meridal 36", transfer::BorraEdaxx2018Codigo36, "SELECT COUNT(*) FROM EDAXX2018 WHERE CODIGOF22 = '36'", 0},
        // Box 24's rows stay: each detail zeroes its own code's columns.
        {"Meridal 37", [] { transfer::BorraEdaxx2018Codigo1791(37); },
         "SELECT COUNT(*) FROM EDAXX2018 WHERE C2 = 0 AND C3 = 0 AND C4 = 7 AND C5 = 7", 1},
        {"Meridal 38", [] { transfer::BorraEdaxx2018Codigo1791(38); },
         "SELECT COUNT(*) FROM EDAXX2018 WHERE C2 = 0 AND C3 = 0 AND C4 = 0 AND C5 = 0", 1},
        {"certificates 1", transfer::BorraEdaxx2018Idu01, "SELECT COUNT(*) FROM EDAXX2018 WHERE IDU = '01'",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        c.rutina();
        EXPECT_EQ(filas(c.consulta), c.quedan);
    }
    EXPECT_EQ(TraerDetalle("Rebaja06", 25), "0");
    transfer::BorraDetalleRetencion(31);
    EXPECT_EQ(TraerDetalle("DETL75L1RERB", 18), "0");
}

// The certificates' fee detail clears more than the fee certificates: the APV of line 20 and its
// institutions, the effective expenses, the employer's APV and the APVC. Each place it empties is named,
// before the run, by the line and code the user reads it on and its amount; what it keeps (the wage
// side) is not named.
TEST_F(Conductor, TheFeeDetailEmptiesExactlyThePlacesItNames) {
    // Each place is one row to insert, the count that finds it again and the text that must name
    // it. A null text marks a row the fee detail has to leave, so the count expected after the run
    // is 1 there and 0 elsewhere.
    const struct Lugar {
        const char* fila;
        const char* consulta;
        const char* cifra;  // how the figures name it; nullptr: not cleared, not named
    } lugares[] = {
        {"INSERT INTO EDAXX (IDU, NOMBRELA, RENTAC) VALUES ('07', 'Sociedad', 70)",
         "SELECT COUNT(*) FROM EDAXX WHERE IDU = '07'", "Códigos 958 y 959: fila de Sociedad: 70"},
        {"INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('EMP5', 1, 'Pagador')",
         "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'EMP5'",
         "Línea 7, código 110: pagador de honorarios Pagador"},
        {"INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('EMP6', 1, 'Otro')",
         "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'EMP6'",
         "Línea 7, código 110: pagador de otras rentas Otro"},
        {"INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('APVO', 1, 'AFP A')",
         "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'APVO'",
         "Recuadro N°1, código 770: institución del APV AFP A"},
        {"INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('REAP', 1, 'AFP B')",
         "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'REAP'",
         "Línea 20, código 765: institución del APV descontado por el empleador AFP B"},
        {"INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('APCV', 1, 'AFP C')",
         "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'APCV'",
         "Línea 20, código 765: institución del APVC AFP C"},
        {"INSERT INTO EDA00 (TiValMes, MES01) VALUES ('GASACT', 10)",
         "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'GASACT'",
         "Recuadro N°1, código 465: gastos efectivos de cada mes: 10"},
        {"INSERT INTO EDA00 (TiValMes, MES00) VALUES ('APVOLU', 20)",
         "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'APVOLU'",
         "Recuadro N°1, código 770: depósitos de cada mes del APV: 20"},
        {"INSERT INTO EDA00 (TiValMes, MES00) VALUES ('APVOBL', 30)",
         "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'APVOBL'",
         "Recuadro N°1, código 770: depósitos obligatorios de cada mes del APV: 30"},
        {"INSERT INTO EDA00 (TiValMes, MES12) VALUES ('REAPCV', 40)",
         "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'REAPCV'",
         "Línea 20, código 765: montos de cada mes del APV descontado por el empleador: 40"},
        {"INSERT INTO EDA00 (TiValMes, MES01) VALUES ('APCVOL', 50)",
         "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'APCVOL'",
         "Línea 20, código 765: depósitos de cada mes del APVC: 50"},
        {"INSERT INTO EDA11 (TIPOITEM, NUMCERTI, RENTA03) VALUES ('EMP5', '000009', 60)",
         "SELECT COUNT(*) FROM EDA11 WHERE TIPOITEM = 'EMP5'",
         "Línea 7, código 110: certificado de honorarios N° 000009: 60"},
        {"INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('EMP7', 1, 'Empleador')",
         "SELECT COUNT(*) FROM EDA99 WHERE Tratmpre = 'EMP7'", nullptr},
        {"INSERT INTO EDA15 (TIPOITEM, RENIMPO01) VALUES ('EMP7', 80)",
         "SELECT COUNT(*) FROM EDA15 WHERE TIPOITEM = 'EMP7' AND NUMITEM IS NULL", nullptr},
        {"INSERT INTO EDA00 (TiValMes, MES01) VALUES ('CONSIM', 90)",
         "SELECT COUNT(*) FROM EDA00 WHERE TiValMes = 'CONSIM'", nullptr},
    };
    for (const Lugar& l : lugares) fila(QString::fromLatin1(l.fila));
    ASSERT_TRUE(GuardarDetalle("Rebaja06", 25, QStringLiteral("5"), 1));
    // Taken before the transfer, since the texts are made from the rows present and these are gone
    // afterwards. The numbers are destination 1, origin 2 and detail 7, the same as the model set
    // up below.
    const QStringList cifras = transfer::cifrasLimpieza(1, 2, 7);
    const QString nombradas = cifras.join(u'\n');
    // A load that writes nothing, so the counts show the clearing alone.
    origenes.cargaCertificados = [](int) {};
    origen(2, {7});
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    ASSERT_EQ(informe, "El traspaso terminó exitosamente.");
    int esperadas = 1;  // the depreciation
    for (const Lugar& l : lugares) {
        SCOPED_TRACE(l.consulta);
        // The EDA15 row is looked up with a null NUMITEM, which keeps out month-total rows, whose
        // NUMITEM is 000, +00 or -00.
        EXPECT_EQ(filas(QString::fromLatin1(l.consulta)), l.cifra ? 0 : 1);
        if (l.cifra) {
            ++esperadas;
            EXPECT_TRUE(cifras.contains(QString::fromUtf8(l.cifra))) << nombradas.toStdString();
        }
    }
    // The size closes the comparison in the other direction: twelve places and the depreciation
    // make 13, so a text for a place not in the table would fail here.
    EXPECT_EQ(cifras.size(), esperadas) << nombradas.toStdString();
    EXPECT_FALSE(nombradas.contains(QStringLiteral("Empleador")));
    EXPECT_EQ(TraerDetalle("Rebaja06", 25), "0");
    EXPECT_TRUE(cifras.contains(QStringLiteral("Recuadro N°1, código 465: depreciación: 5")));
    // Nothing is named when nothing is there.
    EXPECT_TRUE(transfer::cifrasLimpieza(1, 2, 7).isEmpty());
    // The tax planning's fee detail runs the same fee side and names it alike.
    EXPECT_EQ(transfer::textosLimpieza(1, 4, 6), transfer::textosLimpieza(1, 2, 7).mid(1));
}

// The wage detail names each typed certificate by number, employer and the size of its year (a projected
// month is stored negated); the month-total rows the program keeps beside them are not named, nor counted.
TEST_F(Conductor, TheWageDetailNamesTheCertificatesNotTheirMonthTotals) {
    // One employer with one typed certificate, and three total rows with NUMITEM 000, +00 and -00
    // and no certificate number.
    for (const char* f : {
             "INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('EMP7', '001', 'Servicios Norte')",
             "INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO01, RENIMPO06, RENIMPO12) "
             "VALUES ('EMP7', '001', '000012', 1000, -500, 2000)",
             "INSERT INTO EDA15 (TIPOITEM, NUMITEM, RENIMPO01, RENIMPO12) VALUES ('EMP7', '000', 1500, 2000)",
             "INSERT INTO EDA15 (TIPOITEM, NUMITEM, RENIMPO01, RENIMPO12) VALUES ('EMP7', '+00', 1600, 2000)",
             "INSERT INTO EDA15 (TIPOITEM, NUMITEM, RENIMPO01) VALUES ('EMP7', '-00', 0)",
         })
        fila(QString::fromLatin1(f));
    // The year is summed by size: 1000, 500 for the negated month and 2000 make 3.500. Summed with
    // its sign, the month would give 2.500.
    EXPECT_EQ(transfer::cifrasLimpieza(1, 2, 8),
              (QStringList{"Línea 12, código 1098: empleador Servicios Norte",
                           "Línea 12, código 1098: certificado de sueldos N° 000012 de Servicios Norte: 3.500"}));
}

// A wage certificate typed with a month of 999.999.999.999.999 makes a readjusted year of 16 digits: the
// step that sums the certificates refuses it naming the certificate, its row and month (not a figure the
// pass writes from it), and so does any transfer, which runs that step before it commits.
TEST_F(Conductor, AYearPast15DigitsIsRefusedNamingTheCertificateItCameFrom) {
    // The factors are global and are put back at the end. At 1.05 the amount of
    // 999.999.999.999.999, still 15 digits, becomes about 1.050.000.000.000.000, which has 16.
    std::array<double, 12> factores{};
    for (int m = 0; m < 12; ++m) {
        factores[size_t(m)] = store::factorActualizacion(m);
        store::factorActualizacion(m) = 1.05;
    }
    // Just item 002 gets an employer row, and certificate 000003 with 10 is within the limit: the
    // text has to pick out the second certificate and find its employer by NUMITEM.
    fila("INSERT INTO EDA99 (Tratmpre, NUMITEM, NOMBRELA) VALUES ('EMP7', '002', 'Empresa SA')");
    fila(
        "INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO01) VALUES ('EMP7', '001', '000003', 'H', 10)");
    fila(
        "INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, RENIMPO09) VALUES ('EMP7', '002', '000007', 'H', "
        "999999999999999)");
    const QString fuente =
        "el certificado N° 000007 de Empresa SA, fila 1 de la hoja de sueldos, mes 9, con "
        "999.999.999.999.999";
    // This call tells the source without raising, and gives an empty text when nothing is over the
    // limit; the summing step raises with the same wording inside.
    EXPECT_EQ(engine::certificadoExcedido(), fuente);
    try {
        TotalizaCertificadosSueldos(false);
        // Reached when nothing was raised; without it the test would pass in silence.
        ADD_FAILURE() << "no refusal";
    } catch (const engine::ErrorMotor& e) {
        EXPECT_EQ(e.descripcion(),
                  "Los certificados de sueldos llevan un monto del año a más de 15 dígitos, que la "
                  "declaración no puede llevar: " +
                      fuente + ".");
    }
    origenes.cargaCertificados = [](int) {};
    // The load of detail 3 writes nothing here, yet the transfer is refused: the figure was in the
    // base before it began.
    origen(2, {3});
    fx.services.expectMessage(platform::vbOK,
                              "Error Traspaso: Los certificados de sueldos llevan un monto del año a "
                              "más de 15 dígitos, que la declaración no puede llevar: " +
                                  fuente);
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(informe, "Ha ocurrido algún error y no pudo hacerse el traspaso.");
    // Within 15 digits nothing is named.
    fila("UPDATE EDA15 SET RENIMPO09 = 99999999999999 WHERE NUMCERTI = '000007'");
    // At the factor 1.05, 99.999.999.999.999 becomes about 104.999.999.999.999, which has 15
    // digits, so the same certificate now passes.
    EXPECT_EQ(engine::certificadoExcedido(), "");
    EXPECT_NO_THROW(TotalizaCertificadosSueldos(false));
    for (int m = 0; m < 12; ++m) store::factorActualizacion(m) = factores[size_t(m)];
}

TEST_F(Conductor, FeeClearingGoesOnAfterAFailingStep) {
    // With EDA99 gone, the part of the clearing that works on it fails. The number of messages is
    // left open, and the EDA11 row being deleted shows that a failure in one table does not keep
    // the others from being cleared.
    fila("DROP TABLE EDA99");
    fila("INSERT INTO EDA11 (TIPOITEM) VALUES ('EMP5')");
    fx.services.answerAllMessages(platform::vbOK);
    transfer::BorraHonorariosF22();
    EXPECT_EQ(filas("SELECT COUNT(*) FROM EDA11"), 0);
}

TEST_F(Conductor, ZorClearingResetsItsCodes) {
    // Three codes are left at 5, and the four details together must bring them to 0. Code 1192 is
    // not set here and must read 0 as well.
    GuardarCodigo(923, 1, 5);
    GuardarCodigo(1193, 1, 5);
    GuardarCodigo(1660, 1, 5);
    transfer::BorraDetalleZorF22(33);
    transfer::BorraDetalleZorF22(11);
    transfer::BorraDetalleZorF22(16);
    transfer::BorraDetalleZorF22(19);
    EXPECT_EQ(TraerCodigo(923), "0");
    EXPECT_EQ(TraerCodigo(1193), "0");
    EXPECT_EQ(TraerCodigo(1660), "0");
    EXPECT_EQ(TraerCodigoTexto("1192"), "0");
}

TEST_F(Conductor, ZorClearingStopsAtTheFirstFailureWithOneMessage) {
    // Without DetalleCod the clearing of a code fails. Unlike the fee clearing, which goes on,
    // this one gives up there, and the single message shows it.
    fila("DROP TABLE DetalleCod");
    fx.services.expectMessage(platform::vbOK, "Error al borrar para traspaso para F22 ");
    transfer::BorraDetalleZorF22(28);
    EXPECT_EQ(fx.services.messages().size(), 1u);
}

}  // namespace
