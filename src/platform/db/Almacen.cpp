#include "platform/db/Almacen.h"
#include "platform/db/RolesServidor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <utility>
#include <vector>

namespace platform::db {

namespace almacen {

QString gConninfo;
QString gRaiz;           // clean, absolute, '/' separators
QString gRaizCanonica;   // the same with its links resolved, when it differs

// A path as the program builds it, made absolute and clean: '\' to '/', "." and ".." folded by the
// text, as Windows does, relative to the working folder.
QString rutaLimpia(const QString& path) {
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty()) return {};
    if (!p.startsWith(QLatin1Char('/'))) p = QDir::currentPath() + QLatin1Char('/') + p;
    return QDir::cleanPath(p);
}

// The part of `ruta` below `raiz` (letter case ignored, as the program's paths ignore it), or empty.
QString debajoDe(const QString& ruta, const QString& raiz) {
    if (raiz.isEmpty() || ruta.size() <= raiz.size() + 1) return {};
    if (raiz == QLatin1String("/")) return ruta.mid(1);
    if (!ruta.startsWith(raiz, Qt::CaseInsensitive) || ruta.at(raiz.size()) != QLatin1Char('/')) return {};
    return ruta.mid(raiz.size() + 1);
}

// The installation's own databases are every ".mdb" below the root except those other programs that
// share the root read or write as files: the certificates' database (CerA<year>, and its blank in
// NEW), the investments table the certificates number from (Inv<year>), a transfer's sources (the
// companion product's TRASPASOF22, the books TLV<year> and MRDF29<nn>), the export for the accounting
// program (ImpConta) and the importer's tables (IMPORT<nn>).
bool esBaseDeLaInstalacion(const QString& relativa) {
    static const QRegularExpression ajenas(
        QStringLiteral("(^|/)(CerA\\d*|Inv\\d*|TRASPASOF\\d*|TLV\\d*|MRDF29\\d*|IMPORT\\d*)\\.mdb$|"
                       "(^|/)ImpConta/"),
        QRegularExpression::CaseInsensitiveOption);
    return relativa.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive) && !ajenas.match(relativa).hasMatch();
}

// The pairs of a connection string, in their order: "key=value" words (a value may be quoted with
// ' and escape with \), or a URI postgresql://user:password@host:port/dbname?key=value&...
std::vector<std::pair<QString, QString>> pares(const QString& texto) {
    std::vector<std::pair<QString, QString>> out;
    const QString t = texto.trimmed();
    const bool uri = t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
                     t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
    if (uri) {
        auto decode = [](const QString& s) { return QString::fromUtf8(QByteArray::fromPercentEncoding(s.toUtf8())); };
        QString resto = t.mid(t.indexOf(QLatin1String("://")) + 3);
        QString consulta;
        if (const int q = resto.indexOf(QLatin1Char('?')); q >= 0) {
            consulta = resto.mid(q + 1);
            resto = resto.left(q);
        }
        QString base;
        if (const int b = resto.indexOf(QLatin1Char('/')); b >= 0) {
            base = resto.mid(b + 1);
            resto = resto.left(b);
        }
        if (const int a = resto.lastIndexOf(QLatin1Char('@')); a >= 0) {
            const QString usuario = resto.left(a);
            resto = resto.mid(a + 1);
            const int dos = usuario.indexOf(QLatin1Char(':'));
            out.emplace_back(QStringLiteral("user"), decode(dos >= 0 ? usuario.left(dos) : usuario));
            if (dos >= 0) out.emplace_back(QStringLiteral("password"), decode(usuario.mid(dos + 1)));
        }
        if (!resto.isEmpty()) {
            // host[:port]; a bracketed IPv6 address keeps its colons.
            QString host = resto, puerto;
            const int cierre = resto.lastIndexOf(QLatin1Char(']'));
            const int dos = resto.lastIndexOf(QLatin1Char(':'));
            if (dos > cierre && !resto.contains(QLatin1Char(','))) {
                host = resto.left(dos);
                puerto = resto.mid(dos + 1);
            }
            if (!host.isEmpty()) out.emplace_back(QStringLiteral("host"), decode(host));
            if (!puerto.isEmpty()) out.emplace_back(QStringLiteral("port"), decode(puerto));
        }
        if (!base.isEmpty()) out.emplace_back(QStringLiteral("dbname"), decode(base));
        for (const QString& par : consulta.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
            const int igual = par.indexOf(QLatin1Char('='));
            out.emplace_back(decode(par.left(igual)).toLower(), igual >= 0 ? decode(par.mid(igual + 1)) : QString());
        }
        return out;
    }
    int i = 0;
    const int n = t.size();
    auto blancos = [&] {
        while (i < n && t.at(i).isSpace()) ++i;
    };
    while (true) {
        blancos();
        if (i >= n) break;
        QString clave;
        while (i < n && t.at(i) != QLatin1Char('=') && !t.at(i).isSpace()) clave += t.at(i++);
        blancos();
        QString valor;
        if (i < n && t.at(i) == QLatin1Char('=')) {
            ++i;
            blancos();
            if (i < n && t.at(i) == QLatin1Char('\'')) {
                ++i;
                while (i < n && t.at(i) != QLatin1Char('\'')) {
                    if (t.at(i) == QLatin1Char('\\') && i + 1 < n) ++i;
                    valor += t.at(i++);
                }
                ++i;
            } else {
                while (i < n && !t.at(i).isSpace()) {
                    if (t.at(i) == QLatin1Char('\\') && i + 1 < n) ++i;
                    valor += t.at(i++);
                }
            }
        }
        out.emplace_back(clave.toLower(), valor);
    }
    return out;
}

}  // namespace almacen

