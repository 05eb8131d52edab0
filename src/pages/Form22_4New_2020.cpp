#include "pages/Form22_4New_2020.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "engine/ReglasValidacion.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace pages::form22_4newdetail {
using enum Entrada;

const Apertura kDbx279{"Dbx279"};
const Apertura kDbx070{"Dbx070"};
const Apertura kDbx158{"Dbx158"};
const Apertura kDbx180{"Dbx180"};
const Apertura kDbx145{"Dbx145", "SLSC"};
constexpr int kNo = kSinCambio;

// index, code, line, entry, opens, code set, help key, row, column (first amount, second amount, total),
// caption, takes no negative (lines 68 to 70's typed amounts)
const Casilla kCasillas[] = {
    {43, 911, 68, Digitada, nullptr, kNo, nullptr, 0, 0,
     "Diferencia de IA por crédito indebido, según art. 74 N° 4 inc. 3° LIR", true},
    {44, 913, 68, Digitada, nullptr, kNo, nullptr, 0, 1,
     "Tasa adicional de 10% de IA, sobre cantidades declaradas en línea 3, según art. 21 inc 3° LIR", true},
    {45, 914, 68, Mostrada, nullptr, kNo, nullptr, 0, 2},
    {46, 923, 69, Digitada, nullptr, kNo, nullptr, 1, 0,
     "Retención de Impuesto sobre gastos rechazados y otras partidas (Tasa 45%) según inciso 5 N° 4 Art. "
     "74.",
     true},
    {47, 924, 69, Digitada, nullptr, kNo, nullptr, 1, 1,
     "Retención de Impuesto sobre activos subyacen- tes (Tasa 20% y/o 35%) según inciso 13 N° 4 Art. 74.",
     true},
    {48, 925, 69, Mostrada, nullptr, kNo, nullptr, 1, 2},
    {52, 1051, 70, Digitada, nullptr, kNo, nullptr, 2, 0,
     "Retención del IA sobre rentas asignadas por empresas acogidas al régimen de los arts. 14 letra B) N° 1 "
     "o 2 , "
     "según art. 74 N° 4 inc. 8° LIR",
     true},
    {53, 1052, 70, Digitada, &kDbx279, 1052, nullptr, 2, 1,
     "Débito Fiscal por restitución crédito por Impuesto de Primera Categoría, según inciso 5° Art. 63."},
    {54, 1053, 70, Mostrada, nullptr, kNo, nullptr, 2, 2},
    {55, 21, 71, Calculada, &kDbx070, 21, nullptr, 3, 0, "Impuesto Único Talleres Artesanales."},
    {56, 43, 71, Calculada, &kDbx158, 43, nullptr, 3, 1, "Impuesto Único Pescadores Artesanales."},
    {57, 756, 71, Calculada, &kDbx180, 756, nullptr, 3, 2},
    {58, 767, 72, Calculada, &kDbx145, 767, nullptr, 4, 0,
     "Impuesto Único por Retiros de Ahorro Previsional Voluntario (según N° 3 inciso 1° Art. 42 bis)."},
    {59, 862, 72, Digitada, nullptr, kNo, nullptr, 4, 1,
     "Restitución Crédito por Gastos de Capacitación Excesivo (Art. 6°, Ley N° 20.326)."},
    {60, 863, 72, Mostrada, nullptr, kNo, nullptr, 4, 2},
};

const Renglon kRenglones[] = {
    {"68", "", "+", 900}, {"69", "", "+", 900}, {"70", "", "+", 900},
    {"71", "", "+", 900}, {"72", "", "+", 900},
};

const int kColumnas[] = {3260, 7710, 9320};
const Diseno kDiseno{11200, 4740, 120, 360, 0, 2900, 450, 1100, kColumnas, 10920, 7};

// The amount of a typed box when it reads as a number (box 46 with its dots removed, as it was read).
std::optional<double> leerCaja(const platform::forms::TextBox& caja, int indice) {
    QString texto = caja.Text();
    if (indice == 46) texto.remove(QLatin1Char('.'));
    return leerMonto(texto);
}

}  // namespace pages::form22_4newdetail

using namespace pages;

Form22_4New_2020::Form22_4New_2020(QWidget* owner)
    : PaginaF22(owner, form22_4newdetail::kCasillas, form22_4newdetail::kRenglones,
                form22_4newdetail::kDiseno) {
    setObjectName(QStringLiteral("Form22_4New_2020"));
}

void Form22_4New_2020::reglaLinea70() {
    if (gImpuestoAdicional) {
        for (int i : {52, 53, 54}) linea(i).setEnabled(true);
        mostrar(53, valorCodigo(1052));
    } else {
        // Without the additional tax the pass keeps the debit at 0.
        linea(53).setText(QStringLiteral("0"));
        linea(53).setEnabled(false);
    }
}

