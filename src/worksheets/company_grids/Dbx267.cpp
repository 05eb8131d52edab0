/*
 * Works out a company's first-category tax from two typed income amounts, subtracts the credits
 * used and stores the results as F22 codes. The framework loads the two amounts, TVDbx267() adds
 * the rate text and the stored credits, and Calc() derives the other figures from those boxes.
 * Leaving a box stores three working codes; accepting stores the final codes for the regime in
 * force and sets the working ones to 0. The credits are not typed here: abrirCreditos() saves,
 * opens the credits worksheet and reloads from the store. A changed income amount cannot be
 * accepted until that worksheet has been requested.
 */
#include "worksheets/company_grids/Dbx267.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/FuncionesF22.h"
#include "engine/LineasSuma.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "worksheets/company_grids/CreditosIdpc.h"

namespace worksheets::dbx267detail {

constexpr int kGrupo = 8;  // the detail group of code 18
constexpr int kFila = 300;
constexpr int kCajaIzq = 6240;
constexpr int kPrimerCredito = 2280;

// The F22 code of credit kind 1 to 20 (0: none; the universities' kind 15 reaches code 841 through
// its own computation); kinds 3 to 6 are never shown.
const int kCodigos[20] = {898, 373, 1092, 1093, 1094, 1095, 0,   382, 761, 773,
                          0,   392, 984,  839,  0,    390,  742, 0,   0,   855};
// Hidden kinds still take part: their boxes are loaded, added up by Calc() and written to codes
// 1092 to 1095 at a save.
constexpr bool oculto(int k) { return k >= 3 && k <= 6; }
// The top of the credit row of kind k, the hidden kinds taking no place.
constexpr int topCredito(int k) {
    // Counts the visible kinds before k. Kind 7 has two of them (1 and 2), so its top is 2280 + 2
    // * 300 = 2880; the hidden kinds 3 to 6 get that same top.
    int visibles = 0;
    for (int j = 1; j < k; ++j)
        if (!oculto(j)) ++visibles;
    return kPrimerCredito + kFila * visibles;
}
// Kind 20 has 15 visible kinds before it, so its top is 6780 and this one is 6780 + 300 + 120 =
// 7200. The buttons and the window height are measured from here, so showing or hiding a kind
// moves them too.
constexpr int kTopPagar = topCredito(20) + kFila + 120;

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "Dbx267",
        .caption = "IDPC de empresas acogidas al régimen semi/integrado, según art. 14 letra A) LIR",
        .lugar = {0, 0, 8400, kTopPagar + 1500},
        .colocacion = Colocacion::Centra,
        .botones = {{"CmdAceptar", "Aceptar", {6840, kTopPagar + 480, 1215, 375}, RolBoton::AceptarGuarda},
                    botonZK("Command1", "Créditos IDPC", {4440, kTopPagar + 480, 2175, 375}, 0)},
        .etiquetas =
            {
                {"Label1", "Renta Liquida Imponible", {120, 750, 5000, 255}, false, true, 0, 0},
                {"Label1", "RLI Fuente Chilena ", {120, 150, 5000, 255}, false, false, 0, 1},
                {"Label1", "RLI Fuente Extranjera", {120, 450, 5000, 255}, false, false, 0, 2},
                {"Label1", "Impuesto 1° Categoria", {120, 1050, 3000, 255}, false, false, 0, 3},
                {"Label1", "=", {5880, 1050, 240, 255}, false, false, 0, 4},
                {"Label1", " IDPC Fuente Chilena ", {120, 1350, 5000, 255}, false, false, 0, 10},
                {"Label1", " IDPC Fuente Extranjera", {120, 1650, 5000, 255}, false, false, 0, 11},
                {"Label1",
                 "Recuadro n° 8,  Créditos contra IDPC:",
                 {120, 1980, 5000, 255},
                 false,
                 true,
                 0,
                 12},
                {"Label1", "-", {5880, 1980, 240, 255}, false, false, 0, 13},
                {"Label1", "Impuesto 1° Categoria a Pagar", {120, kTopPagar, 5000, 255}, false, true, 0, 29},
            },
    };
    // The credit captions beside their boxes (the kinds never shown are hidden at opening).
    for (int k = 1; k <= 20; ++k)
        h.etiquetas.push_back({.nombre = "Label1",
                               .caption = creditosidpc::kCaptions[k - 1],
                               .lugar = {360, topCredito(k) + 30, 5760, 255},
                               .indice = creditosidpc::indiceCaption(k)});
    return h;
}();

