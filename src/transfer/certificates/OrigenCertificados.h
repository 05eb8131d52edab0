#pragma once
// The certificates product as an origin: its availability, the issuing companies with certificates of
// a detail, the loaders of its certificates into the F22, the transfer into its own database and the
// closing of its connections. Where a test installs an answer in the table of
// transfer/OrigenesTraspaso.h, that answer is given instead.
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
// The loader of a certificates detail (1..8); any other detail does nothing.
void cargarCertificados(int detalle);

// Whether the taxpayer's constants of the product hold TRANSA_BOLSA = 1 (the last such constant decides).
bool OperaEnBolsa(double idContribuyente, int idProducto);

// The transfer whose destination is the certificates product; it always assigns the result text.
void TraspasaDestinoCertificados(QString& informe);

// Close the FUT folder's work tables, and the certificates connections (destination and reading).
void CerrarTablasFut(bool todas);
void CerrarBaseCertificados();

void reiniciarOrigenCertificados();

}  // namespace transfer
