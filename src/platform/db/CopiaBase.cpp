#include "platform/db/CopiaBase.h"
#include "platform/db/ErroresServidor.h"

#include <libpq-fe.h>

#include <QHash>
#include <QRegularExpression>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/EsperaServidor.h"
#include "platform/db/Servidor.h"
#include "platform/db/ServidorSql.h"
#include "platform/db/Transaccion.h"

namespace platform::db {

namespace copia_base {

bool falla(QString* error, const QString& texto) {
    if (error) *error = texto;
    return false;
}

int ordenTipo(const QString& tipo) {
    if (tipo == QLatin1String("table")) return 0;
    if (tipo == QLatin1String("view")) return 1;
    if (tipo == QLatin1String("index")) return 2;
    return 3;
}

}  // namespace copia_base

using copia_base::falla;

// A name as a statement writes it: bare when it is a plain identifier (as the program's own statements
// name tables and columns, which the server then finds as it created them), quoted otherwise or when it
// is a reserved word (the help's "DESC").
QString nombreSql(const QString& nombre) {
    static const QRegularExpression simple(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (simple.match(nombre).hasMatch() && !palabraReservadaServidor(nombre)) return nombre;
    QString n = nombre;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

QString listaColumnas(const QStringList& columnas) {
    QStringList l;
    l.reserve(columnas.size());
    for (const QString& c : columnas) l << nombreSql(c);
    return l.join(QStringLiteral(", "));
}

QSet<QString> columnasDeBytes(Connection& cn, const QString& tabla) {
    QSet<QString> l;
    if (cn.isServer()) return l;
    auto rs = cn.query(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        if (servidor::tipoServidor(rs.field(1).toString()) == u"bytea") l.insert(rs.field(0).toString().toLower());
    return l;
}

bool leerDefiniciones(Connection& cn, QList<DefinicionBase>* defs, QString* error) {
    auto rs = cn.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master"));
    if (!rs.isOpen())
        return falla(error, QStringLiteral("no se pudo leer la definición de %1: %2")
                                .arg(cn.path(), cn.errorDescription()));
    for (; !rs.eof(); rs.moveNext()) {
        DefinicionBase d{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toString(),
                     rs.field(3).toString()};
        // The store's own (sqlite_sequence, the automatic indexes of a key) come with their tables.
        if (d.sql.trimmed().isEmpty() || d.nombre.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            continue;
        defs->append(d);
    }
    std::stable_sort(defs->begin(), defs->end(), [](const DefinicionBase& a, const DefinicionBase& b) {
        return copia_base::ordenTipo(a.tipo) < copia_base::ordenTipo(b.tipo);
    });
    return true;
}

namespace copia_base {

// Rows of a table to one INSERT: as many as keep the values bound below both stores' limits. The
// server's description of a prepared statement takes about four bytes a value, and its client library
// refuses that answer past 30.000 bytes: some 7.000 values a statement.
int filasPorSentencia(int columnas) { return std::clamp(7000 / std::max(1, columnas), 1, 500); }

// A value in COPY's text format: as the statements would bind it (a number for a number, a blob as
// bytes), with the format's own escapes.
void anadirCopia(QByteArray& out, const QVariant& v) {
    if (v.isNull() || !v.isValid()) {
        out += "\\N";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d)) out += "\\N";
        else out += QString::number(d, 'g', QLocale::FloatingPointShortest).toLatin1();
        return;
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        out += QByteArray::number(v.toLongLong());
        return;
    case QMetaType::QByteArray:
        out += "\\\\x" + v.toByteArray().toHex();
        return;
    default:
        break;
    }
    const QByteArray t = v.toString().toUtf8();
    for (const char c : t) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
}

// The rows of a table into a server's table in one COPY; *mayores: the largest value written of each
// column (by its name in small letters) that holds numbers, for the autonumbers to go on past them.
bool copiarAlServidor(Recordset& rs, Connection& destino, const QString& tabla, const QStringList& columnas,
                      qint64* filas, QHash<QString, qint64>* mayores, QString* error) {
    const int n = int(columnas.size());
    QByteArray datos;
    std::vector<qint64> mayor(size_t(n), 0);
    qint64 leidas = 0;
    for (; !rs.eof(); rs.moveNext(), ++leidas) {
        for (int i = 0; i < n; ++i) {
            const QVariant v = rs.field(i);
            if (i > 0) datos += '\t';
            anadirCopia(datos, v);
            if (v.typeId() == QMetaType::LongLong) mayor[size_t(i)] = std::max(mayor[size_t(i)], v.toLongLong());
        }
        datos += '\n';
    }
    for (int i = 0; i < n; ++i)
        if (mayor[size_t(i)] > 0) mayores->insert(columnas[i].toLower(), mayor[size_t(i)]);
    if (leidas == 0) return true;
    const long long hechas = destino.serverSession()->copiar(tabla, columnas, datos);
    if (hechas != leidas)
        return falla(error, QStringLiteral("no se pudo copiar %1: %2").arg(tabla, destino.serverSession()->descripcionError()));
    *filas += hechas;
    return true;
}

// leida: the table's rows as a reader of the whole schema read them (a server's), else read here.
bool copiarFilas(Connection& origen, Connection& destino, const QString& tabla, qint64* filas, QString* error,
                 QHash<QString, qint64>* mayores = nullptr, const LectorServidor::Tabla* leida = nullptr) {
    const QStringList columnas = leida ? leida->columnas : origen.columns(tabla);
    if (columnas.isEmpty()) return falla(error, QStringLiteral("la tabla %1 no tiene columnas").arg(tabla));
    const QString lista = listaColumnas(columnas);
    QList<QVariantList> propias;
    const QList<QVariantList>* origenFilas = leida ? &leida->filas : &propias;
    if (!leida) {
        // A text in a column the server keeps as bytes goes as the bytes it is (read as its blob), not
        // decoded: bytes that are not UTF-8 arrive there as they were.
        QString leidas = lista;
        if (destino.serverSession()) {
            const QSet<QString> deBytes = columnasDeBytes(origen, tabla);
            if (!deBytes.isEmpty()) {
                QStringList expresiones;
                for (const QString& c : columnas)
                    expresiones << (deBytes.contains(c.toLower())
                                        ? QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN CAST(%1 AS BLOB) ELSE %1 END")
                                              .arg(nombreSql(c))
                                        : nombreSql(c));
                leidas = expresiones.join(QStringLiteral(", "));
            }
        }
        // In the order the rows were written (a walk of the table reads them so on either store); a table
        // without that number (WITHOUT ROWID) in its key's.
        auto rs = origen.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(leidas, nombreSql(tabla)));
        if (!rs.isOpen()) rs = origen.query(QStringLiteral("SELECT %1 FROM %2").arg(leidas, nombreSql(tabla)));
        if (!rs.isOpen())
            return falla(error, QStringLiteral("no se pudo leer %1: %2").arg(tabla, origen.errorDescription()));
        if (mayores && destino.serverSession()) return copiarAlServidor(rs, destino, tabla, columnas, filas, mayores, error);
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList fila;
            for (int i = 0; i < int(columnas.size()); ++i) fila << rs.field(i);
            propias << fila;
        }
    }
    const int n = int(columnas.size());
    const int lote = filasPorSentencia(n);
    QString marcador = QStringLiteral("(?");
    for (int i = 1; i < n; ++i) marcador += QStringLiteral(", ?");
    marcador += u')';
    const QString cabeza = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(nombreSql(tabla), lista);
    QString sentenciaLlena;  // the text of a whole batch, the same for every one
    QVariantList valores;
    int enLote = 0;
    const auto enviar = [&]() {
        if (enLote == 0) return true;
        QString sql;
        if (enLote == lote && !sentenciaLlena.isEmpty()) {
            sql = sentenciaLlena;
        } else {
            QStringList m;
            for (int i = 0; i < enLote; ++i) m << marcador;
            sql = cabeza + m.join(QStringLiteral(", "));
            if (enLote == lote) sentenciaLlena = sql;
        }
        if (destino.execute(sql, valores) != enLote)
            return falla(error,
                         QStringLiteral("no se pudo copiar %1: %2").arg(tabla, destino.errorDescription()));
        *filas += enLote;
        valores.clear();
        enLote = 0;
        return true;
    };
    for (const QVariantList& fila : *origenFilas) {
        valores << fila;
        if (++enLote == lote && !enviar()) return false;
    }
    return enviar();
}

// The identity columns of a table on the server (its autonumber, the number each row keeps as SQLite's
// rowid), by the name the store made it under.
QStringList identidades(Connection& cn, const QString& tabla) {
    QStringList l;
    auto rs = cn.query(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(quote_ident(?)) "
                                      "AND attnum > 0 AND NOT attisdropped AND attidentity <> ''"),
                       {tabla.toLower()});
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) l << rs.field(0).toString();
    return l;
}

