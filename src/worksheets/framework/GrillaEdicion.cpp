#include "worksheets/framework/GrillaInterno.h"

#include <QAbstractItemView>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {
namespace grilla_detail {

// The kinds of column whose cells hold an amount the user types.
bool esMontoTecleado(TipoColumna t) {
    return t == TipoColumna::Monto || t == TipoColumna::MontoAlAceptar || t == TipoColumna::MontoSinChequeo;
}

// A plain non-negative whole number, as the grid routines take it in a right-aligned column (a
// trailing decimal separator tolerated).
bool enteroPlano(QString t) {
    if (t.endsWith(u'.') || t.endsWith(u',')) t.chop(1);
    if (t.isEmpty()) return true;
    for (QChar ch : t)
        if (!ch.isDigit()) return false;
    return true;
}

}  // namespace grilla_detail

using namespace platform::forms;
using namespace grilla_detail;

bool Grilla::editablePorTipo(int col) const {
    switch (dg_.columnas[size_t(col)].tipo) {
        case TipoColumna::MontoSoloLectura:
        case TipoColumna::Calculada:
        case TipoColumna::NumItemOculto:
        case TipoColumna::NumeroFila:
        case TipoColumna::NumItemVisible:
        case TipoColumna::AbreHija:
            return false;
        default:
            return true;
    }
}

bool Grilla::celdaEditable(int fila, int col) const {
    return ventana_.enMarcha() ? ventana_.celdaEditable(*this, fila, col) : editablePorTipo(col);
}

QVariantList Grilla::valoresClave() const { return ventana_.valoresClaveGrilla(*this); }

void Grilla::alMoverSeleccion() {
    if (volviendo_) return;
    const int f = estado.Fila, c = estado.Columna;
    const QString antes = estado.TextoGuardado;
    const bool aceptada = aceptarCelda();
    if (quedarseEnCelda_) {
        // A RUT refused (or accepted after its message) keeps the editor on its cell: what is typed
        // next is its correction, never an amount in the next column.
        volverACelda(f, c);
        return;
    }
    if (!aceptada && f >= GrPartic->FixedRows() && f < GrPartic->Rows() && c >= 1 &&
        c < int(dg_.columnas.size()) && dg_.columnas[size_t(c)].tipo != TipoColumna::Monto) {
        // The editor leaves a refused text: the cell gets back what it had, so no text that is not
        // a number is left to be stored as 0.
        GrPartic->setTextMatrix(f, c, antes);
    }
    ubicarEditor();
}

void Grilla::ubicarEditor() {
    UbicarEditorGrilla(*GrPartic, *GEdit, estado, *Tick, *X);
    ajustarEditor();
    tecleado_ = false;
}

void Grilla::volverACelda(int fila, int col) {
    volviendo_ = true;
    IrACeldaGrilla(*GrPartic, fila, col);
    volviendo_ = false;
    const QString texto = GrPartic->TextMatrix(fila, col);
    estado.Fila = fila;
    estado.Columna = col;
    ajustarEditor();
    editorSinCambio(texto);
    estado.TextoGuardado = texto;
    // The cell is still to be corrected: a button accepts it again before it acts.
    tecleado_ = true;
    if (GEdit->isVisible() && GEdit->isEnabled()) GEdit->SetFocus();
    GEdit->setSelStart(0);
    GEdit->setSelLength(int(texto.size()));
}

void Grilla::editorSinCambio(const QString& texto) {
    const auto change = std::move(GEdit->Change);
    GEdit->setText(texto);
    GEdit->Change = change;
}

bool Grilla::enterAColumnaDeclarada() {
    const int destinoCol = dg_.enterAColumna;
    if (destinoCol <= 0) return false;
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    if (fila < GrPartic->FixedRows() || col < 1 || col == columnaMarca()) return false;
    const int destino = col < destinoCol ? fila : fila + 1;
    if (destino >= GrPartic->Rows()) return false;
    // The move accepts the cell left, as Enter's own move does.
    IrACeldaGrilla(*GrPartic, destino, destinoCol);
    if (GrPartic->isVisible()) GrPartic->SetFocus();
    return true;
}

