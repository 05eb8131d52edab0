#include "admin/Credenciales.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Db.h"

namespace admin::credenciales {

namespace credencialesdetalle {

const QLatin1String kEsquema("pbkdf2-sha256");
constexpr int kBytesSal = 16;
constexpr int kBytesHash = 32;
// A stored value asking for more than this is no hash of ours: checking it would hold the login for minutes.
constexpr int kIteracionesMaximas = 50000000;

std::atomic<int>& iteracionesDePrueba() {
    static std::atomic<int> n{0};
    return n;
}

int iteracionesNuevas() {
    const int n = iteracionesDePrueba().load();
    return n > 0 ? n : kIteraciones;
}

// Trim of the runtime, as the login trims what was typed: blanks only, at both ends.
QString sinBlancos(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

// A secret as it is hashed: the stores compared the clear text without regard to case, and the login
// trims what was typed.
QByteArray formaSecreto(const QString& secreto) {
    return sinBlancos(secreto).normalized(QString::NormalizationForm_C).toCaseFolded().toUtf8();
}

QByteArray derivar(const QByteArray& secreto, const QByteArray& sal, int iteraciones) {
    QByteArray hash(kBytesHash, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secreto.constData(), int(secreto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteraciones, EVP_sha256(), kBytesHash,
                          reinterpret_cast<unsigned char*>(hash.data())) != 1)
        return QByteArray();
    return hash;
}

struct Partes {
    int iteraciones = 0;
    QByteArray sal, hash;
};

bool leer(const QString& valor, Partes* p) {
    const QStringList v = valor.split(u'$');
    if (v.size() != 4 || v[0] != kEsquema) return false;
    bool ok = false;
    p->iteraciones = v[1].toInt(&ok);
    if (!ok || p->iteraciones < 1 || p->iteraciones > kIteracionesMaximas) return false;
    const auto sal = QByteArray::fromBase64Encoding(v[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(v[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!sal || !hash || sal.decoded.size() < 8 || hash.decoded.size() != kBytesHash) return false;
    p->sal = sal.decoded;
    p->hash = hash.decoded;
    return true;
}

// Drawn as nothing: control, format and separator characters, and those Unicode ignores by default
// that carry another category (the combining grapheme joiner, the Hangul and Khmer fillers, the
// Mongolian and the other variation selectors).
bool esInvisible(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
    }
    return c == 0x00AD || c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

bool falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

// SQLite's secure_delete on a file's connection for as long as it lives: what a statement removes or
// replaces is overwritten with zeros, not left in the file's free space.
class BorradoSeguro {
public:
    explicit BorradoSeguro(sqlite3* h) : h_(h) {
        if (!h_) return;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h_, "PRAGMA secure_delete", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            antes_ = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_exec(h_, "PRAGMA secure_delete = 1", nullptr, nullptr, nullptr);
    }
    ~BorradoSeguro() {
        if (h_ && antes_ == 0) sqlite3_exec(h_, "PRAGMA secure_delete = 0", nullptr, nullptr, nullptr);
    }
    BorradoSeguro(const BorradoSeguro&) = delete;
    BorradoSeguro& operator=(const BorradoSeguro&) = delete;

private:
    sqlite3* h_;
    int antes_ = 0;
};

}  // namespace credencialesdetalle

using namespace credencialesdetalle;

QString formaClave(const QString& secreto) { return QString::fromUtf8(formaSecreto(secreto)); }

QString cifrar(const QString& secreto) {
    const QByteArray forma = formaSecreto(secreto);
    if (forma.isEmpty()) return QString();
    QByteArray sal(kBytesSal, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), kBytesSal / 4);
    const int n = iteracionesNuevas();
    const QByteArray hash = derivar(forma, sal, n);
    if (hash.isEmpty()) return QString();
    return QString(kEsquema) + u'$' + QString::number(n) + u'$' + QString::fromLatin1(sal.toBase64()) + u'$' +
           QString::fromLatin1(hash.toBase64());
}

QStringList cifrar(const QStringList& secretos) {
    // Each thread writes its own slots of a vector: nothing shared is written.
    std::vector<QString> hechos(size_t(secretos.size()));
    const qsizetype hilos =
        std::max<qsizetype>(1, std::min<qsizetype>(qsizetype(std::thread::hardware_concurrency()), secretos.size()));
    std::vector<std::future<void>> trabajos;
    for (qsizetype h = 0; h < hilos; ++h)
        trabajos.push_back(std::async(std::launch::async, [&, h] {
            for (qsizetype i = h; i < secretos.size(); i += hilos) hechos[size_t(i)] = cifrar(secretos.at(i));
        }));
    for (auto& t : trabajos) t.get();
    return QStringList(hechos.begin(), hechos.end());
}

bool verificar(const QString& secreto, const QString& guardado) {
    Partes p;
    if (!leer(guardado, &p)) return false;
    const QByteArray forma = formaSecreto(secreto);
    if (forma.isEmpty()) return false;
    const QByteArray hash = derivar(forma, p.sal, p.iteraciones);
    return hash.size() == p.hash.size() && CRYPTO_memcmp(hash.constData(), p.hash.constData(), size_t(hash.size())) == 0;
}

bool esCifrado(const QString& valor) {
    Partes p;
    return leer(valor, &p);
}

int iteracionesDe(const QString& guardado) {
    Partes p;
    return leer(guardado, &p) ? p.iteraciones : 0;
}

QString formaLogin(const QString& login) {
    return sinBlancos(login).normalized(QString::NormalizationForm_C).toCaseFolded().normalized(QString::NormalizationForm_C);
}

QString formaUnica(const QString& login) {
    std::u32string visibles;
    for (const char32_t c : login.toUcs4())
        if (!esInvisible(c)) visibles.push_back(c);
    const QString s = QString::fromUcs4(visibles.data(), qsizetype(visibles.size()));
    return s.normalized(QString::NormalizationForm_KC)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC)
        .trimmed();
}

QString caracterInvisible(const QString& login) {
    for (const char32_t c : login.toUcs4())
        if (esInvisible(c)) return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QString();
}

bool cifrarClavesEnClaro(platform::db::Connection& cn, int* cifradas, QString* error) {
    if (cifradas) *cifradas = 0;
    const QString tabla = QStringLiteral("ADM_USUARIO");
    if (!cn.hasTable(tabla)) {
        if (cn.errorNumber() != 0) return falla(error, cn.errorDescription());
        return true;
    }
    for (const char* columna : {"USR_CLAVE_HASH", "USR_RESPUESTA_HASH"})
        if (!cn.hasColumn(tabla, QLatin1String(columna)) &&
            cn.execute(QStringLiteral("ALTER TABLE ADM_USUARIO ADD COLUMN %1 TEXT COLLATE NOCASE").arg(QLatin1String(columna))) < 0)
            return falla(error, cn.errorDescription());
    // length(), not a comparison with '': a server's collation takes a text of invisible characters for
    // an empty one.
    const QString enClaro = QStringLiteral(
        "SELECT ID_USUARIO, USR_CLAVE, USR_RESPUESTA FROM ADM_USUARIO WHERE length(USR_CLAVE) > 0 OR "
        "length(USR_RESPUESTA) > 0 ORDER BY ID_USUARIO");
    {
        auto rs = cn.query(enClaro);
        if (!rs.isOpen()) return falla(error, cn.errorDescription());
        if (rs.eof()) return true;
    }
    const bool enArchivo = !cn.isServer();
    {
        BorradoSeguro seguro(enArchivo ? cn.handle() : nullptr);
        if (!cn.beginTrans()) return falla(error, cn.errorDescription());
        // Read again under the write lock: what another desk changed meanwhile is what is hashed.
        auto rs = cn.query(enClaro);
        QList<qint64> ids;
        QStringList claves, respuestas;
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            ids << rs.field(0).toLongLong();
            claves << rs.field(1).toString();
            respuestas << rs.field(2).toString();
        }
        bool bien = rs.isOpen();
        const QStringList hashes = cifrar(claves + respuestas);
        const auto valor = [](const QString& hash) { return hash.isEmpty() ? QVariant() : QVariant(hash); };
        for (qsizetype i = 0; bien && i < ids.size(); ++i)
            bien = cn.execute(QStringLiteral("UPDATE ADM_USUARIO SET USR_CLAVE_HASH = coalesce(?, USR_CLAVE_HASH), "
                                             "USR_RESPUESTA_HASH = coalesce(?, USR_RESPUESTA_HASH), USR_CLAVE = NULL, "
                                             "USR_RESPUESTA = NULL WHERE ID_USUARIO = ?"),
                              {valor(hashes[i]), valor(hashes[ids.size() + i]), ids[i]}) >= 0;
        if (!bien || !cn.commitTrans()) {
            const QString causa = cn.errorDescription();
            if (cn.inTransaction()) cn.rollbackTrans();
            return falla(error, causa);
        }
        if (cifradas) *cifradas = int(ids.size());
    }
    if (enArchivo) {
        // Earlier changes an older build made (a password changed, a row rewritten) left clear values in
        // the file's free space, and the log holds them in its earlier frames: the file is written anew
        // (best effort: another connection reading it keeps it as it is) and the log folded back and
        // emptied.
        sqlite3_exec(cn.handle(), "VACUUM", nullptr, nullptr, nullptr);
        platform::db::checkpointConnections(cn.path());
    }
    return true;
}

bool loginsQueSeConfunden(platform::db::Connection& cn, QStringList* grupos, QString* error) {
    grupos->clear();
    if (!cn.hasTable(QStringLiteral("ADM_USUARIO")) || !cn.hasColumn(QStringLiteral("ADM_USUARIO"), QStringLiteral("USR_LOGIN")))
        return cn.errorNumber() == 0 || falla(error, cn.errorDescription());
    auto rs = cn.query(QStringLiteral("SELECT ID_USUARIO, USR_LOGIN FROM ADM_USUARIO ORDER BY ID_USUARIO"));
    if (!rs.isOpen()) return falla(error, cn.errorDescription());
    QMap<QString, QStringList> porForma;  // in the order of their first account
    QStringList orden;
    for (; !rs.eof(); rs.moveNext()) {
        const QString login = rs.field(1).toString();
        const QString forma = formaUnica(login);
        if (forma.isEmpty()) continue;
        if (!porForma.contains(forma)) orden << forma;
        porForma[forma] << QStringLiteral("'%1' (id %2)").arg(login).arg(rs.field(0).toLongLong());
    }
    for (const QString& forma : orden) {
        const QStringList& cuentas = porForma[forma];
        if (cuentas.size() < 2) continue;
        *grupos << (cuentas.size() == 2 ? cuentas.join(QStringLiteral(" y "))
                                        : cuentas.mid(0, cuentas.size() - 1).join(QStringLiteral(", ")) +
                                              QStringLiteral(" y ") + cuentas.last());
    }
    return true;
}

}  // namespace admin::credenciales

namespace admin::credenciales::pruebas {
void usarIteraciones(int iteraciones) { credencialesdetalle::iteracionesDePrueba() = std::max(0, iteraciones); }
}  // namespace admin::credenciales::pruebas
