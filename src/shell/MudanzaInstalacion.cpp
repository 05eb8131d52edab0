#include "shell/MudanzaInstalacion.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "admin/Contribuyente.h"
#include "admin/Credenciales.h"
#include "admin/Usuario.h"
#include "platform/db/Almacen.h"
#include "platform/db/IdentidadInstalacion.h"
#include "platform/db/CopiaBase.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/db/Transaccion.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/ini/Ini.h"
#include "platform/xbase/Xbase.h"

namespace shell::mudanza {

namespace {

using platform::db::Connection;
using platform::db::DefinicionBase;
using platform::db::leerDefiniciones;
using platform::db::listaColumnas;
using platform::db::nombreSql;

bool falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

// A value as both stores give it back: an integral number alike whether kept as integer or real. Written
// straight onto the row's text (a move reads every value of an installation twice).
void anadirValorCanonico(QString& out, const QVariant& v) {
    const auto entero = [&out](qint64 n) {
        char cifras[24];
        const auto fin = std::to_chars(cifras, cifras + sizeof cifras, n).ptr;
        out += u'I';
        out += QLatin1String(cifras, qsizetype(fin - cifras));
    };
    if (v.isNull()) {
        out += QChar(0x01);
        out += u'N';
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) return entero(qint64(d));
        out += u'R';
        out += QString::number(d, 'g', 17);
        return;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return entero(v.toLongLong());
    case QMetaType::Bool:
        return entero(v.toBool() ? -1 : 0);
    case QMetaType::QByteArray:
        out += u'B';
        out += QLatin1String(v.toByteArray().toHex());
        return;
    default:
        out += u'T';
        out += v.toString();
    }
}

// A text as its bytes: the decoded text when the bytes are valid UTF-8 (the form both stores give a text
// that travels, and that digests kept earlier were taken of), else the bytes themselves, which no text of
// the server reads as (a file's byte of another encoding, such as Latin-1's 'Ñ', never compares equal to
// the replacement character it would decode to). In a column the server keeps as bytes (a declared BLOB),
// a text travels as its bytes and is compared as them.
bool mismosBytes(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

void anadirTextoCanonico(QString& out, QByteArrayView bytes, bool comoBytes) {
    if (!comoBytes) {
        const QString texto = QString::fromUtf8(bytes);
        if (mismosBytes(texto.toUtf8(), bytes)) {
            out += u'T';
            out += texto;
            return;
        }
        out += u'X';
    } else {
        out += u'B';
    }
    out += QLatin1String(bytes.toByteArray().toHex());
}

// A table as a move reads it to compare it and take its digest: its columns in an order that does not
// hang on how a store lists them, and every row in the canonical form, sorted.
struct TablaLeida {
    QString nombre;
    QStringList columnas;
    QStringList filas;
};
// A database's tables by their names in small letters.
using Lectura = std::map<QString, TablaLeida>;

void ordenarColumnas(QStringList& c) {
    // Each name put in small letters once, not at every comparison.
    std::vector<std::pair<QString, QString>> claves;
    claves.reserve(size_t(c.size()));
    for (QString& nombre : c) claves.emplace_back(nombre.toLower(), std::move(nombre));
    std::sort(claves.begin(), claves.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (qsizetype i = 0; i < c.size(); ++i) c[i] = std::move(claves[size_t(i)].second);
}

// A row's values in the canonical form, one after the other with a separator; valor(i) gives the i-th.
template <typename Valor>
QString filaCanonica(int n, Valor&& valor) {
    QString fila;
    fila.reserve(n * 8);
    for (int i = 0; i < n; ++i) {
        if (i > 0) fila += QChar(0x1f);
        anadirValorCanonico(fila, valor(i));
    }
    return fila;
}

// Every table of a database through its connection, a statement a table (one transaction: every table
// read at one moment). A text is read as the bytes the store holds (a file may hold bytes that are not
// UTF-8, which a decoded text would hide).
bool leerBase(Connection& cn, Lectura* lectura, QString* error) {
    platform::db::Transaccion t(cn);
    if (!t.abierta())
        return falla(error, QStringLiteral("no se pudo leer %1: %2").arg(cn.path(), cn.errorDescription()));
    cn.loadCatalog();
    for (const QString& tabla : cn.tables()) {
        TablaLeida& l = (*lectura)[tabla.toLower()];
        l.nombre = tabla;
        l.columnas = cn.columns(tabla);
        ordenarColumnas(l.columnas);
        // On a file, the columns the server keeps as bytes.
        const QSet<QString> deBytes = cn.isServer() ? QSet<QString>() : platform::db::columnasDeBytes(cn, tabla);
        std::vector<char> comoBytes;
        for (const QString& c : l.columnas) comoBytes.push_back(deBytes.contains(c.toLower()));
        const int n = int(l.columnas.size());
        const bool leida = cn.queryRows(
            QStringLiteral("SELECT %1 FROM %2").arg(listaColumnas(l.columnas), nombreSql(tabla)), {},
            [&](const platform::db::QueryRow& fila) {
                QString canonica;
                canonica.reserve(n * 8);
                for (int i = 0; i < n; ++i) {
                    if (i > 0) canonica += QChar(0x1f);
                    platform::db::Recordset::Cell celda;
                    fila.cells(i, 1, &celda);
                    if (celda.type == platform::db::Recordset::Cell::Text)
                        anadirTextoCanonico(canonica, fila.utf8(i), comoBytes[size_t(i)]);
                    else
                        anadirValorCanonico(canonica, fila.field(i));
                }
                l.filas << canonica;
            });
        if (!leida)
            return falla(error, QStringLiteral("no se pudo leer %1 en %2: %3").arg(tabla, cn.path(), cn.errorDescription()));
        l.filas.sort(Qt::CaseSensitive);
    }
    return true;
}

// Every table of a schema of the server, as leerBase reads it, from a reader of the whole server.
bool leerEsquema(platform::db::LectorServidor& lector, const QString& esquema, Lectura* lectura, QString* error) {
    QList<platform::db::LectorServidor::Tabla> tablas;
    if (!lector.leer(esquema, &tablas, error)) return false;
    for (const auto& t : tablas) {
        TablaLeida& l = (*lectura)[t.nombre.toLower()];
        l.nombre = t.nombre;
        l.columnas = t.columnas;
        ordenarColumnas(l.columnas);
        // The columns' places in the sorted order.
        std::vector<int> lugar;
        for (const QString& c : l.columnas) lugar.push_back(int(t.columnas.indexOf(c)));
        const QVariant nulo;
        for (const QVariantList& valores : t.filas)
            l.filas << filaCanonica(int(lugar.size()), [&](int i) -> const QVariant& {
                const int k = lugar[size_t(i)];
                return k >= 0 && k < valores.size() ? valores[k] : nulo;
            });
        l.filas.sort(Qt::CaseSensitive);
    }
    return true;
}

qint64 filasDe(const Lectura& l) {
    qint64 n = 0;
    for (const auto& [clave, t] : l) n += t.filas.size();
    return n;
}

// What a database's tables hold, as one digest: every table's name, its columns and its rows.
QString huellaDe(const Lectura& lectura) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const auto& [clave, t] : lectura) {
        h.addData(QStringLiteral("%1(%2)%3\n").arg(clave, t.columnas.join(u',').toLower()).arg(t.filas.size()).toUtf8());
        for (const QString& f : t.filas) h.addData((QString::number(f.size()) + u':' + f).toUtf8());
    }
    return QString::fromLatin1(h.result().toHex());
}

// The comparison of two databases as read: the first difference in *error.
bool compararLecturas(const Lectura& a, const Lectura& b, qint64* filas, QString* error) {
    for (const auto& [clave, tb] : b)
        if (!a.count(clave)) return falla(error, QStringLiteral("la tabla %1 sobra").arg(tb.nombre));
    for (const auto& [clave, ta] : a) {
        const auto enB = b.find(clave);
        if (enB == b.end()) return falla(error, QStringLiteral("falta la tabla %1").arg(ta.nombre));
        const TablaLeida& tb = enB->second;
        if (tb.columnas.size() != ta.columnas.size())
            return falla(error, QStringLiteral("la tabla %1 no tiene las mismas columnas").arg(ta.nombre));
        for (qsizetype i = 0; i < ta.columnas.size(); ++i)
            if (ta.columnas[i].toLower() != tb.columnas[i].toLower())
                return falla(error, QStringLiteral("a la tabla %1 le falta la columna %2").arg(ta.nombre, ta.columnas[i]));
        if (ta.filas.size() != tb.filas.size())
            return falla(error, QStringLiteral("la tabla %1 tiene %2 filas y %3")
                                    .arg(ta.nombre).arg(ta.filas.size()).arg(tb.filas.size()));
        for (qsizetype i = 0; i < ta.filas.size(); ++i)
            if (ta.filas[i] != tb.filas[i]) {
                QString fila = ta.filas[i];
                fila.replace(QChar(0x1f), QStringLiteral(" | "));
                return falla(error, QStringLiteral("la tabla %1 difiere en la fila %2").arg(ta.nombre, fila));
            }
        if (filas) *filas += ta.filas.size();
    }
    return true;
}

}  // namespace

