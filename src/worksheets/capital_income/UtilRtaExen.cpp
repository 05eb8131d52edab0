/*
 * Builds and runs a calculator whose layout, boxes and arithmetic all come from one table of five
 * categories. The table yields the box and label declarations when the program starts, and the
 * window then finds its controls by the names in that table. Loading fills the limits and the OK
 * or NO label, and the recalculation compares each category's total with its limit under that
 * label. Clearing a category zeroes its boxes and recalculates. The position of a category in the
 * table is also its index in the limits and the clearing buttons, so the order must stay the same
 * throughout.
 */
#include "worksheets/capital_income/UtilRtaExen.h"

#include <vector>

#include "common/Conv32.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/SumasCapitales.h"
#include "parameters/ActualizacionParametros.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

namespace worksheets::utilrtaexendetail {
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

// A category: its title, its rows (box index and concept, top to bottom), the labels of its row
// totals, of its totals row (Positivo, Negativo, Incremento, Total), its verdict, its clear button
// and question, its limit in UTM and whether the increments count.
struct Categoria {
    const char* titulo;
    // The number is the index into CM_Pos, CM_Neg and CM_Inc, not the position on screen; the
    // position in this vector decides the latter.
    std::vector<std::pair<int, const char*>> filas;
    // Needs one label for each entry of filas, in the same order, because the layout and Calc
    // index both with the same row position.
    std::vector<const char*> totalesFila;
    std::array<const char*, 4> totales;
    const char* veredicto;
    const char* boton;
    const char* pregunta;
    double utm;
    bool conIncremento;
};

// The rows use the box indices 0 to 10 once each, which matches the eleven places of the control
// arrays. The table holds vectors and is therefore filled at run time, so it has to stay above the
// constants below that read it while they are being initialised.
const std::array<Categoria, 5> kCategorias = {{
    {"CAPITALES MOBILIARIOS (20 UTM)",
     {{0, " Intereses"}, {1, " Dividendos"}, {2, " Otros (Ben. de Fondos Mutuos, de Inversión)"}},
     {"Label12", "Label13", "Label14"},
     {"Label16", "Label17", "Label18", "Label15"},
     "LblExCapMob",
     "Command2",
     "¿Esta seguro de limpiar los datos de Capitales Mobiliarios?",
     20,
     true},
    {"FONDOS MUTUOS (30 UTM)",
     {{3, " Rent. rescate de Fdo. Mut. (no 42 bis y 57 bis)"}, {4, " Otros"}},
     {"Label32", "Label33"},
     {"Label36", "Label37", "Label38", "Label35"},
     "LblExFdoMut",
     "Command3",
     "¿Esta seguro de limpiar los datos de Fondos Mutuos?",
     30,
     true},
    {"CUENTA 2 (30 UTM)",
     {{5, " Cuenta de ahorro voluntario (Cta. 2)"}, {6, " Otros"}},
     {"Label49", "Label50"},
     {"Label52", "Label53", "Label54", "Label51"},
     "LblExCta2",
     "Command4",
     "¿Esta seguro de limpiar los datos de Cuenta 2?",
     30,
     true},
    {" APV INCISO 2 (30 UTM)",
     {{7, " Rentabilidad Retiro APV (Inc 2° 42 Bis)"}, {8, " Otros"}},
     {"Label67", "Label68"},
     {"Label70", "Label71", "Label72", "Label69"},
     "LblExAPV",
     "Command6",
     "¿Esta seguro de limpiar los datos de APV Inciso 2?",
     30,
     true},
    {"ENAJENACIONES DE ACCIONES O DS (20 UTM)",
     {{10, "Mayor Valor enaj. acciones (No art.107)"}, {9, "Mayor Valor enaj. DS (Régimen General)"}},
     {"Label56", "Label55"},
     {"Label40", "Label39", "Label21", "Label41"},
     "Label20",
     "Command5",
     "¿Esta seguro de limpiar los datos de ENAJENACIONES DE ACCIONES O DS?",
     20,
     false},
}};

constexpr int kAltoFila = 300;
// Column 0 holds the text; the money columns are reached as 1 + c, in the same order as the first
// three boxes and the four totals labels.
constexpr int kColumnas[5] = {120, 4560, 6060, 7560, 9060};  // Concepto, Positivo, Negativo, Incremento, Total
constexpr int kAnchoMonto = 1440;
constexpr int kTopInicio = 480;

// The top of each category: title, headers, its rows, totals, verdict.
int topCategoria(size_t k) {
    int top = kTopInicio;
    // The 4 counts the title, header, totals and verdict rows, and 60 is the gap between
    // categories. The first category has three rows, so the second starts at 480 + 7 * 300 + 60 =
    // 2640. Passing the number of categories is valid and gives the end of the last one, 10080.
    for (size_t i = 0; i < k; ++i) top += (int(kCategorias[i].filas.size()) + 4) * kAltoFila + 60;
    return top;
}
// The 2 skips the title and header rows, so the first row of the first category lies at 480 + 600
// = 1080. A row number equal to the row count gives the line just below the rows, which topTotales
// relies on.
int topFila(size_t k, size_t fila) { return topCategoria(k) + int(2 + fila) * kAltoFila; }
int topTotales(size_t k) { return topFila(k, kCategorias[k].filas.size()); }

const DeclaracionCajas kCajas = [] {
    // Tab order runs along each row and then down, in table order and not by box index: in the
    // sales category the boxes of index 10 come before those of index 9.
    DeclaracionCajas d;
    int tab = 0;
    for (size_t k = 0; k < kCategorias.size(); ++k)
        for (size_t f = 0; f < kCategorias[k].filas.size(); ++f) {
            const int i = kCategorias[k].filas[f].first;
            const char* const nombres[3] = {"CM_Pos", "CM_Neg", "CM_Inc"};
            // The increment box is created for the sales category too, although Calc leaves it out
            // of the sums there.
            for (int c = 0; c < 3; ++c)
                d.cajas.push_back({nombres[c],
                                   i,
                                   {kColumnas[1 + c], topFila(k, f), kAnchoMonto, kAltoFila - 15},
                                   TipoCaja::Monto,
                                   Destino::Ninguno,
                                   0,
                                   nullptr,
                                   0,
                                   tab++});
        }
    return d;
}();

constexpr int kAncho = 10800;
// The end of the last category plus 60, which is 10140; adding rows or categories to the table
// moves the button and the window height along with it.
const int kTopBoton = topCategoria(kCategorias.size()) + 60;

const DeclaracionHoja kHoja = [] {
    DeclaracionHoja h{
        .nombre = "UtilRtaExen",
        .caption = "Utilidad Rentas Exentas",
        .lugar = {0, 0, kAncho, kTopBoton + 900},
        .colocacion = Colocacion::CentrarModo0,
        .botones = {{"Command1", "Aceptar", {kAncho - 1500, kTopBoton, 1215, 375}, RolBoton::AceptarCierra}},
    };
    auto& e = h.etiquetas;
    // Labels without a name are fixed text; those with a name are the ones the window looks up
    // later to write into.
    e.push_back({nullptr, "Solo sueldo o L1+L3+L4+L5+L6 = 0", {120, 120, 3600, 255}, false, true});
    e.push_back({"LblOK", "OK", {3720, 120, 600, 255}, false, true});
    e.push_back({nullptr, "UTM", {6000, 120, 600, 255}, false, true});
    e.push_back({"LblUTM", "0", {6600, 120, 1200, 255}, false, true});
    const char* const encabezados[5] = {"Concepto", "Positivo", "Negativo", "Incremento", "Total"};
    for (size_t k = 0; k < kCategorias.size(); ++k) {
        const Categoria& c = kCategorias[k];
        const int top = topCategoria(k);
        e.push_back({nullptr, c.titulo, {120, top, 6000, 255}, false, true});
        // The concept column is wide and left-aligned, while the four money columns share one
        // width and are right-aligned above their amounts.
        for (int col = 0; col < 5; ++col)
            e.push_back({nullptr,
                         encabezados[col],
                         {kColumnas[col], top + kAltoFila, col ? kAnchoMonto : 4200, 255},
                         false,
                         false,
                         col ? vbRightJustify : vbLeftJustify});
        for (size_t f = 0; f < c.filas.size(); ++f) {
            e.push_back({nullptr, c.filas[f].second, {120, topFila(k, f) + 30, 4380, 255}});
            e.push_back({c.totalesFila[f], "0", {kColumnas[4], topFila(k, f), kAnchoMonto, kAltoFila - 15}, false,
                         false, vbRightJustify, -1, true});
        }
        const int tt = topTotales(k);
        e.push_back({nullptr, " Totales", {120, tt + 30, 4380, 255}, false, true});
        // The names follow the order positive, negative, increment, total, and Calc uses the same
        // positions 0 to 3 when it writes them.
        for (int col = 0; col < 4; ++col)
            e.push_back({c.totales[size_t(col)], "0", {kColumnas[1 + col], tt, kAnchoMonto, kAltoFila - 15}, false, true,
                         vbRightJustify, -1, true});
        // This caption is a placeholder that Calc replaces with one of its two verdicts.
        e.push_back({c.veredicto, "Exenta", {kColumnas[1], tt + kAltoFila + 30, 4500, 255}, false, true});
        // The category's clearing button, which asks first.
        h.botones.push_back({.nombre = c.boton,
                             .caption = "Limpiar",
                             .lugar = {kColumnas[4], tt + kAltoFila, kAnchoMonto, 300},
                             .aspecto = AspectoBoton::Comun});
    }
    return h;
}();

}  // namespace worksheets::utilrtaexendetail

