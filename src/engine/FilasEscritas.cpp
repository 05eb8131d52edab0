#include "engine/FilasEscritas.h"

#include <QSet>
#include <map>
#include <QRegularExpression>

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

namespace {

// A copy of a table in the temporary schema and the point it stands at.
struct Espejo {
    bool hecho = false;
    bool querido = false;  // a pass found none at the point it needed
    Punto punto;
};
std::map<QString, Espejo> gEspejos;  // by table (a node stays where it is while others come)

QString nombreEspejo(const QString& tabla) { return QStringLiteral("temp.Espejo_") + tabla; }

bool mismoPunto(const Punto& a, const Punto& b) {
    return a.historia == b.historia && a.orden == b.orden && a.marca == b.marca;
}

QString lista(const std::vector<qint64>& filas) {
    QStringList l;
    for (const qint64 f : filas) l << QString::number(f);
    return l.isEmpty() ? QStringLiteral("NULL") : l.join(u',');
}

// The columns of the table, quoted, joined.
QString columnasDe(const QString& tabla) {
    QStringList c;
    for (const QString& n : gConexionF22.columns(tabla)) c << u'"' + QString(n).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return c.join(QStringLiteral(", "));
}

// Makes the copy whole at the point now; false (no copy) when it cannot.
bool hacerEspejo(const QString& tabla, Espejo& e) {
    e = {};
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"), {tabla});
    static const QRegularExpression cabeza(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?(\\w+)\"?\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString sql = rs.isOpen() && !rs.eof() ? rs.field(0).toString() : QString();
    const QRegularExpressionMatch m = cabeza.match(sql);
    const QString columnas = columnasDe(tabla);
    if (!m.hasMatch() || m.captured(1).compare(tabla, Qt::CaseInsensitive) != 0 || columnas.isEmpty() ||
        !seguida(tabla)) {
        gConexionF22.clearError();
        return false;
    }
    // The table's own declaration (its columns' types and collations, which its statements compare by).
    const QString crear = QStringLiteral("CREATE TEMP TABLE Espejo_%1 (").arg(tabla) + sql.mid(m.capturedEnd());
    if (gConexionF22.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(nombreEspejo(tabla))) < 0 ||
        gConexionF22.execute(crear) < 0 ||
        gConexionF22.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM main.%3")
                                 .arg(nombreEspejo(tabla), columnas, tabla)) < 0) {
        gConexionF22.clearError();
        return false;
    }
    // Made in the temporary schema, which moves the history mark: the caller takes the point after.
    e.hecho = true;
    return true;
}

