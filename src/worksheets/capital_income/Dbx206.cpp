/*
 * Runs two savings sheets, the voluntary account and the APV, with one class whose differences sit
 * in a table of settings. Each sheet has a positive and a negative amount, addressed as 0 and 1,
 * and Calc turns them into a net and a verdict. The amounts come from the store at loading and may
 * be replaced by the totals of a certificate grid. Accepting recalculates, then stores both
 * amounts, the verdict and a total.
 */
#include "worksheets/capital_income/Dbx206.h"

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/capital_income/Veredictos.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// The sheet and box declarations are held by reference, so they must live as long as the settings;
// the constants at namespace scope below do.
struct AjustesAhorro {
    const DeclaracionHoja& hoja;
    const DeclaracionCajas& cajas;
    // Its one effect here is the argument to otrosIngresosAhorro, which supplies the other income
    // for the verdict.
    bool apv;
    // Has to name a form derived from CertificadosCapital; with another kind, abrirHijaCaja finds
    // no totals and leaves the row alone.
    const char* hija;
    const char* positivo;  // stored positive amount
    const char* negativo;
    const char* veredicto;
    // Key that receives the positive amount a second time, not the net.
    const char* total;
    const char* totalFila;      // row-total label
    const char* totalTotales;   // totals-row total label
};

namespace dbx206detail {

constexpr int kTopFila = 1560;
constexpr int kTopTotales = 1920;

// The positive box must come first and the negative second, because the class works by position.
// That lets one sheet use two names with index -1 and the other a single name with indices 0 and
// 1.
DeclaracionCajas cajas(const char* pos, int iPos, const char* neg, int iNeg) {
    return {{{.nombre = pos, .indice = iPos, .lugar = {3480, kTopFila, 1440, 285}, .tipo = TipoCaja::Apertura, .tabIndex = 0},
             {.nombre = neg, .indice = iNeg, .lugar = {4980, kTopFila, 1440, 285}, .tipo = TipoCaja::Apertura, .tabIndex = 1}}};
}

Etiqueta cabeza(const char* caption, int x, int ancho) {
    return {nullptr, caption, {x, 1200, ancho, 255}, false, true, vbCenter, -1, true};
}
Etiqueta total(const char* nombre, int x, int y, const char* caption) {
    return {nombre, caption, {x, y, 1440, 285}, false, true, vbRightJustify, -1, true};
}

// The parameters after colocacion are all plain strings, so two swapped arguments would still
// compile. The last two name the labels under "Positivo" and "Negativo" in the totals row, which
// start blank; Calc writes only fila and totales.
DeclaracionHoja hoja(const char* nombre, const char* caption, Colocacion colocacion, const char* titulo,
                     const char* nombreTitulo, const char* concepto, const char* nombreConcepto, const char* fila,
                     const char* totales, const char* vacio1, const char* vacio2) {
    return {.nombre = nombre,
            .caption = caption,
            .lugar = {0, 0, 8220, 3360},
            .colocacion = colocacion,
            .encabezado = Encabezado::LineaSimple,
            .botones = {{"Aceptar", "Aceptar", {6720, 2520, 1215, 375}, RolBoton::AceptarGuarda}},
            .etiquetas = {{"Label11", "Label11", {4320, 480, 2000, 255}, false, true},
                          {"Label2", "UTM", {6420, 480, 600, 255}, false, true},
                          {"LblUTM", "0", {7020, 480, 1000, 255}, false, false, vbRightJustify},
                          {nombreTitulo, titulo, {120, 840, 6000, 255}, false, true},
                          cabeza("Concepto", 120, 3300),
                          cabeza("Positivo", 3480, 1440),
                          cabeza("Negativo", 4980, 1440),
                          cabeza("Total", 6480, 1440),
                          {nombreConcepto, concepto, {120, kTopFila, 3300, 300}, true},
                          total(fila, 6480, kTopFila, "0"),
                          {nullptr, "Totales", {120, kTopTotales + 30, 3300, 255}, false, true},
                          total(vacio1, 3480, kTopTotales, ""),
                          total(vacio2, 4980, kTopTotales, ""),
                          total(totales, 6480, kTopTotales, "0")}};
}

const DeclaracionCajas kCajas206 = cajas("xxx1", -1, "xxx2", -1);
const DeclaracionCajas kCajas207 = cajas("Text1", 0, "Text1", 1);
const DeclaracionHoja kHoja206 =
    hoja("Dbx206", "Cuenta de Ahorro Voluntario cuenta 2 (30UTM)", Colocacion::Diseno,
         "CUENTA DE AHORRO VOLUNTARIOS CUENTA 2 (30UTM)", "Label16", "Cuenta de Ahorro Voluntario (Cuenta 2)",
         "Label18", "Label191", "Label124", "Label125", "Label126");
const DeclaracionHoja kHoja207 =
    hoja("Dbx207", "APV Inciso 2 (30UTM)", Colocacion::Centra, "APV INCISO 2 (30UTM)", "Label20",
         "Rentabilidad Retiro APV (Inc 2° 42 bis B)", "Label22", "Label196", "Label131", "Label132", "Label133");

// The values follow the member order of AjustesAhorro. The last two must repeat the label names
// passed to hoja(), here Label191 and Label124, since the totals are looked up by name.
const AjustesAhorro kDbx206{kHoja206, kCajas206, false, "Dbx213", "Posit_1", "Negat_1", "campo046",
                            "TotalAhorrovol", "Label191", "Label124"};
const AjustesAhorro kDbx207{kHoja207, kCajas207, true, "Dbx214", "campo032", "campo033", "campo047",
                            "TotalAPV", "Label196", "Label131"};


}  // namespace dbx206detail

