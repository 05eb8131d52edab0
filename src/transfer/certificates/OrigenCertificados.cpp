#include "transfer/certificates/OrigenCertificados.h"

#include "transfer/OrigenesTraspaso.h"

namespace transfer {

int gNumEmpresasCert = 0;
double gTotalZonaSueldos = 0;

namespace {
void carga(int detalle) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->cargaCertificados) o->cargaCertificados(detalle);
}
}  // namespace

bool DisponibleOrigenCertificados(int destino, const QString& rut, QString& mensaje, QString& carpeta) {
    carpeta.clear();
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->disponibleCertificados)
        return o->disponibleCertificados(destino, rut, mensaje, carpeta);
    mensaje = origenNoDisponible(QStringLiteral("QN-Certificados"));
    return false;
}

bool ValidaContribuyenteFut(const QString& rut, QString& mensaje) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->validaContribuyenteFut)
        return o->validaContribuyenteFut(rut, mensaje);
    mensaje = origenNoDisponible(QStringLiteral("QN-FUT"));
    return false;
}

bool CargaEmpresasCert(int destino, int detalle, const QString& rut) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->cargaEmpresasCert)
        return o->cargaEmpresasCert(destino, detalle, rut);
    return false;
}

void TraspasaF1948Retiros() { carga(1); }
void TraspasaF1948Dividendos() { carga(2); }
void TraspasaF1909Partidas() { carga(3); }
void TraspasaF1943Cert58() { carga(4); }
void TraspasaF1943Cert57() { carga(5); }
void TraspasaF1947() { carga(6); }
void TraspasaHonorariosF22() { carga(7); }
void TraspasaSueldosF22() { carga(8); }

void TraspasaDestinoCertificados(QString& informe) {
    if (const OrigenesTraspaso* o = origenesTraspaso(); o && o->traspasaDestinoCertificados) {
        o->traspasaDestinoCertificados(informe);
        return;
    }
    informe = QStringLiteral("Ha ocurrido algún error y no pudo hacerse el traspaso.");
}

void CerrarTablasFut(bool) {}
void CerrarBaseCertificados() {}

void reiniciarOrigenCertificados() {
    gNumEmpresasCert = 0;
    gTotalZonaSueldos = 0;
}

}  // namespace transfer
