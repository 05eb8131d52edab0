/*
 * Runs a grid of payment months by kinds of payment, in which a historic amount is multiplied by
 * its month's factor and kept with the result in that month's EDAXX2018 row. Two constant variants
 * describe the seven-kind and the two-kind window, and one class serves both through v_. Loading
 * locks kinds by taxpayer, makes the rows if there are none and fills the boxes; leaving a month
 * rounds, readjusts and stores it. A box's position gives its kind, side and month, so box order,
 * column order and the C fields must change together. Code 36 is stored with the totals, codes
 * 1791 and 1792 on saving.
 */
#include "worksheets/provisional_payments/FormPagosProvisionales.h"

#include "worksheets/framework/Seguimiento.h"

#include <vector>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "worksheets/framework/ConjuntoFilas.h"

namespace worksheets {

// What tells the two windows apart.
struct VariantePPM {
    // Key and number of kinds of the stored rows; the loops over kinds take their limit from here.
    // Like the two members below it is a reference, so what it names must outlive the window.
    const FilasMesesPPM& filas;
    const DeclaracionHoja& hoja;
    const DeclaracionCajas& cajas;
    bool codigo36;      // the results under the rows, code 36 stored by every total
    int primerTecleado;  // the first month row that takes typing
};

}  // namespace worksheets

