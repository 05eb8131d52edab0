#include "worksheets/capital_income/Dbx026_2018.h"

#include <cmath>
#include <vector>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/FuncionesF22.h"
#include "engine/RentasExentas.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx026detail {
using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;

constexpr int kGrupo = 27;
constexpr int kIzqCol = 4680;
constexpr int kAnchoCol = 1020;
constexpr int kTopEncabezado = 480;
constexpr int kAltoNivel = 450;
constexpr int kTopFilas = kTopEncabezado + 5 * kAltoNivel;
constexpr int kAltoFila = 315;
constexpr int kTopOculto = 9000;  // the two hidden rows, designed below the visible area

// The rows as shown, top to bottom: control number and caption; the two hidden rows last (they
// hold "0" and count in the totals).
struct FilaVisible {
    int numero;
    const char* caption;
};
const FilaVisible kFilas[] = {
    {2, "Retiros Exentos"},
    {3, "Dividendos Exentos"},
    {4, "Excedentes de Libre disposición"},
    {5, "Dividendos (Exento art 57 LIR)"},
    {7, "Fondos Mutuos (Exento Art 57 LIR)"},
    {8, "Enaj. Acciones y/o Derechos Sociales (Exento Art 57 LIR)"},
    {9, "Depósitos y Otros Cap. Mobiliarios (Exento art 57 LIR)"},
    {10, "Retiro CAV o cuenta 2 (Exento Art 57 LIR)"},
    {11, "Retiro APV, art 42 bis inciso 2° LIR (Exento Art 57 LIR)"},
    {12, "Otras Rentas"},
    {1, "Beneficios FI o FM Ley 20.712 Exentos"},
    {6, "Beneficios FI o FM Ley 20.712 (Exento Art 57 LIR)"},
};
constexpr int kFilasVisibles = 10;

int topFila(int numero) {
    for (int k = 0; k < 12; ++k)
        if (kFilas[k].numero == numero)
            return k < kFilasVisibles ? kTopFilas + k * kAltoFila : kTopOculto + (k - kFilasVisibles) * kAltoFila;
    return 0;
}

// The art. 57 rows and the exempt-income item each shows.
struct FilaExenta {
    int numero;
    const char* item;
};
const FilaExenta kExentas[] = {
    {7, "07 Fondos Mutuos"},
    {8, "07 Enaj. de Acc y/o DS"},
    {9, "07 Depósitos y Otros C.Mob."},
    {10, "07 Retiro  CAV (cta 2)"},
    {11, "07 Retiro APV, Art 42 bis inc 2º LIR"},
};

// The company rows' boxes and the selector of each: box index, TotalEDAXX2018Caso selector.
const std::pair<int, int> kCasos[] = {{0, 2}, {5, 11}, {6, 12}, {8, 13}, {9, 14}};

// Tab order: columns 1 to 9 of withdrawals then dividends, column 0 of both, "Otras Rentas", the
// hidden fund-benefit box, then (after the buttons) columns 10 and 11 of both rows.
int tabDe(int numero, int col) {
    if (numero == 2 || numero == 3) {
        const int fila = numero - 2;
        if (col >= 1 && col <= 9) return 1 + fila * 9 + (col - 1);
        if (col == 0) return 19 + fila;
        return 30 + fila * 2 + (col - 10);
    }
    if (numero == 12 && col == 0) return 21;
    if (numero == 1 && col == 0) return 22;
    return 40;
}

