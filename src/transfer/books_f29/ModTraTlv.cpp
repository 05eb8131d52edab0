/*
 * Answers whether the books and F29 databases of the destination taxpayer exist and hold data for
 * a detail, and gives the path, open and query helpers those answers rest on. The two databases
 * are handled differently: the books stay open in one shared manager under a fixed name, while
 * each F29 operation opens its own short-lived connection. Availability must be settled before
 * presence is asked, since the presence checks raise on a missing F29 file instead of explaining
 * it. Query failures travel as RuntimeError, and the last books error also stays in the module's
 * globals.
 */
#include "transfer/books_f29/ModTraTlv.h"

#include <functional>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "platform/files/Files.h"
#include "store/Global.h"
#include "store/TasaIdpc.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/OrigenesTraspaso.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

// Widens the Retenciones rows that existenRetencionesTlv counts, so it has to be set before that
// check runs.
bool gContribEsSociedad = false;
// The connection manager writes this through a reference; AbrirBaseTlv takes 0 after the open as
// success.
double gNumErrorTlv = 0;
QString gDescErrorTlv;

namespace tlv_detail {

const QString kConexionTlv = QStringLiteral("Tlv");
const QString kCrLf = QStringLiteral("\r\n");

// The module's own manager, kept for the program's life: the books database stays open under "Tlv"
// from the availability check to the end of the transfer.
platform::connections::GestorConexiones& gestorTlv() {
    // Built on the first call, so no use of it can come before its construction, whatever the
    // order of other globals.
    static platform::connections::GestorConexiones gestor;
    return gestor;
}

QString carpetaDestino() {
    return platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") +
           FormatearRut(gProdDestino().Rut).left(8) + QStringLiteral("\\");
}

QString cabecera(const QString& rut) {
    return QStringLiteral("No es posible hacer Traspaso de información desde QN-Meridal, para el Contribuyente ") +
           rut + QStringLiteral(" porque :") + kCrLf;
}

platform::connections::ConexionDatos* conexionTlv() { return gestorTlv().ObtenerConexion(kConexionTlv); }

// A closed base raises before any query is tried and leaves the stored error alone; a failed query
// stores its number and text first, then raises the same pair.
platform::db::Recordset consultaTlv(const QString& sql) {
    platform::connections::ConexionDatos* cn = conexionTlv();
    if (!cn)
        throw platform::basic::RuntimeError(platform::db::ErrObjectClosed,
                                            QStringLiteral("La base de QN-Meridal no está abierta"));
    platform::db::Recordset rs = cn->Consultar(sql, gNumErrorTlv, gDescErrorTlv);
    if (!rs.isOpen()) throw platform::basic::RuntimeError(int(gNumErrorTlv), gDescErrorTlv);
    return rs;
}

QString sinInformacion() { return QStringLiteral("- El Contribuyente No tiene información registrada.") + kCrLf; }

// Both availability checks: the folder is always empty; a test's answer comes first; otherwise the
// heading and the reason motivo gives (none: available).
bool disponible(const OrigenesTraspaso::Disponible OrigenesTraspaso::* gancho, int destino, const QString& rut,
                QString& mensaje, QString& carpeta, const std::function<QString()>& motivo) {
    // Cleared before the test's answer is asked, so a folder left by an earlier check can't pass
    // for this one's.
    carpeta.clear();
    // gancho selects which entry of the table to ask. A table with that entry empty falls through
    // to the real check, and an installed answer writes the message itself, without the heading.
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->*gancho) return (o->*gancho)(destino, rut, mensaje, carpeta);
    const QString razon = motivo();
    // The heading is written even when the origin is available, so callers must go by the returned
    // value and not by whether mensaje is empty.
    mensaje = cabecera(rut) + razon;
    return razon.isEmpty();
}

// A count query on the books database: true when it counts more than 0 rows.
bool cuentaTlv(const QString& sql) {
    const platform::db::Recordset rs = consultaTlv(sql);
    return !rs.eof() && numero(rs, QStringLiteral("NumReg"), registroLibros()) > 0;
}

// Rows whose sRUT is the nine-T text are not counted: a table holding just those answers false.
bool existenRemuneracionesTlv() {
    return cuentaTlv(QStringLiteral("SELECT COUNT(*) as NumReg FROM Remuneraciones WHERE sRUT <> 'TTTTTTTTT'"));
}

