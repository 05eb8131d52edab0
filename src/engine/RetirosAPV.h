#pragma once
// Withdrawals of voluntary pension savings and their sole tax.
//
// Until the computation is built in these procedures store nothing; a check answers true, so that
// the pages and the recalculation go on as after a line with nothing to change.

// Code 767, the sole tax on the withdrawals of voluntary pension savings.
void CalculaImpuestoRetirosAPV();
