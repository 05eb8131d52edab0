#include "engine/RespuestasEnArchivo.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <map>
#include <optional>
#include <unordered_map>

#include "platform/basic/BuildId.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine::en_archivo {

namespace {

constexpr quint32 kFormato = 0x52470003;  // "RG", layout 3: the file's schema version and each table's digest
// Past this many answers the file's store starts again: keys of values no longer asked for (earlier
// readjustment factors, statements of an earlier build) would otherwise pile up.
constexpr int kMaxGuardadas = 512;

long long gPasosMinimos = 20000;
std::vector<std::function<void(bool)>> gGuardadores;

QString tabla() { return QLatin1String(store::kTablaRespuestasF22); }

// The key's own number in the file: FNV-1a of its bytes, the same on every machine (the whole key is
// kept with the answer and compared, so two keys of one number only take each other's place).
qint64 numeroDe(const QByteArray& clave) {
    quint64 h = 14695981039346656037ull;
    for (const char c : clave) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    return qint64(h);
}

quint64 fnv(quint64 h, const QByteArray& bytes) {
    for (const char c : bytes) {
        h ^= quint8(c);
        h *= 1099511628211ull;
    }
    h ^= 0xff;  // the end of a field: "ab","c" and "a","bc" differ
    return h * 1099511628211ull;
}

// The schema of each table as the file holds it: a digest of what sqlite_master says of the table, its
// indexes and its triggers (kind, name, root page and text), and of the stamps table and the record of
// written rows with theirs. An answer is kept with the digest of each table it read and with the file's
// schema version, and taken only while both stand. The version is what proves the entries the same ones:
// another program may drop a table's triggers, write its rows unstamped and make the triggers again from
// their own text, or drop the table and make it again (SQLite may give it its old root page), and
// sqlite_master then reads as it did; only the version, which every CREATE, DROP and ALTER moves, tells.
// Nothing in the file tells which table such a change touched, so any of them sends every answer to a
// new read. The digest stands for what the version does not follow: an entry's text written in place.
struct Huellas {
    int esquema = -1;
    quint64 historia = 0;  // the connection's history mark they were read under
    std::unordered_map<int, quint64> porTabla;
};
Huellas gHuellas;

// Read again only at another schema version or history mark (an opening, a rollback, a restore).
const Huellas* huellasAhora(int esquema) {
    const quint64 historia = gConexionF22.historyMark();
    if (gHuellas.esquema == esquema && gHuellas.historia == historia && historia != 0) return &gHuellas;
    gHuellas = {};
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT lower(tbl_name), type, name, rootpage, sql FROM sqlite_master "
                       "ORDER BY lower(tbl_name), type, name"));
    if (!rs.isOpen()) {
        gConexionF22.clearError();
        return nullptr;
    }
    std::unordered_map<int, quint64> porTabla;
    quint64 comun = 14695981039346656037ull;
    const int sellos = platform::db::tableKey(QLatin1String(store::kTablaSellosF22));
    const int registro = platform::db::tableKey(QLatin1String(store::kTablaFilasEscritasF22));
    for (; !rs.eof(); rs.moveNext()) {
        const int t = platform::db::tableKey(rs.field(0).toString());
        quint64& h = porTabla.try_emplace(t, 14695981039346656037ull).first->second;
        for (int i = 1; i < 5; ++i) h = fnv(h, rs.field(i).toString().toUtf8());
        if (t == sellos || t == registro)
            for (int i = 1; i < 5; ++i) comun = fnv(comun, rs.field(i).toString().toUtf8());
    }
    for (auto& [t, h] : porTabla) h ^= comun * 0x9E3779B97F4A7C15ull;
    gHuellas = {esquema, historia, std::move(porTabla)};
    return &gHuellas;
}

// The stamps of the stamped tables now, read again only after a table or the file may have moved: a
// write of this connection moves the table's mark, another connection's commit the own mark (-1),
// a schema change every mark.
struct Sellos {
    std::unordered_map<int, qint64> porTabla;
    int esquema = -1;
    const Huellas* huellas = nullptr;
    bool leidos = false;
    std::vector<std::pair<int, quint64>> marcas;  // (-1 and each stamped table, its mark when read)
};
Sellos gSellos;

const Sellos* sellosAhora() {
    bool vigentes = gSellos.leidos;
    for (const auto& [t, m] : gSellos.marcas)
        if (!vigentes || gConexionF22.tableMark(t) != m) vigentes = false;
    if (vigentes) return &gSellos;
    gSellos = {};
    std::vector<std::pair<int, quint64>> marcas{{-1, gConexionF22.tableMark(-1)}};
    if (!gConexionF22.currentStamps(gSellos.porTabla, gSellos.esquema)) return nullptr;
    gSellos.huellas = huellasAhora(gSellos.esquema);
    if (!gSellos.huellas) {
        gSellos = {};
        return nullptr;
    }
    for (const auto& [t, s] : gSellos.porTabla) marcas.emplace_back(t, gConexionF22.tableMark(t));
    gSellos.marcas = std::move(marcas);
    gSellos.leidos = true;
    return &gSellos;
}

