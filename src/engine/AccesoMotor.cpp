#include "engine/AccesoMotor.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <optional>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AvisosPasada.h"
#include "engine/FilasEscritas.h"
#include "engine/RespuestasEnArchivo.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/basic/CausaYaMostrada.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine {
namespace acceso_motor_detail {

// A statement that did not run, whose cause the store has already shown in this action.
class ErrorMotorMostrado : public ErrorMotor, public platform::basic::CausaYaMostrada {
public:
    using ErrorMotor::ErrorMotor;
};

[[noreturn]] void fallar() {
    QString d = gConexionF22.errorDescription().isEmpty() ? QString() : store::describirFallo(gConexionF22);
    if (d.isEmpty()) {
        d = store::contribuyenteAbierto()
                ? QStringLiteral("Error %1 en la base de datos del F22.").arg(gConexionF22.errorNumber())
                : QStringLiteral(
                      "No hay un contribuyente abierto: la base de datos del F22 no está disponible.");
    }
    // A handler that lets it go says nothing more where the store has told the user already.
    if (d == store::gCausaMostrada) throw ErrorMotorMostrado(d);
    throw ErrorMotor(d);
}

// The texts of the statements consulta has answered, each with a number of its own. A text is kept
// (the copy shares its characters, which then neither move nor change while it is held) and found again
// by the address of its characters: a literal of the program, or a text built once and held by its
// caller, costs no hashing of its whole text from one call to the next; a text built anew on every call
// is found by its content.
struct Textos {
    std::vector<QString> textos;            // by number
    QHash<const QChar*, int> porDireccion;  // the address of a kept text's characters
    QHash<QString, int> porContenido;
    // Moves whenever the numbers are given anew: a key taken before names another text after.
    quint64 generacion = 0;

