#include "parameters/ActualizacionParametros.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "parameters/WSLstParametro.h"
#include "parameters/WSParametros.h"
#include "platform/basic/Basic.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

QString gTituloMensaje;

namespace parameters::actualizaciondetail {
int gVecesAutomatica = 0;

// The last line of a text as line-by-line reading gives it: a final line break ends the last line
// rather than starting an empty one.
QString ultimaLinea(const QString& texto) {
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (t.endsWith(u'\n')) t.chop(1);
    const qsizetype corte = t.lastIndexOf(u'\n');
    return corte < 0 ? t : t.mid(corte + 1);
}
}  // namespace parameters::actualizaciondetail

using namespace parameters::actualizaciondetail;

QString parameters::rutaLogActParam() {
    QString bin = gRutaBin;
    if (bin.isEmpty()) bin = platform::files::programFolder() + QStringLiteral("\\");
    return bin + QStringLiteral("\\..\\LOG\\ActParam.txt");
}

int parameters::vecesActualizacionAutomatica() { return gVecesAutomatica; }

QString TextoFechaActParam(const QDate& fecha) {
    auto dosDigitos = [](int n) {
        QString s = QString::number(n);
        return s.size() == 1 ? QStringLiteral("0") + s : s;
    };
    return QString::number(fecha.year()) + dosDigitos(fecha.month()) + dosDigitos(fecha.day());
}

qint32 NumeroFechaActParam(const QDate& fecha) { return TextoFechaActParam(fecha).toInt(); }

bool ActualizaParametrosEnLinea() {
    gTituloMensaje = QStringLiteral("QN-FORMULARIO 22");
    const QDate hoy = platform::basic::Date();
    qint16 mes = qint16(hoy.month());
    qint16 anio = qint16(hoy.year());
    bool ok = false;
    QString causa;
    QStringList avisos;
    {
        WSLstParametro lista;
        ok = lista.TraerHasta(mes, anio);
        causa = lista.CausaError();
        avisos = lista.Avisos();
    }
    if (ok) {
        RegistraActualizacionParam();
        // A damaged value the update replaced is said, so that the user knows what changed.
        platform::MsgBox(QStringLiteral("Se han actualizado los parámetros.") +
                             (avisos.isEmpty() ? QString() : QStringLiteral("\n\n") + avisos.join(u'\n')),
                         platform::vbInformation, gTituloMensaje);
    } else {
        // The user (or the provider) can act only on a message that says why and where.
        const QString direccion =
            gUrlWSParametros.trimmed().isEmpty()
                ? QStringLiteral("(no configurada: [WEBSERVICE] PARAMETROS de Config.ini)")
                : gUrlWSParametros.trimmed();
        platform::MsgBox(
            QStringLiteral("Ha ocurrido un error al intentar actualizar los parámetros en línea.\n\n") +
                causa + QStringLiteral("\n\nDirección del servicio: ") + direccion,
            platform::vbExclamation, gTituloMensaje);
    }
    return ok;
}

void ActualizacionAutomaticaParam() { ++gVecesAutomatica; }

void RevisaActualizacionParametros() {
    if (UltimaActualizacionParam() != -1) {
        const qint32 diferencia = NumeroFechaActParam(platform::basic::Date()) - UltimaActualizacionParam();
        if (diferencia <= 10) return;
    }
    ActualizacionAutomaticaParam();
}

bool RegistraActualizacionParam() {
    const QString ruta = platform::files::nativePath(parameters::rutaLogActParam());
    // A new installation has no LOG folder yet: the first update makes it.
    platform::files::makeFolders(QFileInfo(ruta).absolutePath());
    QByteArray log;
    if (QFileInfo::exists(ruta)) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return false;
        log = f.readAll();
    }
    const QString linea = TextoFechaActParam(platform::basic::Date()) + u';' +
                          QString::number(gCodigoProducto) + u';' + QString::number(gIdUsuario) +
                          QStringLiteral("\r\n");
    QStringEncoder enc("windows-1252");
    // The log is rewritten whole: a full disk keeps the earlier lines instead of a torn last one.
    return platform::files::writeWholeFile(ruta, log + enc.encode(linea));
}

qint32 UltimaActualizacionParam() {
    // A missing log (no update made yet on this installation) reads as no date.
    QFile f(platform::files::nativePath(parameters::rutaLogActParam()));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QStringDecoder dec("windows-1252");
    const QString linea = ultimaLinea(dec.decode(f.readAll()));
    const qsizetype pos = linea.indexOf(u';') + 1;  // counted from 1; 0 when there is none
    if (pos < 3) return -1;
    const auto fecha = platform::basic::readRegionalNumber(QStringView(linea).left(pos - 1));
    if (!fecha) return -1;
    return platform::basic::FitsCLng(*fecha) ? platform::basic::CLng(*fecha) : -1;
}

void parameters::reiniciarActualizacionParametros() {
    gTituloMensaje.clear();
    actualizaciondetail::gVecesAutomatica = 0;
}
