#include "platform/stamping/Stamping.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "platform/basic/Ansi.h"
#include "platform/files/Files.h"

namespace platform::stamping {

namespace stamping_detail {

Timbrador& timbrador() {
    static Timbrador t;
    return t;
}

constexpr qsizetype kLargoLinea = 90;

// Every line 90 characters and ended by CR LF: the header first, beginning with "0", then the detail
// lines, each beginning with "1".
bool bienFormado(const QByteArray& contenido) {
    if (contenido.isEmpty() || !contenido.endsWith("\r\n")) return false;
    qsizetype inicio = 0;
    bool cabecera = true;
    while (inicio < contenido.size()) {
        const qsizetype fin = contenido.indexOf("\r\n", inicio);
        const QByteArray linea = contenido.mid(inicio, fin - inicio);
        if (linea.size() != kLargoLinea || linea.contains('\r') || linea.contains('\n')) return false;
        if (linea.at(0) != (cabecera ? '0' : '1')) return false;
        cabecera = false;
        inicio = fin + 2;
    }
    return true;
}

// The check that stands in for the stamping library: it reads the file and never alters it.
Resultado revisar(const QByteArray& rutaAnsi) {
    QString ruta = basic::fromWindows1252(rutaAnsi);
    if (ruta.endsWith(u' ')) ruta.chop(1);
    const QFileInfo info(files::nativePath(ruta));
    if (ruta.trimmed().isEmpty() || !info.isFile()) return {2, false};
    // Read-only as a file attribute: no write permission for anyone, whoever runs the check.
    constexpr auto escritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!info.isWritable() || !(info.permissions() & escritura)) return {5, false};
    QFile archivo(info.filePath());
    if (!archivo.open(QIODevice::ReadOnly)) return {3, false};
    if (!bienFormado(archivo.readAll())) return {1, false};
    return {0, false};
}

}  // namespace stamping_detail

Resultado nuc_sii(const QByteArray& rutaAnsi) {
    if (stamping_detail::timbrador()) return stamping_detail::timbrador()(rutaAnsi);
    return stamping_detail::revisar(rutaAnsi);
}

void setTimbrador(Timbrador timbrador) { stamping_detail::timbrador() = std::move(timbrador); }

void reiniciarStamping() { setTimbrador({}); }

}  // namespace platform::stamping
