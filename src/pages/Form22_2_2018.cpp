#include "pages/Form22_2_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Version.h"
#include "common/WorksheetLook.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace pages::form22_2detail {
using enum Entrada;
using enum Caso;
using enum Accion;

const Apertura kDbx038{"Dbx038_2018"};
const Apertura kDbx141{"Dbx141"};
const Apertura kDbx037{"Dbx037New"};
const Apertura kDbx039{"Dbx039"};
const Apertura kDbx187{"Dbx187", "750"};
const Apertura kDbx186{"Dbx186", "740"};
const Apertura kDbx096{"Dbx096"};
const Apertura kDbx185{"Dbx185", "17SC"};
constexpr int kNo = kSinCambio;

// index, code, line, entry, opens, code set, help key, row, column (0 amounts, 1 line totals), caption
const Casilla kCasillas[] = {
    {0, 166, 15, Calculada, &kDbx038, 166, "11", 0, 0},  {1, 907, 15, Digitada, nullptr, kNo, "12", 1, 0},
    {2, 764, 15, Calculada, &kDbx141, 764, "11", 1, 1},  {3, 169, 16, Calculada, &kDbx037, 169, "13", 2, 1},
    {4, 158, 17, Mostrada, nullptr, kNo, "14", 3, 1},    {5, 111, 18, Calculada, &kDbx039, 111, "16", 4, 1},
    {6, 750, 19, Calculada, &kDbx187, 750, "17", 5, 0},  {7, 740, 19, Calculada, &kDbx186, 740, "16", 6, 0},
    {8, 751, 19, Mostrada, nullptr, kNo, "16", 6, 1},    {9, 822, 20, Calculada, &kDbx096, 822, "15", 7, 0},
    {10, 765, 20, Calculada, &kDbx185, 765, "15", 8, 0}, {11, 766, 20, Mostrada, nullptr, kNo, "15", 8, 1},
    {12, 170, 21, Mostrada, nullptr, kNo, "11", 9, 1},
};

// number, description, sign, height (twips); line 15's description is written at load
const Renglon kRenglones[] = {
    {"15", "", "-", 420},
    {"", "Donaciones, según art. 7° Ley N° 16.282 y D.L. N° 45 de 1973", "", 420},
    {"16", "Pérdidas en operaciones de capitales mobiliarios y enajenación de acciones", "-", 420},
    {"17", "SUB TOTAL (Si declara IA trasladar a código 133 o  32)", "=", 420, true},
    {"18", "Cotizaciones previsionales de socios", "-", 420},
    {"19", "Intereses por créditos hipotecarios", "-", 420},
    {"", "Dividendos hipotecarios por viviendas adquiridas bajo el D.F.L. N° 2", "", 420},
    {"20", "20% de cuotas de fondos de inversión adquiridas antes del 04.06.93", "-", 420},
    {"", "Ahorro previsional voluntario", "", 420},
    {"21", "BASE IMPONIBLE ANUAL DE IUSC o IGC (Registre sólo si diferencia es positiva).", "=", 540, true},
};

const int kColumnas[] = {6420, 8300};
const Diseno kDiseno{10450, 4900, 120, 360, 6000, 0, 420, 1400, kColumnas, 10150, 8};

const ReglaBloqueo kBloqueos[] = {
    {NoPersona, Bloquear, {}},
    {AdicionalOCodigo68, Bloquear, {5, 6, 7, 8, 9, 10, 11, 12}},
    {JuridicaConAdicional, Abrir, {0, 1, 2, 3, 4}},
};

// The monthly amounts of the mortgage worksheet kept as EDA31 line `linea`: the sum of its months.
double totalMensualEda31(int linea) {
    if (!store::asegurarConexionF22()) return 0;
    platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("select * from EDA31 where TIPO = '31' AND LINEA = ? LIMIT 1"), {linea});
    if (!rs.isOpen()) {
        store::reportConnectionFailure(gConexionF22);
        return 0;
    }
    double total = 0;
    if (!rs.eof())
        for (int mes = 1; mes <= 12; ++mes)
            total += rs.field(QStringLiteral("AMes%1").arg(mes, 2, 10, QLatin1Char('0'))).toDouble();
    return total;
}

}  // namespace pages::form22_2detail

using namespace pages;

Form22_2_2018::Form22_2_2018(QWidget* owner)
    : PaginaF22(owner, form22_2detail::kCasillas, form22_2detail::kRenglones, form22_2detail::kDiseno) {
    setObjectName(QStringLiteral("Form22_2_2018"));
    // The line-15 total cannot be typed; a double-click still opens its worksheet.
    linea(2).setLocked(true);
}

