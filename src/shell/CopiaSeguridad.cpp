/*
 * Backs up an installation into a folder of its own and restores one from such a folder, whether
 * its data lie in SQLite files or in a PostgreSQL database. respaldar picks the store from the
 * root's connection string, fills a ".parcial" folder, writes the manifest and only then gives the
 * folder its final name. restaurar reads the manifest first and follows the kind it names,
 * examining the backup before it writes to the target. The manifest ties both directions together:
 * the digests and row counts recorded while backing up are what the restored data are compared
 * with.
 */
#include "shell/CopiaSeguridad.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/IdentidadInstalacion.h"
#include "platform/db/SqlFunctions.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/ini/Ini.h"
#include "platform/xbase/Xbase.h"
#include "shell/InstallRoot.h"
#include "shell/MudanzaInstalacion.h"

namespace shell::copia {

namespace {

const QString kManifiesto = QStringLiteral("COPIA.txt");
const QString kVolcado = QStringLiteral("instalacion.dump");
const QString kRoles = QStringLiteral("roles.sql");
const QString kCabecera = QStringLiteral("QNF2222 copia de seguridad");

// Gives false in every case, so a failing step can be written as a single return. A null error is
// accepted, which callers use when the cause does not matter, as with the closing COMMIT of
// respaldarArchivos.
bool falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

// An empty Informe means the caller wants no progress lines.
void informar(const Informe& informe, const QString& linea) {
    if (informe) informe(linea);
}

// An empty result means the root works on its own files. respaldar chooses its branch by it,
// restaurarArchivos refuses a root where it is not empty, and restaurar falls back on it when no
// server was named.
QString conexionDeRaiz(const QString& raiz) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(),
                                                  4096, raiz + QStringLiteral("/CONFIG/Config.ini"))
        .trimmed();
}

// What a backup records of itself, line by line (COPIA.txt).
struct Manifiesto {
    QString tipo;  // "archivos" or "servidor"
    // The date is local time in ISO form. The other two are filled for a server backup only: the
    // database's name, which the users' roles carry as a prefix, and the installation's identity,
    // compared after restoring.
    QString fecha, base, identidad;
    struct Bd {
        // Relative to the root, so the same path locates the database in the root, in the backup
        // and in the root restored.
        QString ruta;
        int tablas = 0;
        qint64 filas = 0;
        // SHA-1 in hexadecimal, as the function huella computes it.
        QString huella;
    };
    QList<Bd> bases;                     // files: each database
    QStringList archivos;                // files: the root's other files
    // Ordered by key, so the manifest lists the tables in a stable order.
    QMap<QString, qint64> tablas;        // server: "schema.table" -> rows
};

// Writes the header line, then "key=value" lines, then one line per item with its fields split by
// "|". A database with 12 tables and 340 rows gives "bd|path|12|340|digest". leerManifiesto knows
// exactly these shapes, so a new kind of line has to be added to both.
bool escribirManifiesto(const QString& carpeta, const Manifiesto& m, QString* error) {
    QString t = kCabecera + u'\n';
    t += QStringLiteral("tipo=%1\nfecha=%2\n").arg(m.tipo, m.fecha);
    // The base and identity lines are left out when empty; the reader then leaves those fields
    // empty, which is the same value.
    if (!m.base.isEmpty()) t += QStringLiteral("base=%1\n").arg(m.base);
    if (!m.identidad.isEmpty()) t += QStringLiteral("identidad=%1\n").arg(m.identidad);
    for (const auto& b : m.bases)
        t += QStringLiteral("bd|%1|%2|%3|%4\n").arg(b.ruta).arg(b.tablas).arg(b.filas).arg(b.huella);
    for (const QString& a : m.archivos) t += QStringLiteral("archivo|%1\n").arg(a);
    for (auto it = m.tablas.cbegin(); it != m.tablas.cend(); ++it)
        t += QStringLiteral("tabla|%1|%2\n").arg(it.key()).arg(it.value());
    QFile f(carpeta + u'/' + kManifiesto);
    // The flush is part of the test because a write may only reach the buffer: a full disk can
    // show up there and not before.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(t.toUtf8()) < 0 || !f.flush())
        return falla(error, QStringLiteral("no se pudo escribir %1: %2").arg(f.fileName(), f.errorString()));
    f.close();
    platform::files::makePrivate(f.fileName());
    return true;
}

// Adds to the lists of *m without clearing them, so the caller must pass a fresh Manifiesto. It
// checks the form of the manifest only; whether the files it names are present and whole is left
// to the restoring functions.
bool leerManifiesto(const QString& carpeta, Manifiesto* m, QString* error) {
    QFile f(carpeta + u'/' + kManifiesto);
    if (!f.open(QIODevice::ReadOnly))
        return falla(error, QStringLiteral("%1 no es una copia de seguridad del programa (falta %2)").arg(carpeta, kManifiesto));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The first line must equal the header exactly, which tells a backup from another text file of
    // the same name.
    if (lineas.isEmpty() || lineas.first() != kCabecera)
        return falla(error, QStringLiteral("%1 no es una copia de seguridad del programa").arg(f.fileName()));
    // The key lines are tried first and cut by the length of their key: "tipo=" has 5 characters,
    // so the value starts at 5. Other lines are split at "|", and p stays in scope for the
    // branches after it. A line with an unknown word or a wrong number of fields stops the
    // reading, so a damaged list is not taken for a shorter one.
    for (const QString& l : lineas.mid(1)) {
        if (l.startsWith(QLatin1String("tipo=")))
            m->tipo = l.mid(5);
        else if (l.startsWith(QLatin1String("fecha=")))
            m->fecha = l.mid(6);
        else if (l.startsWith(QLatin1String("base=")))
            m->base = l.mid(5);
        else if (l.startsWith(QLatin1String("identidad=")))
            m->identidad = l.mid(10);
        else if (const QStringList p = l.split(u'|'); p.first() == QLatin1String("bd") && p.size() == 5)
            m->bases.append({p[1], p[2].toInt(), p[3].toLongLong(), p[4]});
        else if (p.first() == QLatin1String("archivo") && p.size() == 2)
            m->archivos << p[1];
        else if (p.first() == QLatin1String("tabla") && p.size() == 3)
            m->tablas.insert(p[1], p[2].toLongLong());
        else
            return falla(error, QStringLiteral("%1 está dañado (línea «%2»)").arg(f.fileName(), l));
    }
    // Also catches a manifest without a "tipo" line, whose field is still empty. restaurar relies
    // on this: whatever is not "archivos" it treats as a server backup.
    if (m->tipo != QLatin1String("archivos") && m->tipo != QLatin1String("servidor"))
        return falla(error, QStringLiteral("%1 no dice de qué almacén es la copia").arg(f.fileName()));
    return true;
}

