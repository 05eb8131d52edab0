#pragma once
// Deferred-income credit (box 5).

// The credit against the final tax for deferred income of art. 14 D N°8 owners: codes 1651 (previous
// remnant readjusted), 1652 (credit received), 1653 (credit used, capped at the deferred income times
// the final tax's effective rate), 1654 (remnant) and 1639 (the credit used, 0 under the additional
// tax), and detail DETL63CREDINGRDIF of group 20.
void CalculaCreditoIngresoDiferido();
