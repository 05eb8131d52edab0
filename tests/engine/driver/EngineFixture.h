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
#include "support/PersonaSinRegimen.h"

namespace enginetest {

struct EngineTest : ::testing::Test, testsupport::CodigosF22 {
    testsupport::F22Fixture f;
    void SetUp() override {
        gModoRecalculo = 0;
        testsupport::personaSinRegimen(7);
    }
    void TearDown() override {
        engine::setObservadorPasos({});
        engine::restablecerPasos();
    }
    static void det(const QString& nombre, double grupo, const QString& v) {
        ASSERT_TRUE(GuardarDetalle(nombre, grupo, v, 1));
    }
    // Whether a number column of the store keeps a word written into it: a file does, a server's column
    // refuses it, so that there no word is ever read from one.
    static bool numerosGuardanPalabras() { return !testsupport::TestEnv::enServidor(); }
};

}  // namespace enginetest
