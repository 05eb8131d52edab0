/*
 * Carries the administration data of one tax year into the next: communes, activities and
 * products, then what hangs from them for taxpayers and users. RollOverAnual drives it from the
 * last year that has products up to gAnioTributario, calling RollOverAnio and, when that succeeds,
 * RelacionesAnio and RepresentantesAnio. Each stage runs in its own paso, so a failure in one does
 * not undo the stages before it. The product stage must come first, because the later ones find
 * old and new products through pares. Inserts are preceded by a check for existing rows, so a year
 * can be gone through again.
 */
#include "admin/RollOverAnual.h"

#include <QString>
#include <vector>

#include "admin/AdminData.h"
#include "admin/Qn.h"
#include "store/Global.h"

namespace admin::rollover {

// Ids of one product code in two consecutive years: viejo belongs to anio - 1 and nuevo to anio.
struct ParProducto {
    qint64 viejo = 0;
    qint64 nuevo = 0;
};

// Reads the first column of the first row, whatever its alias, so the COUNT must be the first
// thing selected. No row counts as 0.
qint64 cuentaFilas(Operacion& op, const QString& sql, const QVariantList& params) {
    auto rs = op.query(sql, params);
    return rs.eof() ? 0 : entero(rs, rs.fieldName(0));
}

// Every product of anio - 1 with the product of the same code in anio; pairs without a new product
// are left out.
std::vector<ParProducto> pares(Operacion& op, int anio) {
    // The old products are gathered and their recordset closed with the inner block before the
    // query per product starts.
    std::vector<std::pair<qint64, qint64>> viejos;  // id, code
    {
        auto rs = op.query(
            QStringLiteral(
                "SELECT ID_PROD, PROD_CODIGO FROM ADM_PRODUCTO WHERE PROD_ANIO = ? ORDER BY ID_PROD"),
            {anio - 1});
        for (; !rs.eof(); rs.moveNext())
            viejos.emplace_back(entero(rs, QStringLiteral("ID_PROD")),
                                entero(rs, QStringLiteral("PROD_CODIGO")));
    }
    std::vector<ParProducto> out;
    for (const auto& [id, codigo] : viejos) {
        // With anio 2024, product 12 of code 3 in 2023 and product 40 of code 3 in 2024 give the
        // pair {12, 40}. When the new year holds a code more than once the lowest id is taken, and
        // two old products of the same code pair with the same new one.
        auto rs = op.query(
            QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = ? AND PROD_CODIGO = ? "
                           "ORDER BY ID_PROD LIMIT 1"),
            {anio, codigo});
        const qint64 nuevo = rs.eof() ? 0 : entero(rs, QStringLiteral("ID_PROD"));
        if (nuevo > 0) out.push_back({id, nuevo});
    }
    return out;
}

