/*
 * Adds up one own row of twelve amounts and a grid of company rows, then stores the sums and sends
 * some of the totals to tax codes. One position number k ties everything together: own box k, grid
 * column 3 + k, total label k and the kth name suffix mean the same amount. The load sets the
 * first own box from code 1630 and locks the own row under the additional tax. Calc shows own plus
 * company amounts in the TMONTO labels, and the save reads its totals back from those labels, so
 * it has to run Calc first.
 */
#include "worksheets/company_grids/Dbx287.h"

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "engine/CreditosIGC.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx287detail {
using enum TipoColumna;

constexpr int kGrupo = 40;
// The arrays of names, the own boxes and the amount columns all have this length and the same
// order. Adding or moving a position means changing each of them, and the indices written out in
// GrDbx287 too.
constexpr int kPosiciones = 12;
// The left edge of the grid column of position k (column 3 + k), where its own-row box stands.
constexpr int kGrillaIzq = 240;
// 2500 and 1035 are the widths of the name and RUT columns and 1455 that of an amount column, so
// these figures must follow the widths in kGrilla. Position 0 starts at 3775 and position 11 at
// 19780.
constexpr int izquierda(int k) { return kGrillaIzq + 2500 + 1035 + 1455 * k; }
constexpr int kTopCajas = 1410;
constexpr int kIzq = platform::forms::vbLeftJustify;
constexpr int kCentro = platform::forms::vbCenter;

// Position k: the suffix of its RP_, RT_ and S_ names.
const char* const kSufijos[kPosiciones] = {
    "MONTORENTA", "MONTOIDC_BASEIMP", "RETREMESAS", "C1NSSDDEVOL", "C1NSCDDEVOL", "C1SSDDEVOL",
    "C1SCDDEVOL", "CREDIPE",          "CREDNSR",    "CREDNSR65",   "CRE33LIR",    "PPMDISP",
};

// The value for the IDU key is supplied by valoresClave, which answers "66"; that keeps these rows
// apart from other rows of EDAXX.
const ConjuntoFilas kFilas{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "Dbx287",
        .caption =
            "Rentas provenientes de empresas que determinan su renta efectiva según art. 14 letra D) N° 8 LIR",
        .lugar = {0, 0, 21720, 7800},
        .colocacion = Colocacion::Centra,
        .botones = {{"Ok", "Aceptar", {10200, 6900, 1215, 375}, RolBoton::AceptarGuarda}},
        .etiquetas =
            {
                {"Label2",
                 "                                 Monto Renta",
                 {izquierda(0), 300, 1455, 1080},
                 true,
                 false,
                 kIzq,
                 0},
                {"Label2", "Datos Informativos", {izquierda(1), 300, 2910, 255}, false, false, kCentro, 1},
                {"Label2",
                 "Monto de ingreso diferido contenido en la base imponible",
                 {izquierda(1), 570, 1455, 810},
                 true,
                 false,
                 kCentro,
                 2},
                {"Label2",
                 "Retiros, Remesas o Distribuciones del ejercicio",
                 {izquierda(2), 570, 1455, 810},
                 true,
                 false,
                 kCentro,
                 3},
                {"Label2",
                 "Créditoso Impuesto Primera Categoría",
                 {izquierda(3), 300, 5820, 255},
                 false,
                 false,
                 kCentro,
                 4},
                {"Label2",
                 "No Sujetos a restitución",
                 {izquierda(3), 570, 2910, 255},
                 false,
                 false,
                 kCentro,
                 5},
                {"Label2", "Sujetos a restitución", {izquierda(5), 570, 2910, 255}, false, false, kCentro, 6},
                {"Label2", "S/D a devolución", {izquierda(3), 1110, 1455, 255}, false, false, kCentro, 7},
                {"Label2", "C/D a devolución", {izquierda(4), 1110, 1455, 255}, false, false, kCentro, 8},
                {"Label2", "S/D a devolución", {izquierda(5), 1110, 1455, 255}, false, false, kCentro, 9},
                {"Label2", "C/D a devolución", {izquierda(6), 1110, 1455, 255}, false, false, kCentro, 10},
                // The design's 24 leading blanks only pushed this caption to the second line: it starts
                // there.
                {"Label2",
                 "Monto Total Crédito IPE",
                 {izquierda(7), 555, 1455, 825},
                 true,
                 false,
                 kCentro,
                 11},
                {"Label2",
                 "Créd. por ingreso diferido imputado en el ejercicio",
                 {izquierda(8), 300, 2910, 480},
                 true,
                 false,
                 kCentro,
                 12},
                {"Label2",
                 "No Sujeto a restitución",
                 {izquierda(8), 810, 1455, 570},
                 true,
                 false,
                 kCentro,
                 13},
                {"Label2",
                 "Sujeto a restitución (Castigado 65%)",
                 {izquierda(9), 810, 1455, 570},
                 true,
                 false,
                 kCentro,
                 14},
                {"Label2",
                 "Crédito Articulo 33 bis de la LIR",
                 {izquierda(10), 300, 1455, 1080},
                 true,
                 false,
                 kCentro,
                 15},
                {"Label2",
                 "PPM puesto a dispocisión",
                 {izquierda(11), 300, 1455, 1080},
                 true,
                 false,
                 kCentro,
                 16},
                {"Label3", "TOTALES", {1200, 5670, 1500, 255}, false, true},
                {"Label5", "Total renta propia y de terceros", {240, 6420, 3400, 255}, false, true},
            },
        // Borders with a caption drawn behind the boxes, captions and the grid that lie on them.
        .marcos = {{"Frame1", "Renta Propia", {120, 60, 21360, 1860}},
                   {"Frame2", "Renta de Terceros", {120, 1980, 21360, 4020}}},
    };
    // The totals of own and third-party income, TMONTO(k) under grid column 3 + k once the grid exists.
    for (int k = 0; k < kPosiciones; ++k) {
        // The left edge of 0 is provisional: the constructor moves each label under its column.
        Etiqueta total = figura("TMONTO", {0, 6420, 1455, 255}, k);
        total.caption = "0";
        h.etiquetas.push_back(total);
    }
    return h;
}();

