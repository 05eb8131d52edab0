#pragma once
// What the monthly worksheets share beyond the month boxes of HojaMensual (common/GlobalF22Mensual.h):
//
// - ModoMes, the monthly / totalised switch. Two layouts of the same boxes: detail entry shows the
//   month rows (twelve, or thirteen where January of the next year follows December); totalised
//   entry shows only the last row, moved up to the first row, in which the year's total is typed. The caption
//   of the switch button tells the mode on screen and is what the save reads; the mode reaches the database
//   only through the save. The test that refuses a switch is the worksheet's own (an amount already typed in
//   the other mode); a refusal shows the worksheet's text and changes nothing.
// - FilaMes, the single-row month writer: one keyed row holding its mode, its TValor and the month
//   columns of one or more families (MES, PPM, RETIRO ...), each family numbered from 00 or from 01,
//   the annual amount of totalised entry in one declared column. Replaced in one transaction.
// - The day codec of INC1A / CRED1A: six days a number, two digits a day, a leading 0 written as 4.
#include <QString>
#include <QVariant>
#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"

namespace platform::db {
class Connection;
}

namespace worksheets {

enum class ModoEntrada { Detalle, Totalizado };

// The texts of a worksheet's switch.
struct DeclaracionModoMes {
    const char* captionDetalle;           // the caption shown in detail entry ("Totalizado <<")
    const char* captionTotalizado;        // the caption shown in totalised entry ("Detalle >>")
    const char* rechazoATotalizado;       // refused switch from detail entry
    const char* rechazoADetalle;          // refused switch from totalised entry
    bool rechazoConAviso = false;         // beep and exclamation icon; else a plain box without icon
    const char* tituloDiciembre = "Dic";  // the last row's caption in detail entry; nullptr: as made
    int meses = 12;                       // month rows: 12, or 13
    const char* tituloTotalizado = "";    // the last row's caption in totalised entry
};

// Months of a monthly worksheet: twelve, or thirteen (January of the tax year after December).
inline constexpr int kMaxMeses = 13;
// The month captions of the monthly worksheets, January first, each after one blank.
inline constexpr const char* kTitulosMeses[12] = {" Ene", " Feb", " Mar", " Abr", " May", " Jun",
                                                  " Jul", " Ago", " Sep", " Oct", " Nov", " Dic"};

// The refusal of a switch to totalised entry of the worksheets whose button reads "Detalle >>>".
inline constexpr const char* kRechazoATotalizadoEnCero =
    "Para poder cambiar a la modalidad de ingreso totalizado, primero debe dejar todos los valores mensuales en "
    "CERO.";

// The refusals of a switch to detail entry of those worksheets: one totalised amount, or several.
inline constexpr const char* kRechazoADetalleEnCero =
    "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar el valor totalizado en "
    "CERO.";
inline constexpr const char* kRechazoADetalleValoresEnCero =
    "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar los valores totalizados "
    "en CERO.";

// The switch of the worksheets whose button reads "Detalle >>>" / "Detalle <<<" and refuses either
// way with a beep until the other mode's amounts are zero; the totalised row's caption, the refusal
// to detail entry (where it names the amounts) and December's caption are each worksheet's.
constexpr DeclaracionModoMes modoDetalleEnCero(const char* tituloTotalizado,
                                               const char* rechazoADetalle = kRechazoADetalleEnCero,
                                               const char* tituloDiciembre = " Dic") {
    return {.captionDetalle = "Detalle >>>",
            .captionTotalizado = "Detalle <<<",
            .rechazoATotalizado = kRechazoATotalizadoEnCero,
            .rechazoADetalle = rechazoADetalle,
            .rechazoConAviso = true,
            .tituloDiciembre = tituloDiciembre,
            .tituloTotalizado = tituloTotalizado};
}

// The layouts of a monthly worksheet. The month rows are the controls of each month (index 0 up to
// the declared months, all of a row at the same height); `debajo` are the controls under the rows (totals,
// their caption, the buttons), moved up with the form's bottom in totalised entry.
class ModoMes {
public:
    ModoMes(const DeclaracionModoMes& decl, Hoja& hoja, platform::forms::CommandButton& boton);

