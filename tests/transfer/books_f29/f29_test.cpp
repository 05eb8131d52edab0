// The F29 database into the PPM worksheets: the code-36 rows from the twelve monthly returns and the
// code-1791 rows from codes 156 and 157.
#include <gtest/gtest.h>

#include <QFile>
#include <limits>

#include "MeridalTest.h"
#include "engine/PPMRetenciones.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "support/TraspasoFixture.h"
#include "support/ValoresNoValidos.h"
#include "transfer/books_f29/ModTraTlv.h"

namespace {

using testsupport::MeridalTest;
using M = testsupport::MesF29;

// The 13 code-36 rows with their factors and zeros, then the months given ("NUMITEM|C1|...|C15").
QStringList filas36(const std::map<int, QString>& meses) {
    const char* factores[13] = {"1.063", "1.056", "1.054", "1.05", "1.046", "1.043", "1.043",
                                "1.034", "1.031", "1.018", "1.005", "1",     "1"};
    QStringList out;
    for (int i = 0; i <= 12; ++i) {
        const auto it = meses.find(i);
        out << QString::number(i) + '|' + factores[i] + '|' +
                   (it != meses.end() ? it->second : QStringLiteral("0|0|0|0|0|0|0|0|0|0|0|0")) + QStringLiteral("|0|0");
    }
    return out;
}

TEST_F(MeridalTest, EachMonthsF29FillsItsRowOfTheCode36Worksheet) {
    struct Case {
        const char* nombre;
        testsupport::BaseF29 base;
        int regimen;
        std::map<int, QString> esperado;  // row -> C2..C13
    } cases[] = {
        {"regime 1: code 62 with its readjusted amount (May by 1.02)",
         {{{5, {M{{500, 200, 0, 0, 0, 0}}}}}, {}, {}, {}}, 1, {{5, "500|510|200|204|0|0|0|0|0|0|0|0"}}},
        {"regime 3 leaves code 62 out", {{{5, {M{{500, 200, 0, 0, 0, 0}}}}}, {}, {}, {}}, 3,
         {{5, "0|0|200|204|0|0|0|0|0|0|0|0"}}},
        {"January in row 1, December in row 12; row 0 keeps its zeros",
         {{{1, {M{{1, 2, 3, 4, 5, 6}}}}, {12, {M{{10, 0, 0, 0, 0, 0}}}}}, {}, {}, {}}, 1,
         {{1, "1|1|2|2|3|3|4|4|5|5|6|6"}, {12, "10|10|0|0|0|0|0|0|0|0|0|0"}}},
        {"a month without rows keeps its factor and zeros", {{{2, {}}}, {}, {}, {}}, 1, {}},
        {"only a month's first row", {{{7, {M{{1, 0, 0, 0, 0, 0}}, M{{9, 9, 9, 9, 9, 9}}}}}, {}, {}, {}}, 1,
         {{7, "1|1|0|0|0|0|0|0|0|0|0|0"}}},
        {"May without 703: no 703 from May on, April keeps it",
         {{{4, {M{{0, 0, 0, 0, 0, 40}}}}, {5, {M{{0, 0, 0, 0, 0, 0}}}}, {6, {M{{0, 0, 0, 0, 0, 60}}}}}, {5}, {}, {}}, 1,
         {{4, "0|0|0|0|0|0|0|0|0|0|40|40"}}},
        {"nulls are 0",
         {{{8, {M{{QVariant(), QVariant(), 66, QVariant(), QVariant(), QVariant()}}}}}, {}, {}, {}}, 1,
         {{8, "0|0|0|0|66|66|0|0|0|0|0|0"}}},
        {"a negative amount", {{{9, {M{{-100, 0, 0, 0, 0, 0}}}}}, {}, {}, {}}, 1, {{9, "-100|-100|0|0|0|0|0|0|0|0|0|0"}}},
    };
    store::factorActualizacion(5) = 1.02;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(fx.f22Path(), "DELETE FROM EDAXX2018");
        ASSERT_TRUE(testsupport::escribirF29(fx.env, c.base));
        gTipoRegimen = c.regimen;
        EXPECT_EQ(transfer::TraspasaF29DetalleF22(36), 0);
        EXPECT_EQ(filas("74", "36", 15), filas36(c.esperado));
        EXPECT_EQ(gRegimenIdpc, c.regimen);
    }
}

