/*
 * Runs the worksheet of line-9 sales on four tabs: data entry, "Recuadro 4", compensation and
 * summary. The sale rows are checked and stored first; the other tabs are then computed from the
 * database, not from the grid. The position of the decision list and the additional-tax flags
 * choose which rows of "Recuadro 4" receive figures and how the summary is split. Summary figures
 * pass through the Text1 boxes, which GrabaResumen reads back to store them, so CargaResumen has
 * to fill them before a save can keep fresh values.
 */
#include "worksheets/share_sales/Dbx276.h"

#include <array>
#include <map>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/SumasCapitales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/GrillaCompensacion.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"
#include "worksheets/share_sales/ResumenTiposVenta.h"
#include "worksheets/share_sales/VentaValores.h"

namespace worksheets::dbx276detail {
using platform::forms::Twips;

constexpr int kGrupo = 4;
// The frame of tab t is t + 1.
constexpr int kMarcoRecuadro = 2, kMarcoResumen = 4;

// Decides when a row takes its type's sums: IgcOIa with decision 0 or under additional tax,
// Devengada with decision 1 and Percibida with decision 0, both only without additional tax.
// Ninguna rows are not computed here.
enum class Regla { IgcOIa, Devengada, Percibida, Ninguna };

// One row of "Recuadro 4": its boxes and codes by column (count, sale, cost, gain); -1 for none.
struct FilaRecuadro {
    // A missing box is -1 while a missing code is 0. Both occur only in Ninguna rows, which
    // calcularRecuadro4 skips; giving such a row another rule would send box -1 and code 0 on to
    // be shown and stored.
    const char* rotulo;
    int top;
    std::array<int, 4> cajas;
    std::array<int, 4> codigos;
    int tipo;
    Regla regla;
};
// The position within each array is the column, whatever the box number. The row with boxes 27,
// 26, 25, 24 therefore shows its count in box 27 and its gain in box 24.
const FilaRecuadro kFilas[] = {
    {"Opción por IGC o IA sobre rentas percibidas según Línea 8", 1020, {0, 1, 2, 3}, {1067, 1068, 1069, 1070}, 0,
     Regla::IgcOIa},
    {"Opción por IGC a Reliquidar sobre renta devengada según Línea 24", 1380, {4, 5, 6, 7},
     {1071, 1072, 1073, 1074}, 0, Regla::Devengada},
    {"Régimen Art. 107 LIR", 1740, {8, 9, -1, -1}, {796, 801, 0, 0}, 0, Regla::Ninguna},
    {"Opción por IGC o IA sobre rentas percibidas según Línea 8", 3000, {10, 11, 12, 13}, {1076, 1077, 1078, 1079},
     1, Regla::IgcOIa},
    {"Opción por IGC a Reliquidar sobre renta devengada según Línea 24", 3360, {14, 15, 16, 17},
     {1080, 1081, 1082, 1083}, 1, Regla::Devengada},
    {"IGC o IA sobre rentas percibidas según Línea 8", 4620, {18, 19, 20, 21}, {1084, 1085, 1086, 1087}, 2,
     Regla::Percibida},
    {"Opción por IGC a reliquidar sobre renta devengada según línea 24", 4980, {27, 26, 25, 24},
     {1128, 1129, 1130, 1131}, 2, Regla::Devengada},
    {"Régimen Art. 107 LIR", 5340, {22, 23, -1, -1}, {1088, 1089, 0, 0}, 2, Regla::Ninguna},
};
// The heading row of each block: its top and the caption of the count column.
const std::pair<int, const char*> kBloques[] = {
    {330, "N° Acciones Vendidas"},
    {2220, "N° de Operaciones de Derechos Sociales Vendidos"},
    {3840, "N° Cuota de Fondos Mutuos y/o Fondo de Inversión Vendidas"},
};
const char* const kColumnas[] = {"Monto Total Venta Actualizado", "Costo de Venta Total Actualizado",
                                 "Mayor o Menor valor determinado"};
constexpr int kIzqColumna[4] = {6360, 8520, 10680, 12840};
constexpr int kAnchoColumna = 1500;

// The summary: the row of each box and its caption (the reliquidation one is set with the tab).
struct FilaResumen {
    int caja;
    int top;
    const char* rotulo;
    bool negrita;
};
const FilaResumen kResumen[] = {
    {0, 840, "Parte del Mayor Valor percibido  ", false},
    {1, 1200, "Saldo de Renta Devengada a declarar en los ejercicios siguientes", false},
    {2, 1560, "Mayor Valor Neto por Enaj. de Acciones, Derechos Sociales y Cuotas de FI/FM ", false},
    {10, 1920, "Renta percibida en el ejercicio por enajenaciones en años anteriores", false},
    {3, 2640, nullptr, false},
    {4, 3000, "Renta devengada  efectuada por contribuyentes de IA", false},
    {5, 3720, "M.V. por Enajenación deAcciones, Derechos Sociales y Cuotas de FI/FM ", false},
    {6, 4440, "Contribuyente solo de art22 y/o 42 n° 1", false},
    {7, 4800, "20 UTM", false},
    {8, 5160, "Renta Neta", false},
    {9, 5520, "Aplica Exención art 57 LIR", false},
};
const std::pair<int, const char*> kSecciones[] = {
    {330, "A). Enajenación a Personas No relacionadas"},
    {585, "1.- Tributación sobre la Base de Renta Percibida"},
    {2340, "2.- Tributación sobre la Base de Renta Devengada"},
    {3420, "B). Enajenación a Personas Relacionadas"},
    {4140, "C). Exención art 57 LIR"},
};

// Text1 boxes get tab positions 40 to 50 and the linea boxes 10 to 37, so the two ranges do not
// overlap. The boxes are declared in the order of the tables, which differs from their indices:
// Text1 10 comes fourth.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    for (const FilaResumen& f : kResumen) {
        // Boxes 3 and 10 are the two the user types; each is tied to its own detail value. The
        // other summary boxes are computed and have no store destination of their own, so only
        // GrabaResumen writes them.
        const bool tipeada = f.caja == 3 || f.caja == 10;
        d.cajas.push_back({.nombre = "Text1",
                           .indice = f.caja,
                           .lugar = {8400, f.top, 1800, 285},
                           .tipo = tipeada ? TipoCaja::GuardaAlSalir : TipoCaja::Calculada,
                           .destino = tipeada ? Destino::Detalle : Destino::Ninguno,
                           .detalle = f.caja == 3 ? "RESA2V1" : (f.caja == 10 ? "RESA1V4" : nullptr),
                           .grupo = tipeada ? kGrupo : 0,
                           .tabIndex = 40 + f.caja,
                           .teclado = tipeada ? Teclado::Monto : Teclado::Libre,
                           .marco = kMarcoResumen,
                           .retrocesoCalcula = true});
    }
    for (const FilaRecuadro& f : kFilas)
        for (int k = 0; k < 4; ++k) {
            // The Art. 107 rows have no cost or gain column, so no control is created for them.
            if (f.cajas[size_t(k)] < 0) continue;
            d.cajas.push_back({.nombre = "linea",
                               .indice = f.cajas[size_t(k)],
                               .lugar = {kIzqColumna[k], f.top, kAnchoColumna, 285},
                               .tipo = TipoCaja::Calculada,
                               .tabIndex = 10 + f.cajas[size_t(k)],
                               .marco = kMarcoRecuadro});
        }
    return d;
}();

