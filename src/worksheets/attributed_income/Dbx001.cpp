#include "worksheets/attributed_income/Dbx001.h"

#include "common/Conv32.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx001detail {
using enum TipoColumna;

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

const DeclaracionHoja kHoja{
    .nombre = "Dbx001",
    .caption = "Partidas del Inciso 3° del Articulo 21 LIR",
    .lugar = {0, 0, 12870, 6420},
    .colocacion = Colocacion::Centra,
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Ok", "Aceptar", {11400, 5520, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Frame1",
                   "Información proporcionada  a traves de F1909 y Certificado n° 38.",
                   {120, 480, 9000, 255}},
                  {"Label4", "TOTAL", {2760, 4530, 1000, 255}}},
};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    const char* const kBeneficio = "BENEFICIO DE BIENES DEL ACTIVO ACTUALIZADOS";
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"PARTIDAS (N°1 ART.33 LIR) ACTUALIZADAS.", "PARTIDAS (N°1 ART.33 LIR) ACTUALIZADAS.", 1455, Monto,
         "OTRO1", 0, true},
        {kBeneficio, "AUTOMÓVILES", 1455, Monto, "OTRO2", 0, true},
        {kBeneficio, "BIENES RAÍCES", 1455, Monto, "OTRO3", 0, true},
        {kBeneficio, "OTROS BIENES", 1455, Monto, "OTRO4", 0, true},
        {"GARANTÍAS EJECUTADAS ACTUALIZADAS", "GARANTÍAS EJECUTADAS ACTUALIZADAS", 1455, Monto, "OTRO5", 0,
         true},
        {"PRESTAMOS ACTUALIZADOS", "PRESTAMOS ACTUALIZADOS", 1455, Monto, "OTRO6", 0, true},
    };
    g.filas = &kFilas;
    g.filasFijas = 2;
    g.grilla = {120, 780, 12630, 3720};
    g.editor = {120, 4920, 3000, 285};
    // A company may be listed before its RUT is known: such rows are kept with an empty RUT.
    g.rutVacioPermitido = true;
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    return g;
}();

}  // namespace worksheets::dbx001detail

namespace worksheets {

const DeclaracionGrilla& grillaDbx001() { return dbx001detail::kGrilla; }

Dbx001::Dbx001(QWidget* owner) : HojaGrilla(dbx001detail::kHoja, dbx001detail::kGrilla, owner) {}

// The frame has built the grid and loaded the rows of IDU "03" with their totals.
void Dbx001::TVDbx001() {}

void Dbx001::Calc() {
    double suma = 0;
    for (const auto* t : Total) suma += montoDe(*t);
    mostrarMonto(*TotLin, suma, Blanco::Ninguno);
}

// The rows are already replaced in this save's transaction; code 106 is their six column sums.
bool Dbx001::GrDbx001() {
    double suma = 0;
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        for (int c = 3; c <= 8; ++c) suma += monto(r, c);
    }
    return GuardarCodigo(106, 1, suma);
}

}  // namespace worksheets
