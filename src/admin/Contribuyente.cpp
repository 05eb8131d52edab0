/*
 * Reads and writes taxpayers in ADM_NCONTRIB, their per-year relations, their products and the
 * sessions in which users hold them. Some fields live both in the row and in a table per year: a
 * load takes the row first and then replaces them with the year's relation, from a year that
 * depends on the field. Each load also keeps the row's raw columns in leido_, which guardar hands
 * to guardarFila so that only what changed is written. The per-year saves share one upsert driven
 * by small table descriptions. Taxpayers are never deleted here: Eliminar sets state 2, and Existe
 * passes over that state.
 */
#include "admin/Contribuyente.h"

#include <QDateTime>
#include <QVariantList>
#include <iterator>

#include "admin/AdminData.h"
#include "admin/GuardarCambios.h"
#include "store/ActParam.h"
#include "store/Global.h"

namespace admin::contribuyentedetail {

// Local time, with zero-padded parts from year down to second, so that comparing the texts
// compares the times.
QString ahora() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

// A relation value read back: Null and a missing row are 0.
qint64 valorRelacion(admin::Operacion& op, const QString& sql, qint64 id, int anio) {
    // Binds the taxpayer first and the year second, so the SQL passed in must place its two
    // markers in that order.
    auto rs = op.query(sql, {id, anio});
    if (rs.eof()) return 0;
    // The value is taken by position: the query must select it as its first column.
    const QVariant v = rs.field(0);
    if (v.isNull()) return 0;
    return v.toLongLong();
}

// The first row's value of a per-year table (Traer's regime and type): 0 without a row or for Null.
qint64 primerValor(admin::Operacion& op, const QString& sql, qint64 id, int anio) {
    return valorRelacion(op, sql, id, anio);
}

// One per-year table as its upsert writes it.
struct TablaAnual {
    // These names are spliced into the SQL text, where markers cannot stand for them, so they must
    // come from constants such as those below and not from input.
    const char* tabla;
    const char* columnaValor;
    const char* columnaAnio;
};
constexpr TablaAnual kActividad{"ADM_ACTIVIDAD_CONTRIB", "ID_ACTIV", "ANIO"};
constexpr TablaAnual kComuna{"ADM_COMUNA_CONTRIB", "ID_COMUNA", "ANIO"};
// The postal tables use the same column names as the main ones; only the table tells the two
// relations apart.
constexpr TablaAnual kComunaPostal{"ADM_COMUNAP_CONTRIB", "ID_COMUNA", "ANIO"};
constexpr TablaAnual kRegion{"ADM_REGION_CONTRIB", "ID_REGION", "ANIO"};
constexpr TablaAnual kRegionPostal{"ADM_REGIONP_CONTRIB", "ID_REGION", "ANIO"};
// The regime and type tables call their year column RN_ANIO, which is why the year column is part
// of the description.
constexpr TablaAnual kRegimen{"ADM_REG_NCONTRIB", "ID_TIPOREGIM", "RN_ANIO"};
constexpr TablaAnual kTipo{"ADM_TIPOCONTRIB_NCONTRIB", "ID_TIPOCONTRIB", "RN_ANIO"};

// One row per taxpayer and year: count the pair's rows, insert when there is none, otherwise update
// every row of the pair.
bool upsert(const TablaAnual& t, qint64 idContrib, qint64 valor, int anio) {
    return admin::enOperacion([&](admin::Operacion& op) {
        // A value of 0 means nothing to store: the year's row, if there is one, stays as it was
        // and the answer is true. A relation therefore cannot be emptied through this function.
        if (idContrib <= 0 || valor <= 0) return true;
        const QString tabla = QString::fromLatin1(t.tabla);
        const QString col = QString::fromLatin1(t.columnaValor);
        const QString anioCol = QString::fromLatin1(t.columnaAnio);
        // Here the second name spliced in is the year column, while in the two statements below it
        // is the value column; the bound values follow each statement's own order.
        auto rs = op.query(QStringLiteral("SELECT COUNT(*) AS cuenta FROM %1 WHERE %2 = ? AND ID_CONTRIB = ?")
                               .arg(tabla, anioCol),
                           {anio, idContrib});
        const qint64 cuenta = rs.eof() ? 0 : admin::entero(rs, QStringLiteral("cuenta"));
        if (cuenta == 0)
            op.execute(QStringLiteral("INSERT INTO %1 (ID_CONTRIB, %2, %3) VALUES (?, ?, ?)")
                           .arg(tabla, col, anioCol),
                       {idContrib, valor, anio});
        else
            op.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID_CONTRIB = ? AND %3 = ?")
                           .arg(tabla, col, anioCol),
                       {valor, idContrib, anio});
        return true;
    });
}