// A code as the caption left of its box (the texts live as long as the declaration).
const char* textoCodigo(int codigo) {
    // The declaration keeps bare pointers, so the text must outlive it and stay in place. Nodes of
    // a std::map do not move when others are inserted, and a text is filled only once, so pointers
    // already handed out remain valid. A vector would not give this.
    static std::map<int, QByteArray> textos;
    QByteArray& t = textos[codigo];
    if (t.isEmpty()) t = QByteArray::number(codigo);
    return t.constData();
}

std::vector<Etiqueta> rotulos() {
    using platform::forms::vbRightJustify;
    std::vector<Etiqueta> v;
    // "Recuadro 4": headings, row captions and the code printed left of each box.
    int indice3 = 0;
    // Label3 indices follow the order of the calls. The three blocks make five labels each and
    // take 0 to 14; the first row's caption is 15 and its codes 16 to 19. Inserting a label
    // renumbers those after it.
    const auto rotulo = [&v, &indice3](const char* texto, Twips t, bool negrita, bool ajustada = false,
                                       int alineacion = platform::forms::vbLeftJustify) {
        v.push_back({.nombre = "Label3",
                     .caption = texto,
                     .lugar = t,
                     .ajustada = ajustada,
                     .negrita = negrita,
                     .alineacion = alineacion,
                     .indice = indice3++,
                     .marco = kMarcoRecuadro});
    };
    for (const auto& [top, cuenta] : kBloques) {
        rotulo("Régimen Tributario de la LIR", {240, top + 240, 5000, 255}, true);
        rotulo(cuenta, {kIzqColumna[0], top, kAnchoColumna + 300, 720}, true, true);
        for (int k = 0; k < 3; ++k)
            rotulo(kColumnas[k], {kIzqColumna[k + 1], top, kAnchoColumna + 300, 720}, true, true);
    }
    for (const FilaRecuadro& f : kFilas) {
        rotulo(f.rotulo, {240, f.top + 30, 5400, 255}, false);
        for (int k = 0; k < 4; ++k)
            if (f.codigos[size_t(k)] > 0)
                rotulo(textoCodigo(f.codigos[size_t(k)]), {kIzqColumna[k] - 600, f.top + 30, 540, 255}, false,
                       false, vbRightJustify);
    }
    // "Resumen".
    for (const auto& [top, texto] : kSecciones)
        v.push_back(
            {.caption = texto, .lugar = {240, top, 7800, 255}, .negrita = true, .marco = kMarcoResumen});
    // Box 3 has a null caption and is passed over here. Label1 13, added below at 2640 + 30, takes
    // its place and receives its text when the summary tab is opened.
    for (const FilaResumen& f : kResumen)
        if (f.rotulo)
            v.push_back({.caption = f.rotulo, .lugar = {240, f.top + 30, 7800, 255}, .marco = kMarcoResumen});
    v.push_back({.nombre = "Label1", .lugar = {240, 2670, 7800, 255}, .indice = 13, .marco = kMarcoResumen});
    return v;
}

