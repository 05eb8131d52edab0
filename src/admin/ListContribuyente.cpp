/*
 * Builds the SELECT statements that list taxpayers and turns their rows into Contribuyente items.
 * Most list methods choose the conditions and the order, bind values in the order of their
 * question marks and hand both to fill, which reads each row, attaches the regime and type of
 * gAnioTributario and stores the item in mCol. fill does not empty mCol, so a second fill adds to
 * the first and stops at a taxpayer already there. contribuyenteProdBsq and Total_Contribuyentes
 * leave mCol alone: one passes text lines to a callback, the other returns a count.
 */
#include "admin/ListContribuyente.h"

#include <QHash>

#include "common/GLQN32.h"
#include "store/Global.h"

namespace admin::listcontribdetail {

// The name order of the statements on ADM_NCONTRIB alone and on the alias C. The joined texts are
// compared as the text columns are, without regard to case.
const QString kOrdenNombre = QStringLiteral(
    "ORDER BY (NC_NOMBRE || NC_PATERNO || NC_MATERNO || NC_NOMCORTO) COLLATE NOCASE, ID_CONTRIB");
// ID_CONTRIB closes the order so that taxpayers with equal joined names always come back in the
// same sequence.
const QString kOrdenNombreC = QStringLiteral(
    "ORDER BY (C.NC_NOMBRE || C.NC_PATERNO || C.NC_MATERNO || C.NC_NOMFANTA) COLLATE NOCASE, C.ID_CONTRIB");
const QString kOrdenRutC = QStringLiteral(
    "ORDER BY C.NC_RUT, (C.NC_NOMBRE || C.NC_PATERNO || C.NC_MATERNO || C.NC_NOMFANTA) COLLATE NOCASE, "
    "C.ID_CONTRIB");

// A search text taken literally by LIKE ... ESCAPE '\'.
QString likeLiteral(QString text) {
    // The backslash must be doubled first: done later, it would also double the ones placed before
    // % and _, which would become wildcards again. For example, 50%_a becomes 50\%\_a.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}

// Copies the current row without moving the recordset. It looks columns up by name, so it needs a
// statement that returns all columns of ADM_NCONTRIB (SELECT * or C.*); extra columns are ignored.
Contribuyente readRow(const platform::db::Recordset& rs) {
    Contribuyente c;
    c.ID_CONTRIB = entero(rs, QStringLiteral("ID_CONTRIB"));
    c.ID_TIPOCONTRIB = entero(rs, QStringLiteral("ID_TIPOCONTRIB"));
    c.ID_ACTIV = entero(rs, QStringLiteral("ID_ACTIV"));
    c.ID_COMUNA = entero(rs, QStringLiteral("ID_COMUNA"));
    c.ID_REGION = entero(rs, QStringLiteral("ID_REGION"));
    c.NC_ESTADO = int(entero(rs, QStringLiteral("NC_ESTADO")));
    c.NC_RUT = texto(rs, QStringLiteral("NC_RUT"));
    c.NC_NOMCORTO = texto(rs, QStringLiteral("NC_NOMCORTO"));
    c.NC_NOMBRE = texto(rs, QStringLiteral("NC_NOMBRE"));
    c.NC_PATERNO = texto(rs, QStringLiteral("NC_PATERNO"));
    c.NC_MATERNO = texto(rs, QStringLiteral("NC_MATERNO"));
    c.NC_CALLE = texto(rs, QStringLiteral("NC_CALLE"));
    c.NC_VILLA = texto(rs, QStringLiteral("NC_VILLA"));
    c.NC_NRO = texto(rs, QStringLiteral("NC_NRO"));
    c.NC_DEPTO = texto(rs, QStringLiteral("NC_DEPTO"));
    c.NC_CODAREA = texto(rs, QStringLiteral("NC_CODAREA"));
    c.NC_FONO = texto(rs, QStringLiteral("NC_FONO"));
    c.NC_CELULAR = texto(rs, QStringLiteral("NC_CELULAR"));
    c.NC_CODAREAFAX = texto(rs, QStringLiteral("NC_CODAREAFAX"));
    c.NC_FAX = texto(rs, QStringLiteral("NC_FAX"));
    c.NC_GIRO = texto(rs, QStringLiteral("NC_GIRO"));
    c.NC_CIUDAD = texto(rs, QStringLiteral("NC_CIUDAD"));
    c.NC_NOMFANTA = texto(rs, QStringLiteral("NC_NOMFANTA"));
    c.NC_RUTCONT = texto(rs, QStringLiteral("NC_RUTCONT"));
    c.NC_NOMCONT = texto(rs, QStringLiteral("NC_NOMCONT"));
    c.NC_PATCONT = texto(rs, QStringLiteral("NC_PATCONT"));
    c.NC_MATCONT = texto(rs, QStringLiteral("NC_MATCONT"));
    c.NC_CORREO = texto(rs, QStringLiteral("NC_CORREO"));
    c.NC_DIR_POSTAL = texto(rs, QStringLiteral("NC_DIR_POSTAL"));
    c.ID_REGION_POSTAL = entero(rs, QStringLiteral("ID_REGION_POSTAL"));
    c.ID_COMUNA_POSTAL = entero(rs, QStringLiteral("ID_COMUNA_POSTAL"));
    return c;
}

// One per-year relation (type or regime): the value of the taxpayer's first row of the year, 0 when
// there is none or it is Null.
struct Relacion {
    // These three names are pasted into the SQL text because identifiers cannot be bound as
    // parameters. They must therefore stay constants of the program and never carry entered text.
    QString table;
    QString idColumn;
    QString valueColumn;
};
const Relacion kTipo{QStringLiteral("ADM_TIPOCONTRIB_NCONTRIB"), QStringLiteral("ID_TIPOCONTRIBNCONTRIB"),
                     QStringLiteral("ID_TIPOCONTRIB")};
const Relacion kRegimen{QStringLiteral("ADM_REG_NCONTRIB"), QStringLiteral("ID_ADMREGNCONTRIB"),
                        QStringLiteral("ID_TIPOREGIM")};

// Tests for Null before converting, so a row whose value is missing counts as 0, just like a
// missing row.
qint64 valueOrZero(const platform::db::Recordset& rs, const QString& column) {
    return rs.field(column).isNull() ? 0 : entero(rs, column);
}

// The first row is the one with the lowest idColumn. Its value is taken even when it is Null:
// later rows of the same year are not searched for a better one.
qint64 lookup(Operacion& op, const Relacion& r, qint64 idcontri, int anio) {
    auto rs =
        op.query(QStringLiteral("SELECT %1 FROM %2 WHERE ID_CONTRIB = ? AND RN_ANIO = ? ORDER BY %3 LIMIT 1")
                     .arg(r.valueColumn, r.table, r.idColumn),
                 {idcontri, anio});
    return rs.eof() ? 0 : valueOrZero(rs, r.valueColumn);
}

// Every taxpayer's value of the year at once: a long list costs two queries instead of two per item.
QHash<qint64, qint64> lookupAll(Operacion& op, const Relacion& r, int anio) {
    // Must give the same answer as lookup for each taxpayer. A taxpayer with no row that year gets
    // no entry, so callers read the map with 0 as the default.
    QHash<qint64, qint64> out;
    auto rs =
        op.query(QStringLiteral("SELECT ID_CONTRIB, %1 FROM %2 WHERE RN_ANIO = ? AND ID_CONTRIB IS NOT NULL "
                                "ORDER BY %3")
                     .arg(r.valueColumn, r.table, r.idColumn),
                 {anio});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = entero(rs, QStringLiteral("ID_CONTRIB"));
        // Rows come in idColumn order, so keeping the first one met matches the LIMIT 1 of lookup.
        // If taxpayer 7 has row 5 with Null and row 9 with 3, the map holds 0 for 7, and the 3 is
        // passed over.
        if (!out.contains(id)) out.insert(id, valueOrZero(rs, r.valueColumn));
    }
    return out;
}

// Below this many rows the per-year values are asked item by item.
constexpr int kPreloadFrom = 32;

// Runs a list statement and adds one item per row under the text of its id. It stores through
// mCol.Add and not through ListContribuyente::Add, which would look up the regime and type again
// for each item in operations of its own.
void fill(ListContribuyente& list, const QString& sql, const QVariantList& params) {
    enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        // Regimes are asked only from tax year 2018 and types only from 2021. For an earlier year
        // the field is 0 and its relation table is not queried.
        const bool conRegimen = gAnioTributario >= 2018;
        const bool conTipo = gAnioTributario >= 2021;
        // For tax year 2021 or later, 31 rows cost 1 + 31 × 2 = 63 queries, while 32 rows cost 3:
        // the list and one preload per relation.
        const bool preload = rs.rows() >= kPreloadFrom;
        QHash<qint64, qint64> regimenes, tipos;
        if (preload && conRegimen) regimenes = lookupAll(op, kRegimen, gAnioTributario);
        if (preload && conTipo) tipos = lookupAll(op, kTipo, gAnioTributario);
        for (; !rs.eof(); rs.moveNext()) {
            auto item = std::make_unique<Contribuyente>(readRow(rs));
            const qint64 id = item->ID_CONTRIB;
            item->ID_TIPOREGIM = !conRegimen ? 0
                                 : preload   ? regimenes.value(id, 0)
                                             : lookup(op, kRegimen, id, gAnioTributario);
            // Replaces the ID_TIPOCONTRIB that readRow took from the taxpayer's own row. The type
            // of the year wins, even when it is 0.
            item->ID_TIPOCONTRIB = !conTipo  ? 0
                                   : preload ? tipos.value(id, 0)
                                             : lookup(op, kTipo, id, gAnioTributario);
            // Add gives back a null pointer when the key is taken. The throw ends the fill there,
            // and nothing here removes the items added before it.
            if (!list.mCol.Add(std::move(item), QString::number(id))) throw Error(kClaveDuplicada);
        }
    });
}