// A text property of the row (Null gives "").
QString t(const platform::db::Recordset& rs, const char* campo) {
    return admin::texto(rs, QString::fromLatin1(campo));
}
// Refuses a Null with an error, unlike n0, so it suits only columns that must hold a number.
qint64 n(const platform::db::Recordset& rs, const char* campo) {
    return admin::entero(rs, QString::fromLatin1(campo));
}
// ValorSinNulo kind 2: Null gives 0.
qint64 n0(const platform::db::Recordset& rs, const char* campo) {
    return ValorSinNulo(rs.field(QString::fromLatin1(campo)), 2).toLongLong();
}

// The 23 text columns, NC_RUT to NC_DIR_POSTAL, as Traer and TraerXAnio copy them.
void copiarTextos(const platform::db::Recordset& rs, Contribuyente& c) {
    // A new text column has to be added here, in kColumnasFila, in valoresFila and in both the
    // insert's column list and textosInsercion, or it would be loaded without being saved.
    c.NC_RUT = t(rs, "NC_RUT");
    c.NC_NOMCORTO = t(rs, "NC_NOMCORTO");
    c.NC_NOMBRE = t(rs, "NC_NOMBRE");
    c.NC_PATERNO = t(rs, "NC_PATERNO");
    c.NC_MATERNO = t(rs, "NC_MATERNO");
    c.NC_CALLE = t(rs, "NC_CALLE");
    c.NC_VILLA = t(rs, "NC_VILLA");
    c.NC_NRO = t(rs, "NC_NRO");
    c.NC_DEPTO = t(rs, "NC_DEPTO");
    c.NC_CODAREA = t(rs, "NC_CODAREA");
    c.NC_FONO = t(rs, "NC_FONO");
    c.NC_CELULAR = t(rs, "NC_CELULAR");
    c.NC_CODAREAFAX = t(rs, "NC_CODAREAFAX");
    c.NC_FAX = t(rs, "NC_FAX");
    c.NC_GIRO = t(rs, "NC_GIRO");
    c.NC_CIUDAD = t(rs, "NC_CIUDAD");
    c.NC_NOMFANTA = t(rs, "NC_NOMFANTA");
    c.NC_RUTCONT = t(rs, "NC_RUTCONT");
    c.NC_NOMCONT = t(rs, "NC_NOMCONT");
    c.NC_PATCONT = t(rs, "NC_PATCONT");
    c.NC_MATCONT = t(rs, "NC_MATCONT");
    c.NC_CORREO = t(rs, "NC_CORREO");
    c.NC_DIR_POSTAL = t(rs, "NC_DIR_POSTAL");
}

// The row's columns an update writes, with the words the user knows each by.
struct ColumnaFila {
    // The column goes into the SQL, while the name travels with the field's values to guardarFila.
    const char* columna;
    const char* nombre;
};
// The position is what ties a column to its values: entry i here, item i of valoresFila and item i
// of leido_ must be the same column. ID_TIPOCONTRIB has to stay first, because guardar leaves it
// out by its index 0.
constexpr ColumnaFila kColumnasFila[] = {
    {"ID_TIPOCONTRIB", "tipo de contribuyente"},
    {"ID_ACTIV", "actividad económica"},
    {"ID_COMUNA", "comuna"},
    {"ID_REGION", "región"},
    {"NC_ESTADO", "estado"},
    {"NC_RUT", "RUT"},
    {"NC_NOMCORTO", "nombre corto"},
    {"NC_NOMBRE", "nombres"},
    {"NC_PATERNO", "apellido paterno"},
    {"NC_MATERNO", "apellido materno"},
    {"NC_CALLE", "calle"},
    {"NC_VILLA", "villa"},
    {"NC_NRO", "número"},
    {"NC_DEPTO", "depto."},
    {"NC_CODAREA", "código de área"},
    {"NC_FONO", "teléfono"},
    {"NC_CELULAR", "celular"},
    {"NC_CODAREAFAX", "código de área del fax"},
    {"NC_FAX", "fax"},
    {"NC_GIRO", "giro"},
    {"NC_CIUDAD", "ciudad"},
    {"NC_NOMFANTA", "nombre de fantasía"},
    {"NC_RUTCONT", "RUT del contador"},
    {"NC_NOMCONT", "nombre del contador"},
    {"NC_PATCONT", "apellido paterno del contador"},
    {"NC_MATCONT", "apellido materno del contador"},
    {"NC_CORREO", "correo"},
    {"NC_DIR_POSTAL", "dirección postal"},
    {"ID_REGION_POSTAL", "región postal"},
    {"ID_COMUNA_POSTAL", "comuna postal"},
};

