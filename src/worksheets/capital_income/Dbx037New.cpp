/*
 * Compares the year's capital losses with the cap on using them and displays the smaller amount.
 * On load, five loss amounts are written into boxes 0 to 4, then read back and added into box 5 as
 * [A]. The six results of the capital totals are added into `Tope` as [B], and `Calc` takes the
 * minimum of the two displayed figures. The order matters: `Calc` reads only box 5 and `Tope`, so
 * both have to be filled before it runs.
 */
#include "worksheets/capital_income/Dbx037New.h"

#include <cmath>

#include "common/Conv32.h"
#include "engine/FuncionesF22.h"
#include "engine/ImpuestoAdicional.h"
#include "engine/SumasCapitales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/DetailValues.h"

namespace worksheets::dbx037detail {
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

constexpr int kIzqValor = 5280;
// One top per `Value` index: five loss rows 360 apart, then the total at 2940, set a little lower
// to stand off from them. The captions use the same index, so a box and its text move together.
constexpr int kTop[6] = {1080, 1440, 1800, 2160, 2520, 2940};

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 6; ++i)
        d.cajas.push_back(
            {"Value", i, {kIzqValor, kTop[i], 1800, 285}, TipoCaja::Calculada, Destino::Ninguno, 0, nullptr, 0, i});
    return d;
}();

Etiqueta fila(const char* nombre, const char* caption, int i) {
    return {nombre, caption, {360, kTop[i] + 30, 4800, 255}, false, false, vbLeftJustify};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx037New",
    .caption = "Pérdidas de Capitales Mobiliarios y Ganancias de Capital",
    .lugar = {0, 0, 8100, 6000},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {6600, 5040, 1215, 375}, RolBoton::AceptarCierra},
                // The cap's detail; what it recomputes stays stored, nothing comes back here.
                {.nombre = "ViewTop",
                 .caption = "Tope...",
                 .lugar = {240, 3525, 1215, 345},
                 .aspecto = AspectoBoton::Comun}},
    .etiquetas = {{"Frame1", "Recibe de línea", {120, 600, 7800, 2760}, false, true},
                  fila("BrGl", "Valores Negativos de Capitales Mobiliarios", 0),
                  fila("Label1", "Menor Valor Rescate de Fondos Mutuos", 1),
                  fila("Label2", "Renta Negativa cta. de ahorro voluntario", 2),
                  fila("Label3", "Renta Negativa retiro APV ", 3),
                  fila("Label4", "Menor Valor Ganancias de Capital", 4),
                  {"Label5", "Total", {3960, kTop[5] + 30, 1200, 255}, false, true, vbRightJustify},
                  {"Label6", "[A]", {7140, kTop[5] + 30, 500, 255}, false, true},
                  {"Tope", "", {kIzqValor, 3540, 1800, 285}, false, true, vbRightJustify, -1, true},
                  {"Label7", "de Utilización Renta Negativa", {1560, 3570, 3600, 255}},
                  {"Label8", "[B]", {7140, 3570, 500, 255}, false, true},
                  {"Label9", "Total de esta línea   Min [A,B]  ", {360, 4020, 4800, 255}, false, true},
                  {"Total", "", {kIzqValor, 3990, 1800, 285}, false, true, vbRightJustify, -1, true},
                  {"Mensaje", "", {360, 4500, 7500, 255}, false, true}},
};

// An amount as the worksheet keeps it: shown, then read back (whole units).
double mostrado(double v) { return ValorMonto(textoMonto(v)); }
// Drops gains: -80 stays -80, while 80 becomes 0. The caller can then add several results without
// a gain reducing a loss.
double negativo(double v) { return v < 0 ? v : 0; }

