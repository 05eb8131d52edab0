#pragma once
// The record of one taxpayer of ADM_NCONTRIB (and the tax regime of the year): the properties the
// taxpayer lists fill and the rest of the program reads, the operations on the row, the holding
// sessions of ADM_NCONTRIB_SESION and the per-year relations (activity, regime, region, commune,
// postal commune, postal region, type). Ids are 64-bit.
//
// Every operation opens its own connection to the administration database, binds its values, and on
// failure shows the error's description in a critical message box and answers false (0 for a count).
// Guards that refuse an id answer false without a message and without a connection. The reserved
// taxpayer 2589 is never matched by the duplicate and existence tests, the deletion and DELProd.
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

class Contribuyente {
public:
    // --- The taxpayer row ---------------------------------------------------------------------------
    // Loads the row of ID_CONTRIB (false when below 1 or when there is no row; the properties then keep
    // their values) and, whatever the row, the regime (from 2018) and the type (from 2021) of the tax
    // year gAnioTributario.
    bool Traer();
    // Another live taxpayer (NC_ESTADO < 2) holds the RUT; a taxpayer id above 0 is left out.
    bool Existe(const QString& rut, qint64 idContrib);
    // The taxpayer's row exists, whatever its state.
    bool ExisteActivo(qint64 idContrib);
    // Another taxpayer (any state) has the short name (trimmed, upper case); an id above 0 is left out.
    bool ExisteNomCorto(const QString& nomCorto, qint64 idContrib);
    // Updates the row of ID_CONTRIB (the type as well, except in the tax year 2021) or, with
    // ID_CONTRIB 0, inserts a new one (short name cut to 25 characters, upper case) and takes its id;
    // an active taxpayer is assigned to the only administrator account (when there is exactly one)
    // and its regime stored for the tax year; the record is reloaded. An update writes only the
    // columns whose value differs from the row as Traer or TraerXAnio read it, after checking under the
    // row's lock that another desk did not change them meanwhile (admin/GuardarCambios.h): such a change
    // refuses the save with its message, nothing written. A record never read writes every column.
    bool Guardar();
    // As Guardar, but the update never changes the type, and neither the regime is stored nor the
    // record reloaded.
    bool GuardarRemplazar();
    // Marks the taxpayer deleted (NC_ESTADO 2); true also when no row matched.
    bool Eliminar(qint64 idContrib);
    // Links the taxpayer to a product for a year; true only when the link was added.
    bool ADDProd(qint64 idContrib, qint64 idProd, int anio);
    // Removes that link; true also when there was none.
    bool DELProd(qint64 idContrib, qint64 idProd, int anio);

    // --- Holding sessions ---------------------------------------------------------------------------
    // Another user has an open session on the taxpayer in the product; *holder gets that user's id.
    bool TomadoXUsrProd(qint64 idProd, qint64 idUsuario, qint64 idContrib, qint64& holder);
    // Writes an open session row; *idSesion gets its id.
    bool AbrirTomaXUsrProd(qint64 idProd, qint64 idUsuario, qint64 idContrib, qint64& idSesion);
    // Closes one session row (stamping its end, also when it was closed already).
    bool CerrarTomaXUsrProd(qint64 idSesion);
    // Closes every open session of the user in the product.
    void Cerrar2TomaXUsrProd(qint64 idProd, qint64 idUsuario);
    // Moves every session row to ADM_NCONTRIB_SESION_HISTORICO and records the month in MES_ACTUAL,
    // all in one transaction: on failure nothing has moved.
    bool PasarHistSesContr(int mes);

    // --- Per-year relations -------------------------------------------------------------------------
    // Loads the row of ID_CONTRIB and the relation values of the year (activity, commune and postal
    // commune always; regime and region from 2018; postal region from 2019; type from 2021; a missing
    // relation row gives 0). False when ID_CONTRIB < 1 or on an error; true with nothing changed when
    // the taxpayer has no row.
    bool TraerXAnio(int anio);
    // Upserts of one value for the year; nothing is written (and true answered) when ID_CONTRIB or the
    // value is 0 or less.
    bool GuardarTipoContri(int anio);
    bool GuardarRegimen(int anio);
    // Activity, commune and postal commune of the year; from 2019 also region, postal region and the
    // regime (RegimenActividad) of that year.
    void GuardarRelacionesAnioreemplazo(int anio);
    // Activity, commune, postal commune, regime and type of the year; from 2019 also region and postal
    // region.
    void GuardarRelacionesAnio(int anio);
    // Stores ID_TIPOREGIM as the regime of the given year only: the regimes the taxpayer had in other
    // years are history and stay as they are.
    void RegimenActividad(int anio);
    // The number of active taxpayers (every active row, the reserved one included); 0 on failure.
    double NumContriActivos();

    // --- Properties ---------------------------------------------------------------------------------
    qint64 ID_CONTRIB = 0;
    qint64 ID_TIPOCONTRIB = 0;
    qint64 ID_ACTIV = 0;
    qint64 ID_TIPOREGIM = 0;  // from ADM_REG_NCONTRIB for the year
    qint64 ID_COMUNA = 0;
    qint64 ID_REGION = 0;
    int NC_ESTADO = 0;  // 1 active, 2 deleted
    QString NC_RUT;     // without dots, a dash before the check digit
    QString NC_NOMCORTO;
    QString NC_NOMBRE;
    QString NC_PATERNO;
    QString NC_MATERNO;
    QString NC_CALLE;
    QString NC_VILLA;
    QString NC_NRO;
    QString NC_DEPTO;
    QString NC_CODAREA;
    QString NC_FONO;
    QString NC_CELULAR;
    QString NC_CODAREAFAX;
    QString NC_FAX;
    QString NC_GIRO;
    QString NC_CIUDAD;
    QString NC_NOMFANTA;
    QString NC_RUTCONT;
    QString NC_NOMCONT;
    QString NC_PATCONT;
    QString NC_MATCONT;
    QString NC_CORREO;
    QString NC_DIR_POSTAL;
    qint64 ID_REGION_POSTAL = 0;
    qint64 ID_COMUNA_POSTAL = 0;

private:
    // The row's own columns as Traer or TraerXAnio last read them (the year's relations aside).
    std::optional<QVariantList> leido_;
    bool GuardarActividadAnio(int anio);
    bool GuardarComunaAnio(int anio);
    bool GuardarComunaPostalAnio(int anio);
    bool GuardarRegionAnio(int anio);
    bool GuardarRegionPostalAnio(int anio);
    bool guardar(bool reemplazar);
};

namespace admin {
// The reserved taxpayer: a row every administration database ships, no taxpayer of the office.
inline constexpr qint64 kContribuyenteReservado = 2589;
}  // namespace admin