bool huellaBase(Connection& cn, QString* huella, QString* error, qint64* filasLeidas) {
    Lectura l;
    if (!leerBase(cn, &l, error)) return false;
    *huella = huellaDe(l);
    if (filasLeidas) *filasLeidas += filasDe(l);
    return true;
}

namespace {

// ---- The installation's databases on either store --------------------------------------------------

const QString kSentidoServidor = QStringLiteral("servidor");
const QString kSentidoArchivos = QStringLiteral("archivos");
const QString kRutaAdmin = QStringLiteral("PAR/BD_QN_ADMIN.mdb");

QString archivoConfig(const QString& raiz) {
    return platform::files::nativePath(raiz + QStringLiteral("/CONFIG/Config.ini"));
}

QString conexionConfigurada(const QString& raiz) {
    return platform::ini::GetPrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"),
                                                  QString(), 4096, archivoConfig(raiz))
        .trimmed();
}

QString rutaArchivo(const QString& raiz, const QString& ruta) {
    return platform::files::nativePath(raiz + u'/' + ruta);
}

bool esSqlite(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// The server's side of a move: the schemas there and the move's record (qnf22.mudanza).
// One connection to the server for the whole move (a connection costs a server process and its set-up):
// it goes from schema to schema (Connection::openSchema), the move's record addressed by its schema's name.
struct Servidor {
    Servidor(const QString& c, const QString& r) : conninfo(c), raiz(r) {}
    QString conninfo;
    QString raiz;
    Connection control;
    platform::db::LectorServidor lector{control};

    // The connection pointed at a schema (made first with crear).
    bool en(const QString& esquema, QString* error, bool crear = false) {
        if (control.openSchema(esquema, crear ? Connection::OpenMode::Create : Connection::OpenMode::Default))
            return true;
        return falla(error, (crear ? QStringLiteral("no se pudo crear el esquema %1 en el servidor: %2")
                                   : QStringLiteral("no se pudo abrir el esquema %1: %2"))
                                .arg(esquema, control.errorDescription()));
    }

    bool abrir(QString* error) {
        if (!platform::db::prepararServidor(conninfo, error)) return false;
        if (!control.openServer(conninfo, QStringLiteral("qnf22")))
            return falla(error, QStringLiteral("no se pudo conectar con el servidor (%1): %2")
                                    .arg(conninfo, control.errorDescription()));
        if (control.execute(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS qnf22.mudanza (raiz TEXT NOT NULL, sentido TEXT NOT NULL, "
                "esquema TEXT NOT NULL, ruta TEXT NOT NULL, filas BIGINT NOT NULL, fecha TEXT NOT NULL, "
                "PRIMARY KEY (raiz, sentido, esquema))")) < 0)
            return falla(error, QStringLiteral("no se pudo preparar el registro del traslado en el servidor: %1")
                                    .arg(control.errorDescription()));
        // What each schema held when a move back to files had read it the same as its file (a record
        // made before it was kept has none).
        if (control.execute(QStringLiteral("ALTER TABLE qnf22.mudanza ADD COLUMN IF NOT EXISTS huella TEXT")) < 0)
            return falla(error, QStringLiteral("no se pudo preparar el registro del traslado en el servidor: %1")
                                    .arg(control.errorDescription()));
        return true;
    }

    // A digest of what a schema's tables hold now (the digest is the program's, not a function of the
    // server's: it needs nothing the server was prepared with), read by the reader of the whole server
    // (its catalogue read first).
    bool huella(const QString& esquema, QString* h, QString* error) {
        Lectura l;
        if (!leerEsquema(lector, esquema, &l, error)) return false;
        *h = huellaDe(l);
        return true;
    }

    bool anotarHuella(const QString& esquema, const QString& huella) {
        return control.execute(QStringLiteral("UPDATE qnf22.mudanza SET huella = ? WHERE raiz = ? AND sentido = ? "
                                              "AND esquema = ?"),
                               {huella, raiz, kSentidoArchivos, esquema}) == 1;
    }

    // The digests a move back to files of this root recorded, by schema.
    QHash<QString, QString> huellasAlVolver() {
        QHash<QString, QString> h;
        auto rs = control.query(QStringLiteral("SELECT esquema, huella FROM qnf22.mudanza WHERE raiz = ? AND "
                                               "sentido = ? AND huella IS NOT NULL"),
                                {raiz, kSentidoArchivos});
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) h.insert(rs.field(0).toString(), rs.field(1).toString());
        return h;
    }

    // The schemas this root's moves have recorded, in a direction (or either, sentido empty), with their paths.
    QHash<QString, QString> registradas(const QString& sentido) {
        QHash<QString, QString> h;
        auto rs = sentido.isEmpty()
                      ? control.query(QStringLiteral("SELECT esquema, ruta FROM qnf22.mudanza WHERE raiz = ?"), {raiz})
                      : control.query(QStringLiteral("SELECT esquema, ruta FROM qnf22.mudanza WHERE raiz = ? AND "
                                                     "sentido = ?"),
                                      {raiz, sentido});
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) h.insert(rs.field(0).toString(), rs.field(1).toString());
        return h;
    }

    bool registrar(Connection& cn, const QString& sentido, const QString& esquema, const QString& ruta,
                   qint64 filas) {
        return cn.execute(QStringLiteral("INSERT INTO qnf22.mudanza (raiz, sentido, esquema, ruta, filas, fecha) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {raiz, sentido, esquema, ruta, filas,
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}) == 1;
    }

    // Every commit of the move so far on the server's disk. The move's session, like a desk's, commits
    // without waiting for the disk (synchronous_commit off), and the root switched over while the server
    // still held its last commits in memory only would, after a crash of the server's machine, point at
    // what is no longer there: the copies of a move there, the record and digests of a move back (which
    // keep a later move there from undoing the desks' work). A commit made with the setting on waits
    // until the server's log is on disk up to its own record, and so every commit before it, of any
    // session: one such transaction that writes this root's record of moves (a transaction that writes
    // nothing commits without waiting). False when the server did not answer it.
    bool asegurarEnDisco(QString* error) {
        platform::db::Transaccion t(control);
        if (!t.abierta() || control.execute(QStringLiteral("SET LOCAL synchronous_commit = on")) < 0 ||
            control.execute(QStringLiteral("UPDATE qnf22.mudanza SET fecha = fecha WHERE raiz = ?"), {raiz}) < 0 ||
            !t.commit())
            return falla(error, QStringLiteral("no se pudo asegurar el traslado en el disco del servidor %1: %2; "
                                               "no se cambió la instalación")
                                    .arg(conninfo, t.errorCommit().isEmpty() ? control.errorDescription()
                                                                             : t.errorCommit()));
        return true;
    }

    bool olvidar(const QString& sentido) {
        return control.execute(QStringLiteral("DELETE FROM qnf22.mudanza WHERE raiz = ? AND sentido = ?"),
                               {raiz, sentido}) >= 0;
    }

    QStringList esquemas() {
        QStringList l;
        auto rs = control.query(QStringLiteral(
            "SELECT nspname FROM pg_namespace WHERE substr(nspname, 1, 2) = 'q_' ORDER BY nspname"));
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) l << rs.field(0).toString();
        return l;
    }

    bool vacio(const QString& esquema) {
        auto rs = control.query(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                               "c.relnamespace WHERE n.nspname = ?"),
                                {esquema});
        return rs.isOpen() && !rs.eof() && rs.field(0).toLongLong() == 0;
    }

    bool borrar(const QString& esquema, QString* error) {
        if (control.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(nombreSql(esquema))) < 0)
            return falla(error, QStringLiteral("no se pudo quitar el esquema %1 del servidor: %2")
                                    .arg(esquema, control.errorDescription()));
        return true;
    }
};

