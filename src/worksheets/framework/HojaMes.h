#pragma once
// A monthly worksheet as a declaration: the month part. Besides its boxes (Cajas.h; the month boxes
// through agregarCajasMes) a monthly worksheet declares its month rows once — the month captions
// (the thirteenth month's included), the columns beside the boxes (readjusted figures, check marks),
// the captions over the rows, the totals row, the plain text boxes of its header, which of its
// declared buttons run the switch, "Eliminar" and the calculator — with its mode (DeclaracionModoMes)
// and its one keyed row (DeclaracionFilaMes). The frame makes those controls, registers them with the
// switch (ModoMes) and runs:
//
// - the load: the month columns emptied, the row of the key read, the layout of its mode (the
//   declared one without a row) and the window's disponerModo, the declared columns filled from
//   their families, then the window's llenarFilaMes; the load's one Calc is the frame's (Hoja);
// - the mode button: ModoMes::cambiar() (bloqueaCambioDeModo, the layout, disponerModo), then Calc;
// - "Eliminar": the question (No the default); on Yes the month columns emptied, trasEliminarMes,
//   Calc; the stored row goes at the save when nothing was typed since (the default grabar);
// - the calculator: shown over the window, then the month box last entered leaves again, as if
//   what the calculator wrote had been typed (its leave step, trasAceptarCaja, one Calc);
// - the save (grabar by default): the row written from the declared columns, the window adding
//   its extras in antesDeGuardarMes; deleted instead after Eliminar with every month empty.
//
// A check mark's click recomputes (Calc). The controls keep the system's names; the window looks
// its members up (cajasDe, etiquetasMes, marcasMes, declarado) and writes only its own rules.
#include <QString>
#include <QVariant>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Mensual.h"

