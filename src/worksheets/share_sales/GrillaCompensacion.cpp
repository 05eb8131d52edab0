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
    static const QByteArray kActualizados =
        QByteArray("Valores actualizados al 31.12.") + QByteArray::number(gAnioTributario - 1);
    const char* const kFecha = "Valores a la fecha de la enajenación";
    const char* const kAct = kActualizados.constData();
    const char* const kCompensar = "Compensar Mayores Valores";
    const char* const kPercibida = "Tributación sobre Base Percibida";
    DeclaracionGrilla g;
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

const DeclaracionGrilla& grillaCompensacion() {
    static const DeclaracionGrilla g = grilla_compensacion_detail::declarar();
    return g;
}

void CargaGrilla2(Grilla& g) {
    namespace d = grilla_compensacion_detail;
    QString error;
    const std::vector<FilaCompensada> filas = compensarEnajenaciones(gConexionF22, &error);
    if (!error.isEmpty()) g.ventana().mensaje(error, platform::vbCritical);
    platform::forms::FlexGrid& gr = *g.GrPartic;
    const int primera = gr.FixedRows();
    // Rows of an earlier run never remain: the grid is the rows of this run and one empty row.
    gr.setRows(primera + 1);
    for (int c = 0; c < gr.Cols(); ++c) gr.setTextMatrix(primera, c, QString());
    gr.setRows(primera + int(filas.size()) + 1);
    int r = primera;
    for (const FilaCompensada& f : filas) {
        const Compensacion& c = f.compensacion;
        const QString celdas[] = {
            textoMonto(double(f.id)), TraeTipoEnja(f.tipo), textoMonto(f.nAcciones), QStringLiteral("NO"), f.fecha,
            QString(), QString(), QString(), textoMonto(f.vPrecio), textoMonto(f.vCosto), textoMonto(f.vmmValor),
            platform::basic::CStr(c.porcentaje), textoMonto(c.compensado), textoMonto(f.montoP),
            platform::basic::CStr(c.recibido), textoMonto(c.percibido), textoMonto(c.diferido),
        };
        for (int k = 0; k < int(std::size(celdas)) && k < gr.Cols(); ++k) gr.setTextMatrix(r, k, celdas[k]);
        ++r;
    }
    g.refrescarTotales();
}

}  // namespace worksheets