// The rows of a table; with a key column, those but the reserved row the installation ships.
qint64 contar(Connection& cn, const QString& tabla, const QString& clave = QString(), qint64 reservada = 0) {
    if (!cn.hasTable(tabla)) return 0;
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(nombreSql(tabla));
    QVariantList params;
    if (!clave.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 <> ?").arg(nombreSql(clave));
        params << reservada;
    }
    auto rs = cn.query(sql, params);
    return rs.isOpen() && !rs.eof() ? rs.field(0).toLongLong() : 0;
}

// A count with its noun, which agrees with it: "1 usuario", "4 usuarios".
QString cantidad(qint64 n, const char* uno, const char* varios) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(n == 1 ? uno : varios));
}

bool esDeclaracion(const QString& ruta) {
    static const QRegularExpression f22(QStringLiteral("^RUTS/[^/]+/FORM22\\d\\d/FORM2222\\.mdb$"),
                                        QRegularExpression::CaseInsensitiveOption);
    return f22.match(ruta).hasMatch();
}

void informar(const Opciones& o, const QString& linea) {
    if (o.informe) o.informe(linea);
}

// Copies one database into the new store (on the server: its schema made anew, and the record of the
// move written in the same transaction as its rows). A schema there already (rehacer) is dropped and
// made again inside that transaction: desks still set to the server keep reading it as it was until the
// copy commits, and a copy that fails leaves it untouched.
bool copiarAServidor(const Opciones& o, Servidor& s, const QString& ruta, const QString& esquema, bool rehacer,
                     qint64* filas, QString* error) {
    Connection origen;
    if (!origen.open(rutaArchivo(o.raiz, ruta), Connection::OpenMode::ReadOnly))
        return falla(error, QStringLiteral("no se pudo abrir %1: %2").arg(ruta, origen.errorDescription()));
    if (!s.en(esquema, error, !rehacer)) return false;
    Connection& destino = s.control;
    platform::db::Transaccion t(destino);
    if (!t.abierta()) return falla(error, destino.errorDescription());
    if (rehacer && (destino.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(nombreSql(esquema))) < 0 ||
                    destino.execute(QStringLiteral("CREATE SCHEMA %1").arg(nombreSql(esquema))) < 0))
        return falla(error, QStringLiteral("no se pudo rehacer el esquema %1 en el servidor: %2")
                                .arg(esquema, destino.errorDescription()));
    if (!platform::db::copiarBase(origen, destino, filas, error)) return false;
    if (!s.registrar(destino, kSentidoServidor, esquema, ruta, *filas))
        return falla(error, QStringLiteral("no se pudo registrar el traslado de %1: %2")
                                .arg(ruta, destino.errorDescription()));
    if (!t.commit()) return falla(error, QStringLiteral("no se pudo confirmar %1: %2").arg(ruta, t.errorCommit()));
    // The tables the copy made have no statistics yet: the desks' first reads would be planned blind.
    platform::db::analizarCopiadas(destino);
    return true;
}

