/*
 * Builds and runs the SQL that reads, deletes, inserts and updates the rows a ConjuntoFilas
 * declares. Names pass valida or identificador before they enter a statement, and values are bound
 * in the order of their placeholders. sqlSelect fixes the field order, and the reads by identity
 * edit its text, so a change to its shape reaches them too. Rows are read whole, or in two steps:
 * identities first, then chosen rows. The writes stop at the first failure; actualizarFilaPorItem
 * uses a Transaccion of its own, while the others leave that to their caller.
 */
#include "worksheets/framework/ConjuntoFilas.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

#include "platform/db/Db.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaccion.h"
#include "store/F22Schema.h"

namespace worksheets {
namespace conjuntofilas_detail {

// A null name fails like a malformed one, so an optional column has to be tested for null before
// it is checked here, as valida does with numItem and id.
bool identificador(const char* nombre) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return nombre && re.match(QLatin1String(nombre)).hasMatch();
}

// An empty list passes: sqlDelete relies on that when it calls valida with no data columns.
bool identificadores(const QStringList& nombres) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const QString& n : nombres)
        if (!re.match(n).hasMatch()) return false;
    return true;
}

// "WHERE K1 = ? AND K2 = ?" plus the kept-out item number; "" for a whole table.
QString donde(const ConjuntoFilas& cf) {
    QStringList partes;
    for (const char* k : cf.claves) partes << QStringLiteral("%1 = ?").arg(QLatin1String(k));
    // The IS NULL half keeps rows without an item number: in SQL, NULL <> ? is not true, so the
    // comparison alone would drop them. One arg call fills both %1 marks, and a single value is
    // bound.
    if (cf.excluirNumItem && cf.numItem)
        partes << QStringLiteral("(%1 IS NULL OR %1 <> ?)").arg(QLatin1String(cf.numItem));
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

// Gives exactly one value for each placeholder of donde, in the same order, so the two must change
// together. Missing key values become null strings and extra ones are cut: with two keys and one
// value given, the list is that value, a null string and then the excluded item number, if there
// is one.
QVariantList parametrosDonde(const ConjuntoFilas& cf, const QVariantList& valoresClave) {
    QVariantList p = valoresClave;
    while (p.size() < qsizetype(cf.claves.size())) p << QString();
    p = p.mid(0, qsizetype(cf.claves.size()));
    if (cf.excluirNumItem && cf.numItem) p << QString::fromLatin1(cf.excluirNumItem);
    return p;
}

// The column that names each row for a read in parts: the declared identity where the rows have one
// (a table numbered by its own counter, whose rows the server numbers by that column alone: it keeps no
// other row number there, and SQLite's rowid is that counter), else SQLite's rowid.
QString identidadFila(const ConjuntoFilas& cf) {
    return cf.id ? QString::fromLatin1(cf.id) : QStringLiteral("rowid");
}

}  // namespace conjuntofilas_detail

// Pads on the left: 7 gives "007" and 1000 stays "1000". The -1 of numeroPara is a signal and not
// a number; passed here it would come out as "0-1", so callers test for it first.
QString ConjuntoFilas::textoNumItem(int n) {
    const QString t = QString::number(n);
    return t.size() >= 3 ? t : QString(3 - t.size(), u'0') + t;
}

int ConjuntoFilas::numeroPara(int filaGrilla, int posicion, int guardadas, int mayorCargado,
                              bool cargada) const {
    switch (numeracion) {
        case Numeracion::SinNumItem:
            return -1;
        case Numeracion::PorFila:
            return filaGrilla;
        case Numeracion::PorPosicion:
            return posicion;
        case Numeracion::Contador:
            // guardadas counts the rows saved before this one: with inicio 2, the first row gets 2
            // and the next 3.
            return inicio + guardadas;
        case Numeracion::Constante:
            return inicio;
        case Numeracion::DesdeMayorCargado:
            // With 7 as the highest number loaded, a new row gets 8. The caller has to raise
            // mayorCargado after each new row, or the next one gets 8 again.
            return cargada ? -1 : mayorCargado + 1;
        case Numeracion::PorInstitucion:
            return -1;
    }
    return -1;
}

