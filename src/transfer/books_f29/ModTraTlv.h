#pragma once
// The Meridal and Talvessa products as an origin (module ModTraTlv). They leave two databases in the
// destination taxpayer's folder, both only ever read here:
// - the books database TLV<income year>.mdb (fee and participation withholdings, payroll, people),
//   copied into the certificates product (destination 2);
// - the F29 database MRDF29<income year, two digits>.mdb (the twelve monthly F29 returns and the
//   further codes of F29_child_1), loaded into the PPM worksheets of codes 36 and 1791 (the F22).
// Each entry point answers first what the table of transfer/OrigenesTraspaso.h answers, when a test
// installs an answer there. Database errors raise platform::basic::RuntimeError to the wizard or the
// driver, which report them.
#include <QString>

#include "platform/db/Db.h"

namespace platform::connections {
class ConexionDatos;
}

namespace transfer {

// Whether the destination taxpayer is a company (its kind in the certificates product is "A" or "C");
// the wizard resets it before its availability checks. A company's fee details take participations too.
extern bool gContribEsSociedad;

// Availability (the wizard's first question): mensaje gets the heading "No es posible hacer Traspaso de
// información desde QN-Meridal, para el Contribuyente <rut> porque :" and a line per reason; carpeta
// is always empty. The books database is left open under "Tlv" when it could be opened; the F29
// database only has to exist.
bool DisponibleOrigenTlv(int destino, const QString& rut, QString& mensaje, QString& carpeta);
bool DisponibleOrigenF29(int destino, const QString& rut, QString& mensaje, QString& carpeta);
// Presence: details 4 (wages) and 5 (fees) in the books database, for the certificates destination
// only; details 36 (PPM), 37 (code 156) and 38 (code 157) in the F29 database, 37 and 38 only for a
// person (RUT number below 50,000,000).
bool ExistenDatosTlvCertificados(int destino, int detalle, const QString& rut);
bool ExistenDatosF29Detalle(int destino, int detalle, const QString& rut);

// Loads detail 36 into the code-36 rows, 37 and 38 into their columns of the code-1791 rows; answers 0.
int TraspasaF29DetalleF22(int detalle);
// Fills the thirteen code-36 rows of EDAXX2018 (their factors, then each month's F29 in its row).
void TraspasaF29PPM();
// Fills the columns of box 24's rows that the detail loads: 37 code 1791's from the F29 code 156,
// 38 code 1792's from code 157. The thirteen rows are made first when there are none; the other
// code's columns are left as they are.
void TraspasaF29Prestamo(int detalle);

// Replaces the wage (4) or fee (any other detail) certificates of the destination's certificates
// database, open as gConexionCert, with the books' rows. Each kind is written in one transaction: a
// failure leaves the kind as it was and raises to the driver. Nothing happens when the books database
// cannot be opened.
void TraspasaTlvACertificados(int detalle);

// The destination taxpayer's files: program folder \..\RUTS\<first eight of the compact RUT>\...
QString rutaBaseTlv();
QString rutaBaseF29();
// The same files in a taxpayer's folder (ending in a backslash).
QString rutaBaseTlv(const QString& carpeta);
QString rutaBaseF29(const QString& carpeta);
// The books database under the connection name "Tlv" (closed first); false when it cannot be opened.
bool AbrirBaseTlv();
void CerrarBaseTlv();
// Whether the F29 database's table has a column of exactly that name (letter case counts).
bool ExisteCampoF29(const QString& tabla, const QString& columna);
// The monthly table of month 1..12: F29_01 .. F29_12.
QString tablaMesF29(int mes);

// The last error the books connection reported (number 0: none).
extern double gNumErrorTlv;
extern QString gDescErrorTlv;

// Back to the run's start: the books connection closed, no company, no error kept.
void reiniciarTlv();

namespace tlv_detail {
// The books database as "Tlv" opened it; nullptr when it is not open.
platform::connections::ConexionDatos* conexionTlv();
// A query on the books database; a failure keeps the connection's error as the module's and raises it.
platform::db::Recordset consultaTlv(const QString& sql);
// A read-only connection to the F29 database for one operation; raises when the file cannot be
// opened, and each query raises when it fails.
class BaseF29 {
public:
    BaseF29();
    platform::db::Recordset consultar(const QString& sql);

private:
    platform::db::Connection cn_;
};
// A numeric field of the current row, read through the transfers' amount check (transfer/MontosTraspaso.h):
// Null reads 0; a value that is no amount raises error 13 naming the field and the record: "El campo
// ndBruto de <registro> contiene un valor no numérico: inf". A field the row lacks raises 3265.
double numero(const platform::db::Recordset& rs, const QString& campo, const QString& registro);
// The records as those messages name them: the books database; a table of the F29 database; a row of a
// table of the books (its position as the transfer reads the table, its payee's RUT and its month).
QString registroLibros();
QString registroF29(const QString& tabla);
QString registroFilaLibros(const char* tabla, int fila, const QString& rut, const QString& mes);
}  // namespace tlv_detail

}  // namespace transfer