namespace d206 = dbx206detail;

// The base class is built before a_, so it has to take its declarations from the parameter.
AhorroTreintaUtm::AhorroTreintaUtm(const AjustesAhorro& ajustes, QWidget* owner)
    : HojaCajas(ajustes.hoja, ajustes.cajas, owner), a_(ajustes) {}

platform::forms::Label* AhorroTreintaUtm::totalFila() const { return etiqueta(a_.totalFila); }
platform::forms::Label* AhorroTreintaUtm::totalTotales() const { return etiqueta(a_.totalTotales); }

void AhorroTreintaUtm::cargar() {
    mostrarMonto(*LblUTM, store::utmMensual(12), Blanco::Ninguno);
    escribir(0, 0);
    escribir(1, 0);
    TVDbx();
}

// The stored verdict is shown only until Calc, on the next line, derives it again from the loaded
// amounts.
void AhorroTreintaUtm::TVDbx() {
    escribir(0, detalleOCero(a_.positivo, 4));
    escribir(1, detalleOCero(a_.negativo, 4));
    Label11->setCaption(TraerDetalle(QString::fromLatin1(a_.veredicto), 4));
    Calc();
}

// With a single row, the row total and the grand total are the same net: 800 and 300 show 500 in
// both.
void AhorroTreintaUtm::Calc() {
    const double neto = valor(0) - valor(1);
    mostrarMonto(*totalFila(), neto, Blanco::Ninguno);
    mostrarMonto(*totalTotales(), neto, Blanco::Ninguno);
    Label11->setCaption(veredictoTreintaUtm(neto, otrosIngresosAhorro(a_.apv)));
}

// Calc comes first so that the stored verdict belongs to the amounts being written. The chained &&
// stops at the first failed write and returns false.
bool AhorroTreintaUtm::grabar() {
    Calc();
    const QString pos = textoEntero(valor(0));
    return GuardarDetalle(QString::fromLatin1(a_.positivo), 4, pos, 1) &&
           GuardarDetalle(QString::fromLatin1(a_.negativo), 4, textoEntero(valor(1)), 1) &&
           GuardarDetalle(QString::fromLatin1(a_.veredicto), 4, Label11->Caption(), 1) &&
           GuardarDetalle(QString::fromLatin1(a_.total), 4, pos, 1);
}

// The certificate grid hands back its two totals on Ok; a cancel or the close box leaves the row.
void AhorroTreintaUtm::abrirHijaCaja(int) {
    // The callback copies the totals into these locals while it has the form at hand; the boxes
    // are written only after abrirHija returns.
    bool aceptada = false;
    double pos = 0, neg = 0;
    abrirHija(QString::fromLatin1(a_.hija), {}, [&](platform::forms::Form& f) {
        auto* c = dynamic_cast<CertificadosCapital*>(&f);
        // A form of another type or one closed without acceptance leaves aceptada false, so zeros
        // are not taken for results.
        if (!c || !c->Aceptada()) return;
        aceptada = true;
        pos = c->totalPositivo();
        neg = c->totalNegativo();
    });
    if (!aceptada) return;
    escribir(0, pos);
    escribir(1, neg);
    Calc();
}

// Both sheets inherit all their behaviour; only the settings differ.
Dbx206::Dbx206(QWidget* owner) : AhorroTreintaUtm(d206::kDbx206, owner) {}
Dbx207::Dbx207(QWidget* owner) : AhorroTreintaUtm(d206::kDbx207, owner) {}

}  // namespace worksheets