// Copies one schema into its file: a new file beside the old one, put in its place only when whole.
bool copiarAArchivo(const Opciones& o, Servidor& s, const QString& ruta, const QString& esquema, qint64* filas,
                    QString* error) {
    if (!s.en(esquema, error)) return false;
    Connection& origen = s.control;
    const QString archivo = rutaArchivo(o.raiz, ruta);
    const QString nuevo = archivo + QStringLiteral(".mudanza");
    for (const char* lado : {"", "-wal", "-shm", "-journal"}) QFile::remove(nuevo + QLatin1String(lado));
    // The folders the move makes (a taxpayer's that only the server held) are their owner's only.
    QStringList carpetasNuevas;
    for (QString c = QFileInfo(archivo).absolutePath(); c.startsWith(o.raiz + u'/') && !QFileInfo::exists(c);
         c = QFileInfo(c).absolutePath())
        carpetasNuevas << c;
    if (!QDir().mkpath(QFileInfo(archivo).absolutePath()))
        return falla(error, QStringLiteral("no se pudo crear la carpeta de %1").arg(archivo));
    for (const QString& c : carpetasNuevas) platform::files::makePrivate(c);
    QList<DefinicionBase> defs;
    if (!leerDefiniciones(origen, &defs, error)) return false;
    QStringList tablas;
    for (const DefinicionBase& d : defs)
        if (d.tipo == QLatin1String("table")) tablas << d.sql;
    if (!platform::db::createDatabase(nuevo, tablas, error)) return false;
    // The database is its owner's only before a row is in it, whatever the umask it was made under.
    platform::files::makePrivate(nuevo);
    bool bien = false;
    {
        Connection destino;
        if (!destino.open(nuevo)) return falla(error, destino.errorDescription());
        bien = platform::db::copiarBase(origen, destino, filas, error);
    }
    platform::db::checkpointConnections(nuevo);
    if (bien) {
        if (QFileInfo::exists(archivo)) {
            bien = platform::db::replaceDatabase(archivo, nuevo, error);
        } else {
            bien = QFile::rename(nuevo, archivo) ||
                   falla(error, QStringLiteral("no se pudo poner %1 en su lugar").arg(archivo));
        }
    }
    for (const char* lado : {"", "-wal", "-shm", "-journal"}) QFile::remove(nuevo + QLatin1String(lado));
    if (!bien) return false;
    platform::files::makePrivate(archivo);
    if (!s.registrar(s.control, kSentidoArchivos, esquema, ruta, *filas))
        return falla(error, QStringLiteral("no se pudo registrar el traslado de %1: %2")
                                .arg(ruta, s.control.errorDescription()));
    return true;
}

// The path relative to the root of each database of the installation, with its schema.
struct Base {
    QString ruta, esquema;
};

// Compares every database on both stores. On the move back to files (registro) each schema's
// digest is taken from the very rows found the same as its file, and recorded: what desks still on the
// server write after it is told from it, not overwritten by a later move there.
bool comparar(const Opciones& o, const QList<Base>& bases, Resumen* r, QString* error, Servidor& s,
              bool registro = false) {
    // The server's side read a schema at a time, each in one round trip.
    if (!s.lector.leerCatalogo(error)) return false;
    for (const Base& b : bases) {
        Connection archivo;
        if (!archivo.open(rutaArchivo(o.raiz, b.ruta), Connection::OpenMode::ReadOnly))
            return falla(error, QStringLiteral("no se pudo abrir %1: %2").arg(b.ruta, archivo.errorDescription()));
        Lectura enArchivo, enServidor;
        if (!leerBase(archivo, &enArchivo, error) || !leerEsquema(s.lector, b.esquema, &enServidor, error)) return false;
        qint64 filas = 0;
        QString diferencia;
        if (!compararLecturas(enArchivo, enServidor, &filas, &diferencia))
            return falla(error, QStringLiteral("%1 no se lee igual en el servidor: %2").arg(b.ruta, diferencia));
        if (registro && !s.anotarHuella(b.esquema, huellaDe(enServidor)))
            return falla(error, QStringLiteral("no se pudo registrar el traslado de %1: %2")
                                    .arg(b.ruta, s.control.errorDescription()));
        r->filasComparadas += filas;
        r->filas += filas;
    }
    return true;
}

void contarClases(const Opciones& o, const QList<Base>& bases, Resumen* r, Servidor& s) {
    r->bases = int(bases.size());
    for (const Base& b : bases) {
        if (esDeclaracion(b.ruta)) ++r->declaraciones;
        if (b.ruta.compare(kRutaAdmin, Qt::CaseInsensitive) != 0) continue;
        Connection archivo;
        const bool abierta = o.destino == Destino::Servidor ? s.en(b.esquema, nullptr)
                                                            : archivo.open(rutaArchivo(o.raiz, b.ruta), Connection::OpenMode::ReadOnly);
        if (!abierta) continue;
        Connection& cn = o.destino == Destino::Servidor ? s.control : archivo;
        r->usuarios = int(contar(cn, QStringLiteral("ADM_USUARIO"), QStringLiteral("ID_USUARIO"),
                                 admin::kUsuarioReservado));
        r->contribuyentes = int(contar(cn, QStringLiteral("ADM_NCONTRIB"), QStringLiteral("ID_CONTRIB"),
                                       admin::kContribuyenteReservado));
        r->revisionesParametros = int(contar(cn, QStringLiteral("ADM_PARAMETRO")));
    }
}

bool anotar(const Opciones& o, const Resumen& r, QString* error) {
    const QString nota = platform::files::nativePath(o.raiz + QStringLiteral("/CONFIG/Mudanza.txt"));
    QFile f(nota);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return falla(error, QStringLiteral("no se pudo escribir %1").arg(nota));
    // It names the server and the installation: its owner's only, as the root's other files, before a
    // word is in it (one an earlier move left readable included).
    platform::files::makePrivate(nota);
    const QString cuando = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString texto =
        o.destino == Destino::Servidor
            ? QStringLiteral("%1 trasladada al servidor %2: %3 bases, %4 filas. Los archivos de esta carpeta "
                             "quedan como estaban al trasladarla; el programa ya no los usa.\n")
            : QStringLiteral("%1 trasladada del servidor %2 a los archivos de esta carpeta: %3 bases, %4 filas.\n");
    f.write(texto.arg(cuando, o.conninfo).arg(r.bases).arg(r.filas).toUtf8());
    return f.flush() || falla(error, QStringLiteral("no se pudo escribir %1").arg(nota));
}

