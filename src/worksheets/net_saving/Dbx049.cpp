/*
 * Computes the tax credit for net positive saving over three investment periods and what is
 * carried to the next year. One ceiling is shared: each period may use only what the earlier ones
 * left of it, so TVDbx049 goes through them in order, reading back the figures it has just shown.
 * The figures are both display and working state, and grabar stores them from there. The
 * HojaAhorroNeto helpers that read and write controls by name, and the opening of certificates,
 * also serve DBX043. Accepted certificates run the computation again, and an accepted close
 * recalculates the return.
 */
#include "worksheets/net_saving/Dbx049.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/AhorroNeto.h"
#include "engine/LineasCreditoAhorro.h"
#include "engine/RecalculoF22.h"
#include "engine/SumasCapitales.h"
#include "pages/Recalculo.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/net_saving/TasaPromedio.h"

namespace worksheets::dbx049detail {

constexpr int kAlto = 285;
constexpr int kColRotulo = 240, kColValor = 3600, kColRotulo2 = 5400, kColValor2 = 8400, kAnchoValor = 1500;

// A figure: a bordered, right-aligned label the computation fills.
Etiqueta figura(const char* nombre, int izq, int top, int ancho = kAnchoValor) {
    // The caption is null and the name is set, the reverse of rotulo: the name is how valorDe,
    // poner and mostrar reach the figure.
    return {nombre, nullptr, {izq, top, ancho, kAlto}, false, false, vbRightJustify, -1, true};
}
// A figure showing `texto` until the computation fills it.
Etiqueta figura(const char* nombre, int izq, int top, int ancho, const char* texto) {
    // The text is only a caption. TVDbx049 writes the two fixed rates again together with their
    // number before it multiplies by them or totals the credits.
    Etiqueta e = figura(nombre, izq, top, ancho);
    e.caption = texto;
    return e;
}
// Text starts 30 lower than the figure in its row and is 255 high, so both end level: 30 + 255 =
// 285, the height kAlto.
Etiqueta rotulo(const char* texto, int izq, int top, int ancho = 3300, bool negrita = false) {
    return {nullptr, texto, {izq, top + 30, ancho, 255}, false, negrita};
}
Etiqueta titulo(const char* texto, int top) { return rotulo(texto, 120, top, 10800, true); }

// No child is named in the declaration; abrirHijaCaja chooses the certificate window from the
// box's name.
Caja anp(const char* nombre, int top, int tab) {
    return {.nombre = nombre,
            .indice = -1,
            .lugar = {kColValor, top, kAnchoValor, kAlto},
            .tipo = TipoCaja::Apertura,
            .tabIndex = tab};
}

// kF1 to kF5 are the tops of the five blocks. A later period takes a title and four rows, the last
// at 300 + 3 * 360 = 1380 below its top, so adding a row means moving the blocks under it.
constexpr int kF1 = 540, kF2 = 2040, kF3 = 3900, kF4 = 5760, kF5 = 7560, kPaso = 360;

// A period after the first, its captions' texts and the names of its figures.
struct Periodo {
    // Filled by position in kHoja, and every field is a `const char*`: swapped names compile and
    // only show up as figures in the wrong place.
    const char* titulo;
    const char* usadoAntes;  // the ANP used in the periods before
    const char *topeTxt, *tope, *utilAntes, *nuevoTope, *utilizado, *exceso, *remanente;
};
// Its captions from `f` down: the ceiling, the ANP used before it and the new ceiling, the ANP used
// and the excess over the ceiling, what remains for the next year.
std::vector<Etiqueta> periodo(const Periodo& p, int f) {
    // The caption for the ceiling is named instead of fixed, because the computation writes there
    // which of the two ceilings applies.
    return {
        titulo(p.titulo, f),
        rotulo("Ahorro Neto Positivo :", kColRotulo, f + 300),
        {p.topeTxt, nullptr, {kColRotulo2, f + 330, 2900, 255}},
        figura(p.tope, kColValor2, f + 300),
        rotulo(p.usadoAntes, kColRotulo, f + 300 + kPaso),
        figura(p.utilAntes, kColValor, f + 300 + kPaso),
        rotulo("Nuevo Tope :", kColRotulo2, f + 300 + kPaso, 2900),
        figura(p.nuevoTope, kColValor2, f + 300 + kPaso),
        rotulo("ANP Utilizado :", kColRotulo, f + 300 + 2 * kPaso),
        figura(p.utilizado, kColValor, f + 300 + 2 * kPaso),
        rotulo("Exceso sobre el Tope :", kColRotulo2, f + 300 + 2 * kPaso, 2900),
        figura(p.exceso, kColValor2, f + 300 + 2 * kPaso),
        rotulo("Remanente ANP Ejercicio Sgte. :", kColRotulo2, f + 300 + 3 * kPaso, 2900),
        figura(p.remanente, kColValor2, f + 300 + 3 * kPaso),
    };
}
const DeclaracionCajas kCajas{{
    anp("AhoPos", kF1 + 300, 1),
    anp("AhoPos2", kF2 + 300, 2),
    anp("AhoPos3", kF3 + 300, 3),
}};

const DeclaracionHoja kHoja{
    .nombre = "DBx049",
    .caption = "Créd. por Ahorro Neto Positivo No. 4 letra A Ex-letra B Art 57 Bis",
    .lugar = {0, 0, 11400, 9300},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {5040, 8400, 1215, 375}, RolBoton::CancelarGuarda},
                botonZK("DetalleTasa", "Detalle...", {9480, kF4 + 510, 1215, 375}, 2)},
    .etiquetas = unirEtiquetas({
        {
            titulo("Ahorro Neto Positivo por Inversiones Realizadas hasta el 31/07/1998 :", kF1),
            rotulo("Ahorro Neto Positivo :", kColRotulo, kF1 + 300),
            {"TopeTxt", nullptr, {kColRotulo2, kF1 + 330, 2900, 255}},
            figura("Tope", kColValor2, kF1 + 300),
            rotulo("ANP Utilizado :", kColRotulo, kF1 + 300 + kPaso),
            figura("AhoPosUtil1", kColValor, kF1 + 300 + kPaso),
            rotulo("Exceso sobre el Tope :", kColRotulo2, kF1 + 300 + kPaso, 2900),
            figura("Exceso", kColValor2, kF1 + 300 + kPaso),
            {"AhoExc", nullptr, {kColRotulo, kF1 + 330 + 2 * kPaso, 2000, 255}, false, true},
            {"Razon", nullptr, {kColRotulo + 2100, kF1 + 330 + 2 * kPaso, 5900, 255}},
            figura("Rema", kColValor2, kF1 + 300 + 2 * kPaso),
        },
        periodo({"Inversiones efectuadas a contar del 01.08.1998 hasta el 31.12.2014:",
                 "ANP Uti. hasta el 31/07/1998 :", "TopeTxt2", "Tope2", "AhoPosUtil12", "NuevoTope",
                 "AhoPosU2", "Exceso2", "Rema2"},
                kF2),
        periodo({"Inversiones efectuadas a contar del 01.01.2015 hasta el 31.12.2016:",
                 "ANP Uti. hasta el 31/12/2014 :", "TopeTxt3", "Tope3", "AhoPosUtil16", "NuevoTope16",
                 "AhoPosU3", "Exceso3", "Rema3"},
                kF3),
        {
            titulo("Crédito de Impuesto", kF4),
            {nullptr,
             "ANP Utilizado",
             {kColValor + 1500, kF4 + 270, kAnchoValor, 255},
             false,
             true,
             vbCenter},
            {nullptr, "Tasa Prom.", {kColValor + 3100, kF4 + 270, 1000, 255}, false, true, vbCenter},
            {nullptr,
             "Crédito Impuesto",
             {kColValor + 4200, kF4 + 270, kAnchoValor, 255},
             false,
             true,
             vbCenter},
            rotulo("(1) Por Inversiones Realizadas hasta el 31/07/1998 :", kColRotulo, kF4 + 540, 4800),
            figura("AhoPosUtil2", kColValor + 1500, kF4 + 540),
            figura("TasProm2", kColValor + 3100, kF4 + 540, 1000),
            figura("CredImp", kColValor + 4200, kF4 + 540),
            rotulo("(2) Por Inversiones Realizadas desde el 01/08/1998 :", kColRotulo, kF4 + 540 + kPaso,
                   4800),
            figura("AhoPosUtilA2", kColValor + 1500, kF4 + 540 + kPaso),
            figura("TasPromA2", kColValor + 3100, kF4 + 540 + kPaso, 1000, "15 "),
            figura("CredImpA2", kColValor + 4200, kF4 + 540 + kPaso),
            rotulo("(3) Por Inversiones Realizadas desde el 01/01/2015 :", kColRotulo, kF4 + 540 + 2 * kPaso,
                   4800),
            figura("AhoPosUtilA3", kColValor + 1500, kF4 + 540 + 2 * kPaso),
            figura("TasPromB2", kColValor + 3100, kF4 + 540 + 2 * kPaso, 1000, "15 "),
            figura("CredImpA3", kColValor + 4200, kF4 + 540 + 2 * kPaso),

            titulo("Total Crédito de Impuesto y Remanente Ejercicio Siguiente :", kF5 - 60),
            rotulo("Crédito :", kColRotulo, kF5 + 200),
            figura("TotCredito", kColValor, kF5 + 200),
            rotulo("Remanente Ejercicio Siguiente :", kColRotulo2, kF5 + 200, 2900),
            figura("TotRema", kColValor2, kF5 + 200),
        },
    }),
};

