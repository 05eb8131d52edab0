/*
 * Binds section numbers and dialog names to the code that builds the matching form, so a caller
 * can ask for a form without including its class. The function itself constructs nothing: each
 * construction sits in a lambda handed to the registry. Section factories pass the owner widget to
 * the form's constructor and return a raw pointer, while sheet factories ignore both arguments and
 * return a unique_ptr. One extra hook gives access to a method of a single page.
 */
#include "pages/SeccionesPaginas.h"

#include <memory>

#include "boxes/Form22_L51_2021.h"
#include "boxes/Form22_Rec14A_2021.h"
#include "boxes/Form22_Rec14D3_2021.h"
#include "boxes/Form22_Recuadros14D_2021.h"
#include "boxes/FormulariosRecuadros.h"
#include "boxes/FormulariosRegistros.h"
#include "boxes/FrmRec24.h"
#include "boxes/FrmRec5.h"
#include "boxes/FrmRec6.h"
#include "common/RegistroHojas.h"
#include "common/RegistroSecciones.h"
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

namespace pages {

// The lambdas capture nothing, so they stay valid after this function returns. The numbers 1 to 18
// each appear once here, though not in sequence; a new section needs a number outside that range.
void registrarSecciones() {
    shell::registrarSeccion(1, [](QWidget* owner) { return new Form22_1_2021(owner); });
    shell::registrarSeccion(2, [](QWidget* owner) { return new Form22_2_2018(owner); });
    shell::registrarSeccion(3, [](QWidget* owner) { return new Form22_3_2018(owner); });
    shell::registrarSeccion(4, [](QWidget* owner) { return new Form22_4_2021(owner); });
    // From here the section number runs ahead of the one in the class name: 5 builds
    // Form22_4New_2020, so 6 builds Form22_5_2018 and 7 builds Form22_6_2018.
    shell::registrarSeccion(5, [](QWidget* owner) { return new Form22_4New_2020(owner); });
    shell::registrarSeccion(6, [](QWidget* owner) { return new Form22_5_2018(owner); });
    shell::setTvForm22_5([](platform::forms::Form& f) {
        // The pointer cast gives null for any other kind of form, so the call is then skipped; a
        // cast to a reference would throw instead.
        if (auto* p = dynamic_cast<Form22_5_2018*>(&f)) p->TvForm22_5();
    });
    shell::registrarSeccion(7, [](QWidget* owner) { return new Form22_6_2018(owner); });
    shell::registrarSeccion(8, [](QWidget* owner) { return new Form22_8_2018(owner); });
    // Form22_7_2018 sits under 10, after Form22_8_2018 under 8, so a section number can't be
    // worked out from a class name.
    shell::registrarSeccion(10, [](QWidget* owner) { return new Form22_7_2018(owner); });
    shell::registrarSeccion(18, [](QWidget* owner) { return new Form22_9(owner); });
    // Box forms: 3, 9, 10 and 11.
    shell::registrarSeccion(9, [](QWidget* owner) { return new boxes::FrmRec3(owner); });
    shell::registrarSeccion(13, [](QWidget* owner) { return new boxes::FrmRec9FUR(owner); });
    shell::registrarSeccion(14, [](QWidget* owner) { return new boxes::FrmRec10(owner); });
    shell::registrarSeccion(15, [](QWidget* owner) { return new boxes::Form22_11_2018(owner); });
    shell::registrarSeccion(11, [](QWidget* owner) { return new boxes::FrmRec5(owner); });
    // The transparency regime's boxes 7, 22 and 23.
    shell::registrarSeccion(16, [](QWidget* owner) { return new boxes::Form22_Recuadros14D_2021(owner); });
    // Box forms: 6 (informative data) and 24 (0 % loan repayment).
    shell::registrarSeccion(12, [](QWidget* owner) { return new boxes::FrmRec6(owner); });
    shell::registrarSeccion(17, [](QWidget* owner) { return new boxes::FrmRec24(owner); });
    // The art. 14 G dialog, opened by page 4 from line 53; it has no owner.
    registrarHoja(QStringLiteral("Form22_L51_2021"),
                  [](QWidget*, const Propiedades&) { return std::make_unique<boxes::Form22_L51_2021>(); });
    // The dialog is built without a parent, and the unique_ptr leaves its lifetime to whoever
    // receives it.
    registrarHoja(QStringLiteral("Form22_Rec14A_2021"),
                  [](QWidget*, const Propiedades&) { return std::make_unique<boxes::Form22_Rec14A_2021>(); });
    registrarHoja(QStringLiteral("Form22_Rec14D3_2021"), [](QWidget*, const Propiedades&) {
        return std::make_unique<boxes::Form22_Rec14D3_2021>();
    });
    // The register dialogs of boxes 15, 16 and 21, opened by the regime forms from their tabs; no owner.
    registrarHoja(QStringLiteral("FrmRec15"),
                  [](QWidget*, const Propiedades&) { return std::make_unique<boxes::FrmRec15>(); });
    registrarHoja(QStringLiteral("FrmRec16"),
                  [](QWidget*, const Propiedades&) { return std::make_unique<boxes::FrmRec16>(); });
    // The key is spelled FormRec21, unlike the two FrmRec keys above.
    registrarHoja(QStringLiteral("FormRec21"),
                  [](QWidget*, const Propiedades&) { return std::make_unique<boxes::FormRec21>(); });
}

}  // namespace pages