// The same suffixes as kSufijos with RP_ in front, in the same order. They are written out because
// a box declaration keeps a plain pointer to its name, which a string joined at run time would not
// keep alive.
const char* const kNombresRP[kPosiciones] = {
    "RP_MONTORENTA",  "RP_MONTOIDC_BASEIMP", "RP_RETREMESAS", "RP_C1NSSDDEVOL",
    "RP_C1NSCDDEVOL", "RP_C1SSDDEVOL",       "RP_C1SCDDEVOL", "RP_CREDIPE",
    "RP_CREDNSR",     "RP_CREDNSR65",        "RP_CRE33LIR",   "RP_PPMDISP",
};

// Boxes are added in position order, so list place k is also box k; Calc and TVDbx287 pass that
// number straight to valor and escribir.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int k = 0; k < kPosiciones; ++k) {
        // The own income is never typed: for type 7 it is code 1630.
        const TipoCaja tipo = k == 0 ? TipoCaja::Calculada : TipoCaja::Monto;
        d.cajas.push_back({"Text1",
                           k,
                           {izquierda(k), kTopCajas, 1455, 285},
                           tipo,
                           Destino::Detalle,
                           0,
                           kNombresRP[k],
                           kGrupo,
                           k,
                           true,
                           nullptr,
                           k == 0 ? Teclado::Libre : Teclado::Monto});
    }
    return d;
}();

