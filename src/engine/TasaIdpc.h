#pragma once
// The first-category rate state of the taxpayer's regime, kept with the line-detail functions: the
// rate in percent (27 for regime 1, 10 for regime 2, 0 for regime 0; 0 when the program starts) and
// the regime kind 0, 1 or 2. TipoRegimenTasa (shell) sets both; some worksheets and a transfer set the
// rate too.
extern double gTasaIdpc;
extern int gRegimenIdpc;

namespace engine {
// Back to the run's start: rate 0, regime kind 0.
void reiniciarTasaIdpc();
}  // namespace engine
