/*
 * Nets the certificates' sums, a stored taxed amount and the dividend sums of line "02" into one
 * figure, shown beside twenty times the UTM. Loading fills the taxed amount and the dividends from
 * the store; Calc then brings in the certificates' sums and derives the total labels from the
 * boxes, so the other boxes must be filled before it runs. Accepting runs Calc again and stores
 * what the labels show. A child sheet opened from a box leads back to a reload (dividends) or to
 * Calc (certificates). The flag sumasLeidas_ ties the reading of the certificates to the
 * acceptance.
 */
#include "worksheets/capital_income/Dbx204New.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesCapMobi.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "store/DetailValues.h"
#include "worksheets/capital_income/Veredictos.h"
#include "store/GlobalF22.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/capital_income/HojasCertificados.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets::dbx204detail {

// Tops of the two certificate rows. The boxes start at these values and the row captions 30 lower,
// so changing one constant moves a whole row.
constexpr int kTopPos = 1320;
constexpr int kTopOtros = 1680;
constexpr int kTopDiv = 3780;
// Pitch of the twelve dividend columns; boxes and headings are 30 narrower, which leaves the gap
// between them. The last column starts at 1800 + 11 * 1020 = 13020 and ends at 14010, within the
// sheet's width of 14280.
constexpr int kAnchoDiv = 1020;

// Parity picks the column and the half picks the row: 0 and 1 are the positive and negative of
// time deposits, 2 and 3 those of the other capital income. Index 3 lands at 2880 + 1500 = 4380 on
// kTopOtros. Calc and abrirHijaCaja depend on this order.
Caja certificado(int i) {
    return {.nombre = "Text1",
            .indice = i,
            .lugar = {2880 + (i % 2) * 1500, i < 2 ? kTopPos : kTopOtros, 1440, 285},
            .tipo = TipoCaja::Apertura,
            .tabIndex = i,
            .hija = "Dbx135"};
}

// The list is built block by block and the tab numbers continue across blocks: 0 to 3
// certificates, 4 and 5 calculated, 6 to 17 dividends. A box added in the middle shifts the tab
// numbers that follow.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int i = 0; i < 4; ++i) d.cajas.push_back(certificado(i));
    for (int i = 0; i < 2; ++i)
        d.cajas.push_back({.nombre = "Text6",
                           .indice = i,
                           .lugar = {10200, 1320 + i * 600, 1500, 285},
                           .tipo = TipoCaja::Calculada,
                           .tabIndex = 4 + i});
    // The dividend row shows the sums of the per-company rows of line 2, which lines 2 and 14 count:
    // it opens the dividend grid and takes no typed amount, which would count here and nowhere else.
    for (int i = 0; i < 12; ++i)
        d.cajas.push_back({.nombre = "Text2",
                           .indice = i,
                           .lugar = {1800 + i * kAnchoDiv, kTopDiv, kAnchoDiv - 30, 285},
                           .tipo = TipoCaja::Apertura,
                           .tabIndex = 6 + i,
                           .hija = "Dbx255"});
    return d;
}();

// Shares the column arithmetic of the Text2 boxes, so heading i stays above box i when kAnchoDiv
// changes.
Etiqueta cabeza(const char* caption, int i, int top, int alto) {
    return {nullptr, caption, {1800 + i * kAnchoDiv, top, kAnchoDiv - 30, alto}, true, false, vbCenter, -1, true};
}
Etiqueta total(const char* nombre, Twips t) { return {nombre, "0", t, false, true, vbRightJustify, -1, true}; }

