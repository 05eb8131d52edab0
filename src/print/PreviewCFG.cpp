/*
 * Shows a report in a viewer and lets the user change its font, its margins and the place of each
 * code. carga opens the report from ReportPath, applies Formu to it and keeps a copy in
 * FormuInicial; until a report is open the font and arrow controls do nothing. From then on they
 * change the open report itself and refresh the viewer. guardaFormato copies font and margins back
 * into Formu, ActualizaCodigos copies positions back, and Command6_Click returns to FormuInicial.
 * MsgImpFORM22 is a separate dialog that asks how to save a configuration and passes the answer to
 * destino_.
 */
#include "print/PreviewCFG.h"

#include <QStyle>
#include <cmath>

#include "common/BtnZK.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Services.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"

namespace print {

using namespace platform::forms;
using platform::reports::ReportObject;

namespace previewcfg_detail {

constexpr long kNegro = 0, kBlanco = 16777215, kRojo = 255;
constexpr int kPaso = 50;
const QString kLimiteCodigo = QStringLiteral("Ha llegado al límite de movimiento para este código.");

// Positions and margins are whole units on the report: halves go to the even neighbour.
int entero(double x) { return int(std::nearbyint(x)); }

bool esParametro(const ReportObject& o, const QString& nombre) {
    if (o.Kind() != platform::reports::ObjectKindField) return false;
    const auto campo = o.Field();
    return campo && campo->Kind() == platform::reports::FieldKindParameter && campo->ParameterFieldName() == nombre;
}

void selecciona(ComboBox* lista, const QString& texto) {
    if (lista->ListCount() == 0) return;
    const int i = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) lista->setListIndex(i);
}

void aviso(const QString& texto) { platform::MsgBox(texto, platform::vbInformation, QStringLiteral(" ")); }

}  // namespace previewcfg_detail
using namespace previewcfg_detail;

ErrorCargaReporte::ErrorCargaReporte(const QString& descripcion)
    : std::runtime_error((QStringLiteral("Error al cargar reporte: ") + descripcion).toStdString()) {}

// Gives destino its own list with new codigo objects, so moving codes in one form does not touch
// the other. Codes are added without a key and as visible, whatever the source held, and the
// form's Nombre is not copied. The two must be different objects: destino's list is replaced
// before origen's is read.
void copiaFormulario(const Formulario& origen, Formulario& destino) {
    destino.FontSize = origen.FontSize;
    destino.Fuente = origen.Fuente;
    destino.MargenDer = origen.MargenDer;
    destino.MargenIzq = origen.MargenIzq;
    destino.Codigos = std::make_shared<ListCod>();
    for (const auto& c : *origen.Codigos)
        destino.Codigos->Add(c->Nombre, c->NomParam, c->Izq, c->Arriba, c->Valor, c->Tipo, true);
}

