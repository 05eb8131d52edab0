#include "parameters/ParametrosAnuales.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "parameters/Parametro.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

double RazonIpc(double numerador, double denominador) {
    if (denominador > 0) return std::fabs(Redondear(numerador / denominador, 3));
    return 0;
}

namespace parametros_anuales {

void aplicarIpc(const QList<Fila>& filas) {
    using store::ipcMensual;
    for (const Fila& f : filas) {
        if (f.anio < gAnioComercial) {
            if (f.mes == 11)
                ipcMensual(-1) = f.valor;
            else if (f.mes == 12)
                ipcMensual(0) = f.valor;
        } else if (f.anio == gAnioComercial && f.mes >= 1 && f.mes <= 12) {
            ipcMensual(f.mes) = f.valor;
        }
    }
    for (int k = 0; k <= 12; ++k) store::variacionIpcMensual(k) = std::fabs(ipcMensual(k));
    store::variacionIpcMensual(13) = std::fabs(ipcMensual(12));
    // Every factor carries the amounts of its month to November of the income year.
    for (int k = -1; k <= 11; ++k) store::factorActualizacion(k) = RazonIpc(ipcMensual(11), ipcMensual(k));
    store::factorActualizacion(12) = RazonIpc(ipcMensual(11), ipcMensual(11));
    // A missing month (factor 0) or a later deflation never shrinks an amount.
    for (double& f : gFactorActualizacion)
        if (f < 1) f = 1;
}

void aplicarUtm(const QList<Fila>& filas) {
    const int anio = gAnioTributario - 1;
    for (const Fila& f : filas) {
        if (f.anio > anio) {
            if (f.mes == 1) store::utmMensual(13) = f.valor;
        } else if (f.anio == anio && f.mes >= 1 && f.mes <= 12) {
            store::utmMensual(f.mes) = f.valor;
        }
    }
    gValorUta = std::fabs(store::utmMensual(12)) * 12;
    gTopeQuinceUta = gValorUta * 15;
}

void aplicarUf(const QList<Fila>& filas) {
    for (const Fila& f : filas)
        if (f.mes >= 1 && f.mes <= 12) store::ufMensual(f.mes) = f.valor;
}

}  // namespace parametros_anuales

std::optional<double> ufAnioComercial(int mes) {
    if (mes < 1 || mes > 12) return std::nullopt;
    const double uf = store::ufMensual(mes);
    if (!(uf > 0) || !std::isfinite(uf)) return std::nullopt;
    return uf;
}

QString textoFaltaUf(int mes) {
    return QStringLiteral("Falta el valor de la UF de %1 de %2 en los parámetros.")
        .arg(NombreMes(mes).toLower())
        .arg(gAnioTributario - 1);
}

namespace parametros_anuales {

QList<Fila> filas(const ListParametro& lista) {
    QList<Fila> r;
    for (const Parametro& p : lista) r.append({p.PAR_ANIO, p.PAR_MES, p.PAR_Valor});
    return r;
}

}  // namespace parametros_anuales

void CargarParametrosAnuales() {
    using namespace parametros_anuales;
    gPosicionEstadoProducto = 16;
    gAnioComercial = 2021;
    gUltimoTramoIgc = 7;
    {
        ListParametro ipc;  // each query reports its own failure and keeps the rows read
        ipc.ParXAnioTipoy2Ant(gAnioComercial, 3);
        gAvaluoExento = 21934249;
        aplicarIpc(filas(ipc));
    }
    {
        ListParametro utm;
        utm.ParXAnioTipoy1Pos(gAnioTributario - 1, 2);
        aplicarUtm(filas(utm));
    }
    gTasaReajustePago = 4.2;
    {
        ListParametro uf;
        uf.ParametrosAnioTipo(gAnioTributario - 1, 1);
        aplicarUf(filas(uf));
    }
    gUfCierre = 30991.74;
    gSaltoLinea = QStringLiteral("\n");
}
