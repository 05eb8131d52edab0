/*
 * Gives the tests of this worksheet family a known starting state on top of the shared fixture:
 * the taxpayer type, a fixed UTA and the registered windows. The UTA is a global, so it is saved
 * before being overwritten and put back before the base class tears down.
 */
#pragma once
// The shared worksheet fixture with this family registered and a taxpayer of type 1; the pictures go
// to test-output/worksheets/simplified_accounting.
#include "support/HojasFixture.h"
#include "support/Printers.h"
#include "worksheets/net_saving/RegistroAhorroNeto.h"
#include "worksheets/simplified_accounting/RegistroContabilidadSimplificada.h"

namespace contabilidad_test {

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/simplified_accounting"), name);
}
using testsupport::clic;

class ContabilidadTest : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        gTipoContribuyente = 1;
        uta_ = gValorUta;
        gValorUta = 700000;
        worksheets::registrarHojasContabilidadSimplificada();
        // The ceiling window Dbx106, opened from Dbx039, comes from the net saving headers, hence
        // this second registration.
        worksheets::registrarHojasAhorroNeto();
    }
    void TearDown() override {
        gValorUta = uta_;
        HojasTest::TearDown();
    }
    // Formatted with no decimals and no exponent, so large amounts are stored digit by digit.
    void detalle12(const char* nombre, double valor) const {
        ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(nombre), 12, QString::number(valor, 'f', 0), 1));
    }

private:
    double uta_ = 0;
};

}  // namespace contabilidad_test