// Rectangles are in twips as left, top, width, height. The frames start disabled, and carga
// enables them when it has a report to work on.
PreviewCFG::PreviewCFG(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PreviewCFG"));
    resize(toPixels(11400), toPixels(7800));
    cr1 = poner<platform::reports::ReportViewer>(this, "cr1", {0, 0, 7800, 7800});

    frmCFG = poner<Frame>(this, "frmCFG", {7920, 0, 3375, 1215});
    frmCFG->setCaption(QStringLiteral("Configuración General"));
    Label2 = ponerEtiqueta(frmCFG, {"Label2", "Fuente", {120, 330, 1035, 255}});
    CmbFte = poner<ComboBox>(frmCFG, "CmbFte", {1200, 270, 2055, 315}, ComboBox::DropdownList);
    for (const char* f : {"Arial", "Courier", "Courier New", "Microsoft Sans Serif", "Tahoma", "Verdana"})
        CmbFte->AddItem(QString::fromLatin1(f));
    CmbFte->Click = [this] { CmbFte_Click(); };
    Label3 = ponerEtiqueta(frmCFG, {"Label3", "Tamaño Fuente", {120, 750, 1455, 255}});
    CmbFontsize = poner<ComboBox>(frmCFG, "CmbFontsize", {1680, 690, 855, 315}, ComboBox::DropdownList);
    for (const char* s : {"9", "10", "11", "12"}) CmbFontsize->AddItem(QString::fromLatin1(s));
    CmbFontsize->Click = [this] { CmbFte_Click(); };

    FrmAjuste = poner<Frame>(this, "FrmAjuste", {7920, 1320, 3375, 5520});
    FrmAjuste->setCaption(QStringLiteral("Ajuste de códigos"));
    Label4 = ponerEtiqueta(FrmAjuste, {"Label4", "Seleccione tipo de Ajuste:", {120, 300, 3135, 255}});
    const char* const modos[2] = {"Hoja completa", "Códigos"};
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = poner<OptionButton>(FrmAjuste, "Option1", {120 + i * 1680, 600, 1575, 255});
        Option1[size_t(i)]->setIndex(i);
        Option1[size_t(i)]->setCaption(QString::fromUtf8(modos[i]));
        Option1[size_t(i)]->Click = [this, i] { Option1_Click(i); };
    }
    Label6 = ponerEtiqueta(FrmAjuste, {"Label6", "Seleccione el código a ajustar:", {120, 960, 3135, 255}});
    LstCod = poner<ListBox>(FrmAjuste, "LstCod", {120, 1260, 3135, 1815});
    LstCod->setMultiSelect(1);
    LstCod->Click = [this] { LstCod_Click(); };
    Check1 = poner<CheckBox>(FrmAjuste, "Check1", {120, 3120, 1095, 255});
    Check1->setCaption(QStringLiteral("Todos"));
    Check1->Click = [this] { Check1_Click(); };
    const std::pair<const char*, Twips> flechas[4] = {{"Command1", {1380, 3420, 495, 375}},
                                                      {"Command2", {840, 3840, 495, 375}},
                                                      {"Command3", {1920, 3840, 495, 375}},
                                                      {"Command4", {1380, 4260, 495, 375}}};
    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight,
                                              QStyle::SP_ArrowDown};
    CommandButton* botones[4];
    for (int i = 0; i < 4; ++i) {
        botones[i] = poner<CommandButton>(FrmAjuste, flechas[i].first, flechas[i].second);
        botones[i]->setIcon(style()->standardIcon(iconos[i]));
        // The buttons are numbered 1 up, 2 left, 3 right, 4 down; mueveHoja and mueveCodigos tell
        // the direction from this number, so flechas and iconos must keep this order.
        botones[i]->Click = [this, i] { Command_Click(i + 1); };
    }
    Command1 = botones[0];
    Command2 = botones[1];
    Command3 = botones[2];
    Command4 = botones[3];
    Label1 = ponerEtiqueta(FrmAjuste, {"Label1", "Escala de Movimiento", {120, 4800, 2055, 255}});
    ClMov = poner<Slider>(FrmAjuste, "ClMov", {2220, 4740, 1035, 375});
    ClMov->setOrientation(Qt::Horizontal);
    // With kPaso at 50, the slider's 1 to 10 give steps of 50 to 500 report units.
    ClMov->setMin(1);
    ClMov->setMax(10);
    ClMov->setValue(1);

    Command5 = poner<CommandButton>(this, "Command5", {7920, 6900, 3375, 405});
    Command5->setCaption(QStringLiteral("Seleccionar Impresora"));
    Command5->Click = [this] { Command5_Click(); };
    Command6 = poner<CommandButton>(this, "Command6", {7920, 7350, 3375, 405});
    Command6->setCaption(QStringLiteral("Configuración Inicial"));
    Command6->Click = [this] { Command6_Click(); };
    // Sits left of the window's edge, out of sight: its rows hold the parameter names of the codes
    // shown at the same rows of LstCod.
    LstField = poner<ListBox>(this, "LstField", {-6000, 0, 1215, 1215});

    CmbFte->setListIndex(-1);
    CmbFontsize->setListIndex(-1);
    formu();
    frmCFG->setEnabled(false);
    FrmAjuste->setEnabled(false);
}

PreviewCFG::~PreviewCFG() = default;

// Creates Formu when there is none, with Arial and the struct's defaults. posiciona and
// llenaListas use Formu without this test, so a caller runs formu() first, as carga and
// Command6_Click do.
std::shared_ptr<Formulario> PreviewCFG::formu() {
    if (!Formu) {
        Formu = std::make_shared<Formulario>();
        Formu->Fuente = QStringLiteral("Arial");
    }
    return Formu;
}

// Fetches the objects anew at each call and throws when no report is open or the section does not
// exist. Callers change the elements without handing them back, so they count on each one acting
// on the report itself.
std::vector<ReportObject> PreviewCFG::objetos() const {
    const auto seccion = report_ ? report_->Sections(SectionIndex) : std::nullopt;
    if (!seccion) throw std::runtime_error("La sección del reporte no existe");
    return seccion->ReportObjects();
}

