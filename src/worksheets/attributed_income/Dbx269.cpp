/*
 * Works out the first-category tax of a taxpayer under letter A of article 14 Ter, from income and
 * expenses through credits to net tax, and the deferred income of box 12. The 48 boxes are the
 * shared state: the frame fills them from stored details, Calc reads them all, computes in
 * dependency order and writes them back. TVDbx269 restores the exemption and the year of entry
 * before the first computation. Leaving a deferred-income box may raise it to a yearly minimum
 * that depends on that year. Saving needs a chosen year, then GrDbx269 turns the box values into
 * codes.
 */
#include "worksheets/attributed_income/Dbx269.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"

namespace worksheets::dbx269detail {
using platform::forms::vbLeftJustify;
using enum TipoCaja;
using enum Destino;

// Income and expenses: a caption and a box per row.
constexpr int kTop = 120, kPaso = 300, kCaptionX = 120, kCajaX = 9240, kCajaAncho = 1500;
// The blocks are stacked by formula, so one more row here moves everything below it. fila(16) is
// 120 + 16 x 300 = 4920, which puts the credits table at 5040, the net tax block at 7080 and box
// 12 at 8340.
constexpr int fila(int i) { return kTop + i * kPaso; }
// The credits table: caption column and five amount columns.
constexpr int kCredTop = fila(16) + 120;
// The last of the five columns starts at 9300 and its box ends at 10740, inside the window's width
// of 10980.
constexpr int kCredColX = 3300, kCredColAncho = 1500;
constexpr int credX(int col) { return kCredColX + col * kCredColAncho; }
// The 780 clears the column headings, which start 270 below the table's top and are 480 high.
constexpr int credY(int row) { return kCredTop + 780 + row * kPaso; }
// Net tax, gain and its tax, the exemption.
constexpr int kNetoTop = credY(4) + 60;
// Box 12 of the return.
constexpr int kR12Top = kNetoTop + 4 * kPaso + 60;
constexpr int kR12Fila = 480;
// The headings of box 12 end 810 below its top, so the first row starts at 840.
constexpr int r12Y(int row) { return kR12Top + 840 + row * kR12Fila; }
constexpr int r12X(int col) { return 4500 + col * 2100; }

constexpr Twips caja(int i) { return {kCajaX, fila(i), kCajaAncho, 285}; }
// Takes row, then column, but the boxes are numbered down each column: the index is 16 + 4 x col +
// row, so cred(1, 2) is box 25.
constexpr Twips cred(int row, int col) { return {credX(col), credY(row), kCredColAncho - 60, 285}; }
constexpr Twips neto(int row) { return {kCajaX, kNetoTop + row * kPaso, kCajaAncho, 285}; }
// Numbered along the rows, unlike cred: the index is 39 + 3 x row + col, so r12(1, 0) is box 42.
// The shift of 480 leaves room for the code label at the left.
constexpr Twips r12(int row, int col) { return {r12X(col) + 480, r12Y(row), 1500, 285}; }

// The boxes the worksheet computes.
constexpr int kBloqueadas[] = {0, 7, 14, 15, 16, 20, 21, 22, 28, 29, 30, 32, 33, 34, 36, 38, 45, 46, 47};
// An index that is not in kBloqueadas becomes a typed amount, so a new computed box has to be
// added to that list as well.
constexpr TipoCaja tipo(int i) {
    for (int b : kBloqueadas)
        if (b == i) return Calculada;
    return Monto;
}

// A box whose amount is kept as a detail of group 10 under the given key, the group that also
// holds the exemption and the year of entry. Changing a key cuts the box off from amounts already
// stored.
Caja detalle(int i, Twips t, const char* clave) {
    Caja c{"Text1", i, t, tipo(i), Detalle, 0, clave, 10, i};
    c.teclado = Teclado::Monto;
    // The deferred income to impute: Backspace, as Enter, checks the year's least share and moves on.
    c.retrocesoAvanza = i >= 42 && i <= 44;
    return c;
}
// A box without a stored detail. It serves boxes 16, 20 and 32, the article 33 bis cells of the
// three remainder columns; of these, Calc adds just box 32 to a total.
Caja libre(int i, Twips t) {
    Caja c{"Text1", i, t, tipo(i), Ninguno, 0, nullptr, 0, i};
    c.teclado = Teclado::Monto;
    c.retrocesoAvanza = i >= 42 && i <= 44;
    return c;
}

// Boxes 0 to 47 in index order.
const DeclaracionCajas kCajas{{
    detalle(0, caja(0), "TOTALINGRESOS"),
    detalle(1, caja(1), "IPERCIBIDOS"),
    detalle(2, caja(2), "IDIE"),
    detalle(3, caja(3), "ID"),
    detalle(4, caja(4), "PIP"),
    detalle(5, caja(5), "OIPD"),
    detalle(6, caja(6), "CSAF"),
    detalle(7, caja(7), "TOTALEGRESO"),
    detalle(8, caja(8), "CDBS"),
    detalle(9, caja(9), "REMU"),
    detalle(10, caja(10), "ABARF"),
    detalle(11, caja(11), "IPAGADOS"),
    detalle(12, caja(12), "PEANT"),
    detalle(13, caja(13), "OGDI"),
    detalle(14, caja(14), "BASEIMPONIBLE"),
    detalle(15, caja(15), "IDPC25BASE"),
    libre(16, cred(0, 0)),
    detalle(17, cred(1, 0), "CAD_RAAN"),
    detalle(18, cred(2, 0), "CARD_RAAN"),
    detalle(19, cred(3, 0), "TOTRAAN"),
    libre(20, cred(0, 1)),
    detalle(21, cred(1, 1), "CAD_RAAA"),
    detalle(22, cred(2, 1), "CARD_RAAA"),
    detalle(23, cred(3, 1), "TOTRAAA"),
    detalle(24, cred(0, 2), "C33CGA"),
    detalle(25, cred(1, 2), "CAD_CGA"),
    detalle(26, cred(2, 2), "CARD_CGA"),
    detalle(27, cred(3, 2), "TOTCGA"),
    detalle(28, cred(0, 3), "C33CU"),
    detalle(29, cred(1, 3), "CAD_CU"),
    detalle(30, cred(2, 3), "CARD_CU"),
    detalle(31, cred(3, 3), "TOTCU"),
    libre(32, cred(0, 4)),
    detalle(33, cred(1, 4), "CAD_RAS"),
    detalle(34, cred(2, 4), "CARD_RAS"),
    detalle(35, cred(3, 4), "TOTRAS"),
    detalle(36, neto(0), "IDPCNETO"),
    detalle(37, neto(1), "MAYORVALOR"),
    detalle(38, neto(2), "IDPC25"),
    detalle(39, r12(0, 0), "COD1008"),
    detalle(40, r12(0, 1), "COD1009"),
    detalle(41, r12(0, 2), "COD1010"),
    detalle(42, r12(1, 0), "COD1011"),
    detalle(43, r12(1, 1), "COD1012"),
    detalle(44, r12(1, 2), "COD1013"),
    detalle(45, r12(2, 0), "COD1096"),
    detalle(46, r12(2, 1), "COD1097"),
    detalle(47, r12(2, 2), "COD1106"),
}};

// Entry k is the code of box 39 + k. GrDbx269 relies on this order, which also has to agree with
// the code labels shown beside the boxes.
constexpr int kCodigos[9] = {1008, 1009, 1010, 1011, 1012, 1013, 1096, 1097, 1106};

// Ends 120 short of the boxes and sits 30 lower than their top, which lines the text up with the
// amount.
constexpr Twips rotulo(int i) { return {kCaptionX, fila(i) + 30, kCajaX - kCaptionX - 120, 255}; }
constexpr Twips rotuloNeto(int row) { return {kCaptionX, kNetoTop + row * kPaso + 30, kCajaX - 240, 255}; }

// Label1 0 to 15 carry the same index as the box they describe; after that the headings break the
// match, and Label1 26 to 28 describe boxes 36 to 38. The height follows from r12Y(3), so the
// window grows with its blocks.
const DeclaracionHoja kHoja{
    .nombre = "Dbx269",
    .caption =
        "Impuesto de Primera Categoría contribuyentes acogidos al régimen de la letra A) del Art. 14 Ter.",
    .lugar = {0, 0, 10980, r12Y(3) + 1080},
    .colocacion = Colocacion::Centra,
    .botones = {{"CmdAceptar", "Aceptar", {9360, r12Y(3) + 120, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {{"Label1",
          "Total de Ingresos anuales percibidos y devengados en los casos que corresponda, a Valor "
          "Nominal",
          rotulo(0), true, false, vbLeftJustify, 0},
         {"Label1", " Ingresos Percibidos", rotulo(1), true, false, vbLeftJustify, 1},
         {"Label1", "Ingreso diferido imputado en el Ejercicio", rotulo(2), true, false, vbLeftJustify, 2},
         {"Label1", "Ingresos Devengados", rotulo(3), true, false, vbLeftJustify, 3},
         {"Label1", "Participaciones e intereses percibidos", rotulo(4), true, false, vbLeftJustify, 4},
         {"Label1", "Otros ingresos percibidos o devengados", rotulo(5), true, false, vbLeftJustify, 5},
         {"Label1", "Crédito sobre activos fijos adquiridos y pagados en el ejercicio.", rotulo(6), true,
          false, vbLeftJustify, 6},
         {"Label1", "Total de Egresos anuales efectivamente pagados en el ejercicio, a valor nominal",
          rotulo(7), true, false, vbLeftJustify, 7},
         {"Label1", "Costo directo de los bienes o servicios", rotulo(8), true, false, vbLeftJustify, 8},
         {"Label1", "Remuneraciones", rotulo(9), true, false, vbLeftJustify, 9},
         {"Label1", "Aquisición de bienes del activo realizable y Fijo", rotulo(10), true, false,
          vbLeftJustify, 10},
         {"Label1", "Intereses pagados", rotulo(11), true, false, vbLeftJustify, 11},
         {"Label1", "Pérdidas de ejercicios anteriores", rotulo(12), true, false, vbLeftJustify, 12},
         {"Label1", "Otros gastos deducidos de los ingresos", rotulo(13), true, false, vbLeftJustify, 13},
         {"Label1", "Base Imponible del IDPC", rotulo(14), true, false, vbLeftJustify, 14},
         {"Label1", "IDPC 25% sobre Base Imponible", rotulo(15), true, false, vbLeftJustify, 15},
         {"Label1", "Créditos contra IDPC", {kCaptionX, kCredTop, 4000, 255}, true, true, vbLeftJustify, 16},
         {"Label1",
          "Remanente año anterior nominal",
          {credX(0), kCredTop + 270, kCredColAncho - 60, 480},
          true,
          false,
          vbLeftJustify,
          17},
         {"Label1",
          "Remanente año anterior actualizado",
          {credX(1), kCredTop + 270, kCredColAncho - 60, 480},
          true,
          false,
          vbLeftJustify,
          18},
         {"Label1",
          "Credito generado en el año",
          {credX(2), kCredTop + 270, kCredColAncho - 60, 480},
          true,
          false,
          vbLeftJustify,
          19},
         {"Label1",
          "Crédito utilizado",
          {credX(3), kCredTop + 270, kCredColAncho - 60, 480},
          true,
          false,
          vbLeftJustify,
          20},
         {"Label1",
          "Remanente año siguiente",
          {credX(4), kCredTop + 270, kCredColAncho - 60, 480},
          true,
          false,
          vbLeftJustify,
          21},
         {"Label1",
          "Crédito art 33 bis",
          {kCaptionX, credY(0) + 30, 3100, 255},
          true,
          false,
          vbLeftJustify,
          22},
         {"Label1",
          "Crédito asociado a ingreso diferido",
          {kCaptionX, credY(1) + 30, 3100, 255},
          true,
          false,
          vbLeftJustify,
          23},
         {"Label1",
          "Crédito asociado a retiros o dividendos",
          {kCaptionX, credY(2) + 30, 3100, 255},
          true,
          false,
          vbLeftJustify,
          24},
         {"Label1", "TOTAL", {kCaptionX, credY(3) + 30, 3100, 255}, true, true, vbLeftJustify, 25},
         {"Label1", "IDPC Neto a Pagar", rotuloNeto(0), true, false, vbLeftJustify, 26},
         {"Label1", "Mayor Valor Enajenación de bienes del activo fisico no depreciable ", rotuloNeto(1),
          true, false, vbLeftJustify, 27},
         {"Label1", "IDPC 25%", rotuloNeto(2), true, false, vbLeftJustify, 28},
         {"Frame1", "Recuadro N°12", {kCaptionX, kR12Top, 2400, 255}, false, true},
         {"Label2", "Año ingreso al Régimen 14Ter", {4500, kR12Top, 2400, 255}},
         {"Label1", "Detalle", {kCaptionX, kR12Top + 360, 4200, 450}, true, false, vbLeftJustify, 29},
         {"Label1",
          "Rentas tributables acumuladas",
          {r12X(0), kR12Top + 360, 2040, 450},
          true,
          false,
          vbLeftJustify,
          30},
         {"Label1", "Incremento", {r12X(1), kR12Top + 360, 2040, 450}, true, false, vbLeftJustify, 31},
         {"Label1", "Crédito", {r12X(2), kR12Top + 360, 2040, 450}, true, false, vbLeftJustify, 32},
         {"Label1",
          "Ingreso  Diferido a  imputar  en  el ejercicio ",
          {kCaptionX, r12Y(1), 4200, 420},
          true,
          false,
          vbLeftJustify,
          33},
         {"Label1",
          "Saldo ingreso diferido a imputar en los ejercicios siguientes",
          {kCaptionX, r12Y(2), 4200, 420},
          true,
          false,
          vbLeftJustify,
          34},
         // The first box-12 row: its caption ends in the year, written at load.
         {"Label1", nullptr, {kCaptionX, r12Y(0), 4200, 420}, true, false, vbLeftJustify, 35},
         // The code of each box-12 box beside it.
         {"Label3", "1008", {r12X(0), r12Y(0) + 30, 450, 255}, false, false, vbLeftJustify, 0},
         {"Label3", "1009", {r12X(1), r12Y(0) + 30, 450, 255}, false, false, vbLeftJustify, 1},
         {"Label3", "1010", {r12X(2), r12Y(0) + 30, 450, 255}, false, false, vbLeftJustify, 2},
         {"Label3", "1011", {r12X(0), r12Y(1) + 30, 450, 255}, false, false, vbLeftJustify, 3},
         {"Label3", "1012", {r12X(1), r12Y(1) + 30, 450, 255}, false, false, vbLeftJustify, 4},
         {"Label3", "1013", {r12X(2), r12Y(1) + 30, 450, 255}, false, false, vbLeftJustify, 5},
         {"Label3", "1096", {r12X(0), r12Y(2) + 30, 450, 255}, false, false, vbLeftJustify, 6},
         {"Label3", "1097", {r12X(1), r12Y(2) + 30, 450, 255}, false, false, vbLeftJustify, 7},
         {"Label3", "1106", {r12X(2), r12Y(2) + 30, 450, 255}, false, false, vbLeftJustify, 8}},
    // After the boxes in the tab order: the exemption, then the year of entry (its list filled at load).
    .elecciones = {{.nombre = "CheckIDPC",
                    .tipo = TipoEleccion::Marca,
                    .lugar = {kCaptionX, kNetoTop + 3 * kPaso, 6000, 285},
                    .caption = "Puede y desea utilizar la exención de IDPC"},
                   {.nombre = "CmbAno",
                    .tipo = TipoEleccion::Combo,
                    .lugar = {6960, kR12Top - 30, 1500, 315}}},
};

QString plano(double v) { return QString::number(qint64(v)); }

// Doubles as the mark for "no year chosen": validation and the minimum check compare the combo's
// text with it, so it must stay the exact text that TVDbx269 sets.
const QString kPrompt = QStringLiteral("Seleccione Año");
// TVDbx269 appends the year two before the tax year: for tax year 2018 the caption ends in
// 31.12.2016.
const QString kSaldoAnterior = QStringLiteral(
    "Saldo de ingreso diferido del año anterior reajustado o saldo de rentas pendientes de tributación al "
    "31.12.");

}  // namespace worksheets::dbx269detail

namespace worksheets {

using namespace platform::forms;

Dbx269::Dbx269(QWidget* owner) : HojaCajas(dbx269detail::kHoja, dbx269detail::kCajas, owner) {
    using namespace dbx269detail;
    // The names must match those in kHoja.elecciones. Calc and the minimum check use both pointers
    // without testing them.
    CheckIDPC = declarado<CheckBox>("CheckIDPC");
    CmbAno = declarado<ComboBox>("CmbAno");
}

void Dbx269::TVDbx269() {
    using namespace dbx269detail;
    // The frame has filled the boxes from their details; the year list and its choice follow.
    CmbAno->Clear();
    // For tax year 2018 the list runs from 2015 to 2017. The tax year itself is left out, so a
    // chosen year is at least one year back, as minimoImputar expects.
    for (int anio = 2015; anio <= gAnioTributario - 1; ++anio) CmbAno->AddItem(QString::number(anio));
    // Stays in view when no year is stored, and then blocks the save in ValidaDatos.
    CmbAno->setText(kPrompt);
    lblSaldoAnterior->setCaption(kSaldoAnterior + QString::number(gAnioTributario - 2));
    // Set before Calc runs below, because the exemption decides whether there is any tax. The save
    // writes 1 or 2, and a detail not yet stored reads as 0, so anything but 1 leaves the box
    // unchecked.
    CheckIDPC->setValue(detalleOCero("EXENCION", 10) == 1 ? 1 : 0);
    const int anio = platform::basic::clampedInt(detalleOCero("AÑOR14TER", 10));
    if (anio > 0) {
        const int k = CmbAno->findText(QString::number(anio));
        // A stored year that is not in the list falls back to the last entry: 2014 in tax year
        // 2018 selects 2017.
        CmbAno->setListIndex(k >= 0 ? k : CmbAno->ListCount() - 1);
    }
    Calc();
}

// Reads each box as an amount and writes it back, which gives typed text the standard format
// without computing anything.
void Dbx269::Formateartxt_Controles() {
    for (int i = 0; i < cantidad(); ++i) escribir(i, valor(i));
}

// Zeroes the computed boxes too, but leaves the exemption and the year as they are.
void Dbx269::Limpiatxt_Controles() {
    for (int i = 0; i < cantidad(); ++i) escribir(i, 0);
}

// Works on a copy of the boxes, so the order of the steps matters: each formula must come after
// those whose results it reads. Box 14 needs 0 and 7, the credits need the tax in 15, and the net
// tax needs the credits used.
void Dbx269::Calc() {
    double v[48];
    for (int i = 0; i < 48; ++i) {
        // An empty box becomes a visible zero. Box 0 is exempt from this because it is a sum and
        // is rewritten at the end anyway.
        if (i >= 1 && caja(i)->Text().isEmpty()) escribir(i, 0);
        v[i] = valor(i);
    }
    // Changes the copy alone; the boxes are written together in the last loop.
    const auto poner = [&](int i, double x) { v[i] = x; };
    poner(0, v[1] + v[2] + v[3] + v[4] + v[5] + v[6]);
    poner(7, v[8] + v[9] + v[10] + v[11] + v[12] + v[13]);
    // May be negative: income of 1000 and expenses of 1300 leave -300 here, and the tax below is
    // then zero.
    poner(14, v[0] - v[7]);
    // With the exemption the tax is zero, so no credit is used and the credits of boxes 21, 22, 25
    // and 26 pass whole to the remainders 33 and 34.
    if (CheckIDPC->Value() == 1) {
        poner(15, 0);
    } else {
        TipoRegimenTasa();
        poner(15, v[14] >= 0 ? Redondear(v[14] * 0.25, 0) : 0);
    }
    poner(19, v[17] + v[18]);
    // The updated remainders, not the nominal ones in 17 and 18, are what the credit steps below
    // consume.
    poner(21, ActualizarValor(v[17], -1));
    poner(22, ActualizarValor(v[18], -1));
    poner(23, v[21] + v[22]);
    poner(27, v[24] + v[25] + v[26]);
    // The credits are used in order, each within the tax the ones before it left.
    const double t = v[15];
    // With a tax of 1000 and credits of 300, 500 and 400 in this order, the amounts used are 300,
    // 500 and 200. Box 34 then keeps 200 for next year and the net tax is 0. Changing the order
    // changes which credit is left over.
    poner(28, std::min(t, v[24]));
    poner(29, std::min(v[21] + v[25], t - v[28]));
    poner(30, std::min(t - v[28] - v[29], v[22] + v[26]));
    poner(31, v[28] + v[29] + v[30]);
    // What was available, last year's updated remainder plus this year's credit, less what was
    // used.
    poner(33, v[21] + v[25] - v[29]);
    poner(34, v[22] + v[26] - v[30]);
    poner(35, v[32] + v[33] + v[34]);
    poner(36, std::max(t - v[31], 0.0));
    // The gain is taxed apart from the base: neither the exemption nor the credits reduce it. A
    // gain of 2000 gives 500, a loss gives 0.
    poner(38, v[37] * 0.25 >= 0 ? v[37] * 0.25 : 0);
    // Balance for later years: accumulated amounts in 39 to 41 less the part imputed this year in
    // 42 to 44, for instance 5000 - 1000 = 4000.
    poner(45, v[39] - v[42]);
    poner(46, v[40] - v[43]);
    poner(47, v[41] - v[44]);
    // Every box shows and holds its amount in whole pesos; the save stores what is held.
    for (int i = 0; i < 48; ++i) escribir(i, v[i]);
}

// Computes first so that the boxes are current when the save stores them, then refuses to go on
// without a year of entry and puts the focus on the list.
bool Dbx269::ValidaDatos() {
    Calc();
    if (CmbAno->Text() == dbx269detail::kPrompt) {
        platform::MsgBox(QStringLiteral("Seleccione Año  ingreso al regimen 14Ter"), platform::vbExclamation);
        CmbAno->SetFocus();
        return false;
    }
    return true;
}

// The boxes' details are already written in this save's transaction.
bool Dbx269::GrDbx269() {
    using dbx269detail::plano;
    // Reads the boxes as they stand, so the codes rest on the Calc made by ValidaDatos.
    const auto v = [this](int i) { return valor(i); };
    // Stores 2 rather than nothing when the exemption is not taken; loading recognises just the 1.
    if (!GuardarDetalle(QStringLiteral("EXENCION"), 10,
                        CheckIDPC->Value() == 1 ? QStringLiteral("1") : QStringLiteral("2"), 1) ||
        !GuardarDetalle(QStringLiteral("AÑOR14TER"), 10, CmbAno->Text().trimmed(), 1))
        return false;
    for (int k = 0; k < 9; ++k)
        if (!GuardarCodigo(dbx269detail::kCodigos[k], 1, v(39 + k))) return false;
    // Taxable gain and base, neither below zero. A base of 10000 and a gain of 2000 give 12000 for
    // code 963, or 2000 with the exemption.
    const double m = std::max(0.0, v(37));
    const double b = CheckIDPC->Value() == 1 ? 0.0 : std::max(0.0, v(14));
    // Code 1022 leaves out the article 33 bis credit of box 28, which code 964 includes: with 300,
    // 500 and 200 used, they are 700 and 1000. The first write that fails ends the chain and the
    // save.
    return GuardarCodigo(1022, 1, v(29) + v(30)) && GuardarCodigo(964, 1, v(31)) &&
           GuardarCodigo(965, 1, std::max(0.0, v(36) + v(38))) && GuardarCodigo(963, 1, std::max(0.0, m + b));
}

// Least amount of box i, from 42 to 44, to impute this year: the accumulated amount three boxes
// before it, spread over the years left of five. Zero means that no minimum applies.
double Dbx269::minimoImputar(int i) const {
    const QString anioElegido = CmbAno->Text();
    const int anio = int(ValorMonto(anioElegido));
    if (anioElegido == dbx269detail::kPrompt || anio <= 0) return 0;
    const int d = gAnioTributario - anio;
    // Beyond five years from entry, or without a full year, there is no share to demand.
    if (d < 1 || d > 5) return 0;
    // For tax year 2018 and entry in 2016, d is 2, so 4000 in box 39 asks for at least 4000 / 4 =
    // 1000. In the fifth year the divisor is 1 and the whole amount is due.
    return valor(i - 3) / (6 - d);
}

// Returns true when it has raised the box. Other boxes, an empty box and a year not yet chosen are
// left alone.
bool Dbx269::ajustaMinimo(int i) {
    if (i < 42 || i > 44 || CmbAno->Text() == dbx269detail::kPrompt || caja(i)->Text().isEmpty())
        return false;
    const double minimo = minimoImputar(i);
    if (valor(i) >= minimo) return false;
    platform::MsgBox(QStringLiteral("El valor minimo a Ingresar debe ser: ") + textoMonto(minimo) +
                         QStringLiteral(" , se ajustara al tope"),
                     platform::vbExclamation);
    escribir(i, minimo);
    return true;
}

// Leaving a box: the least share of the deferred income, then the amount rule of the box (text that
// is not an amount gives back the last one) and the computation.
bool Dbx269::salirCaja(int i) {
    // Runs before the base class computes, so that boxes 45 to 47 subtract the raised amount. The
    // result is ignored because an adjustment does not keep the user in the box.
    ajustaMinimo(i);
    return HojaCajas::salirCaja(i);
}

}  // namespace worksheets
