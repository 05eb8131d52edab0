#pragma once
// Walks of a worksheet table kept row by row. The file's triggers record every row written to the
// table (store::kTablaFilasEscritasF22), whoever writes it; a walk that keeps the rows it read, each
// under its rowid, reads again after a write only the rows recorded since, and adds them up with the
// others in the order a whole walk adds them: the totals are those of a whole walk, to the last bit.
// The whole table is read instead whenever the record cannot tell what changed: outside a transaction,
// when the connection's history mark moved (an opening, a rollback, a schema change), when the record
// was cut past what the walk saw or lacks entries, when its triggers are not the sound ones, and when
// more rows were written than a whole read costs.
#include <QString>
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/AccesoMotor.h"
#include "platform/db/Db.h"

namespace engine::filas_escritas {

// Where the record stood at a look: the connection's history mark then, the record's last entry and
// that entry's own random mark (each entry gets one as it is written): a record emptied and numbered
// from an earlier entry again holds, under the same number, an entry of another mark.
struct Punto {
    quint64 historia = 0;
    qint64 orden = -1;  // -1: no walk kept
    qint64 marca = 0;   // 0: the record held no entry
};

// The point now, inside a transaction (whose snapshot the rows are read in); nothing outside one, with
// the caches off (store::cachesActivas) or when the record cannot be read. The record is looked at again
// only when it may have moved since the last look: a write of it or of its sequence here, a commit of
// another connection, a rollback or a schema change.
std::optional<Punto> ahora();
// Whether every write of the table is recorded: the record and the table's three triggers as the
// upgrade makes them, no unique key beside the rowid (a REPLACE would delete a row unrecorded) and no
// column named as the rowid.
bool seguida(const QString& tabla);
// The rows of the table recorded between two points of one history mark, ascending and each once;
// nothing when the record lacks an entry between them, no longer holds the entry the first point saw
// last (emptied, cut past it, numbered again), or they are more than `tope`.
std::optional<std::vector<qint64>> escritasEntre(const QString& tabla, const Punto& desde, const Punto& hasta,
                                                 size_t tope);
// What selects, after a walk's own condition, the rows recorded between two points (bind parametros).
QString condicionEscritas();
QVariantList parametros(const QString& tabla, const Punto& desde, const Punto& hasta);
// At the end of a pass, inside its transaction: the record keeps its last entries only.
void podar();

// The rows of a walk, each under its rowid, ascending, and where the record stood when they were read.
template <class Fila>
struct Filas {
    Punto punto;
    std::vector<qint64> ids;
    std::vector<Fila> filas;
};

// What bringing a walk's rows up to date changed: they were read whole, or these rows were replaced,
// removed or added (each as it was and as it is, in rowid order).
template <class Fila>
struct Cambios {
    bool entera = false;
    std::vector<std::pair<std::optional<Fila>, std::optional<Fila>>> filas;
};

namespace detail {
// The rows read (ids, filas) in place of the recorded ones (escritas) among those kept: a recorded row
// not read back no longer is one of the walk's.
template <class Fila>
void mezclar(Filas<Fila>& g, const std::vector<qint64>& escritas, std::vector<qint64>& ids,
             std::vector<Fila>& filas) {
    // Each row written kept and read back: replaced where it stands.
    if (ids.size() == escritas.size()) {
        std::vector<size_t> donde;
        donde.reserve(ids.size());
        for (const qint64 id : ids) {
            const auto it = std::lower_bound(g.ids.begin(), g.ids.end(), id);
            if (it == g.ids.end() || *it != id) break;
            donde.push_back(size_t(it - g.ids.begin()));
        }
        if (donde.size() == ids.size()) {
            for (size_t i = 0; i < donde.size(); ++i) g.filas[donde[i]] = std::move(filas[i]);
            return;
        }
    }
    Filas<Fila> n;
    n.ids.reserve(g.ids.size() + ids.size());
    n.filas.reserve(g.ids.size() + ids.size());
    size_t i = 0, j = 0;
    while (i < g.ids.size() || j < ids.size()) {
        if (j == ids.size() || (i < g.ids.size() && g.ids[i] < ids[j])) {
            if (!std::binary_search(escritas.begin(), escritas.end(), g.ids[i])) {
                n.ids.push_back(g.ids[i]);
                n.filas.push_back(std::move(g.filas[i]));
            }
            ++i;
        } else {
            if (i < g.ids.size() && g.ids[i] == ids[j]) ++i;
            n.ids.push_back(ids[j]);
            n.filas.push_back(std::move(filas[j]));
            ++j;
        }
    }
    g.ids = std::move(n.ids);
    g.filas = std::move(n.filas);
}
}  // namespace detail

// The walk's rows as the table holds them now. sql selects them ("select <columns>, rowid from T where
// <condition>": the rowid last, the condition last) with params; leer reads the current row into a Fila
// (and may raise ErrorMotor: nothing read then is kept). A whole read comes in rowid order, the order
// the rows were written in and the one every walk of them has always had.
template <class Fila, class Leer>
const std::vector<Fila>& alDia(Filas<Fila>& g, const QString& tabla, const QString& sql,
                               const QVariantList& params, Leer leer, Cambios<Fila>* cambios = nullptr) {
    if (cambios) *cambios = {};
    const std::optional<Punto> p = ahora();
    const auto leerFilas = [&](const QString& texto, const QVariantList& valores, std::vector<qint64>& ids,
                               std::vector<Fila>& filas) {
        platform::db::Recordset rs = consulta(texto, valores);
        const int columna = rs.fieldCount() - 1;
        for (; !rs.eof(); rs.moveNext()) {
            ids.push_back(qint64(rs.fieldNumber(columna).value_or(0)));
            filas.push_back(leer(rs));
        }
    };
    if (p && g.punto.orden >= 0 && g.punto.historia == p->historia) {
        // The same last entry, by its number and its own mark: a number seen before its entry (another
        // desk's, not yet committed) reads without one.
        if (g.punto.orden == p->orden && g.punto.marca == p->marca) return g.filas;
        if (const auto escritas =
                escritasEntre(tabla, g.punto, *p, std::max<size_t>(64, g.ids.size() / 8))) {
            std::vector<qint64> ids;
            std::vector<Fila> filas;
            leerFilas(sql + condicionEscritas() + QStringLiteral(" order by rowid"),
                      params + parametros(tabla, g.punto, *p), ids, filas);
            if (cambios)
                for (const qint64 id : *escritas) {
                    const auto antes = std::lower_bound(g.ids.begin(), g.ids.end(), id);
                    const auto ahora = std::lower_bound(ids.begin(), ids.end(), id);
                    std::optional<Fila> era, es;
                    if (antes != g.ids.end() && *antes == id) era = g.filas[size_t(antes - g.ids.begin())];
                    if (ahora != ids.end() && *ahora == id) es = filas[size_t(ahora - ids.begin())];
                    if (era || es) cambios->filas.emplace_back(std::move(era), std::move(es));
                }
            detail::mezclar(g, *escritas, ids, filas);
            g.punto = *p;
            return g.filas;
        }
    }
    g = {};
    if (cambios) cambios->entera = true;
    leerFilas(sql + QStringLiteral(" order by rowid"), params, g.ids, g.filas);
    // Kept only when a later walk can follow the record from here.
    if (p && seguida(tabla)) g.punto = *p;
    return g.filas;
}

// Totals a walk adds up from its rows, kept beside them, and whether they can be changed a row at a
// time. While every amount the rows add is a whole number and the sum of their sizes (cota) stays under
// 2^52 (half the whole numbers a double holds exactly: the bound is itself added up with rounding), every
// partial total is exact: the totals are the same in any order of adding, and a row's part can be taken
// out of them and another's put in without a walk of every row. Otherwise they are added up again in
// the rows' order, as a whole walk adds them.
template <class Totales>
struct Suma {
    Totales total{};
    bool exacta = false;
    double cota = 0;
};
inline constexpr double kCotaExacta = 4503599627370496.0;  // 2^52

// The totals of the rows after cambios (from alDia) changed them. sumar(Totales&, std::span<const Fila>)
// adds rows in their order; entera(const Fila&, double& cota) says whether every amount a row adds is
// whole, their sizes added to cota; restar(Totales&, const Totales&) takes a row's part out. Whatever the
// totals were added up under besides the rows (the readjustment factors) is the caller's: s.exacta =
// false when it changed.
template <class Totales, class Fila, class Sumar, class Entera, class Restar>
const Totales& sumaAlDia(Suma<Totales>& s, const std::vector<Fila>& filas, const Cambios<Fila>& cambios,
                         Sumar sumar, Entera entera, Restar restar) {
    if (s.exacta && !cambios.entera) {
        double cota = s.cota;
        bool enteras = true;
        for (const auto& [era, es] : cambios.filas)
            if (es && !entera(*es, cota)) enteras = false;
        if (enteras && cota < kCotaExacta) {
            Totales t = s.total;
            for (const auto& [era, es] : cambios.filas) {
                if (era) {
                    Totales parte{};
                    sumar(parte, std::span<const Fila>(&*era, 1));
                    restar(t, parte);
                }
                if (es) sumar(t, std::span<const Fila>(&*es, 1));
            }
            s.total = t;
            s.cota = cota;
            return s.total;
        }
    }
    s = {};
    sumar(s.total, std::span<const Fila>(filas));
    bool enteras = true;
    for (const Fila& f : filas) enteras = entera(f, s.cota) && enteras;
    s.exacta = enteras && s.cota < kCotaExacta;
    return s.total;
}

}  // namespace engine::filas_escritas