void Form22_2_2018::Form_Load() {
    IniciarCodigosPagina2();
    prepararVentana();
    aplicarBloqueos(std::span(form22_2detail::kBloqueos, 2));
    Label3(1).setCaption(descripcionCargadaForm22_2(0, shell::versionMayor()));
    aplicarBloqueos(std::span(form22_2detail::kBloqueos + 2, 1));
    TvForm22_2();
}

void Form22_2_2018::Form_Unload(int& Cancel) {
    (void)Cancel;
    GrForm22_2();
}

bool Form22_2_2018::CalculaCod764() {
    if (linea(1).Text().isEmpty()) linea(1).setText(QStringLiteral("0"));
    const bool cambio = guardarDonaciones();
    // Line 15's total and those after it are the pass's; until a pass stores them, they show what it
    // would (the frame's seguirTotales).
    seguirTotales();
    return cambio;
}

bool Form22_2_2018::guardarDonaciones() {
    if (!cambiada(1)) return false;
    GuardarCodigo(907, 1, ValorMonto(linea(1).Text()));
    return true;
}

void Form22_2_2018::linea_LostFocus(int Index) {
    (void)Index;
    if (CalculaCod764()) recalcularTrasGuardar(false);
}

void Form22_2_2018::TvForm22_2() {
    totalIntereses_ = form22_2detail::totalMensualEda31(4);
    totalDividendos_ = form22_2detail::totalMensualEda31(1);
    const double subtotal = valorCodigo(158);
    const auto muestra = [this](int indice) { mostrar(indice, valorCodigo(casilla(indice)->codigo)); };
    if (gTributaComoPersona != 0) {
        for (int i : {1, 3, 0, 4, 5, 2}) muestra(i);
        for (int i : {7, 6, 10}) {
            if (subtotal > 0)
                muestra(i);
            else
                linea(i).setText(QStringLiteral("0"));
        }
        for (int i : {8, 9, 11, 12}) muestra(i);
    } else {
        for (int i = 0; i <= 12; ++i) linea(i).setText(QStringLiteral("0"));
    }
    muestra(3);
    muestra(9);
    muestra(11);
    // The totals a change stored since the last pass moves (the donations typed here, a worksheet's save)
    // show what the pass would store: behind a worksheet and as it closes, whether or not a pass ran.
    seguirTotales();
}

bool Form22_2_2018::muestraVistaPrevia(int indice) const {
    // As the redraw: figures for a taxpayer taxed as a person only, lines 19 and 20's above a positive
    // stored subtotal.
    if (gTributaComoPersona == 0) return false;
    if (indice == 6 || indice == 7 || indice == 10) return valorCodigo(158) > 0;
    return true;
}

void Form22_2_2018::mostrarGuardado() {
    // As the redraw: the page shows its figures for a taxpayer taxed as a person only, and line 19 and
    // 20's worksheets only above a positive subtotal.
    if (gTributaComoPersona == 0) return;
    PaginaF22::mostrarGuardado();
    if (valorCodigo(158) <= 0)
        for (int i : {7, 6, 10}) MostrarEnCaja(linea(i), QStringLiteral("0"));
}

void Form22_2_2018::GrForm22_2() {
    // Lines 15 and 16's totals (764, 169) are the pass's: the page never stores them from what it shows.
    guardarDonaciones();
    recalcular(true, true);
}

void Form22_2_2018::ReCa_Change() {
    guardarDonaciones();
    recalcular(true, true);
    TvForm22_2();
}

void Form22_2_2018::Linea_GotFocus(int Index) {
    PaginaF22::Linea_GotFocus(Index);
    guardarDonaciones();
}

void Form22_2_2018::linea_DblClick(int Index) {
    if (!esBlanca(Index)) return;
    gCodigoActual = -1;
    gLineaActual = Index + 11;
    TvForm22_2();
    if (Index == 6 && totalDividendos_ != 0) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Usted tiene detalles ingresados en la Línea 19 Código 740. Elíminelos antes de "
                           "ingresar datos en la Línea 19 Código 750."),
            platform::vbExclamation);
        return;
    }
    if (Index == 7 && totalIntereses_ != 0) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Usted tiene detalles ingresados en la Línea 19 Código 750. Elíminelos antes de "
                           "ingresar datos en la Línea 19 Código 740."),
            platform::vbExclamation);
        return;
    }
    abrirCasilla(Index);
    gCampoCalculadora = nullptr;
    recalcular(true, true);
    TvForm22_2();
}

namespace pages {
QString descripcionCargadaForm22_2(int fila, int anio) {
    if (fila != 0) return QString();
    return QStringLiteral("Impuesto Territorial pagado en el año ") + QString::number(anio - 1) +
           QStringLiteral(", según Art.55 letra a).");
}

DeclaracionPagina declaracionForm22_2_2018() {
    return {
        form22_2detail::kCasillas,  form22_2detail::kRenglones, "Form22_2_2018", &form22_2detail::kDiseno, {},
        &descripcionCargadaForm22_2};
}
}  // namespace pages
