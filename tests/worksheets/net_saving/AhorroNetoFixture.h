#pragma once
// The taxpayer of the net-saving worksheet tests: the family registered, line 18 code 111 current;
// December's UF and the UTA a test changes are put back.
#include <gtest/gtest.h>

#include "store/GlobalF22.h"
#include "support/HojasFixture.h"
#include "worksheets/net_saving/RegistroAhorroNeto.h"

namespace ahorro_neto_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/net_saving"), name);
}

class AhorroNeto : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasAhorroNeto();
        gLineaActual = 18;
        gCodigoActual = 111;
        ufDiciembre_ = gUfMensual[11];
        uta_ = gValorUta;
    }
    void TearDown() override {
        gUfMensual[11] = ufDiciembre_;
        gValorUta = uta_;
        HojasTest::TearDown();
    }

private:
    double ufDiciembre_ = 0;
    double uta_ = 0;
};

}  // namespace ahorro_neto_test