const DeclaracionHoja kHoja = declararHojaVentas(
    "Dbx276",
    {
        {"Ingreso Datos", 1},
        {"Recuadro 4", kMarcoRecuadro,
         "Enajenación de Acciones, Derechos Sociales, Cuotas de FFMM y/o de Inversión para contribuyentes de IGC o IA"},
        {"Compensación de M.V.", 3},
        {"Resumen", kMarcoResumen, "MAYOR VALOR ENAJENACIÓN DE ACCIONES Y DERECHOS SOCIALES"},
    },
    rotulos());

// Amounts are stored as whole units, without decimals or exponent.
QString entero(double v) { return QString::number(v, 'f', 0); }

// The non-related sales of each type: count, shares, price, cost, gain.
struct SumasTipo {
    double cuenta = 0, acciones = 0, precio = 0, costo = 0, mayorValor = 0;
};

}  // namespace worksheets::dbx276detail

namespace worksheets {

using namespace platform::forms;
namespace d276 = dbx276detail;

// Sums the unrelated line-9 sales by type in one query, then hands those sums to the rows of the
// table. A type with no sales has no group in the result and keeps its initial zeros. Nothing is
// shown or stored here; the caller gets box, code and value together.
std::vector<FiguraRecuadro4> calcularRecuadro4(platform::db::Connection& cn, int decision, bool impuestoAdicional) {
    std::array<d276::SumasTipo, 3> s{};
    for (platform::db::Recordset rs = cn.query(QStringLiteral(R"sql(
            SELECT TENAJ, Count(NACC), Sum(NACC), Sum(VPRECIO), Sum(VCOSTO), Sum(VMMVALOR)
              FROM ENAJENACIONES
             WHERE RELA = 'NO' AND LINEA = 9 AND TENAJ IN (0, 1, 2)
             GROUP BY TENAJ)sql"));
         !rs.eof(); rs.moveNext()) {
        const int t = rs.field(0).toInt();
        if (t < 0 || t > 2) continue;
        s[size_t(t)] = {rs.field(1).toDouble(), rs.field(2).toDouble(), rs.field(3).toDouble(),
                        rs.field(4).toDouble(), rs.field(5).toDouble()};
    }
    std::vector<FiguraRecuadro4> r;
    for (const d276::FilaRecuadro& f : d276::kFilas) {
        bool toma = false;
        switch (f.regla) {
            case d276::Regla::IgcOIa: toma = decision == 0 || impuestoAdicional; break;
            case d276::Regla::Devengada: toma = decision == 1 && !impuestoAdicional; break;
            case d276::Regla::Percibida: toma = decision == 0 && !impuestoAdicional; break;
            // This continue acts on the loop over the rows, not on the switch, so an Art. 107 row
            // adds no figure and its boxes and codes are left alone.
            case d276::Regla::Ninguna: continue;
        }
        const d276::SumasTipo& t = s[size_t(f.tipo)];
        // Rights count their operations; shares and quotas the number sold.
        const double valores[4] = {f.tipo == 1 ? t.cuenta : t.acciones, t.precio, t.costo, t.mayorValor};
        // A row that is not taken still yields its four figures, as 0. That way, changing the
        // decision from 0 to 1 overwrites the codes stored for the earlier choice instead of
        // leaving both options filled.
        for (int k = 0; k < 4; ++k) r.push_back({f.cajas[size_t(k)], f.codigos[size_t(k)], toma ? valores[k] : 0});
    }
    return r;
}

// All boxes start at 0, including the Art. 107 ones that calcularRecuadro4 does not reach. Text1 6
// and 9 also show 0 until CargaResumen writes "SI" or "NO" in them.
Dbx276::Dbx276(QWidget* owner)
    : HojaVentas(d276::kHoja, d276::kCajas, owner, TipoColumna::Monto, 2) {
    for (const d276::FilaRecuadro& f : d276::kFilas)
        for (int c : f.cajas)
            if (c >= 0) ponerMonto(casilla(c), 0);
    for (int i = 0; i <= 10; ++i) ponerMonto(Text1(i), 0);
}

// The decision is loaded ahead of CargaResumen, which depends on the list's position. The error
// mark is cleared last, so the window opens without one.
void Dbx276::cargar() {
    tabs->seleccionar(0);
    cargarDecision(decision);
    Calc();
    CargaGrilla2();
    CargaResumen();
    ErrorAlGrabar = 0;
}

// Only the sales grid reacts to a change of row; a call for another grid is ignored.
void Dbx276::pasoFila(Grilla& g, int fila) {
    if (&g == &ventas()) pasoFilaVenta(g, fila);
}

// Every row of the grid (marked rows aside) before anything is stored: the year of its date and its
// received amount against the readjusted price.
bool Dbx276::ValidaDatos() {
    const Grilla& g = ventas();
    const QString anio = QString::number(gAnioTributario - 1);
    // The range leaves out the fixed heading rows and the entry row at the bottom.
    for (int r = g.grilla().filasFijas; r < g.filaEntrada(); ++r) {
        if (g.filaMarcada(r)) continue;
        const QString fec = g.GrPartic->TextMatrix(r, kColFecha).trimmed();
        QString problema;
        if (!fec.isEmpty() && !leerFechaVenta(fec, gAnioTributario - 1).mensaje.isEmpty())
            problema = QString::fromUtf8("Ingreso de datos, columna Fecha de Enajenación, el año debe ser ") + anio;
        else if (g.monto(r, kColMontoPercibido) > g.monto(r, kColPrecioAct))
            problema = QStringLiteral("Ingreso de datos, Monto Percibido no puede ser mayor al Precio Actualizado.");
        if (!problema.isEmpty()) {
            mensaje(problema);
            ErrorAlGrabar = 1;
            return false;
        }
    }
    ErrorAlGrabar = 0;
    return true;
}

// The rows, the decision and the summary as shown, in one save; a refused row stores nothing.
bool Dbx276::GrDbx276() {
    Grilla& g = ventas();
    // The checks run in this order and before the transaction opens: the pending edit is confirmed
    // first, so that the row checks see it.
    if (!g.confirmarPendiente() || !g.validarFilas() || !ValidaDatos()) return false;
    return enUnaTransaccion([this, &g] { return g.guardarFilas() && guardarDecision(decision) && GrabaResumen(); });
}

// Without a choice in the list, boxes and codes stay as they were. Otherwise one set of figures is
// both shown and stored, so the screen and the codes come from the same computation. Either flag,
// gImpuestoAdicional or gMarcaCodigo68, counts as additional tax.
void Dbx276::CargaPestana2() {
    const int i = CmbDTMV->ListIndex();
    if (i < 0) return;
    const std::vector<FiguraRecuadro4> figuras =
        calcularRecuadro4(conexionF22(), i, gImpuestoAdicional || gMarcaCodigo68);
    for (const FiguraRecuadro4& f : figuras) ponerMonto(casilla(f.caja), f.valor);
    enUnaTransaccion([&figuras] {
        for (const FiguraRecuadro4& f : figuras)
            if (!GuardarCodigo(f.codigo, 1, f.valor)) return false;
        return true;
    });
}

// Fills the boxes from the stored rows and details. Boxes 3 and 10 are read back from the store,
// so a typed amount must have been saved before this runs or it is replaced.
void Dbx276::CargaResumen() {
    const int li = CmbDTMV->ListIndex();
    const bool ia = gImpuestoAdicional || gMarcaCodigo68;
    // Only the caption "NO" turns this off; an empty caption counts as applying.
    const bool aplica = Label1(4)->Caption().trimmed() != QLatin1String("NO");
    const ResumenTipos r = resumirTipos(conexionF22(), {0, 1, 2}, li != 1, ia, aplica);
    // Only position 1 clears the received and deferred parts; no choice (-1) is treated like
    // position 0.
    const double mp = li == 1 ? 0 : r.percibido, md = li == 1 ? 0 : r.diferido;
    const bool solo = !HayRentasAfectasGlobal() && !gImpuestoAdicional && !gMarcaCodigo68;
    const double veinteUtm = 20 * store::utmMensual(12);
    ponerMonto(Text1(0), mp);
    ponerMonto(Text1(1), md);
    ponerMonto(Text1(10), detalleOCero("RESA1V4", d276::kGrupo));
    ponerMonto(Text1(3), detalleOCero("RESA2V1", d276::kGrupo));
    ponerMonto(Text1(4), r.devengadoIA);
    ponerMonto(Text1(5), r.relacionados);
    Text1(6)->setText(solo ? QStringLiteral("SI") : QStringLiteral("NO"));
    ponerMonto(Text1(8), r.neto);
    // Needs both conditions, and the limit itself qualifies: with a UTM of 60,000 the threshold is
    // 1,200,000, so a net of 1,200,000 gives "SI" and 1,199,999 gives "NO".
    Text1(9)->setText(solo && veinteUtm <= r.neto ? QStringLiteral("SI") : QStringLiteral("NO"));
    // Comes after the boxes are filled, since the totals are made from them.
    Calc2();
    Text1(3)->setEnabled(!gImpuestoAdicional);
}

void Dbx276::Calc2() {
    ponerMonto(Text1(7), 20 * store::utmMensual(12));
    // Boxes 6 and 9 say "SI" or "NO".
    totalizarCajas(10, {6, 9});
}

// Stores the boxes as they stand, without recomputing them, and stops at the first value that
// fails.
bool Dbx276::GrabaResumen() {
    const std::pair<const char*, int> montos[] = {{"RESA1V1", 0}, {"RESA1V2", 1}, {"RESA1V3", 2}, {"RESA1V4", 10},
                                                  {"RESA2V1", 3}, {"RESA2V2", 4}, {"RESBV1", 5},  {"RESCV2", 7},
                                                  {"RESCV3", 8}};
    const auto guardar = [](const char* nombre, const QString& valor) {
        return GuardarDetalle(QString::fromLatin1(nombre), d276::kGrupo, valor, 1);
    };
    for (const auto& [nombre, caja] : montos)
        if (!guardar(nombre, d276::entero(montoCaja(Text1(caja))))) return false;
    // The mark is inverted with respect to a usual flag: "NO" is stored as 1, and "SI" or other
    // text as 0.
    const auto marca = [this](int caja) {
        return Text1(caja)->Text().trimmed() == QLatin1String("NO") ? QStringLiteral("1") : QStringLiteral("0");
    };
    if (!guardar("RESCV1", marca(6)) || !guardar("RESCV4", marca(9))) return false;
    double total = 0;
    // Read from the details just written, so the total adds the whole units actually stored; it
    // must follow the loop above. Stored values of 100, 50, 0, 30 and 20 give 200. The deferred
    // balance RESA1V2 and RESA1V3 are left out.
    for (const char* nombre : {"RESA1V1", "RESA2V1", "RESA2V2", "RESBV1", "RESA1V4"})
        total += detalleOCero(nombre, d276::kGrupo);
    return guardar("TOTALENAJENACION", d276::entero(total));
}

// A refused save still shows the tab, computed from the rows as stored.
void Dbx276::cambiarPestana() {
    const int t = tabs->actual();
    if (t < 1) return;
    if (t == 3) Label1(13)->setCaption(rotuloReliquidacion());
    GrDbx276();
    if (t == 1) CargaPestana2();
    if (t >= 2) CargaGrilla2();
    CargaResumen();
}

// Inside the save's transaction, after the rows were checked and stored: the decision, "Recuadro 4",
// the compensation and the summary of the rows just stored.
bool Dbx276::grabar() {
    if (!guardarDecision(decision)) return false;
    CargaPestana2();
    CargaGrilla2();
    CargaResumen();
    return GrabaResumen();
}

}  // namespace worksheets