using namespace almacen;

void usarServidor(const QString& root, const QString& conninfo) {
    const QString c = conninfoNormal(conninfo);
    if (c.isEmpty() || root.trimmed().isEmpty()) {
        usarArchivos();
        return;
    }
    gConninfo = c;
    gRaiz = rutaLimpia(root);
    const QString canonica = QFileInfo(gRaiz).canonicalFilePath();
    gRaizCanonica = canonica.isEmpty() || canonica == gRaiz ? QString() : canonica;
}

void usarArchivos() {
    gConninfo.clear();
    gRaiz.clear();
    gRaizCanonica.clear();
}

bool enServidor() { return !gConninfo.isEmpty(); }

QString conninfoServidor() {
    // With a user's credentials the installation's connections are that user's role's (its password is
    // given apart: RolesServidor.h); the role in the text also keeps their kept sessions apart.
    const QString rol = roles::rolCredenciales();
    if (gConninfo.isEmpty() || rol.isEmpty()) return gConninfo;
    QString valor = rol;
    if (gConninfo.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) && gConninfo.contains(QLatin1String("://")))
        return gConninfo + (gConninfo.contains(u'?') ? u'&' : u'?') + QStringLiteral("user=") +
               QString::fromUtf8(rol.toUtf8().toPercentEncoding());
    valor.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return gConninfo + QStringLiteral(" user='") + valor + u'\'';
}

QString raizServidor() { return gRaiz; }

QString esquemaDe(const QString& path) {
    if (!enServidor()) return {};
    const QString ruta = rutaLimpia(path);
    QString relativa = debajoDe(ruta, gRaiz);
    if (relativa.isEmpty()) relativa = debajoDe(ruta, gRaizCanonica);
    if (relativa.isEmpty() || !esBaseDeLaInstalacion(relativa)) return {};
    return nombreEsquema(relativa);
}