// Applies Formu to a freshly opened report, then takes the snapshot that Command6_Click goes back
// to. An empty ReportPath or a negative SectionIndex makes it return without a word.
void PreviewCFG::carga() {
    if (ReportPath.isEmpty() || SectionIndex < 0) return;
    auto f = formu();
    // A new load lets the earlier report go: nothing may draw or apply on it while the new one opens.
    frmCFG->setEnabled(false);
    // The viewer was given a plain pointer to the report, so it is released before report_ is
    // replaced below.
    cr1->setReportSource(nullptr);
    try {
        platform::reports::Application app;
        report_ = app.OpenReport(ReportPath);
        if (!report_) throw std::runtime_error(app.errorString().toStdString());
        if (f->Codigos->Count() > 0) {
            for (const auto& c : *f->Codigos) {
                auto* p = report_->ParameterField(c->NomParam);
                if (!p) throw std::runtime_error(("El parámetro " + c->NomParam + " no existe").toStdString());
                p->SetCurrentValue(c->Valor);
            }
            posiciona();
            FrmAjuste->setEnabled(true);
        } else {
            FrmAjuste->setEnabled(false);
        }
        report_->setLeftMargin(entero(f->MargenIzq));
        report_->setTopMargin(entero(f->MargenDer));
        // frmCFG is still disabled here, and CmbFte_Click does nothing in that state, so setting
        // one combo cannot apply a half-changed font. aplicaFuente then writes both at once.
        selecciona(CmbFte, f->Fuente);
        selecciona(CmbFontsize, QString::number(f->FontSize));
        cr1->setReportSource(report_.get());
        Screen::setMousePointer(vbDefault);
        llenaListas();
        frmCFG->setEnabled(true);
        aplicaFuente();
        FormuInicial = std::make_shared<Formulario>();
        copiaFormulario(*f, *FormuInicial);
        cr1->ViewReport();
    } catch (const std::exception& e) {
        throw ErrorCargaReporte(QString::fromUtf8(e.what()));
    }
    // Formu may hold negative coordinates, meaning the designed position, and posiciona skips
    // those. The snapshot gets the real ones instead: a code stored at -1 and designed at 1200 is
    // kept as 1200, so Command6_Click can put it back after a move.
    for (const ReportObject& o : objetos()) {
        if (o.Kind() != platform::reports::ObjectKindField) continue;
        const auto campo = o.Field();
        if (!campo || campo->Kind() != platform::reports::FieldKindParameter) continue;
        for (const auto& c : *FormuInicial->Codigos)
            if (c->NomParam == campo->ParameterFieldName()) {
                c->Izq = o.Left();
                c->Arriba = o.Top();
            }
    }
}

// Moves each field to its code's stored place; 0 is a real position at the edge, only a negative
// value is skipped. The colours are reset because marca paints selected codes red.
void PreviewCFG::posiciona() {
    for (ReportObject& o : objetos()) {
        for (const auto& c : *Formu->Codigos) {
            if (!esParametro(o, c->NomParam)) continue;
            if (c->Izq >= 0) o.setLeft(entero(c->Izq));
            if (c->Arriba >= 0) o.setTop(entero(c->Arriba));
            o.setTextColor(kNegro);
            o.setHighlightColor(kBlanco);
        }
    }
}

void PreviewCFG::llenaListas() {
    LstCod->Clear();
    LstField->Clear();
    // Hidden codes get no row, so a row number is not a position in Codigos: with the second of
    // three codes hidden, row 1 is the third code. Both lists are filled in step to keep the name
    // and the parameter together.
    for (const auto& c : *Formu->Codigos)
        if (c->Visible) {
            LstCod->AddItem(c->Nombre);
            LstField->AddItem(c->NomParam);
        }
}

// Applies to all field objects of the section, not just the codes' parameters. With no font or no
// size chosen the report is left alone, but guardaFormato still runs and stores Arial or 9 for the
// missing choice.
void PreviewCFG::aplicaFuente() {
    for (ReportObject& o : objetos()) {
        if (o.Kind() != platform::reports::ObjectKindField) continue;
        if (CmbFte->ListIndex() < 0 || CmbFontsize->ListIndex() < 0) break;
        o.setFontName(CmbFte->Text());
        o.setFontSize(CmbFontsize->Text().toDouble());
    }
    guardaFormato();
}