    // The controls of month `mes` (0 up to the declared months) and its caption (may be null).
    void agregarMes(int mes, platform::forms::ControlBase* c);
    void setTituloMes(int mes, platform::forms::Label* etiqueta);
    void agregarDebajo(platform::forms::ControlBase* c);
    // Controls of one mode only, shown and hidden by every layout: the totals row and its captions
    // (detail entry), a note on the one total typed (totalised entry). A null control is skipped.
    void agregarSoloDetalle(std::initializer_list<platform::forms::ControlBase*> controles);
    void agregarSoloTotalizado(std::initializer_list<platform::forms::ControlBase*> controles);

    // The mode on screen, read from the caption of the switch button.
    ModoEntrada modo() const;
    bool totalizado() const { return modo() == ModoEntrada::Totalizado; }
    // Lays the screen out for a mode, with no test (a load, the opening).
    void disponer(ModoEntrada m);
    // The switch button: the worksheet's test `bloqueado` decides; a refusal shows its text, leaves
    // layout and values as they are and answers false.
    bool cambiar(const std::function<bool()>& bloqueado);
    // The same switch, then the step of the layout switched to (each window lays its labels and
    // buttons out for totalised or detail entry); false when refused, and no step runs.
    bool cambiar(const std::function<bool()>& bloqueado, const std::function<void()>& aTotalizado,
                 const std::function<void()>& aDetalle);
    // The same switch by the window's hooks: bloqueaCambioDeModo decides, disponerModo lays out.
    bool cambiar();

private:
    const DeclaracionModoMes& decl_;
    Hoja& hoja_;
    platform::forms::CommandButton& boton_;
    std::array<std::vector<platform::forms::ControlBase*>, kMaxMeses> meses_;
    std::array<platform::forms::Label*, kMaxMeses> titulos_{};
    std::vector<platform::forms::ControlBase*> debajo_;
    std::vector<platform::forms::ControlBase*> soloDetalle_, soloTotalizado_;
    // The design of detail entry, taken at the first layout.
    bool medido_ = false;
    int topPrimero_ = 0, topDiciembre_ = 0, altoForm_ = 0;
    // The last row's caption as made: its text, and its own top (a caption may stand a little lower
    // than the boxes of its row, level with their text).
    QString tituloUltimo_;
    int topTituloUltimo_ = 0;
    std::vector<int> topDiciembreCtl_, topDebajo_;
};

// The clear button's question ("¿Está seguro que desea eliminar los datos?", No the default): true
// on Yes.
bool confirmaEliminarDatos(Hoja& hoja);

// The calculator button of the monthly worksheets: shows the calculator over the window and, when
// it closes, leaves again the box last entered (`mes`, -1: none), so what the calculator wrote into
// it is taken as if it had been typed.
void calculadoraSobreMes(Hoja& hoja, int mes, const std::function<void(int)>& salir);

class MarcoCertificado;
// A box of a certificate took the focus. A month box (`mes` 0 to 11, of the column whose mark is
// `columna`) becomes the calculator's month: the frame made it the calculator's target as it took the
// focus, and the calculator's result reruns its column's rule on it. Any other box (`mes` -1: the
// certificate's number) leaves the calculator nowhere to write and no rule to rerun.
void entrarCajaDeCertificado(MarcoCertificado& marco, int mes, int columna);

// The blocking tests the worksheets use (each worksheet picks its own).
bool algunoMayorQueCero(std::initializer_list<double> totales);
bool algunoDistintoDeCero(std::initializer_list<double> totales);

// A family of month columns: "MES" from 00 (MES00..MES11) or from 01 (MES01..MES12).
struct FamiliaMes {
    const char* prefijo;
    int primero = 0;  // 0 or 1
    // Written in totalised entry as well: what rides through the switch untouched (instalment counts
    // in hidden boxes) is stored whatever the mode.
    bool enAmbosModos = false;
};

// The single keyed row of a monthly worksheet.
struct DeclaracionFilaMes {
    const char* tabla = "EDA00";
    std::vector<const char*> claves = {"TIVALMES", "NUMITEM"};
    const char* columnaModo = "DETALLE";  // 1 detail, 0 totalised
    const char* tvalor = nullptr;         // the TValor written ("H"); nullptr: the column is not written
    std::vector<FamiliaMes> familias = {{"MES", 0}};
    int columnaAnual = 11;                 // totalised entry: the annual amount in MES<columnaAnual>
    bool cerosEnTotalizado = false;        // totalised entry writes 0 in the other month columns (else Null)
    std::vector<const char*> extras = {};  // further columns the worksheet reads and writes (INC1A, NUMCERTI)
    int meses = 12;                        // month columns per family: 12, or 13
    // An item number whose rows are kept out of the read and the delete (the "-00" row of another
    // worksheet under the same kind), looked for in the column `numItem`.
    const char* excluirNumItem = nullptr;
    const char* numItem = "NUMITEM";
};

// The months of one family, January first; a declaration of twelve months leaves the thirteenth 0.
struct MesesFamilia : std::array<double, kMaxMeses> {
    MesesFamilia() : std::array<double, kMaxMeses>{} {}
    // A year of twelve months converts, so a twelve-month worksheet writes its months as they are.
    MesesFamilia(const std::array<double, 12>& doce) : std::array<double, kMaxMeses>{} {
        std::copy(doce.begin(), doce.end(), begin());
    }
};

struct FilaMes {
    ModoEntrada modo = ModoEntrada::Detalle;
    QString tvalor;  // read; written in place of the declared one when not empty
    // Per family, the months (January first); Null read as 0.
    std::vector<MesesFamilia> meses;
    double anual = 0;          // totalised entry
    QVariantList extras = {};  // in the order declared; Null kept
};

// The row of the key; nullopt when there is none (or the read failed: the connection keeps the error).
std::optional<FilaMes> leerFilaMes(platform::db::Connection& cn, const DeclaracionFilaMes& d,
                                   const QVariantList& clave);
// Replaces the row of the key by this one, in one transaction (joined when one is open); false
// rolls back and leaves the stored row whole.
bool escribirFilaMes(platform::db::Connection& cn, const DeclaracionFilaMes& d, const QVariantList& clave,
                     const FilaMes& fila);
bool borrarFilaMes(platform::db::Connection& cn, const DeclaracionFilaMes& d, const QVariantList& clave);
// The column of month `mes` (0 = January) of a family: "MES00" / "MES01".
QString columnaMes(const FamiliaMes& f, int mes);

// Days of the month (1..31, 0 for none) packed six to a number: "05" is written "45", no day "40";
// reading gives back the days (a pair beginning with 4 is its second digit).
double empaquetarDias(const std::array<int, 6>& dias);
std::array<int, 6> desempaquetarDias(double numero);
// A month's instalment counts (of the year, late) packed the same way into four digits: 1 and 0 give
// 4140, 12 and 2 give 1242; no code (0, Null) reads as no instalments.
double empaquetarCuotas(int delAnio, int atrasadas);
std::array<int, 2> desempaquetarCuotas(double codigo);

// Monthly sets of several kinds on one pair of month columns, switched by a list (Dbx008): each kind
// keeps its twelve amounts, stored in a row of its own key, on a historic basis (TValor "H": the
// amounts typed, the readjusted ones computed) or a readjusted one (any other TValor: the readjusted
// amounts as stored, the historic ones computed back). The kind left after the load takes the
// historic basis, since what the user typed is historic; its amounts become the historic ones its
// boxes show.
class ConjuntosMes {
public:
    // The month boxes of a boxes part, January first: the historic amounts (declared with their
    // keyboard) and the readjusted ones (carriers, or boxes).
    ConjuntosMes(platform::forms::ComboBox& lista, const CajasDeMes& hist, const CajasDeMes& act);

