#include "transfer/certificates/ApiCERFilas.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "common/Gl32.h"
#include "parameters/FactoresMensuales.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/db/SqlStatement.h"
#include "store/Global.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/modTraCertF22.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

FilaHonorarioCert gFilaHonorario;
FilaSueldoCert gFilaSueldo;

namespace apicerfilas_detail {

platform::connections::RegistrosEditables filaNueva(const QString& tabla) {
    if (!gConexionCert) throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    QString texto;
    platform::connections::RegistrosEditables rs =
        gConexionCert->ConsultarEditable(QStringLiteral("SELECT * FROM %1 WHERE 0 = 1").arg(tabla), gNumErrorTraspaso, texto);
    if (!rs.isOpen()) throw platform::basic::RuntimeError(int(gNumErrorTraspaso != 0 ? gNumErrorTraspaso : -1), texto);
    rs.addNew();
    return rs;
}

// Rows of a table waiting in the program's memory, written by one statement that takes them from
// there (INSERT .. SELECT from the virtual table kTablaEnMemoria) instead of binding each value of each row:
// SQLite's binding of 17 values a row cost as much as its inserting them. The values are those the
// writer would bind, of the same kinds (a text cut to its column's width as the writer cuts it), the rows
// in the same order; a statement whose row the database refuses raises for the first one refused.
constexpr int kColumnasEnMemoria = 32;
constexpr const char* kTablaEnMemoria = "qnf22_filas_en_memoria";
// Rows kept before they are written: few enough that they stay in the processor's cache from their
// making to their reading, enough that the statement's own work is a small part of theirs.
constexpr size_t kFilasPorEscritura = 256;

struct FilasEnMemoria {
    struct Valor {
        platform::db::BoundValue::Kind kind = platform::db::BoundValue::Null;
        int texto = -1;  // into textos
        union {
            qint64 whole = 0;
            double number;
        };
    };
    // A text as SQLite is handed it: UTF-8, or UTF-16 for SQLite to convert when it holds a surrogate
    // (as the writer's binding hands such a text).
    struct Texto {
        QByteArray utf8;
        QString utf16;
        bool enUtf16 = false;
    };
    int columnas = 0;
    QString sql;
    std::vector<Valor> valores;
    std::vector<Texto> textos;
    // The text given last in each column and where it went, for the rows that repeat it.
    std::vector<QString> ultimo;
    std::vector<int> ultimoIndice;
    size_t filas() const { return columnas > 0 ? valores.size() / size_t(columnas) : 0; }
    void vaciar() {
        valores.clear();
        textos.clear();
        std::fill(ultimoIndice.begin(), ultimoIndice.end(), -1);
    }
};

// The rows the statement now running takes (single-threaded: the transfer runs on the window's thread).
const FilasEnMemoria* gFilasLeidas = nullptr;

namespace tabla_memoria {

struct Cursor {
    sqlite3_vtab_cursor base;
    size_t fila;
};

int conectar(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** vt, char**) {
    QByteArray esquema = "CREATE TABLE x(";
    for (int c = 0; c < kColumnasEnMemoria; ++c) esquema += (c ? ",c" : "c") + QByteArray::number(c);
    esquema += ')';
    const int rc = sqlite3_declare_vtab(db, esquema.constData());
    if (rc != SQLITE_OK) return rc;
    *vt = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*vt) return SQLITE_NOMEM;
    **vt = sqlite3_vtab{};
    return SQLITE_OK;
}
int mejorIndice(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = 1e6;
    return SQLITE_OK;
}
int desconectar(sqlite3_vtab* vt) {
    sqlite3_free(vt);
    return SQLITE_OK;
}
int abrir(sqlite3_vtab*, sqlite3_vtab_cursor** c) {
    Cursor* cur = static_cast<Cursor*>(sqlite3_malloc(sizeof(Cursor)));
    if (!cur) return SQLITE_NOMEM;
    *cur = Cursor{};
    *c = &cur->base;
    return SQLITE_OK;
}
int cerrar(sqlite3_vtab_cursor* c) {
    sqlite3_free(c);
    return SQLITE_OK;
}
int filtrar(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
    reinterpret_cast<Cursor*>(c)->fila = 0;
    return SQLITE_OK;
}
int siguiente(sqlite3_vtab_cursor* c) {
    ++reinterpret_cast<Cursor*>(c)->fila;
    return SQLITE_OK;
}
int fin(sqlite3_vtab_cursor* c) {
    return !gFilasLeidas || reinterpret_cast<Cursor*>(c)->fila >= gFilasLeidas->filas();
}
int columna(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    const FilasEnMemoria& f = *gFilasLeidas;
    if (i >= f.columnas) {
        sqlite3_result_null(ctx);
        return SQLITE_OK;
    }
    const FilasEnMemoria::Valor& v = f.valores[reinterpret_cast<Cursor*>(c)->fila * size_t(f.columnas) + size_t(i)];
    switch (v.kind) {
        case platform::db::BoundValue::Int:
        case platform::db::BoundValue::LongLong:
            sqlite3_result_int64(ctx, v.whole);
            break;
        case platform::db::BoundValue::Double:
            sqlite3_result_double(ctx, v.number);
            break;
        case platform::db::BoundValue::Text: {
            const FilasEnMemoria::Texto& t = f.textos[size_t(v.texto)];
            if (t.enUtf16)
                sqlite3_result_text16(ctx, t.utf16.constData(), int(t.utf16.size() * 2), SQLITE_TRANSIENT);
            else
                sqlite3_result_text(ctx, t.utf8.constData(), int(t.utf8.size()), SQLITE_STATIC);
            break;
        }
        default:
            sqlite3_result_null(ctx);
            break;
    }
    return SQLITE_OK;
}
int idFila(sqlite3_vtab_cursor* c, sqlite3_int64* id) {
    *id = sqlite3_int64(reinterpret_cast<Cursor*>(c)->fila);
    return SQLITE_OK;
}

// Reached only by its name (no CREATE VIRTUAL TABLE makes one of it in the file).
sqlite3_module modulo() {
    sqlite3_module m{};
    m.xConnect = conectar;
    m.xBestIndex = mejorIndice;
    m.xDisconnect = desconectar;
    m.xDestroy = desconectar;
    m.xOpen = abrir;
    m.xClose = cerrar;
    m.xFilter = filtrar;
    m.xNext = siguiente;
    m.xEof = fin;
    m.xColumn = columna;
    m.xRowid = idFila;
    return m;
}
const sqlite3_module kModulo = modulo();

}  // namespace tabla_memoria

