#pragma once
// The taxpayer of the credit worksheet tests: the family registered, line 75 code 82 unless a test
// says otherwise, and the helpers that seed codes and detail values.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "support/HojasFixture.h"
#include "worksheets/tax_credits/RegistroCreditos.h"

namespace tax_credits_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/tax_credits"), name);
}

class Creditos : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasCreditos();
        gLineaActual = 75;
        gCodigoActual = 82;
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        HojasTest::TearDown();
    }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    using HojasTest::detalle;
    static void detalle(const char* nombre, int grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
};

}  // namespace tax_credits_test
