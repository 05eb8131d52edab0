#include "platform/db/CopiaBase.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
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

// Rows of a table to one INSERT: as many as keep the values bound below both stores' limits.
int filasPorSentencia(int columnas) { return std::clamp(30000 / std::max(1, columnas), 1, 500); }

bool copiarFilas(Connection& origen, Connection& destino, const QString& tabla, qint64* filas, QString* error) {
    const QStringList columnas = origen.columns(tabla);
    if (columnas.isEmpty()) return falla(error, QStringLiteral("la tabla %1 no tiene columnas").arg(tabla));
    const QString lista = listaColumnas(columnas);
    // In the order the rows were written (a walk of the table reads them so on either store); a table
    // without that number (WITHOUT ROWID) in its key's.
    auto rs = origen.query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(lista, nombreSql(tabla)));
    if (!rs.isOpen()) rs = origen.query(QStringLiteral("SELECT %1 FROM %2").arg(lista, nombreSql(tabla)));
    if (!rs.isOpen())
        return falla(error, QStringLiteral("no se pudo leer %1: %2").arg(tabla, origen.errorDescription()));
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
    for (; !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < n; ++i) valores << rs.field(i);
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

bool copiarSecuencias(Connection& origen, Connection& destino, const QList<DefinicionBase>& defs, QString* error) {
    const QHash<QString, qint64> seq = secuencias(origen);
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
        // The server's identities went on from 1 while the rows came with their own numbers.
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
    Transaccion t(destino);
    if (!t.abierta()) return falla(error, destino.errorDescription());
    QSet<QString> hay;
    for (const QString& n : destino.tables()) hay.insert(n.toLower());
    qint64 copiadas = 0;
    // Tables and their rows first, then indexes and triggers: a trigger made before the rows would fire
    // for each of them (stamps moved, rows recorded as written).
    for (const DefinicionBase& d : defs) {
        if (d.tipo == QLatin1String("table")) {
            if (!hay.contains(d.nombre.toLower()) && destino.execute(d.sql) < 0)
                return falla(error, QStringLiteral("no se pudo crear la tabla %1: %2").arg(d.nombre, destino.errorDescription()));
            if (!copia_base::copiarFilas(origen, destino, d.nombre, &copiadas, error)) return false;
        } else if (destino.execute(d.sql) < 0) {
            return falla(error, QStringLiteral("no se pudo crear %1 %2: %3").arg(d.tipo, d.nombre, destino.errorDescription()));
        }
    }
    if (!copia_base::copiarSecuencias(origen, destino, defs, error)) return false;
    if (!t.commit()) return falla(error, t.errorCommit());
    if (filas) *filas += copiadas;
    return true;
}

}  // namespace platform::db
