#pragma once
// The sections in the main window around a pass: a taxpayer whose pass runs whole (the detail groups
// seeded, December's UF and the UTA set, the sections registered, the pass's own notices answered) and,
// for each section, a taxpayer it is listed for.
#include "engine/InicializaGlobalesF22.h"
#include "pages/PaginasFixture.h"
#include "pages/SeccionesPaginas.h"
#include "shell/SeccionesF22.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace pagestest {

class SeccionesTest : public PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        ASSERT_TRUE(SembrarDetalleCod());
        InicializaGlobalesF22();
        pages::registrarSecciones();
        gUfCierre = 30991;
        gValorUta = 600000;
        // The pass's own notices are not what these tests look at.
        svc.answerAllMessages(platform::vbOK);
    }
};

// Makes the taxpayer the first for whom the section is listed of a person, a company of regime 14 A, of
// the transparency regime, and a large company; false when it is listed for none of them.
inline bool elegirContribuyente(int seccion) {
    struct Contribuyente {
        int tipo;
        int regimen;
        const char* rut;
    };
    static const Contribuyente kContribuyentes[] = {{7, 1, "12345678"}, {7, 3, "12345678"}, {1, 1, "76543210"}};
    for (const Contribuyente& c : kContribuyentes) {
        gTipoContribuyente = c.tipo;
        gTributaComoPersona = c.tipo == 7 ? 1 : 0;
        gTipoRegimen = c.regimen;
        gRutCarpeta = QString::fromLatin1(c.rut);
        if (shell::seccionesAplicables().contains(seccion)) return true;
    }
    return false;
}

}  // namespace pagestest
