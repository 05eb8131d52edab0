#pragma once
// One grid of a worksheet with its editor: the grid (`GrPartic`, with the title grid `GrParticTit`
// over two or more header rows), the editor `GEdit` with `Tick` and `X`, one total label per summed
// column, its own edit state and its row set. A window holds one (HojaGrilla) or several, all shown,
// each typed and accepted on its own; the window's save runs the grid's checks and writes. The
// grid asks its window only through what it declares here (VentanaGrilla): the hooks, each told
// which grid asks, the messages, the computation, the save and the connection.
//
// Column 0 is the grid's fixed column: the item number as loaded, hidden or shown (or a visible "N°"
// of the row's position); the last column is the mark column. The last row is the empty entry row.
#include <QDate>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/BtnZKchicos.h"
#include "common/Grid.h"
#include "common/RegistroHojas.h"
#include "platform/db/SqlFunctions.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Services.h"
#include "worksheets/framework/ConjuntoFilas.h"

namespace platform::db {
class Connection;
class Recordset;
}

namespace worksheets {

using platform::forms::Twips;
class Grilla;

enum class TipoColumna {
    NumItemOculto,     // column 0: the loaded item number, width 0
    NumeroFila,        // column 0 shown as "N°": the row's position
    NumItemVisible,    // column 0 shown: the loaded item number kept, an added row's number at once
    Texto,             // text, at most `largo` characters
    Rut,               // a RUT checked at accept, stored compact
    Monto,             // an amount mirrored while typed (right-aligned: the grid routines check it)
    MontoAlAceptar,    // an amount checked and formatted at accept (centred)
    MontoSinChequeo,   // keys unfiltered, kept as typed; text that is not an amount is refused at accept
    Digitos,           // a whole number of digits only (a year, a count, a month): a sign, a parenthesis or
                       // any other key is refused while typed, a paste of anything else whole; centred,
                       // shown and stored as the plain number
    Porcentaje,        // two decimals "0.00" under the regional comma, refused when not a number
    MontoSoloLectura,  // shown, never typed into (the editor is disabled; typing beeps)
    Calculada,         // written by the worksheet's row step; the editor is shown disabled
    Fecha,             // a date dd/mm/yyyy
    Lista,             // picked from a list shown in place of the editor
    AbreHija,          // a double click or a key opens a child window
};

struct Columna {
    const char* titulo0;  // header row 0
    const char* titulo1;  // the header rows below, one text per row separated by "|" (the last repeats)
    int ancho;            // twips
    TipoColumna tipo;
    const char* campo = nullptr;  // column of the row set; nullptr: not stored
    int largo = 0;                // text columns: the most characters stored
    bool total = false;           // a total label under the column
    const char* hija = nullptr;   // AbreHija: the registered window
    bool unico = false;           // a value accepted twice in the column is refused (empty aside)
    bool dato = false;            // Lista, AbreHija: stores the item's data, shows its text
    bool monto = false;           // AbreHija: the cell is an amount, shown as amount text, stored as a number
};

// A RUT refused at accept: the cell is emptied, keeps the text it had, or keeps the text typed.
enum class RutRechazado { Vaciar, Restaurar, Conservar };

// Rows loaded with a negative amount in a deciding column show the listed columns as absolute values.
struct AbsolutoAlCargar {
    std::vector<int> deciden;
    std::vector<int> columnas;
};

// An amount refused at accept: the editor keeps the text selected for a retype, or (with a message)
// the cell is emptied and the accept goes on with the totals.
enum class MontoRechazado { Seleccionar, VaciarConAviso };

// One view of a read-only list whose view follows the opener's gVarianteHoja: the window caption,
// the title over the list and the key of the rows listed.
struct VarianteVista {
    const char* variante;
    const char* caption;
    const char* titulo;
    std::vector<const char*> clave;
};

struct DeclaracionGrilla {
    std::vector<Columna> columnas;
    const ConjuntoFilas* filas = nullptr;  // nullptr: the worksheet loads and saves its own rows
    int filasFijas = 1;
    Twips grilla{120, 600, 6000, 3000};
    Twips editor{120, 3700, 3000, 285};  // GEdit; Tick and X to its right
    RutRechazado rutRechazado = RutRechazado::Vaciar;
    // A RUT refused at accept: its message and icon. With rutAceptaTrasRechazo the accept goes on
    // after the message (no duplicate check) and answers true, so a pressed button goes on. Either
    // way the editor stays on the RUT cell.
    const char* mensajeRut = "El RUT ingresado es inválido.";
    int iconoRut = platform::vbExclamation;
    bool rutAceptaTrasRechazo = false;
    bool rutVacioPermitido = false;
    // A row without a text in its first text column or without a RUT is neither checked nor saved;
    // it still takes its item number.
    bool omitirFilasIncompletas = false;
    // A row whose first text cell is empty is neither checked, saved nor totalled; it still takes its
    // item number. A row without RUT is checked.
    bool omitirFilasSinTexto = false;
    MontoRechazado montoRechazado = MontoRechazado::Seleccionar;
    const char* mensajeMontoInvalido = "El dato debe ser Numerico.";  // VaciarConAviso
    bool soloMostrar = false;  // display only: no editor, no mark column, no entry row
    bool marcaTexto = true;    // a key clears a mark as text (TeclaGrillaMarcaTexto)
    bool calculadora = false;  // a `Calculadora` button beside the editor
    bool teclaEsClic = false;  // any key on Tick or X acts as its click
    // The column Enter leads to, on the grid or in its editor, where the other cells of a row come
    // filled: from a cell before it, the row's own cell of it; from it or after it, the next row's
    // (the entry row last). The mark column and the header keep Enter's usual way. 0: none.
    int enterAColumna = 0;
    bool calculadoraVaciaMarca = false;  // the calculator's result also empties the row's mark
    // A value already in another row of a `unico` column: critical box ("%1": the other row's first
    // text cell, trimmed), the cell keeps its old text or, with duplicadoVacia, is emptied.
    const char* mensajeDuplicado = "El RUT ingresado ya existe dentro de la lista ingresada.";
    bool duplicadoVacia = false;
    // Every accepted amount is saved at once (the worksheet's whole save) and the rows reloaded.
    bool guardarAlAceptarMonto = false;
    std::vector<VarianteVista> variantes = {};  // the views of a list that follows gVarianteHoja
    Twips titulo{120, 120, 6000, 255};          // where the view's title goes
    int altoTitulo0 = 0;                        // twips of header row 0 on both grids; 0 keeps the default
    int altoTitulo1 = 0;                        // twips of header row 1 (two header rows or more); 0 keeps it
    bool titulosAjustados = false;              // the title grid wraps its titles' words
    AbsolutoAlCargar absolutoAlCargar = {};
    std::vector<FilasHijas> hijas = {};
};

// What a grid asks of the window it stands on. The grids a window holds are listed here, each added
// when it is made and gone with it. The window runs none of the hooks (nor its computation) before
// its load has begun: until then a cell takes typing by its column's kind.
class VentanaGrilla {
public:
    VentanaGrilla() = default;
    VentanaGrilla(const VentanaGrilla&) = delete;
    VentanaGrilla& operator=(const VentanaGrilla&) = delete;