namespace worksheets {

// The layouts that show a declared caption or figure of the month part.
enum class EnModo { Ambos, Detalle, Totalizado };

struct EtiquetaMes {
    Etiqueta etiqueta;
    EnModo enModo = EnModo::Ambos;
};

enum class TipoColumnaMes {
    Cajas,   // the declared month boxes of that name (agregarCajasMes), index = month
    Figura,  // a figure per month, as figura() draws one (bordered, right-aligned, empty until set)
    Marca,   // a check box per month; a click recomputes
    // The declared hidden carriers of that name (TipoCaja::Portadora: a readjusted month the shared
    // monthly procedures write as a box's text), each shown by a bordered label named `etiquetas`
    // made in its place (mostrarComoEtiquetas); the labels are what the layouts move.
    Portadora,
};

// A column of the month rows, in the order its controls are made and registered.
struct ColumnaMes {
    const char* nombre;  // "Hist", "Act", "Rel"
    TipoColumnaMes tipo;
    Twips lugar = {0, 0, 0, 0};  // Figura, Marca: January's place; the months follow `paso` under it
    // The family of the row (DeclaracionFilaMes::familias) the column is filled from at load and
    // stored in at save; -1: neither. A box or figure holds the absolute amount; a mark 1 or 0.
    int familia = -1;
    // Figura: the readjusted amount of this box column, filled at load from that column's family
    // (ActualizarValor); a row whose basis is readjusted (DeclaracionMes::basePorTValor) shows it as
    // stored and the box the historic amount computed back.
    const char* actualizaDe = nullptr;
    const char* etiquetas = nullptr;  // Portadora: the name of the labels that show the carriers
};

// The month captions: January's place, each month `paso` under the one before.
struct TitulosMes {
    const char* nombre;  // "Label6", "lblMes"
    Twips primera;
    int indiceEnero = 0;                        // control-array index of January's caption
    int indiceTrece = -1;                       // index of the thirteenth month's caption
    const char* const* textos = kTitulosMeses;  // twelve texts, January first
    // The captions are among the window's declared captions (DeclaracionHoja::etiquetas): the part
    // only registers them with the switch.
    bool declarados = false;
    // Each caption is also the first control of its row, so the row's top is the caption's (where a
    // window lays its last caption out under the boxes' top).
    bool enFila = false;
};

// What a declared button of the window does for the part (named in DeclaracionMes).
enum class RolBotonMes {
    Modo,         // the monthly / totalised switch (a plain button captioned by the mode)
    Eliminar,     // empties the months after the question
    Calculadora,  // the small calculator button
};

// A plain text box over the rows that the window fills and reads itself (a payer's name, a
// certificate number): no kind, no leave step, stored by nothing.
struct CampoMes {
    const char* nombre;
    Twips lugar;
    int largo = 0;                   // the most characters it takes; 0: no limit
    int tabIndex = kTabTrasLoHecho;  // a number: its place in the tab order; else the order it is made in
};

struct DeclaracionMes {
    const DeclaracionModoMes* modo;
    const DeclaracionFilaMes* fila;
    int paso;  // twips between two month rows
    TitulosMes titulos;
    std::vector<ColumnaMes> columnas;
    std::vector<EtiquetaMes> encabezados = {};  // over the rows: they stay where they are
    std::vector<EtiquetaMes> totales = {};      // the totals row and under: moved up with the rows
    // The buttons that run the part: the window's declared buttons (DeclaracionHoja::botones,
    // RolBoton::Propio) named in botonModo (a plain button the mode captions), botonEliminar,
    // botonCalculadora (nullptr: none).
    // The window's declared buttons (and "Libro") that move up with the rows' bottom in totalised
    // entry; `debajo` below says the same.
    std::vector<const char*> botonesHojaDebajo = {};
    const char* botonModo = "cmdDetalle";
    const char* botonEliminar = "BtElim";
    const char* botonCalculadora = "Calculadora";
    std::vector<const char*> debajo = {};
    // The window's declared captions (name, index; -1 outside an array) that move up with the rows.
    std::vector<std::pair<const char*, int>> etiquetasDebajo = {};
    std::vector<CampoMes> campos = {};              // made before the rows
    ModoEntrada sinFila = ModoEntrada::Totalizado;  // the layout when no row is stored
    // A row whose TValor is not "H" holds readjusted amounts (the boxes show them computed back).
    bool basePorTValor = false;
};

// The monthly / totalised switch among the window's declared buttons: a plain button the mode
// captions.
constexpr Boton botonModoMes(Twips lugar, const char* nombre = "cmdDetalle") {
    return {.nombre = nombre, .caption = nullptr, .lugar = lugar, .aspecto = AspectoBoton::Comun};
}

// The caption of the thirteenth month: January of the tax year, whose payment is due.
QString tituloMesTrece();

// The month rows of a window that keeps its own load and save (a certificate window, not a
// HojaMes), as a declaration: the month captions and the columns registered with its switch as the
// month part registers its own.
struct FilasModoMes {
    const char* titulos;  // the month captions (declared), January at `indiceEnero`
    int indiceEnero = 0;
    // Per month, in this order: the controls of these names with the month as their index (a
    // declared box, a declared caption, or a label of a control array the window made).
    std::vector<const char*> columnas;
    // Under the rows: declared captions (name, index) and buttons (the role buttons by name too).
    std::vector<std::pair<const char*, int>> etiquetasDebajo = {};
    std::vector<const char*> botonesDebajo = {};
};
// The switch of such a window with its rows registered; the button is the declared `botonModo`.
std::unique_ptr<ModoMes> registrarModoMes(Hoja& hoja, const DeclaracionModoMes& modo,
                                          const FilasModoMes& filas, const char* botonModo = "cmdDetalle");

class HojaMes : public HojaCajas {
public:
    // The declarations are kept by reference: constants of the worksheet's file.
    HojaMes(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, const DeclaracionMes& mes,
            QWidget* owner = nullptr);
    ~HojaMes() override;

    const DeclaracionMes& declaracionMes() const { return dm_; }
    int meses() const { return dm_.modo->meses; }

    std::unique_ptr<ModoMes> modo;
    // The month of the month box last entered (the calculator's); -1: none since the load or Eliminar
    // (a window that sets -1 leaves the calculator no box).
    int mesActual = -1;