    // A kind: its name in the list and the key of its row.
    void agregar(const QString& nombre, const QVariantList& clave);
    int cantidad() const { return int(conjuntos_.size()); }
    int actual() const { return actual_; }
    bool historico(int i) const { return conjuntos_[size_t(i)].historico; }
    double mes(int i, int m) const { return conjuntos_[size_t(i)].meses[size_t(m)]; }
    // Reads every kind's row (no row: zeros, historic).
    void leer(platform::db::Connection& cn, const DeclaracionFilaMes& d);
    // Shows kind i in the boxes (the one left takes the historic basis once loaded); the list's
    // selection follows without its handler.
    void mostrar(int i);
    // The readjusted month m from the historic amount its box holds (nothing beside an empty box).
    void actualizarMes(int m);
    // The box of month m was left: the amount it holds is the kind's, whatever its basis.
    void tomarMes(int m);
    // Writes every kind with an amount and deletes the row of the others (inside the save's
    // transaction).
    bool escribir(platform::db::Connection& cn, const DeclaracionFilaMes& d) const;
    void setCargado() { cargado_ = true; }
    // The worksheet's step after a kind is shown (its rate, its totals).
    std::function<void()> trasMostrar;

private:
    struct Conjunto {
        QString nombre;
        QVariantList clave;
        bool historico = true;
        std::array<double, 12> meses{};
    };
    void ponerActualizado(int m, double v);
    platform::forms::ComboBox& lista_;
    CajasDeMes hist_;
    CajasDeMes act_;
    std::vector<Conjunto> conjuntos_;
    int actual_ = -1;
    bool cargado_ = false;
    bool enCodigo_ = false;
};

// The institution shown by a monthly worksheet that keeps one row per institution, and its pick (a
// double click or a key in `Company`, the button beside it, the opening): the institution shown is
// saved first through the worksheet's whole save; then the declared institutions list (`Dbx099`)
// of the declared type; a choice empties the screen, takes the chosen institution and loads its row. With
// no institution at the end the worksheet closes: it has nothing to show or store.
struct DeclaracionInstitucion {
    const char* tipoLista;         // the list shown ("APCV", "RETA", "C740")
    bool rechazoDetiene = true;    // a refused save stops before the list; else the pick goes on
    const char* lista = "Dbx099";  // the registered institutions list, handing back a ResultadoDbx099
};

class InstitucionMes {
public:
    InstitucionMes(const DeclaracionInstitucion& decl, Hoja& hoja) : decl_(decl), hoja_(hoja) {}

