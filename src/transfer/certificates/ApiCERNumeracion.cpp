#include "transfer/certificates/ApiCERNumeracion.h"

#include "platform/files/Files.h"
#include "platform/basic/Basic.h"
#include "transfer/certificates/ApiCEREsquema.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

namespace apicernumeracion_detail {

struct Tablas {
    const char* datos;
    const char* numeracion;
};
constexpr Tablas kTablas[16] = {
    {"Sueldo", "Sueldo_cert"},
    {"Honorario", "HonoPart_cert"},
    {"Participacion", "HonoPart_cert"},
    {"Gastos", "GasRet_cert"},
    {"Retiros", "GasRet_cert"},
    {"Div_detalle", "Divide_Cert"},
    {"art_57", "Divide_Cert"},
    {"f1811_art73", "f1811_art73_Cert"},
    {"f1811_art74n4", "f1811_art74n4_Cert"},
    {"f1811_art74n6", "f1811_art74n6_Cert"},
    {"f1824", "f1824_Cert"},
    {"f1825", "f1825_Cert"},
    {"", ""},
    {"f1821", "f1821_Cert"},
    {"f1822", "f1822_Cert"},
    {"Reinversion", "Reinversion_Cert"},
};

void ejecutarNumeracion(platform::connections::ConexionDatos& cn, const QString& sql, const QVariantList& valores = {}) {
    double err = 0;
    QString texto;
    cn.Ejecutar(sql, err, texto, valores);
    gNumErrorTraspaso = err;
}

platform::connections::RegistrosEditables editable(platform::connections::ConexionDatos& cn, const QString& sql,
                                                   const QVariantList& valores) {
    double err = 0;
    QString texto;
    platform::connections::RegistrosEditables rs = cn.ConsultarEditable(sql, err, texto, valores);
    if (!rs.isOpen()) throw platform::basic::RuntimeError(int(err != 0 ? err : -1), texto);
    return rs;
}

}  // namespace apicernumeracion_detail

using namespace apicernumeracion_detail;

QString NombreTablaCertificado(int tipo) {
    return tipo >= 0 && tipo <= 15 ? QString::fromLatin1(kTablas[tipo].datos) : QString();
}
QString NombreTablaNumeracion(int tipo) {
    return tipo >= 0 && tipo <= 15 ? QString::fromLatin1(kTablas[tipo].numeracion) : QString();
}

void BorrarCertificadosTipo(platform::connections::ConexionDatos& cn, int tipo) {
    const QString datos = NombreTablaCertificado(tipo);
    if (datos.isEmpty()) return;
    ejecutarNumeracion(cn, QStringLiteral("DELETE FROM ") + datos);
    if (tipo != 10 && tipo != 11 && tipo != 13) ejecutarNumeracion(cn, QStringLiteral("DELETE FROM ") + NombreTablaNumeracion(tipo));
    if (tipo == 15) {
        ejecutarNumeracion(cn, QStringLiteral("UPDATE retiros SET reinversion = 0"));
        // The investment file of the family is shared: only the destination taxpayer's rows go.
        const QString inv = platform::files::programFolder() + QStringLiteral("\\..\\Par\\Inv2022.mdb");
        if (!platform::files::fileExists(inv)) return;
        platform::db::Connection& c = cn.conexion();
        if (!c.attach(platform::files::nativePath(inv), QStringLiteral("inversiones"))) return;
        ejecutarNumeracion(cn, QStringLiteral("DELETE FROM inversiones.datos WHERE rut = ?"), {gProdDestino().Rut});
        c.detach(QStringLiteral("inversiones"));
    }
}

void BorrarDividendosGlobales(platform::connections::ConexionDatos& cn) {
    ejecutarNumeracion(cn, QStringLiteral("DELETE FROM DIV_GLOBAL"));
    ejecutarNumeracion(cn, QStringLiteral("DELETE FROM DIVIDE_CERT"));
}

bool GrabarNumeroCertificado(platform::connections::ConexionDatos& cn, const QString& rut, long& numero, int tipo) {
    if (numero < 0) return false;
    platform::connections::RegistrosEditables rs =
        editable(cn, QStringLiteral("SELECT * FROM %1 WHERE Rut = ?").arg(NombreTablaNumeracion(tipo)), {rut});
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Rut"), rut);
        if (tipo == 3 || tipo == 4) rs.setField(QStringLiteral("Numerar"), true);
    } else {
        rs.edit();
    }
    rs.setField(QStringLiteral("Numero"), qlonglong(numero));
    rs.setField(QStringLiteral("Historia"), qlonglong(numero));
    rs.update();
    rs.close();
    return true;
}

void CrearNumeracionDividendos(platform::connections::ConexionDatos& cn, const QString& rut) {
    platform::connections::RegistrosEditables rs =
        editable(cn, QStringLiteral("Select * from DIVIDE_CERT Where Rut = ?"), {rut});
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Rut"), rut);
        rs.setField(QStringLiteral("Numero"), 0);
        rs.setField(QStringLiteral("Historia"), 0);
        rs.update();
    }
    rs.close();
}

void GrabarClienteCert(platform::connections::ConexionDatos& cn, int, const QString& rut, const QString& nombre,
                       const QString& contribuyente) {
    platform::connections::RegistrosEditables rs =
        editable(cn, QStringLiteral("Select * from Cliente Where Rut = ?"), {rut});
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Rut"), rut);
        rs.setField(QStringLiteral("Contribuyente"), contribuyente);
    } else {
        rs.edit();
        if (!contribuyente.trimmed().isEmpty()) rs.setField(QStringLiteral("Contribuyente"), contribuyente);
    }
    rs.setField(QStringLiteral("Nombre"), nombre);
    rs.update();
    rs.close();
}

void GrabarParametroTraspaso(platform::connections::ConexionDatos& cn, int valor) {
    platform::connections::RegistrosEditables rs =
        editable(cn, QStringLiteral("SELECT nombre, valor FROM parametros WHERE nombre = 'traspaso'"), {});
    if (rs.eof()) {
        rs.addNew();
        rs.setField(QStringLiteral("Nombre"), QStringLiteral("traspaso"));
    } else {
        rs.edit();
    }
    rs.setField(QStringLiteral("Valor"), valor);
    rs.update();
}

QString LeerParametroCert(platform::connections::ConexionDatos& cn, const QString& nombre) {
    bool cero = false;
    return LeerParametro(cn, nombre, cero);
}

void GrabarParametroCert(platform::connections::ConexionDatos& cn, const QString& nombre, const QString& valor,
                         QString& descripcion) {
    GrabarParametro(cn, nombre, valor, descripcion);
}

}  // namespace transfer
