#include "engine/FilasEscritas.h"

#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace engine::filas_escritas {

namespace {

QString registro() { return QLatin1String(store::kTablaFilasEscritasF22); }

// How many entries the record keeps at the end of a pass: a walk that saw the record more entries ago
// reads its table whole, as it would for that many rows written.
constexpr qint64 kGuardadas = 4096;

}  // namespace

std::optional<Punto> ahora() {
    if (!store::cachesActivas() || !gConexionF22.isOpen() || !gConexionF22.inTransaction()) return std::nullopt;
    // The history mark first: a rollback or a schema change after it gives the next look another one.
    const quint64 historia = gConexionF22.historyMark();
    // A record never written has no sequence yet: its point is 0.
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?), 0)"), {registro()});
    if (!rs.isOpen() || rs.eof()) return std::nullopt;
    const std::optional<double> orden = rs.fieldNumber(0);
    if (!orden || *orden < 0 || *orden != qint64(*orden)) return std::nullopt;
    return Punto{historia, qint64(*orden)};
}

bool seguida(const QString& tabla) {
    const QStringList disparadores = store::disparadoresFilasEscritas(tabla);
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral(
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 "
            "AND sql IN (?2, ?3, ?4)) = 3 "
            "AND EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?5 AND sql = ?6) "
            "AND NOT EXISTS (SELECT 1 FROM pragma_index_list(?1) WHERE \"unique\") "
            "AND NOT EXISTS (SELECT 1 FROM pragma_table_info(?1) WHERE name IN ('rowid', 'oid', '_rowid_') "
            "COLLATE NOCASE)"),
        {tabla, disparadores.value(0), disparadores.value(1), disparadores.value(2), registro(),
         store::sqlFilasEscritas()});
    return rs.isOpen() && !rs.eof() && rs.fieldNumber(0).value_or(0) == 1;
}

std::optional<std::vector<qint64>> escritasEntre(const QString& tabla, const Punto& desde, const Punto& hasta,
                                                 size_t tope) {
    if (desde.historia != hasta.historia || desde.orden < 0 || hasta.orden < desde.orden) return std::nullopt;
    // Every entry between the two is there (none was cut or deleted), whichever table it records.
    const qint64 entradas = hasta.orden - desde.orden;
    if (entradas > 4 * qint64(tope) + kGuardadas) return std::nullopt;
    const platform::db::Recordset cuenta = gConexionF22.query(
        QStringLiteral("SELECT count(*) FROM %1 WHERE Orden > ? AND Orden <= ?").arg(registro()),
        {desde.orden, hasta.orden});
    if (!cuenta.isOpen() || cuenta.eof() || cuenta.fieldNumber(0).value_or(-1) != double(entradas))
        return std::nullopt;
    std::vector<qint64> filas;
    for (platform::db::Recordset rs = gConexionF22.query(
             QStringLiteral("SELECT DISTINCT Fila FROM %1 WHERE Orden > ? AND Orden <= ? AND Tabla = ? "
                            "ORDER BY Fila")
                 .arg(registro()),
             {desde.orden, hasta.orden, tabla});
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const std::optional<double> fila = rs.fieldNumber(0);
        if (!fila || *fila != qint64(*fila) || filas.size() >= tope) return std::nullopt;
        filas.push_back(qint64(*fila));
    }
    return filas;
}

QString condicionEscritas() {
    return QStringLiteral(" and rowid in (select Fila from %1 where Tabla = ? and Orden > ? and Orden <= ?)")
        .arg(registro());
}

QVariantList parametros(const QString& tabla, const Punto& desde, const Punto& hasta) {
    return {tabla, desde.orden, hasta.orden};
}

void podar() {
    if (!gConexionF22.isOpen() || !gConexionF22.inTransaction()) return;
    // Cut only once the record holds twice what it keeps: most passes write nothing here.
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1 AND seq - (SELECT min(Orden) FROM %1) >= ?2")
            .arg(registro()),
        {registro(), 2 * kGuardadas});
    if (!rs.isOpen() || rs.eof()) return;
    gConexionF22.execute(QStringLiteral("DELETE FROM %1 WHERE Orden <= ?").arg(registro()),
                         {qint64(rs.fieldNumber(0).value_or(0)) - kGuardadas});
}

}  // namespace engine::filas_escritas