// The record's values of those columns, as an update writes them.
QVariantList valoresFila(const Contribuyente& c) {
    // The short name is written in capitals, the form in which ExisteNomCorto looks it up.
    return {c.ID_TIPOCONTRIB, c.ID_ACTIV,     c.ID_COMUNA,     c.ID_REGION,         c.NC_ESTADO,
            c.NC_RUT,         c.NC_NOMCORTO.toUpper(), c.NC_NOMBRE, c.NC_PATERNO,   c.NC_MATERNO,
            c.NC_CALLE,       c.NC_VILLA,     c.NC_NRO,        c.NC_DEPTO,          c.NC_CODAREA,
            c.NC_FONO,        c.NC_CELULAR,   c.NC_CODAREAFAX, c.NC_FAX,            c.NC_GIRO,
            c.NC_CIUDAD,      c.NC_NOMFANTA,  c.NC_RUTCONT,    c.NC_NOMCONT,        c.NC_PATCONT,
            c.NC_MATCONT,     c.NC_CORREO,    c.NC_DIR_POSTAL, c.ID_REGION_POSTAL,  c.ID_COMUNA_POSTAL};
}

// The same columns as a row holds them.
QVariantList valoresLeidos(const platform::db::Recordset& rs) {
    QVariantList out;
    // The values are kept raw, so a Null stays a Null here although the matching property became 0
    // or an empty text.
    for (const ColumnaFila& c : kColumnasFila) out << rs.field(QString::fromLatin1(c.columna));
    return out;
}

// The text columns in the order of the insert's column list, after NC_RUT and NC_NOMCORTO.
QVariantList textosInsercion(const Contribuyente& c) {
    // NC_VILLA comes first here, unlike in valoresFila, because the insert's column list has it
    // right after NC_NOMCORTO. The two orders are not interchangeable.
    return {c.NC_VILLA,   c.NC_NOMBRE,  c.NC_PATERNO,   c.NC_MATERNO, c.NC_CALLE,      c.NC_NRO,
            c.NC_DEPTO,   c.NC_CODAREA, c.NC_FONO,      c.NC_CELULAR, c.NC_CODAREAFAX, c.NC_FAX,
            c.NC_GIRO,    c.NC_CIUDAD,  c.NC_NOMFANTA,  c.NC_RUTCONT, c.NC_NOMCONT,    c.NC_PATCONT,
            c.NC_MATCONT, c.NC_CORREO,  c.NC_DIR_POSTAL};
}

}  // namespace admin::contribuyentedetail

namespace cdet = admin::contribuyentedetail;

// ---------------------------------------------------------------------------------------------------
// The taxpayer row