void Grilla::teclaEditor(int& k) {
    if (k == platform::forms::vbKeyReturn && enterAColumnaDeclarada()) {
        k = 0;
        return;
    }
    bool handled = false;
    const int col = GrPartic->Col();
    if (k >= 32 && col >= 1 && col < int(dg_.columnas.size())) {
        const TipoColumna tipo = dg_.columnas[size_t(col)].tipo;
        // Every amount cell takes fifteen digits, whatever its column's width, and refuses a sixteenth
        // as a box does, in its words: nothing typed is cut without a word.
        if (esMontoTecleado(tipo) && teclaExcedeMonto(*GEdit, k)) {
            k = 0;
            platform::Beep();
            ventana_.mensaje(mensajeNumeroLargo(), platform::vbExclamation);
            return;
        }
        // An amount takes digits only, at most fifteen: a key that is not one is refused here, before
        // the editor's check would take the whole text back for a retype.
        if ((tipo == TipoColumna::Monto || tipo == TipoColumna::Digitos) && !teclaMontoAdmitida(*GEdit, k)) {
            k = 0;
            platform::Beep();
            return;
        }
    }
    AvanzarCeldaGrilla(*GrPartic, k, handled);
}

// Tab in the editor fills a row as the user reads it: the cell is accepted and the next cell of the
// row that takes typing (or whose key opens a child window) becomes current, the grid keeping the
// focus so that what is typed next starts that cell (Shift+Tab the previous one). Past the row's last
// such cell the cell is accepted and the focus leaves the grid; a refused cell keeps the focus in the
// editor for its correction. True: the key was taken here.
bool Grilla::tabEnEditor(bool adelante) {
    const int fila = GrPartic->Row(), col = GrPartic->Col();
    const int columnas = int(dg_.columnas.size());
    if (fila < GrPartic->FixedRows() || col < 1 || col >= columnas) return false;
    const int paso = adelante ? 1 : -1;
    for (int c = col + paso; c >= 1 && c < columnas; c += paso) {
        if (GrPartic->ColWidth(c) == 0 || !(celdaEditable(fila, c) || abreHija(c))) continue;
        // Cells side by side that open one child window are one stop: the first of them.
        if (!celdaEditable(fila, c) && abreHija(c - paso) &&
            qstrcmp(dg_.columnas[size_t(c)].hija, dg_.columnas[size_t(c - paso)].hija) == 0)
            continue;
        // The move runs the cell's accept; a RUT to be corrected brings the editor back to it.
        IrACeldaGrilla(*GrPartic, fila, c);
        if (GrPartic->Col() == c) GrPartic->SetFocus();
        return true;
    }
    if (!confirmarPendiente() || quedarseEnCelda_) return true;
    // The accept gave the grid the focus: it goes on where Tab from the editor leads.
    QWidget* w = GEdit;
    do w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
    while (w != GEdit && !(w->window() == GEdit->window() && platform::forms::reachableByTab(w)));
    if (w != GEdit) w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Grilla::abreHija(int col) const {
    return col >= 1 && col < int(dg_.columnas.size()) &&
           dg_.columnas[size_t(col)].tipo == TipoColumna::AbreHija && dg_.columnas[size_t(col)].hija;
}

bool Grilla::filaNuevaAdmitida() {
    if (numeroNuevaFila() <= 999) return true;
    platform::Beep();
    ventana_.mensaje(QStringLiteral("No se pueden agregar más filas a esta hoja."));
    return false;
}

bool Grilla::abrirFilaEntrada() {
    if (!filaNuevaAdmitida()) return false;
    const int f = filaEntrada();
    AgregarFilaIngresoGrilla(*GrPartic);
    agregada(f);
    return true;
}

// Typed into the editor (reached by a click or Tab rather than by typing on the grid): the same as
// typing on the grid, the row's mark cleared and the entry row made a data row, so the save keeps
// what the grid shows.
void Grilla::editorEditado() {
    const int f = GrPartic->Row(), c = GrPartic->Col();
    if (c < 1 || c >= int(dg_.columnas.size()) || c == columnaMarca()) {
        tecleado_ = true;
        return;
    }
    if (f == filaEntrada()) {
        if (!abrirFilaEntrada()) {
            // No more rows: the text goes, the entry row stays empty.
            editorSinCambio(QString());
            GrPartic->setTextMatrix(f, c, QString());
            return;
        }
    } else if (!GrPartic->TextMatrix(f, columnaMarca()).isEmpty()) {
        QuitarMarcaAlTeclearGrilla(*GrPartic, dg_.marcaTexto);
    }
    tecleado_ = true;
    porSeguir_ = true;
}

void Grilla::seguirCelda(int fila, int col) {
    if (siguiendo_ || col < 1 || col >= int(dg_.columnas.size()) || fila < dg_.filasFijas ||
        fila >= GrPartic->Rows())
        return;
    const TipoColumna t = dg_.columnas[size_t(col)].tipo;
    if (!esMonto(t) || t == TipoColumna::Calculada || t == TipoColumna::MontoSoloLectura) return;
    const auto v = t == TipoColumna::Digitos ? std::optional<double>(platform::basic::Val(GrPartic->TextMatrix(fila, col)))
                                             : leerMonto(GrPartic->TextMatrix(fila, col));
    // Text that is no amount yet: the cell keeps its last number.
    if (!v) return;
    GrPartic->setNumeroMatrix(fila, col, platform::basic::amountReadBack(*v));
    if (!ventana_.enMarcha()) return;
    const SeguimientoTecleo seguimiento;
    siguiendo_ = true;
    refrescarTotales();
    ventana_.seguirCelda(*this, fila, col);
    siguiendo_ = false;
}

void Grilla::editorPorRaton() {
    // Entered by a click, the editor selects its text as a Tab into it does.
    if (!seleccionarAlSoltar_) return;
    seleccionarAlSoltar_ = false;
    GEdit->setSelStart(0);
    GEdit->setSelLength(int(GEdit->Text().size()));
}

void Grilla::irACelda(int fila, int col) {
    if (dg_.soloMostrar) return;
    IrACeldaGrilla(*GrPartic, fila, col);
    estado.Fila = GrPartic->Row();
    estado.Columna = GrPartic->Col();
    ubicarEditor();
}

void Grilla::ajustarEditor() {
    const int col = GrPartic->Col();
    if (col < 0 || col >= int(dg_.columnas.size())) {
        // The mark column: a key there toggles the mark through the editor's routines.
        GEdit->setEnabled(true);
        GEdit->setVisible(true);
        GEdit->AdmiteInsercion = nullptr;
        Lista->setVisible(false);
        return;
    }
    const Columna& c = dg_.columnas[size_t(col)];
    const bool lista = c.tipo == TipoColumna::Lista;
    GEdit->setVisible(!lista);
    Lista->setVisible(lista);
    GEdit->setEnabled(celdaEditable(GrPartic->Row(), col));
    // An amount cell takes a paste whole or refuses it (one past fifteen digits with a box's words); a text
    // cell cuts it to its length.
    if (c.tipo == TipoColumna::Monto || c.tipo == TipoColumna::Digitos)
        AdmitirMontoEntero(*GEdit, true);
    else if (esMontoTecleado(c.tipo))
        RehusarMontoLargo(*GEdit);
    else
        GEdit->AdmiteInsercion = nullptr;
    if ((c.tipo == TipoColumna::Texto) && c.largo > 0) GEdit->setMaxLength(c.largo);
    if (lista) llenarLista(*Lista, ventana_.itemsLista(*this, col));
}

bool Grilla::aceptarCelda() {
    quedarseEnCelda_ = false;
    if (dg_.soloMostrar) return true;
    const int f = estado.Fila, c = estado.Columna;
    if (f < GrPartic->FixedRows() || f >= GrPartic->Rows() || c < 1 || c >= int(dg_.columnas.size())) {
        AceptarEditorGrilla(*GrPartic, *GEdit, estado, *Tick, *X);
        return true;
    }
    // Nothing was typed into the cell (the editor was only passed through): the cell keeps what it
    // shows, and the column's rules (an amount zeroing another) do not run on it.
    if (!Tick->isEnabled() || !tecleado_) return true;
    const Columna& col = dg_.columnas[size_t(c)];
    const QString texto = GEdit->Text().trimmed();
    auto rechazar = [this] {
        platform::Beep();
        GEdit->setSelStart(0);
        GEdit->setSelLength(int(GEdit->Text().size()));
        if (GEdit->isVisible() && GEdit->isEnabled()) GEdit->SetFocus();
        return false;
    };
    QString celda = texto;
    bool rutSigue = false;
    switch (col.tipo) {
        case TipoColumna::Rut:
            if (!texto.isEmpty()) {
                QString formateado;
                if (!ValidarRut(texto, formateado)) {
                    platform::Beep();
                    ventana_.mensaje(QString::fromUtf8(dg_.mensajeRut), dg_.iconoRut);
                    QString vuelta;
                    if (dg_.rutRechazado == RutRechazado::Restaurar) vuelta = estado.TextoGuardado;
                    if (dg_.rutRechazado == RutRechazado::Conservar) vuelta = texto;
                    GrPartic->setTextMatrix(f, c, vuelta);
                    editorSinCambio(vuelta);
                    quedarseEnCelda_ = true;
                    if (!dg_.rutAceptaTrasRechazo) return false;
                    rutSigue = true;
                    celda = vuelta;
                    break;
                }
                celda = formateado;
            }
            break;
        case TipoColumna::Monto:
            if (!enteroPlano(texto)) return rechazar();
            break;
        case TipoColumna::Digitos:
            if (!std::all_of(texto.begin(), texto.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }) ||
                texto.size() > kDigitosMonto) {
                // Only digits mean something here: a sign or a parenthesis never makes a year or a
                // count negative. The cell shows what it held, ready for a retype, and so do the
                // totals that followed the typing.
                GrPartic->setTextMatrix(f, c, estado.TextoGuardado);
                editorSinCambio(estado.TextoGuardado);
                seguirCelda(f, c);
                return rechazar();
            }
            break;
        case TipoColumna::MontoSinChequeo:
            if (!leerMonto(texto)) {
                // Unchecked while typed, yet text that is not an amount never replaces the amount
                // the cell held: it shows that amount again, ready for a retype, and the totals that
                // followed the typing (up to a number's fifteenth digit) show it too.
                GrPartic->setTextMatrix(f, c, estado.TextoGuardado);
                editorSinCambio(estado.TextoGuardado);
                seguirCelda(f, c);
                return rechazar();
            }
            break;
        case TipoColumna::MontoAlAceptar: {
            const auto v = leerMonto(texto);
            if (!v && dg_.montoRechazado == MontoRechazado::VaciarConAviso) {
                platform::Beep();
                ventana_.mensaje(QString::fromUtf8(dg_.mensajeMontoInvalido), platform::vbExclamation);
                celda.clear();
                break;
            }
            if (!v) return rechazar();
            celda = texto.isEmpty() ? QString() : platform::basic::Format(*v, kAmount);
            break;
        }
        case TipoColumna::Porcentaje: {
            const auto v = leerPorcentaje(texto);
            if (!v) return rechazar();
            celda = platform::basic::Format(*v, u"0.00");
            break;
        }
        case TipoColumna::Fecha:
            if (!texto.isEmpty() && !leerFecha(texto).isValid()) return rechazar();
            break;
        default:
            break;
    }
    if (col.unico && !rutSigue && !celda.trimmed().isEmpty()) {
        for (int r = dg_.filasFijas; r < filaEntrada(); ++r) {
            if (r == f || GrPartic->TextMatrix(r, c).trimmed() != celda.trimmed()) continue;
            platform::Beep();
            // The other row named by its first text cell.
            QString nombre;
            for (size_t k = 1; k < dg_.columnas.size(); ++k)
                if (dg_.columnas[k].tipo == TipoColumna::Texto) {
                    nombre = GrPartic->TextMatrix(r, int(k)).trimmed();
                    break;
                }
            ventana_.mensaje(QString::fromUtf8(dg_.mensajeDuplicado).replace(QLatin1String("%1"), nombre),
                             platform::vbCritical);
            const QString vuelta = dg_.duplicadoVacia ? QString() : estado.TextoGuardado;
            GrPartic->setTextMatrix(f, c, vuelta);
            editorSinCambio(vuelta);
            quedarseEnCelda_ = col.tipo == TipoColumna::Rut;
            return false;
        }
    }
    if (col.tipo != TipoColumna::Monto) {
        GrPartic->setTextMatrix(f, c, celda);
        if (celda != texto) {
            // The box shows what the cell keeps; the cell is already written.
            const auto change = std::move(GEdit->Change);
            GEdit->setText(celda);
            GEdit->Change = change;
        }
    }
    AceptarEditorGrilla(*GrPartic, *GEdit, estado, *Tick, *X);
    if (Tick->isEnabled()) return false;  // the grid routines refused the number
    // The accepted text is the cell's figure from now on (an amount mirrored while typed included).
    leerCelda(f, c);
    tecleado_ = false;
    estado.Modificado = true;
    paso(f);
    refrescarTotales();
    calcular();
    if (dg_.guardarAlAceptarMonto &&
        (col.tipo == TipoColumna::Monto || col.tipo == TipoColumna::MontoAlAceptar ||
         col.tipo == TipoColumna::MontoSinChequeo)) {
        // The amount is stored at once; the grid then shows the stored rows (marked rows gone, the
        // others unmarked in their stored order). A refused save keeps the grid as it is.
        if (ventana_.guardar()) {
            cargarFilas();
            refrescarTotales();
        }
    }
    return true;
}

