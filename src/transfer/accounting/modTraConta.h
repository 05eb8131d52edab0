#pragma once
// The accounting product's export into the open taxpayer's return. ZVContabilidad writes a taxpayer's
// F22 figures into RUTS\<folder>\ImpConta\F22_21.mdb, table expf22_21 (codigo, valor); the amounts of
// the back-page codes it lists are stored unchanged under the same codes, then box 6 is redisplayed
// when it is on screen and the return is recalculated (forced, silent). Nothing is cleared first.
//
// The export belongs to the other product: it is only read (opened read-only, so its file keeps its
// bytes). An export that cannot be opened, lacks its table or cannot be read to the end stores nothing
// and ends the transfer with a critical box; records that could not be stored (a code that is not a
// number, an amount that is none: not a number, not finite or of more than 15 integer digits, a store
// that failed) are counted, and the user is told how many and which (the first ten).
#include <QVariant>

namespace transfer {

// Set by CadenaConexionContabilidad: False when the export file was not found.
extern bool ExisteExportacion;

// The menu command: asks before changing the back page, then transfers.
void TraspasoDesdeContabilidad();
// The transfer itself.
void TraspasaContabilidadF22();
// The connection text of the taxpayer's export, or an empty variant (after telling the user how to
// export) when the file is missing.
QVariant CadenaConexionContabilidad();

}  // namespace transfer
