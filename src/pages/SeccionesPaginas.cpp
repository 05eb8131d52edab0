#include "pages/SeccionesPaginas.h"

#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_8_2018.h"
#include "shell/SeccionesF22.h"

namespace pages {

void registrarSecciones() {
    shell::registrarSeccion(1, [](QWidget* owner) { return new Form22_1_2021(owner); });
    shell::registrarSeccion(2, [](QWidget* owner) { return new Form22_2_2018(owner); });
    shell::registrarSeccion(3, [](QWidget* owner) { return new Form22_3_2018(owner); });
    shell::registrarSeccion(5, [](QWidget* owner) { return new Form22_4New_2020(owner); });
    shell::registrarSeccion(8, [](QWidget* owner) { return new Form22_8_2018(owner); });
}

}  // namespace pages