// The file's answers, read by one statement for all their rows, by their number: while the table's
// mark stands (the mark is taken before the read; a write of this connection, another's commit, a rollback
// or a change of the schema moves it), they are the rows a read would give. An opening asks for some
// dozens of answers, each a round trip to an installation's server when read alone.
struct Entradas {
    quint64 marca = 0;  // 0: nothing read
    std::unordered_map<qint64, QByteArray> porNumero;
};
Entradas gEntradas;

int claveTabla() {
    static const int k = platform::db::tableKey(tabla());
    return k;
}

// The stored entry of the number (empty when there is none), or nothing when the read failed.
std::optional<QByteArray> entrada(qint64 numero) {
    const quint64 marca = gConexionF22.tableMark(claveTabla());
    if (marca == 0) {
        // Nothing may be kept: the one row.
        gEntradas = {};
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("SELECT Datos FROM %1 WHERE Clave = ?").arg(tabla()), {numero});
        if (!rs.isOpen()) return std::nullopt;
        return rs.eof() ? QByteArray() : rs.field(0).toByteArray();
    }
    if (marca != gEntradas.marca) {
        gEntradas = {};
        const platform::db::Recordset rs = gConexionF22.query(QStringLiteral("SELECT Clave, Datos FROM %1").arg(tabla()));
        if (!rs.isOpen()) return std::nullopt;
        for (platform::db::Recordset r = rs; !r.eof(); r.moveNext())
            gEntradas.porNumero[r.field(0).toLongLong()] = r.field(1).toByteArray();
        gEntradas.marca = marca;
    }
    const auto e = gEntradas.porNumero.find(numero);
    return e == gEntradas.porNumero.end() ? QByteArray() : e->second;
}

}  // namespace

bool disponible() {
    return store::cachesActivas() && gConexionF22.isOpen() && gConexionF22.inTransaction() &&
           !platform::basic::programBuildId().isEmpty();
}

