#include "worksheets/simplified_accounting/Dbx273.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AyudasMotor.h"
#include "engine/ContabilidadSimplificada.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx273detail {
using enum TipoColumna;

// The group Dbx271 declares for its boxes; this worksheet reads it and writes its own results to
// group 13.
constexpr int kGrupoLinea55 = 12;
constexpr int kGrupo = 13;
// The offsets 2500, 1035 and 1455 in columna() repeat the widths kGrilla gives its columns, so
// both must change together. Column 3 starts at 3775 and column 4 at 5230.
constexpr int kGrillaIzq = 240;
// The left edge of grid column c (3 to 8), where the own boxes and the bottom line stand.
constexpr int columna(int c) { return kGrillaIzq + 2500 + 1035 + 1455 * (c - 3); }
constexpr int kIzq = platform::forms::vbLeftJustify;
constexpr int kCentro = platform::forms::vbCenter;
constexpr int kDerecha = platform::forms::vbRightJustify;
// Below the second frame, which ends at 1680 + 4440 = 6120.
constexpr int kTopLineaTotal = 6240;

const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila, 1, nullptr, nullptr, nullptr,
                           {{"PORCREDI", "0"}}};

// The bottom line's labels carry the Label3 indices 4, 5, 6, 0 and 1 from left to right, while
// index 2 is its caption; lineaTotal() depends on these numbers.
const DeclaracionHoja kHoja{
    .nombre = "Dbx273",
    .caption = "ART 14 B N° 1, CONTABILIDAD SIMPLIFICADA, PLANILLA Y CONTRATOS",
    .lugar = {0, 0, 11700, 7560},
    .colocacion = Colocacion::Centra,
    .botones = {{"Ok", "Aceptar", {5160, 6720, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {
            {"Label1", "Monto Renta", {columna(3), 540, 1455, 480}, true, false, kCentro, 0},
            {"Label1", "Crédito IDPC", {columna(4), 300, 2910, 255}, false, false, kCentro, 1},
            {"Label1", "Con derecho a devolución", {columna(4), 540, 1455, 480}, true, false, kCentro, 2},
            {"Label1", "Sin derecho a devolución", {columna(5), 540, 1455, 480}, true, false, kCentro, 3},
            {"Label2", "TOTAL", {2700, 5820, 900, 255}, false, true, kDerecha},
            {"Label3", "TOTAL RENTA PROPIA + DE TERCEROS", {240, kTopLineaTotal, 3400, 255}, false, true, kIzq, 2},
            {"Label3", "0", {columna(3), kTopLineaTotal, 1455, 255}, false, false, kDerecha, 4, true},
            {"Label3", "0", {columna(4), kTopLineaTotal, 1455, 255}, false, false, kDerecha, 5, true},
            {"Label3", "0", {columna(5), kTopLineaTotal, 1455, 255}, false, false, kDerecha, 6, true},
            {"Label3", "0", {columna(6), kTopLineaTotal, 1455, 255}, false, false, kDerecha, 0, true},
            {"Label3", "0", {columna(7), kTopLineaTotal, 1455, 255}, false, false, kDerecha, 1, true},
        },
    // Borders with a caption drawn behind the boxes, captions and the grid that lie on them.
    .marcos = {{"Frame1", "Renta Propia", {120, 60, 11460, 1500}},
               {"Frame2",
                "Información proporcionada por terceros a traves de F1943 y Certificado n° 57.",
                {120, 1680, 11460, 4440}}},
};

// Own box k stands over grid column 3 + k, so Calc() can add box and column total by the same k.
Caja propia(int k) {
    return {.nombre = "Text1",
            .indice = k,
            .lugar = {columna(3 + k), 1080, 1455, 285},
            .tipo = TipoCaja::Calculada,
            .tabIndex = k};
}

const DeclaracionCajas kCajas{{propia(0), propia(1), propia(2)}, true};

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    auto monto = [](const char* t0, const char* t1, const char* campo) {
        return Columna{t0, t1, 1455, Monto, campo, 0, true};
    };
    const char* const kNoSujeto = "Créd.IDPC no sujeto a restitución";
    const char* const kSujeto = "Créd.IDPC sujeto a restitución";
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        monto("Montos Renta ", "Montos Renta ", "RENTAC"),
        monto(kNoSujeto, "C/D a devolución", "MONCREDI"),
        monto(kNoSujeto, "S/D a devolución", "MONCREDISD"),
        monto(kSujeto, "C/D a devolución", "OTRO1"),
        monto(kSujeto, "S/D a devolución", "OTRO2"),
    };
    // Kept as a pointer, so the row set has to outlive the grid's declaration; both are constants
    // of this namespace.
    g.filas = &kFilas;
    g.filasFijas = 2;
    g.grilla = {kGrillaIzq, 2280, 11220, 3420};
    g.editor = {kGrillaIzq + 2500, 1920, 3000, 285};
    // A row is checked by the worksheet's own rule: an empty RUT is asked for by name.
    g.rutVacioPermitido = true;
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    return g;
}();

}  // namespace worksheets::dbx273detail