    int numero(const QString& sql) {
        const auto d = porDireccion.constFind(sql.constData());
        if (d != porDireccion.cend()) {
            const QString& t = textos[size_t(*d)];
            if (t.size() == sql.size() && mismosCaracteres(t, sql)) return *d;
        }
        const auto c = porContenido.constFind(sql);
        if (c != porContenido.cend()) return *c;
        const int n = int(textos.size());
        textos.push_back(sql);
        porContenido.insert(sql, n);
        porDireccion.insert(textos.back().constData(), n);
        return n;
    }
    // The same characters in the same block (or the same literal): the same text.
    static bool mismosCaracteres(const QString& a, const QString& b) {
        return a.constData() == b.constData() &&
               const_cast<QString&>(a).data_ptr().d_ptr() == const_cast<QString&>(b).data_ptr().d_ptr();
    }
    void olvidarTodos() {
        ++generacion;
        porDireccion.clear();
        porContenido.clear();
        textos.clear();
    }
};
Textos gTextos;

// The value a QVariant of that type holds.
template <class T>
const T& de(const QVariant& v) {
    return *static_cast<const T*>(v.constData());
}

// A bound value compared as the answer's key: the same type and the same value. A number is compared
// by its bits (0 and -0 differ, as their texts do), a text by its characters (and whether it is null);
// any other value by its text.
// The types named below are no pointers: their variant is null exactly when it says so (is_null), which
// is read without a call.
bool mismoValor(const QVariant& a, const QVariant& b) {
    const QVariant::Private& x = a.data_ptr();
    const QVariant::Private& y = b.data_ptr();
    const int tipo = x.typeId();
    if (tipo != y.typeId()) return false;
    switch (tipo) {
        case QMetaType::QString: {
            const QString& s = x.get<QString>();
            const QString& t = y.get<QString>();
            // The same characters at the same place are the same text, as QString's own comparison finds.
            return x.is_null == y.is_null && s.size() == t.size() && s.isNull() == t.isNull() &&
                   (s.constData() == t.constData() || s == t);
        }
        case QMetaType::Double:
            return x.is_null == y.is_null &&
                   std::bit_cast<quint64>(x.get<double>()) == std::bit_cast<quint64>(y.get<double>());
        case QMetaType::Int:
            return x.is_null == y.is_null && x.get<int>() == y.get<int>();
        case QMetaType::LongLong:
            return x.is_null == y.is_null && x.get<qlonglong>() == y.get<qlonglong>();
        case QMetaType::Bool:
            return x.is_null == y.is_null && x.get<bool>() == y.get<bool>();
        default:
            return a.isNull() == b.isNull() && a.toString() == b.toString();
    }
}
// Equal values (mismoValor) hash alike.
size_t hashValor(const QVariant& v, size_t seed) {
    const int tipo = v.typeId();
    switch (tipo) {
        case QMetaType::QString:
            return qHashMulti(seed, tipo, de<QString>(v));
        case QMetaType::Double:
            return qHashMulti(seed, tipo, std::bit_cast<quint64>(de<double>(v)));
        case QMetaType::Int:
            return qHashMulti(seed, tipo, de<int>(v));
        case QMetaType::LongLong:
            return qHashMulti(seed, tipo, de<qlonglong>(v));
        case QMetaType::Bool:
            return qHashMulti(seed, tipo, de<bool>(v));
        default:
            return qHashMulti(seed, tipo, v.toString());
    }
}

// The answers of consulta, by text and values: each kept with the marks of the tables it read
// (Connection::tableMark), which hold from one pass to the next while nothing writes those tables.
struct Respuesta {
    std::vector<std::pair<int, quint64>> marcas;  // table key, its mark when read
    platform::db::Recordset rs;
    // Worth keeping in the file (it cost SQLite en_archivo::pasosMinimos or more, or a round trip to a
    // server): its key there, and whether the file holds it under the marks it stands at.
    QByteArray claveArchivo;
    bool enArchivo = false;
    // Where the record of written rows stood when it was read, for an answer that reads a table followed
    // row by row (filas_escritas::sinEfecto).
    std::optional<filas_escritas::Punto> punto;
    // A statement of sums that can follow written rows by adding and subtracting (filas_escritas::planSumas)
    // and, when it was read with them, its answer with the helper columns, which the file keeps in its place.
    std::shared_ptr<const filas_escritas::PlanSumas> plan;
    platform::db::Recordset completa;
    // The connection's markSerial when the marks were last found standing (0: none): while it gives the
    // same number, they still stand.
    mutable quint64 serie = 0;
    // The connection's historyMark when it was read: while it stays, the file was neither opened anew
    // nor replaced, and holds no answer of the statement that this run did not keep there.
    quint64 historia = 0;
};
// The statements of sums whose tables were written since an answer of theirs was read: from then on they
// are read with the helper columns, which cost SQLite several times the sums alone (a statement whose
// table nobody writes is read without them).
QSet<QString> gSeguidas;
// The key of an answer: the statement's number (gTextos) and the values bound, each with its type.
struct ClaveConsulta {
    int texto = -1;
    quint64 generacion = 0;  // of gTextos when the number was given
    size_t hash = 0;         // of the values
    QVariantList valores;
    bool operator==(const ClaveConsulta& o) const {
        if (texto != o.texto || hash != o.hash || valores.size() != o.valores.size()) return false;
        for (qsizetype i = 0; i < valores.size(); ++i)
            if (!mismoValor(valores[i], o.valores[i])) return false;
        return true;
    }
};
size_t qHash(const ClaveConsulta& c, size_t seed = 0) { return qHashMulti(seed, c.texto, c.hash); }
struct HashClave {
    size_t operator()(const ClaveConsulta& c) const { return qHash(c); }
};
// A node-based map: an answer stays where it is until the whole store is dropped, so that the shortcuts
// below may point at it.
std::unordered_map<ClaveConsulta, Respuesta, HashClave> gRespuestas;
// Moves whenever gRespuestas drops its answers: a shortcut taken before points at nothing.
quint64 gGeneracionRespuestas = 1;
void vaciarRespuestas() {
    gRespuestas.clear();
    ++gGeneracionRespuestas;
}

// The answer last asked for at a place of the table below, found without hashing the text or the values:
// the same text (the same characters at the same address in the same block, which the shortcut holds so
// that it neither moves nor changes, or the same literal) and the same values bound (mismoValor) name the
// same key, so the same answer. A shortcut that is not found falls back on the key.
struct Atajo {
    QString texto;  // held: the block and its characters stay while the shortcut stands
    const void* bloque = nullptr;
    QVariantList valores;
    Respuesta* respuesta = nullptr;
    quint64 generacion = 0;  // gGeneracionRespuestas when taken
};
std::array<Atajo, 512> gAtajos;

const void* bloqueDe(const QString& s) { return const_cast<QString&>(s).data_ptr().d_ptr(); }

// The place of a text and its values in gAtajos: the address of the statement's characters and a cheap
// mix of the values. The place is only where to look: the comparison decides.
size_t lugarAtajo(const QString& sql, const QVariantList& params) {
    quint64 h = quint64(quintptr(sql.constData())) >> 3;
    for (const QVariant& v : params) {
        quint64 x = 0;
        const QVariant::Private& d = v.data_ptr();
        switch (d.typeId()) {
            case QMetaType::Double: x = std::bit_cast<quint64>(d.get<double>()); break;
            case QMetaType::Int: x = quint64(d.get<int>()); break;
            case QMetaType::LongLong: x = quint64(d.get<qlonglong>()); break;
            case QMetaType::QString: {
                // Its length and a few of its characters: the same text built anew lands at the same place.
                const QString& t = d.get<QString>();
                const qsizetype n = t.size();
                x = quint64(n);
                const QChar* c = t.constData();
                for (qsizetype i = 0; i < std::min<qsizetype>(n, 4); ++i)
                    x = (x << 16 | (x >> 48)) ^ c[i].unicode() ^ (quint64(c[n - 1 - i].unicode()) << 32);
                break;
            }
            default: break;
        }
        h = (h ^ x) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    return size_t((h ^ (h >> 17)) % gAtajos.size());
}

bool mismosValores(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    if (a.constData() == b.constData()) return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!mismoValor(a[i], b[i])) return false;
    return true;
}

// The kept answer the shortcut names for the text and values, or null.
Respuesta* porAtajo(const QString& sql, const QVariantList& params, size_t lugar) {
    const Atajo& a = gAtajos[lugar];
    if (a.respuesta && a.generacion == gGeneracionRespuestas && a.texto.constData() == sql.constData() &&
        a.texto.size() == sql.size() && a.bloque == bloqueDe(sql) && mismosValores(a.valores, params))
        return a.respuesta;
    return nullptr;
}
void tomarAtajo(const QString& sql, const QVariantList& params, size_t lugar, Respuesta& r) {
    Atajo& a = gAtajos[lugar];
    a.texto = sql;
    a.bloque = bloqueDe(sql);
    a.valores = params;
    a.respuesta = &r;
    a.generacion = gGeneracionRespuestas;
}
// The answers read since the last end of a pass that are to be kept in the file.
std::vector<ClaveConsulta> gPorGuardar;
// Answers read with values that change from call to call would pile up: past this many the whole
// store starts again.
constexpr qsizetype kMaxRespuestas = 4096;

ClaveConsulta claveConsulta(const QString& sql, const QVariantList& params) {
    if (gTextos.textos.size() >= size_t(kMaxRespuestas)) {
        vaciarRespuestas();
        gPorGuardar.clear();
        gTextos.olvidarTodos();
    }
    ClaveConsulta clave;
    clave.texto = gTextos.numero(sql);
    clave.generacion = gTextos.generacion;
    for (const QVariant& v : params) clave.hash = hashValor(v, clave.hash);
    clave.valores = params;
    return clave;
}

// Whether the answer's tables have not been written since it was read.
bool vigente(const Respuesta& r) {
    if (r.serie != 0 && r.serie == gConexionF22.markSerial()) return true;
    for (const auto& [tabla, marca] : r.marcas)
        if (gConexionF22.tableMark(tabla) != marca) return false;
    r.serie = gConexionF22.markSerial();
    return true;
}

// The keys of the tables followed row by row through a copy (store::tablasConEspejo).
const std::vector<std::pair<int, QString>>& tablasConEspejo() {
    static const std::vector<std::pair<int, QString>> t = [] {
        std::vector<std::pair<int, QString>> v;
        for (const QString& n : store::tablasConEspejo()) v.emplace_back(platform::db::tableKey(n), n);
        return v;
    }();
    return t;
}
const QString* conEspejo(int tabla) {
    for (const auto& [clave, nombre] : tablasConEspejo())
        if (clave == tabla) return &nombre;
    return nullptr;
}

// The point of the record an answer read now is kept with, when it reads a table followed by a copy.
std::optional<filas_escritas::Punto> puntoDe(const std::vector<std::pair<int, quint64>>& marcas) {
    for (const auto& [tabla, marca] : marcas)
        if (conEspejo(tabla)) return filas_escritas::ahora();
    return std::nullopt;
}

// Keeps in the file, at the end of a pass, the answers worth it that it does not hold yet.
void guardarRespuestas(bool deNuevo) {
    // Written together at the end: one statement for many answers.
    std::vector<Respuesta*> cuales;
    std::vector<en_archivo::PorGuardar> porGuardar;
    std::unordered_set<const Respuesta*> vistas;
    const auto guardar = [&](Respuesta& r) {
        if (r.enArchivo || r.claveArchivo.isEmpty() || !vigente(r) || !vistas.insert(&r).second) return;
        std::vector<int> tablas;
        for (const auto& [tabla, marca] : r.marcas) tablas.push_back(tabla);
        cuales.push_back(&r);
        porGuardar.push_back({r.claveArchivo, std::move(tablas), (r.completa.isOpen() ? r.completa : r.rs).toBytes()});
    };
    if (deNuevo) {
        for (auto& [c, r] : gRespuestas) {
            r.enArchivo = false;
            guardar(r);
        }
    } else {
        for (const ClaveConsulta& c : gPorGuardar) {
            const auto r = gRespuestas.find(c);
            if (r != gRespuestas.end()) guardar(r->second);
        }
    }
    gPorGuardar.clear();
    if (porGuardar.empty()) return;
    const std::vector<bool> guardadas = en_archivo::guardarVarias(porGuardar);
    for (size_t i = 0; i < cuales.size(); ++i) cuales[i]->enArchivo = guardadas[i];
}

// The answer kept in the file for the statement and values, under the stamps its tables have now; it is
// kept in memory too, as read (antes: the connection's own mark before the look).
std::optional<platform::db::Recordset> respuestaDelArchivo(const QString& sql, const QVariantList& params,
                                                           const ClaveConsulta& clave, quint64 antes) {
    if (!en_archivo::disponible()) return std::nullopt;
    static const bool registrado = [] {
        en_archivo::alTerminarPasada(guardarRespuestas);
        return true;
    }();
    (void)registrado;
    const QByteArray claveArchivo = en_archivo::clave('C', sql, params);
    std::vector<int> tablas;
    const std::optional<QByteArray> bytes = en_archivo::cargar(claveArchivo, tablas);
    if (!bytes) return std::nullopt;
    platform::db::Recordset rs = platform::db::Recordset::fromBytes(*bytes);
    if (!rs.isOpen()) return std::nullopt;
    const std::shared_ptr<const filas_escritas::PlanSumas> plan = filas_escritas::planSumas(sql);
    const bool conAyudas = plan && rs.fieldCount() == plan->completas();
    if (plan && !conAyudas && rs.fieldCount() != plan->propias()) return std::nullopt;
    // The file is the user's: a number no statement over amounts gives (infinite, not a number) is
    // damage, and the statement runs again.
    for (; !rs.eof(); rs.moveNext())
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (const std::optional<double> x = rs.fieldNumber(i); x && !std::isfinite(*x))
                return std::nullopt;
    rs.moveFirst();
    Respuesta r;
    for (const int t : tablas) r.marcas.emplace_back(t, gConexionF22.tableMark(t));
    if (gConexionF22.tableMark(-1) != antes) return std::nullopt;
    r.plan = plan;
    if (conAyudas) {
        r.completa = rs;
        rs = filas_escritas::propias(*plan, rs);
    }
    r.rs = rs;
    r.claveArchivo = claveArchivo;
    r.enArchivo = true;
    r.punto = puntoDe(r.marcas);
    if (qsizetype(gRespuestas.size()) >= kMaxRespuestas) vaciarRespuestas();
    if (clave.generacion == gTextos.generacion) gRespuestas.insert_or_assign(clave, std::move(r));
    return rs;
}

// A worksheet cell that is no amount: the pass stops naming the table, the column and the value.
[[noreturn]] void hojaDanada(const QString& tabla, const QString& columna, const QString& valor) {
    throw ErrorMotor(QStringLiteral("La hoja %1 contiene %2 en %3: %4")
                         .arg(tabla, store::queNoEsMonto(valor), columna, valor));
}

// A cell's text read as SQL reads it in a sum (the point as the decimal separator): blank is 0; nothing
// when it is no amount.
std::optional<double> textoSql(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0.0;
    bool ok = false;
    const double x = t.toDouble(&ok);
    if (ok && store::esMonto(x)) return x;
    return std::nullopt;
}

// The columns a statement sums and the table it reads them from ("Sum(EDAXX.RENTAC) ... FROM EDAXX").
struct Sumados {
    QString tabla;
    QStringList columnas;
};
QHash<QString, Sumados> gSumados;  // by the statement's text

// The columns of a table last found sound, and the table's mark they were found sound at: many
// statements sum the same columns of a table, and each column is read whole once while the table is
// not written, not once per statement.
struct Revisadas {
    quint64 marca = 0;
    QSet<QString> columnas;
    // Every column of the table checked since the program started, in the order first checked: a pass
    // asks for the same columns, statement after statement, each time the table was written.
    QStringList conocidas;
    quint64 conDudas = 0;         // the mark at which one read of them all found a cell to look at
    std::optional<qint64> sello;  // the table's stamp under marca, when the file keeps one
    // Where the record of written rows stood when they were found sound, for a table whose every write it
    // records: after rows were written only those are checked.
    std::optional<filas_escritas::Punto> punto;
};
QHash<QString, Revisadas> gRevisadas;  // by table

// The stamp the table has now (store::kTablaSellosF22), when its triggers keep one, joined with the
// file's schema version read with it: another program may drop the triggers or the table, write rows
// that move no stamp and make them again from their own text, which only the version tells. A file
// without the bookkeeping (or one that cannot be read) answers nothing and every column is read to be
// checked.
std::optional<qint64> selloActual(const QString& tabla) {
    std::unordered_map<int, qint64> sellos;
    int esquema = -1;
    if (!gConexionF22.currentStamps(sellos, esquema)) {
        gConexionF22.clearError();
        return std::nullopt;
    }
    const auto s = sellos.find(platform::db::tableKey(tabla));
    if (s == sellos.end()) return std::nullopt;
    // One number that moves with either (the version spread over every bit, the stamp random).
    return qint64(quint64(s->second) ^ (quint64(quint32(esquema)) * 0x9E3779B97F4A7C15ull));
}

// The file's record of the columns found sound, every row read by one statement, by table: while the
// record's mark stands (taken before the read; any write of it, another connection's commit, a rollback
// or a change of the schema moves it) they are the rows a read would give. A pass asks for several
// tables, each a round trip to an installation's server when read alone. A name is compared as written
// (the record's own rows are written by the names asked for).
struct RegistroRevisadas {
    quint64 marca = 0;  // 0: nothing read
    QHash<QString, std::vector<std::pair<QString, qint64>>> porTabla;  // (column, stamp)
};
RegistroRevisadas gRegistroRevisadas;

int claveRevisadas() {
    static const int k = platform::db::tableKey(QLatin1String(store::kTablaRevisadasF22));
    return k;
}

// The columns of the table found sound under the stamp it has now, by this run or an earlier one: the
// stamp moves at every write of a row, whoever writes it, so while it stays they hold amounts only.
void columnasRevisadas(const QString& tabla, Revisadas& r) {
    r.sello = selloActual(tabla);
    if (!r.sello) return;
    const quint64 marca = gConexionF22.tableMark(claveRevisadas());
    if (marca == 0) {
        gRegistroRevisadas = {};
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("SELECT Columna FROM %1 WHERE Tabla = ? AND Sello = ?")
                                   .arg(QLatin1String(store::kTablaRevisadasF22)),
                               {tabla, *r.sello});
        if (!rs.isOpen()) {
            gConexionF22.clearError();
            return;
        }
        for (platform::db::Recordset f = rs; !f.eof(); f.moveNext()) r.columnas.insert(f.field(0).toString());
        return;
    }
    if (marca != gRegistroRevisadas.marca) {
        gRegistroRevisadas = {};
        const platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("SELECT Tabla, Columna, Sello FROM %1").arg(QLatin1String(store::kTablaRevisadasF22)));
        if (!rs.isOpen()) {
            gConexionF22.clearError();
            return;
        }
        for (platform::db::Recordset f = rs; !f.eof(); f.moveNext()) {
            const std::optional<double> sello = f.fieldNumber(2);
            const QVariant v = f.field(2);
            if (v.isNull() || !sello) continue;
            gRegistroRevisadas.porTabla[f.field(0).toString()].emplace_back(f.field(1).toString(), v.toLongLong());
        }
        gRegistroRevisadas.marca = marca;
    }
    const auto t = gRegistroRevisadas.porTabla.constFind(tabla);
    if (t == gRegistroRevisadas.porTabla.cend()) return;
    for (const auto& [columna, sello] : *t)
        if (sello == *r.sello) r.columnas.insert(columna);
}

