#include "parameters/ParametrosAnuales.h"

#include <algorithm>
#include <cmath>

#include "admin/AdminData.h"
#include "admin/MarcaAdministracion.h"
#include "common/Conv32.h"
#include "common/Gl32.h"
#include "parameters/Parametro.h"
#include "platform/forms/Services.h"
#include "store/ActParam.h"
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

// What the last load read: the database (its connection text and its mark when the load began) and the
// tax year. cargado false: nothing loaded yet.
struct Carga {
    bool cargado = false;
    QString cadena;
    quint64 marca = 0;
    int anio = 0;
};
Carga gCarga;
// The rows the last load left out, each named.
QStringList gOmitidas;

// The rows of the year's IPC, UTM and UF, read in one statement; the three lists filled in query order
// (type, year, month, id: a later row of a month wins). A value that is not a number (Null, a text) is
// no value: its row is left out.
void leer(QList<Fila>& ipc, QList<Fila>& utm, QList<Fila>& uf, QStringList& omitidas) {
    const int anioRenta = gAnioTributario - 1;
    const int desde = std::min(gAnioComercial - 1, anioRenta);
    const int hasta = std::max(gAnioComercial, anioRenta + 1);
    admin::Operacion op;
    auto rs = op.query(QStringLiteral("SELECT ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, ID_PAR FROM ADM_PARAMETRO WHERE "
                                      "ID_TPA IN (1, 2, 3) AND PAR_ANIO >= ? AND PAR_ANIO <= ? "
                                      "ORDER BY ID_TPA, PAR_ANIO, PAR_MES, ID_PAR"),
                       {desde, hasta});
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<double> valor = rs.fieldNumber(3);
        if (!valor || !std::isfinite(*valor)) continue;
        // A month or year that is no whole number is no month of the year: rounded, 0.5 would be
        // taken for January and 2021.5 for 2022.
        const auto anio = parameters::enteroExacto(rs.field(QStringLiteral("PAR_ANIO")));
        const auto mes = parameters::enteroExacto(rs.field(QStringLiteral("PAR_MES")));
        if (!anio || !mes) {
            static const char* const kNombres[] = {"", "UF", "UTM", "IPC"};
            const qint64 tipo = admin::entero(rs, QStringLiteral("ID_TPA"));
            omitidas << QStringLiteral("La fila ID_PAR %1 de ADM_PARAMETRO (%2, año %3, mes %4) no es de un mes del año: "
                                       "no se usa.")
                            .arg(rs.field(QStringLiteral("ID_PAR")).toString(),
                                 QString::fromLatin1(tipo >= 1 && tipo <= 3 ? kNombres[tipo] : ""),
                                 rs.field(QStringLiteral("PAR_ANIO")).toString(),
                                 rs.field(QStringLiteral("PAR_MES")).toString());
            continue;
        }
        const Fila f{*anio, *mes, *valor};
        switch (admin::entero(rs, QStringLiteral("ID_TPA"))) {
            case 3:  // the income year, and November and December before it
                if (f.anio == gAnioComercial || (f.anio == gAnioComercial - 1 && f.mes >= 11)) ipc.append(f);
                break;
            case 2:  // the income year, and January after it
                if (f.anio == anioRenta || (f.anio == anioRenta + 1 && f.mes == 1)) utm.append(f);
                break;
            case 1:
                if (f.anio == anioRenta) uf.append(f);
                break;
            default:
                break;
        }
    }
}

// The load; false with the database's description in *error when the rows could not be read (nothing
// is changed then).
bool cargar(QString* error) {
    gPosicionEstadoProducto = 16;
    gAnioComercial = 2021;
    gUltimoTramoIgc = 7;
    gAvaluoExento = 21934249;
    gTasaReajustePago = 4.2;
    gUfCierre = 30991.74;
    gSaltoLinea = QStringLiteral("\n");
    // The mark is taken before the rows are read: a change committed while they are read moves it
    // again, and the next look loads once more.
    const QString cadena = CadenaConexionAdmin();
    const quint64 marca = admin::marcaAdministracion(cadena).value_or(0);
    QList<Fila> ipc, utm, uf;
    QStringList omitidas;
    try {
        leer(ipc, utm, uf, omitidas);
    } catch (const admin::Error& e) {
        *error = e.description();
        return false;
    }
    gOmitidas = omitidas;
    // Every month starts without a value: one whose row is gone keeps nothing of an earlier load.
    gIpcMensual.fill(0);
    gUtmMensual.fill(0);
    gUfMensual.fill(0);
    aplicarIpc(ipc);
    aplicarUtm(utm);
    aplicarUf(uf);
    gCarga = {true, cadena, marca, gAnioTributario};
    return true;
}

}  // namespace parametros_anuales

bool CargarParametrosAnuales() {
    QString error;
    if (parametros_anuales::cargar(&error)) {
        // A row of the year left out changes a month's value: the user is told which.
        if (!parametros_anuales::gOmitidas.isEmpty())
            platform::MsgBox(parametros_anuales::gOmitidas.join(QLatin1Char('\n')),
                             platform::vbExclamation | platform::vbOKOnly);
        return true;
    }
    admin::mostrarError(error);
    return false;
}

bool SeguirParametrosAnuales(QString* causa) {
    using parametros_anuales::gCarga;
    if (!gCarga.cargado) return true;
    const std::optional<quint64> marca = admin::marcaAdministracion(gCarga.cadena);
    if (!marca) return true;  // the database loaded from is gone: the values are another installation's
    if (*marca != 0 && *marca == gCarga.marca && gCarga.anio == gAnioTributario) return true;
    QString error;
    if (parametros_anuales::cargar(&error)) return true;
    if (causa) *causa = error;
    return false;
}

QStringList filasOmitidasParametrosAnuales() { return parametros_anuales::gOmitidas; }

void reiniciarParametrosAnuales() {
    parametros_anuales::gCarga = {};
    parametros_anuales::gOmitidas.clear();
}