// Where each autonumber stands (an id is never given again, even that of a row deleted): by table, in
// small letters. A file keeps it in sqlite_sequence; the server in each identity's sequence.
QHash<QString, qint64> secuencias(Connection& cn) {
    QHash<QString, qint64> h;
    if (!cn.isServer()) {
        auto rs = cn.query(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) h.insert(rs.field(0).toString().toLower(), rs.field(1).toLongLong());
        return h;
    }
    for (const QString& tabla : cn.tables())
        for (const QString& col : identidades(cn, tabla)) {
            if (col == QLatin1String("rowid")) continue;
            auto rs = cn.query(QStringLiteral("SELECT coalesce(pg_sequence_last_value(pg_get_serial_sequence(?, ?)), 0)"),
                               {tabla.toLower(), col});
            if (rs.isOpen() && !rs.eof() && rs.field(0).toLongLong() > 0)
                h.insert(tabla.toLower(), rs.field(0).toLongLong());
        }
    return h;
}

// On a server, the autonumbers of the tables this copy made and filled (by COPY, past the statements'
// own numbering): each set past the largest number written, or the file's sequence, in one statement
// for the whole database.
bool numerarEnServidor(Connection& destino, const QList<DefinicionBase>& defs, const QHash<QString, qint64>& seq,
                       const QHash<QString, QHash<QString, qint64>>& mayores, QString* error) {
    // The schema's tables found from what depends on it (by an index of the catalogue), not by a walk of
    // pg_class, which holds every schema's.
    auto rs = destino.query(QStringLiteral("SELECT c.relname, a.attname FROM pg_depend p JOIN pg_class c ON c.oid = p.objid "
                                           "JOIN pg_attribute a ON a.attrelid = c.oid WHERE p.refclassid = "
                                           "to_regclass('pg_namespace') AND p.refobjid = to_regnamespace(quote_ident(?)) AND "
                                           "p.classid = to_regclass('pg_class') AND p.objsubid = 0 AND c.relkind IN ('r', 'p') AND "
                                           "a.attnum > 0 AND NOT a.attisdropped AND a.attidentity <> ''"),
                            // The schema the session is in: a connection opened by a file's path names
                            // its path, not its schema.
                            {destino.serverSession()->esquema()});
    if (!rs.isOpen())
        return falla(error, QStringLiteral("no se pudieron leer los autonuméricos: %1").arg(destino.errorDescription()));
    QHash<QString, QStringList> identidades;
    for (; !rs.eof(); rs.moveNext()) identidades[rs.field(0).toString()] << rs.field(1).toString();
    QStringList tablas, columnas, valores;
    for (const DefinicionBase& d : defs) {
        const QString tabla = d.nombre.toLower();
        if (d.tipo != QLatin1String("table") || !mayores.contains(tabla)) continue;
        const qint64 n = seq.value(tabla, 0);
        for (const QString& col : identidades.value(tabla)) {
            // The server's own row number counted the rows as they came; an autonumber given none
            // gives 1 first, as SQLite would.
            const qint64 mayor = mayores.value(tabla).value(col, 0);
            if (col == QLatin1String("rowid") || (mayor <= 0 && n <= 0)) continue;
            const qint64 desde = n;
            tablas << tabla;
            columnas << col;
            valores << QString::number(std::max({mayor, desde, qint64(1)}));
        }
    }
    if (tablas.isEmpty()) return true;
    const QChar sep(0x1f);
    auto fijadas = destino.query(
        QStringLiteral("SELECT count(setval(pg_get_serial_sequence(t, c), CAST(v AS bigint), CAST(v AS bigint) > 0)) FROM (SELECT "
                       "unnest(string_to_array(?, ?)) AS t, unnest(string_to_array(?, ?)) AS c, "
                       "unnest(string_to_array(?, ?)) AS v) AS x"),
        {tablas.join(sep), QString(sep), columnas.join(sep), QString(sep), valores.join(sep), QString(sep)});
    if (!fijadas.isOpen() || fijadas.eof() || fijadas.field(0).toLongLong() != tablas.size())
        return falla(error, QStringLiteral("no se pudieron copiar los autonuméricos: %1").arg(destino.errorDescription()));
    return true;
}