// The statement of Contribuyentes and ContribuyentesEliminados after its state condition.
void filtered(ListContribuyente& list, QString sql, const QString& TxtCond, const QString& TipoCond,
              const QString& Ordenado_POR) {
    // The sql received must already have a WHERE and end in a space, because the pieces below are
    // appended as they are. TxtCond is trimmed only to see whether it is blank; the search uses it
    // with its spaces.
    QVariantList params;
    if (!TxtCond.trimmed().isEmpty()) {
        if (TipoCond == QLatin1String("RUT")) {
            sql += QStringLiteral(" AND NC_RUT = ? ");
            params << TxtCond;
        } else {
            sql += QStringLiteral(" AND (NC_NOMBRE LIKE ? ESCAPE '\\' OR NC_PATERNO LIKE ? ESCAPE '\\') ");
            // The wildcards are added after the escaping, so only these two act as such. The
            // escape character of likeLiteral and the ESCAPE clause of the statement must stay the
            // same.
            const QString pattern = u'%' + likeLiteral(TxtCond) + u'%';
            params << pattern << pattern;
        }
    }
    // Ordenado_POR is only compared and never pasted into the statement, so an unknown column name
    // falls back to the name order.
    sql += Ordenado_POR.trimmed() == QLatin1String("NC_RUT") ? QStringLiteral("ORDER BY NC_RUT, ID_CONTRIB")
                                                             : kOrdenNombre;
    fill(list, sql, params);
}

