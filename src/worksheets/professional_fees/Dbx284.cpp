/*
 * Projects an independent worker's yearly social security contributions and how far the
 * withholdings cover them. The load fills the boxes from stored codes and details; Calc reads them
 * back, passes them to calcularCotizaciones, which touches no control, and writes the results into
 * the locked boxes. The fund's rate travels apart, in tasaFondo_, and must be set before Calc
 * runs. Both lists are built from the tables below, so a list index is also a table index, and
 * closing the window stores the choices by place.
 */
#include "worksheets/professional_fees/Dbx284.h"

#include <algorithm>
#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx284detail {

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

// The load, Calc and grabar share this group for AFP, POR and RemImpAnualCotTrabPen; they must
// agree for a stored choice to be found again.
constexpr int kGrupo = 38;
// Rates in hundredths of a percent point, so that they add exactly.
constexpr int kTasaSis = 185, kTasaAtep = 90, kTasaSanna = 3, kTasaSalud = 700;
constexpr double kParteBase = 0.8;
constexpr double kTopeUfMensual = 81.6;

struct Fondo {
    const char* nombre;
    // In hundredths of a percent point: 1144 is 11.44 %.
    int tasa;
};
// The order is part of the stored data, as a choice is kept by its place. Inserting or moving a
// fund would make stored choices point to another one; the load's default, index 5, depends on it
// too.
const Fondo kFondos[] = {
    {"Capital", 1144}, {"Cuprum", 1144}, {"Habitat", 1127}, {"Plan Vital", 1116},
    {"Provida", 1145}, {"Modelo", 1058}, {"Uno", 1069},
};
// The coverages as the list names them, and the part of the base each puts under health and the fund.
struct Cobertura {
    const char* nombre;
    double factor;
};
// Kept by place as well, and the load's default is index 1, the 37 %. With that factor a base of
// 10000000 puts 3700000 under health and the fund.
const Cobertura kCoberturas[] = {{"100 %", 1}, {"37 %", 0.37}};

// Places: the upper block's captions and values, the table's columns.
constexpr int kIzq = 240, kFila = 330, kTop = 240;
constexpr int kValor = 6360, kAnchoValor = 1695, kAlto = 285;
// The upper block fills rows 0 to 10. Row 11 stays free for LblL4, the opening balance, just above
// the table's head at 240 + 12 * 330 = 4200.
constexpr int kTabla = kTop + 12 * kFila;  // the table's head
constexpr int kCabecera = 780;             // its height, three lines
constexpr int kColPor = 6360, kColMonto = 7200, kColPagado = 8985, kColSaldo = 10770, kAnchoCol = 1695;
constexpr int kAnchoHoja = 12720;

constexpr Twips arriba(int fila) { return {kValor, kTop + fila * kFila, kAnchoValor, kAlto}; }
// Column 0 is the narrow rate, 1 the contribution, 2 the amount paid and any other the balance;
// row 0 lies right under the head.
constexpr Twips celda(int col, int fila) {
    return {col == 0 ? kColPor : col == 1 ? kColMonto : col == 2 ? kColPagado : kColSaldo,
            kTabla + kCabecera + fila * kFila, col == 0 ? 780 : kAnchoCol, kAlto};
}

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    auto calculada = [&d](int indice, Twips lugar) {
        // Locked figures come after the one typed box in the tab order.
        d.cajas.push_back({.nombre = "Valor9",
                           .indice = indice,
                           .lugar = lugar,
                           .tipo = TipoCaja::Calculada,
                           .tabIndex = 1 + indice});
    };
    // The upper block: rows 0..8 are Valor9(0..8), the coverage list takes row 9, A row 10.
    for (int i = 0; i <= 8; ++i) {
        // The pay earned as an employee is the one box typed by hand, hence its tab index 0.
        if (i == 7) {
            d.cajas.push_back({.nombre = "Valor9",
                               .indice = 7,
                               .lugar = arriba(7),
                               .tipo = TipoCaja::Monto,
                               .tabIndex = 0,
                               .teclado = Teclado::Monto,
                               .retrocesoAvanza = true});
            continue;
        }
        calculada(i, arriba(i));
    }
    calculada(9, arriba(10));
    for (int fila = 0; fila < 6; ++fila) {
        // The rates (10..14, total 15), the contributions (16..20, total 32), paid (21..25, total 33),
        // the balances (26..30).
        calculada(fila < 5 ? 10 + fila : 15, celda(0, fila));
        // Calc writes by these same offsets (16, 21 and 26 plus the row), so both places must
        // change together. No box is declared for index 31.
        calculada(fila < 5 ? 16 + fila : 32, celda(1, fila));
        calculada(fila < 5 ? 21 + fila : 33, celda(2, fila));
        // The total row has no balance: each balance is what remains after its own line, so a sum
        // of them would mean nothing.
        if (fila < 5) calculada(26 + fila, celda(3, fila));
    }
    return d;
}();