// Keeps in the file that the columns were found sound under the table's stamp. Bookkeeping only: a file
// that cannot take it (read-only, an older structure) is checked again next time. Only inside
// a transaction (the pass's, which holds the file's write lock): a read outside one must not wait on
// another program's lock to write what is bookkeeping.
void recordarRevisadas(const QString& tabla, const Revisadas& r, const QStringList& columnas) {
    if (!r.sello || !gConexionF22.inTransaction()) return;
    // The rows read stand after these writes of the connection's own when no other connection committed
    // meanwhile (its own mark stays): they take the rows written.
    const quint64 antes = gConexionF22.tableMark(-1);
    const bool leidas =
        gRegistroRevisadas.marca != 0 && gRegistroRevisadas.marca == gConexionF22.tableMark(claveRevisadas());
    for (const QString& c : columnas) {
        if (gConexionF22.execute(
                QStringLiteral("INSERT OR REPLACE INTO %1 (Tabla, Columna, Sello) VALUES (?, ?, ?)")
                    .arg(QLatin1String(store::kTablaRevisadasF22)),
                {tabla, c, *r.sello}) < 0) {
            gConexionF22.clearError();
            gRegistroRevisadas = {};
            return;
        }
    }
    const quint64 marca = leidas ? gConexionF22.tableMark(claveRevisadas()) : 0;
    if (!leidas || marca == 0 || gConexionF22.tableMark(-1) != antes) {
        gRegistroRevisadas = {};
        return;
    }
    auto& filas = gRegistroRevisadas.porTabla[tabla];
    for (const QString& c : columnas) {
        const auto f = std::find_if(filas.begin(), filas.end(), [&](const auto& p) { return p.first == c; });
        if (f != filas.end())
            f->second = *r.sello;
        else
            filas.emplace_back(c, *r.sello);
    }
    gRegistroRevisadas.marca = marca;
}

