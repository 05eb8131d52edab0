#include "engine/AccesoMotor.h"

#include <QHash>
#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AvisosPasada.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine {
namespace acceso_motor_detail {

[[noreturn]] void fallar() {
    QString d = gConexionF22.errorDescription().isEmpty() ? QString() : store::describirFallo(gConexionF22);
    if (d.isEmpty()) {
        d = store::contribuyenteAbierto()
                ? QStringLiteral("Error %1 en la base de datos del F22.").arg(gConexionF22.errorNumber())
                : QStringLiteral(
                      "No hay un contribuyente abierto: la base de datos del F22 no está disponible.");
    }
    throw ErrorMotor(d);
}

// The answers of consultaTabla, by table (its key): each kept under the table's data mark.
struct RespuestasTabla {
    quint64 marca = 0;
    QHash<QString, platform::db::Recordset> respuestas;  // by text and values
};
QHash<int, RespuestasTabla> gRespuestas;

QString claveConsulta(const QString& sql, const QVariantList& params) {
    QString clave = sql;
    for (const QVariant& v : params) {
        clave += QChar(0x1f);
        clave += QString::number(v.typeId());
        clave += QChar(0x1e);
        clave += v.toString();
    }
    return clave;
}

}  // namespace acceso_motor_detail

ErrorMotor::ErrorMotor(const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), descripcion_(descripcion) {}

double codigo(double cod) {
    double monto = 0;
    QString motivo;
    if (!store::montoCodigo(cod, monto, &motivo)) {
        if (motivo.isEmpty()) acceso_motor_detail::fallar();
        throw ErrorMotor(motivo);
    }
    return monto;
}

void guardarCodigo(double cod, double valor) {
    if (!GuardarCodigo(cod, 1, valor)) acceso_motor_detail::fallar();
}

QString detalleTexto(const QString& nombre, double grupo) {
    bool ok = false;
    const QString texto = TraerDetalle(nombre, grupo, &ok);
    if (!ok) acceso_motor_detail::fallar();
    return texto;
}

double detalle(const QString& nombre, double grupo) {
    double monto = 0;
    QString motivo;
    if (!store::montoDetalle(nombre, grupo, monto, &motivo)) {
        if (motivo.isEmpty()) acceso_motor_detail::fallar();
        throw ErrorMotor(motivo);
    }
    return monto;
}

void guardarDetalle(const QString& nombre, double grupo, const QString& valor, int tipo) {
    if (!GuardarDetalle(nombre, grupo, valor, tipo)) acceso_motor_detail::fallar();
}

void asegurarConexion() {
    if (!store::asegurarConexionF22()) acceso_motor_detail::fallar();
}

platform::db::Recordset consulta(const QString& sql, const QVariantList& params) {
    if (!store::asegurarConexionF22()) acceso_motor_detail::fallar();
    platform::db::Recordset rs = gConexionF22.query(sql, params);
    if (!rs.isOpen()) acceso_motor_detail::fallar();
    return rs;
}

platform::db::Recordset consultaTabla(const QString& tabla, const QString& sql, const QVariantList& params) {
    namespace d = acceso_motor_detail;
    if (!store::asegurarConexionF22()) d::fallar();
    const int clave = platform::db::tableKey(tabla);
    const quint64 marca = store::cachesActivas() ? gConexionF22.dataMark(clave) : 0;
    if (marca == 0) {
        d::gRespuestas.remove(clave);
        return consulta(sql, params);
    }
    d::RespuestasTabla& r = d::gRespuestas[clave];
    if (r.marca != marca) {
        r.respuestas.clear();
        r.marca = marca;
    }
    const QString k = d::claveConsulta(sql, params);
    const auto found = r.respuestas.constFind(k);
    if (found != r.respuestas.cend()) return *found;
    platform::db::Recordset rs = consulta(sql, params);
    // The query itself moved no mark (it only reads): the answer is kept under the mark it was read at.
    if (gConexionF22.dataMark(clave) == marca) d::gRespuestas[clave].respuestas.insert(k, rs);
    return rs;
}

void vaciarCacheConsultas() { acceso_motor_detail::gRespuestas.clear(); }

long long ejecutar(const QString& sql, const QVariantList& params) {
    if (!store::asegurarConexionF22()) acceso_motor_detail::fallar();
    const long long n = gConexionF22.execute(sql, params);
    if (n < 0) acceso_motor_detail::fallar();
    return n;
}

double numero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return 0;
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            return valor.toDouble();
        default: {
            // Text in a number column: the regional reading, and the point of SQL as a fallback.
            const QString t = valor.toString().trimmed();
            if (t.isEmpty()) return 0;
            bool ok = false;
            const double x = platform::basic::CDbl(t, &ok);
            if (ok) return x;
            const double y = t.toDouble(&ok);
            return ok ? y : 0;
        }
    }
}

double numero(const platform::db::Recordset& rs, int indice) {
    if (const std::optional<double> x = rs.fieldNumber(indice)) return *x;
    if (rs.fieldIsNull(indice)) return 0;
    return numero(rs.field(indice));
}

double campo(const platform::db::Recordset& rs, const QString& nombre) {
    const int i = rs.fieldIndex(nombre);
    if (i < 0) return numero(rs.field(nombre));
    return numero(rs, i);
}

double suma(std::initializer_list<double> codigos) {
    double s = 0;
    for (double c : codigos) s += codigo(c);
    return s;
}

bool anulado() { return gMarcaCodigo68 || gImpuestoAdicional; }

void guardarAnulable(double cod, double valor) {
    guardarCodigo(cod, valor);
    if (anulado()) guardarCodigo(cod, 0);
}

void aviso(const QString& texto) {
    platform::Beep();
    platform::MsgBox(texto, platform::vbExclamation);
}

std::optional<double> ufDiciembre() {
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) faltaParametro(textoFaltaUf(12));
    return uf;
}

double tasa(const QString& nombre, double grupo) {
    const QString texto = detalleTexto(nombre, grupo);
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // toDouble refuses a number beyond a double ("1e309") as it refuses a word.
    if (!ok || !std::isfinite(v)) {
        throw ErrorMotor(store::motivoNoNumerico(
            QStringLiteral("La fila %1 del grupo %2 de la tabla DetalleCod").arg(nombre, platform::basic::CStr(grupo)),
            texto));
    }
    return v;
}

}  // namespace engine
