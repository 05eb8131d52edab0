#pragma once
// Certified wage sums.

// The certified wage sums and code 1789 (the flag is not used).
void TotalizaCertificadosSueldos(bool todos);

// The wage reliquidation totals the certified wage sums leave behind (0 at start); the wages summary
// and the wages worksheet read them.
extern double gRelRentaImponible;
extern double gRelImpuestoRetenido;
extern double gRelDiferenciaImpuesto;
extern double gRelImpuestoActualizado;
extern double gRelRentaActualizada;
extern double gRelMayorRetencion;
extern double gRelImpuestoMayorRetencion;
extern double gRelRentaImponibleDetalle;
extern double gRelImpuestoRetenidoDetalle;