const Sumados& sumados(const QString& sql) {
    const auto found = gSumados.constFind(sql);
    if (found != gSumados.cend()) return *found;
    static const QRegularExpression kSuma(QStringLiteral("\\bsum\\s*\\(\\s*(?:\\w+\\.)?(\\w+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kDesde(QStringLiteral("\\bfrom\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    Sumados s;
    for (auto it = kSuma.globalMatch(sql); it.hasNext();) {
        const QString c = it.next().captured(1).toUpper();
        if (!s.columnas.contains(c)) s.columnas << c;
    }
    if (!s.columnas.isEmpty()) s.tabla = kDesde.match(sql).captured(1).toUpper();
    return *gSumados.insert(sql, s);
}

// The columns of a table whose rows the record follows, found sound at the point now: what it keeps.
void anotarPunto(const QString& tabla, Revisadas& r) {
    r.punto.reset();
    if (!store::tablasConFilasEscritas().contains(tabla, Qt::CaseInsensitive)) return;
    const std::optional<filas_escritas::Punto> p = filas_escritas::ahora();
    if (p && filas_escritas::seguida(tabla)) r.punto = p;
}

// The columns found sound before rows of the table were written are sound now when the record tells the
// rows written since and none of them holds a cell to look at in those columns: they alone are read.
bool seguirRevisadas(const QString& tabla, Revisadas& r, quint64 marca) {
    if (!r.punto || r.columnas.isEmpty() || !gConexionF22.inTransaction()) return false;
    const std::optional<filas_escritas::Punto> p = filas_escritas::ahora();
    if (!p || p->historia != r.punto->historia) return false;
    const std::optional<std::vector<qint64>> escritas = filas_escritas::escritasEntre(tabla, *r.punto, *p, 64);
    if (!escritas) return false;
    if (!escritas->empty()) {
        QStringList filas, dudosas;
        for (const qint64 f : *escritas) filas << QString::number(f);
        const QStringList columnas(r.columnas.begin(), r.columnas.end());
        for (const QString& c : columnas)
            dudosas << QStringLiteral("+%1 NOT BETWEEN -999999999999999.0 AND 999999999999999.0").arg(c);
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("SELECT 1 FROM %1 WHERE rowid IN (%2) AND (%3) LIMIT 1")
                                   .arg(tabla, filas.join(u','), dudosas.join(QStringLiteral(" OR "))));
        if (!rs.isOpen() || !rs.eof()) {
            gConexionF22.clearError();
            return false;
        }
    }
    r.marca = marca;
    r.punto = p;
    r.sello = selloActual(tabla);
    recordarRevisadas(tabla, r, QStringList(r.columnas.begin(), r.columnas.end()));
    return true;
}

// SQLite's sum takes a word for 0 and adds an infinite value: before a statement sums columns, they
// are checked whole, once while their table is not written.
void revisarSumas(const QString& sql) {
    const Sumados& s = sumados(sql);
    if (s.tabla.isEmpty()) return;
    const quint64 marca =
        store::cachesActivas() ? gConexionF22.tableMark(platform::db::tableKey(s.tabla)) : 0;
    Revisadas& r = gRevisadas[s.tabla];
    if (marca == 0 || (r.marca != marca && !seguirRevisadas(s.tabla, r, marca))) {
        r.columnas.clear();
        r.sello.reset();
        r.punto.reset();
        // What the file keeps of earlier checks holds under the stamp the table has now.
        if (marca != 0) {
            columnasRevisadas(s.tabla, r);
            r.marca = marca;
            if (!r.columnas.isEmpty()) anotarPunto(s.tabla, r);
        }
    }
    QStringList columnas;
    for (const QString& c : s.columnas)
        if (!r.columnas.contains(c)) columnas << c;
    if (columnas.isEmpty()) return;
    // Only the rows holding a cell that may be no amount come back, and they are looked at one by one
    // below. A plain comparison finds them at SQLite's cost of reading the column: without the column's
    // affinity ("+"), a text or a blob sorts above every number and Null compares as nothing, so a cell
    // is picked when it is a text, a blob, an infinite value or a number of 15 integer digits or more.
    // One range per column reads the cell once; its bounds, whole numbers just inside 1e15, compare
    // exactly and pick a few sound amounts more, which the look below lets through. They are written as
    // reals: a real cell compared with a real costs SQLite less than with an integer, and the cells
    // picked are the same.
    const auto dudosasDe = [](const QStringList& cols) {
        QStringList d;
        for (const QString& c : cols)
            d << QStringLiteral("+%1 NOT BETWEEN -999999999999999.0 AND 999999999999999.0").arg(c);
        return d.join(QStringLiteral(" OR "));
    };
    // After the table was written, the columns the later statements will sum are checked with these in
    // one read of the table instead of one read each. Only a table without a single such cell in any of
    // them counts as checked that way; otherwise each statement checks its own columns as below, so a
    // damaged cell stops the pass where, and with the words, it always did.
    if (marca != 0) {
        QStringList todas = columnas;
        const QStringList antes = r.conocidas;
        for (const QString& c : std::as_const(columnas))
            if (!r.conocidas.contains(c)) r.conocidas << c;
        for (const QString& c : antes)
            if (!r.columnas.contains(c) && !todas.contains(c)) todas << c;
        if (todas.size() > columnas.size() && r.conDudas != marca) {
            const platform::db::Recordset una = gConexionF22.query(
                QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(s.tabla, dudosasDe(todas)));
            // A column gone from the table fails the read: each statement then checks its own.
            if (una.isOpen() && una.eof()) {
                r.marca = marca;
                for (const QString& c : std::as_const(todas)) r.columnas.insert(c);
                recordarRevisadas(s.tabla, r, todas);
                if (!r.punto) anotarPunto(s.tabla, r);
                return;
            }
            r.conDudas = marca;
        }
    }
    platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                               .arg(columnas.join(QStringLiteral(", ")), s.tabla, dudosasDe(columnas)));
    if (!rs.isOpen()) fallar();
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < columnas.size(); ++i) {
            const std::optional<double> x = rs.fieldNumber(i);
            const QString texto = rs.field(i).toString();
            if (x ? !store::esMonto(*x) : !textoSql(texto)) hojaDanada(s.tabla, columnas[i], texto);
        }
    }
    if (marca == 0) return;
    r.marca = marca;
    for (const QString& c : std::as_const(columnas)) r.columnas.insert(c);
    recordarRevisadas(s.tabla, r, columnas);
    if (!r.punto) anotarPunto(s.tabla, r);
}

