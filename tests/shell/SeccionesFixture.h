#pragma once
// A taxpayer taxed as a person, in regime 1, with the administration database the pages read, and
// every section and window of the program registered for the test only: what was registered before
// is given back afterwards, so later tests of the same program see the registry as they left it.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>

#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "pages/SeccionesPaginas.h"
#include "shell/SeccionesF22.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "worksheets/registry/Familias.h"

namespace shelltest {

class SeccionesTest : public ::testing::Test {
protected:
    void SetUp() override {
        f22.createAdmin();
        if (HasFatalFailure()) return;
        gAnioTributario = 2022;
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gTipoContribuyente = 1;
        gTipoRegimen = 1;
        gRutCarpeta = QStringLiteral("12345678");
        for (const shell::SeccionF22& s : shell::seccionesF22())
            secciones_[s.numero] = shell::fabricaSeccion(s.numero);
        hojas_ = pages::hojasRegistradas();
        pages::registrarSecciones();
        worksheets::registrarFamiliasDeHojas();
    }
    void TearDown() override {
        for (const auto& [n, fabrica] : secciones_) shell::registrarSeccion(n, fabrica);
        for (const QString& h : pages::hojasRegistradas())
            if (!hojas_.contains(h)) pages::quitarHoja(h);
    }
    testsupport::F22Fixture f22;

private:
    std::map<int, shell::FabricaSeccion> secciones_;
    QStringList hojas_;
};

}  // namespace shelltest