TEST_F(MeridalTest, AnAmountWithDecimalsUnderTheChileanSettings) {
    // The comma of the regional form never reaches a statement: the amount is bound as a number.
    testsupport::BaseF29 b;
    b.meses[3] = {M{{0, 1234.5, 0, 0, 0, 0}}};
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    store::factorActualizacion(3) = 1.01;
    transfer::TraspasaF29DetalleF22(36);
    // 1234.5 x 1.01 = 1246.845, + 0.500001 taken down: 1247.
    EXPECT_EQ(filas("74", "36", 15)[3], "3|1.05|0|0|1234.5|1247|0|0|0|0|0|0|0|0|0|0");
}

// Box 24's rows hold code 1791 (C2, C3) and code 1792 (C4, C5): detail 37 loads the F29 code 156 into
// the first, detail 38 code 157 into the second, and neither touches the other's columns.
TEST_F(MeridalTest, CodesOneFiftySixAndSeven) {
    testsupport::BaseF29 b;
    b.hijas = {{2, "157", 70}, {2, "156", 50}, {12, "156", QVariant()}, {3, "156", 11}, {3, "156", 33}, {1, "999", 5}};
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    store::factorActualizacion(2) = 1.5;
    // The later of two rows of a month stays.
    EXPECT_EQ(transfer::TraspasaF29DetalleF22(37), 0);
    QStringList esperado = {"0|1.063|0|0|0|0",  "1|1.056|0|0|0|0", "2|1.054|50|75|0|0", "3|1.05|33|33|0|0",
                            "4|1.046|0|0|0|0",  "5|1.043|0|0|0|0", "6|1.043|0|0|0|0",   "7|1.034|0|0|0|0",
                            "8|1.031|0|0|0|0",  "9|1.018|0|0|0|0", "10|1.005|0|0|0|0",  "11|1|0|0|0|0",
                            "12|1|0|0|0|0"};
    EXPECT_EQ(filas("24", "1791", 5), esperado);
    // The rows there are kept; 38 fills its own columns.
    testsupport::execSql(fx.f22Path(), "UPDATE EDAXX2018 SET C2 = 1 WHERE IDU = '24' AND NUMITEM = '0'");
    EXPECT_EQ(transfer::TraspasaF29DetalleF22(38), 0);
    esperado[0] = "0|1.063|1|0|0|0";
    esperado[2] = "2|1.054|50|75|70|105";
    EXPECT_EQ(filas("24", "1791", 5), esperado);
}