// Runs the move with the process's store on files (the source is read from them, or they are written;
// the server is reached by its own connections), and puts back the store it found.
class SoloArchivos {
public:
    SoloArchivos()
        : raiz_(platform::db::raizServidor()),
          conninfo_(platform::db::enServidor() ? platform::db::conninfoServidor() : QString()) {
        platform::db::usarArchivos();
    }
    ~SoloArchivos() {
        if (!conninfo_.isEmpty()) platform::db::usarServidor(raiz_, conninfo_);
    }

private:
    QString raiz_, conninfo_;
};

// How a database is named to the user: a taxpayer's by its RUT folder, the others by their path.
QString nombreDeBase(const QString& ruta) {
    if (ruta.compare(kRutaAdmin, Qt::CaseInsensitive) == 0)
        return QStringLiteral("%1 (usuarios, contribuyentes y parámetros)").arg(ruta);
    if (ruta.startsWith(QLatin1String("RUTS/"), Qt::CaseInsensitive))
        return QStringLiteral("%1 (contribuyente %2)").arg(ruta, ruta.section(u'/', 1, 1));
    return ruta;
}

// The installation's schemas a move back to files left on the server are made anew by a move there
// only while they hold what that move copied: desks still working on the server may have written
// there since, and that work would be lost. Checked for every schema before any is touched.
bool sinTrabajoPosterior(const Opciones& o, Servidor& s, const QList<Base>& bases, const QHash<QString, QString>& hechas,
                         const QStringList& enServidor, QString* error) {
    const QHash<QString, QString> alVolver = s.huellasAlVolver();
    QStringList cambiadas;
    if (!alVolver.isEmpty() && !s.lector.leerCatalogo(error)) return false;
    for (const Base& b : bases) {
        if (hechas.contains(b.esquema) || !enServidor.contains(b.esquema) || !alVolver.contains(b.esquema)) continue;
        QString ahora;
        if (!s.huella(b.esquema, &ahora, error)) return false;
        if (ahora != alVolver.value(b.esquema)) cambiadas << nombreDeBase(b.ruta);
    }
    if (cambiadas.isEmpty()) return true;
    return falla(error, QStringLiteral("no se trasladó: en el servidor %1 se escribió, después de traer la instalación "
                                       "a los archivos de %2, en %3. Trasladarla ahora quitaría ese trabajo; no se "
                                       "cambió nada.")
                            .arg(o.conninfo, o.raiz, cambiadas.join(QStringLiteral(", "))));
}

// The office's users, before anything is copied: logins two accounts share as the program compares them
// (letter case, width and invisible characters aside) stop the move, naming them (the server's own
// uniqueness would refuse them halfway, naming nobody); passwords an earlier build kept in clear become
// hashes where they are, so that no password travels.
bool prepararUsuarios(Connection& cn, const QString& donde, QString* error) {
    QStringList grupos;
    QString causa;
    if (!admin::credenciales::loginsQueSeConfunden(cn, &grupos, &causa))
        return falla(error, QStringLiteral("no se pudieron leer los usuarios de %1: %2").arg(donde, causa));
    if (!grupos.isEmpty())
        return falla(error, QStringLiteral("no se trasladó: en %1 hay usuarios cuyos logins el programa toma por uno "
                                           "solo (mayúsculas, ancho de las letras y caracteres invisibles aparte): "
                                           "%2. Cambie el login de uno de cada grupo en la ventana de la Consola de "
                                           "Administración y vuelva a intentarlo; no se cambió nada.")
                                .arg(donde, grupos.join(QStringLiteral("; "))));
    if (!admin::credenciales::cifrarClavesEnClaro(cn, nullptr, &causa))
        return falla(error, QStringLiteral("no se pudieron cifrar las claves de los usuarios de %1: %2").arg(donde, causa));
    return true;
}

// A text's bytes as the user can find it: what is UTF-8 as its characters, a byte of anything else
// (another encoding's letter) as \xHH, a NUL as \0.
QString bytesLegibles(QByteArrayView b) {
    QString out;
    for (qsizetype i = 0; i < b.size();) {
        const uchar c = uchar(b[i]);
        if (c == 0) {
            out += QStringLiteral("\\0");
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += QChar(c);
            ++i;
            continue;
        }
        qsizetype largo = 0;
        for (qsizetype k = 2; k <= 4 && i + k <= b.size() && largo == 0; ++k) {
            const QByteArrayView trozo = b.sliced(i, k);
            const QString t = QString::fromUtf8(trozo);
            if (!t.contains(QChar::ReplacementCharacter) && mismosBytes(t.toUtf8(), trozo)) largo = k;
        }
        if (largo > 0) {
            out += QString::fromUtf8(b.sliced(i, largo));
            i += largo;
        } else {
            out += QStringLiteral("\\x") + QString::number(c, 16).toUpper();
            ++i;
        }
    }
    return out;
}

// What of a text keeps it from the server as it is: a NUL (the server's texts hold none), or bytes that
// are not UTF-8 (the server's texts hold only UTF-8: they would become another text). Empty when it
// travels.
QString porQueNoViaja(QByteArrayView b) {
    if (std::all_of(b.begin(), b.end(), [](char c) { return c > 0; })) return QString();  // ASCII without a NUL
    if (std::find(b.begin(), b.end(), '\0') != b.end()) return QStringLiteral("un texto con un carácter nulo (NUL)");
    if (!mismosBytes(QString::fromUtf8(b).toUtf8(), b)) return QStringLiteral("un texto que no está en UTF-8");
    return QString();
}

// ASCII's characters 1 to 127 as a SQL expression (NUL apart).
QString asciiSql() {
    QStringList codigos;
    for (int c = 1; c < 128; ++c) codigos << QString::number(c);
    return QStringLiteral("char(%1)").arg(codigos.join(u','));
}