// A step that stops at its first failure, silently, keeping what it did; true when it went through.
template <class F>
bool paso(F&& f) {
    // Only admin's Error is turned into false; any other exception goes through to the caller.
    // Each call has an Operacion of its own, so nothing of one step is shared with the next except
    // through the tables.
    try {
        Operacion op;
        f(op);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// Collects the whole first column before returning, so callers can insert into the same table
// while they walk the ids.
std::vector<qint64> idsDe(Operacion& op, const QString& sql, const QVariantList& params) {
    std::vector<qint64> out;
    auto rs = op.query(sql, params);
    for (; !rs.eof(); rs.moveNext()) out.push_back(entero(rs, rs.fieldName(0)));
    return out;
}

const QString kRepresentanteRollOver = QStringLiteral("REPRESENTANTE");

// The first REPRESENTANTE value of the taxpayer under the product (any product when prod is 0); the
// empty text when none.
QString representante(Operacion& op, qint64 contrib, qint64 prod) {
    // "First" means the lowest ID_CONST_CP. With prod 0 the search takes in the taxpayer's
    // constants under every product, of whatever year.
    auto rs =
        prod != 0
            ? op.query(
                  QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                 "AND ID_PROD = ? AND CONST_CP_NOMBRE = ? ORDER BY ID_CONST_CP LIMIT 1"),
                  {contrib, prod, kRepresentanteRollOver})
            : op.query(
                  QStringLiteral("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                 "AND CONST_CP_NOMBRE = ? ORDER BY ID_CONST_CP LIMIT 1"),
                  {contrib, kRepresentanteRollOver});
    return rs.eof() ? QString() : texto(rs, QStringLiteral("CONST_CP_VALOR"));
}

// Counts rows whatever their value, so a constant stored with an empty value also counts as held.
qint64 cuentaRepresentante(Operacion& op, qint64 contrib, qint64 prod) {
    return cuentaFilas(
        op,
        QStringLiteral(
            "SELECT COUNT(ID_CONTRIB) AS cuenta3 FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
            "AND ID_PROD = ? AND CONST_CP_NOMBRE = ?"),
        {contrib, prod, kRepresentanteRollOver});
}

// Year and product are separate conditions: RepresentantesAnio also asks for a product of the
// previous year under the new year.
bool vinculado(Operacion& op, qint64 contrib, int anio, qint64 prod) {
    return cuentaFilas(
               op,
               QStringLiteral(
                   "SELECT COUNT(ID_CONTRIB) AS cuenta FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? "
                   "AND PPNC_ANIO = ? AND ID_PROD = ?"),
               {contrib, anio, prod}) > 0;
}

// The row of year anio of a catalogue that matches another row of it by a column (the commune's name,
// the activity's code); 0 when none, or when the taxpayer has no row to match (id 0 or Null).
qint64 equivalente(Operacion& op, const QString& tabla, const QString& idCol, const QString& anioCol,
                   const QString& claveCol, qint64 id, int anio) {
    // Ids of 0 or less stop here, which is how a Null turned into 0 by idONulo ends without a
    // query.
    if (id <= 0) return 0;
    // Table and column names cannot be bound, so they go into the text, and the two values are
    // bound in order: the year, then the id. For commune 15, the inner SELECT gets its name and
    // the outer one the lowest id of the year with that same name. An id that no longer exists
    // gives a Null there, which equals nothing, and the result is 0.
    auto rs = op.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = (SELECT %4 FROM %2 WHERE %1 = ? LIMIT 1) "
                       "ORDER BY %1 LIMIT 1")
            .arg(idCol, tabla, anioCol, claveCol),
        {anio, id});
    return rs.eof() ? 0 : entero(rs, idCol);
}

qint64 idONulo(const platform::db::Recordset& rs, const QString& field) {
    return rs.field(field).isNull() ? 0 : entero(rs, field);
}

}  // namespace admin::rollover

