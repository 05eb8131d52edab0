/*
 * Stores legal representatives, their links to taxpayers in ADM_REP_CONTRIB and the per-product
 * REPRESENTANTE constants that hold a representative's id. Rows are loaded through copyRow, which
 * also keeps the values read in leido_; Guardar passes these with the new ones to guardarFila, so
 * an existing row is best loaded before it is edited. Guardar writes row, link and constants in
 * one transaction, its own or the caller's. Eliminar removes link and constants, and the row
 * itself once no taxpayer is linked to it.
 */
#include "admin/Rep_Legal.h"

#include <vector>

#include "admin/GuardarCambios.h"
#include "store/Global.h"

namespace admin::replegaldetail {
void copyRow(const platform::db::Recordset& rs, Rep_Legal& r) {
    r.ID_REP = entero(rs, QStringLiteral("ID_REP"));
    r.REP_ESTADO = int(entero(rs, QStringLiteral("REP_ESTADO")));
    r.REP_RUT = texto(rs, QStringLiteral("REP_RUT"));
    r.REP_Nombre = texto(rs, QStringLiteral("REP_NOMBRE"));
    r.REP_Paterno = texto(rs, QStringLiteral("REP_PATERNO"));
    r.REP_Materno = texto(rs, QStringLiteral("REP_MATERNO"));
    // The values as stored, for Guardar to compare by position: the order must stay that of
    // kColumnas and nuevos there. A column added to one list has to be added at the same place in
    // the other two.
    r.leido_ = QVariantList{r.REP_Nombre, r.REP_Paterno, r.REP_Materno, r.REP_ESTADO};
}

bool load(Rep_Legal& r, const QString& sql, const QVariantList& params) {
    return cargarFila(r, sql, params, copyRow);
}

void fill(ListRep_Legal& list, const QString& sql, const QVariantList& params) {
    enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            Rep_Legal row;
            copyRow(rs, row);
            // The id is the key, so a query that gives the same representative twice, as a doubled
            // link would, ends in an error instead of a list with repeats.
            if (!list.Add(row.ID_REP, row.REP_RUT, row.REP_Nombre, row.REP_Paterno, row.REP_Materno,
                          row.REP_ESTADO, QString::number(row.ID_REP)))
                throw Error(kClaveDuplicada);
        }
    });
}

const QString kRepresentanteRepLegal = QStringLiteral("REPRESENTANTE");
}  // namespace admin::replegaldetail

using namespace admin::replegaldetail;

bool Rep_Legal::Traer() {
    if (ID_REP < 1) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_REP_LEGAL WHERE ID_REP = ?"), {ID_REP});
}

// Leaves the object holding the last active representative of the taxpayer by id: with 3 and 8
// both active, 8 remains. When there is none the object is unchanged, so the caller should look at
// ID_REP to tell.
void Rep_Legal::Rep_LegalContribActivo(qint64 idContrib) {
    admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral("SELECT R.* FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB_LEGAL AS RC "
                           "ON R.ID_REP = RC.ID_REP WHERE RC.ID_CONTRIB = ? AND R.REP_ESTADO = 1 "
                           "ORDER BY RC.ID_REP"),
            {idContrib});
        for (; !rs.eof(); rs.moveNext()) {
            // Starting from a copy of the object keeps what copyRow does not set, such as
            // ID_CONTRIB.
            Rep_Legal row = *this;
            copyRow(rs, row);
            *this = row;
        }
    });
}

bool Rep_Legal::TraerXRUT() {
    if (REP_RUT.trimmed().isEmpty()) return false;
    return load(*this, QStringLiteral("SELECT * FROM ADM_REP_LEGAL WHERE REP_RUT = ? ORDER BY ID_REP"),
                {REP_RUT.toUpper()});
}

// True only for a representative that is both linked to the taxpayer and active (REP_ESTADO 1); a
// linked but inactive one gives false.
bool Rep_Legal::Existe(qint64 idContrib, qint64 idRep) {
    if (idRep < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        return !op.query(QStringLiteral(
                             "SELECT RC.ID_REP FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB AS RC "
                             "ON R.ID_REP = RC.ID_REP WHERE RC.ID_REP = ? AND RC.ID_CONTRIB = ? "
                             "AND R.REP_ESTADO = 1"),
                         {idRep, idContrib})
                    .eof();
    });
}

