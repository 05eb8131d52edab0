/*
 * Adds up two kinds of Chilean-source income, each worked out in its own window, and stores the
 * second amount and the total. Loading, and the return from either child window, go through
 * TvDbx280, which reads both details again and recomputes. The save recomputes too, because it
 * takes the total from the label.
 */
#include "worksheets/capital_income/Dbx280.h"

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx280detail {
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

// Detail group under which both amounts are read and `ORFCHILE` is stored; reads and writes must
// use the same one.
constexpr int kGrupo = 23;

// Box 0 can be typed in, so its window is attached in the constructor; box 1 is an opening box and
// names its window here.
const DeclaracionCajas kCajas{{
    {"Text1", 0, {4800, 720, 1800, 285}, TipoCaja::Monto, Destino::Ninguno, 0, nullptr, 0, 1},
    {"Text1", 1, {4800, 1080, 1800, 285}, TipoCaja::Apertura, Destino::Ninguno, 0, nullptr, 0, 2, true,
     "Dbx282"},
}};

// The button is named Cancel but its role saves on the way out. Label Valor with index 11 is the
// one the class binds as Total.
const DeclaracionHoja kHoja{
    .nombre = "Dbx280",
    .caption = "Rentas de Fuentes Chilenas",
    .lugar = {0, 0, 7050, 3240},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Cancel", "Aceptar", {5520, 2040, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = {{"Frame1", nullptr, {120, 480, 6735, 1440}, false, false, vbLeftJustify, -1, true},
                  {"Texto", "Enajenación de Bienes Raices situados en Chile", {240, 750, 4440, 255}, false,
                   false, vbLeftJustify, 1},
                  {"Texto", "Otras Rentas de Fuente Chilena", {240, 1110, 4440, 255}, false, false,
                   vbLeftJustify, 2},
                  {"Texto", "Total", {240, 1470, 4440, 255}, false, true, vbLeftJustify, 9},
                  {"Valor", "0", {4800, 1440, 1800, 285}, false, true, vbRightJustify, 11, true}},
};

}  // namespace worksheets::dbx280detail

namespace worksheets {

namespace d280 = dbx280detail;

Dbx280::Dbx280(QWidget* owner) : HojaCajas(d280::kHoja, d280::kCajas, owner) {
    escribir(0, 0);
    escribir(1, 0);
    Text1[1]->setAlignment(platform::forms::vbRightJustify);
    // The typed box opens its worksheet on a double click too; keys stay its own.
    Text1[0]->DblClick = [this] {
        // The return reloads both boxes from the store, so a number typed over box 0 gives way to
        // the stored one.
        abrirHija(QStringLiteral("Dbx281"), {}, [this](platform::forms::Form&) { TvDbx280(); });
    };
}

void Dbx280::TvDbx280() {
    escribir(0, detalleOCero("ENAJBRCHILE", d280::kGrupo));
    escribir(1, detalleOCero("ORFCHILE", d280::kGrupo));
    Calc();
}

// The numbers the two boxes hold: an empty box counts 0, a refused text the amount it gave back.
void Dbx280::Calc() { mostrarMonto(*Total, valor(0) + valor(1), Blanco::Ninguno); }

// Reloads whether or not the child was accepted, since the amounts come from the store and not
// from a result handed back.
void Dbx280::trasHijaCaja(int, bool) { TvDbx280(); }

bool Dbx280::GrDbx280() {
    Calc();
    // Format 'f' with 0 decimals writes whole digits: 1234567 stays "1234567", where Qt's default
    // format would give "1.23457e+06". Code 1032 is stored only if the detail was.
    return GuardarDetalle(QStringLiteral("ORFCHILE"), d280::kGrupo, QString::number(valor(1), 'f', 0), 1) &&
           GuardarCodigo(1032, 1, montoDe(*Total));
}

}  // namespace worksheets