void PreviewCFG::guardaFormato() {
    auto f = formu();
    f->FontSize = qint16(CmbFontsize->ListIndex() >= 0 ? CmbFontsize->Text().toInt() : 9);
    f->Fuente = CmbFte->ListIndex() >= 0 ? CmbFte->Text() : QStringLiteral("Arial");
    if (report_) {
        f->MargenIzq = report_->LeftMargin();
        f->MargenDer = report_->TopMargin();
    }
}

void PreviewCFG::refresca() { cr1->refresh(false); }

void PreviewCFG::CmbFte_Click() {
    if (CmbFte->ListIndex() < 0 || CmbFontsize->ListIndex() < 0 || !frmCFG->isEnabled() || !report_) return;
    aplicaFuente();
    refresca();
}

void PreviewCFG::Option1_Click(int Index) {
    const bool codigos = Index == 1;
    LstCod->setEnabled(codigos);
    Check1->setEnabled(codigos);
}

void PreviewCFG::Command_Click(int boton) {
    if (!report_) return;
    if (Option1[0]->Value())
        mueveHoja(boton);
    else
        mueveCodigos(boton);
}

void PreviewCFG::mueveCodigos(int boton) {
    const int paso = ClMov->Value() * kPaso;
    for (int i = 0; i < LstCod->ListCount(); ++i) {
        if (!LstCod->Selected(i)) continue;
        const QString nombre = LstField->List(i);
        try {
            for (ReportObject& o : objetos()) {
                if (!esParametro(o, nombre)) continue;
                const bool vertical = boton == 1 || boton == 4;
                const int actual = vertical ? o.Top() : o.Left();
                const int nuevo = boton == 1 || boton == 2 ? actual - paso : actual + paso;
                // With the slider at 2 the step is 100: a field whose Left is 80 and button 2 give
                // -20, so the user is told and the field is put at 0.
                if (nuevo < 0) {
                    aviso(kLimiteCodigo);
                    vertical ? o.setTop(0) : o.setLeft(0);
                    continue;
                }
                vertical ? o.setTop(nuevo) : o.setLeft(nuevo);
                break;
            }
        } catch (const std::exception&) {
            // The engine's failures inside the search leave that code where it was.
        }
    }
    refresca();
}

void PreviewCFG::mueveHoja(int boton) {
    const int paso = ClMov->Value() * kPaso;
    switch (boton) {
        case 1:
        case 4: {
            guardaFormato();
            const int nuevo = report_->TopMargin() + (boton == 1 ? -paso : paso);
            // Unlike a code, a margin is not brought to 0: at 100 with a step of 150 upwards the
            // result is -50, so the margin stays at 100 and the notice is shown.
            if (nuevo >= 0) {
                report_->setTopMargin(nuevo);
                refresca();
            } else if (boton == 1) {
                aviso(QStringLiteral("Ha llegado al mímino admitido para el Margen Superior."));
            }
            guardaFormato();
            break;
        }
        case 2:
        case 3: {
            guardaFormato();
            const int nuevo = report_->LeftMargin() + (boton == 2 ? -paso : paso);
            if (nuevo >= 0) {
                report_->setLeftMargin(nuevo);
                refresca();
            } else if (boton == 2) {
                aviso(QStringLiteral("Ha llegado al mímino admitido para el Margen Izquierdo."));
            } else {
                platform::MsgBox(QStringLiteral("Ingrese un valor numérico para el Margen Izquierdo."));
            }
            break;
        }
        default:
            return;
    }
    refresca();
}

void PreviewCFG::marca(int i) {
    if (!report_ || i < 0 || i >= LstField->ListCount()) return;
    const QString nombre = LstField->List(i);
    const bool marcado = LstCod->Selected(i);
    try {
        for (ReportObject& o : objetos()) {
            if (!esParametro(o, nombre)) continue;
            o.setTextColor(marcado ? kRojo : kNegro);
            o.setHighlightColor(marcado ? kRojo : kBlanco);
            break;
        }
    } catch (const std::exception&) {
    }
    if (!MarcandoTodos) refresca();
}

void PreviewCFG::LstCod_Click() { marca(LstCod->ListIndex()); }

void PreviewCFG::Check1_Click() {
    // Held until the end so that marca does not refresh for each row: 20 codes cost one refresh,
    // not 20. marca swallows the report's exceptions, so the loop goes on to show the viewer and
    // restore the pointer.
    MarcandoTodos = true;
    Screen::setMousePointer(vbHourglass);
    cr1->setVisible(false);
    const bool todos = Check1->Value() == 1;
    for (int i = 0; i < LstCod->ListCount(); ++i) {
        LstCod->setSelected(i, todos);
        marca(i);
    }
    cr1->setVisible(true);
    Screen::setMousePointer(vbDefault);
    if (report_) refresca();
    MarcandoTodos = false;
}