    // The window's grids, in the order they were made.
    const std::vector<Grilla*>& grillas() const { return grillas_; }

    // Whether the window's hooks may run (default: at once; a window says so once its load began).
    virtual bool enMarcha() const { return true; }
    // A message box titled as the window's messages are.
    virtual int mensaje(const QString& texto, int estilo = 0) = 0;
    // The window's computation (nothing before its load has begun).
    virtual void calcular() = 0;
    // The window's whole save; false when refused or failed (said).
    virtual bool guardar() = 0;
    // The connection the rows are read from and written to: the taxpayer's F22 database.
    virtual platform::db::Connection& conexionF22() = 0;
    // Opens the registered child of a cell with the window's error rule: the values it handed back
    // when it was accepted, nullopt otherwise (default: a window that opens no child).
    virtual std::optional<std::map<QString, QString>> abrirHijaDeCelda(const QString& nombre,
                                                                       const pages::Propiedades& p);

    // The hooks, each with its default.
    // The key of the grid's rows (default: the key the grid was given).
    virtual QVariantList valoresClaveGrilla(const Grilla& g) const;
    // Whether a cell takes typing (default: by the column's kind).
    virtual bool celdaEditable(const Grilla& g, int fila, int col) const;
    // A row was added at the entry row.
    virtual void filaAgregada(Grilla& /*g*/, int /*fila*/) {}
    // A stored row was written into the grid (at the load, or when first looked at in a load of many
    // rows): the window writes what it computes into the row's other cells. Its writes there change
    // nothing of the row (it stands as loaded).
    virtual void filaLeida(Grilla& /*g*/, int /*fila*/) {}
    // The totals of a load's stored rows already summed by another read of the same rows (the opening's
    // pass), while they stand as read: the rows, and the total of each field of `campos`, in that order,
    // each row's amounts as the load writes them into its cells, a row with any of its first `deciden`
    // below 0 counted absolute (platform::db::kTotalesCarga). A load of many rows that asks for no fields
    // of the window's own then reads only which rows there are. Default: none (the load sums them).
    virtual std::optional<platform::db::TotalesCarga> totalesYaSumados(const Grilla& /*g*/,
                                                                       const QStringList& /*campos*/,
                                                                       int /*deciden*/) const {
        return std::nullopt;
    }
    // Fields a load of many rows reads in the statement of the rows' identities, for a rule of the
    // window's own over every row (FilasCargadas takes them with Grilla::tomarIdentidades): one read
    // of the rows serves both (default: none).
    virtual QStringList camposConIdentidades(const Grilla& /*g*/) const { return {}; }
    // Before a mark toggles: false refuses (the hook may ask or redirect).
    virtual bool antesDeMarcar(Grilla& /*g*/, int /*fila*/) { return true; }
    // The row step: computed columns of the row after an accepted cell or a pick.
    virtual void pasoFila(Grilla& /*g*/, int /*fila*/) {}
    // After the grid's totals were refreshed.
    virtual void trasTotales(Grilla& /*g*/) {}
    // An amount cell's text read as a number at a key (the cell holds it now, its column's total and
    // trasTotales already follow it): the window's figures that follow it (default: its
    // computation). It runs under SeguimientoTecleo (Seguimiento.h): no message, no typed box
    // written, the cell's accept still runs its steps.
    virtual void seguirCelda(Grilla& /*g*/, int /*fila*/, int /*col*/) { calcular(); }
    // The items of a list column: text and item data.
    virtual std::vector<std::pair<QString, long>> itemsLista(const Grilla& /*g*/, int /*col*/) const {
        return {};
    }
    // A child column: the properties handed to the child.
    virtual pages::Propiedades propiedadesHija(const Grilla& /*g*/, int /*fila*/, int /*col*/) const {
        return {};
    }
    // Before a child cell opens its window: false opens nothing (the hook says why).
    virtual bool antesDeAbrirHija(Grilla& /*g*/, int /*fila*/, int /*col*/) { return true; }
    // A child cell whose child hands back a typed result: the window opens it itself, writes the row
    // and answers whether it was accepted (the grid then runs the row step and the totals as after
    // an accepted child, and trasHija either way); nullopt: the grid opens the declared child.
    virtual std::optional<bool> abrirHijaCeldaPropia(Grilla& /*g*/, int /*fila*/, int /*col*/) {
        return std::nullopt;
    }
    // After the child of a cell closed (its values copied when accepted).
    virtual void trasHija(Grilla& /*g*/, int /*fila*/, int /*col*/, bool /*aceptada*/) {}
    // The message of a row whose RUT is refused at save (1-based row); shown with a beep.
    virtual QString mensajeRutInvalido(const Grilla& g, int filaDesde1) const;

protected:
    ~VentanaGrilla() = default;

private:
    friend class Grilla;  // each grid adds itself and leaves when it goes
    std::vector<Grilla*> grillas_;
};

class Grilla {
public:
    // Builds the controls on `padre` (a widget of the window); `ventana` is the window the grid
    // belongs to.
    Grilla(VentanaGrilla& ventana, const DeclaracionGrilla& grilla, QWidget* padre);
    ~Grilla();
    Grilla(const Grilla&) = delete;
    Grilla& operator=(const Grilla&) = delete;

