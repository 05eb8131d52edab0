#pragma once
// Questions about a taxpayer of the administration database given its RUT text, as the transfers and
// the page of section 4 ask them: the taxpayer's id and record, and the one-letter code of a taxpayer
// type. The RUT text may carry dots (12.345.678-K): they are removed and the rest compared unchanged
// with NC_RUT. Errors of the administration database reach the caller.
#include <QString>

#include "admin/Contribuyente.h"

// The ID_CONTRIB of the live taxpayer with the RUT (the last in RUT order when several); 0 when none.
short IdContribuyentePorRut(const QString& rut);
// The record of that taxpayer; an empty record when none.
Contribuyente ContribuyentePorRut(const QString& rut);
// The letter of a taxpayer type id: 2 "A", 4 and 5 "C", 7 "I", 1, 6, 8 and 9 "O", any other "".
QString LetraTipoContribuyente(short tipo);
// The FUT register's letter of a taxpayer type: 1, 6 and 7 "1", 2 "A", 4 and 5 "C", 8 "2", 9 "E",
// any other "".
QString LetraTipoContribuyenteFut(short tipo);
// The first constant named exactly "14BIS" of the taxpayer (product 0) equals 1; false without it.
bool TieneFranquicia14Bis(const QString& rut);
// The first constant named exactly "FORMA_RENTA" of the taxpayer (product 0); 1 without it.
short FormaRentaContribuyente(const QString& rut);
