#pragma once
// An opened taxpayer with a fresh F22 database and the taxpayer state of a person of type 7 without
// regime, for the recalculation and its procedures. Codes are stored and read as the pages do.
#include <gtest/gtest.h>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/RecalculoF22.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

namespace enginetest {

struct EngineTest : ::testing::Test {
    testsupport::F22Fixture f;
    void SetUp() override {
        gModoRecalculo = 0;
        gTipoContribuyente = 7;
        gTipoRegimen = 0;
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gRegimenTransparente = 0;
        gValorUta = 600000;
        gAnioComercial = 2021;
        gUtmMensual.fill(50000);
        gFactorActualizacion.fill(1);
    }
    void TearDown() override {
        engine::setObservadorPasos({});
        engine::restablecerPasos();
    }
    static double cod(double c) { return ValorMonto(TraerCodigo(c)); }
    static void pon(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void det(const QString& nombre, double grupo, const QString& v) {
        ASSERT_TRUE(GuardarDetalle(nombre, grupo, v, 1));
    }
    // Whether a number column of the store keeps a word written into it: a file does, a server's column
    // refuses it, so that there no word is ever read from one.
    static bool numerosGuardanPalabras() { return !testsupport::TestEnv::enServidor(); }
    static void sql(const QString& s, const QVariantList& p = {}) {
        ASSERT_GE(gConexionF22.execute(s, p), 0) << gConexionF22.errorDescription().toStdString();
    }
};

}  // namespace enginetest