// The statement's text from its FROM on, over only the rows given of origen in place of the table, with
// its select list replaced by a count: how many of those rows it reads. Nothing when the statement does
// not read the table through one plain FROM (another FROM, a JOIN, a HAVING, an alias, a value bound in
// the select list).
std::optional<QString> cuentaSobre(const QString& sql, const QString& tabla, const QString& origen,
                                   const QString& filas) {
    static const QRegularExpression desde(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression prohibido(QStringLiteral("\\b(join|having|union|intersect|except)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (sql.count(desde) != 1 || sql.contains(prohibido)) return std::nullopt;
    const QRegularExpression estaTabla(
        QStringLiteral("\\bfrom\\s+%1(?=\\s*$|\\s+(where|group|order|limit)\\b)").arg(tabla),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = estaTabla.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    const QString lista = sql.left(m.capturedStart());
    if (lista.contains(u'?') || lista.contains(u':') || lista.contains(u'@') || lista.contains(u'$'))
        return std::nullopt;
    return QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1 WHERE rowid IN (%2)) AS %3")
               .arg(origen, filas, tabla) +
           sql.mid(m.capturedEnd());
}

// Whether the count reads no row: no row, or a single 0.
std::optional<bool> ninguna(const QString& sql, const QVariantList& params) {
    const platform::db::Recordset rs = gConexionF22.query(sql, params);
    if (!rs.isOpen()) {
        gConexionF22.clearError();
        return std::nullopt;
    }
    for (platform::db::Recordset r = rs; !r.eof(); r.moveNext())
        if (r.fieldNumber(0).value_or(1) != 0) return false;
    return true;
}

}  // namespace

bool sinEfecto(const QString& tabla, const QString& sql, const QVariantList& params, const QStringList& sumadas,
               const Punto& desde, const Punto& hasta) {
    Espejo& e = gEspejos[tabla];
    if (!e.hecho || !mismoPunto(e.punto, desde)) {
        e.querido = true;
        return false;
    }
    // The rows written between the two points, asked once for every statement that follows them.
    static struct {
        QString tabla;
        Punto desde, hasta;
        std::optional<std::vector<qint64>> escritas;
        QSet<QString> sanas;  // columns whose written cells were found to be amounts
    } ultimas;
    if (ultimas.tabla != tabla || !mismoPunto(ultimas.desde, desde) || !mismoPunto(ultimas.hasta, hasta)) {
        ultimas.tabla = tabla;
        ultimas.desde = desde;
        ultimas.hasta = hasta;
        ultimas.escritas = escritasEntre(tabla, desde, hasta, 64);
        ultimas.sanas.clear();
    }
    const std::optional<std::vector<qint64>>& escritas = ultimas.escritas;
    if (!escritas) return false;
    if (escritas->empty()) return true;
    const QString filas = lista(*escritas);
    QStringList porRevisar;
    for (const QString& c : sumadas)
        if (!ultimas.sanas.contains(c)) porRevisar << c;
    if (!porRevisar.isEmpty()) {
        QStringList dudosas;
        for (const QString& c : porRevisar)
            dudosas << QStringLiteral("+%1 NOT BETWEEN -999999999999999.0 AND 999999999999999.0").arg(c);
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("SELECT 1 FROM main.%1 WHERE rowid IN (%2) AND (%3) LIMIT 1")
                                   .arg(tabla, filas, dudosas.join(QStringLiteral(" OR "))));
        if (!rs.isOpen() || !rs.eof()) {
            gConexionF22.clearError();
            return false;
        }
        for (const QString& c : porRevisar) ultimas.sanas.insert(c);
    }
    for (const QString& origen : {nombreEspejo(tabla), QStringLiteral("main.") + tabla}) {
        const std::optional<QString> cuenta = cuentaSobre(sql, tabla, origen, filas);
        if (!cuenta) return false;
        if (ninguna(*cuenta, params) != std::optional<bool>(true)) return false;
    }
    return true;
}

void actualizarEspejos() {
    std::vector<Espejo*> hechos;
    for (const QString& tabla : store::tablasConEspejo()) {
        Espejo& e = gEspejos[tabla];
        const std::optional<Punto> p = ahora();
        if (!p) {
            e = {};
            continue;
        }
        if (e.hecho && e.punto.historia == p->historia) {
            if (mismoPunto(e.punto, *p)) continue;
            if (const auto escritas = escritasEntre(tabla, e.punto, *p, 4096)) {
                const QString filas = lista(*escritas);
                const QString columnas = columnasDe(tabla);
                if (escritas->empty() ||
                    (gConexionF22.execute(QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)")
                                              .arg(nombreEspejo(tabla), filas)) >= 0 &&
                     gConexionF22.execute(
                         QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM main.%3 WHERE rowid IN (%4)")
                             .arg(nombreEspejo(tabla), columnas, tabla, filas)) >= 0)) {
                    e.punto = *p;
                    continue;
                }
                gConexionF22.clearError();
            }
        }
        const bool querido = e.querido;
        e = {};
        if (querido && hacerEspejo(tabla, e)) hechos.push_back(&e);
    }
    // Every copy made stands at the point after the last was made.
    if (hechos.empty()) return;
    const std::optional<Punto> p = ahora();
    for (Espejo* e : hechos) {
        if (p) e->punto = *p;
        else *e = {};
    }
}

void podar() {
    if (!gConexionF22.isOpen() || !gConexionF22.inTransaction()) return;
    // The copies first: the record is cut below.
    if (store::cachesActivas()) actualizarEspejos();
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