bool Contribuyente::Traer() {
    if (ID_CONTRIB < 1) return false;
    // Reads the row and then lets the relations of gAnioTributario override it. In 2020 the regime
    // comes from ADM_REG_NCONTRIB and the type from the row; from 2021 both come from their
    // per-year tables. TraerXAnio does the same for a given year and for more fields.
    return admin::enOperacion([&](admin::Operacion& op) {
        bool encontrado = false;
        {
            auto rs =
                op.query(QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {ID_CONTRIB});
            if (!rs.eof()) {
                ID_CONTRIB = cdet::n(rs, "ID_CONTRIB");
                ID_TIPOCONTRIB = cdet::n(rs, "ID_TIPOCONTRIB");
                ID_ACTIV = cdet::n(rs, "ID_ACTIV");
                ID_COMUNA = cdet::n(rs, "ID_COMUNA");
                ID_REGION = cdet::n(rs, "ID_REGION");
                NC_ESTADO = int(cdet::n(rs, "NC_ESTADO"));
                cdet::copiarTextos(rs, *this);
                ID_REGION_POSTAL = cdet::n0(rs, "ID_REGION_POSTAL");
                ID_COMUNA_POSTAL = cdet::n0(rs, "ID_COMUNA_POSTAL");
                // The snapshot against which the next guardar tells which columns changed.
                leido_ = cdet::valoresLeidos(rs);
                encontrado = true;
            }
        }
        // A year without a relation sets the regime to 0 rather than keeping the earlier value,
        // and the type below behaves the same way.
        if (gAnioTributario >= 2018)
            ID_TIPOREGIM = cdet::primerValor(
                op,
                QStringLiteral(
                    "SELECT ID_TIPOREGIM FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? AND RN_ANIO = ?"),
                ID_CONTRIB, gAnioTributario);
        if (gAnioTributario >= 2021)
            ID_TIPOCONTRIB =
                cdet::primerValor(op,
                                  QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_TIPOCONTRIB_NCONTRIB WHERE "
                                                 "ID_CONTRIB = ? AND RN_ANIO = ?"),
                                  ID_CONTRIB, gAnioTributario);
        return encontrado;
    });
}

bool Contribuyente::Existe(const QString& rut, qint64 idContrib) {
    // The trim only detects a blank RUT; the search uses the text as given, so the caller must
    // pass it in the stored form.
    if (rut.trimmed().isEmpty()) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        // The check reads the table's rows themselves, not the index of RUTs alone: a table with rows
        // that cannot be read takes no new taxpayer beside them.
        QString sql = QStringLiteral(
            "SELECT ID_CONTRIB FROM ADM_NCONTRIB NOT INDEXED WHERE NC_RUT = ? AND NC_ESTADO < 2 AND "
            "ID_CONTRIB <> 2589");
        QVariantList p{rut};
        // Leaves out the taxpayer being edited, which would otherwise be found as its own
        // duplicate. States below 2 count, so the RUT of a taxpayer marked by Eliminar can be used
        // again.
        if (idContrib > 0) {
            sql += QStringLiteral(" AND ID_CONTRIB <> ?");
            p << idContrib;
        }
        return !op.query(sql, p).eof();
    });
}

// Answers from the row's existence alone: NC_ESTADO is not looked at, so a taxpayer in state 2
// still counts.
bool Contribuyente::ExisteActivo(qint64 idContrib) {
    if (idContrib < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        return !op.query(
                      QStringLiteral(
                          "SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE ID_CONTRIB = ? AND ID_CONTRIB <> 2589"),
                      {idContrib})
                    .eof();
    });
}

bool Contribuyente::ExisteNomCorto(const QString& nomCorto, qint64 idContrib) {
    if (nomCorto.trimmed().isEmpty()) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        QString sql = QStringLiteral(
            "SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_NOMCORTO = ? AND ID_CONTRIB <> 2589");
        // Trimmed and in capitals because short names are stored in capitals. The state takes no
        // part, so a short name stays taken after Eliminar.
        QVariantList p{nomCorto.trimmed().toUpper()};
        if (idContrib > 0) {
            sql += QStringLiteral(" AND ID_CONTRIB <> ?");
            p << idContrib;
        }
        return !op.query(sql, p).eof();
    });
}