Caja caja(int numero, int col) {
    static const char* const kNombres[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                           "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
    Caja c{kNombres[numero - 1], col, {kIzqCol + col * kAnchoCol, topFila(numero), kAnchoCol, kAltoFila},
           TipoCaja::Calculada};
    c.tabIndex = tabDe(numero, col);
    c.visible = numero != 1 && numero != 6;
    if ((numero == 1 || numero == 2 || numero == 3) && col == 0) {
        c.tipo = TipoCaja::Apertura;
        c.hija = "Dbx255";
    } else if (numero == 2 || numero == 3) {
        c.tipo = TipoCaja::GuardaAlSalir;  // stored by the worksheet itself: only the boxes left
    } else if (numero == 12 && col == 0) {
        // Backspace computes on the text before the key, then deletes and moves on: the totals lag
        // behind the deletion until the next computation.
        c = cajaMontoDetalle("Text12", 0, c.lugar, "otros_lin8", kGrupo, true);
        c.tabIndex = tabDe(numero, col);
        c.retrocesoCalculaAntes = true;
    }
    return c;
}

const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (int n = 1; n <= 12; ++n)
        for (int col = 0; col < 12; ++col) d.cajas.push_back(caja(n, col));
    return d;
}();

// A stacked header cell: columns desde..hasta, levels nivel..nivelHasta (0 at the top).
struct Celda {
    const char* texto;
    int desde, hasta, nivel, nivelHasta;
};
const Celda kCeldas[] = {
    {"Monto", 0, 0, 0, 4},
    {"Saldo Acumulado de Créditos (SAC)", 1, 11, 0, 0},
    {"Acumulados a contar del 01.01.2017", 1, 7, 1, 1},
    {"Acumulados hasta el 31.12.2016", 8, 10, 1, 1},
    {"Crédito Impuesto tasa adicional Ex-art. 21 LIR", 11, 11, 1, 4},
    {"Según tasa de crédito vigente (factor %)", 1, 6, 2, 2},
    {"Crédito IPE", 7, 7, 2, 4},
    {"Según TEF o TEX", 8, 9, 2, 3},
    {"Crédito IPE", 10, 10, 2, 4},
    {"No Sujetos a Restitución hasta el 31.12.2019", 1, 2, 3, 3},
    {"No Sujetos a Restitución a contar del 01.01.2020", 3, 4, 3, 3},
    {"Sujetos a Restitución", 5, 6, 3, 3},
    {"Sin Derecho a Devolución", 1, 1, 4, 4},
    {"Con Derecho a Devolución", 2, 2, 4, 4},
    {"Sin Derecho a Devolución", 3, 3, 4, 4},
    {"Con Derecho a Devolución", 4, 4, 4, 4},
    {"Sin Derecho a Devolución", 5, 5, 4, 4},
    {"Con Derecho a Devolución", 6, 6, 4, 4},
    {"Sin Derecho a Devolución", 8, 8, 4, 4},
    {"Con Derecho a Devolución", 9, 9, 4, 4},
};

constexpr int kTopTotal = kTopFilas + kFilasVisibles * kAltoFila + 60;
constexpr int kAncho = kIzqCol + 12 * kAnchoCol + 240;
constexpr int kTopBotones = kTopTotal + 480;

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "Dbx026_2018",
        .caption = "Rentas Exentas de Impuesto Global Complementario",
        .lugar = {0, 0, kAncho, kTopBotones + 900},
        .colocacion = Colocacion::CentrarModo0,
        .encabezado = Encabezado::LineaActual,
        .botones = {{"Cancel", "Cancelar", {kAncho - 2700, kTopBotones, 1215, 375}, RolBoton::Cancelar},
                    {"Ok", "Aceptar", {kAncho - 1440, kTopBotones, 1215, 375}, RolBoton::AceptarGuarda}},
    };
    for (const Celda& c : kCeldas)
        h.etiquetas.push_back({nullptr,
                               c.texto,
                               {kIzqCol + c.desde * kAnchoCol, kTopEncabezado + c.nivel * kAltoNivel,
                                (c.hasta - c.desde + 1) * kAnchoCol, (c.nivelHasta - c.nivel + 1) * kAltoNivel},
                               true,
                               false,
                               vbCenter,
                               -1,
                               true});
    for (int k = 0; k < kFilasVisibles; ++k)
        h.etiquetas.push_back({nullptr, kFilas[k].caption, {120, topFila(kFilas[k].numero) + 30, kIzqCol - 180, 255}});
    h.etiquetas.push_back({nullptr, "Total", {120, kTopTotal + 30, kIzqCol - 180, 255}, false, true});
    for (int col = 0; col < 12; ++col)
        h.etiquetas.push_back({"tot",
                               "0",
                               {kIzqCol + col * kAnchoCol, kTopTotal, kAnchoCol, kAltoFila},
                               false,
                               true,
                               platform::forms::vbRightJustify,
                               col,
                               true});
    return h;
}();

}  // namespace worksheets::dbx026detail

