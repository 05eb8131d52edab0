/*
 * Asks how a monthly worksheet's projected months are to be filled, then carries out the answer.
 * The dialog's handlers write the criterion and the closing button to two globals, and
 * ProyectarHojaMensual reads them once the modal dialog has closed. From there the criterion
 * selects the projection or clearing function, with the worksheet's own recalculation run around
 * it.
 */
#include "common/Proyec.h"

#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Controls.h"

namespace forms = platform::forms;

namespace proyec_detail {

// The dialog's design: its inside is 4725 x 1950 twips.
constexpr int kAnchoInterior = 4725;
constexpr int kAltoInterior = 1950;

QFont arial() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    return f;
}

forms::OptionButton* opcion(QWidget* parent, const char* caption, int left, int top, int width, int height) {
    auto* o = new forms::OptionButton(parent);
    o->setCaption(QString::fromUtf8(caption));
    o->setFont(arial());
    o->Move(left, top, width, height);
    return o;
}

}  // namespace proyec_detail

namespace pd = proyec_detail;

Proyec::Proyec(QWidget* owner) : forms::Form(owner) {
    setObjectName(QStringLiteral("Proyec"));
    setCaption(QStringLiteral("Criterios de Proyección"));
    resize(forms::toPixels(pd::kAnchoInterior), forms::toPixels(pd::kAltoInterior));
    setBorderStyle(forms::vbFixedDialog);

    Frame1 = new forms::Frame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Criterio de Proyección"));
    Frame1->setFont(pd::arial());
    Frame1->Move(180, 180, 3075, 1575);
    // The options sit on the frame: positions are the frame's.
    C1 = pd::opcion(Frame1, "Repetir último valor", 240, 300, 2115, 240);
    C2 = pd::opcion(Frame1, "Promedio", 240, 600, 1335, 195);
    C3 = pd::opcion(Frame1, "Variación I.P.C.", 240, 900, 2235, 195);
    C4 = pd::opcion(Frame1, "Limpiar Datos Proyectados", 240, 1200, 2775, 240);
    C1->setObjectName(QStringLiteral("C1"));
    C2->setObjectName(QStringLiteral("C2"));
    C3->setObjectName(QStringLiteral("C3"));
    C4->setObjectName(QStringLiteral("C4"));
    C1->setValue(true);

    Ok = new BtnZK(this, BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->Move(3300, 210, 1455, 540);
    Cancel = new BtnZK(this, BtnZK::Properties{QStringLiteral("Cancelar"), true, 1});
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->Move(3300, 690, 1455, 540);

    // Attached after C1 was selected above, so that selection cannot reach C1_Click; Form_Load
    // calls it instead.
    C1->Click = [this] { C1_Click(); };
    C2->Click = [this] { C2_Click(); };
    C3->Click = [this] { C3_Click(); };
    C4->Click = [this] { C4_Click(); };
    Ok->Click = [this] { Ok_Click(); };
    Cancel->Click = [this] { Cancel_Click(); };
}

Proyec::~Proyec() = default;

void Proyec::Form_Load() {
    CentrarFormulario(*this, 2);
    // The global outlives each dialog and may still hold an earlier choice, such as 3. Writing 1
    // here matches it to the option shown as selected, so accepting without touching the options
    // projects by criterion 1.
    C1_Click();
}

void Proyec::C1_Click() {
    // The criterion changes only if the option is really selected when its handler runs, here as
    // in the other three.
    if (C1->Value()) gCriterioProyeccion = 1;
}
void Proyec::C2_Click() {
    if (C2->Value()) gCriterioProyeccion = 2;
}
void Proyec::C3_Click() {
    if (C3->Value()) gCriterioProyeccion = 3;
}
void Proyec::C4_Click() {
    if (C4->Value()) gCriterioProyeccion = 4;
}

void Proyec::Ok_Click() {
    gResultadoProyeccion = 1;
    Unload();
}

void Proyec::Cancel_Click() {
    gResultadoProyeccion = 2;
    Unload();
}

void ProyectarHojaMensual(QWidget* owner, const HojaMensual& hoja, int& ultimaCaja,
                          const std::function<void()>& recalcular, bool dosDecimales) {
    {
        // The inner block destroys the dialog before any projection starts; its answer survives in
        // the globals.
        Proyec dlg(owner);
        dlg.Show(forms::vbModal);
    }
    ultimaCaja = -1;
    if (gResultadoProyeccion != 1) return;
    // Copied before the callback runs, so the switch follows this answer even if recalcular
    // changes the global.
    const int criterio = gCriterioProyeccion;
    // Criteria 1 to 3 get a recalculation first, so they project from current figures; clearing
    // skips it. The callback may be empty, and calling an empty std::function would throw.
    if (criterio >= 1 && criterio <= 3 && recalcular) recalcular();
    switch (criterio) {
        case 1:
            dosDecimales ? ProyectarRepitiendoDecimal(hoja, 12) : ProyectarRepitiendo(hoja, 12);
            break;
        case 2:
            dosDecimales ? ProyectarPromedioDecimal(hoja, 12) : ProyectarPromedio(hoja, 12);
            break;
        case 3:
            dosDecimales ? ProyectarVariacionIpcDecimal(hoja, 12) : ProyectarVariacionIpc(hoja, 12);
            break;
        case 4:
            // Clearing has no two-decimal variant, so dosDecimales makes no difference here.
            LimpiaMesesProyectados(hoja, 12);
            break;
        default:
            break;
    }
    // Runs for criterion 4 as well, since the months have changed by now and whatever the callback
    // derives from them must follow.
    if (recalcular) recalcular();
}
