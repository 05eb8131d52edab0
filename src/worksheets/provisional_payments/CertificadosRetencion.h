#pragma once
// The withholding certificates of other income as the certificates worksheet (Dbx103) stores them:
// one EDA00 row of kind "OTRE67" per payer of the list "EM10", twelve months of withholding, historic
// (TValor "H", readjusted with each month's factor) or already readjusted. Their summary (Dbx162)
// lists them; their total is OTRRET105.
#include <QString>
#include <vector>

namespace worksheets {

struct CertificadoRetencion {
    QString numItem;
    QString numCerti;
    QString rut;     // of the payer in EM10; empty when the payer is gone
    QString nombre;  // likewise
    double actualizada = 0;
};

// Every stored certificate, in the order the table gives them.
std::vector<CertificadoRetencion> certificadosRetencion();
// The identities (rowid) of the stored certificates in that order, and the certificates of n of them
// (in the order given; one no longer stored comes empty).
std::vector<qint64> identidadesCertificadosRetencion();
std::vector<CertificadoRetencion> certificadosRetencionPorIdentidad(const qint64* ids, int n);
// The readjusted withholding of all of them (kept with the table's mark while it stays unwritten).
double totalCertificadosRetencion();

}  // namespace worksheets