    // The part's controls by name and index (-1 outside an array); nullptr when not declared.
    platform::forms::Label* etiquetaMes(const char* nombre, int indice = -1) const;
    platform::forms::CheckBox* marcaMes(const char* nombre, int indice) const;
    platform::forms::TextBox* campoMes(const char* nombre) const;
    // The carriers of a Portadora column and the labels that show them (empty when not declared).
    platform::forms::ControlArray<platform::forms::TextBox>& portadoras(const char* nombre) const;
    platform::forms::ControlArray<platform::forms::Label>& etiquetasPortadoras(const char* nombre) const;
    template <std::size_t N>
    std::array<platform::forms::Label*, N> etiquetasMes(const char* nombre, int desde = 0) const {
        std::array<platform::forms::Label*, N> a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = etiquetaMes(nombre, desde + int(i));
        return a;
    }
    template <std::size_t N>
    std::array<platform::forms::CheckBox*, N> marcasMes(const char* nombre) const {
        std::array<platform::forms::CheckBox*, N> a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = marcaMes(nombre, int(i));
        return a;
    }

    // The buttons' steps (a window keeps its old handler names by calling these).
    void cambiarModo();
    void eliminarMes();
    void calculadoraMes();

protected:
    // The key of the row (the declared key columns' values).
    virtual QVariantList claveMes() const = 0;
    // After the declared columns were filled from the stored row: what else the row holds (extras,
    // days, figures of the window's own rule).
    virtual void llenarFilaMes(const FilaMes& fila) { (void)fila; }
    // Before the row is written: the extras, in the declared order.
    virtual void antesDeGuardarMes(FilaMes& fila) const { (void)fila; }
    // Eliminar answered Yes, the months emptied: what else the window empties.
    virtual void trasEliminarMes() {}

    // The load of the row (the default load); no Calc: the frame's load computes once after it.
    void cargar() override { cargarMes(); }
    void cargarMes();
    // The default save: after Eliminar with every month empty the row is deleted, else written.
    bool grabar() override;
    // The row as the screen holds it (mode, declared families, the annual amount, the extras).
    FilaMes filaEnPantalla() const;
    bool guardarMes(const FilaMes& fila);
    bool guardarMes() { return guardarMes(filaEnPantalla()); }
    bool borrarMes();
    // Every month column emptied (boxes, figures, marks), as the load and Eliminar begin.
    void vaciarMeses();
    // Eliminar answered Yes since the load.
    bool eliminado() const { return eliminado_; }
    // Any declared family holds an amount (or a mark).
    static bool conMontos(const FilaMes& fila);

    void entrarCaja(int i) override;
    void alPulsar(const QString& nombre, int indice) override;

private:
    struct Hecho {
        const char* nombre;
        int indice;
        platform::forms::ControlBase* control;
    };
    platform::forms::ControlBase* controlMes(const char* nombre, int indice) const;
    platform::forms::ControlBase* controlDeColumna(const ColumnaMes& c, int mes) const;
    const ColumnaMes* columnaDeCaja(int caja) const;
    // The role of a button by name: the part's own first, then the names of the declared ones.
    std::optional<RolBotonMes> rolDe(const QString& nombre) const;
    struct Portadoras {
        Portadoras(const char* n, const QString& c, const QString& e) : nombre(n), cajas(c), etiquetas(e) {}
        const char* nombre;
        platform::forms::ControlArray<platform::forms::TextBox> cajas;
        platform::forms::ControlArray<platform::forms::Label> etiquetas;
    };
    Portadoras& portadorasDe(const char* nombre) const;
    platform::forms::Label* tituloDe(int mes) const;
    void construir();
    void llenar(const FilaMes& fila);

    const DeclaracionMes& dm_;
    std::vector<Hecho> hechos_;
    std::vector<std::unique_ptr<Portadoras>> portadoras_;
    int cajaActual_ = -1;
    bool eliminado_ = false;
    bool enCodigo_ = false;  // the frame empties or fills the months
};

}  // namespace worksheets