const DeclaracionGrilla kGrilla = [] {
    DeclaracionGrilla g;
    // Builds an amount column from its two header titles and its field. Neighbouring columns that
    // belong to one group receive the same first title.
    auto monto = [](const char* t0, const char* t1, const char* campo) {
        return Columna{t0, t1, 1455, Monto, campo, 0, true};
    };
    const char* const kInformativos = "  Datos Informativos  ";
    const char* const kNoSujeto = "Créd.IDPC No sujeto a restitución";
    const char* const kSujeto = "Créd.IDPC sujeto a restitución";
    const char* const kDiferido = "Créd. por ingreso diferido imptdo. en el ejercicio";
    // The order fixes the column numbers: 0 is the hidden row number, 1 the name, 2 the RUT and 3
    // to 14 the twelve amounts. Other code reaches them as 3 + k, so a column put in before them
    // would shift every sum. The widths add up to 2500 + 1035 + 12 * 1455 = 20995, within the
    // grid's 21240.
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1035, Rut, "RUT"},
        {"Montos Renta ", "Montos Renta ", 1455, MontoSinChequeo, "RENTAC", 0, true},
        monto(kInformativos, "Monto ingreso diferido", "MONCREDI"),
        monto(kInformativos, "Retiro, Remesas o Distrib.", "MONCREDISD"),
        monto(kNoSujeto, "S/D a devolución", "PORCREDI"),
        monto(kNoSujeto, "C/D a devolución", "OTRO1"),
        monto(kSujeto, "S/D a devolución", "OTRO2"),
        monto(kSujeto, "C/D a devolución", "OTRO3"),
        monto("Monto Total Crédito IPE", "Monto Total Crédito IPE", "OTRO4"),
        monto(kDiferido, "No Sujeto a Rest.", "OTRO5"),
        monto(kDiferido, "Suj. Rest. Castig.65%", "OTRO6"),
        monto("Créd. Art. 33 bis de la LIR", "Créd. Art. 33 bis de la LIR", "OTRO7"),
        monto("PPM puesto a dispocisión", "PPM puesto a dispocisión", "OTRO8"),
    };
    g.filas = &kFilas;
    // Two title rows, so company rows start at grid row 2; GrDbx287 begins its sums from this same
    // figure.
    g.filasFijas = 2;
    // As wide as its frame allows: the twelve amount columns, name, RUT and the deletion mark all fit, so
    // the grid never scrolls sideways away from the totals that stand under its columns.
    g.grilla = {kGrillaIzq, 2400, 21240, 3240};
    g.editor = {kGrillaIzq + 2400, 2040, 3000, 285};
    // Neither a name nor a RUT is required of a company row.
    g.rutVacioPermitido = true;
    g.altoTitulo0 = 500;
    g.titulosAjustados = true;
    // A stored row with a negative RENTAC, MONCREDI or MONCREDISD shows its twelve amounts positive.
    g.absolutoAlCargar = {{3, 4, 5}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}};
    return g;
}();

}  // namespace worksheets::dbx287detail