void PreviewCFG::Command6_Click() {
    // Before a load there is no report to go back on.
    if (!report_ || !FormuInicial) return;
    if (platform::MsgBox(QStringLiteral("¿Esta seguro de cargar la configuración inicial?. Perderá todos los cambios "
                                        "efectuados"),
                         platform::vbOKCancel, QStringLiteral(" ")) != platform::vbOK)
        return;
    auto f = formu();
    copiaFormulario(*FormuInicial, *f);
    posiciona();
    selecciona(CmbFte, f->Fuente);
    selecciona(CmbFontsize, QString::number(f->FontSize));
    aplicaFuente();
    // Read from FormuInicial, not from f: aplicaFuente has just made guardaFormato store the
    // report's current margins in f. After they are set back, guardaFormato runs again to bring f
    // in line.
    report_->setLeftMargin(entero(FormuInicial->MargenIzq));
    report_->setTopMargin(entero(FormuInicial->MargenDer));
    guardaFormato();
    refresca();
}

// Moves made with the arrows change only the report, so this has to run before the codes' Izq and
// Arriba are read from Formu. Each code takes the place of the first field that shows it; one
// whose lookup fails or finds no field keeps its stored position.
void PreviewCFG::ActualizaCodigos() {
    if (!report_) return;
    for (const auto& c : *formu()->Codigos) {
        try {
            for (const ReportObject& o : objetos())
                if (esParametro(o, c->NomParam)) {
                    c->Izq = o.Left();
                    c->Arriba = o.Top();
                    break;
                }
        } catch (const std::exception&) {
        }
    }
}

void PreviewCFG::Command5_Click() {
    CommonDialog Printdialog;
    Printdialog.ShowPrinter();
}

MsgImpFORM22::MsgImpFORM22(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("MsgImpFORM22"));
    setCaption(QStringLiteral("Grabar Configuracion del Reporte como:"));
    setWidth(6615 + 120);
    setHeight(2400 + 405);
    const char* const opciones[2] = {"PERSONALIZADA (sólo para el contribuyente seleccionado actualmente)",
                                     "GENERAL (para todos los contribuyentes)"};
    const int arriba[2] = {1080, 240};
    for (int i = 0; i < 2; ++i) {
        Option1[size_t(i)] = poner<OptionButton>(this, "Option1", {240, arriba[i], 6135, 315});
        Option1[size_t(i)]->setIndex(i);
        Option1[size_t(i)]->setCaption(QString::fromUtf8(opciones[i]));
        Option1[size_t(i)]->Click = [this, i] { Option1_Click(i); };
    }
    Check1 = poner<CheckBox>(this, "Check1", {600, 600, 5775, 315});
    Check1->setCaption(QStringLiteral("Reemplazar configuraciones personalizadas existentes"));
    cmdAceptar = poner<BtnZK>(this, "cmdAceptar", {3300, 1680, 1455, 540},
                              BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    cmdAceptar->Click = [this] { cmdAceptar_Click(); };
    CmdSalir = poner<BtnZK>(this, "CmdSalir", {4920, 1680, 1455, 540},
                            BtnZK::Properties{QStringLiteral("Salir"), true, 1});
    CmdSalir->Click = [this] { Unload(); };
}

// Replacing existing configurations goes only with the general choice; clearing the tick on the
// other keeps an earlier one from lingering.
void MsgImpFORM22::Option1_Click(int Index) {
    if (Index == 1) {
        Check1->setEnabled(true);
    } else {
        Check1->setEnabled(false);
        Check1->setValue(0);
    }
}

void MsgImpFORM22::cmdAceptar_Click() {
    if (!Option1[0]->Value() && !Option1[1]->Value()) {
        platform::MsgBox(QStringLiteral("Seleccione una opción"), platform::vbExclamation);
        return;
    }
    // 1 is the taxpayer's own configuration, 2 the general one, 3 the general one that also
    // replaces the existing personal ones. Without a destino_ nothing is saved and the dialog just
    // closes.
    qint16 tipo = Option1[0]->Value() ? 1 : Check1->Value() == 1 ? 3 : 2;
    if (destino_) destino_->GrabarDatREP(tipo);
    Unload();
}

}  // namespace print
