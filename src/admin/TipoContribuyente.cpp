/*
 * Reads taxpayer types from the administration database, either one row into a TipoContribuyente
 * or a whole result into a ListTipoContrib. The list methods only choose the statement and its
 * parameters; fill runs it and turns each row into a keyed item through copyRow, which Traer
 * shares. fill does not empty the list first, so loading the same ids twice into one list ends in
 * the duplicate-key error.
 */
#include "admin/TipoContribuyente.h"

namespace admin::tipocontribdetail {
void copyRow(const platform::db::Recordset& rs, TipoContribuyente& t) {
    t.ID_TIPOCONTRIB = entero(rs, QStringLiteral("ID_TIPOCONTRIB"));
    t.TC_DESCRIPCION = texto(rs, QStringLiteral("TC_DESCRIPCION"));
    t.TC_ESTADO = int(entero(rs, QStringLiteral("TC_ESTADO")));
}

void fill(ListTipoContrib& list, const QString& sql, const QVariantList& params) {
    enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            TipoContribuyente row;
            copyRow(rs, row);
            // The key is the id as text, so type 10 is found under "10". Rows added before a
            // repeated id stay in the list.
            if (!list.Add(row.ID_TIPOCONTRIB, row.TC_DESCRIPCION, row.TC_ESTADO,
                          QString::number(row.ID_TIPOCONTRIB)))
                throw Error(kClaveDuplicada);
        }
    });
}
}  // namespace admin::tipocontribdetail

using namespace admin::tipocontribdetail;

bool TipoContribuyente::Traer() {
    if (ID_TIPOCONTRIB < 1) return false;
    return admin::cargarFila(*this, QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB WHERE ID_TIPOCONTRIB = ?"),
                             {ID_TIPOCONTRIB}, admin::tipocontribdetail::copyRow);
}

void ListTipoContrib::TiposContrib(int anio) {
    fill(*this,
         anio > 2020
             ? QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB2021 ORDER BY TC_DESCRIPCION, ID_TIPOCONTRIB")
             : QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB ORDER BY TC_DESCRIPCION, ID_TIPOCONTRIB"),
         {});
}

void ListTipoContrib::TiposContribXPersona(const QString& persona, int anio) {
    QString sql = anio == 2021 ? QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB2021 ")
                               : QStringLiteral("SELECT * FROM ADM_TIPO_CONTRIB ");
    QVariantList params;
    if (!persona.trimmed().isEmpty()) {
        sql += QStringLiteral("WHERE TC_PERSONA = ?");
        params << persona;
        // The OR brings in type 10 whatever its own TC_PERSONA. The value is bound untrimmed, so
        // "N " gets no such addition.
        if (persona == QLatin1String("N")) sql += QStringLiteral(" OR ID_TIPOCONTRIB = 10");
    }
    fill(*this, sql + QStringLiteral(" ORDER BY TC_DESCRIPCION, ID_TIPOCONTRIB"), params);
}

TipoContribuyente* ListTipoContrib::Add(qint64 ID_TIPOCONTRIB, const QString& TC_DESCRIPCION, int TC_ESTADO,
                                        const QString& sKey) {
    auto item = std::make_unique<TipoContribuyente>();
    item->ID_TIPOCONTRIB = ID_TIPOCONTRIB;
    item->TC_DESCRIPCION = TC_DESCRIPCION;
    item->TC_ESTADO = TC_ESTADO;
    return mCol.Add(std::move(item), sKey);
}
