#include "admin/ApiImp32.h"

#include <QCoreApplication>

#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"

namespace admin::apiimp32detail {

constexpr int kDestinoF22 = 7;
constexpr int kOmitido = 1000;   // the hook asked to skip the file
constexpr int kErrTabla = 3078;  // Jet's number for a table the database does not hold

const QString kErrorInyeccion = QStringLiteral(
    "Se ha producido un error en Inyeccion de datos.\nCierre el producto QN-Formulario 22 y desde "
    "ZE-Rodevozuri verifique el estado del archivo (Si es necesario, realice la importación nuevamente).");
const QString kNadaImportado = QStringLiteral(
    "No se importaron datos: esta versión no incorpora los archivos preparados por el importador. Quedan "
    "disponibles para una próxima importación.");

QString rutaBaseImportar(const QString& carpetaRut, int destino) {
    return RutaCarpetaRut(carpetaRut) + QStringLiteral("\\") +
           (destino == kDestinoF22 ? QStringLiteral("IMPORT21.MDB") : QStringLiteral("IMPORT01.MDB"));
}

// Opens the tool's import database for reading (a writable open would switch the tool's file to
// another journal mode); false, with the connection's error, when it cannot be opened.
bool abrirBaseImportar(platform::db::Connection& cn, const QString& ruta) {
    return cn.open(ruta, platform::db::Connection::OpenMode::ReadOnly);
}

// The ready rows of the destination (and of the year, when not 0), highest certificate type first.
platform::db::Recordset ConsultarArchivosImportar(platform::db::Connection& cn, int destino, int anio) {
    QString sql = QStringLiteral(
        "SELECT cPltName, cFileName, nCertType, nOrigen, nDeltype FROM DESCFILE WHERE nState = 4 AND nDest = ?");
    QVariantList valores{destino};
    if (anio != 0) {
        sql += QStringLiteral(" AND nAno = ?");
        valores << anio;
    }
    sql += QStringLiteral(" ORDER BY nCertType DESC");
    return cn.query(sql, valores);
}

// A table name as an SQL identifier: the name comes from the tool's file, so it is quoted whole and
// can only ever name a table.
QString identificador(const QString& tabla) {
    QString t = tabla;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

AvanceImportar& avance() {
    static AvanceImportar a;
    return a;
}

}  // namespace admin::apiimp32detail

void setAvanceImportar(AvanceImportar avance) { admin::apiimp32detail::avance() = std::move(avance); }

QString RutaCarpetaRut(const QString& carpeta) {
    QString programa = platform::files::programFolder();
    programa.replace(u'/', u'\\');
    const int barra = programa.lastIndexOf(u'\\');
    const QString base = barra >= 0 ? programa.left(barra + 1) : programa;
    return base + QStringLiteral("RUTS\\") + carpeta;
}

bool ExistenDatosImportar(const QString& carpetaRut, int destino, int anio) {
    namespace d = admin::apiimp32detail;
    const QString ruta = d::rutaBaseImportar(carpetaRut, destino);
    if (!platform::files::fileExists(ruta)) return false;
    platform::db::Connection cn;
    if (!d::abrirBaseImportar(cn, ruta)) {
        platform::MsgBox(cn.errorDescription(), platform::vbCritical);
        return false;
    }
    const platform::db::Recordset rs = d::ConsultarArchivosImportar(cn, destino, anio);
    if (!rs.isOpen()) {
        platform::MsgBox(cn.errorDescription(), platform::vbCritical);
        return false;
    }
    return !rs.eof();
}

void InyectaDatosImportar(const QString& carpetaRut, int destino, int anio, int& tipoCertificado) {
    namespace d = admin::apiimp32detail;
    if (destino != d::kDestinoF22) return;
    const QString ruta = d::rutaBaseImportar(carpetaRut, destino);
    if (!platform::files::fileExists(ruta)) return;
    platform::db::Connection cn;  // "import"
    if (!d::abrirBaseImportar(cn, ruta)) {
        platform::MsgBox(cn.errorDescription(), platform::vbCritical);
        return;
    }
    platform::db::Recordset rs = d::ConsultarArchivosImportar(cn, destino, anio);
    if (!rs.isOpen()) {
        platform::MsgBox(cn.errorDescription(), platform::vbCritical);
        return;
    }
    for (; !rs.eof(); rs.moveNext()) {
        const QString archivo = rs.field(QStringLiteral("cPltName")).toString().trimmed();
        const QString tabla = rs.field(QStringLiteral("cFileName")).toString().trimmed();
        tipoCertificado = rs.field(QStringLiteral("nCertType")).toInt();
        const int origen = rs.field(QStringLiteral("nOrigen")).toInt();
        const int tipoBorrado = rs.field(QStringLiteral("nDeltype")).toInt();
        try {
            // The file's state and its catalogue entry stay as the tool left them whatever the result:
            // no data of it reaches the F22, so marking it imported would lose it for good.
            InyectaArchivoImportar(archivo, tabla, tipoCertificado, origen, tipoBorrado, destino, anio);
        } catch (const platform::basic::RuntimeError&) {
            platform::MsgBox(d::kErrorInyeccion, platform::vbExclamation);
        }
    }
    platform::MsgBox(d::kNadaImportado, platform::vbInformation);
}

int InyectaArchivoImportar(const QString& archivo, const QString& tabla, int tipoCertificado, int origen,
                           int tipoBorrado, int destino, int anio) {
    namespace d = admin::apiimp32detail;
    (void)tipoBorrado;
    (void)destino;
    (void)anio;
    platform::db::Connection cn;  // "impcano"
    if (!cn.open(archivo, platform::db::Connection::OpenMode::ReadOnly))
        throw platform::basic::RuntimeError(cn.errorNumber(), cn.errorDescription());
    if (!cn.hasTable(tabla))
        throw platform::basic::RuntimeError(
            d::kErrTabla, QStringLiteral("No se encuentra la tabla '%1' en '%2'.").arg(tabla, archivo));
    bool cancelar = false;
    PreparaArchivoImportar(origen, tipoCertificado, tabla, cancelar);
    if (cancelar) return d::kOmitido;
    const platform::db::Recordset rs =
        cn.query(QStringLiteral("SELECT COUNT(*) AS NUMREG FROM ") + d::identificador(tabla));
    if (!rs.isOpen()) throw platform::basic::RuntimeError(cn.errorNumber(), cn.errorDescription());
    const int registros = rs.eof() ? 0 : rs.field(QStringLiteral("NUMREG")).toInt();
    if (d::avance()) d::avance()(registros, 1);
    return 0;
}

void PreparaArchivoImportar(int origen, int tipoCertificado, const QString& tabla, bool& cancelar) {
    (void)origen;
    (void)tipoCertificado;
    (void)tabla;
    (void)cancelar;
    QCoreApplication::processEvents();
}

QString NombreTablaDeArchivo(const QString& archivo) {
    for (qsizetype i = archivo.size() - 1; i >= 0; --i) {
        if (archivo[i] == u'\\') break;
        if (archivo[i] == u'.') {
            QString nombre = archivo;
            nombre[i] = u'_';
            return nombre;
        }
    }
    return archivo + QStringLiteral("____");
}
