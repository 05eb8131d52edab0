#pragma once
// An opened taxpayer with a fresh F22 database and the state of a person of type 7 without regime,
// for the line computations of the taxable base, the credits, the sole taxes and the result.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/RecalculoF22.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/PersonaSinRegimen.h"

namespace resulttest {

struct ResultTest : ::testing::Test, testsupport::CodigosF22 {
    testsupport::F22Fixture f;
    void SetUp() override {
        gModoRecalculo = 0;
        testsupport::personaSinRegimen(7);
        gRutCarpeta = QStringLiteral("12345678");
        gUltimoTramoIgc = 7;
        gTasaReajustePago = 4.2;
        gUfMensual.fill(30000);
    }
    void TearDown() override {
        gMarcaCodigo68 = false;
        gImpuestoAdicional = false;
        gTributaComoPersona = 1;
        engine::setObservadorPasos({});
        engine::restablecerPasos();
    }
    // Several codes at once.
    static void codigos(std::initializer_list<std::pair<double, double>> valores) {
        for (const auto& [c, v] : valores) pon(c, v);
    }
    // Codes a case of a table must not inherit from the case before.
    static void ceros(std::initializer_list<double> lista) {
        for (double c : lista) pon(c, 0);
    }
    static void det(const QString& nombre, double grupo, const QString& v) {
        ASSERT_TRUE(GuardarDetalle(nombre, grupo, v, 1));
        ASSERT_EQ(TraerDetalle(nombre, grupo), store::normalizarValorDetalle(v)) << nombre.toStdString();
    }
    // The two flags that empty most lines, by case.
    static void banderas(bool marca68, bool adicional) {
        gMarcaCodigo68 = marca68;
        gImpuestoAdicional = adicional;
    }
};

}  // namespace resulttest