// An answer some of whose tables were written since it was read still holds when they are only tables
// followed by a copy and none of the rows written to them is one the statement reads: it is kept under
// the marks now.
bool sigueVigente(Respuesta& r, const QString& sql, const QVariantList& params) {
    if (!r.punto || !gConexionF22.inTransaction()) return false;
    std::vector<const QString*> movidas;
    for (const auto& [tabla, marca] : r.marcas) {
        if (gConexionF22.tableMark(tabla) == marca) continue;
        const QString* nombre = conEspejo(tabla);
        if (!nombre) return false;
        movidas.push_back(nombre);
    }
    const std::optional<filas_escritas::Punto> ahora = filas_escritas::ahora();
    if (!ahora || ahora->historia != r.punto->historia) return false;
    const Sumados& s = sumados(sql);
    for (const QString* tabla : movidas) {
        const QStringList sumadas =
            s.tabla.compare(*tabla, Qt::CaseInsensitive) == 0 ? s.columnas : QStringList();
        // Sums that follow the rows written: the kept ones minus those rows' parts as they were plus
        // their parts as they are, when that is exact.
        if (r.plan && r.plan->tabla == *tabla && movidas.size() == 1 && !r.completa.isOpen()) {
            if (gSeguidas.size() >= kMaxRespuestas) gSeguidas.clear();
            gSeguidas.insert(sql);
        }
        if (r.plan && r.plan->tabla == *tabla && movidas.size() == 1 && r.completa.isOpen()) {
            const std::optional<platform::db::Recordset> nueva =
                filas_escritas::sumasAlDia(*r.plan, params, sumadas, r.completa, *r.punto, *ahora);
            if (!nueva) return false;
            r.completa = *nueva;
            r.rs = filas_escritas::propias(*r.plan, *nueva);
            continue;
        }
        if (!filas_escritas::sinEfecto(*tabla, sql, params, sumadas, *r.punto, *ahora)) return false;
    }
    for (auto& [tabla, marca] : r.marcas) marca = gConexionF22.tableMark(tabla);
    r.punto = ahora;
    // What the file keeps of it stands under the stamps it was read at: kept again at the end of the pass.
    r.enArchivo = false;
    return true;
}

}  // namespace acceso_motor_detail