// Whether the connection's statements reach the rows in memory under kTablaEnMemoria: its file (not a
// server), the table-valued module there (made on the first call), and no table of the file by that name.
bool tablaEnMemoria(platform::db::Connection& cn) {
    sqlite3* h = cn.isServer() ? nullptr : cn.handle();
    if (!h) return false;
    const QString nombre = QString::fromLatin1(kTablaEnMemoria);
    const platform::db::Recordset propia = cn.query(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE UNION ALL "
                       "SELECT 1 FROM sqlite_temp_master WHERE name = ? COLLATE NOCASE"),
        {nombre, nombre});
    if (!propia.isOpen() || !propia.eof()) return false;
    sqlite3_stmt* st = nullptr;
    const QByteArray prueba = QByteArray("SELECT c0 FROM ") + kTablaEnMemoria;
    const bool hay = sqlite3_prepare_v2(h, prueba.constData(), -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    return hay || sqlite3_create_module(h, kTablaEnMemoria, &tabla_memoria::kModulo, nullptr) == SQLITE_OK;
}

// The writers of the living batch, by table, for the connection it began on; and the tables whose rows
// wait in memory.
struct Lote {
    platform::connections::ConexionDatos* conexion = nullptr;
    std::map<QString, platform::connections::EscrituraFilas> tablas;
    std::map<QString, FilasEnMemoria> enMemoria;
    std::optional<bool> memoria;  // whether the connection reaches rows in memory, once asked
};
Lote* gLote = nullptr;

// The rows waiting in memory written; raises as the writer does for a row the database refuses.
void escribirEnMemoria(FilasEnMemoria& f) {
    if (f.valores.empty()) return;
    platform::db::Connection& cn = gLote->conexion->conexion();
    gFilasLeidas = &f;
    const long long r = cn.execute(f.sql);
    gFilasLeidas = nullptr;
    f.vaciar();
    if (r < 0) throw platform::basic::RuntimeError(cn.errorNumber(), cn.errorDescription());
}

// A writer of the table's rows into those columns; raises as filaNueva when the table cannot be read.
platform::connections::EscrituraFilas escritura(const QString& tabla, const QStringList& columnas,
                                                int filasPorSentencia = 1) {
    if (!gConexionCert) throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    QString texto;
    platform::connections::EscrituraFilas w =
        gConexionCert->PrepararEscritura(tabla, columnas, gNumErrorTraspaso, texto, filasPorSentencia);
    if (!w.isOpen()) throw platform::basic::RuntimeError(int(gNumErrorTraspaso != 0 ? gNumErrorTraspaso : -1), texto);
    return w;
}