// A folder a backup may be written into: missing or empty. The backup is written beside it first and
// takes its name only when whole and checked.
bool destinoLibre(const QString& destino, QString* error) {
    const QFileInfo i(destino);
    if (!i.exists()) return true;
    // Hidden entries count too, so a folder that merely looks empty is refused.
    if (i.isDir() && QDir(destino).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) return true;
    return falla(error, QStringLiteral("%1 ya existe: elija una carpeta nueva para la copia (no se escribe sobre otra)")
                            .arg(destino));
}

bool ponerNombre(const QString& parcial, const QString& destino, QString* error) {
    // destinoLibre lets an empty folder through, and it has to make room for the rename. rmdir
    // removes empty folders only, so anything put there in the meantime survives.
    if (QFileInfo(destino).isDir()) QDir().rmdir(destino);
    if (!QDir().rename(parcial, destino))
        return falla(error, QStringLiteral("no se pudo dar a la copia su nombre %1").arg(destino));
    return true;
}

// ---- Files ----

struct Sqlite {
    sqlite3* db = nullptr;
    // Closing also ends a transaction left open, so the early returns of the callers need no
    // rollback. The handle may be null or come from a failed open; SQLite accepts both.
    ~Sqlite() { sqlite3_close_v2(db); }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(db)); }
};

bool abrir(Sqlite& s, const QString& ruta, int banderas, QString* error) {
    // SQLite normally hands back a handle even when opening fails. That is why the message can be
    // read from s afterwards, and why the destructor closes it in that case as well.
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &s.db, banderas, nullptr) != SQLITE_OK)
        return falla(error, QStringLiteral("no se pudo abrir %1: %2").arg(ruta, s.error()));
    // A database locked by another desk is waited for up to 10 seconds before a statement fails as
    // busy.
    sqlite3_busy_timeout(s.db, 10000);
    // The program's text order, which the indexes of its databases were built in.
    platform::db::registerSqlFunctions(s.db);
    return true;
}

bool ejecutar(Sqlite& s, const char* sql, QString* error) {
    if (sqlite3_exec(s.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    return falla(error, s.error());
}

// Every table's definition and rows as one digest (in the file's own order: a copy page by page reads
// the same), with its tables and rows counted.
bool huella(Sqlite& s, Manifiesto::Bd* bd, QString* error) {
    // Everything that decides the content goes in: first the schema entries, then each table's
    // name and rows. The schema is read in a fixed order, the rows as the file yields them, so
    // this digest is for comparing page copies, not for two databases filled separately.
    QCryptographicHash h(QCryptographicHash::Sha1);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT type, name, COALESCE(sql, '') FROM sqlite_master ORDER BY type, name", -1, &st,
                           nullptr) != SQLITE_OK)
        return falla(error, s.error());
    QStringList tablas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Type, name and definition, each closed by a separator byte. Without it "ab" followed by
        // "c" would feed the same bytes as "a" followed by "bc".
        for (int i = 0; i < 3; ++i) {
            h.addData(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            h.addData("\x1f");
        }
        const QString nombre = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // Indexes, views and triggers enter the digest through their definition alone; only tables
        // have rows to read. SQLite's own "sqlite_" tables are not read row by row.
        if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "table" && !nombre.startsWith(QLatin1String("sqlite_")))
            tablas << nombre;
    }
    // The loop above ends on an error as well as at the end of the rows; finalize returns the
    // error of the last step, so a half-read schema is not taken as complete.
    if (sqlite3_finalize(st) != SQLITE_OK) return falla(error, s.error());
    bd->tablas = int(tablas.size());
    bd->filas = 0;
    for (const QString& t : tablas) {
        // A double quote inside a table name is doubled, as SQL asks within a quoted identifier:
        // a"b becomes "a""b".
        const QByteArray sql = QStringLiteral("SELECT * FROM \"%1\"").arg(QString(t).replace(u'"', QLatin1String("\"\""))).toUtf8();
        if (sqlite3_prepare_v2(s.db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return falla(error, s.error());
        h.addData(t.toUtf8());
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++bd->filas;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const int tipo = sqlite3_column_type(st, i);
                // The storage class goes before the value: '1' for an integer, '2' for a float,
                // '3' for text, '4' for a blob and '5' for null. So the integer 5 and the text "5"
                // differ, and so do null and an empty text, although neither of those adds bytes
                // of its own.
                const char tag = char('0' + tipo);
                h.addData(QByteArrayView(&tag, 1));
                if (tipo == SQLITE_INTEGER) {
                    h.addData(QByteArray::number(sqlite3_column_int64(st, i)));
                } else if (tipo == SQLITE_FLOAT) {
                    // The eight bytes of the number are used as they are, so no rounding into text
                    // can hide a difference.
                    const double d = sqlite3_column_double(st, i);
                    h.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d));
                } else if (tipo != SQLITE_NULL) {
                    // Text and blobs are both taken as raw bytes with their length, so a zero byte
                    // inside a value does not cut it short.
                    const void* b = sqlite3_column_blob(st, i);
                    h.addData(QByteArrayView(static_cast<const char*>(b), sqlite3_column_bytes(st, i)));
                }
                h.addData("\x1f");
            }
            h.addData("\x1e");
        }
        sqlite3_finalize(st);
        // Any ending other than "no more rows" is an error. Accepting it would give a digest and a
        // row count of part of the table.
        if (rc != SQLITE_DONE) return falla(error, s.error());
    }
    bd->huella = QString::fromLatin1(h.result().toHex());
    return true;
}

