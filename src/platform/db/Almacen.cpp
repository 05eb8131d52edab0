#include "platform/db/Almacen.h"

#include <QCryptographicHash>

namespace platform::db {

// Every database is a file until the installation names a server.
void usarServidor(const QString&, const QString&) {}
void usarArchivos() {}
bool enServidor() { return false; }
QString conninfoServidor() { return {}; }
QString esquemaDe(const QString&) { return {}; }

QString nombreEsquema(const QString& rutaRelativa) {
    QString nombre = QStringLiteral("q_");
    for (const QChar c : rutaRelativa.toLower())
        nombre += (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ? c : QChar(u'_');
    if (nombre.toUtf8().size() <= 63) return nombre;
    const QByteArray sha = QCryptographicHash::hash(nombre.toUtf8(), QCryptographicHash::Sha1).toHex();
    return nombre.left(50) + u'_' + QString::fromLatin1(sha.left(12));
}

}  // namespace platform::db