const DeclaracionCajas kCajas = [] {
    using enum TipoCaja;
    DeclaracionCajas d;
    // Naming a detail is what makes a box stored: it sets the destination and the group. Boxes
    // without one have no destination of their own; their values reach the store through the codes
    // written by salirCaja() and GrDbx267().
    auto poner = [&](int i, int top, TipoCaja tipo, const char* detalle = nullptr, bool visible = true,
                     int left = kCajaIzq, int ancho = 1815) {
        d.cajas.push_back({"Text1",
                           i,
                           {left, top, ancho, 285},
                           tipo,
                           detalle ? Destino::Detalle : Destino::Ninguno,
                           0,
                           detalle,
                           detalle ? kGrupo : 0,
                           i,
                           visible,
                           nullptr,
                           tipo == Monto ? Teclado::Monto : Teclado::Libre});
    };
    poner(0, 720, Calculada);
    poner(1, 120, Monto, "RLIFCH");
    poner(2, 420, Monto, "RLIFEX");
    poner(3, 1020, Calculada, nullptr, true, 3240, 900);
    poner(4, 1020, Monto);
    poner(5, 1320, Calculada);
    poner(6, 1620, Calculada);
    poner(7, 1950, Calculada);
    // Credit kind k lives in box 7 + k, so the kinds fill boxes 8 to 27. The load, the sum in
    // Calc() and the save all rely on this offset.
    for (int k = 1; k <= 20; ++k) poner(7 + k, topCredito(k), Calculada, nullptr, !oculto(k));
    poner(28, kTopPagar - 30, Calculada);
    return d;
}();

}  // namespace worksheets::dbx267detail