const char* const kExentos[] = {
    "1. - Mujeres que tengan 50 años o más y hombres que tengan 55 años o más, al 01.01.2018.",
    "2. - Afiliados a Instituciones del sistema antiguo de previsión: CAPREDENA, DIPRECA e IPS.",
    "3. - Pensionados por vejez, vejez anticipada o invalidez total.",
    "4. - Quienes hayan obtenido honorarios inferiores a 5 IMM durante el año comercial en cuestión.",
    "5. - Quienes ya hayan cotizado mensualmente como trabajadores dependientes por el LMI durante el año en "
    "cuestión.",
};
// The frame of those not bound to contribute, beside the upper block.
constexpr int kMarcoExentos = 1;
// Starts right of the value column, which ends at 6360 + 1695 = 8055, and ends 180 short of the
// sheet's right edge.
constexpr Twips kExentosLugar = {kColPor + 1860, kTop, kAnchoHoja - kColPor - 2040, 3420};

// No accept button is declared: guardaAlCerrar is what leads to grabar. The height follows from
// the table's place, so added rows must enter it too.
const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "Dbx284",
        .caption = "Cotizaciones previsionales de Trabajadores Independientes (Ley 21.133/2019)",
        .lugar = {0, 0, kAnchoHoja, kTabla + kCabecera + 6 * kFila + 1500},
        .colocacion = Colocacion::Centra,
        .guardaAlCerrar = true,
    };
    const char* filas[] = {"Honorarios con Retención (cod. 461)",
                           "Honorarios sin Retención (cod. 545)",
                           "Participación en Soc. de Profesionales (cod. 896) ",
                           "Total Ingresos",
                           "5 Sueldos Minimos (IMM)",
                           "80% Rentas Art. 42 n° 2",
                           "Limite Maximo Imponible (LMI)",
                           "Remuneración Imponible Anual cotizada como trabajador dependiente",
                           "Base Imponible ",
                           "Monto afecto por Cotización (Cobertura Completa/Parcial)",
                           "Base Imponible afecta a cotizaciones"};
    // Label1 indices run on through the blocks: 0 to 10 here, 11 to 14 for the heads, 15 to 20 for
    // the items, then 21 and 22. A row added here shifts all that follow.
    for (int f = 0; f < 11; ++f)
        h.etiquetas.push_back(
            {"Label1", filas[f], {kIzq, kTop + f * kFila + 30, kValor - kIzq - 60, 255}, false, f == 3, vbLeftJustify, f});
    const char* cabeceras[] = {"%", " Monto Cotización", "  Cotizaciones enteradas con retenciones",
                               "Saldo de Retenciones "};
    const int cols[] = {kColPor, kColMonto, kColPagado, kColSaldo};
    for (int c = 0; c < 4; ++c)
        h.etiquetas.push_back({"Label1", cabeceras[c], {cols[c], kTabla, c == 0 ? 780 : kAnchoCol, kCabecera - 60}, true, true,
                               vbCenter, 11 + c});
    const char* items[] = {"1.- Seguro de Invalidez y sobrevivencia (SIS)",
                           "2.- Seguro de accidentes del trabajo y enfermedades profesionales (ATEP)",
                           "3.- Prestación de la Ley SANNA (Ley n°21.010)",
                           "4.- Salud  (FONASA/ISAPRE)",
                           "5.- AFP Cotización Obligatoria 10% + Comisión",
                           "TOTAL  "};
    // The fund's item (row 4) is cut to 3900 wide, ending at 4140, to leave room for the "AFP"
    // caption at 4200 and its list at 4680.
    for (int f = 0; f < 6; ++f)
        h.etiquetas.push_back({"Label1",
                               items[f],
                               {kIzq, kTabla + kCabecera + f * kFila + 30, f == 4 ? 3900 : kColPor - kIzq - 60, 255},
                               false,
                               f == 5,
                               f == 5 ? vbRightJustify : vbLeftJustify,
                               15 + f});
    h.etiquetas.push_back({"Label1", "AFP", {4200, kTabla + kCabecera + 4 * kFila + 30, 420, 255}, false, false,
                           vbLeftJustify, 21});
    h.etiquetas.push_back(
        {"Label1",
         "Nota: Este es solo un asistente que permite al contribuyente proyectar cuanto sería la retención que "
         "efectuará el SII al momento de presentar el F22, ya que según instrucciones el código 900 solo puede ser "
         "determinado por el SII y no por una casa de software.",
         {kIzq, kTabla + kCabecera + 6 * kFila + 180, kAnchoHoja - 2 * kIzq - 120, 900},
         true,
         true,
         vbLeftJustify,
         22});
    h.etiquetas.push_back(figura("LblL4", {kColSaldo, kTabla - 300, kAnchoCol, 255}));
    // The count must match kExentos. The last text starts at 300 + 4 * 615 = 2760 and ends at
    // 3360, just inside the frame's 3420.
    for (int i = 0; i < 5; ++i)
        h.etiquetas.push_back({.nombre = "",
                               .caption = kExentos[i],
                               .lugar = {120, 300 + i * 615, kExentosLugar.width - 240, 600},
                               .ajustada = true,
                               .marco = kMarcoExentos});
    // Lists to choose from (nothing typed can stand for a coverage or a fund), after the boxes in the
    // tab order; an item is stored by its place from 1.
    Eleccion coberturas{.nombre = "CmbPor", .tipo = TipoEleccion::ComboFijo, .lugar = arriba(9)};
    // Filled from the table itself, so that Calc can use the list's index in kCoberturas directly.
    for (const Cobertura& c : kCoberturas) coberturas.items.push_back(c.nombre);
    h.elecciones.push_back(coberturas);
    Eleccion fondos{.nombre = "CmbAFP",
                    .tipo = TipoEleccion::ComboFijo,
                    .lugar = {4680, kTabla + kCabecera + 4 * kFila, 1560, 315}};
    for (const Fondo& f : kFondos) fondos.items.push_back(f.nombre);
    h.elecciones.push_back(fondos);
    h.marcos.push_back({"Frame1", "Recuerde no están Obligados:", kExentosLugar, kMarcoExentos});
    return h;
}();

