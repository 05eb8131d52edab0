#include "engine/FilasEscritas.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <bit>
#include <cmath>
#include <map>
#include <memory>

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
            "AND NOT EXISTS (SELECT 1 FROM pragma_table_info(?1) WHERE lower(name) IN ('rowid', 'oid', '_rowid_'))"),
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
// Whether a pass of this run of the program ever wanted a copy: before, no pass makes the copies' tables.
bool gAlgunaQuerida = false;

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

// The declaration a copy of the table takes ("Espejo_<table> (<the table's own columns, their types and
// collations, which its statements compare by>)"), when the table's can be read, and whether the copy on
// this connection already has it.
struct Declaracion {
    QString texto;
    bool hecha = false;
};
std::optional<Declaracion> declaracionEspejo(const QString& tabla) {
    const platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT (SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1), "
                       "(SELECT sql FROM temp.sqlite_master WHERE type = 'table' AND name = ?2)"),
        {tabla, QStringLiteral("Espejo_") + tabla});
    static const QRegularExpression cabeza(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+\"?(\\w+)\"?\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString sql = rs.isOpen() && !rs.eof() ? rs.field(0).toString() : QString();
    const QRegularExpressionMatch m = cabeza.match(sql);
    if (!m.hasMatch() || m.captured(1).compare(tabla, Qt::CaseInsensitive) != 0) {
        gConexionF22.clearError();
        return std::nullopt;
    }
    Declaracion d;
    d.texto = QStringLiteral("Espejo_%1 (").arg(tabla) + sql.mid(m.capturedEnd());
    d.hecha = rs.field(1).toString() == QStringLiteral("CREATE TABLE ") + d.texto;
    return d;
}

// Makes the copy whole at the point now; false (no copy) when it cannot.
bool hacerEspejo(const QString& tabla, Espejo& e) {
    e = {};
    const std::optional<Declaracion> d = declaracionEspejo(tabla);
    const QString columnas = columnasDe(tabla);
    if (!d || columnas.isEmpty() || !seguida(tabla)) {
        gConexionF22.clearError();
        return false;
    }
    // A copy standing on this connection with the same declaration (prepararEspejos made it) is emptied
    // and filled again: a change of the temporary schema moves the connection's history mark, and so
    // drops everything the program keeps in memory, which emptying a table does not.
    const auto vaciar = [&] {
        if (d->hecha) return gConexionF22.execute(QStringLiteral("DELETE FROM %1").arg(nombreEspejo(tabla))) >= 0;
        return gConexionF22.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(nombreEspejo(tabla))) >= 0 &&
               gConexionF22.execute(QStringLiteral("CREATE TEMP TABLE ") + d->texto) >= 0;
    };
    if (!vaciar() ||
        gConexionF22.execute(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT rowid, %2 FROM main.%3")
                                 .arg(nombreEspejo(tabla), columnas, tabla)) < 0) {
        gConexionF22.clearError();
        return false;
    }
    // The caller takes the point after.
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

namespace {

// The rows written between two points, asked once for every statement that follows them, and the
// columns whose written cells were found to be amounts.
struct Ultimas {
    QString tabla;
    Punto desde, hasta;
    std::optional<std::vector<qint64>> escritas;
    QSet<QString> sanas;
};
Ultimas gUltimas;

Ultimas& ultimas(const QString& tabla, const Punto& desde, const Punto& hasta) {
    Ultimas& u = gUltimas;
    if (u.tabla != tabla || !mismoPunto(u.desde, desde) || !mismoPunto(u.hasta, hasta)) {
        u.tabla = tabla;
        u.desde = desde;
        u.hasta = hasta;
        u.escritas = escritasEntre(tabla, desde, hasta, 64);
        u.sanas.clear();
    }
    return u;
}

// Whether the written rows hold amounts only in the columns (as the statement's own check of its summed
// columns finds them): a cell that is no amount must be found by that check, which names it.
bool sanasEscritas(Ultimas& u, const QString& filas, const QStringList& columnas) {
    QStringList porRevisar;
    for (const QString& c : columnas)
        if (!u.sanas.contains(c)) porRevisar << c;
    if (porRevisar.isEmpty()) return true;
    QStringList dudosas;
    for (const QString& c : porRevisar)
        dudosas << QStringLiteral("+%1 NOT BETWEEN -999999999999999.0 AND 999999999999999.0").arg(c);
    const platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("SELECT 1 FROM main.%1 WHERE rowid IN (%2) AND (%3) LIMIT 1")
                               .arg(u.tabla, filas, dudosas.join(QStringLiteral(" OR "))));
    if (!rs.isOpen() || !rs.eof()) {
        gConexionF22.clearError();
        return false;
    }
    for (const QString& c : porRevisar) u.sanas.insert(c);
    return true;
}

}  // namespace