bool existenRetencionesTlv() {
    const QString tipos = gContribEsSociedad ? QStringLiteral("AND (nbTipo = 1 OR nbTipo = 2 OR nbTipo = 4)")
                                             : QStringLiteral("AND nbTipo = 1");
    return cuentaTlv(QStringLiteral("SELECT COUNT(*) as NumReg FROM Retenciones WHERE (sRUT <> 'TTTTTTTTT') ") + tipos);
}

// Any month with provisional payments. Once a month's table lacks code 703 the later months are
// summed without it too, as the monthly load does.
bool existenDatosPPMF29() {
    // Declared outside the loop so that clearing it in one month carries over: if month 4 lacks
    // the column, months 4 to 12 are summed without it.
    QString extra = QStringLiteral("+ndc703");
    for (int m = 1; m <= 12; ++m) {
        const QString tabla = tablaMesF29(m);
        if (!ExisteCampoF29(tabla, QStringLiteral("ndc703"))) extra.clear();
        // Regime 3 leaves ndc62 out of the sum, so a month with an amount in that column alone
        // does not count as data there.
        const QString columnas = gRegimenIdpc == 3 ? QStringLiteral("ndc152+ndc66+ndc70+ndc123")
                                                   : QStringLiteral("ndc62+ndc152+ndc66+ndc70+ndc123");
        BaseF29 base;
        platform::db::Recordset rs =
            base.consultar(QStringLiteral("select ") + columnas + extra + QStringLiteral(" as suma from ") + tabla);
        // The first positive month ends the search; the tables of later months are then never
        // opened, and one missing among them goes unnoticed.
        if (!rs.eof() && numero(rs, QStringLiteral("suma"), registroF29(tabla)) > 0) return true;
    }
    return false;
}

bool existenDatosF29(int detalle) {
    // Set before the branch because existenDatosPPMF29 reads this global to choose its columns.
    gRegimenIdpc = TipoRegimenTasa();
    if (detalle == 36) return existenDatosPPMF29();
    // Anything but 37 falls to code 157; ExistenDatosF29Detalle lets just 36, 37 and 38 through to
    // here.
    const QString codigo = detalle == 37 ? QStringLiteral("156") : QStringLiteral("157");
    BaseF29 base;
    platform::db::Recordset rs = base.consultar(
        QStringLiteral("SELECT count(*) as NumReg FROM F29_child_1 WHERE f29codigo= '") + codigo +
        QStringLiteral("' and F29Valor > 0 "));
    return !rs.eof() && numero(rs, QStringLiteral("NumReg"), registroF29(QStringLiteral("F29_child_1"))) > 0;
}

// Throwing here means a BaseF29 that exists is open, so consultar needs no check of its own.
BaseF29::BaseF29() {
    if (!cn_.open(platform::files::nativePath(rutaBaseF29()), platform::db::Connection::OpenMode::ReadOnly))
        throw platform::basic::RuntimeError(cn_.errorNumber(), cn_.errorDescription());
}

platform::db::Recordset BaseF29::consultar(const QString& sql) {
    platform::db::Recordset rs = cn_.query(sql);
    if (!rs.isOpen()) throw platform::basic::RuntimeError(cn_.errorNumber(), cn_.errorDescription());
    return rs;
}

double numero(const platform::db::Recordset& rs, const QString& campo, const QString& registro) {
    // A recordset with no current row gets the same error 3265 as a missing column, which is why
    // the callers test eof first.
    const int i = rs.eof() ? -1 : rs.fieldIndex(campo);
    if (i < 0)
        throw platform::basic::RuntimeError(3265, QStringLiteral("No se encontró el campo '%1'").arg(campo));
    return montoRegistro(rs, i, QStringLiteral("El campo %1 de %2").arg(campo, registro));
}

QString registroLibros() { return QStringLiteral("la base de libros de QN-Meridal"); }

QString registroF29(const QString& tabla) {
    return QStringLiteral("la tabla %1 de la base F29 de QN-Meridal").arg(tabla);
}

QString registroFilaLibros(const char* tabla, int fila, const QString& rut, const QString& mes) {
    return QStringLiteral("la fila %1 de %2 del RUT %3, mes %4, de %5")
        .arg(QString::number(fila), QLatin1String(tabla), rut, mes, registroLibros());
}

}  // namespace tlv_detail

