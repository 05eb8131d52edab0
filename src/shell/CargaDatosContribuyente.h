#pragma once
// The open taxpayer's header record (the variables of shell/Global.h) and the regime-rate function.
#include <QString>

// Loads the header of taxpayer gIdContribuyente for the tax year: its row and per-year relations,
// the names of its activity, commune, region and postal region and commune, its legal representative
// and the IMPADIC constant. When the taxpayer cannot be loaded (no taxpayer open, a database error),
// the header is cleared as LimpiarDatosContribuyente does. The regime-rate state starts afresh:
// gTasaIdpc 0 and gRegimenIdpc the taxpayer's regime, for TipoRegimenTasa to complete.
void CargaDatosContribuyente();

// Clears the header: every text "", every number 0, gTipoRegimen included. gEstadoActividad,
// gCodigoRegion and gImpuestoAdicional keep their values.
void LimpiarDatosContribuyente();

// The regime code gTipoRegimen (0..7; any other value 0). Regimes 0, 1 and 2 also set gTasaIdpc to
// 0, 27 and 10 and gRegimenIdpc to 0, 1 and 2; regimes 3 to 7 leave both as they were.
int TipoRegimenTasa();

namespace shell {
// A RUT as ADM_NCONTRIB stores it (number, dash, check digit) in display form, the number padded to
// eight digits: 7654321-K gives 07.654.321-K.
QString displayRut(const QString& storedRut);
}  // namespace shell
