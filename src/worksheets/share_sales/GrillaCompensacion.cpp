/*
 * Shows the result of compensating gains with losses in a grid that takes no typing. The
 * declaration fixes the columns once; each load then runs the compensation, empties the grid,
 * writes one row per result and refreshes the totals at the end. Cells are addressed by plain
 * column numbers, so the column list and the loading code have to change together.
 */
#include "worksheets/share_sales/GrillaCompensacion.h"

#include <QByteArray>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/share_sales/CompensacionEnajenaciones.h"
#include "worksheets/share_sales/GrillaEnajenaciones.h"

namespace worksheets::grilla_compensacion_detail {
using enum TipoColumna;

DeclaracionGrilla declarar() {
    // Static because constData() points into this array, and the pointer must stay valid after the
    // function returns. The year is read when the text is first made: tax year 2024 gives
    // "31.12.2023".
    static const QByteArray kActualizados =
        QByteArray("Valores actualizados al 31.12.") + QByteArray::number(gAnioTributario - 1);
    const char* const kFecha = "Valores a la fecha de la enajenación";
    const char* const kAct = kActualizados.constData();
    const char* const kCompensar = "Compensar Mayores Valores";
    const char* const kPercibida = "Tributación sobre Base Percibida";
    DeclaracionGrilla g;
    // A column's number is its position here, and CargaGrilla2 writes by that number, so an
    // inserted column shifts every later one. Columns 0 and 4 to 7 have width 0: they keep their
    // numbers without taking room on screen.
    g.columnas = {
        {"", "", 0, NumItemOculto},
        {"Tipo Enajenación", "Tipo Enajenación", 1000, Texto},
        {"N° Acc.", "N° Acc.", 500, Texto},
        {"Relacionado", "Relacionado", 1155, Texto},
        {"Fecha Enajenación", "Fecha Enajenación", 0, Texto},
        {kFecha, "Precio o Valor Enajenación", 0, MontoSoloLectura},
        {kFecha, "Costo Tributario", 0, MontoSoloLectura},
        {kFecha, "Mayor o Menor Valor", 0, MontoSoloLectura},
        {kAct, "Precio o Valor Enajenación", 1455, MontoSoloLectura, nullptr, 0, true},
        {kAct, "Costo Tributario", 1455, MontoSoloLectura, nullptr, 0, true},
        {kAct, "Mayor o Menor Valor", 1455, MontoSoloLectura, nullptr, 0, true},
        {kCompensar, "% sobre MV Compensado", 1455, MontoSoloLectura, nullptr, 0, true},
        {kCompensar, "Mayor Valor Compensado de Menores Valores", 1455, MontoSoloLectura, nullptr, 0, true},
        {kPercibida, "Monto Percibido", 1455, MontoSoloLectura, nullptr, 0, true},
        {kPercibida, "% Monto percibido", 1455, MontoSoloLectura},
        {kPercibida, "MV Compensado Percibido", 1455, MontoSoloLectura, nullptr, 0, true},
        {kPercibida, "MV compensado a declarar en los años siguientes", 1455, MontoSoloLectura, nullptr, 0, true},
    };
    g.filasFijas = 2;
    g.grilla = {120, 240, 16260, 4200};
    g.altoTitulo0 = 500;
    g.altoTitulo1 = 750;
    g.titulosAjustados = true;
    g.soloMostrar = true;
    return g;
}

}  // namespace worksheets::grilla_compensacion_detail

namespace worksheets {

// Built on the first call and not at program start, so the heading uses the tax year set by then.
// Later calls return the same object.
const DeclaracionGrilla& grillaCompensacion() {
    static const DeclaracionGrilla g = grilla_compensacion_detail::declarar();
    return g;
}

void CargaGrilla2(Grilla& g) {
    namespace d = grilla_compensacion_detail;
    QString error;
    const std::vector<FilaCompensada> filas = compensarEnajenaciones(gConexionF22, &error);
    // An error is shown but does not end the load: the old rows are still cleared and whatever
    // rows came back are displayed.
    if (!error.isEmpty()) g.ventana().mensaje(error, platform::vbCritical);
    platform::forms::FlexGrid& gr = *g.GrPartic;
    const int primera = gr.FixedRows();
    // Rows of an earlier run never remain: the grid is the rows of this run and one empty row.
    gr.setRows(primera + 1);
    // Shrinking the grid drops the rows below but keeps the text of this one, so it is blanked by
    // hand. With two fixed rows and three results the grid goes to 3 rows, then to 6: rows 2 to 4
    // are filled and row 5 stays empty.
    for (int c = 0; c < gr.Cols(); ++c) gr.setTextMatrix(primera, c, QString());
    gr.setRows(primera + int(filas.size()) + 1);
    // The kinds' names made once, not once a row.
    QString tipos[6];
    for (int t = 0; t < 6; ++t) tipos[t] = TraeTipoEnja(t);
    int r = primera;
    for (const FilaCompensada& f : filas) {
        const Compensacion& c = f.compensacion;
        // The amounts are written with the figures they show: the totals read no text back.
        const std::pair<int, double> montos[] = {
            {0, double(f.id)},  {2, f.nAcciones}, {8, f.vPrecio},    {9, f.vCosto},    {10, f.vmmValor},
            {12, c.compensado}, {13, f.montoP},   {15, c.percibido}, {16, c.diferido},
        };
        // The type is checked against the six names before indexing, and an unknown one shows as
        // blank. The party is a constant "NO" because the compensation covers only sales to
        // non-related parties.
        const std::pair<int, QString> textos[] = {
            {1, f.tipo >= 0 && f.tipo < 6 ? tipos[f.tipo] : QString()},
            {3, QStringLiteral("NO")},
            {4, f.fecha},
            {5, QString()},
            {6, QString()},
            {7, QString()},
            {11, platform::basic::CStr(c.porcentaje)},
            {14, platform::basic::CStr(c.recibido)},
        };
        // Both loops skip column numbers beyond those the grid really has.
        for (const auto& [k, v] : montos)
            if (k < gr.Cols()) g.ponerMonto(r, k, v);
        for (const auto& [k, t] : textos)
            if (k < gr.Cols()) gr.setTextMatrix(r, k, t);
        ++r;
    }
    // Called once after the last row, so the totals cover the whole run.
    g.refrescarTotales();
}

}  // namespace worksheets