namespace worksheets {

Dbx267::Dbx267(QWidget* owner) : HojaCajas(dbx267detail::kHoja, dbx267detail::kCajas, owner) {
    using namespace platform::forms;
    // The hidden kinds' boxes are declared invisible, but their captions are declared like the
    // others and have to be hidden here.
    for (int k = 1; k <= 20; ++k)
        if (dbx267detail::oculto(k)) etiqueta("Label1", creditosidpc::indiceCaption(k))->setVisible(false);
    Command1 = declarado<BtnZK>("Command1");
}

// The RLI parts were loaded by the frame; the rate text and the credits used come from the store.
void Dbx267::TVDbx267() {
    // The result is dropped here; the call stays ahead of the reads of gTipoRegimen and gTasaIdpc
    // below.
    TipoRegimenTasa();
    if (gTipoRegimen == 2)
        setCaption(QStringLiteral(
            "IDPC de empresas acogidas al régimen pro pyme general, según art. 14 letra D) n° 3 LIR"));
    // The amounts as loaded, against which ValidaDatos() detects a change. They are taken again
    // whenever abrirCreditos() reloads the worksheet.
    rliChilena_ = valor(1);
    rliExtranjera_ = valor(2);
    caja(3)->setText(QString::number(gTasaIdpc) + u'%');
    for (int k = 1; k <= 20; ++k) escribir(7 + k, detalleOCero(QStringLiteral("CIDPCCredUtl%1").arg(k), 8));
}

// Boxes 0, 4 to 7 and 28 are rewritten on each run from boxes 1 and 2 and the credit boxes, so the
// credits must be loaded before this is called.
void Dbx267::Calc() {
    const double c = valor(1), g = valor(2);
    const double tasa = TasaIDPCRegimen();
    escribir(0, c + g);
    // The tax is taken on the net of both sources and may be negative, while the split in boxes 5
    // and 6 stops at 0. With a factor of 0.27, 1000 and -400 give a tax of 162 but a split of 270
    // and 0, so the split need not add up to the tax.
    const double idpc = Redondear((c + g) * tasa, 0);
    escribir(4, idpc);
    escribir(5, std::max(Redondear(c * tasa, 0), 0.0));
    escribir(6, std::max(Redondear(g * tasa, 0), 0.0));
    double total = 0;
    for (int i = 8; i <= 27; ++i) total += valor(i);
    escribir(7, total);
    // Not limited at 0: credits above the tax leave a negative amount to pay.
    escribir(28, idpc - total);
}

// The codes are stored even when the base class turns the box down; only its verdict is returned.
// GrDbx267() sets the three back to 0 under regimes 1 and 2.
bool Dbx267::salirCaja(int i) {
    const bool aceptado = HojaCajas::salirCaja(i);
    // Whatever the regime, the three working codes follow the boxes as they stand.
    GuardarCodigo(18, 1, valor(0));
    GuardarCodigo(19, 1, valor(7));
    GuardarCodigo(20, 1, valor(28));
    return aceptado;
}

// Refuses a changed income amount because the credits used were stored for the former one. With
// 1000 loaded and 1200 typed, accepting fails until abrirCreditos() has run; typing 1000 again
// also lifts the refusal.
bool Dbx267::ValidaDatos() {
    if ((valor(1) != rliChilena_ || valor(2) != rliExtranjera_) && !creditosVisitados_) {
        mensaje(
            QStringLiteral("Usted modifico RLI, por lo tanto debe ingresar a Ver Imputacion de Creditos"));
        return false;
    }
    return true;
}

void Dbx267::abrirCreditos() {
    // Set before guardar(), since ValidaDatos() turns down a changed income amount while this is
    // false.
    creditosVisitados_ = true;
    if (!guardar()) return;
    // The same tax figure goes out twice, in this global and as the IDPC property of the opened
    // worksheet.
    gIDPCDeterminado = valor(4);
    abrirHija(QStringLiteral("Dbx268"),
              {{QStringLiteral("IDPC"), valor(4)}, {QStringLiteral("IDPCFuenteChilena"), valor(5)}}, {});
    Cajas& c = *cajas();
    // The order counts: the boxes are reloaded first because TVDbx267() takes its comparison
    // amounts from boxes 1 and 2, and Calc() comes last because it adds up the credits TVDbx267()
    // has just read.
    c.cargar();
    TVDbx267();
    Calc();
}

// RLIFCH and RLIFEX are stored by the frame; the codes take the boxes as they stand.
bool Dbx267::GrDbx267() {
    struct Resultado {
        int base, creditos, pagar;
    };
    // One set of codes per regime, in the order base, credits, amount to pay.
    const Resultado r1{1109, 1111, 1113}, r2{9995, 9996, 9997};
    const int regimen = TipoRegimenTasa();
    bool ok = true;
    // The regime's own set takes boxes 0, 7 and 28, and the other set goes to 0 so that no figures
    // remain from a former regime. Under regime 1, 1109, 1111 and 1113 are filled and 9995 to 9997
    // cleared. Any other regime leaves both sets and the working codes untouched.
    if (regimen == 1 || regimen == 2) {
        const Resultado& escrito = regimen == 1 ? r1 : r2;
        const Resultado& cero = regimen == 1 ? r2 : r1;
        ok = GuardarCodigo(escrito.base, 1, valor(0)) && GuardarCodigo(escrito.creditos, 1, valor(7)) &&
             GuardarCodigo(escrito.pagar, 1, valor(28));
        for (int c : {cero.base, cero.creditos, cero.pagar, 18, 19, 20}) ok = ok && GuardarCodigo(c, 1, 0);
    }
    // Runs whatever the regime. Kinds whose table entry is 0 are skipped, and the first failed
    // write ends the loop and the save.
    for (int k = 1; k <= 20 && ok; ++k)
        if (const int codigo = dbx267detail::kCodigos[k - 1]) ok = GuardarCodigo(codigo, 1, valor(7 + k));
    if (!ok) return false;
    Calc();
    // Reached only when each code above was stored; its result decides whether the save succeeds.
    return CalcCod841();
}

// Only the credits button needs handling here; the accept button saves through its declared role.
void Dbx267::alPulsar(const QString& nombre, int) {
    if (nombre == u"Command1") abrirCreditos();
}

}  // namespace worksheets