// Common body of Guardar and GuardarRemplazar. Inside one operation it updates the row, or inserts
// it when the id is 0, and links an active taxpayer to the administrator. Guardar then stores the
// year's regime and reloads the record, whereas a replacement stops after the operation and leaves
// the relations to GuardarRelacionesAnioreemplazo.
bool Contribuyente::guardar(bool reemplazar) {
    const bool hecho = admin::enOperacion([&](admin::Operacion& op) {
        if (ID_CONTRIB != 0) {
            // Only what changed since the row was read, checked under its lock.
            const QVariantList nuevos = cdet::valoresFila(*this);
            QList<admin::Columna> columnas;
            for (int i = 0; i < int(std::size(cdet::kColumnasFila)); ++i) {
                // The type is the year's relation in 2021 (and a replacement never changes it).
                if (i == 0 && (reemplazar || gAnioTributario == 2021)) continue;
                // The read value starts unset and is filled from the snapshot. For a record that
                // was given an id without being loaded it stays unset, which differs from a column
                // that was read as Null.
                admin::Campo campo{QString::fromUtf8(cdet::kColumnasFila[i].nombre), std::nullopt, nuevos[i]};
                if (leido_ && i < leido_->size()) campo.leido = (*leido_)[i];
                columnas << admin::Columna{QString::fromLatin1(cdet::kColumnasFila[i].columna), campo};
            }
            // An empty text means the row was accepted. A refusal is thrown as an admin::Error so
            // that the rest of the operation is skipped and the save answers false.
            const QString rechazo =
                admin::guardarFila(op, QStringLiteral("ADM_NCONTRIB"), QStringLiteral("ID_CONTRIB"), ID_CONTRIB,
                                   columnas);
            if (!rechazo.isEmpty()) throw admin::Error(rechazo);
        } else {
            // These values follow the insert's first seven columns. The short name is cut before
            // it is put in capitals, so a 30-character name keeps its first 25 characters.
            QVariantList p{ID_TIPOCONTRIB,
                           ID_ACTIV,
                           ID_COMUNA,
                           ID_REGION,
                           NC_ESTADO,
                           NC_RUT,
                           NC_NOMCORTO.left(25).toUpper()};
            // Seven values above, 21 texts and two postal ids make the 30 markers of the
            // statement; adding a column means changing the list, the markers and these values
            // together.
            p << cdet::textosInsercion(*this) << ID_REGION_POSTAL << ID_COMUNA_POSTAL;
            op.execute(
                QStringLiteral(
                    "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, "
                    "NC_RUT, NC_NOMCORTO, NC_VILLA, NC_NOMBRE, NC_PATERNO, NC_MATERNO, NC_CALLE, NC_NRO, "
                    "NC_DEPTO, NC_CODAREA, NC_FONO, NC_CELULAR, NC_CODAREAFAX, NC_FAX, NC_GIRO, NC_CIUDAD, "
                    "NC_NOMFANTA, NC_RUTCONT, NC_NOMCONT, NC_PATCONT, NC_MATCONT, NC_CORREO, "
                    "NC_DIR_POSTAL, ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES "
                    "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?)"),
                p);
            // The id this connection's insert got, not the largest of the table: another program of
            // the family may insert at the same moment.
            ID_CONTRIB = op.lastInsertId();
        }
        if (NC_ESTADO == 1 && ID_CONTRIB > 0) {
            // An active taxpayer goes to the administrator when there is exactly one.
            auto rs = op.query(QStringLiteral(
                "SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> 90 AND ID_TIPOUSR = 2 LIMIT 2"));
            // Two rows are enough to tell a single administrator from several, so the query reads
            // no more. With none or with two the taxpayer is left unassigned.
            QList<qint64> admins;
            for (; !rs.eof(); rs.moveNext()) admins << admin::entero(rs, QStringLiteral("ID_USUARIO"));
            if (admins.size() == 1) {
                const qint64 usr = admins.first();
                // Asked first so that saving an active taxpayer again does not add a second link.
                // The administrator is written both as the user and as ADM_ID_USUARIO.
                if (op.query(QStringLiteral(
                                 "SELECT ID_USUARIO FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND "
                                 "ID_CONTRIB = ?"),
                             {usr, ID_CONTRIB})
                        .eof())
                    op.execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, "
                                              "ADM_ID_USUARIO) VALUES (?, ?, ?)"),
                               {usr, ID_CONTRIB, usr});
            }
        }
        return true;
    });
    if (!hecho) return false;
    if (reemplazar) return true;
    // Must come before the reload: from 2018 Traer takes ID_TIPOREGIM from the year's relation,
    // and the regime just set on the object would be lost if it had not been stored yet.
    if (NC_ESTADO == 1 && ID_CONTRIB > 0) GuardarRegimen(gAnioTributario);
    // Renews leido_, so that a further save compares with what is now stored. From 2021 it also
    // takes ID_TIPOCONTRIB from the year's relation, which this save does not write; that is
    // GuardarTipoContri's work.
    if (ID_CONTRIB > 0) Traer();
    return true;
}

bool Contribuyente::Guardar() { return guardar(false); }
bool Contribuyente::GuardarRemplazar() { return guardar(true); }