void Form22_4New_2020::CalcCod1136() {
    reglaLinea70();
    mostrar(54, valorCodigo(1051) + valorCodigo(1052));
}

void Form22_4New_2020::TvForm22_4() {
    // The lines' totals and taxes as the last pass computed and stored them; the page computes none.
    reglaLinea70();
    mostrar(52, valorCodigo(1051));
    mostrar(54, valorCodigo(1053));
    mostrar(59, valorCodigo(862));
    mostrar(58, valorCodigo(767));
    mostrar(55, valorCodigo(21));
    mostrar(56, valorCodigo(43));
    mostrar(57, valorCodigo(756));
    for (int i = 43; i <= 48; ++i) mostrar(i, valorCodigo(casilla(i)->codigo));
    mostrar(60, valorCodigo(863));
    val_D7();
    seguirTotales();
}

bool Form22_4New_2020::figuraPropia(int indice) const {
    for (int i : {45, 48, 57, 60})
        if (indice == i) return true;
    return false;
}

void Form22_4New_2020::linea_Change(int Index) {
    using form22_4newdetail::leerCaja;
    // Line 72's total is the pass's; while line 72 is typed it shows the sum as a preview.
    if (Index == 58 || Index == 59) {
        const std::optional<double> a = leerMonto(linea(58).Text());
        const std::optional<double> b = leerMonto(linea(59).Text());
        if (a && b) mostrar(60, ValorMonto(*a) + ValorMonto(*b));
    }
    // The live sums count an empty or unreadable box as 0 and are written as every amount is.
    if (Index == 43 || Index == 44)
        mostrar(45, leerCaja(linea(43), 43).value_or(0) + leerCaja(linea(44), 44).value_or(0));
    if (Index == 46 || Index == 47)
        mostrar(48, leerCaja(linea(46), 46).value_or(0) + leerCaja(linea(47), 47).value_or(0));
    if (linea(Index).Text().trimmed().isEmpty()) linea(Index).setText(QStringLiteral("0"));
    if (Index == 57)
        mostrar(57, leerMonto(linea(56).Text()).value_or(0.0) + leerMonto(linea(55).Text()).value_or(0.0));
}

void Form22_4New_2020::linea_DblClick(int Index) {
    const Casilla* c = casilla(Index);
    if (c && c->abre) {
        if (Index == 57)
            gMontoLineaActual = QStringLiteral(" ") + textoMonto(valorCodigo(21) + valorCodigo(43));
        else if (Index == 58)
            gMontoLineaActual = QStringLiteral(" ") + textoMonto(valorCodigo(767));
        abrirCasilla(Index);
        gCampoCalculadora = nullptr;
        recalcular(true, true);
    }
    TvForm22_4();
}

void Form22_4New_2020::linea_LostFocus(int Index) {
    using form22_4newdetail::leerCaja;
    platform::forms::TextBox& caja = linea(Index);
    caja.setText(platform::basic::Format(caja.Text(), platform::basic::kAmountPattern));
    bool cambio = false;
    for (int i : {43, 44, 46, 47, 52}) {
        // A negative or unreadable amount is left out of the store; the box keeps it. A box only passed
        // through may show what another desk replaced since: only a typed one is stored.
        const std::optional<double> valor = leerCaja(linea(i), i);
        if (valor && *valor >= 0 && guardarTecleada(i)) cambio = true;
    }
    // The lines' totals are the pass's, which a stored change asks for.
    if (cambio) recalcularTrasGuardar(false);
    CalcCod1136();
}

void Form22_4New_2020::Form_Unload(int& Cancel) {
    (void)Cancel;
    GrForm22_4();
}

void Form22_4New_2020::GrForm22_4() {
    using form22_4newdetail::leerCaja;
    // Only what was typed since it was last stored (line 72's amount is stored only here): a box only
    // shown may hold what another desk replaced since. Unreadable text stores nothing, and the typed
    // amounts of lines 68 to 70 are stored only when not negative, as when a box is left. The totals of
    // lines 68 to 71 are the pass's, never the sums the page shows.
    for (int i : {43, 44, 46, 47, 52, 59}) {
        const std::optional<double> valor = leerCaja(linea(i), i);
        if (valor && (!casilla(i)->sinNegativo || *valor >= 0)) guardarTecleadaAlCerrar(i);
    }
}

namespace pages {
DeclaracionPagina declaracionForm22_4New_2020() {
    return {form22_4newdetail::kCasillas,
            form22_4newdetail::kRenglones,
            "Form22_4New_2020",
            &form22_4newdetail::kDiseno,
            {}};
}
}  // namespace pages