namespace worksheets::pagosprovisionalesdetail {

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

// One kind of payment: the names of its historic and readjusted boxes, then the upper and lower
// heading over the pair.
struct Columna {
    const char* historico;
    const char* reajustado;
    const char* superior;
    const char* inferior;
};
// The position in this table is the kind's number everywhere: cargar locks 0, 1 and 3 by it and
// the stored C fields are worked out from it. Reordering the entries would show old rows under the
// wrong heading.
const Columna kColumnas36[] = {
    {"Cod62VH", "Cod62VR", "1ra Categoría Art. 84 a) y 14 D N° 3 letra (k)", "Código 62 F29"},
    {"Cod152VH", "Cod152VR", "2da. Categoría Art. 84, b)", "Código 152 F29"},
    {"Cod66VH", "Cod66VR", "Transportistas acogidos a Renta Presunta, Art 84, e)  (tasa de 0,3%)", "Código 66 F29"},
    {"Cod70VH", "Cod70VR", "Taller artesanal Art.84, c) (tasa de 1,5% o 3%)", "Código 70 F29"},
    {"Cod123VH", "Cod123VR", "Mineros, Art.84 a)", "Código 123 F29"},
    {"Cod703VH", "Cod703VR", "Explotador Minero Art. 84 h)", "Código 703 F29"},
    {"CodF50VH", "CodF50VR", "Otros PPMO y PPMV ", "F50"},
};
// Same box names as the first two kinds above under other headings. grabar stores the total of the
// first as code 1791 and that of the second as 1792, so their order matters.
const Columna kColumnas1791[] = {
    {"Cod62VH", "Cod62VR", "1ra Categoría Art. 84 a) y 14 D N° 3 letra (k)", "Código 156 F29"},
    {"Cod152VH", "Cod152VR", "2da. Categoría Art. 84, b)", "Código 157 F29"},
};

// Boxes per kind: the historic months and their total, then the readjusted ones.
constexpr int kFilas = kMesesPPM + 1;
// With thirteen months kFilas is 14 and a kind takes 28 boxes: 0 to 12 the historic months, 13
// their total, 14 to 26 the readjusted months and 27 their total.
constexpr int kPorColumna = 2 * kFilas;
constexpr int kTotal = kMesesPPM;
// Twips of the design.
constexpr int kIzqMes = 120, kAnchoMes = 1800;
constexpr int kIzqFactor = 1980, kAnchoFactor = 900;
// A pair takes 2 * 1560 + 60 = 3180 twips, which leaves 120 free before the next kind starts at
// 3300.
constexpr int kIzqColumnas = 3000, kAnchoColumna = 3300, kAnchoCaja = 1560;
constexpr int kTopFilas = 1500, kPaso = 300, kAltoCaja = 285;

// The totals row is set 60 twips further down to part it from the months: row 12 is at 5100 and
// the totals at 5460.
int topFila(int fila) { return kTopFilas + fila * kPaso + (fila == kTotal ? 60 : 0); }
int izqColumna(int col) { return kIzqColumnas + col * kAnchoColumna; }

// Declares the boxes in the order that historico, reajustado, seguirCaja and salirCaja count on:
// kind, then side, then row. Tab numbers follow another order, with the totals after the months
// and results. For seven kinds the months use 0 to 181, the results 182 to 184 and the totals
// start at 185.
DeclaracionCajas cajas(const Columna* cols, int n, bool resultados, int primerTecleado) {
    DeclaracionCajas d;
    for (int c = 0; c < n; ++c)
        for (int lado = 0; lado < 2; ++lado)
            for (int f = 0; f < kFilas; ++f) {
                // Typing is open on the historic side alone, never in the totals row nor before
                // the first open month; the remaining boxes are calculated.
                const bool tecleado = lado == 0 && f < kTotal && f >= primerTecleado;
                // Column by column, the historic months then the readjusted; the totals row last.
                const int tab = f == kTotal ? 26 * n + (resultados ? 3 : 0) + 2 * c + lado : 26 * c + 13 * lado + f;
                d.cajas.push_back({.nombre = lado == 0 ? cols[c].historico : cols[c].reajustado,
                                   .indice = f,
                                   .lugar = {izqColumna(c) + lado * (kAnchoCaja + 60), topFila(f), kAnchoCaja, kAltoCaja},
                                   .tipo = tecleado ? TipoCaja::Monto : TipoCaja::Calculada,
                                   .tabIndex = tab,
                                   .teclado = tecleado ? Teclado::Monto : Teclado::Libre,
                                   // The first kind's Enter stores its month and keeps the focus.
                                   .enterSeQueda = tecleado && c == 0});
            }
    // The results go after the whole grid so that they do not shift it. With seven kinds they are
    // boxes 196 to 198, whose division by 28 gives 7, outside the range of kinds, so the month
    // handlers pass them by.
    if (resultados) {
        const char* nombres[] = {"TotalPPM", "RemanenteIEAM", "TotCod36"};
        for (int k = 0; k < 3; ++k)
            d.cajas.push_back({.nombre = nombres[k],
                               .indice = 0,
                               .lugar = {kIzqFactor, 6600 + k * 360, kAnchoCaja, kAltoCaja},
                               .tipo = TipoCaja::Calculada,
                               .tabIndex = 26 * n + k});
    }
    return d;
}

// Builds the captions that match the boxes. MesPago and Factor are indexed by month because cargar
// finds them by that index to write the real month and factor.
std::vector<Etiqueta> etiquetas(const Columna* cols, int n, bool resultados) {
    std::vector<Etiqueta> e = {
        {"Label1", "Ingreso detallado:", {kIzqMes, 120, 2700, 255}, false, true},
        {"Label2", "Mes de pago efectivo", {kIzqMes, 900, kAnchoMes, 540}, true, true, vbCenter},
        {"Label3", "Factor de reajuste", {kIzqFactor, 900, kAnchoFactor, 540}, true, true, vbCenter},
    };
    // The two headings of a kind share the name Titulo, so they take the indices 2c and 2c + 1 to
    // stay apart.
    for (int c = 0; c < n; ++c) {
        const int x = izqColumna(c);
        e.push_back({.nombre = "Titulo",
                     .caption = cols[c].superior,
                     .lugar = {x, 360, 2 * kAnchoCaja + 60, 510},
                     .ajustada = true,
                     .negrita = true,
                     .alineacion = vbCenter,
                     .indice = 2 * c,
                     .encabezado = true});
        e.push_back({.nombre = "Titulo",
                     .caption = cols[c].inferior,
                     .lugar = {x, 870, 2 * kAnchoCaja + 60, 285},
                     .negrita = true,
                     .alineacion = vbCenter,
                     .indice = 2 * c + 1,
                     .encabezado = true});
        e.push_back({"LabelVH", "Valor histórico", {x, 1200, kAnchoCaja, 255}, false, false, vbCenter, c});
        e.push_back({"LabelVR", "Valor reajustado", {x + kAnchoCaja + 60, 1200, kAnchoCaja, 255}, false, false,
                     vbCenter, c});
    }
    // Placeholders until the rows are loaded.
    for (int f = 0; f < kMesesPPM; ++f) {
        e.push_back({"MesPago", f == 12 ? "PPMO Enero2022" : "Enero 2022", {kIzqMes, topFila(f), kAnchoMes, kAltoCaja},
                     false, false, vbLeftJustify, f});
        e.push_back({"Factor", "1,63", {kIzqFactor, topFila(f), kAnchoFactor, kAltoCaja}, false, false,
                     vbRightJustify, f});
    }
    // Index 13 under the same name MesPago; the loops that rewrite the month captions stop at 12
    // and leave this one alone.
    e.push_back({"MesPago", "TOTALES", {kIzqMes, topFila(kTotal), kAnchoMes, kAltoCaja}, false, true, vbLeftJustify,
                 kTotal});
    e.push_back({"Label4",
                 "Nota: Si no quiere ingresar el detalle de forma mensual, por favor ingrese el valor totalizado ya "
                 "actualizado en el mes de diciembre.",
                 {kIzqMes, 5880, 9600, 255}});
    if (resultados) {
        e.push_back({"Label5",
                     "Recuerde además que las empresas del régimen 14D8 no deben anotar el PPM pagado en el código 36 "
                     "del F22.",
                     {kIzqMes, 6180, 9600, 255}});
        const char* textos[] = {"Total PPM", "Remanente IEAM", "Total Código 36"};
        for (int k = 0; k < 3; ++k)
            e.push_back({"Label6", textos[k], {kIzqMes, 6600 + k * 360, kAnchoMes, 255}, false, true, vbLeftJustify, k});
    }
    return e;
}

// The 7 here and in the labels below must equal the number of kinds in kFilasPPM36, since loading
// and totalling go through the boxes by that number.
const DeclaracionCajas kCajas36 = cajas(kColumnas36, 7, true, 0);
// Seven kinds from 3000 in steps of 3300 end at 26100, far wider than the 15240 area, hence the
// content width of 26310. The labels are added in the lambda because they are computed.
const DeclaracionHoja kHoja36 = [] {
    DeclaracionHoja h{
        .nombre = "FormPagosProvisionales",
        .caption = "Pagos provisionales, según arts. 14 letra D) N° 3 letra (k) y 84 LIR ",
        .lugar = {0, 0, 15360, 9420},
        .colocacion = Colocacion::Centra,
        .encabezado = Encabezado::Ninguno,
        // The columns scroll sideways along the bottom edge.
        .areaDesplazable = {0, 0, 15240, 9000},
        .altoContenido = 8310,
        .anchoContenido = 26310,
    };
    h.etiquetas = etiquetas(kColumnas36, 7, true);
    return h;
}();
// Holds references to the objects defined just above, which live as long as the program, so a
// window can keep a reference to the variant.
const VariantePPM kVariante36{kFilasPPM36, kHoja36, kCajas36, true, 0};

// January to September of the income year are locked in the loan repayment's window.
constexpr int kPrimerMesPPMA = 9;
// Rows 0 to 8 come out as calculated boxes; rows 9 to 12, October to the following January, take
// typing.
const DeclaracionCajas kCajas1791 = cajas(kColumnas1791, 2, false, kPrimerMesPPMA);
const DeclaracionHoja kHoja1791 = [] {
    DeclaracionHoja h{
        .nombre = "Dbx288",
        .caption = "Pago de PPMA, por reintegro de préstamo tasa 0%",
        .lugar = {0, 0, 10050, 6780},
        .colocacion = Colocacion::Centra,
        .encabezado = Encabezado::Ninguno,
        .guardaAlCerrar = true,
    };
    h.etiquetas = etiquetas(kColumnas1791, 2, false);
    return h;
}();
// No result boxes and no code 36 in this variant: its figures reach the return through grabar.
const VariantePPM kVariante1791{kFilasPPMA1791, kHoja1791, kCajas1791, false, kPrimerMesPPMA};

// Table, key fields and item field of the month rows. The variant supplies the two key values and
// the item is the month number from 0 to 12.
const ConjuntoFilas kFilasMeses{"EDAXX2018", {"IDU", "CODIGOF22"}, "NUMITEM"};

// C1 holds the month's factor. Kind c, counted from 0, has its historic amount in C(2 + 2c) and
// its readjusted one in C(3 + 2c), so kind 1 uses C4 and C5.
QString columna(int c) { return QStringLiteral("C%1").arg(c); }
// A factor in the regional format, with its decimal comma ("1,063", "1"): every digit it has, as any
// stored number, never in exponent form.
QString textoFactor(double f) { return store::textoSinExponente(f); }

}  // namespace worksheets::pagosprovisionalesdetail