// Tax year 2024 gives income year 2023, hence TLV2023.mdb.
QString rutaBaseTlv(const QString& carpeta) {
    // The books database carries the income year, as the F29 database beside it does.
    return carpeta + QStringLiteral("TLV") + QString::number(gAnioTributario - 1) + QStringLiteral(".mdb");
}
// Subtracting 2001 takes off the century and the one year between tax and income year: 2024 gives
// 23, hence MRDF2923.mdb.
QString rutaBaseF29(const QString& carpeta) {
    return carpeta + QStringLiteral("MRDF29") + QString::number(gAnioTributario - 2001) +
           QStringLiteral(".mdb");
}
QString rutaBaseTlv() { return rutaBaseTlv(tlv_detail::carpetaDestino()); }
QString rutaBaseF29() { return rutaBaseF29(tlv_detail::carpetaDestino()); }

// Padded with a zero to two digits: 3 gives F29_03 and 12 gives F29_12.
QString tablaMesF29(int mes) { return QStringLiteral("F29_%1").arg(mes, 2, 10, QLatin1Char('0')); }

bool AbrirBaseTlv() {
    namespace d = tlv_detail;
    // The name is reused on each call, so the connection held under it is closed before the path
    // is worked out again; the destination may have changed since.
    d::gestorTlv().CerrarConexion(d::kConexionTlv, gNumErrorTlv, gDescErrorTlv);
    d::gestorTlv().AbrirConexion(rutaBaseTlv(), d::kConexionTlv, gNumErrorTlv, gDescErrorTlv, -1);
    if (gNumErrorTlv == 0) return true;
    // The clean-up close reports into locals, so the globals still hold the reason the open
    // failed.
    double numero = 0;
    QString texto;
    d::gestorTlv().CerrarConexion(d::kConexionTlv, numero, texto);
    return false;
}

void CerrarBaseTlv() {
    double numero = 0;
    QString texto;
    tlv_detail::gestorTlv().CerrarConexion(tlv_detail::kConexionTlv, numero, texto);
}

bool ExisteCampoF29(const QString& tabla, const QString& columna) {
    tlv_detail::BaseF29 base;
    // LIMIT 0 brings the column names without reading rows. A missing table makes the query raise;
    // it doesn't answer false.
    const platform::db::Recordset rs = base.consultar(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" LIMIT 0"));
    for (int i = 0; i < rs.fieldCount(); ++i)
        if (rs.fieldName(i) == columna) return true;
    return false;
}

bool DisponibleOrigenTlv(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    return tlv_detail::disponible(&OrigenesTraspaso::disponibleTlv, destino, rut, mensaje, carpeta, [] {
        // The file is looked for first, so that a missing base and one that exists but cannot be
        // opened give the user different reasons. On success the base stays open for the presence
        // checks and the load.
        if (!platform::files::fileExists(rutaBaseTlv())) return tlv_detail::sinInformacion();
        if (AbrirBaseTlv()) return QString();
        return QStringLiteral("- El Contribuyente está siendo utilizado por QN-Meridal ó QN-Talvessa.") + tlv_detail::kCrLf;
    });
}

bool DisponibleOrigenF29(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    // The file only has to be there: it is opened by each check and load that reads it.
    return tlv_detail::disponible(&OrigenesTraspaso::disponibleF29, destino, rut, mensaje, carpeta, [] {
        return platform::files::fileExists(rutaBaseF29()) ? QString() : tlv_detail::sinInformacion();
    });
}

bool ExistenDatosTlvCertificados(int destino, int detalle, const QString& rut) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existenDatosTlv)
        return o->existenDatosTlv(destino, detalle, rut);
    // The destination is tested before the open, so other destinations leave the current books
    // connection untouched. Passing this line closes and reopens the base.
    if (destino != 2 || !AbrirBaseTlv()) return false;
    if (detalle == 4) return tlv_detail::existenRemuneracionesTlv();
    if (detalle == 5) return tlv_detail::existenRetencionesTlv();
    return false;
}

bool ExistenDatosF29Detalle(int destino, int detalle, const QString& rut) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->existenDatosF29)
        return o->existenDatosF29(destino, detalle, rut);
    if (detalle == 36) return tlv_detail::existenDatosF29(36);
    // The loan repayment codes belong to a person's return only.
    if (detalle == 37 || detalle == 38) return ValorMonto(gRutCarpeta) < 50000000 && tlv_detail::existenDatosF29(detalle);
    return false;
}

// gRegimenIdpc is not reset here; existenDatosF29 works it out again on each call.
void reiniciarTlv() {
    CerrarBaseTlv();
    gContribEsSociedad = false;
    gNumErrorTlv = 0;
    gDescErrorTlv.clear();
}

}  // namespace transfer