namespace admin {
using namespace rollover;

// False when the product stage or the final stage of users' rights fails. The outcome of the other
// stages is not looked at, so a failure there neither stops the following ones nor changes the
// result.
bool RollOverAnio(int anio) {
    // Communes and activities of the year, when it has none.
    paso([anio](Operacion& op) {
        // The copy is all or none by year: a single commune already present for anio leaves the
        // catalogue as it is. For 2024 the values are {2024, 2023}: the first becomes the new
        // COM_ANIO and the second selects the rows to copy. The activities and products below
        // follow the same pattern.
        if (cuentaFilas(op, QStringLiteral("SELECT COUNT(*) AS contar FROM ADM_COMUNA WHERE COM_ANIO = ?"),
                        {anio}) == 0)
            op.execute(QStringLiteral(
                           "INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
                           "SELECT ID_REGION, COM_CODIGO, COM_NOMBRE, ?, COM_ESTADO FROM ADM_COMUNA "
                           "WHERE COM_ANIO = ? ORDER BY ID_COMUNA"),
                       {anio, anio - 1});
    });
    paso([anio](Operacion& op) {
        if (cuentaFilas(op, QStringLiteral("SELECT COUNT(*) AS contar FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ?"),
                        {anio}) == 0)
            op.execute(QStringLiteral(
                           "INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) "
                           "SELECT ACT_CODIGO, ?, ACT_DESCRIPCION, ACT_ESTADO FROM ADM_ACTIVIDAD "
                           "WHERE ACT_ANIO = ? ORDER BY ID_ACTIV"),
                       {anio, anio - 1});
    });
    // The one catalogue whose result is kept: without the year's products pares would find nothing
    // to pair, and the stages below would have no target.
    const bool productos = paso([anio](Operacion& op) {
        if (cuentaFilas(op, QStringLiteral("SELECT COUNT(*) AS contar FROM ADM_PRODUCTO WHERE PROD_ANIO = ?"),
                        {anio}) == 0)
            op.execute(QStringLiteral(
                           "INSERT INTO ADM_PRODUCTO (PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
                           "SELECT PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, ? FROM ADM_PRODUCTO "
                           "WHERE PROD_ANIO = ? ORDER BY ID_PROD"),
                       {anio, anio - 1});
    });
    if (!productos) return false;

    // The taxpayers' links to the products.
    paso([anio](Operacion& op) {
        // vinculado is asked before each insert, so a taxpayer listed twice under the old product
        // is linked once to the new one.
        for (const ParProducto& p : pares(op, anio))
            for (qint64 c :
                 idsDe(op,
                       QStringLiteral("SELECT ID_CONTRIB FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = ? "
                                      "AND ID_PROD = ? AND ID_CONTRIB IS NOT NULL"),
                       {anio - 1, p.viejo}))
                if (!vinculado(op, c, anio, p.nuevo))
                    op.execute(
                        QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, PPNC_ANIO, ID_PROD) "
                                       "VALUES (?, ?, ?)"),
                        {c, anio, p.nuevo});
    });
    // The constants per taxpayer of each product; a constant the taxpayer already holds under the new
    // product (same name) is not copied again.
    paso([anio](Operacion& op) {
        for (const ParProducto& p : pares(op, anio)) {
            // Held as QVariant so that a Null taxpayer, name, value or type is copied as Null and
            // not as 0 or an empty text.
            struct Fila {
                QVariant contrib, nombre, valor, tipo;
            };
            std::vector<Fila> filas;
            auto rs = op.query(
                QStringLiteral("SELECT ID_CONTRIB, CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO "
                               "FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? ORDER BY ID_CONST_CP"),
                {p.viejo});
            for (; !rs.eof(); rs.moveNext())
                filas.push_back({rs.field(0), rs.field(1), rs.field(2), rs.field(3)});
            for (const Fila& f : filas) {
                // IS is used because = is never true for Null: a constant without taxpayer or name
                // would not be recognised as already copied and would be inserted again on each
                // pass. The value is not compared, so one already changed under the new product
                // stays.
                if (cuentaFilas(
                        op,
                        QStringLiteral("SELECT COUNT(ID_CONTRIB) AS cuenta FROM ADM_CONSTANTE_CONTRIB_PROD "
                                       "WHERE ID_PROD = ? AND ID_CONTRIB IS ? AND CONST_CP_NOMBRE IS ?"),
                        {p.nuevo, f.contrib, f.nombre}) != 0)
                    continue;
                op.execute(
                    QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, CONST_CP_NOMBRE, "
                                   "CONST_CP_VALOR, CONST_CP_TIPO, ID_PROD) VALUES (?, ?, ?, ?, ?)"),
                    {f.contrib, f.nombre, f.valor, f.tipo, p.nuevo});
            }
        }
    });
    // The users' rights to the products: this step gives the roll-over of the year its result.
    return paso([anio](Operacion& op) {
        // ADM_PROD_POR_USUARIO is read and written without a year; the product id alone ties a
        // right to its year, so giving the right to p.nuevo is what carries it over.
        for (const ParProducto& p : pares(op, anio))
            for (qint64 u :
                 idsDe(op,
                       QStringLiteral("SELECT ID_USUARIO FROM ADM_PROD_POR_USUARIO WHERE ID_PROD = ? "
                                      "AND ID_USUARIO IS NOT NULL"),
                       {p.viejo}))
                if (cuentaFilas(op,
                                QStringLiteral("SELECT COUNT(ID_USUARIO) AS cuenta FROM ADM_PROD_POR_USUARIO "
                                               "WHERE ID_USUARIO = ? AND ID_PROD = ?"),
                                {u, p.nuevo}) == 0)
                    op.execute(QStringLiteral(
                                   "INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                               {u, p.nuevo});
    });
}

// Gives each taxpayer its commune, postal commune and activity for the year, as rows of that
// year's catalogues. The ids in ADM_NCONTRIB may belong to another year, so they are translated by
// equivalente before being stored. A database error ends the walk quietly, and the taxpayers after
// it get no relation in that call.
void RelacionesAnio(int anio) {
    paso([anio](Operacion& op) {
        // The rows are filled by position in this order, while the SELECT lists ID_ACTIV before
        // ID_COMUNA_POSTAL; the fields are read by name, so the two orders need not agree.
        struct Fila {
            qint64 contrib, comuna, comunaPostal, activ;
        };
        std::vector<Fila> filas;
        auto rs = op.query(
            QStringLiteral("SELECT ID_CONTRIB, ID_COMUNA, ID_ACTIV, ID_COMUNA_POSTAL FROM ADM_NCONTRIB "
                           "ORDER BY ID_CONTRIB"));
        // A taxpayer without a commune or an activity gets no relation for it; the others go on.
        for (; !rs.eof(); rs.moveNext())
            filas.push_back(
                {entero(rs, QStringLiteral("ID_CONTRIB")), idONulo(rs, QStringLiteral("ID_COMUNA")),
                 idONulo(rs, QStringLiteral("ID_COMUNA_POSTAL")), idONulo(rs, QStringLiteral("ID_ACTIV"))});
        // Describes one relation table: the column counted to see whether the year is covered, and
        // the column that receives the catalogue's id.
        struct Relacion {
            QString tabla, idRel, columna;
        };
        const Relacion comuna{QStringLiteral("ADM_COMUNA_CONTRIB"), QStringLiteral("ID_ADMCC"),
                              QStringLiteral("ID_COMUNA")};
        const Relacion postal{QStringLiteral("ADM_COMUNAP_CONTRIB"), QStringLiteral("ID_ADMCC"),
                              QStringLiteral("ID_COMUNA")};
        const Relacion activ{QStringLiteral("ADM_ACTIVIDAD_CONTRIB"), QStringLiteral("ID_ADMAC"),
                             QStringLiteral("ID_ACTIV")};
        // One relation per taxpayer and year in each table: an existing one is kept even when the
        // taxpayer's present commune or activity differs. A valor of 0, meaning no equivalent in
        // the year, inserts nothing.
        auto agrega = [&op, anio](const Relacion& r, qint64 contrib, qint64 valor) {
            if (cuentaFilas(
                    op,
                    QStringLiteral("SELECT COUNT(%1) AS cuenta FROM %2 WHERE ID_CONTRIB = ? AND ANIO = ?")
                        .arg(r.idRel, r.tabla),
                    {contrib, anio}) == 0 &&
                valor > 0)
                op.execute(QStringLiteral("INSERT INTO %1 (ID_CONTRIB, %2, ANIO) VALUES (?, ?, ?)")
                               .arg(r.tabla, r.columna),
                           {contrib, valor, anio});
        };
        for (const Fila& f : filas) {
            // Serves both addresses, since the postal commune is also a row of ADM_COMUNA.
            // Communes are matched by name, activities by code.
            const auto comunaDe = [&](qint64 id) {
                return equivalente(op, QStringLiteral("ADM_COMUNA"), QStringLiteral("ID_COMUNA"),
                                   QStringLiteral("COM_ANIO"), QStringLiteral("COM_NOMBRE"), id, anio);
            };
            agrega(comuna, f.contrib, comunaDe(f.comuna));
            agrega(postal, f.contrib, comunaDe(f.comunaPostal));
            agrega(activ, f.contrib,
                   equivalente(op, QStringLiteral("ADM_ACTIVIDAD"), QStringLiteral("ID_ACTIV"),
                               QStringLiteral("ACT_ANIO"), QStringLiteral("ACT_CODIGO"), f.activ, anio));
        }
    });
}

// Fills in REPRESENTANTE for taxpayers linked last year to the old product. Those that held it
// under that product normally received it with the constants in RollOverAnio, so what remains is
// mainly those that held it elsewhere.
void RepresentantesAnio(int anio) {
    paso([anio](Operacion& op) {
        for (const ParProducto& p : pares(op, anio)) {
            for (qint64 c :
                 idsDe(op,
                       QStringLiteral("SELECT ID_CONTRIB FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = ? "
                                      "AND ID_PROD = ? AND ID_CONTRIB IS NOT NULL ORDER BY ID_CONTRIB ASC"),
                       {anio - 1, p.viejo})) {
                // A taxpayer that already holds a REPRESENTANTE for the new product keeps it alone.
                if (cuentaRepresentante(op, c, p.nuevo) != 0) continue;
                QString valor;
                // Say products 12 and 40 are a pair and taxpayer 50, linked to 40 this year, holds
                // REPRESENTANTE "7" only under product 11. The search under 12 is empty, the one
                // under any product gives "7", and that is written for 40. A taxpayer linked this
                // year only to the old product gets no such wider search.
                if (vinculado(op, c, anio, p.nuevo)) {
                    valor = representante(op, c, p.viejo);
                    if (valor.isEmpty()) valor = representante(op, c, 0);
                } else if (vinculado(op, c, anio, p.viejo)) {
                    valor = representante(op, c, p.viejo);
                }
                // With neither link, or no value found, nothing is written, so no empty constant
                // is created that would count as held on a later pass.
                if (valor.isEmpty()) continue;
                op.execute(
                    QStringLiteral(
                        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                        "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, ?, ?, 'INTEGER')"),
                    {c, p.nuevo, kRepresentanteRollOver, valor});
            }
        }
    });
}

void RollOverAnual() {
    // With the mark at SI the call ends before reading any product.
    if (LeeMarcaActualizacion(QStringLiteral("QN21R001")) == QLatin1String("SI")) return;
    int ultimo = 0;
    const bool ok = paso([&ultimo](Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT MAX(PROD_ANIO) AS Ultimo FROM ADM_PRODUCTO"));
        // MAX over an empty table still returns one row, holding Null, so eof alone does not
        // detect it; both cases become 0 and end at the check below.
        ultimo = rs.eof() || rs.field(QStringLiteral("Ultimo")).isNull()
                     ? 0
                     : int(entero(rs, QStringLiteral("Ultimo")));
    });
    if (!ok || ultimo < 2008) return;
    // Starts at the last year itself, not the one after: its catalogues already exist, so that
    // pass only completes links, constants and rights. With products up to 2022 and
    // gAnioTributario 2024 the passes are 2022, 2023 and 2024. The order must ascend, because 2024
    // is copied from the rows that the 2023 pass creates. A last year beyond gAnioTributario gives
    // no pass and leaves the mark untouched.
    for (int anio = ultimo; anio <= gAnioTributario; ++anio) {
        // Relations and representatives are carried only after a successful roll-over, since they
        // look up rows of that year.
        if (RollOverAnio(anio)) {
            GrabaMarcaActualizacion(QStringLiteral("QN21R001"), QStringLiteral("SI"));
            RelacionesAnio(anio);
            RepresentantesAnio(anio);
        } else {
            GrabaMarcaActualizacion(QStringLiteral("QN21R001"), QStringLiteral("NO"));
        }
    }
}

// Called by the initializer of kInstalado during static initialization, so it only hands over the
// function's address and does no database work itself.
void instalaRollOverAnual() { setYearlyRollOver(RollOverAnual); }

}  // namespace admin

namespace admin::rollover {
// The upgrade finds the roll-over installed whenever this code is part of the program.
const bool kInstalado = (instalaRollOverAnual(), true);
}  // namespace admin::rollover
