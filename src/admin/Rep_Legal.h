#pragma once
// Legal representatives (ADM_REP_LEGAL), their links to taxpayers (ADM_REP_CONTRIB, written here;
// ADM_REP_CONTRIB_LEGAL, only read), and the taxpayer's REPRESENTANTE constants kept in step.
#include <QString>
#include <QVariantList>
#include <optional>

#include "admin/AdminData.h"

class Rep_Legal;
namespace admin::replegaldetail {
void copyRow(const platform::db::Recordset& rs, Rep_Legal& r);
}

class Rep_Legal {
public:
    // Loads the representative of ID_REP (ID_CONTRIB untouched); false at once when ID_REP < 1.
    bool Traer();
    // Loads the active representative (REP_ESTADO 1) linked to the taxpayer in ADM_REP_CONTRIB_LEGAL;
    // with several the last read wins, with none the properties stay as they were.
    void Rep_LegalContribActivo(qint64 idContrib);
    // Loads the representative whose RUT is REP_RUT in upper case; false at once when it is blank.
    bool TraerXRUT();
    // Whether that active representative is linked to the taxpayer; false at once when idRep < 1.
    bool Existe(qint64 idContrib, qint64 idRep);
    // How many other active representatives are linked to the taxpayer; 0 at once when idRep < 1.
    qint64 CuentaRLegalActivosAsignados(qint64 idContrib, qint64 idRep);
    // Stores the representative (the RUT of a stored one never changes), links it to ID_CONTRIB, and,
    // when it is the taxpayer's only representative, writes its id as REPRESENTANTE for every product
    // of the tax year whose code is 1 or more; then reloads it. All or nothing: on a failure nothing
    // is stored and ID_REP keeps what it held. Inside an admin::Transaccion it is part of that one.
    // An update writes only the names and state that differ from the row as it was last read, after
    // checking under the row's lock that another desk did not change them meanwhile
    // (admin/GuardarCambios.h): such a change refuses the save with its message, nothing written. A
    // record never read writes them all.
    bool Guardar();
    // Removes the link of the representative to the taxpayer and the taxpayer's REPRESENTANTE
    // constants holding its id; the representative itself goes when no link is left. False at once
    // when either id is below 1.
    bool Eliminar(qint64 idRep, qint64 idContrib);

    qint64 ID_REP = 0;
    qint64 ID_CONTRIB = 0;  // the taxpayer to link to when saving; never loaded
    QString REP_RUT;
    QString REP_Nombre;
    QString REP_Paterno;
    QString REP_Materno;
    int REP_ESTADO = 0;

private:
    friend void admin::replegaldetail::copyRow(const platform::db::Recordset& rs, Rep_Legal& r);
    // REP_NOMBRE, REP_PATERNO, REP_MATERNO and REP_ESTADO as last read (nothing: never read).
    std::optional<QVariantList> leido_;
};

class ListRep_Legal : public admin::Lista<Rep_Legal> {
public:
    // Every representative by given name and surnames.
    void Rep_Legales();
    // The same list: the RUT given takes no part in it.
    void Rep_TraeActivo(const QString& sRut);
    // The representatives linked to the taxpayer in ADM_REP_CONTRIB, by id.
    void Rep_LegalesContrib(qint64 idContrib);
    // A new item under sKey; nullptr (nothing added) when sKey is already present.
    Rep_Legal* Add(qint64 ID_REP, const QString& REP_RUT, const QString& REP_Nombre,
                   const QString& REP_Paterno, const QString& REP_Materno, int REP_ESTADO,
                   const QString& sKey = QString());
};