bool copiarSecuencias(Connection& origen, Connection& destino, const QList<DefinicionBase>& defs,
                      const QHash<QString, QHash<QString, qint64>>& mayores, QString* error) {
    const QHash<QString, qint64> seq = secuencias(origen);
    if (destino.serverSession() && !numerarEnServidor(destino, defs, seq, mayores, error)) return false;
    const auto fallo = [&](const QString& tabla) {
        return falla(error, QStringLiteral("no se pudo copiar el autonumérico de %1: %2").arg(tabla, destino.errorDescription()));
    };
    for (const DefinicionBase& d : defs) {
        if (d.tipo != QLatin1String("table")) continue;
        const qint64 n = seq.value(d.nombre.toLower(), 0);
        if (!destino.isServer()) {
            // SQLite numbered the copied rows past their largest id itself; a number beyond it stays.
            if (n <= 0 || !d.sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) continue;
            const QVariantList v{n, d.nombre};
            const long long hechas =
                destino.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"), v);
            if (hechas < 0 || (hechas == 0 && destino.execute(QStringLiteral("INSERT INTO sqlite_sequence (seq, name) "
                                                                             "VALUES (?, ?)"), v) != 1))
                return fallo(d.nombre);
            continue;
        }
        // A table the server had already took the rows through the statements: its identities went on
        // from 1 while the rows came with their own numbers.
        if (mayores.contains(d.nombre.toLower())) continue;
        for (const QString& col : identidades(destino, d.nombre)) {
            const QString t = nombreSql(d.nombre.toLower());
            auto rs = destino.query(
                QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), greatest(coalesce(max(%1), 0), ?, 1), "
                               "coalesce(max(%1), 0) > 0 OR ? > 0) FROM %2")
                    .arg(nombreSql(col), t),
                {d.nombre.toLower(), col, col == QLatin1String("rowid") ? 0 : n, col == QLatin1String("rowid") ? 0 : n});
            if (!rs.isOpen()) return fallo(d.nombre);
        }
    }
    return true;
}

}  // namespace copia_base

