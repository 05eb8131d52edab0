/*
 * Shows the fiscal debit owed for credits that must be given back, in three windows whose amounts
 * come from engine calculations run at each load. Dbx278 lets the user type a reduction: Calc
 * takes it off the 35 % debit, and the save stores both the reduction and the net debit. Dbx279
 * has a check box that is stored as soon as it is clicked, after which the window loads again.
 * DBX260 only displays. Since the engine works from stored values, a changed input has to be
 * stored before the calculation runs again.
 */
#include "worksheets/attributed_income/HojasRestitucion.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "engine/CreditosArt56.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::restituciondetail {

const DeclaracionHoja kHojaDbx278{
    .nombre = "Dbx278",
    .caption = "Débito Fiscal por restitución de créditos de IDPC (Inc. Final art. 56 LIR)",
    .lugar = {0, 0, 6885, 7065},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5400, 6120, 1215, 375}, RolBoton::CancelarGuarda}},
};
// The second number is the index used by mostrar. The reduction has -1, no display value, because
// the box Text1 stands in that row; index 10 is not used.
const DeclaracionMuestra kMuestraDbx278{
    .marco = {120, 480, 6525, 5400},
    .filas = {{"L1 Retiros: Créditos con derecho a devolución", 1, 0},
              {"L1 Retiros: Créditos sin derecho a devolución", 2, 1},
              {"L2 Dividendos: Créditos con derecho a devolución", 3, 2},
              {"L2: Dividendos: Créditos sin derecho a devolución", 0, 3},
              {"L5 Rentas 14B1: Créditos con derecho a devolución", 8, 8},
              {"L5 Rentas 14B1: Créditos sin derecho a devolución", 9, 9},
              {"L6 Rentas 14D8: Créditos con derecho a devolución", 10, 11},
              {"L6 Rentas 14D8: Créditos sin derecho a devolución", 11, 12},
              {"L9: Rentas Exentas IGC: Créditos con derecho a devolución", 4, 4},
              {"L9: Rentas Exentas IGC: Créditos sin derecho a devolución", 5, 5},
              {"Total", 6, 6},
              {"35% Debito Fiscal", 7, 7, "+"},
              {"Rebaja manual por créditos SD no imputados", 12, -1, "-"},
              {"35% Débito Fiscal a restituir en cod 1035", 13, 13, "="}},
    .anchoTexto = 4500,
    .anchoValor = 1455,
};
// The reduction sits on the row of its caption, where the amounts stand.
const DeclaracionCajas kCajasDbx278{{
    {"Text1", 0, {4860, 480 + 240 + 12 * 330, 1455, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 0,
     true, nullptr, Teclado::Monto},
}};

// Shared by the check box declaration and the colocarCajas call, which must name the same frame.
constexpr int kMarcoFilas = 1;  // Frame3D1
const DeclaracionHoja kHojaDbx279{
    .nombre = "Dbx279",
    .caption = "Débito Fiscal por restitución de créditos de IDPC (Inc 3° art 63 LIR)",
    .lugar = {0, 0, 7485, 4740},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {6000, 3840, 1215, 375}, RolBoton::AceptarCierra}},
    // Under the rows, on their frame: a change is stored at once and the rows computed again.
    .elecciones = {{.nombre = "Check1",
                    .tipo = TipoEleccion::Marca,
                    .lugar = {240, 480 + 240 + 6 * 330 + 120, 6600, 285},
                    .caption = "¿Residente en un pais que tiene CDTI con Chile?",
                    .marco = kMarcoFilas}},
};
// The second number again is the mostrar index and does not follow the screen order: dividends are
// 3, the total 1 and the debit 2.
const DeclaracionMuestra kMuestraDbx279{
    .marco = {120, 480, 7125, 3200},
    .filas = {{"L1 Retiros", 1, 0},
              {"L2 Dividendos", 0, 3},
              {"L5 Rentas según Art 14B1", 4, 4},
              {"L6 Rentas asignadas según Art 14D8", 5, 5},
              {"Total", 2, 1},
              {"35% Débito Fiscal", 3, 2}},
    .anchoTexto = 4500,
    .anchoValor = 1455,
};

const DeclaracionHoja kHojaDBX260{
    .nombre = "DBX260",
    .caption = "Débito Fiscal por restitución de créditos sujetos a Restitución (Art. 56 nº 3)",
    .lugar = {0, 0, 5850, 3855},
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Ok", "Aceptar", {4440, 2940, 1215, 375}, RolBoton::AceptarCierra}},
};
const DeclaracionMuestra kMuestraDBX260{
    .marco = {120, 480, 5490, 2340},
    .filas = {{"Retiros", 0, 0},
              {"Dividendos", 1, 1},
              {"Beneficios FI o FM Ley 20.712", 2, 2},
              {"Rentas Exentas IGC", 3, 3},
              {"Total", 4, 4},
              {"35% Debito Fiscal", 5, 5}},
    .anchoTexto = 3600,
    .anchoValor = 1455,
};

}  // namespace worksheets::restituciondetail

