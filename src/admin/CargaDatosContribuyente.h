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

// Clears the header: every text "", every number 0, gTipoRegimen included. gEstadoActividad,
// gCodigoRegion and gImpuestoAdicional keep their values.
void LimpiarDatosContribuyente();

namespace shell {
// A RUT as ADM_NCONTRIB stores it (number, dash, check digit) in display form, the number padded to
// eight digits: 7654321-K gives 07.654.321-K.
QString displayRut(const QString& storedRut);
}  // namespace shell