// The year and state conditions of the product lists; a year below 1 or a negative state sets none.
void filtroAnioEstado(QString& sql, QVariantList& params, int Anio, int Estado) {
    // Each condition and its value are appended together, which keeps the values in step with the
    // question marks. The statement must use the aliases P and C and already have its WHERE. State
    // 0 is a real filter, while year 0 means any year.
    if (Anio > 0) {
        sql += QStringLiteral("AND P.PPNC_ANIO = ? ");
        params << Anio;
    }
    if (Estado >= 0) {
        sql += QStringLiteral("AND C.NC_ESTADO = ? ");
        params << Estado;
    }
}

// Both joins are inner, so a taxpayer without a user drops out and one with three users comes back
// three times for the same product link. Each statement built on this must remove the repeats or
// fix the user.
const QString kJoinProdUsr = QStringLiteral(
    "FROM (ADM_NCONTRIB AS C INNER JOIN ADM_PROD_POR_NCONTRIB AS P ON C.ID_CONTRIB = P.ID_CONTRIB) "
    "INNER JOIN ADM_USUARIO_NCONTRIB AS U ON C.ID_CONTRIB = U.ID_CONTRIB ");

}  // namespace admin::listcontribdetail

using namespace admin::listcontribdetail;

// A Null NC_ESTADO satisfies neither this condition nor that of ContribuyentesEliminados, so such
// a taxpayer appears in neither list.
void ListContribuyente::Contribuyentes(const QString&, const QString& TxtCond, const QString& TipoCond,
                                       const QString& Ordenado_POR) {
    filtered(*this, QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE NC_ESTADO < 2 AND ID_CONTRIB <> 2589 "),
             TxtCond, TipoCond, Ordenado_POR);
}