ErrorMotor::ErrorMotor(const QString& descripcion)
    : std::runtime_error(descripcion.toStdString()), descripcion_(descripcion) {}

double codigo(double cod) {
    double monto = 0;
    QString motivo;
    if (!store::montoCodigo(cod, monto, &motivo)) {
        if (motivo.isEmpty()) acceso_motor_detail::fallar();
        throw ErrorMotor(motivo);
    }
    return monto;
}

void guardarCodigo(double cod, double valor) {
    // A code holds whole pesos: what the page, the printed return and the filing file show of it, half
    // away from zero. A fraction kept in the store would be read back by the next step of the pass and
    // make a total that is not the sum of the amounts shown.
    const double monto = std::isfinite(valor) ? Redondear(valor, 0) : valor;
    // A figure the return cannot carry (a sum past 15 integer digits) ends the pass here, naming it.
    // Stored, it would end every later pass at its read, even after the amounts it comes from were
    // mended, since no box lets the user type over a figure the pass works out.
    if (std::isfinite(monto) && !store::esMonto(monto)) {
        throw ErrorMotor(QStringLiteral("El código %1 resulta en un monto de más de 15 dígitos, que la declaración "
                                        "no puede llevar: %2. Corrija los montos de los que resulta.")
                             .arg(QString::number(qint64(cod)), QString::number(monto, 'f', 0)));
    }
    if (!GuardarCodigo(cod, 1, monto)) acceso_motor_detail::fallar();
}

QString detalleTexto(const QString& nombre, double grupo) {
    bool ok = false;
    const QString texto = TraerDetalle(nombre, grupo, &ok);
    if (!ok) acceso_motor_detail::fallar();
    return texto;
}

double detalle(const QString& nombre, double grupo) {
    double monto = 0;
    QString motivo;
    if (!store::montoDetalle(nombre, grupo, monto, &motivo)) {
        if (motivo.isEmpty()) acceso_motor_detail::fallar();
        throw ErrorMotor(motivo);
    }
    return monto;
}

namespace acceso_motor_detail {
struct Fijo {
    std::string latin;
    std::unique_ptr<char16_t[]> letras;
    QString texto;
};
// The last name seen at each place of the table, by address: a literal is found again without hashing.
struct Visto {
    const char* direccion = nullptr;
    const Fijo* fijo = nullptr;
};
// Literals lie side by side, a few bytes apart: neighbours take neighbouring places, so that the names
// of one step share the few lines of memory a pass reads.
std::array<Visto, 1024> gVistos;
[[gnu::always_inline]] inline Visto& vistoDe(const char* nombre) {
    return gVistos[(quintptr(nombre) >> 2) % gVistos.size()];
}
// A name not seen at its place: found by its characters, or made.
[[gnu::noinline]] const QString& nombreNuevo(const char* nombre) {
    // Every name asked for, by its characters: a handful of names, kept while the program runs.
    static std::unordered_map<std::string, std::unique_ptr<Fijo>> porLetras;
    std::unique_ptr<Fijo>& f = porLetras[nombre];
    if (!f) {
        f = std::make_unique<Fijo>();
        f->latin = nombre;
        const size_t n = f->latin.size();
        f->letras = std::make_unique<char16_t[]>(n + 1);
        for (size_t i = 0; i < n; ++i) f->letras[i] = char16_t(static_cast<unsigned char>(f->latin[i]));
        f->texto = QString::fromRawData(reinterpret_cast<const QChar*>(f->letras.get()), qsizetype(n));
    }
    vistoDe(nombre) = {nombre, f.get()};
    return f->texto;
}
}  // namespace acceso_motor_detail

