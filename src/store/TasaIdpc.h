#pragma once
// The first-category rate state of the open taxpayer's regime: the rate in percent (27 for regime 1,
// 10 for regime 2, 0 for regime 0; 0 when the program starts) and the regime kind 0, 1 or 2.
// TipoRegimenTasa sets both from the taxpayer's header; some worksheets and a transfer set the rate too.
extern double gTasaIdpc;
extern int gRegimenIdpc;

// The regime code gTipoRegimen (0..7; any other value 0). Regimes 0, 1 and 2 also set gTasaIdpc to
// 0, 27 and 10 and gRegimenIdpc to 0, 1 and 2; regimes 3 to 7 leave both as they were.
int TipoRegimenTasa();

namespace store {
// Back to the run's start: rate 0, regime kind 0.
void reiniciarTasaIdpc();
}  // namespace store