namespace worksheets {

using namespace platform::forms;

Dbx278::Dbx278(QWidget* owner)
    : HojaMuestra(restituciondetail::kHojaDbx278, restituciondetail::kMuestraDbx278,
                  restituciondetail::kCajasDbx278, owner) {}

// The engine stores code 1035 from the reduction stored so far; the rows show its parts.
void Dbx278::TvDbx278() {
    // The engine fills these by reference and by position; v[6] is the total on which the 35 % is
    // taken.
    double v[11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    CalculaDebitoArt56Final(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]);
    // Turns the engine's order into row indices: v[7] goes to row 8 and v[10] to row 12. Rows 7
    // and 13 are missing because they are worked out here, the first just below and the second in
    // Calc.
    const int indices[11] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12};
    for (int i = 0; i < 11; ++i) mostrar(indices[i], v[i]);
    // A total of 1,000 gives a debit of 350, before the reduction.
    mostrar(7, Redondear(v[6] * 0.35, 0));
    // Brings back the reduction that Grbx278 stored, so the box agrees with the one the engine
    // used.
    escribir(0, detalleOCero("REB_CRDSD", 42));
}

// The net debit never goes below zero, however large the reduction.
void Dbx278::Calc() { mostrar(13, std::max(mostrado(7) - valor(0), 0.0)); }

// An emptied box is set to 0 before the base class handles the exit, so it reads as no reduction.
bool Dbx278::salirCaja(int i) {
    if (Text1()->Text().trimmed().isEmpty()) escribir(0, 0);
    return HojaMuestra::salirCaja(i);
}

bool Dbx278::Grbx278() {
    // Brings row 13 up to date with the reduction now in the box: a debit of 350 less 100 stores
    // 250, and less 400 stores 0.
    Calc();
    // The code is written only if the detail was stored. It replaces the 1035 that the engine
    // worked out at load from the earlier reduction.
    return GuardarDetalle(QStringLiteral("REB_CRDSD"), 42, QString::number(qint64(valor(0))), 1) &&
           GuardarCodigo(1035, 1, mostrado(13));
}

Dbx279::Dbx279(QWidget* owner)
    : HojaMuestra(restituciondetail::kHojaDbx279, restituciondetail::kMuestraDbx279, sinCajas(), owner) {
    // Puts the declared check box on the frame of the rows; Check1 is then looked up by name, and
    // TvDbx279 needs it set.
    colocarCajas(restituciondetail::kMarcoFilas, Frame3D1);
    Check1 = declarado<CheckBox>("Check1");
}

void Dbx279::TvDbx279() {
    double l1 = 0, l2 = 0, debito = 0, bandera = 0, l5 = 0, l6 = 0;
    // The engine returns the debit and fills the parts and the flag by reference.
    const double d = CalculaDebitoArt63(l1, l2, debito, bandera, l5, l6);
    mostrar(0, l1);
    mostrar(3, l2);
    mostrar(4, l5);
    mostrar(5, l6);
    // The total is formed here from the four sources, whatever the flag says.
    mostrar(1, l1 + l2 + l5 + l6);
    {
        // Setting the box from the stored flag is not a click of the user.
        const bool antes = std::exchange(recargando_, true);
        // The flag arrives as a double; a value other than zero after truncation ticks the box.
        Check1->setValue(int(bandera) != 0 ? 1 : 0);
        // Puts back the earlier value and not plain false, so a reload already under way around
        // this call stays marked as one.
        recargando_ = antes;
    }
    // With the flag at 1 there is no debit to show, though the sources and their total remain
    // visible.
    mostrar(2, int(bandera) == 1 ? 0.0 : d);
}

// The flag is stored at once, and the engine runs again with it.
void Dbx279::Check1_Click() {
    // Without this exit, setting the box in TvDbx279 could store the flag again and start another
    // load from within the first.
    if (recargando_) return;
    const QString bandera = Check1->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
    GuardarDetalle(QStringLiteral("DETL67RESPCDTI"), 22, bandera, 1);
    TvDbx279();
}

DBX260::DBX260(QWidget* owner)
    : HojaMuestra(restituciondetail::kHojaDBX260, restituciondetail::kMuestraDBX260, sinCajas(), owner) {}

void DBX260::TVDBX260() {
    double retiros = 0, dividendos = 0, fondos = 0, exentos = 0;
    // The engine returns the debit itself, so no 35 % is applied here, unlike in Dbx278.
    const double debito = CalculaDebitoArt56N3(retiros, dividendos, fondos, exentos);
    mostrar(0, retiros);
    mostrar(1, dividendos);
    mostrar(2, fondos);
    mostrar(3, exentos);
    mostrar(4, retiros + dividendos + fondos + exentos);
    // Rounded to whole units for display only; nothing is stored by this method.
    mostrar(5, Redondear(debito, 0));
}

}  // namespace worksheets