// Copies the open database `origen` whole into a new file `destino` through SQLite's online backup.
bool copiarSqlite(Sqlite& origen, const QString& destino, QString* error) {
    // The copy starts from a new file; the open below creates it.
    QFile::remove(destino);
    Sqlite d;
    if (!abrir(d, destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error)) return false;
    sqlite3_backup* b = sqlite3_backup_init(d.db, "main", origen.db, "main");
    if (!b) return falla(error, QStringLiteral("no se pudo copiar en %1: %2").arg(destino, d.error()));
    // With -1 all pages are copied in a single step, so the copy is not spread over several
    // moments of the source.
    const int rc = sqlite3_backup_step(b, -1);
    // Finishing releases the backup object whatever the step returned, and it has to happen before
    // d is closed. The result of the step is kept in rc because it decides what follows.
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) return falla(error, QStringLiteral("no se pudo copiar en %1: %2").arg(destino, d.error()));
    // The copy as one file, without a log beside it.
    if (!ejecutar(d, "PRAGMA journal_mode=DELETE", error)) return false;
    platform::files::makePrivate(destino);
    return true;
}

// Reads the copy again: SQLite's check of its pages, and its digest against its source's.
bool comprobarCopia(const QString& copia, const Manifiesto::Bd& esperado, QString* error) {
    Sqlite c;
    if (!abrir(c, copia, SQLITE_OPEN_READONLY, error)) return false;
    sqlite3_stmt* st = nullptr;
    QString integridad;
    // A sound database answers with the single row "ok". When there are faults the first row
    // describes one, and that text goes into the message; if the check could not run, integridad
    // stays empty and SQLite's own error is used.
    if (sqlite3_prepare_v2(c.db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        integridad = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (integridad != QLatin1String("ok"))
        return falla(error, QStringLiteral("la copia %1 está dañada: %2").arg(copia, integridad.isEmpty() ? c.error() : integridad));
    Manifiesto::Bd leido;
    if (!huella(c, &leido, error)) return false;
    // The digest already covers the rows; the two counts are compared as well because the message
    // shows them. The same function serves for a fresh copy, for a backup about to be restored and
    // for a database just put in its place.
    if (leido.huella != esperado.huella || leido.filas != esperado.filas)
        return falla(error, QStringLiteral("la copia %1 no tiene lo mismo que %2 (%3 filas en la copia, %4 en el original)")
                                .arg(copia, esperado.ruta)
                                .arg(leido.filas)
                                .arg(esperado.filas));
    return true;
}

// The root's files other than its databases that a backup keeps: the program's folder, its logs and
// SQLite's side files aside.
QStringList otrosArchivos(const QString& raiz, const QStringList& bases) {
    QStringList fuera;
    const QSet<QString> deBases(bases.cbegin(), bases.cend());
    // Symbolic links are not followed or listed, so the backup holds just what lies inside the
    // root itself. Hidden files are included.
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = QDir(raiz).relativeFilePath(it.next());
        // The first part of the relative path, compared in capitals: "Bin/x.dll" gives "BIN" and
        // is left out, while "CONFIG/Config.ini" goes through.
        const QString arriba = ruta.section(u'/', 0, 0).toUpper();
        if (arriba == QLatin1String("BIN") || arriba == QLatin1String("LOG")) continue;
        // The databases are copied by copiarSqlite instead. A "-wal", "-shm" or "-journal" file
        // belongs to one moment of its database and must not be set beside a copy that already
        // contains its changes.
        if (deBases.contains(ruta) || ruta.endsWith(QLatin1String("-wal")) || ruta.endsWith(QLatin1String("-shm")) ||
            ruta.endsWith(QLatin1String("-journal")))
            continue;
        fuera << ruta;
    }
    fuera.sort();
    return fuera;
}

bool copiarArchivo(const QString& de, const QString& a, QString* error) {
    // The file may lie several folders deep, and copying does not create them here by itself.
    QDir().mkpath(QFileInfo(a).absolutePath());
    QString causa;
    if (!platform::files::copyFile(de, a, true, &causa))
        return falla(error, QStringLiteral("no se pudo copiar %1 en %2: %3").arg(de, a, causa));
    platform::files::makePrivate(a);
    return true;
}

// Copies into parcial and fills the manifest as it goes: an entry is added only after its copy has
// succeeded, so the lists name what is really there. On failure it returns at once and leaves the
// removal of parcial to respaldar.
bool respaldarArchivos(const QString& raiz, const QString& parcial, Manifiesto* m, const Informe& informe, QString* error) {
    m->tipo = QStringLiteral("archivos");
    const QStringList bases = shell::mudanza::basesEnArchivos(raiz);
    if (bases.isEmpty()) return falla(error, QStringLiteral("%1 no tiene bases de datos de una instalación").arg(raiz));
    for (const QString& ruta : bases) {
        // Declared inside the loop so that each database is closed before the next is opened, on
        // an early return too.
        Sqlite o;
        // Opened for writing so that a database in write-ahead mode is read with its log; nothing is written.
        if (!abrir(o, raiz + u'/' + ruta, SQLITE_OPEN_READWRITE, error)) return false;
        Manifiesto::Bd bd;
        bd.ruta = ruta;
        const QString copia = parcial + u'/' + ruta;
        // The folder must exist before SQLite can create a file in it. In the next statement the
        // SELECT follows BEGIN because BEGIN alone fixes no view of the data; the first read does.
        // huella comes before the copy since comprobarCopia compares the copy with the bd it
        // fills.
        QDir().mkpath(QFileInfo(copia).absolutePath());
        // One read transaction: the copy and the digest it is checked against are of the same moment.
        if (!ejecutar(o, "BEGIN; SELECT count(*) FROM sqlite_master", error) || !huella(o, &bd, error) ||
            !copiarSqlite(o, copia, error) || !comprobarCopia(copia, bd, error)) {
            // Puts the database's path before the cause, since several databases pass through the
            // same steps.
            if (error) *error = QStringLiteral("%1: %2").arg(ruta, *error);
            return false;
        }
        // Nothing was changed, so this only ends the read transaction, and its result does not
        // matter.
        ejecutar(o, "COMMIT", nullptr);
        m->bases.append(bd);
        informar(informe, QStringLiteral("%1: %2 tablas, %3 filas").arg(ruta).arg(bd.tablas).arg(bd.filas));
    }
    for (const QString& a : otrosArchivos(raiz, bases)) {
        if (!copiarArchivo(raiz + u'/' + a, parcial + u'/' + a, error)) return false;
        m->archivos << a;
    }
    informar(informe, QStringLiteral("Otros archivos de la raíz: %1").arg(m->archivos.size()));
    return true;
}

// True means that somebody is working, and then *error holds the message: the opposite sense from
// the functions around it, where true is success. It looks at one table per folder under RUTS and
// collects all the open ones, so the user learns at once what has to be closed.
bool alguienAbiertoEnArchivos(const QString& raiz, QString* error) {
    QStringList abiertos;
    const QDir ruts(raiz + QStringLiteral("/RUTS"));
    for (const QString& rut : ruts.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (platform::xbase::tableInUse(ruts.filePath(rut) + QStringLiteral("/PROTF22.DBF"))) abiertos << rut;
    if (abiertos.isEmpty()) return false;
    falla(error, QStringLiteral("no se restauró: hay contribuyentes abiertos en un puesto (%1). Ciérrelos y vuelva a "
                                "intentarlo; no se cambió nada.")
                     .arg(abiertos.join(QStringLiteral(", "))));
    return true;
}

// The order matters: first the kind of store, then whether anyone is working, then the whole
// backup, and only after that the first write. Databases go before the other files, and each is
// checked again once in place.
bool restaurarArchivos(const QString& raiz, const QString& origen, const Manifiesto& m, const Informe& informe,
                       QString* error) {
    if (!conexionDeRaiz(raiz).isEmpty())
        return falla(error, QStringLiteral("la raíz %1 trabaja en un servidor y la copia es de archivos: restáurela en "
                                           "una raíz en archivos (otra carpeta) o lleve esa raíz a sus archivos "
                                           "(--move-to-files)")
                                .arg(raiz));
    if (alguienAbiertoEnArchivos(raiz, error)) return false;
    // The backup read whole before anything is written: a damaged one changes nothing.
    for (const auto& bd : m.bases)
        if (!comprobarCopia(origen + u'/' + bd.ruta, bd, error)) return false;
    for (const QString& a : m.archivos)
        if (!QFileInfo(origen + u'/' + a).isFile())
            return falla(error, QStringLiteral("a la copia le falta %1: no se cambió nada").arg(a));
    // The installation's folders are made even if the backup has nothing for some of them, so a
    // new root gets its full layout.
    for (const QString& f : shell::install::rootFolders()) {
        QDir().mkpath(raiz + u'/' + f);
        platform::files::makePrivate(raiz + u'/' + f);
    }
    platform::files::makePrivate(raiz);
    for (const auto& bd : m.bases) {
        const QString destino = raiz + u'/' + bd.ruta;
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // Each database written beside its place and put there only when whole.
        QString causa;
        if (!platform::db::replaceDatabase(destino, origen + u'/' + bd.ruta, &causa))
            return falla(error, QStringLiteral("no se pudo restaurar %1: %2").arg(bd.ruta, causa));
        platform::files::makePrivate(destino);
        // Read again in its final place: the earlier check proved the backup, this one proves what
        // was written from it.
        if (!comprobarCopia(destino, bd, error)) return false;
        informar(informe, QStringLiteral("%1: %2 tablas, %3 filas").arg(bd.ruta).arg(bd.tablas).arg(bd.filas));
    }
    for (const QString& a : m.archivos)
        if (!copiarArchivo(origen + u'/' + a, raiz + u'/' + a, error)) return false;
    informar(informe, QStringLiteral("Otros archivos de la raíz: %1").arg(m.archivos.size()));
    return true;
}

// ---- Server ----

struct Pg {
    PGconn* c = nullptr;
    // PQfinish accepts null, and it is needed for a connection that failed too, because libpq
    // still allocates the object that carries the message.
    ~Pg() { PQfinish(c); }
};

// On success p holds an open connection until it goes out of scope. The messages show the string
// through conninfoVisible, not as it was given.
bool conectar(Pg& p, const QString& conninfo, QString* error) {
    const QByteArray cadena = platform::db::conninfoNormal(conninfo).toUtf8();
    const char* claves[] = {"dbname", "application_name", "connect_timeout", nullptr};
    const char* valores[] = {cadena.constData(), "qnf22", "10", nullptr};
    // The final 1 lets "dbname" carry a whole connection string, which libpq expands. The entries
    // after it override the same settings in that string, so the name is "qnf22" and the limit 10
    // seconds even if the string says otherwise.
    p.c = PQconnectdbParams(claves, valores, 1);
    if (p.c && PQstatus(p.c) == CONNECTION_OK) return true;
    return falla(error, QStringLiteral("no se pudo conectar con el servidor %1: %2")
                            .arg(platform::db::conninfoVisible(conninfo),
                                 QString::fromUtf8(p.c ? PQerrorMessage(p.c) : "sin memoria").trimmed()));
}

// Runs `sql`; its result (or null) in *r when given.
bool correr(Pg& p, const QByteArray& sql, QString* error, PGresult** r = nullptr) {
    // PQexec returns the result of the last statement only, so each call here sends one.
    PGresult* res = PQexec(p.c, sql.constData());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    if (!ok && error) *error = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
    // The result passes to the caller, who must clear it, only on success and when asked for. In
    // all other cases it is cleared here, so a caller that gets false has nothing to free.
    if (ok && r)
        *r = res;
    else
        PQclear(res);
    return ok;
}

// The rows of every table of the installation (its own schema and one per database), in the
// connection's snapshot.
bool contarTablas(Pg& p, QMap<QString, qint64>* tablas, QString* error) {
    // The count has to be exact, and PostgreSQL's statistics are estimates; query_to_xml runs one
    // count(*) for each table from within a single query, and xpath takes the number out. In the
    // pattern the underscore is escaped, so it stands for itself: "q_x" matches and "qx" does not.
    // Only ordinary tables are taken.
    PGresult* r = nullptr;
    if (!correr(p,
                "SELECT n.nspname || '.' || c.relname, (xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c "
                "FROM %I.%I', n.nspname, c.relname), false, true, '')))[1]::text::bigint FROM pg_class c "
                "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind = 'r' "
                "AND (n.nspname = 'qnf22' OR n.nspname LIKE 'q\\_%')",
                error, &r))
        return false;
    for (int i = 0; i < PQntuples(r); ++i)
        tablas->insert(QString::fromUtf8(PQgetvalue(r, i, 0)), QByteArray(PQgetvalue(r, i, 1)).toLongLong());
    PQclear(r);
    return true;
}

// One of PostgreSQL's client programs: on the PATH, else in the newest of Debian's version folders.
QString programa(const QString& nombre) {
    // Returns an empty text when the program is not found, which correrPrograma turns into its own
    // message.
    if (const QString p = QStandardPaths::findExecutable(nombre); !p.isEmpty()) return p;
    QStringList versiones = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers: as text "9" would come before "16" in descending order and an older
    // program would be chosen. A folder name that is not a whole number counts as 0 and goes last.
    std::sort(versiones.begin(), versiones.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versiones)
        if (const QString p = QStringLiteral("/usr/lib/postgresql/%1/bin/%2").arg(v, nombre); QFileInfo(p).isExecutable())
            return p;
    return {};
}

// Runs a client program; its standard output in *salida. False with what it said.
bool correrPrograma(const QString& nombre, const QStringList& argumentos, QByteArray* salida, QString* error) {
    const QString p = programa(nombre);
    if (p.isEmpty())
        return falla(error, QStringLiteral("no se encuentra %1 (el paquete postgresql-client lo instala)").arg(nombre));
    QProcess proc;
    proc.start(p, argumentos);
    if (!proc.waitForStarted()) return falla(error, QStringLiteral("no se pudo ejecutar %1").arg(p));
    // The program sees the end of its input at once, so one that reads from it does not wait for
    // something nobody will type.
    proc.closeWriteChannel();
    // Without a time limit: QProcess would otherwise stop waiting after 30 seconds, and a large
    // dump may take far longer.
    proc.waitForFinished(-1);
    if (salida) *salida = proc.readAllStandardOutput();
    const QString dicho = QString::fromUtf8(proc.readAllStandardError()).trimmed();
    // The way it ended is looked at first, as the exit code means something only after a normal
    // exit.
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0)
        return falla(error, QStringLiteral("%1 falló: %2").arg(nombre, dicho.isEmpty() ? QStringLiteral("sin mensaje") : dicho));
    return true;
}

// The "schema table" of every table's data a custom-format dump holds, as pg_restore lists them.
bool datosDelVolcado(const QString& volcado, QSet<QString>* datos, QByteArray* lista, QString* error) {
    QByteArray salida;
    if (!correrPrograma(QStringLiteral("pg_restore"), {QStringLiteral("--list"), volcado}, &salida, error)) return false;
    if (lista) *lista = salida;
    for (const QByteArray& l : salida.split('\n')) {
        // The entries look like "3456; 0 16400 TABLE DATA qnf22 clientes owner". The searched text
        // is 12 characters long, so from i + 12 the parts are schema, table and owner, and
        // "qnf22.clientes" is kept: the same form as the keys of contarTablas. Lines starting with
        // ";" are comments.
        const qsizetype i = l.indexOf(" TABLE DATA ");
        if (l.startsWith(';') || i < 0) continue;
        const QList<QByteArray> partes = l.mid(i + 12).trimmed().split(' ');
        if (partes.size() >= 2) datos->insert(QString::fromUtf8(partes[0] + '.' + partes[1]));
    }
    return true;
}

// The connection p stays open during the whole dump because it holds the snapshot. The dump, the
// roles' script and the totals go into parcial and *m; the manifest itself is written later by
// respaldar.
bool respaldarServidor(const QString& conninfo, const QString& parcial, Manifiesto* m, const Informe& informe,
                       QString* error) {
    m->tipo = QStringLiteral("servidor");
    QString identidad;
    if (!platform::db::identidadServidor(conninfo, true, &identidad, error)) return false;
    m->identidad = identidad;
    Pg p;
    if (!conectar(p, conninfo, error)) return false;
    m->base = QString::fromUtf8(PQdb(p.c));
    // One snapshot for the dump and the rows counted: pg_dump takes the one this transaction exports.
    PGresult* r = nullptr;
    // Repeatable read gives all statements of the transaction one view of the data, where the
    // default level would take a new one for each. The exported name is valid only while this
    // transaction is open.
    if (!correr(p, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", error) ||
        !correr(p, "SELECT pg_export_snapshot()", error, &r))
        return false;
    const QString instantanea = QString::fromUtf8(PQgetvalue(r, 0, 0));
    PQclear(r);
    if (!contarTablas(p, &m->tablas, error)) return false;
    qint64 filas = 0;
    for (qint64 n : m->tablas) filas += n;
    const QString volcado = parcial + u'/' + kVolcado;
    // Rows added by other desks since the snapshot appear neither in the dump nor in the counts,
    // so the two can be compared.
    if (!correrPrograma(QStringLiteral("pg_dump"),
                        {QStringLiteral("--format=custom"), QStringLiteral("--snapshot=") + instantanea,
                         QStringLiteral("--file=") + volcado, QStringLiteral("--dbname=") + platform::db::conninfoNormal(conninfo)},
                        nullptr, error))
        return false;
    // Not before this point: pg_dump needs the exporting transaction alive when it takes up the
    // snapshot.
    correr(p, "COMMIT", nullptr);
    platform::files::makePrivate(volcado);
    informar(informe, QStringLiteral("Base %1 del servidor %2: %3 tablas, %4 filas")
                          .arg(m->base, platform::db::conninfoVisible(conninfo))
                          .arg(m->tablas.size())
                          .arg(filas));
    // The users' roles beside it.
    QString guion, aviso;
    if (!guionRolesUsuarios(conninfo, m->base, &guion, &aviso, error)) return false;
    QFile f(parcial + u'/' + kRoles);
    if (!f.open(QIODevice::WriteOnly) || f.write(guion.toUtf8()) < 0 || !f.flush())
        return falla(error, QStringLiteral("no se pudo escribir %1").arg(f.fileName()));
    f.close();
    platform::files::makePrivate(f.fileName());
    informar(informe, QStringLiteral("Roles de los usuarios: %1").arg(guion.count(QLatin1String("CREATE ROLE"))));
    if (!aviso.isEmpty()) informar(informe, aviso);
    // The check: the dump read whole by pg_restore, which lists the data of every table counted.
    QSet<QString> datos;
    if (!datosDelVolcado(volcado, &datos, nullptr, error)) return false;
    // Tables without rows are counted too, with 0, and their data entry is expected in the dump as
    // well.
    for (auto it = m->tablas.cbegin(); it != m->tablas.cend(); ++it)
        if (!datos.contains(it.key()))
            return falla(error, QStringLiteral("la copia %1 no tiene los datos de la tabla %2").arg(volcado, it.key()));
    informar(informe, QStringLiteral("Comprobada: pg_restore lee la copia y lista los datos de sus %1 tablas").arg(m->tablas.size()));
    return true;
}

// The role names of a line of the roles' script that begin with `prefijo`.
const QRegularExpression& nombreRol() {
    // Two forms of identifier: quoted, captured as 1 with its inner quotes still doubled, or
    // plain, captured as 2. It matches SQL words such as GRANT as well; telling names apart is up
    // to the caller. Being static, the expression is built once.
    static const QRegularExpression e(QStringLiteral("\"((?:[^\"]|\"\")+)\"|([A-Za-z_][A-Za-z0-9_$]*)"));
    return e;
}

// Replaces the prefix de with a in the identifiers of a statement and copies the rest as it is.
// With "renta_" and "renta2_", GRANT SELECT ON TABLE q_a.t TO renta_ana; becomes GRANT SELECT ON
// TABLE q_a.t TO "renta2_ana"; since renta_ana is the only identifier that starts with the prefix.
QString renombrar(const QString& linea, const QString& de, const QString& a) {
    if (de == a) return linea;
    QString out;
    qsizetype desde = 0;
    auto it = nombreRol().globalMatch(linea);
    while (it.hasNext()) {
        const auto mm = it.next();
        out += linea.mid(desde, mm.capturedStart() - desde);
        // The name is compared without its quotes and with doubled quotes made single, so both
        // ways of writing a name give the same result.
        const QString nombre = mm.captured(1).isEmpty() ? mm.captured(2) : mm.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
        // A renamed identifier is always written quoted, because the new database's name may hold
        // capitals or signs a plain identifier does not allow.
        if (nombre.startsWith(de))
            out += u'"' + QString(a + nombre.mid(de.size())).replace(u'"', QLatin1String("\"\"")) + u'"';
        else
            out += mm.captured(0);
        desde = mm.capturedEnd();
    }
    return out + linea.mid(desde);
}

// Restores into a database that holds no installation yet. The dump's contents and the target are
// examined first; then come roles, objects with their rows, and grants, and at the end the result
// is compared with the manifest. The grants come last because they need both the tables and the
// roles to exist.
bool restaurarServidor(const QString& raiz, const QString& origen, const QString& conninfo, const Manifiesto& m,
                       const Informe& informe, QString* error) {
    const QString volcado = origen + u'/' + kVolcado;
    QSet<QString> datos;
    QByteArray lista;
    // Needs no server: the list is read from the dump file. It serves twice, for the check below
    // and later to choose what is restored.
    if (!datosDelVolcado(volcado, &datos, &lista, error)) return false;
    for (auto it = m.tablas.cbegin(); it != m.tablas.cend(); ++it)
        if (!datos.contains(it.key()))
            return falla(error, QStringLiteral("la copia %1 no tiene los datos de la tabla %2: no se cambió nada").arg(volcado, it.key()));
    QString identidad;
    bool hay = false;
    if (!platform::db::identidadServidor(conninfo, false, &identidad, error, &hay)) return false;
    if (hay)
        return falla(error, QStringLiteral("la base del servidor %1 ya guarda una instalación: restaure en una base nueva "
                                           "y vacía (CREATE DATABASE ... OWNER ...) y nómbrela con --server; no se cambió nada")
                                .arg(platform::db::conninfoVisible(conninfo)));
    Pg p;
    if (!conectar(p, conninfo, error)) return false;
    const QString base = QString::fromUtf8(PQdb(p.c));
    PGresult* r = nullptr;
    // The answer comes as text, "t" or "f". It decides whether the event triggers of the dump are
    // restored, which PostgreSQL lets only a superuser create.
    if (!correr(p, "SELECT rolsuper FROM pg_roles WHERE rolname = current_user", error, &r)) return false;
    const bool superusuario = PQntuples(r) == 1 && QByteArray(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    // The users' roles first, named after the database they now belong to.
    QFile f(origen + u'/' + kRoles);
    const QString guion = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    int hechos = 0;
    if (!guion.isEmpty() && !crearRolesUsuarios(conninfo, guion, m.base, base, &hechos, error)) return false;
    informar(informe, QStringLiteral("Roles de los usuarios hechos: %1").arg(hechos));
    // The objects and rows, in one transaction, owned by the role restoring them (the desks'); the
    // grants afterwards, their roles renamed. What only a superuser may make (event triggers, the
    // server's own extension and schema) is left to the server as it is.
    QByteArray objetos, permisos;
    // Splits the dump's list into two lists for pg_restore, which restores just the entries of the
    // list it is given and in that order. The lines are copied unchanged, since pg_restore finds
    // the entries by the number they begin with.
    for (const QByteArray& l : lista.split('\n')) {
        if (l.startsWith(';') || l.trimmed().isEmpty()) continue;
        if (l.contains(" ACL ")) {
            permisos += l + '\n';
            continue;
        }
        // A new database already has its public schema, and creating it again would make the
        // single transaction below fail as a whole.
        if (l.contains(" SCHEMA - public ") || l.contains(" EXTENSION ") || (!superusuario && l.contains(" EVENT TRIGGER ")))
            continue;
        objetos += l + '\n';
    }
    QTemporaryDir tmp;
    // Compares the length written, as a list cut short would silently restore fewer objects.
    const auto escribirLista = [&](const QString& nombre, const QByteArray& contenido) {
        QFile l(tmp.filePath(nombre));
        return l.open(QIODevice::WriteOnly) && l.write(contenido) == contenido.size() && l.flush();
    };
    if (!tmp.isValid() || !escribirLista(QStringLiteral("objetos"), objetos) || !escribirLista(QStringLiteral("permisos"), permisos))
        return falla(error, QStringLiteral("no se pudo preparar la restauración en una carpeta temporal"));
    // In a single transaction an error leaves none of the objects behind. The roles made earlier
    // are outside it and stay.
    if (!correrPrograma(QStringLiteral("pg_restore"),
                        {QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"), QStringLiteral("--no-acl"),
                         QStringLiteral("--use-list=") + tmp.filePath(QStringLiteral("objetos")),
                         QStringLiteral("--dbname=") + platform::db::conninfoNormal(conninfo), volcado},
                        nullptr, error))
        return false;
    // The grants are not run by pg_restore but obtained as SQL: without a database it writes the
    // statements, and "-" sends them to the standard output. They name roles with the old
    // database's prefix and must pass through renombrar first.
    QByteArray sqlPermisos;
    if (!permisos.isEmpty() &&
        !correrPrograma(QStringLiteral("pg_restore"),
                        {QStringLiteral("--use-list=") + tmp.filePath(QStringLiteral("permisos")), QStringLiteral("--file=-"), volcado},
                        &sqlPermisos, error))
        return false;
    int omitidos = 0;
    // The underscore belongs to the prefix. For a base "renta" it keeps a role "rentas_ana" from
    // being taken as one of its own.
    const QString de = m.base + u'_', a = base + u'_';
    for (const QString& l : QString::fromUtf8(sqlPermisos).split(u'\n')) {
        const QString s = l.trimmed();
        // The script also carries settings and comments; only lines that start with one of these
        // two words are run. Each runs in its own transaction, so one that fails does not undo the
        // others.
        if (!s.startsWith(QLatin1String("GRANT ")) && !s.startsWith(QLatin1String("REVOKE "))) continue;
        QString causa;
        // A grant to a role this server lacks (the old owner) is left out and counted.
        if (!correr(p, renombrar(s, de, a).toUtf8(), &causa)) ++omitidos;
    }
    if (omitidos > 0)
        informar(informe, QStringLiteral("Permisos omitidos (sus roles no existen en este servidor): %1").arg(omitidos));
    // The check: every table holds the rows the backup counted, and the installation is the same.
    QMap<QString, qint64> tablas;
    // The connection p has no transaction open, so the count sees what pg_restore committed from
    // its own connection.
    if (!contarTablas(p, &tablas, error)) return false;
    for (auto it = m.tablas.cbegin(); it != m.tablas.cend(); ++it)
        if (tablas.value(it.key(), -1) != it.value())
            return falla(error, QStringLiteral("la tabla %1 restaurada tiene %2 filas y la copia %3")
                                    .arg(it.key())
                                    .arg(tablas.value(it.key(), -1))
                                    .arg(it.value()));
    // Read anew from the database, since the first reading was made before there was an
    // installation in it.
    if (!platform::db::identidadServidor(conninfo, false, &identidad, error)) return false;
    if (identidad != m.identidad)
        return falla(error, QStringLiteral("la instalación restaurada no tiene la identidad de la copia (%1)").arg(m.identidad));
    qint64 filas = 0;
    for (qint64 n : tablas) filas += n;
    informar(informe, QStringLiteral("Comprobada: sus %1 tablas tienen las %2 filas de la copia").arg(m.tablas.size()).arg(filas));
    Q_UNUSED(raiz);
    return true;
}

}  // namespace

bool guionRolesUsuarios(const QString& conninfo, const QString& base, QString* guion, QString* aviso, QString* error) {
    // Cleared at the start so that a failure does not leave an earlier script in the caller's
    // hands.
    guion->clear();
    QByteArray salida;
    const QString cadena = QStringLiteral("--dbname=") + platform::db::conninfoNormal(conninfo);
    // Their passwords need a role that may read them; without, the roles alone (their users then get new ones).
    if (!correrPrograma(QStringLiteral("pg_dumpall"), {QStringLiteral("--roles-only"), cadena}, &salida, nullptr)) {
        // The first attempt drops its error on purpose, as reading passwords usually needs a
        // superuser and failing there is expected. Only this second attempt reports, so a fault
        // common to both, such as a missing program, is still told.
        if (!correrPrograma(QStringLiteral("pg_dumpall"), {QStringLiteral("--roles-only"), QStringLiteral("--no-role-passwords"), cadena},
                            &salida, error))
            return false;
        // The backup goes on without the passwords, so this is a notice and not an error.
        if (aviso)
            *aviso = QStringLiteral("Las claves de los roles de los usuarios no se copiaron (el rol de la copia no puede "
                                    "leerlas): tras restaurar, cada usuario recibe una nueva en la consola.");
    }
    const QString prefijo = base + u'_';
    for (const QString& l : QString::fromUtf8(salida).split(u'\n')) {
        if (!l.startsWith(QLatin1String("CREATE ROLE ")) && !l.startsWith(QLatin1String("ALTER ROLE ")) &&
            !l.startsWith(QLatin1String("GRANT ")))
            continue;
        // The role a statement is about: the one made or changed, or the one a membership is given to.
        const qsizetype deQuien = l.startsWith(QLatin1String("GRANT ")) ? l.indexOf(QLatin1String(" TO ")) + 4 : l.indexOf(u' ', 6) + 1;
        if (deQuien < 4) continue;
        const auto mm = nombreRol().match(l, deQuien);
        const QString nombre = mm.captured(1).isEmpty() ? mm.captured(2) : mm.captured(1);
        if (!mm.hasMatch() || mm.capturedStart() != deQuien || !nombre.startsWith(prefijo)) continue;
        // Whoever granted it may not exist where it is restored.
        QString s = l;
        // The statement is cut before the clause and closed again: GRANT a TO b GRANTED BY c;
        // becomes GRANT a TO b;.
        if (const qsizetype g = s.indexOf(QLatin1String(" GRANTED BY ")); g > 0) s = s.left(g) + u';';
        *guion += s + u'\n';
    }
    return true;
}

// Runs the script line by line, with the prefix of base changed to that of baseNueva. Each
// statement takes effect on its own, so after a failure the roles made before it remain, and a new
// attempt finds them there. Roles belong to the whole server, not to one database.
bool crearRolesUsuarios(const QString& conninfo, const QString& guion, const QString& base, const QString& baseNueva,
                        int* hechos, QString* error) {
    *hechos = 0;
    Pg p;
    if (!conectar(p, conninfo, error)) return false;
    for (const QString& l : guion.split(u'\n', Qt::SkipEmptyParts)) {
        const QString s = renombrar(l, base + u'_', baseNueva + u'_');
        PGresult* r = PQexec(p.c, s.toUtf8().constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // Both fields are copied before PQclear, which frees the memory they point to.
        const QByteArray estado = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        const QString causa = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
        // A role that exists already is kept as it is.
        if (!ok && estado == "42710") continue;
        if (!ok) return falla(error, QStringLiteral("no se pudo hacer el rol de un usuario (%1): %2").arg(s, causa));
        // Only roles really created are counted: one that existed was skipped above, and the other
        // statements are not creations.
        if (s.startsWith(QLatin1String("CREATE ROLE "))) ++*hechos;
    }
    return true;
}

// Puts the steps of a backup in order: the destination is examined first, the manifest is written
// after the data because its totals come from copying them, and the final name is given last. A
// folder under its final name therefore holds a finished backup.
bool respaldar(const QString& raizDada, const QString& destinoDado, const Informe& informe, QString* error) {
    const QString raiz = QFileInfo(platform::files::nativePath(raizDada)).absoluteFilePath();
    const QString destino = QFileInfo(destinoDado).absoluteFilePath();
    if (!destinoLibre(destino, error)) return false;
    if (!QFileInfo(raiz).isDir()) return falla(error, QStringLiteral("no existe la raíz %1").arg(raiz));
    // A named object, so it lasts until the function returns; as a temporary it would end on this
    // very line.
    const platform::files::PrivateUmask privado;
    const QString parcial = destino + QStringLiteral(".parcial");
    // An interrupted run may have left this folder behind. For the destination /copias/enero it is
    // /copias/enero.parcial, and its old contents must not mix with the new ones.
    QDir(parcial).removeRecursively();
    if (!QDir().mkpath(parcial)) return falla(error, QStringLiteral("no se pudo crear la carpeta %1").arg(parcial));
    platform::files::makePrivate(parcial);
    Manifiesto m;
    m.fecha = QDateTime::currentDateTime().toString(Qt::ISODate);
    const QString conninfo = conexionDeRaiz(raiz);
    const bool ok = (conninfo.isEmpty() ? respaldarArchivos(raiz, parcial, &m, informe, error)
                                        : respaldarServidor(conninfo, parcial, &m, informe, error)) &&
                    escribirManifiesto(parcial, m, error) && ponerNombre(parcial, destino, error);
    // The steps above stop at the first that fails and only set the message; the half-made folder
    // is removed here for both kinds of store.
    if (!ok) QDir(parcial).removeRecursively();
    return ok;
}

// conninfoDado names the server to restore into and may be empty: a backup of files requires it to
// be, and a backup of a server then uses the connection the root already has.
bool restaurar(const QString& raizDada, const QString& origenDado, const QString& conninfoDado, const Informe& informe,
               QString* error) {
    const QString raiz = QFileInfo(platform::files::nativePath(raizDada)).absoluteFilePath();
    const QString origen = QFileInfo(origenDado).absoluteFilePath();
    Manifiesto m;
    if (!leerManifiesto(origen, &m, error)) return false;
    const platform::files::PrivateUmask privado;
    if (m.tipo == QLatin1String("archivos")) {
        if (!conninfoDado.isEmpty())
            return falla(error, QStringLiteral("la copia %1 es de una instalación en archivos: se restaura en una raíz, "
                                               "sin --server")
                                    .arg(origen));
        return restaurarArchivos(raiz, origen, m, informe, error);
    }
    // The string given takes precedence over the one in the root's Config.ini. If neither exists
    // there is nowhere to restore a server backup, and the next test stops it.
    const QString conninfo = conninfoDado.isEmpty() ? conexionDeRaiz(raiz) : platform::db::conninfoNormal(conninfoDado);
    if (conninfo.isEmpty())
        return falla(error, QStringLiteral("la copia %1 es de un servidor: nombre con --server la base nueva donde restaurarla")
                                .arg(origen));
    // From here the string goes to the command line of pg_restore and may be written to
    // Config.ini, so one that carries a password is refused before either happens. This applies to
    // the root's own string as well.
    if (platform::db::conninfoConClave(conninfo))
        return falla(error, QStringLiteral("la cadena de conexión lleva una clave: dela en ~/.pgpass, un archivo de "
                                           "servicio o PGPASSWORD"));
    if (!restaurarServidor(raiz, origen, conninfo, m, informe, error)) return false;
    // The root already points at this server, so its configuration needs no change.
    if (conninfoDado.isEmpty()) return true;
    // The root now works on the installation restored.
    const QString config = raiz + QStringLiteral("/CONFIG/Config.ini");
    QDir().mkpath(raiz + QStringLiteral("/CONFIG"));
    // Only reached once the restored data have passed their checks: until then the root keeps
    // working where it did. The identity is noted beside the connection, so that both speak of the
    // same installation.
    if (!platform::ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), conninfo, config) ||
        !platform::db::anotarIdentidadRaiz(raiz, m.identidad))
        return falla(error, QStringLiteral("no se pudo escribir %1: %2").arg(config, platform::ini::lastWriteError()));
    platform::files::makePrivate(config);
    informar(informe, QStringLiteral("La raíz %1 usa ahora el servidor %2").arg(raiz, platform::db::conninfoVisible(conninfo)));
    return true;
}

}  // namespace shell::copia