// Adds one item at most. Asking for 2589 itself adds nothing, as does an unknown id, and neither
// is an error.
void ListContribuyente::ContribuyenteID(qint64 ID_CONTRIB) {
    fill(*this,
         QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ? AND ID_CONTRIB <> 2589 ") +
             kOrdenNombre,
         {ID_CONTRIB});
}

void ListContribuyente::ContribuyentesEliminados(const QString&, const QString& TxtCond,
                                                 const QString& TipoCond, const QString& Ordenado_POR) {
    filtered(*this, QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE NC_ESTADO = 2 AND ID_CONTRIB <> 2589 "),
             TxtCond, TipoCond, Ordenado_POR);
}

void ListContribuyente::ContribuyenteProd(qint64 ID_PROD, int Anio, int Estado) {
    if (ID_PROD < 1) return;
    QString sql = QStringLiteral(
        "SELECT C.* FROM ADM_NCONTRIB AS C INNER JOIN ADM_PROD_POR_NCONTRIB AS P "
        "ON C.ID_CONTRIB = P.ID_CONTRIB WHERE P.ID_PROD = ? AND C.ID_CONTRIB <> 2589 ");
    QVariantList params{ID_PROD};
    filtroAnioEstado(sql, params, Anio, Estado);
    fill(*this, sql + kOrdenRutC, params);
}

void ListContribuyente::contribuyenteProdBsq(qint64 ID_PROD, int Anio, int Estado, const QString& Bsq,
                                             const std::function<void(const QString&)>& addItem) {
    if (ID_PROD < 1) return;
    admin::enOperacion([&](admin::Operacion& op) {
        // The wildcard stands only at the end, which makes this a search by prefix. An empty Bsq
        // gives a lone % and so matches any RUT or short name that is not Null.
        const QString pattern = likeLiteral(Bsq) + u'%';
        // The grouping gives one row per taxpayer however many users it is assigned to, in the order
        // of its columns.
        auto rs = op.query(
            QStringLiteral("SELECT C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO ") + kJoinProdUsr +
                QStringLiteral("WHERE P.ID_PROD = ? AND C.ID_CONTRIB <> 2589 AND C.NC_ESTADO = ? "
                               "AND ((C.NC_RUT LIKE ? ESCAPE '\\') OR (C.NC_NOMCORTO LIKE ? ESCAPE '\\')) "
                               "AND P.PPNC_ANIO = ? "
                               "GROUP BY C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO "
                               "ORDER BY C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO"),
            {ID_PROD, Estado, pattern, pattern, Anio});
        // Year and state are plain equalities here: unlike in the other product lists, 0 or a
        // negative value does not lift the condition.
        for (; !rs.eof(); rs.moveNext()) {
            QString rut = admin::texto(rs, QStringLiteral("NC_RUT")).remove(u'-').trimmed();
            // Brings the RUT, check digit included, to exactly nine characters before formatting,
            // so that the names line up. 1234567-8 loses its hyphen and becomes 012345678;
            // 0012345678-9 becomes 00123456789 and keeps its last nine, 123456789.
            rut = rut.size() >= 9 ? rut.right(9) : rut.rightJustified(9, u'0');
            // The final true also cuts names longer than 30 characters; without it they would only
            // be left unpadded.
            const QString nombre =
                admin::texto(rs, QStringLiteral("NC_NOMCORTO")).leftJustified(30, u' ', true);
            addItem(FormatearRut(rut) + nombre);
        }
    });
}

void ListContribuyente::ContribuyenteProd2(qint64 ID_PROD1, qint64 ID_PROD2, qint64 ID_PROD3, int Anio,
                                           int Estado) {
    if (ID_PROD1 < 1) return;
    // The ids of the three products the taxpayer holds come back as VRD, CER and FUT (Null for one it
    // lacks); the items do not carry them.
    QString sql = QStringLiteral(
                      "SELECT DISTINCT C.*, "
                      "(SELECT ID_PROD FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = C.ID_CONTRIB AND "
                      "ID_PROD = ? LIMIT 1) AS VRD, "
                      "(SELECT ID_PROD FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = C.ID_CONTRIB AND "
                      "ID_PROD = ? LIMIT 1) AS CER, "
                      "(SELECT ID_PROD FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = C.ID_CONTRIB AND "
                      "ID_PROD = ? LIMIT 1) AS FUT ") +
                  kJoinProdUsr + QStringLiteral("WHERE P.ID_PROD = ? AND C.ID_CONTRIB <> 2589 ");
    // The three product ids of the column subqueries come first because those question marks stand
    // before the WHERE. With products 4, 5 and 6, year 2020 and state 1, the full list is 4, 5, 6,
    // 4, 2020, 1, 4. DISTINCT then merges the rows that differ only in the user.
    QVariantList params{ID_PROD1, ID_PROD2, ID_PROD3, ID_PROD1};
    filtroAnioEstado(sql, params, Anio, Estado);
    sql += QStringLiteral(
        "AND P.ID_PROD IN (SELECT ID_PROD FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = C.ID_CONTRIB "
        "AND ID_PROD = ?) ORDER BY C.NC_RUT, C.ID_CONTRIB");
    params << ID_PROD1;
    fill(*this, sql, params);
}