    const DeclaracionGrilla& grilla() const { return dg_; }
    VentanaGrilla& ventana() const { return ventana_; }

    platform::forms::FlexGrid* GrPartic = nullptr;
    platform::forms::FlexGrid* GrParticTit = nullptr;
    platform::forms::TextBox* GEdit = nullptr;
    BtnZKchicos* Tick = nullptr;
    BtnZKchicos* X = nullptr;
    platform::forms::ComboBox* Lista = nullptr;
    BtnZKchicos* Calculadora = nullptr;
    std::vector<platform::forms::Label*> Total;  // one per column with a total, in column order
    EstadoEdicionGrilla estado;
    // The stored rows are read whole at the load, for a window that reads every row as it loads (it
    // computes each row, or keeps the rows of its grids apart). Otherwise a load of many rows reads
    // each row when it is first drawn or read (cargarFilas).
    bool cargaCompleta = false;

    // Grid geometry.
    int columnaMarca() const;
    int filaEntrada() const { return GrPartic->Rows() - 1; }
    bool filaMarcada(int fila) const;
    // A row the save leaves out without a message (omitirFilasIncompletas).
    bool filaIncompleta(int fila) const;
    // A row typed into and then emptied again (no text in any cell, no amount other than 0) in a grid
    // whose rows need a RUT: it is left out as the empty entry row is, neither checked nor saved.
    bool filaVacia(int fila) const;
    int columnaDe(const char* campo) const;

