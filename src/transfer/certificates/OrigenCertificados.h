#pragma once
// The certificates product as an origin: its availability, the issuing companies with certificates of
// a detail, the loaders of its certificates into the F22, the transfer into its own database and the
// closing of its connections. Its database layer is not built in: every entry answers "not
// available", False or 0 (or what the table of transfer/OrigenesTraspaso.h answers).
#include <QString>

namespace transfer {

// The companies whose certificates of the last detail asked for hold data for the taxpayer.
extern int gNumEmpresasCert;
// The sum of the Zona amounts of the wage certificates loaded (the wage loader adds to it).
extern double gTotalZonaSueldos;

bool DisponibleOrigenCertificados(int destino, const QString& rut, QString& mensaje, QString& carpeta);
bool ValidaContribuyenteFut(const QString& rut, QString& mensaje);
bool CargaEmpresasCert(int destino, int detalle, const QString& rut);

// Loaders of the certificates details into the F22.
void TraspasaF1948Retiros();
void TraspasaF1948Dividendos();
void TraspasaF1909Partidas();
void TraspasaF1943Cert58();
void TraspasaF1943Cert57();
void TraspasaF1947();
void TraspasaHonorariosF22();
void TraspasaSueldosF22();

// The transfer whose destination is the certificates product; it always assigns the result text.
void TraspasaDestinoCertificados(QString& informe);

// Close the FUT folder's work tables and the connection "CerA2022".
void CerrarTablasFut(bool todas);
void CerrarBaseCertificados();

void reiniciarOrigenCertificados();

}  // namespace transfer
