#pragma once
// An opened taxpayer with a fresh F22 database and the state of a person of type 7 without regime:
// December UTM 50,000, December UF 30,000, UTA 600,000 (15 UTA 9,000,000), factors 1. Codes and
// details are stored and read as the pages do.
#include <gtest/gtest.h>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/CertificadosSueldos.h"
#include "engine/RecalculoF22.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/PersonaSinRegimen.h"

namespace linestest {

struct LinesTest : ::testing::Test, testsupport::CodigosF22 {
    testsupport::F22Fixture f;
    void SetUp() override {
        gModoRecalculo = 0;
        testsupport::personaSinRegimen(7);
        gRutCarpeta = QStringLiteral("12345678");
        gTopeQuinceUta = 9000000;
        gUfMensual.fill(30000);
        OlvidaTotalSociedadesProfesionales();
        gHayGastosEfectivos = 0;
        gTotalGastosEfectivos = 0;
        gDepreciacionGastos = 0;
        for (double* g :
             {&gRelRentaImponible, &gRelImpuestoRetenido, &gRelDiferenciaImpuesto, &gRelImpuestoActualizado,
              &gRelRentaActualizada, &gRelMayorRetencion, &gRelImpuestoMayorRetencion})
            *g = 0;
    }
    void TearDown() override {
        engine::setObservadorPasos({});
        engine::restablecerPasos();
        OlvidaTotalSociedadesProfesionales();
    }
    static void det(const QString& nombre, double grupo, const QString& v) {
        ASSERT_TRUE(GuardarDetalle(nombre, grupo, v, 1));
    }
    static void det(const QString& nombre, double grupo, double v) {
        det(nombre, grupo, QString::number(v, 'f', 0));
    }
    static QString detTexto(const QString& nombre, double grupo) { return TraerDetalle(nombre, grupo); }
    static double detValor(const QString& nombre, double grupo) {
        return ValorMonto(TraerDetalle(nombre, grupo));
    }
};

}  // namespace linestest
