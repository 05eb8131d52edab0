#pragma once
// Box 6's balances that belong to the art. 14 A and Pro Pyme regimes.

// Box 6 declares the TEX and TEF rates (text keys "1191" and "1192") and the balances 1193, 1194, 1195,
// 1691, 1196, 1197 and 238 only for a taxpayer of regime 1 or 2, who types them. For regime 3 or 7 the
// form shows them as 0 and the return holds 0: each one that holds anything else is stored as 0 (a
// return without them gains no rows). A failed read or store raises, as the engine's steps do.
void CalcRecuadro6OtrosRegimenes();