// The row and its relations stay in the database. The answer tells that the statement ran, not
// that a taxpayer had that id.
bool Contribuyente::Eliminar(qint64 idContrib) {
    if (idContrib < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral(
                       "UPDATE ADM_NCONTRIB SET NC_ESTADO = 2 WHERE ID_CONTRIB = ? AND ID_CONTRIB <> 2589"),
                   {idContrib});
        return true;
    });
}

bool Contribuyente::ADDProd(qint64 idContrib, qint64 idProd, int anio) {
    if (idContrib < 1 || idProd < 1 || anio < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        // The pair is looked up first to keep one row per taxpayer, product and year. False here
        // means the product was already assigned, and no error is raised for it.
        if (!op.query(QStringLiteral("SELECT ID_CONTRIB FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND "
                                     "ID_PROD = ? AND PPNC_ANIO = ?"),
                      {idContrib, idProd, anio})
                 .eof())
            return false;
        op.execute(QStringLiteral(
                       "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)"),
                   {idContrib, idProd, anio});
        return true;
    });
}

// Removing a product that was not assigned also answers true, since the number of deleted rows is
// not asked for.
bool Contribuyente::DELProd(qint64 idContrib, qint64 idProd, int anio) {
    if (idContrib < 1 || idProd < 1 || anio < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(
            QStringLiteral("DELETE FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND ID_PROD = ? AND "
                           "PPNC_ANIO = ? AND ID_CONTRIB <> 2589"),
            {idContrib, idProd, anio});
        return true;
    });
}

// ---------------------------------------------------------------------------------------------------
// Holding sessions

bool Contribuyente::TomadoXUsrProd(qint64 idProd, qint64 idUsuario, qint64 idContrib, qint64& holder) {
    // Cleared before the checks so that the caller never sees an old holder. False covers a free
    // taxpayer, invalid ids and a database error alike.
    holder = 0;
    if (idProd <= 0 || idContrib <= 0 || idUsuario <= 0) return false;
    try {
        admin::Operacion op;
        // Only open sessions of other users count: a user who already holds the taxpayer is not
        // stopped by that session.
        auto rs = op.query(QStringLiteral("SELECT ID_USUARIO FROM ADM_NCONTRIB_SESION WHERE ID_PROD = ? AND "
                                          "ID_CONTRIB = ? AND ID_USUARIO <> ? AND UCP_ESTADO = 1"),
                           {idProd, idContrib, idUsuario});
        if (rs.eof()) return false;
        holder = admin::entero(rs, QStringLiteral("ID_USUARIO"));
        return true;
    } catch (const admin::Error& e) {
        holder = 0;
        admin::mostrarError(e.description());
        return false;
    }
}

// Opens the session without asking whether someone else holds the taxpayer; that question is
// TomadoXUsrProd's and belongs before this call. The caller keeps idSesion to close the session
// with CerrarTomaXUsrProd.
bool Contribuyente::AbrirTomaXUsrProd(qint64 idProd, qint64 idUsuario, qint64 idContrib, qint64& idSesion) {
    idSesion = 0;
    if (idProd <= 0 || idContrib <= 0 || idUsuario <= 0) return false;
    try {
        admin::Operacion op;
        op.execute(
            QStringLiteral("INSERT INTO ADM_NCONTRIB_SESION (ID_PROD, ID_USUARIO, ID_CONTRIB, UCP_ESTADO, "
                           "UCP_INICIO, UCP_TERMINO) VALUES (?, ?, ?, 1, ?, NULL)"),
            {idProd, idUsuario, idContrib, cdet::ahora()});
        idSesion = op.lastInsertId();
        return true;
    } catch (const admin::Error& e) {
        idSesion = 0;
        admin::mostrarError(e.description());
        return false;
    }
}

bool Contribuyente::CerrarTomaXUsrProd(qint64 idSesion) {
    if (idSesion <= 0) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(
            QStringLiteral(
                "UPDATE ADM_NCONTRIB_SESION SET UCP_ESTADO = 0, UCP_TERMINO = ? WHERE ID_SESION_UCP = ?"),
            {cdet::ahora(), idSesion});
        return true;
    });
}

