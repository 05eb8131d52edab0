#pragma once
// Loading the open taxpayer's header record (the variables of store/Global.h) from the administration
// database. The regime rate it starts afresh is completed by TipoRegimenTasa (store/TasaIdpc.h).
#include <QString>
#include <optional>

#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/Contribuyente.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "store/TasaIdpc.h"

// Loads the header of taxpayer gIdContribuyente for the tax year: its row and per-year relations,
// the names of its activity, commune, region and postal region and commune, its legal representative
// and the IMPADIC constant. When the taxpayer cannot be loaded (no taxpayer open, a database error),
// the header is cleared as LimpiarDatosContribuyente does. The regime-rate state starts afresh:
// gTasaIdpc 0 and gRegimenIdpc the taxpayer's regime, for TipoRegimenTasa to complete.
void CargaDatosContribuyente();

// The open taxpayer's additional-tax flag (gImpuestoAdicional) and with it gTributaComoPersona, made
// again as the opening makes them when the administration database changed since CargaDatosContribuyente
// read them (another process may set the constant IMPADIC while the taxpayer is open). Nothing while
// the header loaded is not the open taxpayer's, or the database it was read from is gone. False,
// with the cause in *causa, when the database changed and the constants could not be read (the flags
// stay as they were).
bool SeguirImpuestoAdicional(QString* causa);
// Back to the run's start: no taxpayer's constants read.
void reiniciarCargaDatosContribuyente();

// Clears the header: every text "", every number 0, gTipoRegimen included. gEstadoActividad,
// gCodigoRegion and gImpuestoAdicional keep their values.
void LimpiarDatosContribuyente();

namespace shell {
// A taxpayer's row of a tax year with the rows its relations name: what the opening of a return and
// the taxpayer's section show, each record as its own reading loads it.
struct FichaContribuyente {
    Contribuyente contribuyente;  // TraerXAnio(anio)
    actividad activ;              // Traer of contribuyente.ID_ACTIV
    Region region;                // Traer2019 of ID_REGION
    Region regionPostal;          // Traer2019 of ID_REGION_POSTAL
    Comuna comuna;                // Traer of ID_COMUNA
    Comuna comunaPostal;          // Traer of ID_COMUNA_POSTAL
    // Rep_LegalContribActivo of the taxpayer; none when it was not read (the taxpayer has no row).
    std::optional<Rep_Legal> representante;
};
// The taxpayer's record, its relations and the rows they name read in one statement (each a round
// trip where the installation is on a server). None, with nothing shown, when the id is below 1, the
// statement fails or a row holds what a record's own reading refuses (a Null or a text where a number
// belongs, an id that is no whole number): the caller reads record by record then, and those readings
// say what they say.
std::optional<FichaContribuyente> leerFichaContribuyente(qint64 idContrib, int anio);
// The taxpayer's ficha of the year: read in one statement (leerFichaContribuyente) or, where that cannot
// tell it, record by record, each reading with its messages: the record (TraerXAnio), then the
// activity, commune, region, postal region and postal commune it names; the representative is then
// left unread. None when the taxpayer's record could not be read (no taxpayer, a database error).
std::optional<FichaContribuyente> traerFichaContribuyente(qint64 idContrib, int anio);
// The taxpayer's active representative: the one its ficha read, or Rep_LegalContribActivo's now.
Rep_Legal representanteActivo(const std::optional<Rep_Legal>& leido, qint64 idContrib);

// A RUT as ADM_NCONTRIB stores it (number, dash, check digit) in display form, the number padded to
// eight digits: 7654321-K gives 07.654.321-K.
QString displayRut(const QString& storedRut);
}  // namespace shell
