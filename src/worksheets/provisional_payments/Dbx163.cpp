#include "worksheets/provisional_payments/Dbx163.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/WorksheetLook.h"
#include "engine/Recuadro1Honorarios.h"
#include "engine/ReglasCruzadas.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/SociedadesProfesionales.h"
#include "worksheets/framework/Resultado.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx019.h"
#include "worksheets/professional_fees/Dbx108.h"

namespace worksheets::dbx163detail {

constexpr int kGrupo = 25;
constexpr int kTexto = 120, kAnchoTexto = 3960, kMonto = 4200, kAncho = 1455, kAlto = 285, kPaso = 330;
constexpr int kBoton = 5700;

// Top of row n inside the first frame, counted from 0: fila(2) is 300 + 660 = 960. Captions,
// figures, boxes and side buttons all use it, so a row moves as one.
constexpr int fila(int n) { return 300 + n * kPaso; }

// The destination decides when a box is stored. One bound to a code is GuardaAlSalir, stored as it
// is left, which ReCalcDbx163 needs for code 856; one bound to a detail is a plain amount that
// waits for Ok.
Caja cajaMonto(const char* nombre, int indice, int filaN, Destino destino, int codigo, const char* detalle,
               int tab) {
    return {.nombre = nombre,
            .indice = indice,
            .lugar = {kMonto, fila(filaN), kAncho, kAlto},
            .tipo = destino == Destino::Codigo ? TipoCaja::GuardaAlSalir : TipoCaja::Monto,
            .destino = destino,
            .codigo = codigo,
            .detalle = detalle,
            .grupo = kGrupo,
            .tabIndex = tab,
            .teclado = Teclado::Monto,
            .marco = 1};
}

// Text1 holds code 856 at index 0 and code 850 at index 1, and the rest of the class relies on
// that order. RenAfecta is not typed: it opens Dbx021 and takes its total in trasHijaCaja.
const DeclaracionCajas kCajas{{
    cajaMonto("HPFE", -1, 2, Destino::Detalle, 0, "HPFE", 0),
    cajaMonto("Text1", 0, 8, Destino::Codigo, 856, nullptr, 1),
    cajaMonto("Text1", 1, 9, Destino::Codigo, 850, nullptr, 2),
    {.nombre = "RenAfecta",
     .indice = -1,
     .lugar = {1800, 300, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .destino = Destino::Detalle,
     .detalle = "Parti06",
     .grupo = kGrupo,
     .tabIndex = 3,
     .hija = "Dbx021",
     .marco = 2},
}};

// The captions of Label1 carry their row number as index and sit 30 lower than the box or figure
// beside them. The last row starts at fila(9) = 3270 and ends at 3555, inside the frame's height
// of 3720; one more row would end at 3885, so the frame and what lies below it would have to move.
const DeclaracionHoja kHoja{
    .nombre = "Dbx163",
    .caption = "Retenciones por rentas declaradas en línea 6 (Recuadro No. 1)",
    .lugar = {0, 0, 7920, 6360},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {6240, 5520, 1335, 375}, RolBoton::AceptarGuarda},
                botonZK("Certific", "Certificados...", {kBoton, fila(0), 1700, 375}, 3, -1, 1),
                botonZK("Retencion", "Boletas Sin Ret...", {kBoton, fila(1) + 90, 1700, 375}, 3, -1, 1),
                botonZK("GastEfect", "Gasto + Deprec...", {kBoton, fila(5), 1700, 375}, 3, -1, 1),
                botonZK("Resumen", "Resumen...", {120, 5520, 1416, 375}, 1)},
    // The frames: 1 "Rentas Profesionales" (its captions by row, then its figures), 2 the
    // partnerships, 3 the totals.
    .etiquetas =
        {
            {.nombre = "Label1",
             .caption = "Renta Actualizada, Con Retención",
             .lugar = {kTexto, fila(0) + 30, kAnchoTexto, 255},
             .indice = 0,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Rentas Actualizadas, Sin Retención",
             .lugar = {kTexto, fila(1) + 30, kAnchoTexto, 255},
             .indice = 1,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Honorarios percibidos de fuente extranjera",
             .lugar = {kTexto, fila(2) + 30, kAnchoTexto, 255},
             .indice = 2,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Inc. Impto. Pgdo. o Ret. en el Exterior",
             .lugar = {kTexto, fila(3) + 30, kAnchoTexto, 255},
             .indice = 3,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Total Ingresos Brutos Actualizados",
             .lugar = {kTexto, fila(4) + 30, kAnchoTexto, 255},
             .indice = 4,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Rebaja Gastos Efec. y Depreciación",
             .lugar = {kTexto, fila(5) + 30, kAnchoTexto, 255},
             .indice = 5,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Renta Afecta Actualizada",
             .lugar = {kTexto, fila(6) + 30, kAnchoTexto, 255},
             .indice = 6,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Retención Actualizada",
             .lugar = {kTexto, fila(7) + 30, kAnchoTexto, 255},
             .indice = 7,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Inc. por Imp.Pagados o retendios en el exterior",
             .lugar = {kTexto, fila(8) + 30, kAnchoTexto, 255},
             .indice = 8,
             .marco = 1},
            {.nombre = "Label1",
             .caption = "Rebaja por Presunc. de Asig.  Zona DL 889/75",
             .lugar = {kTexto, fila(9) + 30, kAnchoTexto, 255},
             .indice = 9,
             .marco = 1},
            figura("RActC", {kMonto, fila(0), kAncho, kAlto}, -1, 1),
            figura("RActS", {kMonto, fila(1), kAncho, kAlto}, -1, 1),
            figura("IncImpto", {kMonto, fila(3), kAncho, kAlto}, -1, 1),
            figura("TotIng", {kMonto, fila(4), kAncho, kAlto}, -1, 1),
            figura("Rebaja2", {kMonto, fila(5), kAncho, kAlto}, -1, 1),
            figura("RAfe", {kMonto, fila(6), kAncho, kAlto}, -1, 1),
            figura("Rete", {kMonto, fila(7), kAncho, kAlto}, -1, 1),
            {.nombre = "Label2", .caption = "Renta Afecta", .lugar = {120, 330, 1600, 255}, .marco = 2},
            {.nombre = "Label3",
             .caption = "Renta Afecta Actualizada",
             .lugar = {120, 330, 2000, 255},
             .indice = 0,
             .marco = 3},
            {.nombre = "Label3",
             .caption = "Retenciones Actualizadas",
             .lugar = {120, 660, 2000, 255},
             .indice = 1,
             .marco = 3},
            figura("TotRAfecta", {2160, 300, kAncho, kAlto}, -1, 3),
            figura("RetAct", {2160, 630, kAncho, kAlto}, -1, 3),
        },
    .marcos = {{"Frame1", "Rentas Profesionales", {120, 480, 7560, 3720}, 1},
               {"Frame2", "Participación Sociedades Profesionales", {120, 4320, 3720, 780}, 2},
               {"Frame3", "Totales", {3960, 4320, 3720, 1080}, 3}},
};

