#pragma once
// The ZOR product as an origin of the transfer into the F22 (module modTraFUT): its export
// TRASPASOF22.mdb in the taxpayer's QN14_21 folder (table F22: ilinea, iCodigo, dblMonto), whether it
// is there, which of the 25 details (transfer/zor/DetallesZor.h) hold amounts for the taxpayer's
// regime, and the transfer of one detail into the code store and the named values.
//
// The export is another product's file: it is opened read-only, so reading it never changes its bytes.
// Each entry point answers what the test table of transfer/OrigenesTraspaso.h answers when one is
// installed there. Nothing here handles an error of its own: a missing or unreadable export, a query
// that fails, an amount that is none (not a number, not finite, more than 15 integer digits; named
// with its code) or a record whose line or code is not a number raises platform::basic::RuntimeError
// to the caller (the wizard's listing step or the transfer driver, which rolls the transfer back).
#include <QString>

namespace platform::db {
class Connection;
class Recordset;
}  // namespace platform::db

namespace transfer {

// The Jet connection text of the export in a folder.
QString CadenaConexionZor(const QString& carpeta);
// Availability for the taxpayer of the RUT as the wizard shows it. Always sets the heading of the
// message; the folder is the taxpayer's QN14_21 folder (created when missing), empty for a blank RUT.
bool DisponibleOrigenZor(int destino, const QString& rut, QString& mensaje, QString& carpeta);
// Whether the export holds a non-zero amount of a detail the taxpayer's regime is offered; writes the
// regime into gRegimenIdpc.
bool ExistenDatosZorTipo(int destino, int detalle, const QString& carpeta);
// Transfers one detail (11..35) from the export in the folder; always False (the driver does not use
// the answer; a failure is raised).
bool TraspasaZorF22(int detalle, const QString& carpeta);
// The decimals after the first comma padded with zeros or cut to six; text without a comma unchanged.
QString FormatearSeisDecimales(const QString& texto);
// Detail 28: sets sql to its query, opens the record set with it on the export's connection and
// stores the credit rows as named values of group 8. The record set is left open.
void TraspasaZorCreditos(QString& sql, platform::db::Recordset& rs, platform::db::Connection& conexion);

}  // namespace transfer
