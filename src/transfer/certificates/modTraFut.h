#pragma once
// The FUT register product's tables into the certificates database open as the destination: the
// reinvestment and dividend details, and the partners with their withdrawals and rejected expenses.
// The register's reader is not built in: each raises platform::basic::RuntimeError, so that the
// transfer ends through its failure text and writes nothing.
#include <QString>

namespace transfer {

// The taxpayer-kind flag the FUT loaders read; nothing sets it yet.
extern QString gTipoContribFut;

void TraspasaDetalleFut(QString& tipoContribuyente, int detalle);
void TraspasaSociosFut(QString& tipoContribuyente);
// Rebuilds the register's QNSUMATO.DBF in the folder; not available: False.
bool ObtenerSumatoFut(const QString& carpetaPadre, const QString& carpeta);

}  // namespace transfer