namespace worksheets {

// Hands out the one declaration that the window itself uses, so a registration made with it
// describes the same columns and rows.
const DeclaracionGrilla& grillaDbx287() { return dbx287detail::kGrilla; }

// The base class builds the boxes, labels and grids from the three declarations. What remains here
// needs the finished grid: header heights and the place of the totals.
Dbx287::Dbx287(QWidget* owner)
    : HojaGrilla(dbx287detail::kHoja, dbx287detail::kGrilla, dbx287detail::kCajas, owner) {
    FrameRentaPropia = declarado<platform::forms::Frame>("Frame1");
    // The second header row holds two-line titles.
    for (auto* g : {GrPartic, GrParticTit}) g->setRowHeight(1, 450);
    platform::forms::layTitleGridOver(*GrParticTit, *GrPartic);
    for (int k = 0; k < dbx287detail::kPosiciones; ++k) {
        auto* l = etiqueta("TMONTO", k);
        // The place is taken from the grid itself, not from izquierda, so the label follows the
        // column as it was really laid out.
        UbicarControlEnColumna(*GrPartic, *l, 3 + k);
        TMONTO.push_back(l);
    }
}

// Looks the box up by name and index. k must be 0 to 11: for any other value indiceDe finds no box
// and answers -1.
platform::forms::TextBox* Dbx287::Text1(int k) const {
    return cajas()->caja(cajas()->indiceDe(QStringLiteral("Text1"), k));
}

// The own row was loaded by the frame; the own income is code 1630 for type 7, otherwise 0. Under
// the additional tax the own row stays as loaded and takes no typing.
void Dbx287::TVDbx287() {
    const double c1630 = codigoOCero(1630);
    // Replaces whatever the stored RP_MONTORENTA gave, whether or not the additional tax applies.
    // A code 1630 of -200 shows as 0, and so does one of 5000 when the taxpayer is not of type 7.
    cajas()->escribir(0, gTipoContribuyente == 7 && c1630 > 0 ? c1630 : 0);
    // Disabling only stops typing: the amounts in these boxes still enter Calc and are still
    // saved.
    for (int k = 0; k < dbx287detail::kPosiciones; ++k) Text1(k)->setEnabled(!gImpuestoAdicional);
    FrameRentaPropia->setEnabled(!gImpuestoAdicional);
}

// Rewrites the income cell of the row in amount form. An empty cell stays empty instead of
// becoming 0, and text that leerMonto cannot read is left as it was typed.
void Dbx287::pasoFila(Grilla& g, int fila) {
    (void)g;
    const QString t = GrPartic->TextMatrix(fila, 3).trimmed();
    if (t.isEmpty()) return;
    if (const auto v = leerMonto(t)) ponerMonto(fila, 3, *v);
}

void Dbx287::Calc() {
    // Total holds the company total of each amount column; until all twelve exist there is nothing
    // to add and the labels keep their text.
    if (Total.size() < size_t(dbx287detail::kPosiciones)) return;
    for (int k = 0; k < dbx287detail::kPosiciones; ++k)
        mostrarMonto(*TMONTO[size_t(k)], cajas()->valor(k) + montoDe(*Total[size_t(k)]), Blanco::Ninguno);
}

// The own row (RP_) and the company rows are already stored in this save's transaction.
bool Dbx287::GrDbx287() {
    double sumas[dbx287detail::kPosiciones] = {};
    // Stops before the entry row, which is not a company row yet.
    for (int r = grilla().filasFijas; r < filaEntrada(); ++r) {
        // Rows marked for deletion are still in the grid at this point, so they have to be left
        // out by hand.
        if (filaMarcada(r)) continue;
        for (int k = 0; k < dbx287detail::kPosiciones; ++k) sumas[k] += monto(r, 3 + k);
    }
    // Format 'f' with no decimals keeps all the digits: 12345678 is stored as "12345678", where
    // Qt's default format would give "1.23457e+07".
    auto texto = [](double v) { return QString::number(ValorMonto(v), 'f', 0); };
    for (int k = 0; k < dbx287detail::kPosiciones; ++k)
        if (!GuardarDetalle(QStringLiteral("RT_") + QLatin1String(dbx287detail::kSufijos[k]),
                            dbx287detail::kGrupo, texto(sumas[k]), 1))
            return false;
    // The loop below reads the labels, so they must be brought up to date first. Reading them
    // makes the stored S_ totals the same figures the window shows.
    Calc();
    double total[dbx287detail::kPosiciones];
    for (int k = 0; k < dbx287detail::kPosiciones; ++k) {
        total[k] = montoDe(*TMONTO[size_t(k)]);
        if (!GuardarDetalle(QStringLiteral("S_") + QLatin1String(dbx287detail::kSufijos[k]),
                            dbx287detail::kGrupo, texto(total[k]), 1))
            return false;
    }
    // The full article 33 bis total is kept here even under the additional tax, when code 1638
    // receives 0.
    if (!GuardarDetalle(QStringLiteral("DETL63CRED33BIS"), 20, texto(total[10]), 1)) return false;
    // The numbers are positions in kSufijos: 3 to 6 are the four C1 amounts, 10 is CRE33LIR and 11
    // is PPMDISP. Positions 1, 2, 7, 8 and 9 go to no code and are kept only as detail values.
    const std::pair<int, double> codigos[] = {
        {1632, total[0]},
        {1599, total[3]},
        {1631, total[4]},
        {1597, total[5]},
        {1598, total[6]},
        {1645, total[11]},
        {1638, gImpuestoAdicional ? 0.0 : total[10]},
    };
    for (const auto& [codigo, valor] : codigos)
        if (!GuardarCodigo(codigo, 1, valor)) return false;
    // Has to come after the loop, because the credit lines it works out depend on the code 1638
    // just stored.
    CalcCod304();
    return true;
}

}  // namespace worksheets