// Before anything is copied to the server: every text of every database that the server could not keep
// as it is (in a column the server keeps as text), named by database, table, row and column. A SQLite
// file holds whatever bytes a program wrote into a text (a Latin-1 'Ñ' of an older program, a NUL); the
// server would turn the first into the replacement character and refuse the second halfway through the
// copy. A text in a column the server keeps as bytes travels as the bytes it is, and is not named.
bool textosQueNoViajan(const Opciones& o, const QStringList& rutas, QString* error) {
    QStringList nombrados;
    for (const QString& ruta : rutas) {
        Connection cn;
        if (!cn.open(rutaArchivo(o.raiz, ruta), Connection::OpenMode::ReadOnly))
            return falla(error, QStringLiteral("no se pudo abrir %1: %2").arg(ruta, cn.errorDescription()));
        cn.loadCatalog();
        for (const QString& tabla : cn.tables()) {
            const QStringList columnas = cn.columns(tabla);
            const QSet<QString> deBytes = platform::db::columnasDeBytes(cn, tabla);
            QStringList revisadas, condiciones;
            for (const QString& c : columnas) {
                if (deBytes.contains(c.toLower())) continue;
                revisadas << c;
                // Only the texts holding a byte other than ASCII's 1 to 127 are read: trimming those
                // characters from both ends leaves something of any other (SQLite's trim walks every byte,
                // past a NUL, and stops at a byte that is no character of the set, UTF-8 or not). SQLite's
                // length cannot tell: it counts a Latin-1 letter followed by ASCII as one character a byte.
                condiciones << QStringLiteral("(typeof(%1) = 'text' AND trim(%1, %2) <> '')").arg(nombreSql(c), asciiSql());
            }
            if (revisadas.isEmpty()) continue;
            const QString donde = condiciones.join(QStringLiteral(" OR "));
            const auto revisar = [&](bool conFila) {
                qint64 orden = 0;
                return cn.queryRows(
                    QStringLiteral("SELECT %1%2 FROM %3 WHERE %4")
                        .arg(conFila ? QStringLiteral("rowid, ") : QString(), listaColumnas(revisadas), nombreSql(tabla), donde),
                    {}, [&](const platform::db::QueryRow& fila) {
                        ++orden;
                        const int desde = conFila ? 1 : 0;
                        for (int i = 0; i < int(revisadas.size()); ++i) {
                            platform::db::Recordset::Cell celda;
                            fila.cells(desde + i, 1, &celda);
                            if (celda.type != platform::db::Recordset::Cell::Text) continue;
                            const QByteArrayView b = fila.utf8(desde + i);
                            const QString causa = porQueNoViaja(b);
                            if (causa.isEmpty()) continue;
                            nombrados << QStringLiteral("%1, tabla %2, fila %3, columna %4: %5 («%6»)")
                                             .arg(ruta, tabla,
                                                  conFila ? QString::number(fila.field(0).toLongLong())
                                                          : QStringLiteral("%1 de las que lo tienen").arg(orden),
                                                  revisadas[i], causa, bytesLegibles(b));
                        }
                    });
            };
            // A table without SQLite's row number (WITHOUT ROWID) names its rows by their order.
            if (!revisar(true) && !revisar(false))
                return falla(error, QStringLiteral("no se pudo leer %1 en %2: %3").arg(tabla, ruta, cn.errorDescription()));
        }
    }
    if (nombrados.isEmpty()) return true;
    return falla(error, QStringLiteral("no se trasladó: %1 que el servidor no puede guardar tal como %2 (el servidor "
                                       "guarda los textos en UTF-8 y sin el carácter nulo):\n  %3\nVuelva a escribir "
                                       "cada uno en la ventana del programa que lo muestra (los de usuarios y "
                                       "contribuyentes, en la Consola de Administración), o bórrelo, y vuelva a "
                                       "intentarlo; no se copió nada.")
                            .arg(nombrados.size() == 1 ? QStringLiteral("hay un valor")
                                                       : QStringLiteral("hay %1 valores").arg(nombrados.size()),
                                 nombrados.size() == 1 ? QStringLiteral("está") : QStringLiteral("están"),
                                 nombrados.join(QStringLiteral("\n  "))));
}