// Closes without a session id whatever this user still holds in the product, for any taxpayer. The
// condition on UCP_ESTADO keeps the end time of sessions closed earlier.
void Contribuyente::Cerrar2TomaXUsrProd(qint64 idProd, qint64 idUsuario) {
    if (idProd < 1 || idUsuario < 1) return;
    admin::enOperacion([&](admin::Operacion& op) {
        op.execute(
            QStringLiteral("UPDATE ADM_NCONTRIB_SESION SET UCP_ESTADO = 0, UCP_TERMINO = ? WHERE ID_PROD = ? "
                           "AND ID_USUARIO = ? AND UCP_ESTADO = 1"),
            {cdet::ahora(), idProd, idUsuario});
    });
}

bool Contribuyente::PasarHistSesContr(int mes) {
    return admin::enOperacion([&](admin::Operacion& op) {
        // One transaction: a row another program writes between the copy and the delete must not be
        // deleted without having been copied, and a half-done move must not stay behind.
        if (!op.connection().beginTrans()) throw admin::Error(op.connection().errorDescription());
        try {
            // Copies by position, so the history table must have the same columns in the same
            // order as the session table. Open sessions are moved as well, after which closing
            // them by their id matches no row.
            op.execute(QStringLiteral(
                "INSERT INTO ADM_NCONTRIB_SESION_HISTORICO SELECT * FROM ADM_NCONTRIB_SESION"));
            op.execute(QStringLiteral("DELETE FROM ADM_NCONTRIB_SESION"));
            // Written in the same transaction, so the month is recorded only when the sessions
            // were really moved.
            op.execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = 3"),
                       {QString::number(mes)});
            // A failed commit is thrown inside the try block, so it is rolled back like a failed
            // statement.
            if (!op.connection().commitTrans()) throw admin::Error(op.connection().errorDescription());
        } catch (...) {
            op.connection().rollbackTrans();
            // Passed on so that the operation ends as failed instead of reaching the return below.
            throw;
        }
        return true;
    });
}

// ---------------------------------------------------------------------------------------------------
// Per-year relations

bool Contribuyente::TraerXAnio(int anio) {
    if (ID_CONTRIB < 1) return false;
    // Takes the row first and then the year's relations: activity, commune and postal commune for
    // any year, regime and region from 2018, postal region from 2019 and type from 2021. For 2018
    // the region is therefore the year's, while the postal region and the type are still the
    // row's. A relation without a row for the year gives 0, even where the taxpayer's row holds a
    // value.
    return admin::enOperacion([&](admin::Operacion& op) {
        {
            auto rs =
                op.query(QStringLiteral("SELECT * FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?"), {ID_CONTRIB});
            // A missing taxpayer is not an error here: the answer is true and the properties keep
            // their values, so true alone does not prove that a record was loaded.
            if (rs.eof()) return true;
            ID_CONTRIB = cdet::n(rs, "ID_CONTRIB");
            ID_TIPOCONTRIB = cdet::n(rs, "ID_TIPOCONTRIB");
            ID_REGION = cdet::n(rs, "ID_REGION");
            NC_ESTADO = int(cdet::n(rs, "NC_ESTADO"));
            cdet::copiarTextos(rs, *this);
            ID_REGION_POSTAL = cdet::n0(rs, "ID_REGION_POSTAL");
            // Holds the row's own columns, while properties such as ID_COMUNA go on to take the
            // year's value. Where the two differ, a later guardar sees a change and writes the
            // year's value to the row.
            leido_ = cdet::valoresLeidos(rs);
        }
        {
            // The activity of the year must not be Null (the conversion's error); no row gives 0.
            auto rs =
                op.query(QStringLiteral(
                             "SELECT ID_ACTIV FROM ADM_ACTIVIDAD_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = ?"),
                         {ID_CONTRIB, anio});
            ID_ACTIV = rs.eof() ? 0 : admin::entero(rs, QStringLiteral("ID_ACTIV"));
        }
        if (anio >= 2018) {
            // Before 2018 the regime is not read at all, and ID_TIPOREGIM keeps what the object
            // held.
            ID_TIPOREGIM = cdet::valorRelacion(
                op,
                QStringLiteral(
                    "SELECT ID_TIPOREGIM FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? AND RN_ANIO = ?"),
                ID_CONTRIB, anio);
            ID_REGION = cdet::valorRelacion(
                op,
                QStringLiteral("SELECT ID_REGION FROM ADM_REGION_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = ?"),
                ID_CONTRIB, anio);
        }
        ID_COMUNA = cdet::valorRelacion(
            op, QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNA_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = ?"),
            ID_CONTRIB, anio);
        ID_COMUNA_POSTAL = cdet::valorRelacion(
            op, QStringLiteral("SELECT ID_COMUNA FROM ADM_COMUNAP_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = ?"),
            ID_CONTRIB, anio);
        if (anio >= 2019)
            ID_REGION_POSTAL = cdet::valorRelacion(
                op,
                QStringLiteral("SELECT ID_REGION FROM ADM_REGIONP_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = ?"),
                ID_CONTRIB, anio);
        if (anio > 2020)
            ID_TIPOCONTRIB =
                cdet::valorRelacion(op,
                                    QStringLiteral("SELECT ID_TIPOCONTRIB FROM ADM_TIPOCONTRIB_NCONTRIB "
                                                   "WHERE ID_CONTRIB = ? AND RN_ANIO = ?"),
                                    ID_CONTRIB, anio);
        return true;
    });
}