// The investment-account loss: `R_neg` of the first certificate, counted only when the account is
// marked "N".
double perdidaCuentaInversion(platform::db::Connection& cn) {
    // Any mark other than "N", an absent one included, makes the loss 0 before the table is
    // queried. With the mark set, only the row with the lowest `NUMITEM` counts, and an empty
    // table also gives 0.
    if (TraerDetalle(QStringLiteral("NUMAP19"), 26) != QLatin1String("N")) return 0;
    const platform::db::Recordset rs = cn.query(QStringLiteral("select * from EDA63 Order by NUMITEM"));
    if (rs.eof()) return 0;
    return mostrado(rs.field(QStringLiteral("R_neg")).toDouble());
}

}  // namespace worksheets::dbx037detail

namespace worksheets {

namespace d037 = dbx037detail;

Dbx037New::Dbx037New(QWidget* owner) : HojaCajas(d037::kHoja, d037::kCajas, owner) {
    // `ViewTop` starts as null in the class and is bound here, once the base constructor has
    // received the declaration that names the button.
    ViewTop = declarado<platform::forms::CommandButton>("ViewTop");
}

void Dbx037New::cargar() {
    // The help of the line is offered here.
    if (auto* libro = dynamic_cast<BtnZKBase*>(LibroBtn)) libro->setEnabled(true);
    TVDbx037New();
}

// Fills the worksheet from the stored details. The group-4 details for boxes 0 to 3 are read
// before the capital totals run further down, and that call rewrites group-4 totals.
void Dbx037New::TVDbx037New() {
    if (TotLin) TotLin->setCaption(QString());
    const double s11 = SumaEnajenacionesLinea(11, 0, 11);
    const double s12 = SumaEnajenacionesLinea(11, 0, 12);
    const double s13 = SumaEnajenacionesLinea(11, 0, 13);
    const double e = d037::perdidaCuentaInversion(conexionF22());
    escribir(0, detalleOCero("campo035", 4));
    // Three sources share this box: two stored group-4 details and the investment-account loss,
    // which is 0 unless the account is marked "N".
    escribir(1, detalleOCero("campo025", 4) + detalleOCero("campo029", 4) + e);
    escribir(2, detalleOCero("Negat_1", 4));
    escribir(3, detalleOCero("campo033", 4));
    const double s9 = SumaEnajenacionesLinea(9, 0, 0);
    // Each result is cut to its negative part before adding, so gains in one do not offset losses
    // in another. With -100, 40, 0 and -30 the box shows 130, where a plain sum would give 90.
    // `std::abs` turns the sum into a positive loss, like the other amounts it is added to in [A].
    escribir(4,
             std::abs(d037::negativo(s11) + d037::negativo(s12) + d037::negativo(s13) + d037::negativo(s9)));
    // [A]: the five amounts as the boxes hold them (whole units).
    double a = 0;
    // Adding what the boxes hold, not the raw values, keeps the total equal to the column the user
    // sees: two amounts of 100.4 count as 200, not 200.8.
    for (int i = 0; i < 5; ++i) a += valor(i);
    escribir(5, a);
    double r[6] = {0, 0, 0, 0, 0, 0};
    // The six results come back through the reference arguments, and all six enter the cap.
    TotalesCapitalesMobiliarios(r[0], r[1], r[2], r[3], r[4], r[5]);
    mostrarMonto(*Tope, r[0] + r[1] + r[2] + r[3] + r[4] + r[5], Blanco::Ninguno);
    Calc();
    // The message only informs: it leaves `Total` as `Calc` has just set it. The empty caption
    // clears an earlier message when the worksheet is loaded again.
    Mensaje->setCaption(SoloRentasCodigo161() ? QStringLiteral("Esta contribuyente de IUSC no tiene derecho a rebaja.")
                                              : QString());
}

// With [A] at 500 and [B] at 300 the line shows 300; with [A] at 200 it shows 200. Boxes 0 to 4
// are not added again here, so a change to one of them reaches the total only through
// `TVDbx037New`.
void Dbx037New::Calc() { mostrarMonto(*Total, MenorValor(valor(5), montoDe(*Tope))); }

void Dbx037New::alPulsar(const QString& nombre, int) {
    if (nombre == u"ViewTop") abrirHija(QStringLiteral("Dbx102New"), {}, {});
}

}  // namespace worksheets