// A desk working while its installation moves would go on writing where the installation no longer is,
// and that work would be missing from the new place. So a move runs only while no taxpayer is open at
// any desk: checked before anything is copied, and again before the installation is switched over (a
// desk that opened one meanwhile stops the move there, with nothing switched).
bool nadieAbiertoEnArchivos(const Opciones& o, QString* error) {
    QStringList abiertos;
    const QDir ruts(o.raiz + QStringLiteral("/RUTS"));
    for (const QString& rut : ruts.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (platform::xbase::tableInUse(ruts.filePath(rut) + QStringLiteral("/PROTF22.DBF"))) abiertos << rut;
    if (abiertos.isEmpty()) return true;
    return falla(error, QStringLiteral("no se trasladó: %1 abierto en un puesto (%2). Ciérrelo y vuelva a "
                                       "intentarlo; no se cambió nada.")
                            .arg(abiertos.size() == 1 ? QStringLiteral("hay un contribuyente")
                                                      : QStringLiteral("hay %1 contribuyentes").arg(abiertos.size()),
                                 abiertos.join(QStringLiteral(", "))));
}

bool nadieAbiertoEnServidor(const Opciones& o, Servidor& s, const QList<Base>& bases, QString* error) {
    QStringList esquemas;
    for (const Base& b : bases) esquemas << b.esquema;
    QHash<QString, QString> titulares;
    QString causa;
    if (!platform::db::reservasAjenas(s.control, esquemas, &titulares, &causa))
        return falla(error, QStringLiteral("no se pudo saber si hay contribuyentes abiertos en el servidor %1: %2")
                                .arg(o.conninfo, causa));
    if (titulares.isEmpty()) return true;
    QStringList abiertos;
    for (const Base& b : bases) {
        if (!titulares.contains(b.esquema)) continue;
        const QString usuario = titulares.value(b.esquema);
        const QString rut = b.ruta.section(u'/', 1, 1);
        abiertos << (usuario.isEmpty() ? rut : QStringLiteral("%1 por el usuario '%2'").arg(rut, usuario));
    }
    return falla(error, QStringLiteral("no se trasladó: en el servidor %1 %2 abierto en otro puesto (%3). "
                                       "Ciérrelo y vuelva a intentarlo; no se cambió nada.")
                            .arg(o.conninfo,
                                 abiertos.size() == 1 ? QStringLiteral("hay un contribuyente")
                                                      : QStringLiteral("hay %1 contribuyentes").arg(abiertos.size()),
                                 abiertos.join(QStringLiteral(", "))));
}

bool trasladarAServidor(const Opciones& o, Resumen* r, QString* error) {
    const QString configurada = conexionConfigurada(o.raiz);
    if (!configurada.isEmpty())
        return falla(error, QStringLiteral("ya se trasladó: la instalación %1 está en el servidor %2")
                                .arg(o.raiz, configurada));
    if (!nadieAbiertoEnArchivos(o, error)) return false;
    const QStringList rutas = basesEnArchivos(o.raiz);
    if (!textosQueNoViajan(o, rutas, error)) return false;
    if (!rutas.isEmpty() && rutas.first().compare(kRutaAdmin, Qt::CaseInsensitive) == 0) {
        Connection usuarios;
        const QString archivo = rutaArchivo(o.raiz, rutas.first());
        if (!usuarios.open(archivo))
            return falla(error, QStringLiteral("no se pudo abrir %1: %2").arg(archivo, usuarios.errorDescription()));
        if (!prepararUsuarios(usuarios, archivo, error)) return false;
    }
    Servidor s(o.conninfo, o.raiz);
    if (!s.abrir(error)) return false;
    QList<Base> bases;
    for (const QString& ruta : rutas)
        bases.append({ruta, platform::db::nombreEsquema(ruta)});
    const QHash<QString, QString> hechas = s.registradas(kSentidoServidor);
    const QHash<QString, QString> nuestras = s.registradas(QString());
    const QStringList enServidor = s.esquemas();
    if (!sinTrabajoPosterior(o, s, bases, hechas, enServidor, error)) return false;
    for (const Base& b : bases) {
        if (hechas.contains(b.esquema)) continue;
        // A schema there already: one this root's moves made (a move cut short, or the installation's
        // earlier life on this server) is made anew; another installation's is never touched.
        const bool rehacer = enServidor.contains(b.esquema);
        if (rehacer && !nuestras.contains(b.esquema) && !s.vacio(b.esquema))
            return falla(error, QStringLiteral("el servidor ya tiene la base %1 (esquema %2) de otra instalación")
                                    .arg(b.ruta, b.esquema));
        if (o.antesDeCopiar && !o.antesDeCopiar(b.ruta))
            return falla(error, QStringLiteral("traslado interrumpido antes de %1").arg(b.ruta));
        qint64 filas = 0;
        if (!copiarAServidor(o, s, b.ruta, b.esquema, rehacer, &filas, error)) {
            // A new schema was made before the transaction that fills it: a database whose copy failed
            // leaves nothing on the server (when the server cannot be asked now, the next run removes it).
            if (!rehacer && s.vacio(b.esquema)) s.borrar(b.esquema, nullptr);
            return false;
        }
        ++r->basesCopiadas;
        informar(o, QStringLiteral("%1: %2").arg(b.ruta, cantidad(filas, "fila", "filas")));
    }
    if (!comparar(o, bases, r, error, s)) return false;
    contarClases(o, bases, r, s);
    if (!nadieAbiertoEnArchivos(o, error)) return false;
    // The installation's identity, which the root records with its server (a desk pointed later at
    // another address checks it there).
    if (QString identidad, causa; !platform::db::identidadServidor(o.conninfo, true, &identidad, &causa) ||
                                  !platform::db::anotarIdentidadRaiz(o.raiz, identidad))
        return falla(error, QStringLiteral("no se pudo anotar la identidad de la instalación del servidor %1: %2")
                                .arg(platform::db::conninfoVisible(o.conninfo), causa.isEmpty() ? archivoConfig(o.raiz) : causa));
    if (!s.asegurarEnDisco(error)) return false;
    if (o.antesDeCambiar) o.antesDeCambiar();
    if (!platform::ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), o.conninfo,
                                                  archivoConfig(o.raiz)))
        return falla(error, QStringLiteral("no se pudo escribir %1: %2")
                                .arg(archivoConfig(o.raiz), platform::ini::lastWriteError()));
    s.olvidar(kSentidoArchivos);
    return anotar(o, *r, error);
}

bool trasladarAArchivos(Opciones o, Resumen* r, QString* error) {
    const QString configurada = conexionConfigurada(o.raiz);
    if (configurada.isEmpty())
        return falla(error, QStringLiteral("ya se trasladó: la instalación %1 está en sus archivos").arg(o.raiz));
    if (!o.conninfo.isEmpty() && o.conninfo != configurada)
        return falla(error, QStringLiteral("la instalación %1 está en el servidor %2, no en %3")
                                .arg(o.raiz, configurada, o.conninfo));
    o.conninfo = configurada;
    Servidor s(o.conninfo, o.raiz);
    if (!s.abrir(error)) return false;
    const QHash<QString, QString> hechas = s.registradas(kSentidoArchivos);
    const QStringList conocidas = s.registradas(QString()).values();
    QList<Base> bases;
    QStringList sinArchivo;
    for (const QString& esquema : s.esquemas()) {
        const QString ruta = rutaDeEsquema(esquema, conocidas);
        if (ruta.isEmpty())
            sinArchivo << esquema;
        else
            bases.append({ruta, esquema});
    }
    if (!sinArchivo.isEmpty())
        return falla(error, QStringLiteral("el servidor tiene esquemas que no corresponden a ninguna base de la "
                                           "instalación: %1")
                                .arg(sinArchivo.join(QStringLiteral(", "))));
    std::stable_sort(bases.begin(), bases.end(), [](const Base& a, const Base& b) {
        return (a.ruta.compare(kRutaAdmin, Qt::CaseInsensitive) == 0) > (b.ruta.compare(kRutaAdmin, Qt::CaseInsensitive) == 0);
    });
    if (!nadieAbiertoEnServidor(o, s, bases, error)) return false;
    if (!bases.isEmpty() && bases.first().ruta.compare(kRutaAdmin, Qt::CaseInsensitive) == 0 &&
        !hechas.contains(bases.first().esquema) &&
        (!s.en(bases.first().esquema, error) ||
         !prepararUsuarios(s.control, QStringLiteral("el servidor %1").arg(o.conninfo), error)))
        return false;
    for (const Base& b : bases) {
        if (hechas.contains(b.esquema)) continue;
        if (o.antesDeCopiar && !o.antesDeCopiar(b.ruta))
            return falla(error, QStringLiteral("traslado interrumpido antes de %1").arg(b.ruta));
        qint64 filas = 0;
        if (!copiarAArchivo(o, s, b.ruta, b.esquema, &filas, error)) return false;
        ++r->basesCopiadas;
        informar(o, QStringLiteral("%1: %2").arg(b.ruta, cantidad(filas, "fila", "filas")));
    }
    if (!comparar(o, bases, r, error, s, true)) return false;
    contarClases(o, bases, r, s);
    if (!nadieAbiertoEnServidor(o, s, bases, error)) return false;
    if (!s.asegurarEnDisco(error)) return false;
    if (o.antesDeCambiar) o.antesDeCambiar();
    if (!platform::ini::WritePrivateProfileString(QStringLiteral("Servidor"), QStringLiteral("Conexion"), QString(),
                                                  archivoConfig(o.raiz)))
        return falla(error, QStringLiteral("no se pudo escribir %1: %2")
                                .arg(archivoConfig(o.raiz), platform::ini::lastWriteError()));
    s.olvidar(kSentidoServidor);
    return anotar(o, *r, error);
}

}  // namespace

