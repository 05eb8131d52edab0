#pragma once
// What each detail of a transfer clears before it loads, as one table: the clearing runs its steps and
// the wizard lists their texts before "Siguiente" and on its last page, so what the user is told and
// what disappears cannot part ways.
//
// Into the F22 (destinations 1 and 4) every step is one routine of transfer/certificates/modTraF22.h
// (the ZOR details one reset of their own table, transfer/zor/DetallesZor.h). Into the certificates
// product (destination 2) the loaders empty the certificate kinds this table lists for their detail,
// inside their own transaction.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace transfer {

// One thing a detail clears: what the user reads (the worksheet and the amounts), and the routine.
struct PasoLimpieza {
    QString texto;
    std::function<void()> borrar;  // nullptr: the detail's loader clears it (destination 2)
    // A failure of a tolerant step is passed over and the next step runs (the fee side of the F22).
    bool tolerante = false;
    // The figures of the taxpayer's return this step clears, as they stand before it runs: one text for
    // each, the line (or box) and code it reaches, what it is and its amount ("Línea 20, código 765:
    // depósitos de cada mes del APVC: 600.000"); an empty figure (0, no row) is not named. nullptr: none.
    std::function<QStringList()> cifras = nullptr;
};

// The steps of a detail of an origin into a destination, in the order they run; empty when it clears
// nothing. Destination 2 is the certificates product; any other is the F22. Meridal's details 37 and 38 clear only for a natural person (a RUT number below 50,000,000),
// whose rows they load again.
std::vector<PasoLimpieza> pasosLimpieza(int destino, int origen, int detalle);
// The texts of those steps.
QStringList textosLimpieza(int destino, int origen, int detalle);
// The figures the steps of a detail would clear now, in their order (PasoLimpieza::cifras). Read from
// the F22 database; a database that cannot be read names none.
QStringList cifrasLimpieza(int destino, int origen, int detalle);
// Runs the steps that have a routine, in order: a failing step raises (platform::basic::RuntimeError),
// a tolerant one is passed over.
void ejecutarLimpieza(int destino, int origen, int detalle);

// The fee side of the F22 (certificates' detail 7, tax planning's detail 6), step by step.
std::vector<PasoLimpieza> pasosHonorariosF22();

// Into the certificates product: the certificate kinds a detail's loader empties before it writes
// (transfer/certificates/ApiCERNumeracion.h), and whether it empties the global dividends too.
std::vector<int> tiposCertificadosQueBorra(int origen, int detalle);
bool borraDividendosGlobales(int origen, int detalle);

}  // namespace transfer