void Grilla::calcular() { ventana_.calcular(); }

void Grilla::agregada(int fila) {
    if (dg_.columnas[0].tipo == TipoColumna::NumItemVisible && dg_.filas) {
        // The added row shows at once the number its save gives it.
        int guardadas = 0;
        for (int r = dg_.filasFijas; r < fila; ++r)
            if (!filaMarcada(r)) ++guardadas;
        const int n =
            dg_.filas->numeroPara(fila, fila - dg_.filasFijas + 1, guardadas, mayorCargado(), false);
        if (n >= 0) GrPartic->setTextMatrix(fila, 0, ConjuntoFilas::textoNumItem(n));
    }
    if (ventana_.enMarcha()) ventana_.filaAgregada(*this, fila);
}

bool Grilla::contada(int fila) const { return !filaMarcada(fila) && !filaIncompleta(fila); }

void Grilla::paso(int fila) {
    if (ventana_.enMarcha()) ventana_.pasoFila(*this, fila);
}

bool Grilla::marcaPermitida(int fila) { return !ventana_.enMarcha() || ventana_.antesDeMarcar(*this, fila); }

void Grilla::nombrarTotales(const QString& arreglo) {
    for (size_t k = 0; k < Total.size(); ++k) {
        Total[k]->setObjectName(arreglo);
        Total[k]->setIndex(int(k));
    }
}

