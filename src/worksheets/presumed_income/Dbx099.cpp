/*
 * Keeps a list of RUT and name entries and lets the user pick one. Aceptar is diverted to
 * OK_Click, which stores the list and only then tries to close on the current row. Storing checks
 * the unmarked rows first and is skipped while the list is empty and untouched, which cambiado()
 * decides with the count taken at load. ListaEmpresas holds this behaviour, and the subclass gives
 * the list type and the sheet; an event filter takes Tab out of the grid's editor.
 */
#include "worksheets/presumed_income/Dbx099.h"

#include <QKeyEvent>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/forms/Services.h"

namespace worksheets::dbx099detail {

enum Col { kItem = 0, kRut = 1, kNombre = 2 };

const ConjuntoFilas kFilas{"EDA99", {"TRATMPRE"}, "NUMITEM", Numeracion::DesdeMayorCargado};

const DeclaracionHoja kHoja{
    .nombre = "Dbx099",
    .caption = "Lista de Empresas",
    .lugar = {0, 0, 5460, 5340},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::SetLine,
    .setLineCodigo = ", Cód. ",
    .setLineCodigoConBlanco = false,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {2520, 4440, 1215, 375}, RolBoton::AceptarCierra},
                {"Cancel", "Cancelar", {3840, 4440, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Tipo Empresa :", {120, 480, 1300, 255}, false, true},
                  {"Tipo", nullptr, {1440, 480, 1000, 255}, false, true}},
};

// sinVacias is the one setting, besides the RUT heading, in which the two lists differ.
DeclaracionGrilla grilla(const char* tituloRut, bool sinVacias) {
    DeclaracionGrilla g;
    g.columnas = {
        {"  N°", "  N°", 470, TipoColumna::NumItemVisible},
        {tituloRut, tituloRut, 1035, TipoColumna::Rut, "RUTEMPRE", 0, false, nullptr, true},
        {"                         Nombre", "                         Nombre", 3000, TipoColumna::Texto, "NOMBRELA",
         25},
    };
    g.filas = &kFilas;
    g.grilla = {120, 840, 5000, 3000};
    g.editor = {120, 3960, 3000, 285};
    g.rutRechazado = RutRechazado::Conservar;
    g.mensajeRut = "El RUT ingresado es Inválido.";
    g.iconoRut = platform::vbCritical;
    g.rutAceptaTrasRechazo = true;
    g.rutVacioPermitido = true;
    g.omitirFilasIncompletas = sinVacias;
    g.mensajeDuplicado =
        "El RUT ingresado ya existe dentro de la lista de Empresas.\r"
        "La empresa que ya tiene asignado ese RUT se llama : '%1'";
    g.duplicadoVacia = true;
    return g;
}

// Tab and Shift+Tab in the list's edit line go on through the window (V, X, Aceptar, Cancelar and the
// rows), never back into the grid on the row's next cell: a list of two columns is walked by Enter,
// and its buttons are a Tab away.
class TabDejaLaFila : public QObject {
public:
    // The editor is the filter's parent and deletes it, so no other owner is needed.
    explicit TabDejaLaFila(QWidget* editor) : QObject(editor), editor_(editor) {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != editor_ || e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        // Other keys, and Tab with Ctrl or Alt, go on to the editor.
        if (!tab || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        const bool adelante = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
        QWidget* w = editor_;
        // The focus chain is a ring that also holds widgets Tab cannot reach, so the walk goes on
        // to one that is reachable in this window. Coming back to the editor means there is none,
        // and the focus stays.
        do w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
        while (w != editor_ && !(w->window() == editor_->window() && platform::forms::reachableByTab(w)));
        if (w != editor_) w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // The key is consumed even then, which keeps it from the grid's own handling.
        return true;
    }

private:
    QWidget* editor_;
};

}  // namespace worksheets::dbx099detail

namespace worksheets {

namespace d099 = dbx099detail;

const DeclaracionGrilla& grillaListaEmpresas(bool instituciones) {
    static const DeclaracionGrilla empresas = d099::grilla("      RUT", false);
    static const DeclaracionGrilla bancos = d099::grilla("       RUT", true);
    return instituciones ? bancos : empresas;
}

ListaEmpresas::ListaEmpresas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, const char* mensajeMarca,
                             QWidget* owner)
    : HojaGrilla(hoja, grilla, owner), mensajeMarca_(mensajeMarca) {
    if (GEdit) new d099::TabDejaLaFila(GEdit);
}

// OK_Click calls pulsar itself once the row is complete, so the usual action of Ok is delayed, not
// replaced.
void ListaEmpresas::alPulsarRol(const QString& nombre) {
    if (nombre == u"Ok")
        OK_Click();
    else
        pulsar(nombre);
}

void ListaEmpresas::prepararCarga() {
    HojaGrilla::prepararCarga();
    // Counted after the base has loaded the rows: three entries put the entry row at 4, giving 3.
    cargadas_ = filaEntrada() - 1;
}

// One loaded entry is enough to make this true, so such a list is stored again even when nothing
// was typed.
bool ListaEmpresas::cambiado() const { return cargadas_ > 0 || filaEntrada() > 1 || estado.Modificado; }

// The list is stored first, whatever the current row; the window then closes only on an entry
// that has both a RUT and a name.
void ListaEmpresas::OK_Click() {
    if (!guardar()) return;
    const int fila = GrPartic->Row();
    resultado = {};
    if (fila >= 1 && fila < filaEntrada() && !filaMarcada(fila)) {
        // The rut field of the result carries the item number, not the RUT.
        resultado.rut = GrPartic->TextMatrix(fila, d099::kItem).trimmed();
        resultado.nombre = GrPartic->TextMatrix(fila, d099::kNombre).trimmed();
        if (!GrPartic->TextMatrix(fila, d099::kRut).trimmed().isEmpty() && !resultado.nombre.isEmpty()) {
            pulsar(QStringLiteral("Ok"));
            return;
        }
    }
    // Drops what an incomplete row may have left in the result; the window stays open, with the
    // list already stored.
    resultado = {};
    platform::Beep();
}

// Every row is checked in grid order before anything is deleted, so a refused row costs no stored
// entry.
bool ListaEmpresas::validarAntesDeGuardar() {
    if (!cambiado()) return true;
    for (int r = 1; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        const QString rut = GrPartic->TextMatrix(r, d099::kRut).trimmed();
        const QString nombre = GrPartic->TextMatrix(r, d099::kNombre).trimmed();
        // Refuses a row with just one of the two; a row with neither passes.
        if (rut.isEmpty() != nombre.isEmpty()) {
            aviso(QStringLiteral("Datos incompletos en fila  ") + QString::number(r));
            return false;
        }
        QString formateado;
        if (!rut.isEmpty() && !ValidarRut(rut, formateado)) {
            aviso(mensajeRutInvalido(grillaUnica(), r));
            return false;
        }
    }
    return HojaGrilla::validarAntesDeGuardar();
}

// An unchanged list counts as a successful save without touching the store.
bool ListaEmpresas::guardarEnTransaccion() { return !cambiado() || HojaGrilla::guardarEnTransaccion(); }

// Returning false keeps the row from being marked, which is how deletion is barred.
bool ListaEmpresas::antesDeMarcar(Grilla&, int) {
    platform::Beep();
    mensaje(QString::fromUtf8(mensajeMarca_), platform::vbInformation);
    return false;
}

QString ListaEmpresas::mensajeRutInvalido(const Grilla&, int filaDesde1) const {
    // Padded to three digits: row 7 reads 007.
    return QStringLiteral("RUT Inválido en la fila ") + QStringLiteral("%1").arg(filaDesde1, 3, 10, QLatin1Char('0'));
}

Dbx099::Dbx099(QWidget* owner)
    : ListaEmpresas(d099::kHoja, grillaListaEmpresas(false), "No se pueden eliminar empresas.", owner) {}

QString Dbx099::tipoLista() const { return propiedad(QStringLiteral("TipoLista")).toString(); }

void Dbx099::cargar() {
    const QString tipo = tipoLista();
    Tipo()->setCaption(tipo);
    // The two types change only the window title; the grid is still the companies one chosen in
    // the constructor.
    const bool instituciones = tipo == QLatin1String("RETA") || tipo == QLatin1String("APVO");
    setCaption(instituciones ? QStringLiteral("Lista de Instituciones") : QStringLiteral("Lista de Empresas"));
}

}  // namespace worksheets