// Whether the table's copy shows its rows as they were at desde: it stands there, or at a later point
// of the same history with none of the table's rows written in between (an answer of a table nobody
// wrote keeps the point it was read at while the copy follows the record). Without one, one is wanted.
bool espejoEn(const QString& tabla, const Punto& desde) {
    Espejo& e = gEspejos[tabla];
    if (e.hecho && mismoPunto(e.punto, desde)) return true;
    if (!e.hecho || e.punto.historia != desde.historia || e.punto.orden < desde.orden) {
        e.querido = gAlgunaQuerida = true;
        return false;
    }
    static struct {
        QString tabla;
        Punto desde, espejo;
        bool vale = false;
    } ultima;
    if (ultima.tabla != tabla || !mismoPunto(ultima.desde, desde) || !mismoPunto(ultima.espejo, e.punto)) {
        const std::optional<std::vector<qint64>> entre = escritasEntre(tabla, desde, e.punto, 0);
        ultima = {tabla, desde, e.punto, entre && entre->empty()};
    }
    return ultima.vale;
}

bool sinEfecto(const QString& tabla, const QString& sql, const QVariantList& params, const QStringList& sumadas,
               const Punto& desde, const Punto& hasta) {
    if (!espejoEn(tabla, desde)) return false;
    Ultimas& u = ultimas(tabla, desde, hasta);
    if (!u.escritas) return false;
    if (u.escritas->empty()) return true;
    const QString filas = lista(*u.escritas);
    if (!sanasEscritas(u, filas, sumadas)) return false;
    for (const QString& origen : {nombreEspejo(tabla), QStringLiteral("main.") + tabla}) {
        const std::optional<QString> cuenta = cuentaSobre(sql, tabla, origen, filas);
        if (!cuenta) return false;
        if (ninguna(*cuenta, params) != std::optional<bool>(true)) return false;
    }
    return true;
}

namespace {

// The history mark at which the copies' tables were last found standing with their tables' declarations.
quint64 gTablasVistas = 0;

// Makes every copy's table that does not stand with its table's declaration, empty (a copy that stood in
// it is gone): one change of the temporary schema for all of them.
void asegurarTablas() {
    for (const QString& tabla : store::tablasConEspejo()) {
        const std::optional<Declaracion> d = declaracionEspejo(tabla);
        if (!d || d->hecha) continue;
        Espejo& e = gEspejos[tabla];
        const bool querido = e.querido;
        e = {};
        e.querido = querido;
        if (gConexionF22.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(nombreEspejo(tabla))) < 0 ||
            gConexionF22.execute(QStringLiteral("CREATE TEMP TABLE ") + d->texto) < 0)
            gConexionF22.clearError();
    }
    gTablasVistas = gConexionF22.historyMark();
}

}  // namespace