void Grilla::nombrarTotales(std::initializer_list<const char*> nombres) {
    size_t k = 0;
    for (const char* nombre : nombres) {
        if (k >= Total.size()) break;
        Total[k]->setObjectName(QString::fromLatin1(nombre));
        Total[k]->setIndex(-1);
        ++k;
    }
}

void Grilla::refrescarTotales() {
    for (size_t i = 0; i < Total.size(); ++i) mostrarMonto(*Total[i], sumaColumna(colTotal_[i]));
    if (!Total.empty() && !dg_.soloMostrar && !dg_.omitirFilasSinTexto) {
        // The totals of an editable grid leave the selection on the current cell alone, as summing a
        // column through the grid routines does.
        GrPartic->setRowSel(GrPartic->Row());
        GrPartic->setColSel(GrPartic->Col());
    }
    if (ventana_.enMarcha()) ventana_.trasTotales(*this);
}

bool Grilla::confirmarPendiente() {
    const bool ok = aceptarCelda();
    if (ok) refrescarTotales();
    return ok;
}

int Grilla::mayorCargado() const {
    int mayor = 0;
    for (int r = dg_.filasFijas; r < GrPartic->Rows(); ++r)
        mayor = std::max(mayor, GrPartic->TextMatrix(r, 0).toInt());
    return mayor;
}

int Grilla::numeroNuevaFila() const {
    if (!dg_.filas) return 0;
    const int r = filaEntrada();
    int guardadas = 0;
    for (int i = dg_.filasFijas; i < r; ++i)
        if (!filaMarcada(i)) ++guardadas;
    return dg_.filas->numeroPara(r, r - dg_.filasFijas + 1, guardadas, mayorCargado(), false);
}

}  // namespace worksheets