    // The accept step of the cell being edited (Tick); false when the text was refused, which a
    // message says (motivoRechazo) while the editor keeps the text.
    bool aceptarCelda();
    // Why a text typed in a cell of the column is refused: the grid's own message for an amount
    // that is no number, otherwise what the column's kind takes.
    QString motivoRechazo(const Columna& col) const;
    // The total labels under the window's own names: one control array `arreglo` (indexes from 0 in
    // column order), or one name each outside any array (labels past the names keep theirs).
    void nombrarTotales(const QString& arreglo);
    void nombrarTotales(std::initializer_list<const char*> nombres);
    // Refreshes every total label, then the post-total rule.
    void refrescarTotales();
    // The stored rows of the key onto the grid, the first cell selected and the totals shown.
    void cargar();
    // The stored rows of the key onto the grid.
    void cargarFilas();
    // The last load's identities with the fields the window asked for (camposConIdentidades): field 0
    // the row's identity, then the fields named in `campos`, one row per loaded row in order. Handed
    // once, while the grid's rows stand as that load left them (the same key, the same shape); a
    // closed record set otherwise.
    platform::db::Recordset tomarIdentidades(QStringList& campos);
    // Every row's check before a save; false refuses it with the message shown.
    bool validarFilas();
    // The rows on the grid replace the stored rows of the key (inside the save's transaction).
    bool guardarFilas();
    // The pending cell accepted and the totals refreshed; false when the text was refused.
    bool confirmarPendiente();
    // Puts the selection on a cell and the editor over it, as a move of the user does.
    void irACelda(int fila, int col);
    // A grid that only shows: its current cell, left by the load in a hidden column (the item
    // number's), moves to the first column shown on its row, so the grid shows where it stands and
    // the first arrow starts from there.
    void celdaActualVisible();

    // The amount of a cell: the number it took when its text was accepted, loaded, computed or
    // written by code (then read once by the amount reader); 0 for a cell whose text is no amount.
    // While an amount cell is being typed into it holds what is typed as soon as that reads as an
    // amount (its totals follow it); "X" gives back its number as it was.
    // Every cell of the row whose text code wrote gets its number now (before the row's numbers are
    // kept apart from the grid).
    void leerPendientes(int fila);
    double monto(int fila, int col) const;
    // An amount into a cell, shown through its column's writer, the cell keeping the number.
    void ponerMonto(int fila, int col, double valor);
    // The sum of a column's amounts over the rows its total counts (marked rows left out).
    double sumaColumna(int col) const;

    // Cell <-> stored value of a column.
    QString textoCelda(int col, const QVariant& guardado) const;
    QVariant valorGuardado(int col, const QString& celda) const;
    // The kind a column reads and stores as (a child column of items or amounts as a list or an amount).
    TipoColumna tipoGuardado(int col) const;

