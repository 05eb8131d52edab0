#pragma once
// Certified wage sums.

// Sums the wage certificates of EDA15 (TIPOITEM "EMP7", NUMCERTI not Null) over the twelve months
// into the nine gRel* totals (store/GlobalF22.h), historic and readjusted (a certificate whose TVALOR
// is not "H" holds readjusted amounts), and stores the readjusted 3 % loan withholding as code 1789.
// The flag does not change what it does. A failing read raises before any total is set.
void TotalizaCertificadosSueldos(bool aviso);