// Counts the taxpayer's active representatives other than idRep: with 3, 5 and 8 active, asking
// for 5 gives 2. An idRep below 1 gives 0 without counting, so that 0 does not mean the taxpayer
// has no others.
qint64 Rep_Legal::CuentaRLegalActivosAsignados(qint64 idContrib, qint64 idRep) {
    if (idRep < 1) return 0;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(
            QStringLiteral("SELECT COUNT(*) AS SON FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB "
                           "AS RC ON R.ID_REP = RC.ID_REP WHERE RC.ID_REP <> ? AND RC.ID_CONTRIB = ? "
                           "AND R.REP_ESTADO = 1"),
            {idRep, idContrib});
        return rs.eof() ? 0 : admin::entero(rs, QStringLiteral("SON"));
    });
}

bool Rep_Legal::Guardar() {
    const qint64 idAntes = ID_REP;
    // Inside a caller's transaction the save is part of it (the caller commits or rolls back, and runs
    // it again when the server refuses it for a concurrent one).
    const bool propia = admin::Transaccion::actual() == nullptr;
    // One whole attempt at the save. conReintentos may run it more than once, so it must start
    // from the same state each time.
    auto unaVez = [&] {
        // An attempt that was rolled back may have set a new id. Say it was 12: without this line
        // the next attempt would take the update branch for a row 12 that no longer exists.
        ID_REP = idAntes;
        admin::Operacion op;
        platform::db::Connection& cn = op.connection();
        // One transaction: a failure half-way leaves neither a representative without its link nor
        // constants pointing at a representative that was not stored.
        if (propia && !cn.beginTrans()) throw admin::Error(cn.errorDescription());
        try {
            // Looks before inserting, so saving a representative again does not double its link.
            // It uses ID_REP, which for a new row is known only after the insert.
            auto link = [&] {
                auto rs = op.query(
                    QStringLiteral("SELECT ID_REP FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                    {ID_REP, ID_CONTRIB});
                if (rs.eof())
                    op.execute(
                        QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                        {ID_REP, ID_CONTRIB});
            };
            // An id other than 0 means an existing row. REP_RUT is not among the columns updated;
            // it is written only when the row is inserted.
            if (ID_REP != 0) {
                // Only what changed since the row was read, checked under its lock.
                static const char* const kColumnas[][2] = {
                    {"REP_NOMBRE", "nombres del representante legal"},
                    {"REP_PATERNO", "apellido paterno del representante legal"},
                    {"REP_MATERNO", "apellido materno del representante legal"},
                    {"REP_ESTADO", "estado del representante legal"}};
                const QVariantList nuevos{REP_Nombre, REP_Paterno, REP_Materno, REP_ESTADO};
                QList<admin::Columna> columnas;
                for (int i = 0; i < nuevos.size(); ++i) {
                    admin::Campo campo{QString::fromUtf8(kColumnas[i][1]), std::nullopt, nuevos[i]};
                    // Without a previous load there are no read values to compare with, and leido
                    // stays empty.
                    if (leido_) campo.leido = (*leido_)[i];
                    columnas << admin::Columna{QString::fromLatin1(kColumnas[i][0]), campo};
                }
                const QString rechazo = admin::guardarFila(op, QStringLiteral("ADM_REP_LEGAL"),
                                                           QStringLiteral("ID_REP"), ID_REP, columnas);
                // A non-empty answer is the reason for the refusal; thrown, it undoes the
                // transaction and reaches the user through mostrarError below.
                if (!rechazo.isEmpty()) throw admin::Error(rechazo);
                link();
            } else {
                op.execute(QStringLiteral(
                               "INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, "
                               "REP_ESTADO) VALUES (?, ?, ?, ?, ?)"),
                           {REP_RUT, REP_Nombre, REP_Paterno, REP_Materno, REP_ESTADO});
                ID_REP = op.lastInsertId();
                link();
            }
            // Counted after link(), so the representative being saved is included. Only when it is
            // the taxpayer's sole one do the constants get its id; with a second one linked the
            // total is 2 and the constants stay as they are.
            auto total =
                op.query(QStringLiteral("SELECT COUNT(*) AS TOT FROM ADM_REP_CONTRIB WHERE ID_CONTRIB = ?"),
                         {ID_CONTRIB});
            if (!total.eof() && admin::entero(total, QStringLiteral("TOT")) == 1) {
                std::vector<qint64> products;
                auto rs =
                    op.query(QStringLiteral(
                                 "SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = ? AND PROD_CODIGO >= 1 "
                                 "ORDER BY ID_PROD"),
                             {gAnioTributario});
                for (; !rs.eof(); rs.moveNext())
                    products.push_back(admin::entero(rs, QStringLiteral("ID_PROD")));
                // The constant holds the id as text, for example "7" for ID_REP 7. Eliminar
                // searches for this same text, so both must write it alike.
                const QString valor = QString::number(ID_REP);
                for (qint64 product : products) {
                    auto k = op.query(
                        QStringLiteral(
                            "SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                            "AND ID_PROD = ? AND CONST_CP_NOMBRE = ? ORDER BY ID_CONST_CP"),
                        {ID_CONTRIB, product, kRepresentanteRepLegal});
                    if (k.eof())
                        op.execute(
                            QStringLiteral(
                                "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                "CONST_CP_VALOR, CONST_CP_NOMBRE, CONST_CP_TIPO) VALUES (?, ?, ?, ?, 'INTEGER')"),
                            {ID_CONTRIB, product, valor, kRepresentanteRepLegal});
                    else
                        op.execute(
                            QStringLiteral(
                                "UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? WHERE ID_CONST_CP = ?"),
                            {valor, admin::entero(k, QStringLiteral("ID_CONST_CP"))});
                }
            }
            if (propia && !cn.commitTrans()) throw admin::Error(cn.errorDescription());
        } catch (...) {
            // Only a transaction begun here is undone here; a caller's is left to the caller, who
            // learns of the failure by the rethrow or by the false of Guardar.
            if (propia && cn.inTransaction()) cn.rollbackTrans();
            throw;
        }
        return true;
    };
    try {
        if (propia)
            admin::conReintentos(unaVez);
        else
            unaVez();
    } catch (const admin::Error& e) {
        // Nothing was stored, so a new representative gets its 0 back and a later Guardar inserts
        // it again.
        ID_REP = idAntes;
        admin::mostrarError(e.description());
        return false;
    } catch (...) {
        // Other exceptions are passed on to the caller, with the id restored in the same way.
        ID_REP = idAntes;
        throw;
    }
    // Reads the row back so that leido_ matches what is now stored and the next Guardar compares
    // with it. The result is ignored: the save has already succeeded.
    if (ID_REP > 0) Traer();
    return true;
}

bool Rep_Legal::Eliminar(qint64 idRep, qint64 idContrib) {
    if (idRep < 1 || idContrib < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        op.execute(QStringLiteral("DELETE FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                   {idRep, idContrib});
        // Only constants whose value is this representative's id are removed; those that name
        // another one stay.
        op.execute(QStringLiteral(
                       "DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND CONST_CP_NOMBRE = ? "
                       "AND CONST_CP_VALOR = ?"),
                   {idContrib, kRepresentanteRepLegal, QString::number(idRep)});
        // This count must come after the link is deleted, or it would never reach 0. A
        // representative still linked to another taxpayer keeps its row.
        auto rs = op.query(
            QStringLiteral("SELECT COUNT(ID_REP) AS CONT FROM ADM_REP_CONTRIB WHERE ID_REP = ?"), {idRep});
        if (!rs.eof() && admin::entero(rs, QStringLiteral("CONT")) == 0)
            op.execute(QStringLiteral("DELETE FROM ADM_REP_LEGAL WHERE ID_REP = ?"), {idRep});
        return true;
    });
}

void ListRep_Legal::Rep_Legales() {
    fill(*this,
         QStringLiteral("SELECT * FROM ADM_REP_LEGAL ORDER BY REP_NOMBRE, REP_PATERNO, REP_MATERNO, ID_REP"),
         {});
}

void ListRep_Legal::Rep_TraeActivo(const QString&) { Rep_Legales(); }

void ListRep_Legal::Rep_LegalesContrib(qint64 idContrib) {
    fill(*this,
         QStringLiteral("SELECT R.*, RC.ID_CONTRIB FROM ADM_REP_LEGAL AS R INNER JOIN ADM_REP_CONTRIB AS RC "
                        "ON R.ID_REP = RC.ID_REP WHERE RC.ID_CONTRIB = ? ORDER BY R.ID_REP"),
         {idContrib});
}

// Copies the listed fields only: ID_CONTRIB and leido_ are not set on the item, so call Traer on
// it and set ID_CONTRIB before using it with Guardar.
Rep_Legal* ListRep_Legal::Add(qint64 ID_REP, const QString& REP_RUT, const QString& REP_Nombre,
                              const QString& REP_Paterno, const QString& REP_Materno, int REP_ESTADO,
                              const QString& sKey) {
    auto item = std::make_unique<Rep_Legal>();
    item->ID_REP = ID_REP;
    item->REP_RUT = REP_RUT;
    item->REP_Nombre = REP_Nombre;
    item->REP_Paterno = REP_Paterno;
    item->REP_Materno = REP_Materno;
    item->REP_ESTADO = REP_ESTADO;
    return mCol.Add(std::move(item), sKey);
}