bool copiarBase(Connection& origen, Connection& destino, qint64* filas, QString* error) {
    QList<DefinicionBase> defs;
    if (!leerDefiniciones(origen, &defs, error)) return false;
    // From a server into a file: the schema's rows read whole in one round trip, not a statement a table.
    QHash<QString, LectorServidor::Tabla> leidas;
    if (origen.serverSession() && !destino.serverSession()) {
        LectorServidor lector(origen);
        QList<LectorServidor::Tabla> tablas;
        if (!lector.leerCatalogo(error, origen.path()) || !lector.leer(origen.path(), &tablas, error)) return false;
        for (LectorServidor::Tabla& l : tablas) leidas.insert(l.nombre.toLower(), std::move(l));
    }
    Transaccion t(destino);
    if (!t.abierta()) return falla(error, destino.errorDescription());
    QSet<QString> hay;
    for (const QString& n : destino.tables()) hay.insert(n.toLower());
    qint64 copiadas = 0;
    // By table (in small letters) the largest number written in each column of a table this copy made
    // on a server, whose rows went by COPY.
    QHash<QString, QHash<QString, qint64>> mayores;
    servidor::Sesion* sesion = destino.serverSession();
    // On a server the definitions of a kind go as one script: the tables, then (after the rows) the
    // views, the indexes, the triggers, each kind seeing the one before it made.
    const auto guion = [&](const QString& tipo) {
        QStringList sentencias;
        for (const DefinicionBase& d : defs)
            if (d.tipo == tipo && (tipo != QLatin1String("table") || !hay.contains(d.nombre.toLower()))) sentencias << d.sql;
        return sesion->guionDeSentencias(sentencias) ||
               falla(error, QStringLiteral("no se pudo crear %1: %2").arg(tipo, sesion->descripcionError()));
    };
    if (sesion && !guion(QStringLiteral("table"))) return false;
    // Tables and their rows first, then indexes and triggers: a trigger made before the rows would fire
    // for each of them (stamps moved, rows recorded as written).
    for (const DefinicionBase& d : defs) {
        if (d.tipo == QLatin1String("table")) {
            const bool nueva = !hay.contains(d.nombre.toLower());
            if (nueva && !sesion && destino.execute(d.sql) < 0)
                return falla(error, QStringLiteral("no se pudo crear la tabla %1: %2").arg(d.nombre, destino.errorDescription()));
            // A table made here is empty: its rows go to a server whole, in one COPY.
            QHash<QString, qint64>* suyos = nueva && sesion ? &mayores[d.nombre.toLower()] : nullptr;
            const auto leida = leidas.constFind(d.nombre.toLower());
            if (!copia_base::copiarFilas(origen, destino, d.nombre, &copiadas, error, suyos,
                                         leida != leidas.cend() ? &*leida : nullptr))
                return false;
        } else if (!sesion && destino.execute(d.sql) < 0) {
            return falla(error, QStringLiteral("no se pudo crear %1 %2: %3").arg(d.tipo, d.nombre, destino.errorDescription()));
        }
    }
    if (sesion)
        for (const char* tipo : {"view", "index", "trigger"})
            if (!guion(QLatin1String(tipo))) return false;
    if (!copia_base::copiarSecuencias(origen, destino, defs, mayores, error)) return false;
    if (!t.commit()) return falla(error, t.errorCommit());
    // The tables it made and filled have no statistics yet: analysed now, not at the first read of the
    // process that made them (a move reads no further) nor a minute later by the server's housekeeping.
    analizarCopiadas(destino);
    if (filas) *filas += copiadas;
    return true;
}