    // The key values of the row set (the window's default key of the grid).
    void setClave(const QVariantList& clave) { clave_ = clave; }
    const QVariantList& clave() const { return clave_; }
    // The key of the rows, as the window gives it.
    QVariantList valoresClave() const;
    // Whether a cell takes typing: the window's hook once the window runs, the column's kind before.
    bool celdaEditable(int fila, int col) const;
    // Whether a column's kind takes typing (the default of the window's hook).
    bool editablePorTipo(int col) const;

private:
    void armarGrilla(QWidget* padre);
    void ajustarAnchos();
    void alMoverSeleccion();
    void ajustarEditor();
    void teclaGrilla(int& k);
    // Enter's move to the declared column (enterAColumna); false where Enter keeps its usual way.
    bool enterAColumnaDeclarada();
    void dobleClic();
    // Opens the window or the list of a cell that has one (F2, a double click); false for other cells.
    bool abrirCelda(int fila, int col);
    void elegirLista();
    // Enter on the cell's list: the item it shows is the cell's, and the focus goes on along the row
    // as Enter on a cell takes it, never on to the window's buttons.
    void teclaLista(int& k);
    void usarCalculadora();
    void abrirHijaCelda(int fila, int col);
    void marcar(int fila);
    void teclaEditor(int& k);
    bool tabEnEditor(bool adelante);
    // Whether column `col` opens a child from its cell (a key there opens it): Tab along the row stops
    // on it, as on a cell that takes typing.
    bool abreHija(int col) const;
    void editorPorRaton();
    void editorSinCambio(const QString& texto);
    // The user changed the editor's text (typing, a paste, a deletion).
    void editorEditado();
    // The cell just typed (its text mirrored from the editor) holds the number its text reads as, and
    // its totals and the window follow it.
    void seguirCelda(int fila, int col);
    // Whether the sheet takes another row; false said with a beep.
    bool filaNuevaAdmitida();
    // Typing on the entry row makes it a data row with a new entry row below; false when the sheet
    // takes no more rows (said, nothing added).
    bool abrirFilaEntrada();
    // The editor over the current cell, nothing typed yet.
    void ubicarEditor();
    void volverACelda(int fila, int col);
    bool contada(int fila) const;
    void calcular();
    void agregada(int fila);
    void paso(int fila);
    bool marcaPermitida(int fila);
    int numeroNuevaFila() const;
    int mayorCargado() const;
    using ItemsLista = std::vector<std::pair<QString, long>>;
    // A stored value into a cell: an amount with its number, any other value as its text (a list
    // column's item from `items` where given, else from the window).
    void escribirGuardado(int fila, int col, const QVariant& guardado, const ItemsLista* items = nullptr);
    QString textoCelda(int col, const QVariant& guardado, const ItemsLista* items) const;
    // A cell's text read once as a number (code wrote it without one); a header keeps none.
    void leerCelda(int fila, int col);
    // The rows of the last load, read from the store as they are looked at (cargarFilas).
    struct CargaDiferida;
    std::shared_ptr<CargaDiferida> carga_;
    // The stored rows of the load into the grid rows desde..hasta-1.
    void llenarCargadas(CargaDiferida& c, int desde, int hasta);
    // One row read (fields from `base`: the row's identity, item number, then the load's fields) into
    // grid row r, the i-th data row.
    void escribirLeida(const CargaDiferida& c, int r, int i, const platform::db::Recordset& rs, int base);
    // Every row of the load read; false (said) when a part of them could not be read.
    bool filasCargadasLeidas();
    // The steps of a load (cargarFilas), in their order.
    struct PlanTotales;
    struct LecturaIdentidades;
    void columnasDeCarga(CargaDiferida& c) const;
    // Which stored amounts the load's totals are summed from.
    PlanTotales planTotales(const CargaDiferida& c) const;
    // The identities of the rows (with the fields read alongside), or the totals kept of an earlier load.
    LecturaIdentidades leerIdentidadesDeCarga(CargaDiferida& c, const PlanTotales& plan);
    // The identities with the totals' amounts summed as the statement reads them: no record set of them.
    bool leerIdentidadesSumando(CargaDiferida& c, const PlanTotales& plan, LecturaIdentidades& l);
    bool leerIdentidadesConTotalesDados(CargaDiferida& c, const PlanTotales& plan, LecturaIdentidades& l);
    // What row r adds to column col's total as sumaColumna counts it.
    double aporteFila(int r, int col) const;
    // The rows of the identities read onto the grid: written now, or as they are looked at.
    void mostrarPorIdentidades(const std::shared_ptr<CargaDiferida>& c, const PlanTotales& plan,
                               const LecturaIdentidades& l);
    // The rows are read when first drawn or read, and all of them before the connection writes.
    void diferirFilas(const std::shared_ptr<CargaDiferida>& c);
    // The load's totals: kept from an earlier load, or summed now (and kept).
    void totalesDeCarga(CargaDiferida& c, const PlanTotales& plan, const LecturaIdentidades& l);
    void sumarCargadas(CargaDiferida& c, const platform::db::Recordset& ids, const PlanTotales& plan) const;
    // The load's totals summed row by row as the rows are read (sumarCargadas, leerIdentidadesDeCarga).
    struct SumaDeCarga;
    void cargarFilasEnteras(CargaDiferida& c);
    // A column's sum from the load's totals and the rows changed since; nullopt where those cannot
    // tell it exactly (the grid's shape changed, an amount other than whole).
    std::optional<double> sumaSegunCarga(int col) const;