// A value of a row waiting in memory, in its column (w: the table's writer, which cuts a text to the
// column's width).
void ponerValor(FilasEnMemoria& f, const platform::connections::EscrituraFilas&, int, int v) {
    FilasEnMemoria::Valor x;
    x.kind = platform::db::BoundValue::Int;
    x.whole = v;
    f.valores.push_back(x);
}
void ponerValor(FilasEnMemoria& f, const platform::connections::EscrituraFilas&, int, qlonglong v) {
    FilasEnMemoria::Valor x;
    x.kind = platform::db::BoundValue::LongLong;
    x.whole = v;
    f.valores.push_back(x);
}
void ponerValor(FilasEnMemoria& f, const platform::connections::EscrituraFilas&, int, double v) {
    FilasEnMemoria::Valor x;
    x.kind = platform::db::BoundValue::Double;
    x.number = v;
    f.valores.push_back(x);
}
void ponerValor(FilasEnMemoria& f, const platform::connections::EscrituraFilas& w, int c, const QString& v) {
    // The rows of one payee and the fixed texts repeat a column's text row after row: made once for them.
    int& indice = f.ultimoIndice[size_t(c)];
    if (indice < 0 || v != f.ultimo[size_t(c)]) {
        f.ultimo[size_t(c)] = v;
        const QString escrito = w.valorEscrito(c, v).toString();
        FilasEnMemoria::Texto t;
        t.enUtf16 = std::any_of(escrito.cbegin(), escrito.cend(), [](QChar x) { return x.isSurrogate(); });
        if (t.enUtf16)
            t.utf16 = escrito;
        else
            t.utf8 = escrito.toUtf8();
        f.textos.push_back(std::move(t));
        indice = int(f.textos.size()) - 1;
    }
    FilasEnMemoria::Valor x;
    x.kind = platform::db::BoundValue::Text;
    x.texto = indice;
    f.valores.push_back(x);
}

template <typename T>
constexpr bool kEsTexto = std::is_same_v<std::decay_t<T>, QString>;

// The rows of a table wait in memory when the batch's connection reaches them there and no text of a
// row goes to a numeric column (the writer reads such a text as a regional number); the statement that
// takes them names the columns as the writer's does.
template <typename... Valores>
FilasEnMemoria* filasEnMemoria(const QString& tabla, const QStringList& columnas) {
    auto it = gLote->enMemoria.find(tabla);
    if (it != gLote->enMemoria.end()) return it->second.columnas > 0 ? &it->second : nullptr;
    FilasEnMemoria& f = gLote->enMemoria[tabla];
    platform::db::Connection& cn = gLote->conexion->conexion();
    if (!gLote->memoria) gLote->memoria = tablaEnMemoria(cn);
    if (!*gLote->memoria || columnas.size() > kColumnasEnMemoria || columnas.size() != qsizetype(sizeof...(Valores)))
        return nullptr;
    platform::db::Recordset info = cn.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    if (!info.isOpen()) return nullptr;
    std::map<QString, platform::db::ColumnKind> tipos;
    for (; !info.eof(); info.moveNext())
        tipos[info.field(0).toString().toLower()] = platform::db::columnKindOfType(info.field(1).toString());
    const bool texto[] = {kEsTexto<Valores>...};
    QStringList nombres, selectas;
    for (qsizetype c = 0; c < columnas.size(); ++c) {
        const auto t = tipos.find(columnas[c].toLower());
        if (t == tipos.end()) return nullptr;
        if (texto[c] && t->second == platform::db::ColumnKind::Numeric) return nullptr;
        nombres << QLatin1Char('"') + QString(columnas[c]).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
        selectas << QStringLiteral("c%1").arg(c);
    }
    f.columnas = int(columnas.size());
    f.sql = QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM %4")
                .arg(QString(tabla).replace(u'"', QStringLiteral("\"\"")), nombres.join(QLatin1Char(',')),
                     selectas.join(QLatin1Char(',')), QString::fromLatin1(kTablaEnMemoria));
    f.ultimo.assign(size_t(f.columnas), QString());
    f.ultimoIndice.assign(size_t(f.columnas), -1);
    return &f;
}

// A new row of the table (each table is always given the same columns, the values in their order):
// through the batch's writer while a batch lives on this connection (the rows waiting in memory when it
// can), else through a writer of its own.
template <typename... Valores>
void agregarFila(const QString& tabla, const QStringList& columnas, Valores&&... valores) {
    if (gLote && gLote->conexion == gConexionCert && gConexionCert) {
        auto it = gLote->tablas.find(tabla);
        // Fifty rows to a statement: the engine's work per statement is then a small part of a row's.
        if (it == gLote->tablas.end()) it = gLote->tablas.emplace(tabla, escritura(tabla, columnas, 50)).first;
        if (FilasEnMemoria* f = filasEnMemoria<Valores...>(tabla, columnas)) {
            int c = 0;
            (ponerValor(*f, it->second, c++, std::forward<Valores>(valores)), ...);
            if (f->filas() >= kFilasPorEscritura) escribirEnMemoria(*f);
            return;
        }
        it->second.agregarValores(std::forward<Valores>(valores)...);
    } else {
        escritura(tabla, columnas).agregarValores(std::forward<Valores>(valores)...);
    }
}

