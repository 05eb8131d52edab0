#pragma once
// Loading the open taxpayer's header record (the variables of store/Global.h) from the administration
// database. The regime rate it starts afresh is completed by TipoRegimenTasa (store/TasaIdpc.h).
#include <QString>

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
// A RUT as ADM_NCONTRIB stores it (number, dash, check digit) in display form, the number padded to
// eight digits: 7654321-K gives 07.654.321-K.
QString displayRut(const QString& storedRut);
}  // namespace shell
