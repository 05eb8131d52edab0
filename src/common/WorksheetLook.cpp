/*
 * Turns the current line and code into the label's caption and the help line, and gives worksheet
 * boxes their looks. The state is global: MuestraLineaSimple derives gLineaAyuda from
 * gLineaActual, and AyudaLineaActual later builds the help key from it, so the label has to be
 * refreshed after a change of line for help to follow. The bold font is state as well as style,
 * because clearing a projected month depends on it.
 */
#include "common/WorksheetLook.h"

#include <stdexcept>

#include "common/GLFRM32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"

using namespace platform::forms;

int gLineaActual = -1;
int gCodigoActual = -1;
QString gLineaAyuda;
QString gClaveAyuda;

namespace worksheet_look {

// Returns a reference to the one stored procedure, so installing, running and resetting it all act
// on the same object.
std::function<void()>& ventanaAyuda() {
    static std::function<void()> mostrar;
    return mostrar;
}

// A control of the label's window by name and index (-1 outside a control array).
ControlBase& controlPorNombre(const QWidget& ventana, const QString& nombre, int indice) {
    // The search covers the whole subtree, so a control nested inside a container is found too.
    // The cast skips plain Qt widgets, and the first match wins.
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        auto* c = dynamic_cast<ControlBase*>(w);
        if (c && c->Name() == nombre && c->Index() == indice) return *c;
    }
    const QString falta = indice < 0 ? nombre : QStringLiteral("%1(%2)").arg(nombre).arg(indice);
    throw std::runtime_error(("Method or data member not found: " + falta).toStdString());
}

// The form that holds a control: its nearest enclosing form. A worksheet shown inside the main
// window has the main window as its window, and the main window holds the other worksheets too.
const QWidget& formularioDe(const QWidget& control) {
    for (const QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (dynamic_cast<const Form*>(w)) return *w;
    // Reached when no enclosing widget is a Form: the top-level window is searched instead.
    return *control.window();
}

}  // namespace worksheet_look

void setVentanaAyudaLinea(std::function<void()> mostrar) {
    worksheet_look::ventanaAyuda() = std::move(mostrar);
}

void MuestraLineaSimple(Label& lbl) {
    gCampoCalculadora = nullptr;
    // Set before the caption, so the label's width follows the new text; MuestraLineaActual places
    // the other controls from that width.
    lbl.setAutoSize(true);
    // Str writes a blank before a number that is not negative: "línea 7", but "línea-1".
    QString caption = QStringLiteral("Estamos en la línea") + platform::basic::Str(gLineaActual);
    gLineaAyuda = platform::basic::Str(gLineaActual).trimmed();
    // A code of 0 or less is left out of the caption.
    if (gCodigoActual > 0) caption += QStringLiteral(", Cód.") + platform::basic::Str(gCodigoActual);
    lbl.setCaption(caption);
}

void MuestraLineaActual(Label& lbl, ControlBase& picture0, ControlBase& picture1, ControlBase& totLin) {
    MuestraLineaSimple(lbl);
    // A provisional place, needed to compute the total's. With the label at 1000 and 2000 wide,
    // and a picture 240 wide, picture1 goes to 3060 and the total to 3360; the last line then
    // moves picture1 to 3120.
    picture1.setLeft(lbl.Width() + lbl.Left() + 60);
    totLin.setLeft(picture1.Width() + picture1.Left() + 60);
    picture0.setTop(lbl.Top());
    picture0.setLeft(lbl.Left() - 155);
    totLin.setTop(lbl.Top());
    picture1.setTop(totLin.Top());
    picture1.setLeft(totLin.Left() - 240);
}

void MuestraLineaActual(Label& lbl) {
    const QWidget& ventana = worksheet_look::formularioDe(lbl);
    // The three controls are looked up before anything is changed, so a missing one throws with
    // the label still untouched.
    ControlBase& picture0 = worksheet_look::controlPorNombre(ventana, QStringLiteral("Picture1"), 0);
    ControlBase& picture1 = worksheet_look::controlPorNombre(ventana, QStringLiteral("Picture1"), 1);
    ControlBase& totLin = worksheet_look::controlPorNombre(ventana, QStringLiteral("TotLin"), -1);
    MuestraLineaActual(lbl, picture0, picture1, totLin);
}

void AyudaLineaActual() {
    // The key is updated even when no window is installed; with no line shown yet it is just "L".
    gClaveAyuda = gLineaAyuda + QLatin1Char('L');
    if (const auto& mostrar = worksheet_look::ventanaAyuda()) mostrar();
}

void DeshabilitaCaja(ControlBase& txt) {
    txt.widget()->setEnabled(false);
    txt.setBackColor(0xC0C0C0);
    txt.setForeColor(0);
}

void BloqueaCaja(ControlBase& txt) {
    txt.setLocked(true);
    txt.setBackColor(0xFFFFFF);
    txt.setMousePointer(vbCrosshair);
}

// Does not undo DeshabilitaCaja: a box that was disabled stays disabled.
void DesbloqueaCaja(ControlBase& txt) {
    txt.setLocked(false);
    txt.setMousePointer(vbDefault);
}

void FormatoMesNormal(ControlBase& txt) {
    txt.setFontBold(false);
    txt.setFontName(QStringLiteral("MS Sans Serif"));
    txt.setForeColor(0);
}

void FormatoMesProyectado(ControlBase& txt) {
    txt.setFontName(QStringLiteral("Arial"));
    txt.setFontBold(true);
    txt.setForeColor(0x8000);
}

void LimpiaMesProyectado(TextBox& hist, TextBox& act) {
    // Bold is the mark FormatoMesProyectado leaves. Both boxes must carry it, so a month with one
    // box back in the normal look keeps its amounts.
    if (!hist.FontBold() || !act.FontBold()) return;
    for (TextBox* caja : {&hist, &act}) {
        caja->setFontBold(false);
        caja->setForeColor(0);
        caja->setFontName(QStringLiteral("MS Sans Serif"));
        caja->setText(QString());
    }
}

void LimpiaParMensual(ControlBase& hist, ControlBase& act) {
    (void)hist;
    (void)act;
}

void PosicionaGrilla(FlexGrid& grid) {
    grid.setRowSel(1);
    grid.setRow(1);
    grid.setCol(0);
}

void reiniciarLineaActual() {
    gLineaActual = -1;
    gCodigoActual = -1;
    gLineaAyuda.clear();
    gClaveAyuda.clear();
    worksheet_look::ventanaAyuda() = {};
}
