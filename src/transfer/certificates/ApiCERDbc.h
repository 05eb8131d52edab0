#pragma once
// The certificates product's database (CerA2022.mdb, one per taxpayer under RUTS): the destination
// open for a transfer into the product, the reading open of an issuing company's file, the copy of the
// blank database and the product's three message boxes.
//
// The destination file is the connection "CerA2022" (gConexionCert). An issuer's file is read under
// its own name, "CerA2022Lectura" (gConexionCertLectura), and only ever queried: a transfer into the
// F22 never writes into a company's database.
#include <QString>

#include "platform/connections/GestorConexiones.h"
#include "platform/db/Transaccion.h"

namespace transfer {

// The manager every open and close of the certificates connections goes through.
platform::connections::GestorConexiones& gGestorCert();

extern QString gRutaBaseCert;  // the destination file open, "" when none
// The connections as the opens took them; nullptr when none is open.
extern platform::connections::ConexionDatos* gConexionCert;
extern platform::connections::ConexionDatos* gConexionCertLectura;

// The product's settings loaded by the destination open.
struct ParametrosCert {
    int CERTIFICADO = 0;
    int DATOS = 1;
    int ORDEN = 0;
    int MES = 0;
    QString RUT;
    QString RENTA;
};
extern ParametrosCert gParametrosCert;

// Names of the connections.
inline QString nombreConexionCert() { return QStringLiteral("CerA2022"); }
inline QString nombreConexionCertLectura() { return QStringLiteral("CerA2022Lectura"); }

// A taxpayer's certificates database: program folder \..\RUTS\<first eight of the compact RUT>\CerA2022.mdb.
QString rutaBaseCertificados(const QString& carpetaRut);

// Opens the destination taxpayer's database (gCarpetaContribuyente & "CerA2022.mdb"), copying the
// blank one there when missing. True when open, settings loaded and schema current.
bool AbrirBaseCertificados();
// Opens the database of the taxpayer of a dotted RUT for reading: 0 opened, -1 refused (the user was
// told), 2 no database.
int AbrirBaseCertificadosRut(const QString& rut);
// Copies the blank database of NEW into the folder (ending in a separator); false when it cannot.
bool CopiarBaseCertificados(const QString& carpeta);

// A transfer's writes into a certificates database as one transaction: when they raise before
// commit(), the guard goes out of scope and the database keeps what it held before them (the kinds
// they cleared included), while the error goes on to the caller. A transaction that cannot begin or
// commit raises platform::basic::RuntimeError.
class TransaccionCert {
public:
    explicit TransaccionCert(platform::connections::ConexionDatos& cn);
    void commit();

private:
    platform::db::Connection& cn_;
    platform::db::Transaccion t_;
};

void MsgErrorCert(const QString& texto);
int MsgInfoCert(const QString& texto, int botones);
int MsgAvisoCert(const QString& texto, int botones);

}  // namespace transfer
