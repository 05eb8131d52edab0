// One sale row as both sales worksheets read it: the date check and the readjusted amounts.
#include "worksheets/share_sales/VentaValores.h"

#include <gtest/gtest.h>

#include <array>

#include "store/GlobalF22.h"

namespace venta_valores_test {

using namespace worksheets;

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

TEST(CalculoVenta, ReadjustedByTheMonthOfTheSale) {
    const auto factores = gFactorActualizacion;
    struct Case {
        const char* name;
        double factorMarzo;
        double precio, costo;
        const char* fecha;
        ValoresVenta esperado;
    };
    const Case cases[] = {
        {"1,044", 1.044, 10000000, 8000000, "15/03/2021", {2000000, 10440000, 8352000, 2088000}},
        {"1,05", 1.05, 100, 80, "15/03/2021", {20, 105, 84, 21}},
        {"1,004", 1.004, 100, 80, "15/03/2021", {20, 100, 80, 20}},
        {"no date", 1.05, 100, 80, "", {20, 0, 0, 0}},
        {"no valid date", 1.05, 100, 80, "30/02/2021", {20, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