QString nombreEsquema(const QString& rutaRelativa) {
    QString r = rutaRelativa;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
    QString nombre = QStringLiteral("q_");
    for (const char32_t c : r.toLower().toUcs4())
        nombre += (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ? QChar(static_cast<char16_t>(c))
                                                                         : QLatin1Char('_');
    if (nombre.size() <= 63) return nombre;
    const QByteArray sha = QCryptographicHash::hash(nombre.toLatin1(), QCryptographicHash::Sha1).toHex();
    return nombre.left(50) + QLatin1Char('_') + QString::fromLatin1(sha.left(12));
}

bool palabraReservadaServidor(const QString& nombre) {
    static const QSet<QString> reservadas{
        QStringLiteral("all"), QStringLiteral("analyse"), QStringLiteral("analyze"), QStringLiteral("and"),
        QStringLiteral("any"), QStringLiteral("array"), QStringLiteral("as"), QStringLiteral("asc"),
        QStringLiteral("asymmetric"), QStringLiteral("authorization"), QStringLiteral("binary"),
        QStringLiteral("both"), QStringLiteral("by"), QStringLiteral("case"), QStringLiteral("cast"),
        QStringLiteral("check"), QStringLiteral("collate"), QStringLiteral("collation"),
        QStringLiteral("column"), QStringLiteral("concurrently"), QStringLiteral("constraint"),
        QStringLiteral("create"), QStringLiteral("cross"), QStringLiteral("current_catalog"),
        QStringLiteral("current_date"), QStringLiteral("current_role"), QStringLiteral("current_schema"),
        QStringLiteral("current_time"), QStringLiteral("current_timestamp"), QStringLiteral("current_user"),
        QStringLiteral("default"), QStringLiteral("deferrable"), QStringLiteral("desc"),
        QStringLiteral("distinct"), QStringLiteral("do"), QStringLiteral("else"), QStringLiteral("end"),
        QStringLiteral("except"), QStringLiteral("false"), QStringLiteral("fetch"), QStringLiteral("for"),
        QStringLiteral("foreign"), QStringLiteral("freeze"), QStringLiteral("from"), QStringLiteral("full"),
        QStringLiteral("grant"), QStringLiteral("group"), QStringLiteral("having"), QStringLiteral("ilike"),
        QStringLiteral("in"), QStringLiteral("index"), QStringLiteral("initially"), QStringLiteral("inner"),
        QStringLiteral("intersect"), QStringLiteral("into"), QStringLiteral("is"), QStringLiteral("isnull"),
        QStringLiteral("join"), QStringLiteral("key"), QStringLiteral("lateral"), QStringLiteral("leading"),
        QStringLiteral("left"), QStringLiteral("like"), QStringLiteral("limit"), QStringLiteral("localtime"),
        QStringLiteral("localtimestamp"), QStringLiteral("natural"), QStringLiteral("not"),
        QStringLiteral("notnull"), QStringLiteral("null"), QStringLiteral("offset"), QStringLiteral("on"),
        QStringLiteral("only"), QStringLiteral("or"), QStringLiteral("order"), QStringLiteral("outer"),
        QStringLiteral("overlaps"), QStringLiteral("placing"), QStringLiteral("primary"),
        QStringLiteral("references"), QStringLiteral("returning"), QStringLiteral("right"),
        QStringLiteral("select"), QStringLiteral("session_user"), QStringLiteral("similar"),
        QStringLiteral("some"), QStringLiteral("symmetric"), QStringLiteral("table"),
        QStringLiteral("tablesample"), QStringLiteral("then"), QStringLiteral("to"),
        QStringLiteral("trailing"), QStringLiteral("true"), QStringLiteral("union"),
        QStringLiteral("unique"), QStringLiteral("user"), QStringLiteral("using"), QStringLiteral("values"),
        QStringLiteral("variadic"), QStringLiteral("verbose"), QStringLiteral("when"),
        QStringLiteral("where"), QStringLiteral("window"), QStringLiteral("with")};
    return reservadas.contains(nombre.toLower());
}

QString conninfoNormal(const QString& conninfo) {
    const QString t = conninfo.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char('=')) || t.contains(QLatin1String("://"))) return t;
    return QStringLiteral("service=") + t;
}

QString conninfoVisible(const QString& conninfo) {
    QStringList partes;
    for (const auto& [clave, valor] : pares(conninfoNormal(conninfo))) {
        static const QStringList visibles{QStringLiteral("host"), QStringLiteral("hostaddr"), QStringLiteral("port"),
                                          QStringLiteral("dbname"), QStringLiteral("user"), QStringLiteral("service")};
        if (visibles.contains(clave)) partes << clave + QLatin1Char('=') + valor;
    }
    return partes.join(QLatin1Char(' '));
}

bool conninfoConClave(const QString& conninfo) {
    for (const auto& par : pares(conninfo))
        if (par.first == QLatin1String("password")) return true;
    return false;
}

}  // namespace platform::db
