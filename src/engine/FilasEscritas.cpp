#include "engine/FilasEscritas.h"

#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace engine::filas_escritas {

namespace {

QString registro() { return QLatin1String(store::kTablaFilasEscritasF22); }

// How many entries the record keeps at the end of a pass: a walk that saw the record more entries ago
// reads its table whole, as it would for that many rows written.
constexpr qint64 kGuardadas = 4096;

// The last look at the record, and the marks of the record and of its sequence then: while neither
// moved, nothing wrote either since (Connection::tableMark), and the look holds.
struct UltimaMirada {
    quint64 registro = 0, secuencia = 0;
    Punto punto;
};
UltimaMirada gMirada;
// The mark of the record when the end of a pass last found nothing to cut in it.
quint64 gSinPodar = 0;

int claveRegistro() {
    static const int clave = platform::db::tableKey(registro());
    return clave;
}
int claveSecuencia() {
    static const int clave = platform::db::tableKey(QStringLiteral("sqlite_sequence"));
    return clave;
}

}  // namespace

std::optional<Punto> ahora() {
    if (!store::cachesActivas() || !gConexionF22.isOpen() || !gConexionF22.inTransaction()) return std::nullopt;
    // The history mark first: a rollback or a schema change after it gives the next look another one.
    const quint64 historia = gConexionF22.historyMark();
    const quint64 registroAntes = gConexionF22.tableMark(claveRegistro());
    const quint64 secuenciaAntes = gConexionF22.tableMark(claveSecuencia());
    if (historia != 0 && gMirada.punto.historia == historia && registroAntes != 0 &&
        gMirada.registro == registroAntes && gMirada.secuencia == secuenciaAntes)
        return gMirada.punto;
    // A record never written has no sequence yet: its point is 0.
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT s.seq, (SELECT Marca FROM %1 WHERE Orden = s.seq) "
                       "FROM (SELECT coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?), 0) AS seq) AS s")
            .arg(registro()),
        {registro()});
    if (!rs.isOpen() || rs.eof()) {
        gConexionF22.clearError();
        gMirada = {};
        return std::nullopt;
    }
    const std::optional<double> orden = rs.fieldNumber(0);
    if (!orden || *orden < 0 || *orden != qint64(*orden)) return std::nullopt;
    const Punto p{historia, qint64(*orden), rs.fieldIsNull(1) ? 0 : rs.field(1).toLongLong()};
    gMirada = {registroAntes, secuenciaAntes, p};
    return p;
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
    // The entry the first point saw last is still the one it saw (its own mark), unless the record was
    // empty then: a record emptied and numbered again from an earlier entry is not the one it read.
    const platform::db::Recordset cuenta = gConexionF22.query(
        QStringLiteral("SELECT count(*), (SELECT Marca FROM %1 WHERE Orden = ?1) FROM %1 WHERE Orden > ?1 AND "
                       "Orden <= ?2")
            .arg(registro()),
        {desde.orden, hasta.orden});
    if (!cuenta.isOpen() || cuenta.eof() || cuenta.fieldNumber(0).value_or(-1) != double(entradas))
        return std::nullopt;
    if (desde.orden > 0 && (cuenta.fieldIsNull(1) || cuenta.field(1).toLongLong() != desde.marca))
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
    // Looked at again only after the record was written: most passes write nothing there.
    const quint64 marca = store::cachesActivas() ? gConexionF22.tableMark(claveRegistro()) : 0;
    if (marca != 0 && marca == gSinPodar) return;
    // Cut only once the record holds twice what it keeps.
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1 AND seq - (SELECT min(Orden) FROM %1) >= ?2")
            .arg(registro()),
        {registro(), 2 * kGuardadas});
    if (!rs.isOpen()) {
        gConexionF22.clearError();
        return;
    }
    if (rs.eof()) {
        gSinPodar = marca;
        return;
    }
    gConexionF22.execute(QStringLiteral("DELETE FROM %1 WHERE Orden <= ?").arg(registro()),
                         {qint64(rs.fieldNumber(0).value_or(0)) - kGuardadas});
}

}  // namespace engine::filas_escritas