// The group headings span whole columns: 7 * kAnchoDiv covers columns 1 to 7 and 3 * kAnchoDiv
// covers 8 to 10. Column 11 belongs to no group, so its heading starts higher and is taller,
// ending level with the others (2790 + 960 = 3060 + 690). The named labels must keep the names
// that the header looks up.
const DeclaracionHoja kHoja{
    .nombre = "Dbx204New",
    .caption = "CAPITALES MOBILIARIOS (20UTM)",
    .lugar = {0, 0, 14280, 5940},
    .colocacion = Colocacion::Centra,
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Aceptar", "Aceptar", {12840, 4860, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {{"Label11", "", {6600, 120, 2400, 255}, false, true},
         {"Label2", "UTM", {9600, 120, 600, 255}, false, true},
         {"LblUTM", "0", {10200, 120, 1200, 255}, false, false, vbRightJustify},
         {"Label1", "CAPITALES MOBILIARIOS (20UTM)", {120, 600, 6000, 255}, false, true},
         {nullptr, "Concepto", {120, 960, 2700, 255}, false, true, vbCenter, -1, true},
         {nullptr, "Positivo", {2880, 960, 1440, 255}, false, true, vbCenter, -1, true},
         {nullptr, "Negativo", {4380, 960, 1440, 255}, false, true, vbCenter, -1, true},
         {nullptr, "Depósitos a Plazo", {120, kTopPos + 30, 2700, 255}},
         {nullptr, "Otros Capitales Mobiliarios", {120, kTopOtros + 30, 2700, 255}},
         {nullptr, "Total", {120, 2070, 2700, 255}, false, true},
         total("lblTotPositivo", {2880, 2040, 1440, 285}),
         total("lblTotNegativo", {4380, 2040, 1440, 285}),
         {nullptr, "Cap. Mobiliarios Afectos a IDPC e IGC o IA", {6600, 1350, 3500, 255}},
         {nullptr, "Crédito 25% IDPC", {6600, 1950, 3500, 255}},
         {nullptr, "Concepto", {120, 2520, 1650, 1230}, false, true, vbCenter, -1, true},
         cabeza("Rentas Afectas IGC o IA", 0, 2520, 1230),
         {nullptr, "Saldo Acumulado de Créditos (SAC)", {1800 + kAnchoDiv, 2520, 11 * kAnchoDiv - 30, 255}, false,
          true, vbCenter, -1, true},
         {nullptr, "Acumulados a contar del 01.01.2017", {1800 + kAnchoDiv, 2790, 7 * kAnchoDiv - 30, 255}, false,
          false, vbCenter, -1, true},
         {nullptr, "Acumulados hasta el 31.12.2016", {1800 + 8 * kAnchoDiv, 2790, 3 * kAnchoDiv - 30, 255}, false,
          false, vbCenter, -1, true},
         cabeza("No Rest. 31.12.2019 Sin Dev.", 1, 3060, 690),
         cabeza("No Rest. 31.12.2019 Con Dev.", 2, 3060, 690),
         cabeza("No Rest. 01.01.2020 Sin Dev.", 3, 3060, 690),
         cabeza("No Rest. 01.01.2020 Con Dev.", 4, 3060, 690),
         cabeza("Sujetos a Rest. Sin Dev.", 5, 3060, 690),
         cabeza("Sujetos a Rest. Con Dev.", 6, 3060, 690),
         cabeza("Crédito IPE", 7, 3060, 690),
         cabeza("Según TEF Sin Dev.", 8, 3060, 690),
         cabeza("Según TEF Con Dev.", 9, 3060, 690),
         cabeza("Crédito IPE", 10, 3060, 690),
         cabeza("Créd. tasa adic. Ex-art. 21", 11, 2790, 960),
         {nullptr, "Dividendos Nacionales (L2)", {120, kTopDiv - 30, 1650, 480}, true},
         {nullptr, "Rentas Netas Capitales Mobiliarios", {120, 4290, 3000, 255}, false, true},
         total("LblRentaNetasMob", {3240, 4260, 1800, 285}),
         {nullptr, "Exención Art. 57 (20 UTM)", {120, 4650, 3000, 255}, false, true},
         total("LblExenArt57", {3240, 4620, 1800, 285})},
};

}  // namespace worksheets::dbx204detail