void ListContribuyente::ContribuyenteUsr(qint64 Id_Usuario, int Estado) {
    if (Id_Usuario < 1) return;
    QString sql = QStringLiteral(
        "SELECT C.* FROM ADM_NCONTRIB AS C INNER JOIN ADM_USUARIO_NCONTRIB AS U "
        "ON C.ID_CONTRIB = U.ID_CONTRIB WHERE U.ID_USUARIO = ? AND C.ID_CONTRIB <> 2589 ");
    QVariantList params{Id_Usuario};
    // A negative state lifts the condition, and deleted taxpayers assigned to the user are then
    // listed as well.
    if (Estado >= 0) {
        sql += QStringLiteral("AND C.NC_ESTADO = ? ");
        params << Estado;
    }
    fill(*this, sql + kOrdenNombreC, params);
}

void ListContribuyente::ContribuyenteUsr_SinAsig(qint64 Id_Usuario) {
    if (Id_Usuario < 1) return;
    // The IS NOT NULL inside the subquery matters: a single Null among the ids would keep NOT IN
    // from being true for any taxpayer, and the list would come back empty.
    fill(*this,
         QStringLiteral(
             "SELECT C.* FROM ADM_NCONTRIB AS C WHERE C.NC_ESTADO = 1 AND NOT C.ID_CONTRIB IN "
             "(SELECT ID_CONTRIB FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB IS NOT NULL) "
             "AND C.ID_CONTRIB <> 2589 ") +
             kOrdenNombreC,
         {Id_Usuario});
}

void ListContribuyente::ContribuyenteProdUsr(qint64 ID_PROD, int Anio, qint64 Id_Usuario) {
    if (ID_PROD < 1 || Id_Usuario < 1) return;
    QString sql =
        QStringLiteral("SELECT C.* ") + kJoinProdUsr +
        QStringLiteral(
            "WHERE P.ID_PROD = ? AND U.ID_USUARIO = ? AND C.ID_CONTRIB <> 2589 AND C.NC_ESTADO = 1 ");
    // Fixing the user keeps the joins from repeating a taxpayer for each of its other users.
    QVariantList params{ID_PROD, Id_Usuario};
    if (Anio > 0) {
        sql += QStringLiteral("AND P.PPNC_ANIO = ? ");
        params << Anio;
    }
    fill(*this, sql + kOrdenRutC, params);
}

qint64 ListContribuyente::Total_Contribuyentes() {
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs =
            op.query(QStringLiteral("SELECT COUNT(ID_CONTRIB) AS CONT FROM ADM_NCONTRIB "
                                    "WHERE NC_ESTADO <> 2 AND ID_CONTRIB <> 2589"));
        return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("CONT"));
    });
}

// The look-ups run before the key is checked, so a repeated key still costs them. Both use the id
// in valores, not sKey.
Contribuyente* ListContribuyente::Add(const Contribuyente& valores, const QString& sKey) {
    auto item = std::make_unique<Contribuyente>(valores);
    item->ID_TIPOREGIM = gAnioTributario >= 2018 ? Regimen(valores.ID_CONTRIB, gAnioTributario) : 0;
    item->ID_TIPOCONTRIB =
        gAnioTributario >= 2021 ? TipoContribuyenteRela(valores.ID_CONTRIB, gAnioTributario) : 0;
    return mCol.Add(std::move(item), sKey);
}

qint64 ListContribuyente::TipoContribuyenteRela(qint64 idcontri, int Anio) {
    // Opens an operation of its own instead of going through enOperacion, which lets a database
    // error reach the caller.
    admin::Operacion op;
    return lookup(op, kTipo, idcontri, Anio);
}

qint64 ListContribuyente::Regimen(qint64 idcontri, int Anio) {
    admin::Operacion op;
    return lookup(op, kRegimen, idcontri, Anio);
}