    QString item;    // the institution's item number (its row's NUMITEM); empty when none
    QString nombre;  // its name, for `Company`
    // The worksheet's steps: empty the screen of the institution; load the row of `item`.
    std::function<void()> limpiar;
    std::function<void()> cargar;

    // True when an institution was chosen and loaded.
    bool elegir();

private:
    const DeclaracionInstitucion& decl_;
    Hoja& hoja_;
};

// `n` labels named after the array, right-aligned, each `paso` twips under the one before.
void crearEtiquetasMes(platform::forms::ControlArray<platform::forms::Label>& arreglo, QWidget* padre, int n,
                       Twips primera, int paso);
// A column total: a right-aligned label named `nombre` at `lugar`, showing "0 " until computed;
// with `borde`, framed by a fixed single border.
platform::forms::Label* crearTotal(QWidget* padre, const char* nombre, Twips lugar, bool borde = false);
// A column total of month amounts: the months' numbers (`valor(m)`, January 0) summed and shown in
// `total` as a label shows one (mostrarMonto); the sum is answered.
double totalDeMeses(platform::forms::Label& total, const std::function<double(int)>& valor, int meses = 12);

// Month amounts shown as labels (the readjusted months of Dbx040): the shared monthly procedures
// read and write text boxes, so the amounts stay in the boxes of `cajas`, hidden, and a label made
// in each box's place shows its text, following every change. The labels, not the boxes, are what
// a layout shows and hides.
void mostrarComoEtiquetas(platform::forms::ControlArray<platform::forms::TextBox>& cajas,
                          platform::forms::ControlArray<platform::forms::Label>& etiquetas, QWidget* padre);

// The months of a worksheet whose historic months are declared boxes (Cajas.h) and whose readjusted
// months are labels, as the projection and the clearing of projected months see them.
struct MesesConEtiquetas {
    std::array<platform::forms::TextBox*, 12> hist;
    std::array<platform::forms::Label*, 12> act;
};
// Its `Proyectar` button: the dialog and the projection of ProyectarHojaMensual (common/Proyec.h) on
// these months, the projected look on both controls of a projected month; ultimaCaja becomes -1;
// `recalcular` runs where that procedure runs the worksheet's recalculation, on the months as
// projected so far.
void proyectarMeses(QWidget* owner, const MesesConEtiquetas& meses, int& ultimaCaja,
                    const std::function<void()>& recalcular);
// The projected months (both controls bold) back to the normal look, emptied.
void limpiarMesesProyectados(const MesesConEtiquetas& meses);

}  // namespace worksheets