bool Contribuyente::GuardarTipoContri(int anio) {
    return cdet::upsert(cdet::kTipo, ID_CONTRIB, ID_TIPOCONTRIB, anio);
}
bool Contribuyente::GuardarRegimen(int anio) {
    return cdet::upsert(cdet::kRegimen, ID_CONTRIB, ID_TIPOREGIM, anio);
}
bool Contribuyente::GuardarActividadAnio(int anio) {
    return cdet::upsert(cdet::kActividad, ID_CONTRIB, ID_ACTIV, anio);
}
bool Contribuyente::GuardarComunaAnio(int anio) {
    return cdet::upsert(cdet::kComuna, ID_CONTRIB, ID_COMUNA, anio);
}
bool Contribuyente::GuardarComunaPostalAnio(int anio) {
    return cdet::upsert(cdet::kComunaPostal, ID_CONTRIB, ID_COMUNA_POSTAL, anio);
}
bool Contribuyente::GuardarRegionAnio(int anio) {
    return cdet::upsert(cdet::kRegion, ID_CONTRIB, ID_REGION, anio);
}
bool Contribuyente::GuardarRegionPostalAnio(int anio) {
    return cdet::upsert(cdet::kRegionPostal, ID_CONTRIB, ID_REGION_POSTAL, anio);
}

// The relations of a replaced taxpayer. The type is left out, as guardar leaves it out of the row,
// and the regime is stored only from 2019. For 2018 three relations are saved, for 2019 six. Each
// save is an operation of its own, so one that fails does not undo or stop the others.
void Contribuyente::GuardarRelacionesAnioreemplazo(int anio) {
    GuardarActividadAnio(anio);
    GuardarComunaAnio(anio);
    GuardarComunaPostalAnio(anio);
    if (anio >= 2019) {
        GuardarRegionAnio(anio);
        GuardarRegionPostalAnio(anio);
        RegimenActividad(anio);
    }
}

// Stores regime and type for any year, unlike the replacement, and the two regions from 2019: five
// relations for 2018, seven for 2019. Values that are 0 are passed over by upsert. The taxpayer
// must already have its id, so a new one has to be saved with Guardar first.
void Contribuyente::GuardarRelacionesAnio(int anio) {
    GuardarActividadAnio(anio);
    GuardarComunaAnio(anio);
    GuardarComunaPostalAnio(anio);
    GuardarRegimen(anio);
    GuardarTipoContri(anio);
    if (anio >= 2019) {
        GuardarRegionAnio(anio);
        GuardarRegionPostalAnio(anio);
    }
}

void Contribuyente::RegimenActividad(int anio) { GuardarRegimen(anio); }

double Contribuyente::NumContriActivos() {
    return admin::enOperacion([&](admin::Operacion& op) {
        // Counts state 1 only, so taxpayers marked by Eliminar are left out.
        auto rs =
            op.query(QStringLiteral("SELECT COUNT(*) AS Cantidad FROM ADM_NCONTRIB WHERE NC_ESTADO = 1"));
        return rs.eof() ? 0 : double(admin::entero(rs, QStringLiteral("Cantidad")));
    });
}
