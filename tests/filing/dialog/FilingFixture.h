#pragma once
// An opened taxpayer with a fresh F22 database whose header is a complete person (the checks reload
// it through a stand-in for the administration database), the tax values the rules read, and
// helpers to store codes.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "filing/IntGen.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"

namespace filingtest {

// The header of a complete person, taxpayer 12.345.678-5.
inline void personaCompleta() {
    gTributaComoPersona = 1;
    gImpuestoAdicional = false;
    gRutCarpeta = QStringLiteral("12345678");
    gRutContribuyente = QStringLiteral("12.345.678-5");
    gApellidoPaterno = QStringLiteral("PÉREZ");
    gApellidoMaterno = QStringLiteral("SOTO");
    gNombres = QStringLiteral("JUAN");
    gCalle = QStringLiteral("MONEDA");
    gGiro = QStringLiteral("ASESORÍAS");
    gIdRegion = 13;
    gIdComuna = 5;
    gCodActividad = QStringLiteral("692000");
    gIdActividad = 1;
    gEstadoActividad = 1;
    gRutRepresentante.clear();
    gNombreRepresentante.clear();
    gPaternoRepresentante.clear();
    gMaternoRepresentante.clear();
}

class FilingTest : public ::testing::Test {
protected:
    void SetUp() override {
        personaCompleta();
        // Each check reloads the header: the reload puts back the header the test describes.
        filing::setRecargaContribuyente([this] {
            personaCompleta();
            if (cabecera) cabecera();
        });
        gValorUta = 650052;
        gUfMensual.fill(0);
        gUfMensual[11] = 30991.74;
        gTasaReajustePago = 4.2;
        gRegimenTransparente = 0;
        filing::gResultadoEnvio = 0;
    }
    void TearDown() override { filing::setRecargaContribuyente({}); }

    static void pon(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void codigos(std::initializer_list<std::pair<double, double>> valores) {
        for (const auto& [c, v] : valores) pon(c, v);
    }
    static void ponTexto(const QString& clave, const QString& valor) {
        ASSERT_TRUE(GuardarCodigoTexto(clave, 2, valor));
    }

    testsupport::F22Fixture f;
    // What the test changes in the complete person's header, applied at every reload.
    std::function<void()> cabecera;
};

}  // namespace filingtest
