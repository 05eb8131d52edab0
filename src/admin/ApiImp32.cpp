#include "admin/ApiImp32.h"

#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"

QString RutaCarpetaRut(const QString& carpeta) {
    QString programa = platform::files::programFolder();
    programa.replace(u'/', u'\\');
    const int barra = programa.lastIndexOf(u'\\');
    const QString base = barra >= 0 ? programa.left(barra + 1) : programa;
    return base + QStringLiteral("RUTS\\") + carpeta;
}

bool ExistenDatosImportar(const QString& carpetaRut, int destino, int anio) {
    const QString ruta = RutaCarpetaRut(carpetaRut) + QStringLiteral("\\") +
                         (destino == 7 ? QStringLiteral("IMPORT21.MDB") : QStringLiteral("IMPORT01.MDB"));
    if (!platform::files::fileExists(ruta)) return false;
    platform::db::Connection cn;
    if (!cn.open(ruta)) {
        platform::MsgBox(cn.errorDescription(), platform::vbCritical);
        return false;
    }
    QString sql = QStringLiteral("SELECT nState FROM DESCFILE WHERE nState = 4 AND nDest = ?");
    QVariantList p{destino};
    if (anio != 0) {
        sql += QStringLiteral(" AND nAno = ?");
        p << anio;
    }
    sql += QStringLiteral(" ORDER BY nCertType DESC LIMIT 1");
    const platform::db::Recordset rs = cn.query(sql, p);
    if (!rs.isOpen()) {
        platform::MsgBox(cn.errorDescription(), platform::vbCritical);
        return false;
    }
    return !rs.eof();
}

bool MostrarImportacion() { return false; }
