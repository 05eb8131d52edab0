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

namespace resulttest {

struct ResultTest : ::testing::Test {
    testsupport::F22Fixture f;
    void SetUp() override {
        gModoRecalculo = 0;
        gTipoContribuyente = 7;
        gTipoRegimen = 0;
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gRegimenTransparente = 0;
        gRutCarpeta = QStringLiteral("12345678");
        gValorUta = 600000;
        gUltimoTramoIgc = 7;
        gAnioComercial = 2021;
        gTasaReajustePago = 4.2;
        gUtmMensual.fill(50000);
        gUfMensual.fill(30000);
        gFactorActualizacion.fill(1);
    }
    void TearDown() override {
        gMarcaCodigo68 = false;
        gImpuestoAdicional = false;
        gTributaComoPersona = 1;
        engine::setObservadorPasos({});
        engine::restablecerPasos();
    }
    static double cod(double c) { return ValorMonto(TraerCodigo(c)); }
    static void pon(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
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
    static void sql(const QString& s, const QVariantList& p = {}) {
        ASSERT_GE(gConexionF22.execute(s, p), 0) << gConexionF22.errorDescription().toStdString();
    }
    // The two flags that empty most lines, by case.
    static void banderas(bool marca68, bool adicional) {
        gMarcaCodigo68 = marca68;
        gImpuestoAdicional = adicional;
    }
};

}  // namespace resulttest