// An F29 amount that is no amount (infinite, of 30 digits, a word) is not loaded: the load stops naming
// the table, the row and the column, and the month's row keeps its zeros.
TEST_F(MeridalTest, AnF29AmountThatIsNoAmountStopsTheLoadNamingIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const QString base = QStringLiteral(" de la base F29 de QN-Meridal contiene ");
    struct Case {
        const char* nombre;
        testsupport::BaseF29 base;
        const char* cambio;  // a statement run on the F29 database once written (nullptr: none)
        int detalle;
        QString error;
    } cases[] = {
        {"an infinite provisional payment",
         {{{3, {M{{0, inf, 0, 0, 0, 0}}}}}, {}, {}, {}},
         nullptr,
         36,
         "13 El campo ndc152 de la tabla F29_03" + base + "un valor no numérico: inf"},
        {"one of 30 digits",
         {{{3, {M{{0, 0, 123456789012345678901234567890.0, 0, 0, 0}}}}}, {}, {}, {}},
         nullptr,
         36,
         "13 El campo ndc66 de la tabla F29_03" + base +
             "un monto de más de 15 dígitos: 1.2345678901234568e+29"},
        {"a word",
         {{{3, {M{{0, 0, 0, 5, 0, 0}}}}}, {}, {}, {}},
         "UPDATE F29_03 SET ndc70 = 'mucho'",
         36,
         "13 El campo ndc70 de la tabla F29_03" + base + "un valor no numérico: mucho"},
        {"an infinite code 156",
         {{}, {}, {{4, "156", inf}}, {}},
         nullptr,
         37,
         "13 El campo f29Valor de la fila 1 del código 156, mes 4, de la tabla F29_child_1" + base +
             "un valor no numérico: inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        testsupport::execSql(fx.f22Path(), "DELETE FROM EDAXX2018");
        ASSERT_TRUE(testsupport::escribirF29(fx.env, c.base));
        if (c.cambio) testsupport::execSql(testsupport::rutaF29(fx.env), c.cambio);
        EXPECT_EQ(testsupport::errorTraspaso([&] { transfer::TraspasaF29DetalleF22(c.detalle); }), c.error);
        if (c.detalle == 36) {
            EXPECT_EQ(filas("74", "36", 15), filas36({}));
        }
    }
}

// Each month of codes 156 and 157 has its row: a month that is no whole month 1 to 12 stops the load
// naming the row and the value as stored, rather than writing into the factors' row (0, Null), into
// none (-1, 13) or into another month (1.5 into January).
TEST_F(MeridalTest, ACode156Or157OfAMonthThatIsNoMonthStopsTheLoad) {
    std::vector<std::pair<QByteArray, QString>> meses;
    for (const testsupport::ValorNoValido& v : testsupport::mesesNoValidos())
        meses.push_back({v.literal, QString::fromUtf8(v.motivo)});
    for (const char* fuera : {"0", "13", "-1"})
        meses.push_back({fuera, QStringLiteral("un mes inválido: ") + fuera});
    // Detail 37 loads code 156, detail 38 code 157.
    for (const auto& [codigo, detalle] : {std::pair{"156", 37}, std::pair{"157", 38}}) {
        SCOPED_TRACE(codigo);
        for (const auto& [literal, motivo] : meses) {
            SCOPED_TRACE(literal.constData());
            testsupport::execSql(fx.f22Path(), "DELETE FROM EDAXX2018");
            testsupport::BaseF29 b;
            b.hijas = {{4, codigo, 500}};
            ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
            testsupport::execSql(
                testsupport::rutaF29(fx.env),
                QStringLiteral("UPDATE F29_child_1 SET f29Mes = %1").arg(QString::fromLatin1(literal)));
            EXPECT_EQ(testsupport::errorTraspaso([d = detalle] { transfer::TraspasaF29DetalleF22(d); }),
                      QStringLiteral(
                          "13 El campo f29Mes de la fila 1 del código %1 de la tabla F29_child_1 de la base "
                          "F29 de QN-Meridal contiene ")
                              .arg(QLatin1String(codigo)) +
                          motivo);
            EXPECT_EQ(testsupport::scalarSql(
                          fx.f22Path(),
                          "SELECT COUNT(*) FROM EDAXX2018 WHERE IDU = '24' AND CODIGOF22 = '1791' "
                          "AND (C2 <> 0 OR C3 <> 0 OR C4 <> 0 OR C5 <> 0)")
                          .toInt(),
                      0);
        }
    }
}

TEST_F(MeridalTest, AnF29LoadThatFailsStopsWhereItFailed) {
    // A month that is no month stops the load at its row, without the readjustment's warning; the rows
    // written before it stay (the driver's transaction takes them back).
    testsupport::BaseF29 b;
    b.hijas = {{1, "157", 10}, {13, "157", 20}};
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    EXPECT_EQ(
        testsupport::errorTraspaso([] { transfer::TraspasaF29Prestamo(38); }),
        "13 El campo f29Mes de la fila 2 del código 157 de la tabla F29_child_1 de la base F29 de QN-Meridal "
        "contiene un mes inválido: 13");
    EXPECT_EQ(filas("24", "1791", 5).value(1), "1|1.056|0|0|10|10");

    // No F29 database.
    QFile::remove(testsupport::rutaF29(fx.env));
    EXPECT_THROW(transfer::TraspasaF29PPM(), platform::basic::RuntimeError);
}

}  // namespace