namespace worksheets {

namespace d204 = dbx204detail;

Dbx204New::Dbx204New(QWidget* owner) : HojaCajas(d204::kHoja, d204::kCajas, owner) {
    setBorderStyle(platform::forms::vbFixedDialog);
}

// Text6 needs no clearing because TVDbx204 writes both of its boxes. The limit label is for
// display only: Calc does not compare the net with it. With a UTM of 60,000 it shows 1,200,000.
void Dbx204New::cargar() {
    for (auto* t : Text1) ponerMonto(t, 0);
    for (auto* t : Text2) ponerMonto(t, 0);
    const double utm = store::utmMensual(12);
    mostrarMonto(*LblUTM, utm, Blanco::Ninguno);
    TVDbx204();
    mostrarMonto(*LblExenArt57, 20 * utm, Blanco::Ninguno);
}

// Also runs after the dividend grid closes, so it must refill the boxes from the store and finish
// with Calc, or the net would still reflect the old dividends.
void Dbx204New::TVDbx204() {
    const double a = detalleOCero("ORC_MARS01112001", 12) + detalleOCero("ORC_MAXBIIDPC", 12);
    ponerMonto(Text6[0], a);
    // The credit is a quarter of the amount just shown: 1,000,000 gives 250,000.
    ponerMonto(Text6[1], a * 0.25);
    // Starts at zero, so an entry that the call leaves unwritten adds nothing.
    std::array<double, 21> s{};
    SumaEDAXX2018Arreglo(QStringLiteral("02"), s);
    ponerMonto(Text2[0], s[0] + s[1] + s[2] + s[3]);
    // Entry of s shown in each dividend column; for example, column 7 reads s[14]. The first
    // element is only a placeholder, because box 0 is the sum of entries 0 to 3 and the loop
    // starts at 1. Entries 4, 5, 12, 13, 17 and 18 are not shown here.
    const int columna[12] = {0, 6, 7, 8, 9, 10, 11, 14, 15, 16, 19, 20};
    for (int i = 1; i < 12; ++i) ponerMonto(Text2[size_t(i)], s[size_t(columna[i])]);
    Calc();
}

void Dbx204New::LLENACAPMOBPOR() {
    // The certificates' sums, as the pass's walk of EDA26 keeps them while nobody wrote the table
    // since; otherwise the same statement read here, kept while EDA26 is not written (by this program
    // or another): the load and the totals after it, and every opening on the same rows, read them once.
    using Sumas = engine::SumasCertificados;
    static store::LecturasGuardadas<Sumas> guardadas;
    static const int kEda26 = platform::db::tableKey(QStringLiteral("EDA26"));
    // When this pointer is not null its sums are used and the stored reading below is not
    // consulted.
    const Sumas* delPaso = engine::sumasCertificadosGuardadas();
    const std::shared_ptr<const Sumas> leidas =
        delPaso ? nullptr
                : guardadas.leer(gConexionF22, kEda26, QString(), []() -> std::shared_ptr<const Sumas> {
                      const platform::db::Recordset rs = gConexionF22.query(engine::sqlSumasCertificados());
                      // Null marks a failed read. An open result without rows is different: it
                      // leaves the sums at zero and counts as read.
                      if (!rs.isOpen()) return nullptr;
                      auto s = std::make_shared<Sumas>();
                      // The four sums sit side by side in one row, fields 2 to 5, so the loop does
                      // not advance the recordset. A null field counts as zero.
                      for (int i = 0; i < 4 && !rs.eof(); ++i) (*s)[size_t(i)] = rs.fieldNumber(2 + i).value_or(0.0);
                      return s;
                  });
    // Worked out afresh on each run, so a later successful read allows the acceptance again.
    // falloDicho_ is not reset, which keeps the repeated calls from Calc from showing the message
    // twice.
    sumasLeidas_ = delPaso || leidas;
    if (!sumasLeidas_ && !falloDicho_) {
        falloDicho_ = true;
        const QString e = gConexionF22.errorDescription();
        mensaje(e.isEmpty() ? QStringLiteral("No se pudieron leer las sumas de los certificados.") : e,
                platform::vbCritical);
    }
    const Sumas s = delPaso ? *delPaso : leidas ? *leidas : Sumas{};
    // Each sum as a stored whole number.
    for (int i = 0; i < 4; ++i) ponerMonto(Text1[size_t(i)], ValorMonto(textoEntero(s[size_t(i)])));
}

// Reads the certificates first because the totals come from the boxes, not from the sums
// themselves.
void Dbx204New::Calc() {
    LLENACAPMOBPOR();
    const double positivo = montoCaja(Text1[0]) + montoCaja(Text1[2]);
    const double negativo = montoCaja(Text1[1]) + montoCaja(Text1[3]);
    mostrarMonto(*lblTotPositivo, positivo, Blanco::Ninguno);
    mostrarMonto(*lblTotNegativo, negativo, Blanco::Ninguno);
    // Text6(1), the 25 % credit, stays out of the net. With positives 500, taxed amount 300,
    // negatives 200 and 100 in the first eleven dividend boxes, the net is 700.
    double neto = positivo + montoCaja(Text6[0]) - negativo;
    // The additional-tax credit of the last dividend box is not income.
    for (int i = 0; i < 11; ++i) neto += montoCaja(Text2[size_t(i)]);
    mostrarMonto(*LblRentaNetasMob, neto, Blanco::Ninguno);
}

// Recalculates first so that the labels, which are the source of the stored values, match the
// latest certificate sums.
bool Dbx204New::grabar() {
    Calc();
    const QString positivo = textoEntero(montoDe(*lblTotPositivo));
    const QString neto = textoEntero(montoDe(*LblRentaNetasMob));
    const std::pair<const char*, QString> valores[] = {
        {"campo034", positivo}, {"campo035", textoEntero(montoDe(*lblTotNegativo))},
        {"campo040", neto},     {"campo044", positivo},
        {"sumaAfecto", neto},
    };
    // Stops at the first write that fails and reports it to the caller.
    for (const auto& [clave, valor] : valores)
        if (!GuardarDetalle(QString::fromLatin1(clave), 4, valor, 1)) return false;
    return true;
}

// The argument is a position in the whole list of boxes, not an index within Text2: here the
// dividends are positions 6 to 17. Comparing through string_view compares the text rather than the
// pointers.
bool Dbx204New::esDividendo(int i) const {
    return cajas()->declaracion(i).nombre == std::string_view("Text2");
}

pages::Propiedades Dbx204New::propiedadesHijaCaja(int i) const {
    if (esDividendo(i))
        return {{QStringLiteral("xIDU05"), QStringLiteral("02")},
                {QStringLiteral("Tipo"), QStringLiteral("DIV")}};
    // Text1(0) and (1) ask for kind 1, Text1(2) and (3) for kind 2.
    const int indice = cajas()->declaracion(i).indice;
    return {{QStringLiteral("Tipo_CAPITALMOBILIARio"), indice >= 2 ? 2 : 1}};
}

void Dbx204New::abrirHijaCaja(int i) {
    if (esDividendo(i)) {
        HojaCajas::abrirHijaCaja(i);
        return;
    }
    const int indice = cajas()->declaracion(i).indice;
    const auto r = abrirHoja<ResultadoDbx135>(QStringLiteral("Dbx135"), this, propiedadesHijaCaja(i));
    if (r.gResultadoOtrosCapitales == 1) {
        // Either box of a row replaces the whole pair: opened from Text1(3), k is 2 and boxes 2
        // and 3 are written.
        const size_t k = indice >= 2 ? 2 : 0;
        ponerMonto(Text1[k], r.gPositivoOtrosCapitales);
        ponerMonto(Text1[k + 1], r.gNegativoOtrosCapitales);
    }
    // Called whether or not the child was accepted. It leads to Calc, which reads the
    // certificates' sums again, so those decide what Text1 finally shows.
    trasHijaCaja(i, r.aceptado);
}

}  // namespace worksheets