namespace worksheets {

const DeclaracionGrilla& Dbx273::declaracionGrilla() { return dbx273detail::kGrilla; }

Dbx273::Dbx273(QWidget* owner)
    : HojaGrilla(dbx273detail::kHoja, dbx273detail::kGrilla, dbx273detail::kCajas, owner) {
    platform::forms::layTitleGridOver(*GrParticTit, *GrPartic);
}

// Returns the labels in the order of grid columns 3 to 7, not of their indices, to match the order
// in which Calc() walks Total.
std::array<platform::forms::Label*, 5> Dbx273::lineaTotal() const {
    return {etiqueta("Label3", 4), etiqueta("Label3", 5), etiqueta("Label3", 6), etiqueta("Label3", 0),
            etiqueta("Label3", 1)};
}

// The rows were loaded by the frame (RUTs in display form); the own row follows from them.
void Dbx273::TVDbx273() { Calc(); }

void Dbx273::Calc() {
    using dbx273detail::kGrupoLinea55;
    double propia = 0;
    double sinDevolucion = 0;
    // For other taxpayer types the own income and the credit without refund stay 0; the credit
    // with refund is computed below for every type.
    if (gTipoContribuyente == 6 || gTipoContribuyente == 7) {
        // Costs can exceed income, and the result then stops at 0: 1000 + 500 - 1800 + 100 = -200
        // is shown as 0.
        propia = std::max(0.0, detalleOCero("DS344IASA", kGrupoLinea55) + SumaEDAXX49PorRut(0) -
                                   detalleOCero("DS344EYR", kGrupoLinea55) +
                                   detalleOCero("DET_CSIMPLIYVTA", kGrupoLinea55));
        sinDevolucion = detalleOCero("DET_CPC_CU", kGrupoLinea55);
    }
    double conDevolucion = CalculaDS344Simplificada() + detalleOCero("CSIDPC25", kGrupoLinea55);
    // Must follow both credit computations, since it overrides them; the own income is left as
    // computed.
    if (TipoContrib7BajoLimite()) conDevolucion = sinDevolucion = 0;
    cajas()->escribir(0, propia);
    cajas()->escribir(1, conDevolucion);
    cajas()->escribir(2, sinDevolucion);
    // Keeps the loop from indexing totals that do not exist yet; the own boxes are already filled
    // by then.
    if (Total.size() < 5) return;
    const auto linea = lineaTotal();
    for (int k = 0; k < 5; ++k) {
        // Columns 6 and 7 have no own box, so their bottom line is the grid total alone. With 1000
        // of own income and 2500 in the grid, column 3 shows 3500.
        const double propio = k < 3 ? cajas()->valor(k) : 0.0;
        mostrarMonto(*linea[size_t(k)], propio + montoDe(*Total[size_t(k)]), Blanco::Ninguno);
    }
}

// Acts only when the current column is the income; an income of zero or less leaves the credits as
// they were.
void Dbx273::pasoFila(Grilla& g, int fila) {
    if (g.estado.Columna != 3) return;
    const double renta = monto(fila, 3);
    if (renta <= 0) return;
    // Proposes 25% of the income as credit with refund and clears the one without: 1001 gives
    // 250.25, rounded to 250. Amounts already in columns 4 and 5 are overwritten; 6 and 7 are not
    // touched.
    ponerMonto(fila, 4, Redondear(renta * 0.25, 0));
    GrPartic->setTextMatrix(fila, 5, QStringLiteral("0"));
}

// Every unmarked row names its company: the first without RUT, else without name, is shown.
bool Dbx273::ValidaDatos() {
    // The entry row is left out, and marked rows are skipped, the same selection GrDbx273() sums.
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        const char* falta = nullptr;
        int col = 0;
        // The RUT is tested first, so a row lacking both is reported for its RUT, and the name
        // comes up at the next attempt.
        if (GrPartic->TextMatrix(r, 2).trimmed().isEmpty()) {
            falta = "Ingrese RUT";
            col = 2;
        } else if (GrPartic->TextMatrix(r, 1).trimmed().isEmpty()) {
            falta = "Ingrese Nombre";
            col = 1;
        }
        if (!falta) continue;
        aviso(QString::fromLatin1(falta));
        irACelda(r, col);
        return false;
    }
    return true;
}

// The rows are already stored in this save's transaction; the codes are the own row plus the
// stored rows' column sums, and group 13 repeats them.
bool Dbx273::GrDbx273() {
    // Refreshes the own boxes, because their values go into the codes below.
    Calc();
    double sumas[5] = {};
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        if (filaMarcada(r)) continue;
        for (int k = 0; k < 5; ++k) sumas[k] += monto(r, 3 + k);
    }
    const double valores[5] = {cajas()->valor(0) + sumas[0], cajas()->valor(1) + sumas[1],
                               cajas()->valor(2) + sumas[2], sumas[3], sumas[4]};
    // Codes, details and values are matched by position, following grid columns 3 to 7; 1722 comes
    // before 1721 for that reason.
    const int codigos[5] = {955, 954, 1596, 1722, 1721};
    const char* const detalles[5] = {"DETL6MONTO", "DETL6CD", "DETL6SD", "DETL6CD2", "DETL6SD2"};
    for (int k = 0; k < 5; ++k)
        if (!GuardarCodigo(codigos[k], 1, valores[k])) return false;
    // Runs once all codes are stored. A failure here or above returns false with earlier writes
    // already made, so undoing them falls to the transaction. The 'f' format with 0 decimals
    // avoids the exponent that QString::number would use by default for large amounts.
    for (int k = 0; k < 5; ++k)
        if (!GuardarDetalle(QLatin1String(detalles[k]), dbx273detail::kGrupo,
                            QString::number(ValorMonto(valores[k]), 'f', 0), 1))
            return false;
    return true;
}

}  // namespace worksheets