// ---- Through the driver of a transfer into the F22 -------------------------------------------------

#include "transfer/certificates/modTraspaso.h"

namespace {

TEST_F(MeridalTest, ADriverRunThatFailsKeepsTheWorksheetsItHad) {
    testsupport::BaseF29 b;
    b.meses[2] = {M{{100, 0, 0, 0, 0, 0}}};
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    transfer::ProdDestino& d = transfer::gProdDestino();
    d.ID = 1;
    d.AgregarProdOrigen(5, QStringLiteral("VOZ"));
    d.ProdOrigenes(1).AgregarDetalle(36, QStringLiteral("Pagos Provisionales Mensuales"), false);
    QString informe;
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(informe, "El traspaso terminó exitosamente.");
    const QStringList cargadas = filas("74", "36", 15);
    ASSERT_EQ(cargadas.size(), 13);

    // The July return cannot be read: the error is reported and the earlier load stays whole.
    b.extra << QStringLiteral("DROP TABLE F29_07");
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    fx.services.expectMessage(platform::vbOK, QStringLiteral("Error Traspaso: no such table: F29_07"));
    transfer::TraspasaDestinoF22(informe);
    EXPECT_EQ(informe, "Ha ocurrido algún error y no pudo hacerse el traspaso.");
    EXPECT_EQ(filas("74", "36", 15), cargadas);
}

// A Meridal transfer replaces what the wizard lists and nothing else: each detail's columns of box 24
// (37 code 1791's, 38 code 1792's) and the PPM rows of code 36 (36); the typed amounts of the rest stay.
TEST_F(MeridalTest, EachDetailReplacesOnlyWhatItWrites) {
    testsupport::BaseF29 b;
    b.meses[2] = {M{{100, 0, 0, 0, 0, 0}}};
    b.hijas = {{2, "156", 40100}, {2, "157", 700}};
    ASSERT_TRUE(testsupport::escribirF29(fx.env, b));
    struct Caso {
        const char* nombre;
        std::vector<short> detalles;
        const char* fila24;  // row 2 of box 24, "NUMITEM|C1|C2|C3|C4|C5"
        bool ppm;            // the code-36 rows were replaced
    };
    const Caso casos[] = {
        {"PPM", {36}, "2|1.054|30230|30230|500|500", true},
        {"code 1791", {37}, "2|1.054|40100|40100|500|500", false},
        {"code 1792", {38}, "2|1.054|30230|30230|700|700", false},
        {"both codes", {37, 38}, "2|1.054|40100|40100|700|700", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // What the user typed: the box 24 rows, with both codes in month 2, and a PPM row.
        testsupport::execSql(fx.f22Path(), "DELETE FROM EDAXX2018");
        ASSERT_TRUE(CrearFilasPPM(kFilasPPMA1791));
        ASSERT_TRUE(CrearFilasPPM(kFilasPPM36));
        testsupport::execSql(
            fx.f22Path(),
            "UPDATE EDAXX2018 SET C2 = 30230, C3 = 30230, C4 = 500, C5 = 500 WHERE IDU = '24' AND "
            "NUMITEM = '2'");
        testsupport::execSql(fx.f22Path(),
                             "UPDATE EDAXX2018 SET C2 = 9, C3 = 9 WHERE IDU = '74' AND NUMITEM = '5'");
        const QStringList ppm = filas("74", "36", 3);
        transfer::ProdDestino& d = transfer::gProdDestino();
        d = transfer::ProdDestino();
        d.ID = 1;
        d.Rut = QStringLiteral("12.345.678-5");
        d.AgregarProdOrigen(5, QStringLiteral("VOZ"));
        for (short detalle : c.detalles)
            d.ProdOrigenes(1).AgregarDetalle(detalle, QStringLiteral("d"), false);
        QString informe;
        transfer::TraspasaDestinoF22(informe);
        EXPECT_EQ(informe, "El traspaso terminó exitosamente.");
        EXPECT_EQ(filas("24", "1791", 5).value(2), c.fila24);
        EXPECT_EQ(filas("74", "36", 3) != ppm, c.ppm);
    }
}

}  // namespace
