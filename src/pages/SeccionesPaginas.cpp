#include "pages/SeccionesPaginas.h"

#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "pages/Form22_6_2018.h"
#include "pages/Form22_7_2018.h"
#include "pages/Form22_8_2018.h"
#include "pages/Form22_9.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"

namespace pages {

void registrarSecciones() {
    shell::registrarSeccion(1, [](QWidget* owner) { return new Form22_1_2021(owner); });
    shell::registrarSeccion(2, [](QWidget* owner) { return new Form22_2_2018(owner); });
    shell::registrarSeccion(3, [](QWidget* owner) { return new Form22_3_2018(owner); });
    shell::registrarSeccion(4, [](QWidget* owner) { return new Form22_4_2021(owner); });
    shell::registrarSeccion(5, [](QWidget* owner) { return new Form22_4New_2020(owner); });
    shell::registrarSeccion(6, [](QWidget* owner) { return new Form22_5_2018(owner); });
    shell::setTvForm22_5([](platform::forms::Form& f) {
        if (auto* p = dynamic_cast<Form22_5_2018*>(&f)) p->TvForm22_5();
    });
    shell::registrarSeccion(7, [](QWidget* owner) { return new Form22_6_2018(owner); });
    shell::registrarSeccion(8, [](QWidget* owner) { return new Form22_8_2018(owner); });
    shell::registrarSeccion(10, [](QWidget* owner) { return new Form22_7_2018(owner); });
    shell::registrarSeccion(18, [](QWidget* owner) { return new Form22_9(owner); });
}

}  // namespace pages