namespace engine::filas_escritas {

// Copies of the capital-income worksheet tables (store::tablasConEspejo), kept in the connection's own
// temporary schema as they stood at a point of the record: the rows a later write replaced are read
// there as they were. A sum asked of SQLite over such a table holds after rows were written when none
// of those rows, as they were or as they are, is among the rows it reads (its condition): then the rows
// it adds up are the same ones.

// Whether the rows of the table recorded between the two points leave the answer of the statement (and
// its values) as it was: the copy stands at desde, the record tells every row written, none of them
// matches the statement's condition before or after, and no column it sums holds, in a written row, a
// cell that is no amount (which the statement's own check must find and name). False when it cannot
// tell: a statement reading the table other than through one plain FROM, a HAVING, a value bound before
// the FROM. Without a copy at desde, one is made at the end of the pass.
bool sinEfecto(const QString& tabla, const QString& sql, const QVariantList& params, const QStringList& sumadas,
               const Punto& desde, const Punto& hasta);
// At the end of a pass, inside its transaction (podar does it): each copy is brought to the point now by
// the rows recorded since, or made whole where one was wanted and none stood at that point.
void actualizarEspejos();
// At the start of a pass, inside its transaction, before anything is read: the copies' tables stand
// (empty until a pass wants them) with their tables' declarations, once a pass of this run of the
// program wanted a copy (a program whose capital-income tables nobody else writes makes none). Making a
// table in the temporary schema moves the connection's history mark, which drops what the program keeps
// in memory: made here, after an opening, a rollback or a schema change already dropped it, it drops
// nothing more, and the copy made later is only filled.
void prepararEspejos();

// A statement of sums over one such table that follows the rows written by adding and subtracting:
// "SELECT <list> FROM <table> [WHERE ...] [GROUP BY <columns>] [ORDER BY ...]" whose list holds only
// sum(...), count(...) and columns it groups by, read through one plain FROM. Its answer is read whole
// with helper columns after its own (see aumentada): for each sum, the sizes of its amounts added (or a
// size past every bound when one of them is not a whole amount of at most 15 digits) and how many of
// them are integers and how many other values; then the keys it groups by that its list does not show;
// last, the rows counted. With
// those kept beside the answer, the answer after rows were written is the kept one minus the written
// rows' parts as they were (the copy) plus their parts as they are, exactly as SQLite adds them: the
// same number, Null where no amount is left, an integer where every amount is one.
struct PlanSumas {
    enum Tipo { Clave, Suma, Cuenta };
    struct Columna {
        Tipo tipo = Clave;
        QString expresion;  // what the sum or count reads
    };
    QString tabla;
    std::vector<Columna> columnas;  // the statement's own, in order
    bool agrupada = false;
    QString lista;   // "SELECT" and its list as written, up to its FROM
    QString alias;   // the table's name as written
    QString resto;   // after the table's name
    QString ayudas;  // the helper columns, each after a comma
    // The statement with the helper columns, and the same over only origen's rows recorded between two
    // points, read under the table's name: bind the table, the two points' entries (parametros), then
    // the statement's own values.
    QString aumentada;
    QString sobre(const QString& origen) const;
    int propias() const { return int(columnas.size()); }
    int sumas() const {
        return int(std::count_if(columnas.begin(), columnas.end(), [](const Columna& c) { return c.tipo == Suma; }));
    }
    // Where each key the statement groups by stands in the answer with the helper columns: the answer's
    // own column, or one after the sums' helpers for a key it does not show (ocultas of them).
    std::vector<int> claves;
    int ocultas = 0;
    // The answer's columns with the helper ones.
    int completas() const { return propias() + 2 * sumas() + ocultas + 1; }
};
// The plan of the statement, the same for its text from one call to the next; nullptr when it is not
// one of them (another table, another shape, a HAVING, a LIMIT, a DISTINCT, a value bound in its list).
std::shared_ptr<const PlanSumas> planSumas(const QString& sql);
// The statement's own columns of an answer read with the helper columns.
platform::db::Recordset propias(const PlanSumas& plan, const platform::db::Recordset& completa);
// The answer (helper columns too) after the rows recorded between the two points were written, from
// the one kept at desde; nothing when that cannot be exact: the copy not at desde, the record unable to
// tell the rows or holding too many, an amount that is not whole (or of more than 15 digits) among the
// kept rows or the written ones, sizes adding to 2^52 or more, a group that comes or goes or loses rows
// (which of its rows shows its key is SQLite's pick), a key written in another spelling than the kept.
// sumadas: the columns the statement's own check finds sound before it sums them (as for sinEfecto).
std::optional<platform::db::Recordset> sumasAlDia(const PlanSumas& plan, const QVariantList& params,
                                                  const QStringList& sumadas,
                                                  const platform::db::Recordset& completa, const Punto& desde,
                                                  const Punto& hasta);

}  // namespace engine::filas_escritas