// The check every statement builder here runs before joining names into SQL. excluirNumItem and
// the values of constantes are not held to the identifier pattern because they are bound as
// parameters, though a constant's value must not be null.
bool ConjuntoFilas::valida(const QStringList& campos) const {
    using namespace conjuntofilas_detail;
    if (!identificador(tabla) || !identificadores(campos)) return false;
    for (const char* k : claves)
        if (!identificador(k)) return false;
    if (numItem && !identificador(numItem)) return false;
    if (id && !identificador(id)) return false;
    for (const auto& [campo, valor] : constantes)
        if (!identificador(campo) || !valor) return false;
    if (orden) {
        // Each piece between commas must be a column, alone or followed by ASC or DESC in either
        // case: "FECHA desc, NUMITEM" passes, while "A,,B" fails on its empty middle piece and "A
        // DESC X" on its three words.
        for (const QString& o : QString::fromLatin1(orden).split(u',')) {
            const QStringList partes = o.simplified().split(u' ');
            if (partes.isEmpty() || partes.size() > 2 || !identificadores({partes[0]})) return false;
            if (partes.size() == 2 && partes[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0 &&
                partes[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                return false;
        }
    }
    return true;
}

QString ConjuntoFilas::sqlSelect(const QStringList& campos) const {
    if (!valida(campos)) return {};
    QStringList cols;
    // NULL stands in for an undeclared identity or item number so that the positions hold: field 0
    // is the identity, field 1 the item number, and the data columns start at 2. The functions
    // that cut this text at its second comma depend on both being there.
    cols << (id ? QString::fromLatin1(id) : QStringLiteral("NULL"));
    cols << (numItem ? QString::fromLatin1(numItem) : QStringLiteral("NULL"));
    cols << campos;
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), QLatin1String(tabla));
    sql += conjuntofilas_detail::donde(*this);
    // A declared order replaces the item number altogether; with neither, the statement has no
    // ORDER BY and the row order is up to the database.
    if (orden)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(orden);
    else if (numItem)
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(numItem);
    return sql;
}

// Shares its condition with sqlSelect, so a replacement deletes the same rows a read returns and a
// kept-out item survives. With no keys and no kept-out item, it covers the whole table.
QString ConjuntoFilas::sqlDelete() const {
    if (!valida({})) return {};
    return QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)) + conjuntofilas_detail::donde(*this);
}