// Fixed notation without decimals: 1234567 gives "1234567", where the default format of
// QString::number would give "1.23457e+06".
QString entero(double v) { return QString::number(v, 'f', 0); }

}  // namespace worksheets::dbx163detail

namespace worksheets {

using namespace platform::forms;

Dbx163::Dbx163(QWidget* owner) : HojaCajas(dbx163detail::kHoja, dbx163detail::kCajas, owner) {
    // Each name must match its declaration above. These pointers also serve as identities: the
    // handlers tell which box they were called for by comparing caja(i) with them.
    Text1 = cajasDe<2>("Text1");
    HPFE = cajaDe("HPFE");
    RenAfecta = cajaDe("RenAfecta");
    RActC = etiqueta("RActC");
    RActS = etiqueta("RActS");
    IncImpto = etiqueta("IncImpto");
    TotIng = etiqueta("TotIng");
    Rebaja2 = etiqueta("Rebaja2");
    RAfe = etiqueta("RAfe");
    Rete = etiqueta("Rete");
    TotRAfecta = etiqueta("TotRAfecta");
    RetAct = etiqueta("RetAct");
    Certific = declarado<BtnZK>("Certific");
    Retencion = declarado<BtnZK>("Retencion");
    GastEfect = declarado<BtnZK>("GastEfect");
    Resumen = declarado<BtnZK>("Resumen");
}

void Dbx163::mostrarCodigo(int i, double codigo) { ponerMonto(Text1[size_t(i)], codigoOCero(codigo)); }

void Dbx163::cargar() {
    TVDbx163();
    linea->setCaption(QStringLiteral("Estamos en la Línea %1, Cód. 198").arg(gLineaActual));
    ubicarJuntoALinea();
}

// The stored figures, as the last Ok left them: nothing is recomputed from the fee items here.
void Dbx163::TVDbx163() {
    namespace d = dbx163detail;
    mostrarCodigo(0, 856);
    mostrarCodigo(1, 850);
    // GrDbx163 stores from cifras_ and not from the labels, so a figure that is shown but not put
    // here would not reach the store.
    cifras_ = {.conRetencion = detalleOCero("ConBru06", d::kGrupo),
               .sinRetencion = detalleOCero("SinBru06", d::kGrupo),
               .retenido = detalleOCero("ConRetP06", d::kGrupo),
               .rentaAfecta = detalleOCero("TRenAfe06", d::kGrupo),
               .retencionActualizada = detalleOCero("TRetAct06", d::kGrupo)};
    mostrarMonto(*RActC, cifras_.conRetencion);
    mostrarMonto(*RActS, cifras_.sinRetencion);
    mostrarMonto(*IncImpto, codigoOCero(856), Blanco::Ninguno);
    ponerMonto(HPFE, detalleOCero("HPFE", d::kGrupo));
    // HPFE has to be in its box by now, since the sum reads it from there. With 1,000,000 with
    // withholding, 200,000 without, 50,000 of HPFE and 30,000 in code 856, the total is 1,280,000.
    totalIngreso_ = cifras_.conRetencion + cifras_.sinRetencion + montoCaja(HPFE) + codigoOCero(856);
    mostrarMonto(*TotIng, totalIngreso_);
    gastosEfectivosL6 = detalleOCero("TIneto06", d::kGrupo);
    // Depreciation is held as a positive amount whatever the sign it was stored with, because it
    // is added to the expenses and the sum is then taken off the income: -80,000 counts as 80,000.
    depreciacionL6 = std::fabs(detalleOCero("Rebaja06", d::kGrupo));
    mostrarMonto(*Rebaja2, gastosEfectivosL6 + depreciacionL6);
    // A total of 1,280,000 less 300,000 of expenses and 80,000 of depreciation leaves 900,000;
    // when the deductions exceed the income, 0 is shown.
    const double afecta = totalIngreso_ - (gastosEfectivosL6 + depreciacionL6);
    mostrarMonto(*RAfe, afecta >= 0 ? afecta : 0);
    mostrarMonto(*Rete, cifras_.retenido);
    ponerMonto(RenAfecta, detalleOCero("Parti06", d::kGrupo));
    mostrarMonto(*TotRAfecta, cifras_.rentaAfecta);
    mostrarMonto(*RetAct, cifras_.retencionActualizada);
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
}

// Recomputes the sheet from the stored fee items, code 856 and the HPFE box, keeping the expenses
// and depreciation already held. Nothing is stored here: the results wait in cifras_ for GrDbx163.
void Dbx163::ReCalcDbx163() {
    platform::forms::Screen::setMousePointer(platform::forms::vbHourglass);
    const engine::TotalesHonorarios t = engine::totalesHonorariosEDA11(QStringLiteral("1"));
    cifras_.conRetencion = t.bruto;
    cifras_.sinRetencion = t.boletas;
    cifras_.retenido = t.retenido;
    // One withheld total feeds both fields, so after a recompute the Rete and RetAct labels show
    // the same amount.
    cifras_.retencionActualizada = t.retenido;
    mostrarMonto(*RActC, t.bruto);
    mostrarMonto(*RActS, t.boletas);
    // Code 856 as stored (its box's leave stores it before this runs), never the caption shown.
    const double incremento = codigoOCero(856);
    mostrarMonto(*IncImpto, incremento, Blanco::Ninguno);
    totalIngreso_ = t.bruto + t.boletas + incremento + montoCaja(HPFE);
    mostrarMonto(*TotIng, totalIngreso_);
    mostrarMonto(*Rebaja2, gastosEfectivosL6 + depreciacionL6);
    // Must follow the new totalIngreso_, which it reads.
    mostrarRentaAfecta();
    mostrarMonto(*Rete, t.retenido);
    cifras_.rentaAfecta = CalculaRentaAfectaL6();
    mostrarMonto(*TotRAfecta, cifras_.rentaAfecta, Blanco::Ninguno);
    mostrarMonto(*RetAct, t.retenido);
    // The only way out passes here; a return added above would leave the hourglass on.
    platform::forms::Screen::setMousePointer(platform::forms::vbDefault);
}

void Dbx163::mostrarRentaAfecta() {
    // Unlike the total income, this is not kept in a field: it is worked out from totalIngreso_
    // each time. With 900,000 left after expenses and 100,000 in code 850, 800,000 is shown.
    const double resto = totalIngreso_ - (gastosEfectivosL6 + depreciacionL6);
    mostrarMonto(*RAfe, resto >= 0 ? resto - montoCaja(Text1[1]) : 0);
}

// The income less code 850 follows each key of it, and the total income and the taxable income each
// key of the foreign fees (no leave recomputes them: the figures shown are the ones they add to). Code
// 856 and what comes from the stored fee items wait for the leave, which stores the code first.
void Dbx163::seguirCaja(int i, int, double) {
    if (caja(i) == HPFE) {
        // Added up from the labels, so a code 856 still being typed is not counted: its label
        // changes only when the box is left.
        totalIngreso_ = montoDe(*RActC) + montoDe(*RActS) + montoDe(*IncImpto) + montoCaja(HPFE);
        mostrarMonto(*TotIng, totalIngreso_);
    }
    // Comes after the block above because, for HPFE, it needs the total income just updated.
    if (caja(i) == Text1[1] || caja(i) == HPFE) mostrarRentaAfecta();
}

// A code box is stored as it is left (its kind; an emptied one stores nothing and shows the stored
// code again); 0 shows as an empty box.
void Dbx163::trasAceptarCaja(int i, int, double valor) {
    // Only the two code boxes lead to a recompute. HPFE passes through with nothing done, as its
    // figures have already followed each key.
    for (int k = 0; k < 2; ++k) {
        if (caja(i) != Text1[size_t(k)]) continue;
        if (valor == 0) Text1[size_t(k)]->setText(QString());
        ReCalcDbx163();
    }
}

void Dbx163::Certific_Click() {
    // Set before the window opens, with the same "1" that ReCalcDbx163 passes when it totals the
    // fee items.
    gVarianteCertificadosHonorarios = QStringLiteral("1");
    const auto r = abrirHoja<ResultadoHonorarios>(QStringLiteral("Dbx020"), this);
    if (r.honorariosModificados) ReCalcDbx163();
}

void Dbx163::Retencion_Click() {
    const auto r = abrirHoja<ResultadoHonorarios>(QStringLiteral("Dbx108"), this);
    // The reload goes before the recompute because it overwrites cifras_ with the stored figures;
    // the other way round it would undo the new ones.
    TVDbx163();
    if (r.honorariosModificados) ReCalcDbx163();
}

void Dbx163::GastEfect_Click() {
    bool aceptada = false;
    // The window's outcome is taken from the form itself. If the cast gives null, the window
    // counts as not accepted and the expenses held here stay as they were.
    abrirHija(QStringLiteral("Dbx164"), {}, [&aceptada](Form& f) {
        auto* h = dynamic_cast<Hoja*>(&f);
        aceptada = h && h->Aceptada();
    });
    // The globals are copied only on acceptance; otherwise the figures below are worked out again
    // from the expenses already held.
    if (aceptada) {
        gastosEfectivosL6 = gTotalGastosEfectivos2;
        depreciacionL6 = gDepreciacionGastos2;
    }
    const double e = gastosEfectivosL6 + depreciacionL6;
    mostrarMonto(*Rebaja2, e);
    const double afecta = totalIngreso_ - e;
    mostrarMonto(*RAfe, afecta >= 0 ? afecta : 0);
    cifras_.rentaAfecta = CalculaRentaAfectaL6();
    mostrarMonto(*TotRAfecta, cifras_.rentaAfecta, Blanco::Ninguno);
}

void Dbx163::Resumen_Click() { abrirHija(QStringLiteral("Dbx089"), {{QStringLiteral("Tipo"), 1}}, {}); }

// The partnerships' total only from the window just closed, accepted.
void Dbx163::trasHijaCaja(int i, bool aceptada) {
    // A cancelled window leaves both the box and the taxable income untouched.
    if (caja(i) != RenAfecta || !aceptada) return;
    ponerMonto(RenAfecta, gTotalSociedadesProfesionales);
    cifras_.rentaAfecta = CalculaRentaAfectaL6();
    mostrarMonto(*TotRAfecta, cifras_.rentaAfecta, Blanco::Ninguno);
}

// HPFE, Parti06 and codes 856 and 850 are declared boxes, stored by the frame before this step.
bool Dbx163::GrDbx163() {
    namespace d = dbx163detail;
    // Whole pesos, as the labels show them.
    const auto pesos = [](double v) { return platform::basic::amountReadBack(v); };
    const Cifras& c = cifras_;
    // The readjusted withholding is stored under two names, TRetAct06 and Tr06_67, and below as
    // code 198, all three from the same field so that they agree.
    const std::pair<const char*, double> valores[] = {
        {"ConBru06", c.conRetencion},  {"SinBru06", c.sinRetencion},          {"ConRetP06", c.retenido},
        {"TRenAfe06", c.rentaAfecta}, {"TRetAct06", c.retencionActualizada}, {"Tr06_67", c.retencionActualizada},
    };
    // The first detail that cannot be stored ends the save with false, before code 198 and the
    // recalculation after it.
    for (const auto& [nombre, v] : valores)
        if (!GuardarDetalle(QString::fromLatin1(nombre), d::kGrupo, d::entero(pesos(v)), 1)) return false;
    if (!GuardarCodigo(198, 1, pesos(c.retencionActualizada))) return false;
    // Runs only once the six details and code 198 have been stored.
    CalculaRecuadroHonorarios();
    // A reminder and not a condition: with expenses and depreciation adding up to 0 the message
    // appears, and the save still returns true.
    if (pesos(gastosEfectivosL6 + depreciacionL6) == 0) {
        platform::Beep();
        mensaje(QStringLiteral("ADVERTENCIA : Recuerde que DEBE registrar Gastos Efectivos."), platform::vbInformation);
    }
    return true;
}

// Ok has no branch here because its saving comes from the AceptarGuarda role declared in kHoja. A
// button added there without such a role needs its own branch, as a name not listed does nothing.
void Dbx163::alPulsar(const QString& nombre, int) {
    if (nombre == u"Certific")
        Certific_Click();
    else if (nombre == u"Retencion")
        Retencion_Click();
    else if (nombre == u"GastEfect")
        GastEfect_Click();
    else if (nombre == u"Resumen")
        Resumen_Click();
}

}  // namespace worksheets
