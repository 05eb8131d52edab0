/*
 * Lists the taxpayers held open at the desks and frees a hold, by one of two routes chosen on each
 * call by whether the program works on a server. The server route turns reservations into Tenencia
 * rows; the file route walks the RUTS folders and tests each lock table. Both leave the RUT and
 * name blank, and a later step fills them from the administration database, matching on the
 * eight-digit folder. Freeing starts from that same list, then either ends server sessions or
 * clears the holder's record, which this code also writes, reads and removes.
 */
#include "admin/console/ContribuyentesAbiertos.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>

#include "admin/console/Consola.h"
#include "common/GLQN32.h"
#include "platform/db/Almacen.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"

namespace admin::console {

namespace {

// The writer, the reader and the remover of the record share this name, so a change here leaves
// records already on disk unnoticed.
const QString kTitular = QStringLiteral("PROTF22.TIT");

QString carpetaRuts() {
    return platform::files::nativePath(
        (platform::db::enServidor() ? platform::db::raizServidor() : platform::files::installRoot()) + QStringLiteral("/RUTS"));
}

// The taxpayers the administration database lists, by their folder's eight digits.
void nombrar(QList<Tenencia>& lista) {
    // Keyed by folder so that each hold finds its taxpayer by one lookup. If two rows give the
    // same folder, the later one replaces the earlier.
    QHash<QString, FilaLista> porCarpeta;
    for (const FilaLista& f : filasContribuyentes()) {
        const QString rut = f.texto.section(u' ', 0, 0);
        porCarpeta.insert(FormatearRut(rut).left(8), f);
    }
    // A hold whose folder matches no listed taxpayer keeps rut empty, and the callers then show
    // the folder instead.
    for (Tenencia& t : lista)
        if (const auto it = porCarpeta.constFind(t.carpeta); it != porCarpeta.constEnd()) {
            t.rut = it->texto.section(u' ', 0, 0);
            t.nombre = it->texto.section(u' ', 1).trimmed();
        }
}

// The folder a schema of a taxpayer's database stands for: "q_ruts_12345678_..." gives "12345678".
QString carpetaDeEsquema(const QString& esquema) { return esquema.mid(7).section(u'_', 0, 0); }

// Returns false with the cause in *error before anything is appended.
bool tenenciasServidor(QList<Tenencia>* lista, QString* error) {
    QList<platform::db::ReservaVista> reservas;
    if (!platform::db::reservasDelServidor(platform::db::conninfoServidor(), &reservas, error)) return false;
    for (const auto& r : reservas) {
        Tenencia t;
        t.carpeta = carpetaDeEsquema(r.esquema).toUpper();
        t.usuario = r.usuario;
        t.puesto = r.puesto;
        t.desde = r.desde;
        t.proceso = r.proceso;
        lista->append(t);
    }
    return true;
}

struct Titular {
    QString usuario, puesto;
    QDateTime desde;
    qint64 proceso = 0;
};

// A record that is missing or can't be opened gives an empty Titular: no user, an invalid date and
// process 0.
Titular leerTitular(const QString& carpeta) {
    Titular t;
    QFile f(carpeta + u'/' + kTitular);
    if (!f.open(QIODevice::ReadOnly)) return t;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // The value is all that follows the first "=", so "usuario=a=b" gives "a=b". The empty
        // piece after the last newline matches no key and is skipped.
        const QString clave = l.section(u'=', 0, 0), valor = l.section(u'=', 1);
        if (clave == QLatin1String("usuario")) t.usuario = valor;
        else if (clave == QLatin1String("puesto")) t.puesto = valor;
        else if (clave == QLatin1String("desde")) t.desde = QDateTime::fromString(valor, Qt::ISODate);
        else if (clave == QLatin1String("proceso")) t.proceso = valor.toLongLong();
    }
    return t;
}

// The lock table decides whether there is a hold; the record merely describes it. A record left
// behind by a program that ended is therefore not listed.
bool tenenciasArchivos(QList<Tenencia>* lista) {
    const QDir ruts(carpetaRuts());
    for (const QString& carpeta : ruts.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!platform::xbase::tableInUse(ruts.filePath(carpeta) + QStringLiteral("/PROTF22.DBF"))) continue;
        const Titular tit = leerTitular(ruts.filePath(carpeta));
        lista->append({carpeta, {}, {}, tit.usuario, tit.puesto, tit.desde, tit.proceso});
    }
    return true;
}

}  // namespace

// The list is emptied first, so earlier rows don't survive a failure. Names are filled in after
// the sort, which is by folder and so unaffected by them.
bool tenencias(QList<Tenencia>* lista, QString* error) {
    lista->clear();
    if (!(platform::db::enServidor() ? tenenciasServidor(lista, error) : tenenciasArchivos(lista))) return false;
    std::sort(lista->begin(), lista->end(), [](const Tenencia& a, const Tenencia& b) { return a.carpeta < b.carpeta; });
    nombrar(*lista);
    return true;
}