QString ConjuntoFilas::sqlInsert(const QStringList& campos) const {
    if (!valida(campos)) return {};
    QStringList cols;
    // Column order is keys, item number, data columns, constants. reemplazarFilas binds its values
    // in this order, so a change here needs the same change there.
    for (const char* k : claves) cols << QString::fromLatin1(k);
    if (numItem) cols << QString::fromLatin1(numItem);
    cols << campos;
    for (const auto& c : constantes) cols << QString::fromLatin1(c.first);
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(tabla), cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

QString ConjuntoFilas::sqlUpdatePorId(const QStringList& campos) const {
    // Without data columns the SET list would be empty and the SQL malformed, so no statement is
    // given.
    if (!id || campos.isEmpty() || !valida(campos)) return {};
    QStringList sets;
    // The placeholders run through the data columns first and the identity last, which is how
    // actualizarFilasPorId binds them.
    for (const QString& c : campos) sets << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
        .arg(QLatin1String(tabla), sets.join(QStringLiteral(", ")), QLatin1String(id));
}

platform::db::Recordset consultarFilas(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                       const QVariantList& valoresClave, const QStringList& campos) {
    const QString sql = cf.sqlSelect(campos);
    // An empty statement means a name was refused: nothing runs and the caller gets a default
    // record set.
    if (sql.isEmpty()) return {};
    return cn.query(sql, conjuntofilas_detail::parametrosDonde(cf, valoresClave));
}

namespace conjuntofilas_detail {
// The statement read through the table's index of the key and the order where it has one (the
// condition only such an index names): the same rows in the same order, with no sort of the rows. Rows
// of a declared identity have no such index, and their table no rowid of its own on the server: their
// statement stays as it is.
QString enOrden(const ConjuntoFilas& cf, QString sql) {
    if (cf.id) return sql;
    const qsizetype orden = sql.indexOf(QLatin1String(" ORDER BY "));
    // The condition goes before ORDER BY, or at the end when there is none, joined with AND if
    // donde already wrote a WHERE. It adds no placeholder, so the parameters of the plain
    // statement serve this one unchanged.
    sql.insert(orden < 0 ? sql.size() : orden,
               (donde(cf).isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                   QLatin1String(store::kFilasEnOrden));
    return sql;
}
}  // namespace conjuntofilas_detail

platform::db::Recordset consultarFilasEnOrden(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                              const QVariantList& valoresClave, const QStringList& campos) {
    const QString sql = cf.sqlSelect(campos);
    if (sql.isEmpty()) return {};
    const QVariantList p = conjuntofilas_detail::parametrosDonde(cf, valoresClave);
    // Any failure here leads to the plain statement, so the error a caller finds afterwards is
    // that of the second attempt.
    platform::db::Recordset rs = cn.query(conjuntofilas_detail::enOrden(cf, sql), p);
    if (rs.isOpen()) return rs;
    // A store that cannot name the rows' identity reads them as the plain statement does.
    cn.clearError();
    return cn.query(sql, p);
}

namespace conjuntofilas_detail {
// The rows' own statement, the identity in place of the item columns: the same rows in the same order.
QString sqlIdentidades(const ConjuntoFilas& cf, const QStringList& campos) {
    QString sql = cf.sqlSelect(campos);
    if (sql.isEmpty()) return sql;
    // The second comma ends the two leading columns: "SELECT NULL, NUMITEM, A FROM T" becomes
    // "SELECT rowid, A FROM T". Without data columns the cut is at " FROM " instead, since a
    // second comma could then only come from the ORDER BY list.
    const qsizetype desde = sql.indexOf(u',', sql.indexOf(u',') + 1);
    sql.replace(0, desde < 0 || campos.isEmpty() ? sql.indexOf(QLatin1String(" FROM ")) : desde,
                QStringLiteral("SELECT ") + identidadFila(cf));
    return enOrden(cf, sql);
}

// "SELECT id, a, b, c, d FROM ..." with its first `juntos` fields after the identity read as one,
// "SELECT id, NUMEROS_FILA(a, b, c), d FROM ..."; empty when the statement is not of that form or the
// connection has no such function (a server).
QString montosJuntos(const platform::db::Connection& cn, const ConjuntoFilas& cf, const QString& sql,
                     const QStringList& campos, int juntos) {
    if (cn.isServer() || juntos <= 0 || juntos > campos.size()) return {};
    const QString lista = campos.mid(0, juntos).join(QStringLiteral(", "));
    const QString antes = QStringLiteral("SELECT ") + identidadFila(cf) + QStringLiteral(", ");
    if (!sql.startsWith(antes + lista)) return {};
    const QStringView sigue = QStringView(sql).mid(antes.size() + lista.size());
    // The matched list must end where a field ends. A list "A, B" is also a prefix of "A, BC", but
    // what follows there is "C", neither a comma nor FROM, so the statement is refused.
    if (!sigue.startsWith(QLatin1String(", ")) && !sigue.startsWith(QLatin1String(" FROM "))) return {};
    return antes + QLatin1String(platform::db::kNumerosFila) + u'(' + lista + u')' + sigue.toString();
}
}  // namespace conjuntofilas_detail

platform::db::Recordset consultarIdentidades(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                             const QVariantList& valoresClave, const QStringList& campos) {
    const QString sql = conjuntofilas_detail::sqlIdentidades(cf, campos);
    if (sql.isEmpty()) return {};
    platform::db::Recordset rs = cn.query(sql, conjuntofilas_detail::parametrosDonde(cf, valoresClave));
    // A failure here is an expected outcome that callers answer with another kind of read, so it
    // must not linger as the connection's error.
    if (!rs.isOpen()) cn.clearError();
    return rs;
}

bool leerIdentidadesFila(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                         const QStringList& campos, const std::function<void(const platform::db::QueryRow&)>& fila,
                         int juntos) {
    QString sql = conjuntofilas_detail::sqlIdentidades(cf, campos);
    if (sql.isEmpty()) return false;
    if (juntos > 0) {
        sql = conjuntofilas_detail::montosJuntos(cn, cf, sql, campos, juntos);
        // This refusal comes before any row is handed to fila, so the caller can still ask again
        // with juntos 0.
        if (sql.isEmpty()) return false;
    }
    const bool bien = cn.queryRows(sql, conjuntofilas_detail::parametrosDonde(cf, valoresClave), fila);
    if (!bien) cn.clearError();
    return bien;
}

bool hayIndiceConMontos(const ConjuntoFilas& cf, const QStringList& campos) {
    // These tests also guarantee the shape leerIdentidadesConMontos edits: at least one key means
    // a WHERE to extend with AND, and an item number without a declared order means an ORDER BY to
    // insert before.
    if (cf.id || cf.orden || !cf.numItem || cf.excluirNumItem || cf.claves.empty() || !cf.valida(campos)) return false;
    QStringList claves;
    for (const char* k : cf.claves) claves << QLatin1String(k);
    return store::indiceConMontos(QLatin1String(cf.tabla), claves, QLatin1String(cf.numItem), campos);
}

bool leerIdentidadesConMontos(platform::db::Connection& cn, const ConjuntoFilas& cf,
                              const QVariantList& valoresClave, const QStringList& campos,
                              const std::function<void(const platform::db::QueryRow&)>& fila, int juntos) {
    if (!hayIndiceConMontos(cf, campos)) return false;
    // "SELECT rowid, <campos>, NUMITEM FROM t WHERE <key> AND <the index's condition> ORDER BY NUMITEM"
    QStringList leidos = campos;
    // The item number is read again at the end because the next cut removes the two leading
    // columns, its first copy among them.
    leidos << QLatin1String(cf.numItem);
    QString sql = cf.sqlSelect(leidos);
    const qsizetype desde = sql.indexOf(u',', sql.indexOf(u',') + 1);
    sql.replace(0, desde, QStringLiteral("SELECT ") + conjuntofilas_detail::identidadFila(cf));
    sql.insert(sql.indexOf(QLatin1String(" ORDER BY ")),
               QStringLiteral(" AND ") + QLatin1String(store::kFilasConMontos));
    if (juntos > 0) {
        sql = conjuntofilas_detail::montosJuntos(cn, cf, sql, leidos, juntos);
        if (sql.isEmpty()) return false;
    }
    const bool bien = cn.queryRows(sql, conjuntofilas_detail::parametrosDonde(cf, valoresClave), fila);
    if (!bien) cn.clearError();
    return bien;
}

platform::db::Recordset consultarFilasPorIdentidad(platform::db::Connection& cn, const ConjuntoFilas& cf,
                                                   const QVariantList& valoresClave, const QStringList& campos,
                                                   const qint64* identidades, int n) {
    QString sql = cf.sqlSelect(campos);
    if (sql.isEmpty() || n <= 0) return {};
    const qsizetype orden = sql.indexOf(QLatin1String(" ORDER BY "));
    // The order is dropped because the caller puts the rows in place by identity, and because the
    // IN condition is appended at the end of the text.
    if (orden >= 0) sql.truncate(orden);
    const QString identidad = conjuntofilas_detail::identidadFila(cf);
    // The 7 characters replaced are "SELECT ". The identity goes in front, so every field moves
    // one place against sqlSelect: declared id at 1, item number at 2, data columns from 3.
    sql.replace(0, 7, QStringLiteral("SELECT ") + identidad + QStringLiteral(", "));
    QVariantList p = conjuntofilas_detail::parametrosDonde(cf, valoresClave);
    // Many rows are read faster in one pass over the key's rows than looked up one by one.
    if (n > 512) return cn.query(sql, p);
    // The identities asked a few counts at a time (the last repeated), so the statements stay few and
    // prepared.
    int marcas = 16;
    while (marcas < n) marcas *= 2;
    QString lista = QStringLiteral("?");
    for (int i = 1; i < marcas; ++i) lista += QStringLiteral(", ?");
    // The rows found by their identities, never through an index of the key, which would go through
    // every row of the key for each part read.
    const QString tabla = QStringLiteral(" FROM ") + QLatin1String(cf.tabla);
    // NOT INDEXED is SQLite syntax that bars named indexes but still allows lookup by rowid.
    sql.replace(sql.indexOf(tabla), tabla.size(), tabla + QStringLiteral(" NOT INDEXED"));
    sql += (conjuntofilas_detail::donde(cf).isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
           identidad + QStringLiteral(" IN (") + lista + u')';
    // With n = 20 and 32 marks, positions 20 to 31 repeat identidades[19]. IN returns a row once
    // however often its value is listed, so the filling adds no rows.
    for (int i = 0; i < marcas; ++i) p << identidades[std::min(i, n - 1)];
    return cn.query(sql, p);
}

bool leerFilas(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
               const QStringList& campos, std::vector<FilaGuardada>& filas) {
    filas.clear();
    platform::db::Recordset rs = consultarFilas(cn, cf, valoresClave, campos);
    if (!rs.isOpen()) return false;
    filas.reserve(size_t(rs.rows()));
    for (; !rs.eof(); rs.moveNext()) {
        FilaGuardada f;
        f.id = rs.field(0);
        f.numItem = rs.field(1).toString();
        f.valores.reserve(campos.size());
        // The data columns follow the identity and the item number, hence the offset of 2.
        for (int i = 0; i < campos.size(); ++i) f.valores << rs.field(i + 2);
        filas.push_back(std::move(f));
    }
    return true;
}

bool leerFilasElegidas(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                       const QStringList& campos, const std::function<bool(const QString&)>& elegida,
                       std::vector<FilaGuardada>& filas) {
    filas.clear();
    platform::db::Recordset items;
    // The item number is asked for as a data column, so it arrives in field 1, right after the
    // identity. Without an item column, items stays closed and the whole read below takes over.
    if (cf.numItem) items = consultarIdentidades(cn, cf, valoresClave, {QString::fromLatin1(cf.numItem)});
    if (!items.isOpen()) {
        // Rows without identities: read whole, the others dropped.
        if (!leerFilas(cn, cf, valoresClave, campos, filas)) return false;
        filas.erase(std::remove_if(filas.begin(), filas.end(), [&](const FilaGuardada& f) { return !elegida(f.numItem); }),
                    filas.end());
        return true;
    }
    std::vector<qint64> ids;
    for (; !items.eof(); items.moveNext())
        if (elegida(items.field(1).toString())) ids.push_back(qint64(items.fieldNumber(0).value_or(-1)));
    // Nothing chosen is a success with no rows, and it spares the second query.
    if (ids.empty()) return true;
    platform::db::Recordset rs = consultarFilasPorIdentidad(cn, cf, valoresClave, campos, ids.data(), int(ids.size()));
    if (!rs.isOpen()) return false;
    // The rows come in SQLite's order: each goes to the place of its identity.
    std::map<qint64, FilaGuardada> leidas;
    // Above 512 identities this record set holds every row of the key, so the map may take in rows
    // nobody chose; the loop over ids below picks out the wanted ones and restores the declared
    // order.
    for (; !rs.eof(); rs.moveNext()) {
        FilaGuardada f;
        f.id = rs.field(1);
        f.numItem = rs.field(2).toString();
        f.valores.reserve(campos.size());
        for (int i = 0; i < campos.size(); ++i) f.valores << rs.field(i + 3);
        leidas.emplace(qint64(rs.fieldNumber(0).value_or(-1)), std::move(f));
    }
    filas.reserve(ids.size());
    for (qint64 id : ids) {
        const auto f = leidas.find(id);
        // A chosen row can be gone by the second query. The result is then dropped whole, so the
        // caller does not get a partial list as if it were complete.
        if (f == leidas.end()) {
            filas.clear();
            return false;
        }
        filas.push_back(f->second);
    }
    return true;
}

bool reemplazarFilas(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                     const QStringList& campos, const std::vector<FilaGuardada>& filas) {
    // Both statements are built before either runs, so a refused name is found while the stored
    // rows are still there.
    const QString del = cf.sqlDelete();
    const QString ins = cf.sqlInsert(campos);
    if (del.isEmpty() || ins.isEmpty()) return false;
    const bool porInstitucion = cf.numeracion == Numeracion::PorInstitucion;
    const auto conItem = [](const FilaGuardada& f) { return !f.numItem.trimmed().isEmpty(); };
    // An empty list also ends here under PorInstitucion and leaves the stored rows alone; under
    // the other numberings an empty list goes on and deletes the rows of the key.
    if (porInstitucion && std::none_of(filas.begin(), filas.end(), conItem)) return true;
    if (cn.execute(del, conjuntofilas_detail::parametrosDonde(cf, valoresClave)) < 0) return false;
    // Padded and cut as in parametrosDonde, so the new rows carry the same key values the deletion
    // used, but without the kept-out item, which has no place in the INSERT.
    QVariantList clave = valoresClave.mid(0, qsizetype(cf.claves.size()));
    while (clave.size() < qsizetype(cf.claves.size())) clave << QString();
    for (const FilaGuardada& f : filas) {
        if (porInstitucion && !conItem(f)) continue;
        QVariantList p = clave;
        if (cf.numItem) p << (porInstitucion ? f.numItem.trimmed() : f.numItem);
        // A row with fewer values than columns gets NULL in the rest, which keeps the count equal
        // to the placeholders.
        for (int i = 0; i < campos.size(); ++i) p << (i < f.valores.size() ? f.valores[i] : QVariant());
        for (const auto& c : cf.constantes) p << QString::fromLatin1(c.second);
        if (cn.execute(ins, p) < 0) return false;
    }
    return true;
}

bool seguirItemsPadre(platform::db::Connection& cn, const FilasHijas& h, const QVariantList& valoresClave,
                      const std::vector<std::pair<QString, QString>>& movidas) {
    using conjuntofilas_detail::identificador;
    if (!identificador(h.tabla) || !identificador(h.itemPadre)) return false;
    QStringList partes;
    QVariantList p;
    for (size_t i = 0; i < h.claves.size(); ++i) {
        if (!identificador(h.claves[i])) return false;
        partes << QStringLiteral("%1 = ?").arg(QLatin1String(h.claves[i]));
        p << valoresClave.value(qsizetype(i), QString());
    }
    for (const auto& [campo, valor] : h.constantes) {
        if (!identificador(campo) || !valor) return false;
        partes << QStringLiteral("%1 = ?").arg(QLatin1String(campo));
        p << QString::fromLatin1(valor);
    }
    const QString tabla = QString::fromLatin1(h.tabla);
    const QString item = QString::fromLatin1(h.itemPadre);
    // The rows of items no kept parent had go with their parent.
    QStringList quedan = partes;
    // A separate copy, because the deletion binds the parents' items after the key while the moves
    // below reuse p as it is.
    QVariantList pq = p;
    // Child rows with no parent item are left alone, even when movidas is empty and every row that
    // has an item is deleted.
    quedan << item + QStringLiteral(" IS NOT NULL");
    if (!movidas.empty()) {
        QStringList marcas;
        for (const auto& m : movidas) {
            marcas << QStringLiteral("?");
            pq << m.first;
        }
        quedan << QStringLiteral("%1 NOT IN (%2)").arg(item, marcas.join(QStringLiteral(", ")));
    }
    const QString y = QStringLiteral(" AND ");
    // Must run before the moves: the list holds the items as loaded, and once moved, a child would
    // carry its new number and could be taken for an orphan.
    if (cn.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(tabla) + quedan.join(y), pq) < 0) return false;
    // Moved in two steps through a marked number, so that no move lands on rows still to move.
    partes << item + QStringLiteral(" = ?");
    const QString mover = QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(tabla, item) + partes.join(y);
    // For a swap of 001 and 002, the first pass turns 001 into #002 and 002 into #001, and the
    // second removes the marks. Direct updates would turn 001 into 002 and then all of 002 into
    // 001, merging both parents' children.
    for (int paso = 0; paso < 2; ++paso)
        for (const auto& [antes, despues] : movidas) {
            if (antes == despues) continue;
            const QString marcado = u'#' + despues;
            QVariantList pm;
            // Bound in the statement's order: the new item, the key and constants, then the item
            // being replaced.
            pm << (paso == 0 ? marcado : despues) << p << (paso == 0 ? antes : marcado);
            if (cn.execute(mover, pm) < 0) return false;
        }
    return true;
}

bool actualizarFilasPorId(platform::db::Connection& cn, const ConjuntoFilas& cf, const QStringList& campos,
                          const std::vector<FilaGuardada>& filas) {
    const QString sql = cf.sqlUpdatePorId(campos);
    if (sql.isEmpty()) return false;
    for (const FilaGuardada& f : filas) {
        QVariantList p;
        // A value missing from the row is written as NULL, overwriting what the column held.
        for (int i = 0; i < campos.size(); ++i) p << (i < f.valores.size() ? f.valores[i] : QVariant());
        p << f.id;
        if (cn.execute(sql, p) < 0) return false;
    }
    return true;
}

bool actualizarFilaPorItem(platform::db::Connection& cn, const ConjuntoFilas& cf, const QVariantList& valoresClave,
                           const QString& numItem, const QStringList& campos, const QVariantList& valores,
                           const std::vector<std::pair<QString, QVariant>>& alta) {
    using namespace conjuntofilas_detail;
    QStringList columnasAlta;
    for (const auto& a : alta) columnasAlta << a.first;
    // The alta names arrive as plain strings from the caller and end up in the INSERT, so they are
    // checked like the data columns.
    if (!cf.numItem || campos.isEmpty() || !cf.valida(campos) || !identificadores(columnasAlta)) return false;
    QVariantList clave = valoresClave.mid(0, qsizetype(cf.claves.size()));
    while (clave.size() < qsizetype(cf.claves.size())) clave << QString();
    // partes collects the conditions and iguales the bare column names compared for equality,
    // which the index lookup below needs.
    QStringList partes, iguales;
    for (const char* k : cf.claves) {
        partes << QStringLiteral("%1 = ?").arg(QLatin1String(k));
        iguales << QLatin1String(k);
    }
    partes << QStringLiteral("%1 = ?").arg(QLatin1String(cf.numItem));
    iguales << QLatin1String(cf.numItem);
    // The row of the key and item found through the index in the rows' order where the table has one
    // that holds them (a condition every row meets): without it both stores walked every row of the key
    // twice, once to count and once to update, comparing each row's texts (through ICU on a server).
    if (store::indiceEnOrden(QLatin1String(cf.tabla), iguales)) partes << QLatin1String(store::kFilasEnOrden);
    const QString donde = QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    const QVariantList pDonde = QVariantList(clave) << numItem;
    const QString tabla = QString::fromLatin1(cf.tabla);

    platform::db::Transaccion t(cn);
    if (!t.abierta()) return false;
    // Every failure after the transaction opens must leave through here, so that a row just
    // inserted does not stay without its data.
    const auto fallar = [&t] {
        t.rollback();
        return false;
    };
    platform::db::Recordset rs = cn.query(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + donde, pDonde);
    if (!rs.isOpen() || rs.eof()) return fallar();
    // A missing row is inserted first and then goes through the same UPDATE as an existing one.
    // The declared constants are written here alone: they take no part in finding the row.
    if (rs.field(0).toInt() == 0) {
        QStringList cols;
        for (const char* k : cf.claves) cols << QString::fromLatin1(k);
        cols << QString::fromLatin1(cf.numItem);
        QVariantList p = pDonde;
        for (const auto& [c, v] : cf.constantes) {
            cols << QString::fromLatin1(c);
            p << QString::fromLatin1(v);
        }
        // A column named both here and in campos ends with the value from valores, because the
        // UPDATE runs afterwards.
        for (const auto& [c, v] : alta) {
            cols << c;
            p << v;
        }
        const QString ins = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabla, cols.join(QStringLiteral(", ")),
                                     QStringList(cols.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        if (cn.execute(ins, p) < 0) return fallar();
    }
    QStringList sets;
    QVariantList p;
    for (int i = 0; i < campos.size(); ++i) {
        sets << campos[i] + QStringLiteral(" = ?");
        p << valores.value(i);
    }
    // The SET values come first and the key and item after them, matching the placeholders of the
    // UPDATE.
    p << pDonde;
    if (cn.execute(QStringLiteral("UPDATE %1 SET %2").arg(tabla, sets.join(QStringLiteral(", "))) + donde, p) < 0)
        return fallar();
    return t.commit();
}

}  // namespace worksheets