namespace worksheets {

namespace dur = utilrtaexendetail;

// The control arrays and label pointers are filled by their member initialisers, which run after
// the base class has received both declarations and before this body, so the boxes can be written
// here.
UtilRtaExen::UtilRtaExen(QWidget* owner) : HojaCajas(dur::kHoja, dur::kCajas, owner) {
    for (auto* arr : {&CM_Pos, &CM_Neg, &CM_Inc})
        for (auto* t : *arr) ponerMonto(t, 0);
    // Buttons are kept in category order, which is why Command6 comes before Command5.
    for (size_t k = 0; k < dur::kCategorias.size(); ++k)
        limpiadores[k] = declarado<platform::forms::CommandButton>(dur::kCategorias[k].boton);
}

// The name is compared before the question is asked, so pressing a button that belongs to no
// category, such as Command1, raises no question. Any answer other than yes leaves the boxes as
// they were.
void UtilRtaExen::alPulsar(const QString& nombre, int) {
    // Each category's clearing button asks its own question first.
    for (size_t k = 0; k < dur::kCategorias.size(); ++k)
        if (nombre == QLatin1String(dur::kCategorias[k].boton) &&
            platform::MsgBox(QString::fromUtf8(dur::kCategorias[k].pregunta), platform::vbYesNo) ==
                platform::vbYes)
            limpiar(int(k));
}

// Prepares the two things Calc judges by, the caption of LblOK and the limits. Calc run before
// this would compare against limits of 0.
void UtilRtaExen::cargar() {
    const double utm = store::utmMensual(12);
    // The message does not stop the load: with a UTM of 0 every limit becomes 0, and only a total
    // of 0 or less can then count as exempt.
    if (utm == 0)
        platform::MsgBox(QStringLiteral("Obtenga parámetros on line y en aquellos meses que no exista un valor "
                                        "efectuar una proyección"),
                         platform::vbExclamation, gTituloMensaje);
    // The call fills three flags, of which only the one for several employers affects the label.
    bool uno = false, varios = false, otras = false;
    TraerNumEmpleadores(uno, varios, otras);
    // Only wage income from at most one employer, or no income taxed under the global tax.
    LblOK->setCaption(!HayRentasAfectasGlobal() && !varios ? QStringLiteral("OK") : QStringLiteral("NO"));
    mostrarMonto(*LblUTM, utm, Blanco::Ninguno);
    // With a UTM of 50,000 the limits are 1,000,000 for the first and last categories and
    // 1,500,000 for the three between them.
    for (size_t k = 0; k < limites.size(); ++k) limites[k] = dur::kCategorias[k].utm * utm;
}

// Asks nothing itself; the question belongs to alPulsar, so a direct call clears at once. The
// argument must be a table position from 0 to 4, as it is not checked.
void UtilRtaExen::limpiar(int categoria) {
    const dur::Categoria& c = dur::kCategorias[size_t(categoria)];
    for (const auto& [i, concepto] : c.filas) {
        ponerMonto(CM_Pos[size_t(i)], 0);
        ponerMonto(CM_Neg[size_t(i)], 0);
        if (c.conIncremento) ponerMonto(CM_Inc[size_t(i)], 0);
    }
    // Recalculating once after the last box is written brings the totals and the verdict in line
    // with the zeros.
    Calc();
}

// Recomputes every category from the boxes on each call and keeps no running sums, so it can be
// repeated freely.
void UtilRtaExen::Calc() {
    const auto v = [this](const platform::forms::TextBox* t) { return montoCaja(t); };
    const auto mostrar = [this](const char* nombre, double monto) {
        mostrarMonto(*etiqueta(nombre), monto, Blanco::Ninguno);
    };
    // The label's text is the only place this condition is kept, so the caption written in cargar
    // and the text compared here must stay identical.
    const bool ok = LblOK->Caption() == QLatin1String("OK");
    for (size_t k = 0; k < dur::kCategorias.size(); ++k) {
        const dur::Categoria& c = dur::kCategorias[k];
        double pos = 0, neg = 0, inc = 0;
        for (size_t f = 0; f < c.filas.size(); ++f) {
            const size_t i = size_t(c.filas[f].first);
            pos += v(CM_Pos[i]);
            neg += v(CM_Neg[i]);
            if (c.conIncremento) inc += v(CM_Inc[i]);
            // For example, 500,000 positive, 120,000 negative and 30,000 increment give 410,000;
            // in the sales category the same boxes give 380,000.
            const double fila = v(CM_Pos[i]) + (c.conIncremento ? v(CM_Inc[i]) : 0) - v(CM_Neg[i]);
            mostrar(c.totalesFila[f], fila);
        }
        mostrar(c.totales[0], pos);
        mostrar(c.totales[1], neg);
        // The increment total of the sales category is not written and keeps the "0" of its
        // declaration.
        if (c.conIncremento) mostrar(c.totales[2], inc);
        const double total = pos + (c.conIncremento ? inc : 0) - neg;
        mostrar(c.totales[3], total);
        // A total exactly at the limit is exempt, and so is a negative one, but a label other than
        // OK makes every category taxable whatever its amount.
        etiqueta(c.veredicto)
            ->setCaption(total <= limites[k] && ok ? QStringLiteral("RENTA EXENTA LINEA 8") : QStringLiteral("RENTA AFECTA"));
    }
}

}  // namespace worksheets