// The four text fields go through campoLista because they may hold the separator: a name "A|B"
// comes out as "A\|B" and the line still has six fields. An unknown date leaves its field empty.
QStringList lineasTenencias(const QList<Tenencia>& lista) {
    QStringList out;
    for (const Tenencia& t : lista)
        out << QStringList{campoLista(t.rut.isEmpty() ? t.carpeta : t.rut), campoLista(t.nombre), campoLista(t.usuario),
                           campoLista(t.puesto), t.desde.isValid() ? t.desde.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(),
                           QString::number(t.proceso)}
                   .join(u'|');
    return out;
}

Liberacion liberarTenencia(const QString& rut) {
    const QString limpio = rut.trimmed();
    QString carpeta;
    // Eight digits alone are taken as a folder name without a check-digit test: "12345678" is used
    // as it is, while "12.345.678-5" goes through ValidarRut.
    if (limpio.size() == 8 && std::all_of(limpio.begin(), limpio.end(), [](QChar c) { return c.isDigit(); }))
        carpeta = limpio;
    // The folder as the opening names it: from the RUT with its dots (the stored form has none).
    else if (QString formateado; ValidarRut(limpio, formateado))
        carpeta = FormatearRut(formateado).left(8);
    else
        return {false, kRutInvalido};
    QList<Tenencia> lista;
    QString error;
    if (!tenencias(&lista, &error))
        return {false, QStringLiteral("No se pudo saber qué contribuyentes están abiertos: %1").arg(error)};
    // On a server one folder may have several holds, and all of them are ended below. On files it
    // has at most one, since each folder is visited once.
    QList<Tenencia> suyas;
    for (const Tenencia& t : lista)
        if (t.carpeta == carpeta) suyas << t;
    const QString nombre = suyas.isEmpty() || suyas.first().rut.isEmpty() ? carpeta : suyas.first().rut;
    if (!platform::db::enServidor()) {
        const QString dir = carpetaRuts() + u'/' + carpeta;
        if (!suyas.isEmpty()) {
            const Tenencia& t = suyas.first();
            // Process 0 means the record gave no number, so the message describes the program by
            // its lock table instead.
            return {false, QStringLiteral("El contribuyente %1 sigue abierto por el programa %2 (usuario '%3', puesto %4): en "
                                          "archivos solo ese programa lo suelta, al cerrarlo o al terminar. Ciérrelo allí.")
                               .arg(nombre, t.proceso ? QString::number(t.proceso) : QStringLiteral("que tiene su tabla de bloqueo"),
                                    t.usuario, t.puesto)};
        }
        // Looked up before the removal, since afterwards nothing would tell the two messages
        // apart.
        const bool habia = QFileInfo::exists(dir + u'/' + kTitular);
        quitarTitularBloqueo(dir);
        return {true, habia ? QStringLiteral("El contribuyente %1 no está abierto en ningún puesto: se quitó lo que anotó el "
                                             "puesto que lo tenía.")
                                  .arg(nombre)
                            : QStringLiteral("El contribuyente %1 no está abierto en ningún puesto.").arg(nombre)};
    }
    if (suyas.isEmpty()) return {true, QStringLiteral("El contribuyente %1 no está abierto en ningún puesto.").arg(nombre)};
    QStringList hechos;
    // Stops at the first session that can't be ended; those ended earlier in the loop stay ended,
    // and the message names just the user whose session failed.
    for (const Tenencia& t : suyas) {
        if (!platform::db::terminarReserva(platform::db::conninfoServidor(), t.proceso, &error))
            return {false, QStringLiteral("No se pudo liberar el contribuyente %1 (usuario '%2'): %3").arg(nombre, t.usuario, error)};
        hechos << QStringLiteral("usuario '%1' en %2").arg(t.usuario, t.puesto.isEmpty() ? QStringLiteral("un puesto") : t.puesto);
    }
    return {true, QStringLiteral("Se liberó el contribuyente %1 (%2): el servidor terminó la sesión de ese puesto, que ya "
                                 "no guardará nada de él.")
                      .arg(nombre, hechos.join(QStringLiteral(", ")))};
}

// Failing to open the file is passed over silently: the hold rests on the lock table, so it would
// still be listed, but without user or desk.
void anotarTitularBloqueo(const QString& carpeta, const QString& usuario) {
    const QString archivo = platform::files::nativePath(carpeta + u'/' + kTitular);
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(QStringLiteral("usuario=%1\npuesto=%2\nproceso=%3\ndesde=%4\n")
                .arg(QString(usuario).remove(u'\n'), QHostInfo::localHostName())
                .arg(qint64(::getpid()))
                .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                .toUtf8());
    // Closing writes out what is buffered before makePrivate works on the file by its path.
    f.close();
    platform::files::makePrivate(archivo);
}

// Removing a record that doesn't exist does nothing, so liberarTenencia can call this whether or
// not there was one.
void quitarTitularBloqueo(const QString& carpeta) { QFile::remove(platform::files::nativePath(carpeta + u'/' + kTitular)); }

}  // namespace admin::console
