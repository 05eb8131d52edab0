#pragma once
// The shared worksheet fixture with this family registered and a taxpayer of type 1; the pictures go
// to test-output/worksheets/company_grids.
#include "support/HojasFixture.h"
#include "worksheets/company_grids/RegistroEmpresas.h"

namespace empresas_test {

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/company_grids"), name);
}
using testsupport::clic;

class EmpresasTest : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        gTipoContribuyente = 1;
        worksheets::registrarHojasEmpresas();
    }
};

}  // namespace empresas_test