// A text padded or cut to its column's fixed width, as ajustarAncho gives it: the rows of one payee and
// the empty user codes follow one another, so the last text given is made once for all of them.
class AnchoFijo {
public:
    explicit AnchoFijo(int ancho) : ancho_(ancho) {}
    const QString& operator()(const QString& texto) {
        if (!hecho_ || texto != dado_) {
            dado_ = texto;
            ajustado_ = ajustarAncho(texto, ancho_);
            hecho_ = true;
        }
        return ajustado_;
    }

private:
    int ancho_;
    bool hecho_ = false;
    QString dado_, ajustado_;
};

}  // namespace apicerfilas_detail

LoteFilasCert::LoteFilasCert() {
    delete apicerfilas_detail::gLote;
    apicerfilas_detail::gLote = new apicerfilas_detail::Lote{gConexionCert, {}, {}, std::nullopt};
}

void LoteFilasCert::terminar() {
    if (!apicerfilas_detail::gLote) return;
    for (auto& [tabla, w] : apicerfilas_detail::gLote->tablas) w.terminar();
    for (auto& [tabla, f] : apicerfilas_detail::gLote->enMemoria) apicerfilas_detail::escribirEnMemoria(f);
}

LoteFilasCert::~LoteFilasCert() {
    delete apicerfilas_detail::gLote;
    apicerfilas_detail::gLote = nullptr;
}

void AgregaFilaHonorario() {
    const FilaHonorarioCert& f = gFilaHonorario;
    if (f.Impto == 0) return;
    static const QStringList kColumnas = {QStringLiteral("RUT"),   QStringLiteral("MES"),
                                          QStringLiteral("TIPO"),  QStringLiteral("Bruto"),
                                          QStringLiteral("Impto"), QStringLiteral("DATO_USUARIO"),
                                          QStringLiteral("ndRetencion3")};
    static apicerfilas_detail::AnchoFijo rut(12), dato(6);
    apicerfilas_detail::agregarFila(QStringLiteral("Honorario"), kColumnas, rut(f.RUT), f.MES, f.TIPO,
                                    f.Bruto, f.Impto, dato(f.DATO_USUARIO), f.ndRetencion3);
}

void AgregaFilaSueldo() {
    const FilaSueldoCert& f = gFilaSueldo;
    // A month of the year without its UF in the parameters would leave the contribution uncapped.
    if (f.MES >= 1 && f.MES <= 12 && !ufAnioComercial(f.MES))
        throw platform::basic::RuntimeError(
            -1,
            textoFaltaUf(f.MES) +
                QStringLiteral(" Sin ella no se puede topar en 4,2 UF la cotización de salud del certificado "
                               "de sueldo de %1, mes %2.")
                    .arg(f.RUT.trimmed())
                    .arg(f.MES));
    const double tope = ValorSerieMensual(gAnioTributario - 1, f.MES) * 4.2;
    double salud = f.CotizSalud, cotiz = f.CotizSalud + f.CotizPrev;
    if (tope > 0 && f.CotizSalud > tope) {
        salud = Redondear(tope, 0);
        cotiz = Redondear(f.CotizPrev + tope, 0);
    }
    static const QStringList kColumnas = {
        QStringLiteral("RUT"),          QStringLiteral("MES"),          QStringLiteral("Bruto"),
        QStringLiteral("Imponible"),    QStringLiteral("ndCotizPrev"),  QStringLiteral("ndExNoGrav"),
        QStringLiteral("IMPTOSUG"),     QStringLiteral("ndRetencion3"), QStringLiteral("ndCotizSalud"),
        QStringLiteral("Cotiz"),        QStringLiteral("Impto"),        QStringLiteral("ImpAdic"),
        QStringLiteral("Renta_Acc"),    QStringLiteral("Zona"),         QStringLiteral("DATO_USUARIO"),
        QStringLiteral("cRutSalud"),    QStringLiteral("cRutPrev")};
    static apicerfilas_detail::AnchoFijo rut(12), dato(6);
    apicerfilas_detail::agregarFila(QStringLiteral("Sueldo"), kColumnas, rut(f.RUT), f.MES, f.Bruto,
                                    f.Imponible, f.CotizPrev, f.ExNoGrav, f.Impto, f.ndRetencion3, salud,
                                    cotiz, f.Impto, f.ImpAdic, f.Renta_Acc, f.Zona, dato(f.DATO_USUARIO),
                                    QStringLiteral("61.603.000-0"), QStringLiteral("61.533.000-0"));
}

}  // namespace transfer
