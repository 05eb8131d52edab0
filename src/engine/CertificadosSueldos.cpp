#include "engine/CertificadosSueldos.h"

double gRelRentaImponible = 0;
double gRelImpuestoRetenido = 0;
double gRelDiferenciaImpuesto = 0;
double gRelImpuestoActualizado = 0;
double gRelRentaActualizada = 0;
double gRelMayorRetencion = 0;
double gRelImpuestoMayorRetencion = 0;
double gRelRentaImponibleDetalle = 0;
double gRelImpuestoRetenidoDetalle = 0;

// Entry points: not computed yet. Each stores nothing; a check answers true.

void TotalizaCertificadosSueldos(bool todos) { (void)todos; }