void analizarCopiadas(Connection& destino) {
    if (servidor::Sesion* sesion = destino.serverSession()) sesion->analizarCrecidas();
}

namespace copia_base {

QString identificador(const QString& nombre) { return u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A value of the server's answer as a record set gives it: a number for a number (a boolean as 1 / 0),
// bytes for bytes, text for the rest.
QVariant valorServidor(PGresult* r, int fila, int columna) {
    if (PQgetisnull(r, fila, columna)) return QVariant();
    const char* v = PQgetvalue(r, fila, columna);
    switch (PQftype(r, columna)) {
    case 20: case 21: case 23: case 26: case 16:
        return qint64(v[0] == 't' ? 1 : v[0] == 'f' ? 0 : std::strtoll(v, nullptr, 10));
    case 700: case 701: case 1700:
        return std::strtod(v, nullptr);
    case 17: {
        size_t largo = 0;
        unsigned char* b = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &largo);
        const QByteArray bytes(reinterpret_cast<const char*>(b), qsizetype(largo));
        PQfreemem(b);
        return bytes;
    }
    default:
        return QString::fromUtf8(v, PQgetlength(r, fila, columna));
    }
}

}  // namespace copia_base

bool LectorServidor::leerCatalogo(QString* error, const QString& soloEsquema) {
    servidor::Sesion* s = cn_.serverSession();
    PGconn* pg = s ? s->conexionLibre() : nullptr;
    if (!pg) return falla(error, QStringLiteral("no se pudo leer el servidor: %1").arg(s ? s->descripcionError() : QString()));
    // The tables as the store lists them (named as the text that made them spells them) and their
    // columns; the server's own row number, which stands for SQLite's rowid, is none of them.
    const QByteArray solo = soloEsquema.toUtf8();
    const char* valores[] = {solo.constData()};
    PGresult* r = servidor::execParamsPlazo(
        pg,
        "SELECT n.nspname, coalesce(nullif(split_part(d.description, E'\\n', 1), ''), c.relname), a.attname, c.relname, "
        "a.attidentity <> '' AND a.attname = 'rowid' AND coalesce(d.description, '') !~* "
        "'[(,][[:space:]]*\"?rowid\"?[[:space:],)]' "
        // A schema's tables found from what depends on it (by an index of the catalogue), not by a walk of
        // pg_class, which holds every schema's (a move back reads one schema at a time: a walk each would
        // cost a move the square of its taxpayers).
        "FROM pg_namespace n JOIN pg_depend p ON p.refclassid = 'pg_namespace'::regclass AND p.refobjid = n.oid "
        "AND p.classid = 'pg_class'::regclass AND p.objsubid = 0 "
        "JOIN pg_class c ON c.oid = p.objid AND c.relkind IN ('r', 'p') "
        "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "LEFT JOIN pg_description d ON d.objoid = c.oid AND d.classoid = 'pg_class'::regclass AND d.objsubid = 0 "
        "WHERE substr(n.nspname, 1, 2) = 'q_' AND ($1 = '' OR n.nspname = $1) "
        "ORDER BY 1, 4, a.attnum",
        1, nullptr, valores, nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) {
        const QString causa = textoFalloServidor(pg, r, AccionServidor::Leer);
        PQclear(r);
        return falla(error, QStringLiteral("no se pudo leer el catálogo del servidor: %1").arg(causa));
    }
    catalogo_.clear();
    QString esquema, tabla;
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString e = QString::fromUtf8(PQgetvalue(r, i, 0)), rel = QString::fromUtf8(PQgetvalue(r, i, 3));
        QList<Tabla>& tablas = catalogo_[e];
        if (e != esquema || rel != tabla) tablas.append({QString::fromUtf8(PQgetvalue(r, i, 1)), rel, {}, {}, false});
        if (PQgetvalue(r, i, 4)[0] == 't')
            tablas.last().numerada = true;
        else
            tablas.last().columnas << QString::fromUtf8(PQgetvalue(r, i, 2));
        esquema = e;
        tabla = rel;
    }
    PQclear(r);
    return true;
}