namespace worksheets {

namespace ppd = pagosprovisionalesdetail;

FormPagosProvisionales::FormPagosProvisionales(QWidget* owner) : FormPagosProvisionales(ppd::kVariante36, owner) {}

// The base class builds the window from the variant's two declarations; v_ keeps the variant
// because later steps still need its rows, its flag and its first open month.
FormPagosProvisionales::FormPagosProvisionales(const VariantePPM& v, QWidget* owner)
    : HojaCajas(v.hoja, v.cajas, owner), v_(v) {}

Dbx288::Dbx288(QWidget* owner) : FormPagosProvisionales(ppd::kVariante1791, owner) {}

platform::forms::TextBox* FormPagosProvisionales::historico(int col, int fila) const {
    // The historic months open the kind's block of 28, so row 13 gives their total.
    return caja(col * ppd::kPorColumna + fila);
}

platform::forms::TextBox* FormPagosProvisionales::reajustado(int col, int fila) const {
    // Skips the 14 historic boxes of the kind: kind 1, row 0 is box 28 + 14 = 42.
    return caja(col * ppd::kPorColumna + ppd::kFilas + fila);
}

QString FormPagosProvisionales::Mes(int indice) {
    static const char* const kNombres[12] = {"Enero ",  "Febrero ", "Marzo ",      "Abril ",   "Mayo ",      "Junio ",
                                             "Julio ",  "Agosto ",  "Septiembre ", "Octubre ", "Noviembre ", "Diciembre "};
    // Months 0 to 11 belong to the year before the tax year and month 12 is its January. With tax
    // year 2022, index 0 gives "Enero 2021" and index 12 "PPMO Enero 2022"; an index outside 0 to
    // 12 gives an empty text.
    if (indice >= 0 && indice < 12) return QString::fromLatin1(kNombres[indice]) + QString::number(gAnioTributario - 1);
    if (indice == 12) return QStringLiteral("PPMO Enero ") + QString::number(gAnioTributario);
    return {};
}

void FormPagosProvisionales::cargar() {
    const int n = v_.filas.columnas;
    // Unlocking enables all thirteen months of the kind, which suits the code 36 window, where
    // they all take typing; the loan window just locks.
    auto bloquear = [this](int col, bool bloqueada) {
        for (int f = 0; f < kMesesPPM; ++f) historico(col, f)->setEnabled(!bloqueada);
    };
    if (v_.codigo36) {
        // The global regime is worked out again before it is tested. The loan window tests it in
        // the branch below as it finds it.
        gRegimenIdpc = TipoRegimenTasa();
        if (gRegimenIdpc == 3) bloquear(0, true);
        // A legal entity pays no second-category nor artisan PPM; type 8 keeps the second category.
        if (ValorMonto(gRutCarpeta) >= 50000000) {
            // Kind 1 is locked first and opened again for type 8, so the order of these steps
            // matters; kind 3 stays locked for that type too.
            bloquear(1, true);
            bloquear(3, true);
            if (gTipoContribuyente == 8) bloquear(1, false);
        }
    } else if (gRegimenIdpc == 3) {
        bloquear(0, true);
    }
    // A month without its row shows its caption and factor too: leaving its box makes the row again.
    for (int f = 0; f < kMesesPPM; ++f) {
        // The calculated factor is a starting value: CargaDatos puts the stored C1 over it for the
        // months that have a row.
        factores_[size_t(f)] = Factores(f);
        MesPago(f)->setCaption(Mes(f));
        Factor(f)->setCaption(ppd::textoFactor(factores_[size_t(f)]));
    }
    for (int c = 0; c < n; ++c)
        for (int f = 0; f < ppd::kFilas; ++f) {
            // The amounts start at 0, totals row included, so that a month without a row does not
            // keep an earlier figure.
            ponerMonto(historico(c, f), 0);
            ponerMonto(reajustado(c, f), 0);
        }
    // The rows must exist before CargaDatos reads them, as that method fills boxes from what it
    // finds and creates nothing.
    if (!ExistenFilasPPM(v_.filas)) CrearFilasPPM(v_.filas);
    CargaDatos();
}

void FormPagosProvisionales::CargaDatos() {
    const int n = v_.filas.columnas;
    QStringList campos{QStringLiteral("C1")};
    // Two fields for each kind after C1: seven kinds read up to C15, two kinds up to C5.
    for (int c = 2; c <= 1 + 2 * n; ++c) campos << ppd::columna(c);
    // The month a row stands for: its item number 0..12; other rows are not shown.
    const auto mes = [](const QString& item) {
        // Blanks around the number are accepted; a text that is not a number, or one outside 0 to
        // 12, gives -1 and the row is skipped.
        bool ok = false;
        const int f = item.trimmed().toInt(&ok);
        return ok && f >= 0 && f < kMesesPPM ? f : -1;
    };
    std::vector<FilaGuardada> filas;
    // When the read fails the boxes keep the zeros and the calculated factors that cargar set.
    if (!leerFilasElegidas(
            conexionF22(), ppd::kFilasMeses,
            {QString::fromLatin1(v_.filas.idu), QString::fromLatin1(v_.filas.codigo)}, campos,
            [&](const QString& item) { return mes(item) >= 0; }, filas))
        return;
    for (const FilaGuardada& r : filas) {
        const int f = mes(r.numItem);
        MesPago(f)->setCaption(Mes(f));
        // From here on the stored factor is the one used to readjust, so a month goes on with the
        // factor its row was made with.
        factores_[size_t(f)] = r.valores.value(0).toDouble();
        Factor(f)->setCaption(ppd::textoFactor(factores_[size_t(f)]));
        for (int c = 0; c < n; ++c) {
            // The values come in the order of the fields asked for, with C1 at 0; kind 1 therefore
            // has its historic amount at 3 and its readjusted one at 4.
            ponerMonto(historico(c, f), r.valores.value(1 + 2 * c).toDouble());
            ponerMonto(reajustado(c, f), r.valores.value(2 + 2 * c).toDouble());
        }
    }
}

// Sums the months as the boxes show them, leaving the totals row out of the sum. In the code 36
// window, readjusted totals of 1000 and 500 with a remainder of 200 in code 829 give 1500 as total
// and 1700 as code 36.
void FormPagosProvisionales::totales() {
    const int n = v_.filas.columnas;
    double ppm = 0;
    for (int c = 0; c < n; ++c) {
        double h = 0, r = 0;
        for (int f = 0; f < kMesesPPM; ++f) {
            h += montoCaja(historico(c, f));
            r += montoCaja(reajustado(c, f));
        }
        ponerMonto(historico(c, ppd::kTotal), h);
        ponerMonto(reajustado(c, ppd::kTotal), r);
        ppm += r;
    }
    if (!v_.codigo36) return;
    const double remanente = codigoOCero(829);
    ponerMonto(TotalPPM(), ppm);
    ponerMonto(RemanenteIEAM(), remanente);
    ponerMonto(TotCod36(), ppm + remanente);
    // While a month is typed the figures are shown only; the leave stores code 36 with the month.
    if (!SeguimientoTecleo::enCurso()) GuardarCodigo(36, 1, ppm + remanente);
}

void FormPagosProvisionales::seguirCaja(int caja, int indice, double valor) {
    // Quotient and remainder by 28 undo the box order: box 30 is kind 1, month 2. A remainder
    // below 13 means a historic month, which leaves out totals and readjusted boxes.
    const int col = caja / ppd::kPorColumna;
    const int fila = caja % ppd::kPorColumna;
    // Uses the same double rounding as ValorActualizado so that the figure does not jump on
    // leaving. It is written before the base handler runs, so that totals made there already count
    // it.
    if (col < v_.filas.columnas && fila < kMesesPPM && fila >= v_.primerTecleado)
        ponerMonto(reajustado(col, fila), Redondear(Redondear(valor, 0) * factores_[size_t(fila)], 0));
    HojaCajas::seguirCaja(caja, indice, valor);
}

// The month is readjusted and stored before the base class handles the leave, so that totals made
// there find the new readjusted amount in its box.
bool FormPagosProvisionales::salirCaja(int i) {
    const int col = i / ppd::kPorColumna;
    const int fila = i % ppd::kPorColumna;
    const bool mesTecleado = col < v_.filas.columnas && fila < kMesesPPM && fila >= v_.primerTecleado;
    if (mesTecleado) {
        platform::forms::TextBox* t = caja(i);
        // A blank month counts as 0 and is stored as such, which is how an amount is cleared.
        if (t->Text().trimmed().isEmpty()) escribir(i, 0);
        // Text that is not an amount is refused by the box's own leave and stores nothing.
        if (leer(i)) ValorActualizado(col, fila);
    }
    return HojaCajas::salirCaja(i);
}

// Rounds the historic amount before applying the factor and again after it: 1234 with a factor of
// 1.063 gives 1311.742, kept as 1312. The rounded historic amount goes back to its box so that box
// and row agree.
void FormPagosProvisionales::ValorActualizado(int col, int fila) {
    const double historicoMes = Redondear(montoCaja(historico(col, fila)), 0);
    const double factor = factores_[size_t(fila)];
    const double reajustadoMes = Redondear(historicoMes * factor, 0);
    ponerMonto(historico(col, fila), historicoMes);
    ponerMonto(reajustado(col, fila), reajustadoMes);
    guardadatos(col, fila, historicoMes, reajustadoMes);
}

bool FormPagosProvisionales::guardadatos(int col, int fila, double historicoMes, double reajustadoMes) {
    // A month row that is missing is made again with its factor, so what was typed is kept.
    std::vector<std::pair<QString, QVariant>> alta{{QStringLiteral("C1"), Factores(fila)}};
    // A row made here starts with zeros in all its kinds; the two fields passed below carry the
    // kind just typed.
    for (int c = 2; c <= 1 + 2 * v_.filas.columnas; ++c) alta.emplace_back(ppd::columna(c), 0.0);
    return actualizarFilaPorItem(
        conexionF22(), ppd::kFilasMeses,
        {QString::fromLatin1(v_.filas.idu), QString::fromLatin1(v_.filas.codigo)}, QString::number(fila),
        {ppd::columna(2 + 2 * col), ppd::columna(3 + 2 * col)}, {historicoMes, reajustadoMes}, alta);
}

bool FormPagosProvisionales::grabar() {
    // Nothing is left to store for code 36, since totales has stored it already. The loan window
    // reads its totals row, so totales must have run after the last change; if 1791 cannot be
    // stored, 1792 is not tried.
    if (v_.codigo36) return true;
    return GuardarCodigo(1791, 1, montoCaja(reajustado(0, ppd::kTotal))) &&
           GuardarCodigo(1792, 1, montoCaja(reajustado(1, ppd::kTotal)));
}

}  // namespace worksheets
