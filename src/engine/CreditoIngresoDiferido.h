#pragma once
// The credit for deferred income (box 5).
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Codes 1651 to 1654 and 1639.
void CalculaCreditoIngresoDiferido();
