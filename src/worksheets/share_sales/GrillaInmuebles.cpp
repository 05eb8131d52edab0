/*
 * Declares the entry and compensation grids of the real-estate sales for groups 11, 12 and 13, and
 * fills the latter from the stored sale rows. Both grids keep the same columns 1 to 10, and what a
 * grid or group does not show gets width 0 instead of being removed, so a column number means the
 * same in both. The loader relies on that fixed order to match fields to columns. The percentage
 * totals are a separate step that reads back the text the loader wrote.
 */
#include "worksheets/share_sales/GrillaInmuebles.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <array>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets::grilla_inmuebles_detail {
using enum TipoColumna;

// The values given to leerFilas follow the order of these keys: {11, grupo} is LINEA 11 and the
// group's TAB.
const ConjuntoFilas kFilas{.tabla = "ENAJENACIONES", .claves = {"LINEA", "TAB"}, .orden = "ID", .id = "ID"};

constexpr int kAncho = 1455, kAnchoComp = 1605;
const char* const kFecha = "Valores a la fecha de la enajenación";
const char* const kCompensar = "Compensar Mayores Valores";
const char* const kPercibida = "Tributación sobre Base Percibida";

// The text is built once, on the first call, and the static array keeps the returned pointer valid
// for the column titles. The tax year must be set before that: 2024 gives a title ending in
// 31.12.2023.
const char* actualizados() {
    static const QByteArray t = QByteArray("Valores actualizados al 31.12.") + QByteArray::number(gAnioTributario - 1);
    return t.constData();
}

void comunes(DeclaracionGrilla& g) {
    g.filasFijas = 2;
    g.altoTitulo0 = 500;
    g.altoTitulo1 = 750;
    g.titulosAjustados = true;
}

DeclaracionGrilla entrada(int grupo) {
    const char* act = actualizados();
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Fecha Enajenación", "Fecha Enajenación", 1355, Texto, "FEC", 10},
        {kFecha, "Precio o Valor Enajenación", kAncho, Monto, "DPRECIO", 0, true},
        {kFecha, "Costo Tributario", kAncho, Monto, "DCOSTO", 0, true},
        {kFecha, "Mejoras al bien", kAncho, Monto, "MEJOR", 0, true},
        {kFecha, "M. Valor", kAncho, Calculada, "DMMVALOR", 0, true},
        {act, "Precio o Valor Enajenación", kAncho, Calculada, "VPRECIO", 0, true},
        {act, "Costo Tributario", kAncho, Calculada, "VCOSTO", 0, true},
        {act, "Mejoras al bien", kAncho, Calculada, "MEJOR1", 0, true},
        {act, "M. Valor", kAncho, Calculada, "VMMVALOR", 0, true},
        {"Monto Percibido", "Monto Percibido", grupo == 13 ? 0 : kAncho, Monto, "PORSMVC", 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 120, 15000, 4080};
    g.editor = {120, 4620, 3000, 285};
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    comunes(g);
    return g;
}

// Group 13 ends at column 12, the other two at 17. Columns 2 to 5 and 10 have width 0 but still
// receive their values.
DeclaracionGrilla compensacion(int grupo) {
    const char* act = actualizados();
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Fecha Enajenación", "Fecha Enajenación", 1355, Texto},
        {kFecha, "Precio o Valor Enajenación", 0, MontoSoloLectura},
        {kFecha, "Costo Tributario", 0, MontoSoloLectura},
        {kFecha, "Mejoras al bien", 0, MontoSoloLectura},
        {kFecha, "M. Valor", 0, MontoSoloLectura},
        {act, "Precio o Valor Enajenación", kAncho, MontoSoloLectura, nullptr, 0, true},
        {act, "Costo Tributario", kAncho, MontoSoloLectura, nullptr, 0, true},
        {act, "Mejoras al bien", kAncho, MontoSoloLectura, nullptr, 0, true},
        {act, "M. Valor", kAncho, MontoSoloLectura, nullptr, 0, true},
        {"Monto Percibido", "Monto Percibido", 0, MontoSoloLectura},
        {kCompensar, "% MV Compensado", kAnchoComp, MontoSoloLectura, nullptr, 0, true},
        {kCompensar, "MAV Compensado MEV", kAnchoComp, MontoSoloLectura, nullptr, 0, true},
    };
    // Column 13 is added for group 12 too, with width 0 and no total, so that columns 14 to 17
    // keep their numbers in both groups.
    if (grupo != 13) {
        g.columnas.push_back(
            {kCompensar, "MV afecto compensado", grupo == 11 ? kAnchoComp : 0, MontoSoloLectura, nullptr, 0, grupo == 11});
        g.columnas.push_back({kPercibida, "Monto Percibido", kAnchoComp, MontoSoloLectura, nullptr, 0, true});
        g.columnas.push_back({kPercibida, "% Monto percibido", kAnchoComp, MontoSoloLectura, nullptr, 0, true});
        g.columnas.push_back({kPercibida, "MV Compensado Percibido", kAnchoComp, MontoSoloLectura, nullptr, 0, true});
        g.columnas.push_back(
            {kPercibida, "MV compensado años siguientes", kAnchoComp, MontoSoloLectura, nullptr, 0, true});
    }
    g.grilla = {120, 120, 18000, 3360};
    g.soloMostrar = true;
    comunes(g);
    return g;
}