const QString& nombreFijo(const char* nombre) {
    namespace d = acceso_motor_detail;
    const d::Visto& v = d::vistoDe(nombre);
    if (v.direccion == nombre && std::strcmp(v.fijo->latin.c_str(), nombre) == 0) return v.fijo->texto;
    return d::nombreNuevo(nombre);
}

void guardarDetalle(const QString& nombre, double grupo, const QString& valor, int tipo) {
    if (!GuardarDetalle(nombre, grupo, valor, tipo)) acceso_motor_detail::fallar();
}

void asegurarConexion() {
    if (!store::asegurarConexionF22()) acceso_motor_detail::fallar();
}

platform::db::Recordset consulta(const QString& sql, const QVariantList& params) {
    namespace d = acceso_motor_detail;
    if (!store::asegurarConexionF22()) d::fallar();
    const bool guardar = store::cachesActivas();
    d::ClaveConsulta clave;
    // Before the damaged-value check: a commit of another connection from here on keeps nothing.
    quint64 antes = 0;
    size_t lugar = 0;
    if (guardar) {
        // The answer asked for last at the same place, while its tables stand: no key made nor hashed.
        lugar = d::lugarAtajo(sql, params);
        if (const d::Respuesta* r = d::porAtajo(sql, params, lugar); r && d::vigente(*r)) return r->rs;
        clave = d::claveConsulta(sql, params);
        const auto found = d::gRespuestas.find(clave);
        // An answer kept in memory that was not worth keeping in the file (cheap to read) is read again
        // rather than looked for there, while the file is the one it was read from.
        bool enArchivoPosible = true;
        if (found != d::gRespuestas.end()) {
            d::Respuesta& r = found->second;
            if (d::vigente(r)) {
                d::tomarAtajo(sql, params, lugar, r);
                return r.rs;
            }
            if (d::sigueVigente(r, sql, params)) {
                if (!r.claveArchivo.isEmpty()) d::gPorGuardar.push_back(clave);
                return r.rs;
            }
            enArchivoPosible = !r.claveArchivo.isEmpty() || r.historia != gConexionF22.historyMark();
        }
        antes = gConexionF22.tableMark(-1);
        // Kept in the file by an earlier pass, of this run or another, under stamps that still stand: the
        // check of the columns held then and holds now.
        if (enArchivoPosible)
            if (const auto rs = d::respuestaDelArchivo(sql, params, clave, antes)) return *rs;
    }
    d::revisarSumas(sql);
    // A statement of sums over a capital-income table whose rows were written is read with the helper
    // columns that let its answer follow the rows written later.
    const std::shared_ptr<const filas_escritas::PlanSumas> plan = guardar ? filas_escritas::planSumas(sql) : nullptr;
    const bool conAyudas = plan && d::gSeguidas.contains(sql);
    platform::db::Recordset rs = gConexionF22.query(conAyudas ? plan->aumentada : sql, params);
    if (!rs.isOpen()) d::fallar();
    platform::db::Recordset completa;
    if (conAyudas) {
        completa = rs;
        rs = filas_escritas::propias(*plan, completa);
    }
    std::vector<int> tablas;
    if (guardar && gConexionF22.lastQueryKeepable(&tablas)) {
        // The query wrote nothing: when the connection's own mark stayed, nobody else wrote meanwhile
        // and the marks now are those the answer was read under. The tables' marks are taken before the
        // own mark is compared: a commit landing between the two looks then keeps nothing, where the
        // other order would keep the answer under marks taken after that commit.
        d::Respuesta r;
        for (const int t : tablas) r.marcas.emplace_back(t, gConexionF22.tableMark(t));
        if (gConexionF22.tableMark(-1) == antes) {
            r.rs = rs;
            r.historia = gConexionF22.historyMark();
            r.punto = d::puntoDe(r.marcas);
            r.plan = plan;
            r.completa = completa;
            // Sums and totals, not rows: an answer of many rows costs as much to keep and take as to read.
            // One that came over a round trip is kept however cheap: the next opening takes it with the
            // others in one statement, where reading it again would wait for its own answer.
            const bool alArchivo = (gConexionF22.lastQuerySteps() >= en_archivo::pasosMinimos() ||
                                    gConexionF22.lastQueryRoundTrip()) &&
                                   qint64(rs.rows()) * rs.fieldCount() <= en_archivo::kMaxCeldas &&
                                   en_archivo::disponible();
            if (alArchivo) r.claveArchivo = en_archivo::clave('C', sql, params);
            if (qsizetype(d::gRespuestas.size()) >= d::kMaxRespuestas) {
                d::vaciarRespuestas();
                d::gPorGuardar.clear();
            }
            if (clave.generacion == d::gTextos.generacion) {
                const auto kept = d::gRespuestas.insert_or_assign(clave, std::move(r)).first;
                d::tomarAtajo(sql, params, lugar, kept->second);
                if (alArchivo) d::gPorGuardar.push_back(clave);
            }
        }
    }
    return rs;
}

QVariantList factoresActualizacion() {
    // The same list while the factors stay the same: a kept result compares it with its own at once.
    static std::array<quint64, 12> bits{};
    static QVariantList f;
    bool iguales = f.size() == 12;
    for (int m = 0; m < 12 && iguales; ++m)
        iguales = std::bit_cast<quint64>(store::factorActualizacion(m)) == bits[size_t(m)];
    if (iguales) return f;
    QVariantList nuevos;
    for (int m = 0; m < 12; ++m) {
        nuevos << store::factorActualizacion(m);
        bits[size_t(m)] = std::bit_cast<quint64>(store::factorActualizacion(m));
    }
    f = nuevos;
    return f;
}