namespace worksheets {

namespace d026 = dbx026detail;
using platform::forms::TextBox;

Dbx026_2018::Dbx026_2018(QWidget* owner) : HojaCajas(d026::kHoja, d026::kCajas, owner) {
    static const char* const kNombres[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                           "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
    for (int n = 1; n <= 12; ++n) {
        for (int col = 0; col < kColumnas; ++col) {
            TextBox* t = cajaDe(kNombres[n - 1], col);
            Text[size_t(n - 1)][size_t(col)] = t;
            const bool enfocable = n == 2 || n == 3 || (col == 0 && (n == 12 || n == 1));
            t->setEnabled(enfocable);
            t->setAlignment(platform::forms::vbRightJustify);
            if (n == 2 || n == 3) t->setLocked(true);
            const bool blanca = (n == 12 && col == 0) || (n == 1 && col == 0) ||
                                (col == 0 && (n == 4 || (n >= 7 && n <= 11))) || n == 5 || n == 6 ||
                                (n == 7 && col == 2);
            t->setBackColor(blanca ? platform::forms::vbWhite : platform::forms::vbButtonFace);
            // The boxes that open a company grid show in dark blue.
            if (col == 0 && n <= 3) t->setForeColor(0xC00000);
        }
    }
}

void Dbx026_2018::cargar() {
    if (TotLin) TotLin->setVisible(false);
    TVDBX026NEW();
    // The window opens on column 1 of the withdrawals.
    fila(2)[1]->setFocus();
}

void Dbx026_2018::TVDBX026NEW() {
    for (int col = 0; col < kColumnas; ++col) {
        for (Fila& f : Text) ponerMonto(f[size_t(col)], 0);
        mostrarMonto(*tot[size_t(col)], 0, Blanco::Ninguno);
    }
    ponerMonto(fila(12)[0], detalleOCero("otros_lin8", d026::kGrupo));
    // The company sums in the window's amount form ("(50)" for a negative, which a box stored on
    // leaving would write "-50"); each box takes the number from its text once.
    for (const auto& [col, selector] : d026::kCasos) {
        fila(2)[size_t(col)]->setText(
            textoMonto(TotalEDAXX2018Caso(QStringLiteral("01"), QString(), selector)));
        fila(3)[size_t(col)]->setText(
            textoMonto(TotalEDAXX2018Caso(QStringLiteral("02"), QStringLiteral("DIV"), selector)));
    }
    double r[6] = {0, 0, 0, 0, 0, 0};
    CalculaRentasExentas(QStringLiteral("07 Excedente Libre Disposición"), r[0], r[1], r[2], r[3], r[4], r[5]);
    ponerMonto(fila(4)[0], r[0]);
    if (!ExistenRentasEmpresa() && TotalDividendosIDU02() <= 20 * store::utmMensual(12)) {
        std::array<double, 18> s{};
        SumaEDAXX2018PorTipo(QStringLiteral("02"), QString(), s);
        // s[0] = C1 + C2 + C3 + C4, s[k] = C(k + 4).
        const auto c = [&s](int k) { return s[size_t(k - 4)]; };
        const double v[kColumnas] = {s[0], c(7), c(8), c(9), c(10), c(11), c(12), c(15), c(16), c(17), c(20), c(21)};
        for (int col = 0; col < kColumnas; ++col) ponerMonto(fila(5)[size_t(col)], v[col]);
    }
    for (const d026::FilaExenta& f : d026::kExentas) {
        CalculaRentasExentas(QString::fromUtf8(f.item), r[0], r[1], r[2], r[3], r[4], r[5]);
        for (int col = 0; col < 6; ++col) ponerMonto(fila(f.numero)[size_t(col)], r[col]);
    }
    Calc();
}

// The totals of the amounts the boxes hold, the off-screen rows included.
void Dbx026_2018::Calc() {
    for (int col = 0; col < kColumnas; ++col) {
        double suma = 0;
        for (const Fila& f : Text) suma += montoCaja(f[size_t(col)]);
        mostrarMonto(*tot[size_t(col)], suma, Blanco::Ninguno);
    }
}

// A withdrawal or dividend box left: its absolute value, stored at once under its column's name
// (columns 1 to 9: the names the taxpayer's database holds). Column 0 of the dividends keeps its text.
bool Dbx026_2018::salirCaja(int i) {
    const Caja& c = cajas()->declaracion(i);
    const QString nombre = QString::fromLatin1(c.nombre);
    const bool retiros = nombre == QLatin1String("Text2");
    if (!retiros && nombre != QLatin1String("Text3")) return HojaCajas::salirCaja(i);
    const bool guardada = c.indice >= 1 && c.indice <= 9;
    const QString detalle = QStringLiteral("%1%2")
                                .arg(retiros ? QStringLiteral("DETL10RETEXEN0") : QStringLiteral("DETL10DIVEXEN0"))
                                .arg(c.indice);
    if (!leer(i) || caja(i)->Text().trimmed().isEmpty()) {
        // Nothing is stored: the box shows again the amount it held (what its rows gave it at load,
        // or what was last stored), and the totals follow it.
        cajas()->devolverGuardado(i);
        Calc();
        return true;
    }
    if (c.indice > 0 || retiros) escribir(i, std::abs(valor(i)));
    // A store that fails (it has said why) keeps nothing of the typing: the amount held before again.
    if (guardada && !GuardarDetalle(detalle, d026::kGrupo, QString::number(valor(i), 'f', 0), 1))
        cajas()->devolverGuardado(i);
    Calc();
    return true;
}

pages::Propiedades Dbx026_2018::propiedadesHijaCaja(int i) const {
    const QString nombre = QString::fromLatin1(cajas()->declaracion(i).nombre);
    const bool retiros = nombre == QLatin1String("Text2");
    const bool fondos = nombre == QLatin1String("Text1");
    return {{QStringLiteral("xIDU05"), retiros ? QStringLiteral("01") : QStringLiteral("02")},
            {QStringLiteral("Tipo"), retiros ? QString() : (fondos ? QStringLiteral("FM") : QStringLiteral("DIV"))}};
}

// The withdrawal and dividend grids reload the whole worksheet, saved or not; the fund benefits do not.
void Dbx026_2018::trasHijaCaja(int i, bool) {
    if (QString::fromLatin1(cajas()->declaracion(i).nombre) != QLatin1String("Text1")) TVDBX026NEW();
}

bool Dbx026_2018::grabar() {
    const auto t = [this](int col) { return montoDe(*tot[size_t(col)]); };
    const bool cero = gMarcaCodigo68 || gImpuestoAdicional;
    const std::pair<int, double> codigos[] = {{1633, t(5)},
                                              {1105, t(6)},
                                              {1634, t(3) + t(1) + t(8)},
                                              {606, t(4) + t(9) + t(2)},
                                              {152, t(0)}};
    for (const auto& [codigo, valor] : codigos)
        if (!GuardarCodigo(codigo, 1, cero ? 0 : valor)) return false;
    return true;
}

}  // namespace worksheets
