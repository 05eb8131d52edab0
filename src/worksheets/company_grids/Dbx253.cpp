/*
 * Works out the voluntary first-category tax on withdrawals and stores its base and amount as
 * codes 1040 and 1041. Loading picks the rate from the taxpayer's regime, recalculation derives
 * the base and the tax from the withdrawals typed in, and saving copies the two computed boxes
 * into the codes. The rate must be set before the recalculation, because without one both results
 * are 0.
 */
#include "worksheets/company_grids/Dbx253.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"

namespace worksheets::dbx253detail {

constexpr int kGrupo = 6;  // the detail group of codes 1040 and 1041
constexpr int kMarco = 1;

const DeclaracionHoja kHoja{
    .nombre = "Dbx253",
    .caption = "Impuesto de Prímera Categoría Voluntario",
    .lugar = {0, 0, 8400, 3480},
    .colocacion = Colocacion::Diseno,
    .botones = {{"Ok", "Aceptar", {5520, 2520, 1215, 375}, RolBoton::AceptarGuarda},
                {"CmdCancelar", "Cancelar", {6840, 2520, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas =
        {
            {.nombre = "Label1",
             .caption = "Monto de Retiros reajustados acogidos al pago de IDPC Voluntario",
             .lugar = {120, 300, 5640, 435},
             .ajustada = true,
             .indice = 0,
             .marco = kMarco},
            {.nombre = "Label1",
             .caption = "Base afecta a IDPC Voluntario",
             .lugar = {120, 870, 5640, 255},
             .indice = 1,
             .marco = kMarco},
            {.nombre = "Label1",
             .caption = "IDPC Voluntario del",
             .lugar = {120, 1350, 1800, 255},
             .indice = 2,
             .marco = kMarco},
            // The rate of the taxpayer's regime, written at load.
            {.nombre = "LblPorcentaje", .caption = nullptr, .lugar = {1920, 1350, 600, 255}, .marco = kMarco},
        },
    .marcos = {{"Frame1", "Cálculo de IDPC Voluntario a pagar", {120, 120, 8040, 1920}, kMarco}},
};

// Only the withdrawals are typed in; the base and the tax are calculated boxes that Calc writes.
// Calc and GrDbx253 find the boxes by these names, so renaming one here means changing it there
// too.
const DeclaracionCajas kCajas{{
    {"TxtMontoRet",
     -1,
     {5880, 360, 1815, 285},
     TipoCaja::Monto,
     Destino::Detalle,
     0,
     "MONTORETIRO",
     kGrupo,
     0,
     true,
     nullptr,
     Teclado::Monto,
     kMarco},
    {"TxtMontoBase",
     -1,
     {5880, 840, 1815, 285},
     TipoCaja::Calculada,
     Destino::Detalle,
     0,
     "BASE",
     kGrupo,
     1,
     true,
     nullptr,
     Teclado::Libre,
     kMarco},
    {"TxtMontoIDPC",
     -1,
     {5880, 1320, 1815, 285},
     TipoCaja::Calculada,
     Destino::Detalle,
     0,
     "IDPC",
     kGrupo,
     2,
     true,
     nullptr,
     Teclado::Libre,
     kMarco},
}};

}  // namespace worksheets::dbx253detail

namespace worksheets {

Dbx253::Dbx253(QWidget* owner) : HojaCajas(dbx253detail::kHoja, dbx253detail::kCajas, owner) {
    LblPorcentaje = etiqueta("LblPorcentaje");
    TxtMontoRet = caja(indiceDe(QStringLiteral("TxtMontoRet")));
    TxtMontoBase = caja(indiceDe(QStringLiteral("TxtMontoBase")));
    TxtMontoIDPC = caja(indiceDe(QStringLiteral("TxtMontoIDPC")));
}

// The withdrawals were loaded by the frame; the base and the tax are always computed afresh. Only
// regimes 1 and 2 carry a rate here: no rate is taken over from an earlier taxpayer.
void Dbx253::TVDbx253() {
    const int regimen = TipoRegimenTasa();
    // Any regime other than 1 or 2 gives a rate of 0, which blanks the percentage label and leaves
    // gTasaIdpc unwritten.
    tasa_ = regimen == 1 ? 27 : regimen == 2 ? 10 : 0;
    LblPorcentaje->setCaption(tasa_ > 0 ? QString::number(tasa_) + u'%' : QString());
    if (tasa_ > 0) gTasaIdpc = tasa_;
}

void Dbx253::Calc() {
    const double r = valor(indiceDe(QStringLiteral("TxtMontoRet")));
    // Both results start at 0 and are written in every case, so emptying the withdrawals or having
    // no rate also clears figures from an earlier calculation.
    double base = 0, impuesto = 0;
    if (r > 0 && tasa_ > 0) {
        // The withdrawal is taken as what is left after the tax, so it is divided by one minus the
        // rate: 730,000 at 27% gives a base of 1,000,000 and a tax of 270,000. The tax is taken
        // from the rounded base, so it agrees with the base shown.
        base = Redondear(r / (1 - tasa_ / 100), 0);
        impuesto = Redondear(base * tasa_ / 100, 0);
    }
    escribir(indiceDe(QStringLiteral("TxtMontoBase")), base);
    escribir(indiceDe(QStringLiteral("TxtMontoIDPC")), impuesto);
}

// The three details are stored by the frame; the codes take the boxes as they show.
bool Dbx253::GrDbx253() {
    // The codes are stored in order and the first failure ends the work: if 1040 cannot be stored,
    // 1041 is not attempted and the result is false.
    return GuardarCodigo(1040, 1, valor(indiceDe(QStringLiteral("TxtMontoBase")))) &&
           GuardarCodigo(1041, 1, valor(indiceDe(QStringLiteral("TxtMontoIDPC"))));
}

}  // namespace worksheets