    VentanaGrilla& ventana_;
    const DeclaracionGrilla& dg_;
    std::vector<int> colTotal_;
    QVariantList clave_;
    bool volviendo_ = false;            // the selection is being put back on a refused cell
    bool seleccionarAlSoltar_ = false;  // the editor took the focus from a click
    bool quedarseEnCelda_ = false;      // the last accept refused, or accepted after a message, a RUT
    // The editor holds what the user typed into the current cell and the accept step has not taken
    // yet. Passing through the editor (Tab, a click) types nothing: the cell keeps what it shows.
    bool tecleado_ = false;
    // A key changed the editor's text: the cell's mirror of it is followed (seguirCelda).
    bool porSeguir_ = false;
    bool siguiendo_ = false;  // the window is following the cell being typed
    // The cell that refused a typed key last (row, column), so a run of keys on it beeps once.
    std::pair<int, int> celdaRehusada_{-1, -1};
    // The cell mirrors the editor while the user types: its number follows, its text is taken (its
    // rules run) when accepted.
};

// Grid declarations registered by the worksheet families, so that a check can walk them; a name
// registered again replaces its declaration.
void registrarGrilla(const char* nombre, const DeclaracionGrilla& grilla);
std::vector<std::pair<QString, const DeclaracionGrilla*>> grillasRegistradas();
// What of a grid declaration's row set the database lacks ("EDAXX.NOMBRELA"); empty when it is sound.
QStringList faltasEnEsquema(platform::db::Connection& cn, const DeclaracionGrilla& grilla);

// An amount as a label shows it: "#,##0;(#,##0)" and one blank after it (a cleared total reads "0 "),
// or before it where the worksheet puts it there.
QString textoMontoEtiqueta(double valor, bool blancoDelante = false);
// Where an amount's label puts its blank: after the figure (a total, "1.234 "), before it, or none
// (the figure alone, as a box shows it).
enum class Blanco { Detras, Delante, Ninguno };
// An amount on a label through the one amount writer (textoMonto, textoMontoEtiqueta), the label
// keeping the number it shows; montoDe reads that number (0 when the label shows none: a caption
// written as text, an empty total). A rule reads a figure it showed as the number it wrote, never
// its text. A figure of another form (a rate) is written with Label::setCaption(texto, numero).
void mostrarMonto(platform::forms::Label& etiqueta, double monto, Blanco blanco = Blanco::Detras);
double montoDe(const platform::forms::Label& etiqueta);
// Fills a list with its items (text and item data) in order, in place of what it held; the
// selection is left as the list leaves it.
void llenarLista(platform::forms::ComboBox& lista, const std::vector<std::pair<QString, long>>& items);

// Readers of the grid's texts.
// The two-decimal percentage under the regional separator ("4,5" -> 4.5); nullopt when not a number.
std::optional<double> leerPorcentaje(const QString& texto);
// A date typed as dd/mm/yyyy (an invalid QDate otherwise).
QDate leerFecha(const QString& texto);

}  // namespace worksheets