QByteArray clave(char tipo, const QString& nombre, const QVariantList& valores) {
    QByteArray c;
    QDataStream out(&c, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << qint8(tipo) << nombre << valores;
    return c;
}

std::optional<QByteArray> cargar(const QByteArray& clave, std::vector<int>& tablas) {
    if (!disponible()) return std::nullopt;
    const Sellos* sellos = sellosAhora();
    if (!sellos) return std::nullopt;
    const std::optional<QByteArray> leida = entrada(numeroDe(clave));
    if (!leida) {
        gConexionF22.clearError();
        return std::nullopt;
    }
    if (leida->isEmpty()) return std::nullopt;
    QDataStream in(*leida);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 formato = 0;
    QByteArray programa, suClave, datos;
    qint32 esquema = -1;
    quint32 n = 0;
    in >> formato >> programa >> suClave >> esquema >> n;
    if (in.status() != QDataStream::Ok || formato != kFormato ||
        programa != platform::basic::programBuildId() || suClave != clave || esquema != sellos->esquema ||
        n == 0 || n > 64)
        return std::nullopt;
    std::vector<int> leidas;
    for (quint32 i = 0; i < n; ++i) {
        QString nombre;
        qint64 sello = 0;
        quint64 huella = 0;
        in >> nombre >> sello >> huella;
        const int t = platform::db::tableKey(nombre);
        const auto ahora = sellos->porTabla.find(t);
        const auto esquema = sellos->huellas->porTabla.find(t);
        if (in.status() != QDataStream::Ok || ahora == sellos->porTabla.end() || ahora->second != sello ||
            esquema == sellos->huellas->porTabla.end() || esquema->second != huella)
            return std::nullopt;
        leidas.push_back(t);
    }
    in >> datos;
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    if (!tablas.empty() && tablas != leidas) return std::nullopt;
    tablas = std::move(leidas);
    return datos;
}

std::optional<Guardada> leerGuardada(const QByteArray& fila) {
    QDataStream in(fila);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 formato = 0;
    QByteArray programa, suClave;
    qint32 esquema = -1;
    quint32 n = 0;
    in >> formato >> programa >> suClave >> esquema >> n;
    if (in.status() != QDataStream::Ok || formato != kFormato || n == 0 || n > 64) return std::nullopt;
    Guardada g;
    g.esquema = esquema;
    for (quint32 i = 0; i < n; ++i) {
        QString nombre;
        qint64 sello = 0;
        quint64 huella = 0;
        in >> nombre >> sello >> huella;
        g.sellos.emplace_back(nombre, sello);
    }
    in >> g.datos;
    if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
    QDataStream k(suClave);
    k.setVersion(QDataStream::Qt_6_0);
    qint8 tipo = 0;
    k >> tipo >> g.nombre >> g.valores;
    if (k.status() != QDataStream::Ok) return std::nullopt;
    g.tipo = char(tipo);
    return g;
}

bool guardar(const QByteArray& clave, const std::vector<int>& tablas, const QByteArray& datos) {
    return guardarVarias({{clave, tablas, datos}}).front();
}

std::vector<bool> guardarVarias(const std::vector<PorGuardar>& respuestas) {
    std::vector<bool> guardadas(respuestas.size(), false);
    if (!disponible()) return guardadas;
    const Sellos* sellos = sellosAhora();
    if (!sellos) return guardadas;
    // Each answer's row, by its number: of two answers of one number the later takes the place, as a
    // write of each in turn would leave it.
    std::map<qint64, std::pair<size_t, QByteArray>> filas;
    for (size_t i = 0; i < respuestas.size(); ++i) {
        const PorGuardar& r = respuestas[i];
        if (r.tablas.empty()) continue;
        QByteArray entrada;
        QDataStream out(&entrada, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << kFormato << platform::basic::programBuildId() << r.clave << qint32(sellos->esquema)
            << quint32(r.tablas.size());
        bool sellada = true;
        for (const int t : r.tablas) {
            const auto s = sellos->porTabla.find(t);
            const auto h = sellos->huellas->porTabla.find(t);
            if (s == sellos->porTabla.end() || h == sellos->huellas->porTabla.end()) {
                sellada = false;
                break;
            }
            out << platform::db::tableName(t) << s->second << h->second;
        }
        if (!sellada) continue;
        out << r.datos;
        filas[numeroDe(r.clave)] = {i, entrada};
    }
    if (filas.empty()) return guardadas;
    // The rows read stand after these writes of the connection's own when no other connection committed
    // meanwhile (its own mark stays): the entries written join them under the mark the writes left.
    const quint64 antes = gConexionF22.tableMark(-1);
    const bool leidas = gEntradas.marca != 0 && gEntradas.marca == gConexionF22.tableMark(claveTabla());
    // Many rows a statement: on a server each statement waits for its answer.
    constexpr size_t kPorSentencia = 200;
    for (auto desde = filas.cbegin(); desde != filas.cend();) {
        auto hasta = desde;
        QStringList lugares;
        QVariantList valores;
        for (; hasta != filas.cend() && size_t(lugares.size()) < kPorSentencia; ++hasta) {
            lugares << QStringLiteral("(?, ?)");
            valores << hasta->first << hasta->second.second;
        }
        if (gConexionF22.execute(QStringLiteral("INSERT OR REPLACE INTO %1 (Clave, Datos) VALUES %2")
                                     .arg(tabla(), lugares.join(u", ")),
                                 valores) < 0) {
            gConexionF22.clearError();
            gEntradas = {};
            // The statements before this one stand (inside the pass's transaction): their rows are kept.
            for (auto f = filas.cbegin(); f != desde; ++f) guardadas[f->second.first] = true;
            return guardadas;
        }
        desde = hasta;
    }
    const quint64 marca = leidas ? gConexionF22.tableMark(claveTabla()) : 0;
    const bool siguen = leidas && marca != 0 && gConexionF22.tableMark(-1) == antes;
    if (!siguen) gEntradas = {};
    for (const auto& [numero, fila] : filas) {
        guardadas[fila.first] = true;
        if (siguen) gEntradas.porNumero[numero] = fila.second;
    }
    if (siguen) gEntradas.marca = marca;
    return guardadas;
}

void alTerminarPasada(std::function<void(bool)> guardarLoSuyo) {
    gGuardadores.push_back(std::move(guardarLoSuyo));
}

void terminarPasada() {
    if (!disponible()) return;
    // A store grown past its bound starts again (what is asked for is kept again at once below). It is
    // counted again only after it was written: most passes keep nothing new.
    static quint64 contadaEn = 0;  // the store's mark when last found within its bound
    static const int clave = platform::db::tableKey(tabla());
    const quint64 marca = gConexionF22.tableMark(clave);
    bool deNuevo = false;
    if (marca == 0 || marca != contadaEn) {
        const platform::db::Recordset n =
            gConexionF22.query(QStringLiteral("SELECT count(*) > ? FROM %1").arg(tabla()), {kMaxGuardadas});
        if (!n.isOpen()) {
            gConexionF22.clearError();
            return;  // a file without the store
        }
        deNuevo = !n.eof() && n.fieldNumber(0).value_or(0) != 0;
        contadaEn = deNuevo ? 0 : marca;
    }
    if (deNuevo && gConexionF22.execute(QStringLiteral("DELETE FROM %1").arg(tabla())) < 0) {
        gConexionF22.clearError();
        return;
    }
    for (const auto& g : gGuardadores) g(deNuevo);
}

long long pasosMinimos() { return gPasosMinimos; }
void fijarPasosMinimos(long long pasos) { gPasosMinimos = pasos; }

}  // namespace engine::en_archivo