double redondear(double x) { return Redondear(x, 0); }

}  // namespace worksheets::dbx284detail

namespace worksheets {

using namespace platform::forms;
namespace d284 = dbx284detail;

// Derives the base from the income, then pays the five contributions one after another out of the
// opening balance. The order of the rates is therefore the order of payment.
CotizacionesIndependientes calcularCotizaciones(double c461, double c545, double c896, double remuneracion,
                                                double ufDiciembre, double cobertura, int tasaFondoCentesimas,
                                                double saldoInicial) {
    CotizacionesIndependientes r;
    r.ingresos = c461 + c545 + c896;
    // The minimum is inclusive. Below it the base is 0, and so is every contribution.
    r.base80 = r.ingresos >= kCincoIngresosMinimos ? d284::redondear(r.ingresos * d284::kParteBase) : 0;
    r.lmi = d284::kTopeUfMensual * ufDiciembre * 12;
    // The base is also held to what the employee's pay leaves of the ceiling: with a ceiling of
    // 29376000, pay of 25000000 and an 80 % share of 8000000, it is 4376000. Pay above the ceiling
    // gives a negative remainder, which becomes 0.
    r.base = d284::redondear(std::max(0.0, std::min(std::min(r.lmi, r.base80), r.lmi - remuneracion)));
    r.afecta = d284::redondear(cobertura * r.base);
    r.saldoInicial = saldoInicial;
    // The insurances and SANNA take the whole base; health and the fund the covered amount.
    const int tasas[5] = {d284::kTasaSis, d284::kTasaAtep, d284::kTasaSanna, d284::kTasaSalud, tasaFondoCentesimas};
    const double bases[5] = {r.base, r.base, r.base, r.afecta, r.afecta};
    double saldo = saldoInicial;
    for (int k = 0; k < 5; ++k) {
        // The percentage is applied without its division by 100, rounded, then divided, which
        // keeps two decimals: 1.85 on a base of 1000001 gives 1850001.85, then 1850002, then
        // 18500.02.
        r.cotizacion[size_t(k)] = d284::redondear(tasas[k] / 100.0 * bases[k]) / 100;
        // Pays no more than remains: a balance of 100000 against contributions of 80000 and 30000
        // pays 80000, then 20000, then nothing. A negative opening balance pays nothing.
        const double pagado = std::max(0.0, std::min(r.cotizacion[size_t(k)], saldo));
        saldo -= pagado;
        // The balance passed on to the next contribution is whole; the one left after the fund
        // keeps its decimals.
        if (k < 4) saldo = d284::redondear(saldo);
        r.pagado[size_t(k)] = pagado;
        r.saldo[size_t(k)] = saldo;
        r.tasaTotalCentesimas += tasas[k];
        // Totals add amounts already rounded one by one, so 18500.02 counts as 18500.
        r.totalCotizaciones += d284::redondear(r.cotizacion[size_t(k)]);
        r.totalPagado += d284::redondear(pagado);
    }
    return r;
}

Dbx284::Dbx284(QWidget* owner) : HojaCajas(d284::kHoja, d284::kCajas, owner) {
    for (int i = 0; i < 34; ++i) Valor9[size_t(i)] = cajaDe("Valor9", i);
    LblL4 = etiqueta("LblL4");
    CmbPor = declarado<ComboBox>("CmbPor");
    CmbAFP = declarado<ComboBox>("CmbAFP");
}

void Dbx284::alPulsar(const QString& nombre, int) {
    if (nombre == u"CmbAFP") CmbAFP_Click();
    if (nombre == u"CmbPor") CmbPor_Click();
}

void Dbx284::seleccionarGuardado(ComboBox& lista, double lugar) {
    const int i = platform::basic::clampedInt(lugar, 0, lista.ListCount() + 1) - 1;
    lista.setListIndex(lugar == std::floor(lugar) && i >= 0 && i < lista.ListCount() ? i : -1);
}

void Dbx284::TVDbx284() {
    // The selections of the load run no handler: the fund's step and the computation run once after.
    enCodigo_ = true;
    // Defaults for a sheet with nothing stored: 37 % coverage and the sixth fund. A stored value
    // of 0 leaves them in place.
    CmbPor->setListIndex(1);
    CmbAFP->setListIndex(5);
    Valor9[0]->setText(TraerCodigo(461));
    Valor9[1]->setText(TraerCodigo(545));
    Valor9[2]->setText(TraerCodigo(896));
    ponerMonto(Valor9[7], detalleOCero("RemImpAnualCotTrabPen", d284::kGrupo));
    if (const double por = detalleOCero("POR", d284::kGrupo); por > 0) seleccionarGuardado(*CmbPor, por);
    if (const double afp = detalleOCero("AFP", d284::kGrupo); afp > 0) seleccionarGuardado(*CmbAFP, afp);
    enCodigo_ = false;
    tasaFondo();
}

// Keeps the rate for Calc and shows it, 1127 as 11.27. With no fund selected the rate is 0 and its
// box blank, which Calc takes as a sign to look for the stored fund.
void Dbx284::tasaFondo() {
    const int i = CmbAFP->ListIndex();
    tasaFondo_ = i >= 0 && i < int(std::size(d284::kFondos)) ? d284::kFondos[i].tasa : 0;
    Valor9[14]->setText(tasaFondo_ != 0 ? platform::basic::CStr(tasaFondo_ / 100.0) : QString());
}

void Dbx284::CmbAFP_Click() {
    if (enCodigo_) return;
    // The rate must be renewed first, since Calc works with tasaFondo_ and not with the list.
    tasaFondo();
    Calc();
}

void Dbx284::CmbPor_Click() {
    if (enCodigo_) return;
    Calc();
}

void Dbx284::Calc() {
    if (tasaFondo_ == 0) {
        if (const double afp = detalleOCero("AFP", d284::kGrupo); afp > 0) {
            // Without the flag this selection would run CmbAFP_Click, which calls Calc again. If
            // no stored fund is found, the computation goes on with a fund rate of 0.
            enCodigo_ = true;
            seleccionarGuardado(*CmbAFP, afp);
            enCodigo_ = false;
            tasaFondo();
        }
    }
    // The ceiling of the contributions is in UF: without December's none of them is computed.
    const std::optional<double> uf = ufDelAnio();
    // Returning here leaves the figures already on screen as they were.
    if (!uf) return;
    // With no coverage selected, health and the fund come to 0, while the insurances and SANNA
    // still take the whole base.
    double cobertura = 0;
    if (const int i = CmbPor->ListIndex(); i >= 0 && i < int(std::size(d284::kCoberturas)))
        cobertura = d284::kCoberturas[i].factor;
    // The opening balance from which the contributions are paid, also shown in LblL4; a missing
    // figure counts as 0.
    const double saldo =
        codigoOCero(492) + detalleOCero("DETL75L4REVM", 18) + codigoOCero(54) + codigoOCero(36);
    // The amounts come from the boxes and not from the store, so newly typed pay counts before it
    // is saved.
    const CotizacionesIndependientes r =
        calcularCotizaciones(montoCaja(Valor9[0]), montoCaja(Valor9[1]), montoCaja(Valor9[2]),
                             montoCaja(Valor9[7]), *uf, cobertura, tasaFondo_, saldo);
    auto monto = [this](int i, double v) { ponerMonto(Valor9[size_t(i)], v); };
    monto(3, r.ingresos);
    monto(4, kCincoIngresosMinimos);
    monto(5, r.base80);
    monto(6, r.lmi);
    monto(8, r.base);
    monto(9, r.afecta);
    mostrarMonto(*LblL4, r.saldoInicial, Blanco::Ninguno);
    const int tasas[4] = {d284::kTasaSis, d284::kTasaAtep, d284::kTasaSanna, d284::kTasaSalud};
    // Four fixed rates only: the fifth, Valor9[14], is filled by tasaFondo.
    for (int k = 0; k < 4; ++k) Valor9[size_t(10 + k)]->setText(platform::basic::CStr(tasas[k] / 100.0));
    for (int k = 0; k < 5; ++k) {
        monto(16 + k, r.cotizacion[size_t(k)]);
        monto(21 + k, r.pagado[size_t(k)]);
        monto(26 + k, r.saldo[size_t(k)]);
    }
    // Divided only after adding: with the fund at 1058 the sum is 2036, shown as 20.36.
    Valor9[15]->setText(platform::basic::Format(double(r.tasaTotalCentesimas) / 100, u"#,##0.00;(#,##0.00)"));
    monto(32, r.totalCotizaciones);
    monto(33, r.totalPagado);
}

// However the window closes: the fund, the coverage and the pay typed, once a fund is chosen.
bool Dbx284::grabar() {
    const int fondo = CmbAFP->ListIndex();
    // With no fund chosen nothing is written, not even the typed pay, and the result still counts
    // as success.
    if (fondo < 0) return true;
    const int cobertura = CmbPor->ListIndex();
    auto texto = [](double v) { return QString::number(v, 'f', 0); };
    // Adding 1 gives the place that seleccionarGuardado turns back into an index. A missing
    // coverage is stored as 0, which the load ignores. The first write that fails stops the rest.
    return GuardarDetalle(QStringLiteral("AFP"), d284::kGrupo, texto(fondo + 1), 1) &&
           GuardarDetalle(QStringLiteral("POR"), d284::kGrupo, texto(cobertura + 1), 1) &&
           GuardarDetalle(QStringLiteral("RemImpAnualCotTrabPen"), d284::kGrupo, texto(montoCaja(Valor9[7])),
                          1);
}

}  // namespace worksheets