void actualizarEspejos() {
    // A copy wanted whose table does not stand yet (the first in this run of the program): every copy's
    // table is made now, so that the history mark moves once, not again at the next pass's start.
    bool querida = false;
    for (const QString& tabla : store::tablasConEspejo()) querida = querida || gEspejos[tabla].querido;
    if (querida && gConexionF22.historyMark() != gTablasVistas) asegurarTablas();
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

void prepararEspejos() {
    if (!gAlgunaQuerida || !store::cachesActivas() || !gConexionF22.isOpen() || !gConexionF22.inTransaction())
        return;
    // Looked at again only after the history mark moved (an opening, a rollback, a schema change):
    // what stood then still stands.
    const quint64 historia = gConexionF22.historyMark();
    if (historia != 0 && historia == gTablasVistas) return;
    asegurarTablas();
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


namespace {

// The items of a list, split at its commas outside parentheses and quotes; nothing when they do not close.
std::optional<QStringList> partes(const QString& texto) {
    QStringList r;
    int nivel = 0;
    QChar comilla;
    qsizetype desde = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (!comilla.isNull()) {
            if (c == comilla) comilla = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            comilla = c;
        } else if (c == u'[') {
            comilla = u']';
        } else if (c == u'(') {
            ++nivel;
        } else if (c == u')') {
            if (--nivel < 0) return std::nullopt;
        } else if (c == u',' && nivel == 0) {
            r << texto.mid(desde, i - desde).trimmed();
            desde = i + 1;
        }
    }
    if (nivel != 0 || !comilla.isNull()) return std::nullopt;
    r << texto.mid(desde).trimmed();
    return r;
}

// What a call of the function alone reads ("sum(x)" gives "x"); nothing when the expression is not one
// call of it, or one over DISTINCT values.
std::optional<QString> llamada(const QString& expresion, const char* funcion) {
    const QRegularExpression forma(QStringLiteral("^%1\\s*\\((.*)\\)$").arg(QLatin1String(funcion)),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(expresion);
    if (!m.hasMatch()) return std::nullopt;
    const QString dentro = m.captured(1).trimmed();
    // The parenthesis opened after the name closes at the end, not before ("sum(a) + sum(b)").
    const std::optional<QStringList> p = partes(QStringLiteral("(%1)").arg(dentro));
    if (!p || p->size() != 1) return std::nullopt;
    int nivel = 0;
    for (const QChar c : dentro) {
        if (c == u'(') ++nivel;
        if (c == u')' && --nivel < 0) return std::nullopt;
    }
    static const QRegularExpression distinta(QStringLiteral("^distinct\\b"), QRegularExpression::CaseInsensitiveOption);
    if (dentro.isEmpty() || dentro.contains(distinta)) return std::nullopt;
    return dentro;
}

// A column named alone ("EDAXX.IDU" or "IDU"), by its name in capitals; empty for anything else.
QString columnaSola(const QString& expresion) {
    static const QRegularExpression forma(QStringLiteral("^(?:\\w+\\.)?(\\w+)$"));
    const QRegularExpressionMatch m = forma.match(expresion);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

constexpr double kSinCota = 9e99;            // the size of a value that is no whole amount
constexpr double kOtros = 4294967296.0;     // 2^32: how many values other than integers, in the counts

// The helper columns of a sum: the sizes of its amounts added (kSinCota for a value that is no whole
// amount of at most 15 digits), and how many integers and (times kOtros) other values it adds.
QString ayudas(const QString& e) {
    return QStringLiteral(
               ", total(CASE WHEN typeof(%1) = 'null' THEN 0 WHEN typeof(%1) IN ('integer', 'real') AND "
               "abs((%1) * 1.0) <= 999999999999999.0 AND (%1) = CAST((%1) AS INTEGER) THEN abs((%1) * 1.0) "
               "ELSE 9e99 END), total(CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'integer' THEN 1 ELSE "
               "4294967296 END)")
        .arg(e);
}

// The rows recorded between two points, bound first (?1 to ?3); the statement's own values follow.
QString escritasSobre(const QString& origen) {
    // Not through an index of the table: SQLite, not knowing how few rows the record names, would
    // rather read those of a key the statement's condition names through its index.
    return QStringLiteral("SELECT * FROM %1 NOT INDEXED WHERE rowid IN (SELECT Fila FROM main.%2 WHERE Tabla = ?1 AND "
                          "Orden > ?2 AND Orden <= ?3)")
        .arg(origen, registro());
}

std::optional<PlanSumas> hacerPlan(const QString& sql) {
    static const QRegularExpression desde(QStringLiteral("\\bfrom\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression select(QStringLiteral("\\bselect\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression prohibido(
        QStringLiteral("\\b(join|having|union|intersect|except|limit|offset|distinct|over|window|rowid|oid|"
                       "_rowid_|min|max|avg|total|group_concat)\\b|\\?\\d|[:@$]"),
        QRegularExpression::CaseInsensitiveOption);
    if (sql.count(desde) != 1 || sql.count(select) != 1 || sql.contains(prohibido)) return std::nullopt;
    static const QRegularExpression forma(
        QStringLiteral("^\\s*select\\s+(.*)(\\bfrom\\s+)(\\w+)(?=\\s*$|\\s+(where|group|order)\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = forma.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    PlanSumas plan;
    for (const QString& t : store::tablasConEspejo())
        if (t.compare(m.captured(3), Qt::CaseInsensitive) == 0) plan.tabla = t;
    if (plan.tabla.isEmpty() || m.captured(1).contains(u'?')) return std::nullopt;
    plan.lista = sql.left(m.capturedStart(2)).trimmed();
    plan.alias = m.captured(3);
    plan.resto = sql.mid(m.capturedEnd(3));
    // The columns it groups by, each named alone.
    static const QRegularExpression grupos(
        QStringLiteral("\\bgroup\\s+by\\s+(.*?)(?=\\s+order\\s+by\\b|\\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList claves, comoEscritas;
    if (const QRegularExpressionMatch g = grupos.match(plan.resto); g.hasMatch()) {
        const std::optional<QStringList> p = partes(g.captured(1));
        if (!p) return std::nullopt;
        for (const QString& c : *p) {
            const QString nombre = columnaSola(c);
            if (nombre.isEmpty()) return std::nullopt;
            claves << nombre;
            comoEscritas << c;
        }
        plan.agrupada = true;
    }
    const std::optional<QStringList> items = partes(m.captured(1));
    if (!items) return std::nullopt;
    static const QRegularExpression alias(QStringLiteral("^(.*\\S)(?:\\s+|(?<=\\)))as\\s+(\\w+|\"[^\"]*\")$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QStringList vistas;
    bool suma = false;
    QString ayuda;
    for (const QString& item : *items) {
        const QRegularExpressionMatch a = alias.match(item);
        const QString e = a.hasMatch() ? a.captured(1).trimmed() : item;
        PlanSumas::Columna c;
        if (const auto s = llamada(e, "sum")) {
            c = {PlanSumas::Suma, *s};
            ayuda += ayudas(*s);
            suma = true;
        } else if (const auto n = llamada(e, "count")) {
            c = {PlanSumas::Cuenta, *n};
        } else {
            const QString nombre = columnaSola(e);
            if (nombre.isEmpty() || !claves.contains(nombre)) return std::nullopt;
            c = {PlanSumas::Clave, nombre};
            vistas << nombre;
        }
        plan.columnas.push_back(c);
    }
    if (!suma) return std::nullopt;
    // The groups' order stays while their keys do: an order by anything else (a sum) could change.
    static const QRegularExpression orden(QStringLiteral("\\border\\s+by\\s+(.*)$"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression sentido(QStringLiteral("\\s+(asc|desc)$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch o = orden.match(plan.resto); o.hasMatch() && plan.agrupada) {
        const std::optional<QStringList> p = partes(o.captured(1));
        if (!p) return std::nullopt;
        for (QString c : *p)
            if (!claves.contains(columnaSola(c.remove(sentido).trimmed()))) return std::nullopt;
    }
    // Each group is told by its keys: those the answer shows, and the others among the helper columns.
    const int antesDeClaves = plan.propias() + 2 * plan.sumas();
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const qsizetype vista = vistas.indexOf(claves[i]);
        if (vista >= 0) {
            for (int c = 0, n = 0; c < plan.propias(); ++c)
                if (plan.columnas[size_t(c)].tipo == PlanSumas::Clave && n++ == vista) plan.claves.push_back(c);
        } else {
            plan.claves.push_back(antesDeClaves + plan.ocultas++);
            ayuda += QStringLiteral(", ") + comoEscritas[i];
        }
    }
    plan.ayudas = ayuda + QStringLiteral(", count(*)");
    plan.aumentada = plan.lista + plan.ayudas + u' ' + sql.mid(m.capturedStart(2));
    return plan;
}

// A cell holding the value, its text or bytes kept in datos.
platform::db::Recordset::Cell celda(const QVariant& v, platform::db::Recordset::Data& datos) {
    using Cell = platform::db::Recordset::Cell;
    Cell c;
    if (v.isNull() || !v.isValid()) return c;
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
            c.type = Cell::Integer;
            c.integer = v.toLongLong();
            break;
        case QMetaType::Double:
            c.type = Cell::Real;
            c.real = v.toDouble();
            break;
        case QMetaType::QByteArray:
            c.type = Cell::Blob;
            c.item = qsizetype(datos.blobs.size());
            datos.blobs.push_back(v.toByteArray());
            break;
        default:
            c.type = Cell::Text;
            c.item = qsizetype(datos.texts.size());
            datos.texts.push_back(v.toString());
            break;
    }
    return c;
}

std::optional<double> numeroDe(const platform::db::Recordset& rs, int i) {
    if (rs.fieldIsNull(i)) return 0.0;
    return rs.fieldNumber(i);
}

// The same value: the same type and the same bits or characters.
bool identicos(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId() || a.isNull() != b.isNull()) return false;
    if (a.typeId() == QMetaType::Double) return std::bit_cast<quint64>(a.toDouble()) == std::bit_cast<quint64>(b.toDouble());
    return a == b;
}

}  // namespace

QString PlanSumas::sobre(const QString& origen) const {
    return lista + ayudas + QStringLiteral(" FROM (%1) AS %2").arg(escritasSobre(origen), alias) + resto;
}

std::shared_ptr<const PlanSumas> planSumas(const QString& sql) {
    // Statements built with their values in the text would pile up: past this many they start again
    // (an answer keeps its own plan).
    static QHash<QString, std::shared_ptr<const PlanSumas>> planes;
    auto it = planes.constFind(sql);
    if (it == planes.cend()) {
        if (planes.size() >= 4096) planes.clear();
        std::optional<PlanSumas> plan = hacerPlan(sql);
        it = planes.insert(sql, plan ? std::make_shared<const PlanSumas>(std::move(*plan)) : nullptr);
    }
    return *it;
}

platform::db::Recordset propias(const PlanSumas& plan, const platform::db::Recordset& completa) {
    platform::db::Recordset rs = completa;
    const int n = plan.propias(), todas = completa.fieldCount();
    if (todas < n) return {};
    QStringList nombres, tablas, origenes;
    for (int i = 0; i < n; ++i) {
        nombres << completa.fieldName(i);
        tablas << completa.fieldTable(i);
        origenes << completa.fieldColumn(i);
    }
    auto datos = std::make_shared<platform::db::Recordset::Data>();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        for (int i = 0; i < n; ++i) datos->cells.push_back(celda(rs.field(i), *datos));
    platform::db::Recordset r;
    r.setData(std::make_shared<const platform::db::Recordset::Columns>(nombres, tablas, origenes), datos);
    return r;
}


std::optional<platform::db::Recordset> sumasAlDia(const PlanSumas& plan, const QVariantList& params,
                                                  const QStringList& sumadas,
                                                  const platform::db::Recordset& completa, const Punto& desde,
                                                  const Punto& hasta) {
    if (!espejoEn(plan.tabla, desde)) return std::nullopt;
    const int todas = plan.completas();
    if (!completa.isOpen() || completa.fieldCount() != todas) return std::nullopt;
    Ultimas& u = ultimas(plan.tabla, desde, hasta);
    if (!u.escritas) return std::nullopt;
    if (u.escritas->empty()) return completa;
    if (!sanasEscritas(u, lista(*u.escritas), sumadas)) return std::nullopt;
    // The written rows' parts, as they were (-1) and as they are (+1).
    const QVariantList valores = parametros(plan.tabla, desde, hasta) + params;
    std::vector<std::pair<int, platform::db::Recordset>> partes;
    for (const auto& [signo, origen] : {std::pair{-1, nombreEspejo(plan.tabla)},
                                        std::pair{1, QStringLiteral("main.") + plan.tabla}}) {
        platform::db::Recordset rs = gConexionF22.query(plan.sobre(origen), valores);
        if (!rs.isOpen() || rs.fieldCount() != todas) {
            gConexionF22.clearError();
            return std::nullopt;
        }
        partes.emplace_back(signo, std::move(rs));
    }
    // The kept rows, and for each what the written rows take out and put in.
    std::vector<QVariantList> filas;
    for (platform::db::Recordset k = completa; !k.eof(); k.moveNext()) {
        QVariantList f;
        for (int i = 0; i < todas; ++i) f << k.field(i);
        filas.push_back(std::move(f));
    }
    if (!plan.agrupada && filas.size() != 1) return std::nullopt;
    struct Cambio {
        // By column: what the value, the integers and the other values added change by, and the sizes
        // of the amounts taken out and put in.
        std::vector<double> valor, enteros, otros, cotaQuitada, cotaPuesta;
        double quitadas = 0, puestas = 0;  // rows of the group
    };
    std::vector<std::optional<Cambio>> cambios(filas.size());
    const int propias = plan.propias();
    for (auto& [signo, rs] : partes) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const std::optional<double> cuantas = numeroDe(rs, todas - 1);
            if (!cuantas) return std::nullopt;
            if (*cuantas == 0) continue;  // a statement with no GROUP BY answers its one row over no rows
            // The kept group of the same keys, spelled the same.
            size_t g = 0;
            if (plan.agrupada) {
                g = filas.size();
                for (size_t i = 0; i < filas.size() && g == filas.size(); ++i) {
                    bool igual = true;
                    for (const int c : plan.claves) igual = igual && identicos(filas[i][c], rs.field(c));
                    if (igual) g = i;
                }
                if (g == filas.size()) return std::nullopt;
            }
            if (!cambios[g]) {
                Cambio n;
                n.valor.assign(size_t(todas), 0.0);
                n.enteros = n.otros = n.cotaQuitada = n.cotaPuesta = n.valor;
                cambios[g] = n;
            }
            Cambio& ch = *cambios[g];
            (signo < 0 ? ch.quitadas : ch.puestas) += *cuantas;
            int s = propias;
            for (int c = 0; c < propias; ++c) {
                const PlanSumas::Tipo tipo = plan.columnas[size_t(c)].tipo;
                if (tipo == PlanSumas::Clave) continue;
                const std::optional<double> v = numeroDe(rs, c);
                if (!v) return std::nullopt;
                ch.valor[size_t(c)] += signo * *v;
                if (tipo != PlanSumas::Suma) continue;
                const std::optional<double> cota = numeroDe(rs, s), tipos = numeroDe(rs, s + 1);
                if (!cota || !tipos) return std::nullopt;
                const double otros = std::floor(*tipos / kOtros);
                (signo < 0 ? ch.cotaQuitada : ch.cotaPuesta)[size_t(c)] += *cota;
                ch.enteros[size_t(c)] += signo * (*tipos - otros * kOtros);
                ch.otros[size_t(c)] += signo * otros;
                s += 2;
            }
        }
    }
    // Each changed row anew.
    auto datos = std::make_shared<platform::db::Recordset::Data>();
    for (size_t g = 0; g < filas.size(); ++g) {
        QVariantList& f = filas[g];
        if (cambios[g]) {
            const Cambio& ch = *cambios[g];
            const double cuantas = f[todas - 1].toDouble() - ch.quitadas + ch.puestas;
            // A group that loses rows may lose the one whose keys it shows; one left with none is gone.
            if (cuantas < 0 || (plan.agrupada && ch.quitadas > ch.puestas) || (plan.agrupada && cuantas == 0))
                return std::nullopt;
            f[todas - 1] = qlonglong(cuantas);
            int s = propias;
            for (int c = 0; c < propias; ++c) {
                const PlanSumas::Tipo tipo = plan.columnas[size_t(c)].tipo;
                if (tipo == PlanSumas::Clave) continue;
                const double kept = f[c].isNull() ? 0.0 : f[c].toDouble();
                if (tipo == PlanSumas::Cuenta) {
                    f[c] = qlonglong(kept + ch.valor[size_t(c)]);
                    continue;
                }
                const double cota = f[s].toDouble(), tipos = f[s + 1].toDouble();
                const double otrosAntes = std::floor(tipos / kOtros);
                const double enteros = tipos - otrosAntes * kOtros + ch.enteros[size_t(c)];
                const double otros = otrosAntes + ch.otros[size_t(c)];
                // Exact while every amount is whole and their sizes, those put in too, add to under 2^52:
                // every partial sum, in any order, is then a whole number a double holds.
                if (!(cota + ch.cotaPuesta[size_t(c)] < kCotaExacta) || enteros < 0 || otros < 0)
                    return std::nullopt;
                const double valor = kept + ch.valor[size_t(c)] + 0.0;
                if (enteros + otros == 0)
                    f[c] = QVariant();
                else if (otros == 0)
                    f[c] = qlonglong(valor);
                else
                    f[c] = valor;
                f[s] = cota - ch.cotaQuitada[size_t(c)] + ch.cotaPuesta[size_t(c)];
                f[s + 1] = (otros * kOtros) + enteros;
                s += 2;
            }
        }
        for (int i = 0; i < todas; ++i) datos->cells.push_back(celda(f[i], *datos));
    }
    QStringList nombres, tablas, origenes;
    for (int i = 0; i < todas; ++i) {
        nombres << completa.fieldName(i);
        tablas << completa.fieldTable(i);
        origenes << completa.fieldColumn(i);
    }
    platform::db::Recordset r;
    r.setData(std::make_shared<const platform::db::Recordset::Columns>(nombres, tablas, origenes), datos);
    return r;
}

}  // namespace engine::filas_escritas