QString textoResumen(const Resumen& r, Destino destino) {
    const QString movido =
        QStringLiteral("Trasladada %1: %2, %3, %4, %5; %6 (%7 en esta pasada), %8.")
            .arg(destino == Destino::Servidor ? QStringLiteral("al servidor") : QStringLiteral("a archivos"),
                 cantidad(r.usuarios, "usuario", "usuarios"),
                 cantidad(r.contribuyentes, "contribuyente", "contribuyentes"),
                 cantidad(r.revisionesParametros, "revisión de parámetros", "revisiones de parámetros"),
                 cantidad(r.declaraciones, "declaración", "declaraciones"),
                 cantidad(r.bases, "base", "bases"),
                 cantidad(r.basesCopiadas, "copiada", "copiadas"), cantidad(r.filas, "fila", "filas"));
    const QString comparado =
        QStringLiteral("%1 %2 de %3: iguales en ambos lugares.")
            .arg(QString::fromUtf8(r.filasComparadas == 1 ? "Comparada" : "Comparadas"),
                 cantidad(r.filasComparadas, "fila", "filas"), cantidad(r.bases, "base", "bases"));
    return movido + u'\n' + comparado;
}

QStringList basesEnArchivos(const QString& raiz) {
    const QString base = QDir(platform::files::nativePath(raiz)).absolutePath();
    QStringList rutas;
    // The installation's own are those the store keeps on a server when the installation is there (the
    // databases of other programs that share the root stay files): asked of the store itself, set to a
    // server for the question only.
    const QString raizAntes = platform::db::raizServidor();
    const QString conninfoAntes = platform::db::enServidor() ? platform::db::conninfoServidor() : QString();
    platform::db::usarServidor(base, QStringLiteral("service=qnf22"));
    QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        if (!archivo.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) ||
            platform::db::esquemaDe(archivo).isEmpty() || !esSqlite(archivo))
            continue;
        rutas << QDir(base).relativeFilePath(archivo);
    }
    platform::db::usarServidor(raizAntes, conninfoAntes);
    std::sort(rutas.begin(), rutas.end(), [](const QString& a, const QString& b) {
        const bool adminA = a.compare(kRutaAdmin, Qt::CaseInsensitive) == 0;
        const bool adminB = b.compare(kRutaAdmin, Qt::CaseInsensitive) == 0;
        if (adminA != adminB) return adminA;
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return rutas;
}

QString rutaDeEsquema(const QString& esquema, const QStringList& rutasConocidas) {
    for (const QString& r : rutasConocidas)
        if (platform::db::nombreEsquema(r) == esquema) return r;
    // How the program names its databases: the installation's own in PAR and NEW, a taxpayer's in its
    // folder below RUTS (the certificates' and the transfers' databases stay files).
    struct Forma {
        const char* patron;
        const char* ruta;
    };
    static const Forma formas[] = {
        {"^q_par_bd_qn_admin_mdb$", "PAR/BD_QN_ADMIN.mdb"},
        {"^q_par_help_mdb$", "PAR/Help.mdb"},
        {"^q_par_plttraf2222_mdb$", "PAR/PltTraF2222.mdb"},
        {"^q_new_form22(\\d\\d)_form2222_mdb$", "NEW/FORM22%1/FORM2222.mdb"},
        {"^q_ruts_([0-9a-z]+)_form22(\\d\\d)_form2222_mdb$", "RUTS/%1/FORM22%2/FORM2222.mdb"},
        {"^q_ruts_([0-9a-z]+)_vrdn22(\\d\\d)_vrdn20(\\d\\d)_mdb$", "RUTS/%1/VRDN22%2/VRDN20%3.mdb"},
    };
    for (const Forma& f : formas) {
        const QRegularExpression re(QString::fromLatin1(f.patron));
        const auto m = re.match(esquema);
        if (!m.hasMatch()) continue;
        QString ruta = QString::fromLatin1(f.ruta);
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) ruta = ruta.arg(m.captured(i).toUpper());
        if (platform::db::nombreEsquema(ruta) == esquema) return ruta;
    }
    return QString();
}

bool copiarBase(Connection& origen, Connection& destino, qint64* filas, QString* error) {
    return platform::db::copiarBase(origen, destino, filas, error);
}

bool compararBases(Connection& a, Connection& b, qint64* filas, QString* error) {
    Lectura la, lb;
    return leerBase(a, &la, error) && leerBase(b, &lb, error) && compararLecturas(la, lb, filas, error);
}

bool huellasServidor(const QString& conninfo, const QStringList& esquemas, QHash<QString, QString>* huellas,
                     QString* error, qint64* filasLeidas) {
    Connection cn;
    if (!cn.openServer(platform::db::conninfoNormal(conninfo), QStringLiteral("qnf22"), Connection::OpenMode::ReadOnly))
        return falla(error, QStringLiteral("no se pudo conectar con el servidor (%1): %2").arg(conninfo, cn.errorDescription()));
    platform::db::LectorServidor lector(cn);
    if (!lector.leerCatalogo(error)) return false;
    for (const QString& esquema : esquemas) {
        Lectura l;
        if (!leerEsquema(lector, esquema, &l, error)) return false;
        huellas->insert(esquema, huellaDe(l));
        if (filasLeidas) *filasLeidas += filasDe(l);
    }
    return true;
}

bool trasladar(const Opciones& opciones, Resumen* resumen, QString* error) {
    Opciones o = opciones;
    o.raiz = QDir(platform::files::nativePath(o.raiz)).absolutePath();
    // A bare name is a service of libpq's service file, as for an installation made on the server.
    o.conninfo = platform::db::conninfoNormal(o.conninfo);
    if (!QFileInfo(rutaArchivo(o.raiz, QStringLiteral("CONFIG"))).isDir())
        return falla(error, QStringLiteral("%1 no es una raíz de instalación").arg(o.raiz));
    Resumen r;
    // Every database, folder and note the move makes is its owner's only, whatever the session's umask.
    const platform::files::PrivateUmask privado;
    SoloArchivos archivos;
    const bool bien = o.destino == Destino::Servidor ? trasladarAServidor(o, &r, error)
                                                     : trasladarAArchivos(o, &r, error);
    if (resumen) *resumen = r;
    return bien;
}

}  // namespace shell::mudanza