// A percentage shown with a point and a blank before a value that is not negative.
QString porcentaje(double v) {
    const QString t = QString::number(v, 'g', 15);
    return v < 0 ? t : QStringLiteral(" ") + t;
}

// Undoes porcentaje: " 33.33" reads 33.33. A cell that holds no number, such as an empty one,
// counts as 0 in a sum.
double leerPorcentajeMostrado(const QString& t) { return t.trimmed().toDouble(); }

// The two compensation columns written by porcentaje instead of textoMonto.
constexpr int kColShare = 11, kColPorcPercibido = 15;

}  // namespace worksheets::grilla_inmuebles_detail

namespace worksheets {

namespace gid = grilla_inmuebles_detail;

// The three declarations are built together on the first call and kept, so the reference stays
// valid. A group out of range takes the nearest one: 10 gives 11, 20 gives 13.
const DeclaracionGrilla& grillaEntradaInmuebles(int grupo) {
    static const std::array<DeclaracionGrilla, 3> k = {gid::entrada(11), gid::entrada(12), gid::entrada(13)};
    return k[size_t(std::clamp(grupo, 11, 13) - 11)];
}

const DeclaracionGrilla& grillaCompensacionInmuebles(int grupo) {
    static const std::array<DeclaracionGrilla, 3> k = {gid::compensacion(11), gid::compensacion(12),
                                                       gid::compensacion(13)};
    return k[size_t(std::clamp(grupo, 11, 13) - 11)];
}

// Field i of kCampos goes to column i + 1, so the list must follow the column order: FEC is field
// 0 and column 1, VMMVALOR field 8 and column 9.
void cargarGrillaInmuebles(Grilla& g, platform::db::Connection& cn, int grupo) {
    static const QStringList kCampos = {"FEC",    "DPRECIO",   "DCOSTO", "MEJOR",  "DMMVALOR", "VPRECIO",
                                        "VCOSTO", "MEJOR1",    "VMMVALOR", "PORSMVC", "PORSMVCOM", "MVMVAL",
                                        "MVACOM", "MONPER",    "PORMPMP", "MVCOMP", "MVCOMDAS"};
    std::vector<FilaGuardada> filas;
    leerFilas(cn, gid::kFilas, {11, grupo}, kCampos, filas);
    platform::forms::FlexGrid& gr = *g.GrPartic;
    const int primera = gr.FixedRows();
    gr.setRows(primera);
    int r = primera;
    for (const FilaGuardada& f : filas) {
        // A row whose readjusted gain is 0 or less is skipped without advancing r, so the row
        // numbers shown have no gaps.
        if (f.valores.value(8).toDouble() <= 0) continue;
        gr.setRows(r + 1);
        gr.setTextMatrix(r, 0, QString::number(r - primera + 1));
        gr.setTextMatrix(r, 1, f.valores.value(0).toString());
        for (int c = 2; c < gr.Cols() && c <= 17; ++c) {
            const double v = f.valores.value(c - 1).toDouble();
            gr.setTextMatrix(
                r, c,
                c == gid::kColShare || c == gid::kColPorcPercibido ? gid::porcentaje(v) : textoMonto(v));
        }
        ++r;
    }
    g.refrescarTotales();
}

void totalesCompensacionInmuebles(Grilla& g, int grupo) {
    const platform::forms::FlexGrid& gr = *g.GrPartic;
    // The totals are in column order: 6 to 9, then 11 (index 4), 12 and on.
    const auto total = [&](int col) {
        double s = 0;
        for (int r = gr.FixedRows(); r < gr.Rows(); ++r) s += gid::leerPorcentajeMostrado(gr.TextMatrix(r, col));
        return s;
    };
    if (g.Total.size() > 4) {
        // Rounded shares may miss 100: three of 33.33 add up to 99.99, which groups 11 and 12 show
        // as 100. Group 13 shows the sum itself.
        const double s = total(gid::kColShare);
        if (grupo != 13 && s > 0)
            g.Total[4]->setCaption(QStringLiteral("100"), 100);
        else
            mostrarMonto(*g.Total[4], s);
    }
    // The received share's total sits after 12 (and 13 in group 11), 14.
    const size_t iPorc = grupo == 11 ? 8 : 7;
    // In group 11 the totals of columns 6 to 9 and 11 to 14 take indexes 0 to 7, which leaves 8
    // for column 15. Group 12 has no total for column 13, so it is 7 there.
    if (grupo != 13 && g.Total.size() > iPorc) mostrarMonto(*g.Total[iPorc], total(gid::kColPorcPercibido));
}

}  // namespace worksheets