bool LectorServidor::leer(const QString& esquema, QList<Tabla>* tablas, QString* error) {
    *tablas = catalogo_.value(esquema);
    if (tablas->isEmpty()) return true;
    servidor::Sesion* s = cn_.serverSession();
    PGconn* pg = s ? s->conexionLibre() : nullptr;
    if (!pg) return falla(error, QStringLiteral("no se pudo leer %1: %2").arg(esquema, s ? s->descripcionError() : QString()));
    // Every table in one snapshot, its statements sent together: one round trip for the schema.
    QString sql = QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    for (const Tabla& t : *tablas) {
        QStringList cols;
        for (const QString& c : t.columnas) cols << copia_base::identificador(c);
        sql += QStringLiteral("; SELECT %1 FROM %2.%3%4")
                   .arg(cols.join(QStringLiteral(", ")), copia_base::identificador(esquema), copia_base::identificador(t.relacion),
                        t.numerada ? QStringLiteral(" ORDER BY rowid") : QString());
    }
    sql += QStringLiteral("; COMMIT");
    QString causa;
    if (!PQsendQuery(pg, sql.toUtf8().constData())) causa = textoFalloServidor(pg, nullptr, AccionServidor::Leer);
    int respuesta = -1;  // BEGIN first, then a table's rows at a time
    while (causa.isEmpty()) {
        PGresult* r = servidor::tomarResultado(pg);
        if (!r) break;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && respuesta >= 0 && respuesta < tablas->size()) {
            Tabla& t = (*tablas)[respuesta];
            const int n = PQnfields(r);
            for (int f = 0; f < PQntuples(r); ++f) {
                QVariantList fila;
                fila.reserve(n);
                for (int c = 0; c < n; ++c) fila << copia_base::valorServidor(r, f, c);
                t.filas << fila;
            }
        } else if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
            causa = textoFalloServidor(pg, r, AccionServidor::Leer);
        }
        ++respuesta;
        PQclear(r);
    }
    // What an error left behind (the rest of the answers, the transaction it broke) goes.
    while (PGresult* r = servidor::tomarResultado(pg)) PQclear(r);
    if (PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) != PQTRANS_IDLE) PQclear(servidor::execPlazo(pg, "ROLLBACK"));
    if (causa.isEmpty() && respuesta != tablas->size() + 1) causa = textoFalloServidor(pg, nullptr, AccionServidor::Leer);
    if (!causa.isEmpty()) return falla(error, QStringLiteral("no se pudo leer %1: %2").arg(esquema, causa));
    return true;
}

}  // namespace platform::db