// The ceiling in force and its name: 30 % of the base when 65 UTA exceed it, else 65 UTA.
std::pair<double, QString> tope(bool afectas, const char* linea30) {
    // The base is code 170 when there is affected income, otherwise the stored detail RSRTAACT09.
    // Only the name of the 30 % ceiling comes from the caller, since the line it cites differs
    // between periods.
    const engine::TopeAhorroNeto t =
        engine::topeAhorroNeto(afectas ? codigoOCero(170) : detalleOCero("RSRTAACT09", 28));
    return {t.monto, t.porUta ? QStringLiteral("Tope 65 UTA") : QString::fromUtf8(linea30)};
}

}  // namespace worksheets::dbx049detail

namespace worksheets {

namespace d049 = dbx049detail;

// Joins the groups in the order given, copying each label, so that a sheet's declaration can mix
// written-out labels with the rows that `periodo` builds.
std::vector<Etiqueta> unirEtiquetas(std::initializer_list<std::vector<Etiqueta>> partes) {
    std::vector<Etiqueta> todas;
    for (const auto& parte : partes) todas.insert(todas.end(), parte.begin(), parte.end());
    return todas;
}

DBx049::DBx049(QWidget* owner) : HojaAhorroNeto(d049::kHoja, d049::kCajas, owner) {}

// Periods are numbered from 1; a number other than 1 or 2 gives the box of the third.
platform::forms::TextBox* DBx049::AhoPos(int periodo) const {
    return cajaDe(periodo == 1 ? "AhoPos" : periodo == 2 ? "AhoPos2" : "AhoPos3");
}

// Labels are looked up before boxes, so a name must belong to one or the other. The amount comes
// from the control itself, which lets a computation step use what an earlier one showed.
double HojaAhorroNeto::valorDe(const char* nombre) const {
    if (auto* e = etiqueta(nombre)) return montoDe(*e);
    return montoCaja(cajaDe(nombre));
}

// A name that is not a label is taken as a box without a check, so it must be declared. Called
// with an empty text, this form clears a figure.
void HojaAhorroNeto::poner(const char* nombre, const QString& texto) {
    if (auto* e = etiqueta(nombre))
        e->setCaption(texto);
    else
        cajaDe(nombre)->setText(texto);
}

// A label keeps the number beside its caption, so the text may be shortened without losing
// precision; a box receives only the text.
void HojaAhorroNeto::poner(const char* nombre, const QString& texto, double numero) {
    if (auto* e = etiqueta(nombre))
        e->setCaption(texto, numero);
    else
        cajaDe(nombre)->setText(texto);
}

// Keeps the source's text as shown instead of formatting the amount again. The leading blank is
// asked for when a box is copied to a label, because boxes show none.
void HojaAhorroNeto::copiar(const char* destino, const char* origen, bool blancoDelante) {
    const auto* e = etiqueta(origen);
    const QString texto = e ? e->Caption() : cajaDe(origen)->Text();
    poner(destino, blancoDelante ? u' ' + texto : texto, valorDe(origen));
}

// Labels show " " and the amount; the boxes and the period-3 figures show the amount alone.
void HojaAhorroNeto::mostrar(const char* nombre, double v, bool blancoDelante) {
    // Rounding happens before display, so later steps that read the figure work with whole
    // amounts: 1,234.6 is shown, and read back, as 1,235.
    const double monto = Redondear(v, 0);
    if (auto* e = etiqueta(nombre))
        mostrarMonto(*e, monto, blancoDelante ? Blanco::Delante : Blanco::Ninguno);
    else
        ponerMonto(cajaDe(nombre), monto);
}

// Runs at load and after each accepted certificate, so every branch must either rewrite or empty
// its figures; one left over from an earlier pass would enter the totals. The first period goes
// first, because the others subtract what it used from the ceiling.
void DBx049::TVDbx049() {
    ahorroPos16_ = detalleOCero("AHOpos16", 30);
    ahorroPos98_ = detalleOCero("valor10", 25);
    ahorroPos14_ = detalleOCero("CREDAHO09", 25);
    hayRentasAfectas_ = HayRentasAfectasGlobal();
    auto* detalleTasa = findChild<BtnZK*>(QStringLiteral("DetalleTasa"));

    // Zero counts as positive saving and is computed; only a negative amount empties the period.
    if (ahorroPos98_ >= 0) {
        mostrar("AhoPos", ahorroPos98_);
        const auto [t, nombre] = d049::tope(hayRentasAfectas_, "Tope 30% Línea 20");
        // Above the ceiling only the ceiling is used: with 50,000 saved and a ceiling of 40,000,
        // 40,000 is used and 10,000 is excess. Within it the whole amount is used and the excess
        // is 0.
        if (valorDe("AhoPos") > t) {
            poner("TopeTxt", nombre);
            mostrar("Tope", t);
            copiar("AhoPosUtil1", "Tope");
        } else {
            // The ceiling stays blank only when the second period is negative; otherwise the next
            // block writes the name and amount of the ceiling into all three periods.
            poner("TopeTxt", {});
            poner("Tope", {});
            copiar("AhoPosUtil1", "AhoPos", true);
        }
        mostrar("Exceso", valorDe("AhoPos") - valorDe("AhoPosUtil1"));
        double tasa = 0;
        // The two branches differ in the source of tax and base: codes 157 and 170 with affected
        // income, otherwise the stored detail and the tax computed from it. Both leave tax, base
        // and rate in globals, so these follow the latest computation even if the window is then
        // cancelled.
        if (hayRentasAfectas_) {
            const double c157 = codigoOCero(157), c170 = codigoOCero(170);
            gImpuestoTasaPromedio = c157;
            gTerminoUtaTasaPromedio = 0;
            gBaseTasaPromedio = c170;
            gImpuestoCeroTasaPromedio = c157 == 0 ? QStringLiteral("SI") : QStringLiteral("NO");
            gBaseHasta10UtaTasaPromedio =
                10 * gValorUta >= c170 ? QStringLiteral("SI") : QStringLiteral("NO");
            tasa = engine::tasaPromedioConOtrasRentas(c157, c170);
        } else {
            const double r = detalleOCero("RSRTAACT09", 28);
            gImpuestoTasaPromedio = ImpuestoGlobalComplementario(r, gValorUta);
            gTerminoUtaTasaPromedio = 0;
            gBaseTasaPromedio = r;
            tasa = engine::tasaPromedioSinOtrasRentas(r, gImpuestoTasaPromedio != 0);
        }
        gTasaPromedio = tasa;
        // The caption has one decimal while the label's number and the credit use the full rate:
        // 3.47 shows as 3.5, yet 1,000,000 used gives a credit of 34,700.
        poner("TasProm2", u' ' + platform::basic::Format(tasa, u"0.0"), tasa);
        if (detalleTasa) detalleTasa->setEnabled(true);
        copiar("AhoPosUtil2", "AhoPosUtil1");
        mostrar("CredImp", tasa / 100 * valorDe("AhoPosUtil1"));
        // At rate 0 the saving earns no credit, so the whole amount is carried over and not just
        // the excess. With 50,000 saved and 40,000 used, rate 0 carries 50,000; rate 5 gives a
        // credit of 2,000 and carries 10,000.
        if (tasa == 0) {
            poner("AhoExc", QStringLiteral("Ahorro Neto Positivo"));
            poner("Razon",
                  QStringLiteral("Como la Tasa Promedio es igual a cero, Remanente ANP Ejercicio Sgte. : "));
            mostrar("Rema", valorDe("AhoPos"));
        } else if (tasa > 0) {
            poner("AhoExc", QStringLiteral("Exceso sobre el Tope"));
            poner("Razon", QStringLiteral(
                               "Como la Tasa Promedio es mayor que cero, Remanente ANP Ejercicio Sgte. : "));
            mostrar("Rema", valorDe("Exceso"));
        }
    } else {
        // AhoPosUtil1, CredImp and Rema must be emptied, since the later periods and the totals
        // read them whether or not this period applies.
        for (const char* n : {"AhoPos", "Tope", "TopeTxt", "AhoPosUtil1", "Exceso", "AhoPosUtil2", "CredImp",
                              "TasProm2", "Rema"})
            poner(n, {});
        if (detalleTasa) detalleTasa->setEnabled(false);
    }

    // The second period can use only what the first left. With a ceiling of 40,000 and 25,000
    // used, the new ceiling is 15,000; of 20,000 saved, 15,000 is used at 15 % for a credit of
    // 2,250, and 5,000 is carried over.
    if (ahorroPos14_ >= 0) {
        const auto [t, nombre] = d049::tope(hayRentasAfectas_, "Tope 30% Línea 21");
        for (const char* n : {"TopeTxt", "TopeTxt2", "TopeTxt3"}) poner(n, nombre);
        for (const char* n : {"Tope", "Tope3", "Tope2"}) mostrar(n, t);
        const double usado98 = valorDe("AhoPosUtil1");
        poner("AhoPosUtil12", platform::basic::CStr(usado98), usado98);
        mostrar("NuevoTope", valorDe("Tope2") - valorDe("AhoPosUtil12"));
        mostrar("AhoPos2", ahorroPos14_);
        mostrar("AhoPos3", ahorroPos16_);
        // An amount equal to the new ceiling is used whole, and the excess is then 0.
        if (valorDe("NuevoTope") >= valorDe("AhoPos2"))
            copiar("AhoPosU2", "AhoPos2", true);
        else
            mostrar("AhoPosU2", valorDe("NuevoTope"));
        mostrar("Exceso2", valorDe("AhoPos2") - valorDe("AhoPosU2"));
        copiar("Rema2", "Exceso2");
        mostrar("AhoPosUtilA2", valorDe("AhoPosU2"));
        // The fixed 15 % of the period, written at every computation so that an earlier emptying
        // does not leave credit (2) at 0.
        poner("TasPromA2", QStringLiteral("15 "), 15);
        mostrar("CredImpA2", valorDe("TasPromA2") * valorDe("AhoPosUtilA2") / 100);
    } else {
        for (const char* n : {"AhoPos2", "TopeTxt2", "Tope2", "AhoPosUtil12", "NuevoTope", "AhoPosU2",
                              "Exceso2", "Rema2", "TasPromA2", "AhoPosUtilA2", "CredImpA2"})
            poner(n, {});
    }

    // Period 3 earns the fixed 15 % its rate shows from the start.
    poner("TasPromB2", QStringLiteral("15 "), 15);
    // Adds the use of both earlier periods before taking it from the ceiling: 25,000 + 15,000 =
    // 40,000 leaves nothing of 40,000, so the whole third amount becomes excess and is carried
    // over.
    mostrar("AhoPosUtil16", valorDe("AhoPosUtil1") + valorDe("AhoPosU2"));
    mostrar("NuevoTope16", valorDe("Tope3") - valorDe("AhoPosUtil16"));
    const double nuevo16 = valorDe("NuevoTope16"), anp3 = valorDe("AhoPos3");
    // The smaller of saving and remaining ceiling is used, and the next line shows the rest, or 0
    // when the saving fits.
    mostrar("AhoPosU3", anp3 > nuevo16 ? nuevo16 : anp3);
    mostrar("Exceso3", nuevo16 - anp3 >= 0 ? 0 : anp3 - nuevo16);
    mostrar("Rema3", valorDe("Exceso3"), false);
    mostrar("AhoPosUtilA3", valorDe("AhoPosU3"), false);
    mostrar("CredImpA3", valorDe("AhoPosUtilA3") * 15 / 100, false);
    // The totals add figures already rounded one by one, so they match the rows on screen: credits
    // of 10.4 and 10.4 total 20, not 21.
    mostrar("TotRema", valorDe("Rema") + valorDe("Rema2") + valorDe("Rema3"));
    mostrar("TotCredito", valorDe("CredImp") + valorDe("CredImpA2") + valorDe("CredImpA3"));
}

bool DBx049::grabar() {
    if (!GuardarCodigo(174, 1, valorDe("TotCredito"))) return false;
    // With affected income and a base of at most 10 UTA, code 174 is written again as 0. With a
    // UTA of 600,000 this holds up to a base of 6,000,000. This write must follow the first, or
    // the computed credit would replace the zero; the detail "Credito" below still keeps the
    // computed total.
    if (10 * gValorUta >= codigoOCero(170) && hayRentasAfectas_ && !GuardarCodigo(174, 1, 0.0)) return false;
    // Pairs of stored key and control name, written to group 32. The second name must be a
    // declared label or box, because valorDe treats what is not a label as a box.
    static const std::pair<const char*, const char*> kClaves[] = {
        {"AhoNetoPos98", "AhoPos"},   {"ANPUtilizado98", "AhoPosUtil1"},
        {"TxtTope98", "TopeTxt"},     {"Tope98", "Tope"},
        {"ExTope98", "Exceso"},       {"remanente98", "Rema"},
        {"ANP14", "AhoPos2"},         {"AUT14", "AhoPosU2"},
        {"TxtTo14", "TopeTxt2"},      {"Tope14", "Tope2"},
        {"ExTope14", "Exceso2"},      {"AnpU98", "AhoPosUtil12"},
        {"ntope14", "NuevoTope"},     {"rem14", "Rema2"},
        {"ANP16", "AhoPos3"},         {"AUT16", "AhoPosU3"},
        {"TxtTo16", "TopeTxt3"},      {"Tope16", "Tope3"},
        {"ExTope16", "Exceso3"},      {"AnpU14", "AhoPosUtil16"},
        {"ntope16", "NuevoTope16"},   {"rem16", "Rema3"},
        {"Credito", "TotCredito"},    {"Remanenteejersig", "TotRema"},
        {"tasa1", "TasProm2"},        {"tasa2", "TasPromA2"},
        {"tasa3", "TasPromB2"},       {"ANPUtil1", "AhoPosUtil2"},
        {"ANPUtil2", "AhoPosUtilA2"}, {"ANPUtil3", "AhoPosUtilA3"},
        {"CreditIMP1", "CredImp"},    {"CreditIMP2", "CredImpA2"},
        {"CreditIMP3", "CredImpA3"},
    };
    // Each figure is stored as the whole amount it reads as: the average rate of 12,5 as 13.
    for (const auto& [clave, control] : kClaves)
        if (!GuardarDetalle(QString::fromLatin1(clave), 32,
                            platform::basic::CStr(platform::basic::amountReadBack(valorDe(control))), 1))
            return false;
    // Reached only when every write succeeded; the first failure returns false and leaves the
    // later ones unattempted.
    return true;
}

// Period 0 stands for the oldest investments and opens Dbx033 without properties. 2014 and 2016
// open Dbx133 and pass the period twice, in the global and as a property, both set before the
// child opens.
void HojaAhorroNeto::abrirCertificados(int periodo, const std::function<void()>& trasAceptar) {
    pages::Propiedades p;
    if (periodo) {
        gSelectorAhorro = periodo;
        p.insert(QStringLiteral("Periodo"), periodo);
    }
    abrirHija(periodo ? QStringLiteral("Dbx133") : QStringLiteral("Dbx033"), p,
              [trasAceptar](platform::forms::Form& f) {
                  // `trasAceptar` is captured by copy, so the callback does not depend on the
                  // caller's temporary. It runs only when the child is a Hoja that closed
                  // accepted; after a cancel the figures stay as they were.
                  auto* h = dynamic_cast<Hoja*>(&f);
                  if (h && h->Aceptada()) trasAceptar();
              });
}

void DBx049::abrirHijaCaja(int i) {
    const QString nombre = caja(i)->objectName();
    if (nombre == QLatin1String("AhoPos")) {
        // A negative first-period amount leaves its figures empty here, so the certificates are
        // not opened and a message names the line where that saving is entered.
        if (ahorroPos98_ < 0) {
            platform::Beep();
            mensaje(QStringLiteral(
                        "Para agregar, modificar o eliminar Ahorro Neto por inversiones realizadas hasta el "
                        "31/07/1998, refiérase a línea 19."),
                    platform::vbInformation);
            return;
        }
        abrirCertificados(0, [this] { TVDbx049(); });
    } else if (nombre == QLatin1String("AhoPos2")) {
        abrirCertificados(2014, [this] { TVDbx049(); });
    } else {
        abrirCertificados(2016, [this] {
            // TVDbx049 writes AhoPos3 only while the second period is not negative, so the new
            // amount is shown first; the third period's figures are then computed from it in
            // either case.
            mostrar("AhoPos3", detalleOCero("AHOpos16", 30));
            TVDbx049();
        });
    }
}

// The recalculation follows the stored acceptance, outside its transaction.
void DBx049::alCerrar() {
    if (Aceptada()) pages::recalcular(true, true);
}

void DBx049::alPulsar(const QString& nombre, int) {
    // The detail window gets no properties and its closing triggers no reload. The button is
    // enabled only when the first period has been computed, which is also when the rate's globals
    // are set.
    if (nombre == u"DetalleTasa") abrirHija(QStringLiteral("Dbx118"), {}, {});
}

}  // namespace worksheets