std::vector<quint64> marcasDe(std::initializer_list<int> tablas) {
    if (!store::cachesActivas()) return {};
    std::vector<quint64> marcas;
    marcas.reserve(tablas.size());
    for (int t : tablas) {
        const quint64 m = gConexionF22.tableMark(t);
        if (m == 0) return {};
        marcas.push_back(m);
    }
    return marcas;
}

template <class Tablas>
bool vigentesEn(const std::vector<quint64>& marcas, const Tablas& tablas) {
    if (marcas.empty() || marcas.size() != tablas.size() || !store::cachesActivas()) return false;
    size_t i = 0;
    for (const int t : tablas)
        if (gConexionF22.tableMark(t) != marcas[i++]) return false;
    return true;
}

quint64 serieMarcas() { return store::cachesActivas() ? gConexionF22.markSerial() : 0; }

bool marcasVigentes(const std::vector<quint64>& marcas, std::initializer_list<int> tablas) {
    return vigentesEn(marcas, tablas);
}

bool marcasVigentes(const std::vector<quint64>& marcas, const std::vector<int>& tablas) {
    return vigentesEn(marcas, tablas);
}

void vaciarCacheConsultas() {
    acceso_motor_detail::vaciarRespuestas();
    acceso_motor_detail::gPorGuardar.clear();
    acceso_motor_detail::gTextos.olvidarTodos();
    acceso_motor_detail::gRevisadas.clear();
}

long long ejecutar(const QString& sql, const QVariantList& params) {
    if (!store::asegurarConexionF22()) acceso_motor_detail::fallar();
    const long long n = gConexionF22.execute(sql, params);
    if (n < 0) acceso_motor_detail::fallar();
    return n;
}

double numero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid()) return 0;
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::UInt:
            return valor.toDouble();
        default: {
            // Text in a number column: the regional reading, and the point of SQL as a fallback.
            const QString t = valor.toString().trimmed();
            if (t.isEmpty()) return 0;
            bool ok = false;
            const double x = platform::basic::CDbl(t, &ok);
            if (ok) return x;
            const double y = t.toDouble(&ok);
            return ok ? y : 0;
        }
    }
}

double numero(const platform::db::Recordset& rs, int indice) {
    namespace d = acceso_motor_detail;
    const std::optional<double> x = rs.fieldNumber(indice);
    if (x && store::esMonto(*x)) return *x;
    if (rs.fieldIsNull(indice)) return 0;
    // A cell of a table (not a sum or an expression of the statement) that is no amount stops the pass.
    const QVariant valor = rs.field(indice);
    if (!rs.fieldTable(indice).isEmpty() &&
        (x || (!store::leerMonto(valor.toString()) && !d::textoSql(valor.toString()))))
        d::hojaDanada(rs.fieldTable(indice), rs.fieldColumn(indice), valor.toString());
    return x ? *x : numero(valor);
}

namespace acceso_motor_detail {
int indiceColumna(const platform::db::Recordset& rs, const QString& nombre) {
    // A name written as a literal is looked up once for the columns of a statement (Columns::id, which no
    // other columns take): the place found is kept with the address of its characters, which never
    // move nor change.
    struct Visto {
        quint64 columnas = 0;
        const QChar* letras = nullptr;
        qsizetype largo = 0;
        int indice = -1;
    };
    static thread_local std::array<Visto, 256> vistos;
    const quint64 columnas = rs.columnsId();
    if (columnas == 0 || !platform::db::isLiteralText(nombre)) return rs.fieldIndex(nombre);
    const quint64 h = (columnas ^ (quint64(quintptr(nombre.constData())) >> 1)) * 0x9E3779B97F4A7C15ULL;
    Visto& v = vistos[size_t(h >> 56)];
    if (v.columnas == columnas && v.letras == nombre.constData() && v.largo == nombre.size()) return v.indice;
    const int i = rs.fieldIndex(nombre);
    v = {columnas, nombre.constData(), nombre.size(), i};
    return i;
}
}  // namespace acceso_motor_detail

double campo(const platform::db::Recordset& rs, const QString& nombre) {
    const int i = acceso_motor_detail::indiceColumna(rs, nombre);
    if (i < 0) return numero(rs.field(nombre));
    return numero(rs, i);
}

double suma(std::initializer_list<double> codigos) {
    // codigo for each, with one text for the reason of a failure.
    double s = 0;
    QString motivo;
    for (const double c : codigos) {
        double monto = 0;
        if (!store::montoCodigo(c, monto, &motivo)) {
            if (motivo.isEmpty()) acceso_motor_detail::fallar();
            throw ErrorMotor(motivo);
        }
        s += monto;
    }
    return s;
}

bool anulado() { return gMarcaCodigo68 || gImpuestoAdicional; }

void guardarAnulable(double cod, double valor) {
    guardarCodigo(cod, valor);
    if (anulado()) guardarCodigo(cod, 0);
}

void aviso(const QString& texto) {
    platform::Beep();
    platform::MsgBox(texto, platform::vbExclamation);
}

std::optional<double> ufDiciembre() {
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) {
        // Every pass of a return without the value says so: its text, which names the tax year alone, is
        // written once per year.
        static int anio = 0;
        static QString texto;
        if (texto.isEmpty() || anio != gAnioTributario) {
            texto = textoFaltaUf(12);
            anio = gAnioTributario;
        }
        faltaParametro(texto);
    }
    return uf;
}

double tasa(const QString& nombre, double grupo) {
    const QString texto = detalleTexto(nombre, grupo);
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // toDouble refuses a number beyond a double ("1e309") as it refuses a word.
    if (!ok || !std::isfinite(v)) {
        throw ErrorMotor(
            store::motivoNoNumerico(QStringLiteral("La fila %1 del grupo %2 de la tabla DetalleCod")
                                        .arg(nombre, platform::basic::CStr(grupo)),
                                    texto));
    }
    return v;
}

}  // namespace engine
