// One sale row as both sales worksheets read it: the date check and the readjusted amounts.
#include "worksheets/share_sales/VentaValores.h"

#include <gtest/gtest.h>

#include <array>

#include "store/GlobalF22.h"

namespace venta_valores_test {

using namespace worksheets;

// An empty text is the special case: it brings no message but no valid date either, so a caller
// has to check the date and cannot take an empty message as proof of one. A real date in another
// year, such as 15/03/2020, is also handed back as invalid, not just reported.
TEST(FechaVenta, DatesOfTheIncomeYear) {
    struct Case {
        const char* texto;
        const char* mensaje;  // "" accepted
        bool fecha;
    };
    const Case cases[] = {
        {"15/03/2021", "", true},
        {"99/99/2021", "El dato ingresado no es una Fecha Valida", false},
        {"30/02/2021", "El dato ingresado no es una Fecha Valida", false},
        {"15/03/2020", "El Año debe ser igual a 2021", false},
        {"15/03/21", "El Año debe ser igual a 2021", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texto);
        const FechaVenta f = leerFechaVenta(QString::fromLatin1(c.texto), 2021);
        EXPECT_EQ(f.mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(f.fecha.isValid(), c.fecha);
    }
}

// The plain gain is price less cost and needs no date. The three readjusted amounts need the
// month's factor, so without a valid date they are 0 while the gain stays 20.
TEST(CalculoVenta, ReadjustedByTheMonthOfTheSale) {
    // A copy of the global factors, put back on the last line. The loop uses EXPECT and not
    // ASSERT, so a failing case still reaches that restore and later tests see the original
    // factors.
    const auto factores = gFactorActualizacion;
    struct Case {
        const char* name;
        double factorMarzo;
        double precio, costo;
        const char* fecha;
        ValoresVenta esperado;
    };
    // Amounts are rounded to whole pesos: with 1.004, 100 becomes 100.4 and then 100, 80 becomes
    // 80.32 and then 80, and the readjusted gain is 20.
    const Case cases[] = {
        {"1,044", 1.044, 10000000, 8000000, "15/03/2021", {2000000, 10440000, 8352000, 2088000}},
        {"1,05", 1.05, 100, 80, "15/03/2021", {20, 105, 84, 21}},
        {"1,004", 1.004, 100, 80, "15/03/2021", {20, 100, 80, 20}},
        {"no date", 1.05, 100, 80, "", {20, 0, 0, 0}},
        {"no valid date", 1.05, 100, 80, "30/02/2021", {20, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // March sits in slot 3 of this array although its month index is 2, so code that used the
        // month index directly would read the wrong factor.
        gFactorActualizacion[3] = c.factorMarzo;  // March: month index 2
        const ValoresVenta v = calcularVenta(c.precio, c.costo, QString::fromLatin1(c.fecha));
        EXPECT_EQ(v.mayorValor, c.esperado.mayorValor);
        EXPECT_EQ(v.precioAct, c.esperado.precioAct);
        EXPECT_EQ(v.costoAct, c.esperado.costoAct);
        EXPECT_EQ(v.mayorValorAct, c.esperado.mayorValorAct);
    }
    gFactorActualizacion = factores;
}

}  // namespace venta_valores_test

namespace venta_valores_test {

// A gain's share is its part of the sum of gains, rounded to two decimals, and is applied to the
// net non-related result. That compensated amount is then split by received over readjusted price.
// First case: 10,000,000 of 30,000,000 is 33.33 %, which of 27,000,000 is 8,999,100; 13,332,000 of
// 40,000,000 received makes 2,999,400 perceived and the remaining 5,999,700 deferred.
TEST(Compensacion, GainsOffsetWithLossesAboveTheCap) {
    struct Fila {
        double porcentaje, compensado, percibido, diferido;
    };
    struct Case {
        const char* name;
        double t, n, p;
        std::vector<GananciaNoRelacionada> ganancias;
        std::vector<Fila> esperado;  // empty: nothing compensated
    };
    const double tope = 6000000;
    // The cap is compared with the first amount alone: 6,000,000 yields no rows and 6,000,001
    // does. In the case of three equal gains the second amount, 3,000,000, is under the cap, yet
    // the rows come out because the first is 10,000,000. A negative second amount still gives a
    // row, with its share and zero amounts.
    const Case cases[] = {
        {"two gains and a loss",
         27000000,
         27000000,
         30000000,
         {{10000000, 13332000, 40000000}, {20000000, 0, 30000000}},
         {{33.33, 8999100, 2999400, 5999700}, {66.67, 18000900, 0, 18000900}}},
        {"shares 60/40, half of the first received",
         7000000,
         7000000,
         7000000,
         {{4200000, 5000000, 10000000}, {2800000, 0, 9000000}},
         {{60, 4200000, 2100000, 2100000}, {40, 2800000, 0, 2800000}}},
        {"three equal gains",
         9000000 - 6000000 + 7000000,
         3000000,
         9000000,
         {{3000000, 0, 1}, {3000000, 0, 1}, {3000000, 0, 1}},
         {{33.33, 999900, 0, 999900}, {33.33, 999900, 0, 999900}, {33.33, 999900, 0, 999900}}},
        {"total at the cap", 6000000, 6000000, 6000000, {{6000000, 0, 1}}, {}},
        {"one peso above the cap", 6000001, 6000001, 6000001, {{6000001, 0, 1}}, {{100, 6000001, 0, 6000001}}},
        {"non-related result below 0", 8000000, -1000000, 2000000, {{2000000, 0, 1}}, {{100, 0, 0, 0}}},
        {"readjusted price 0: all deferred", 7000000, 7000000, 7000000, {{7000000, 500, 0}},
         {{100, 7000000, 0, 7000000}}},
        {"whole price received", 7000000, 7000000, 7000000, {{7000000, 9000000, 9000000}},
         {{100, 7000000, 7000000, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = compensar(c.t, c.n, c.p, tope, c.ganancias);
        // Stops the case on a size mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(r.size(), c.esperado.size());
        double total = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(r[i].porcentaje, c.esperado[i].porcentaje);
            EXPECT_EQ(r[i].compensado, c.esperado[i].compensado);
            EXPECT_EQ(r[i].percibido, c.esperado[i].percibido);
            EXPECT_EQ(r[i].diferido, c.esperado[i].diferido);
            total += r[i].compensado;
        }
        // Two-decimal shares are off by at most 0.005 % each, so a tolerance of 0.01 % per row is
        // enough. The case of three equal gains is not checked here because its first two amounts
        // differ.
        if (!r.empty() && c.n > 0 && c.n == c.t) {
            // Only non-related rows: the compensated gains add up to the net result, up to the
            // rounding of the shares.
            EXPECT_NEAR(total, c.n, c.n * 0.0001 * double(r.size()));
        }
    }
}

}  // namespace venta_valores_test
