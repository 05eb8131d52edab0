#pragma once
// The business-regime boxes as the recalculation and the page of taxes by regime compute them: the
// art. 14 A boxes and the SAC register, the Pro Pyme boxes, and the three IDPC lines of the regime.
// None takes an argument, returns a result or shows a message; inside a pass they run in its
// transaction.

// Art. 14 A: boxes 7, 12, 8, 14, 13 and 15, the IDPC details of group 8 and the credit imputation.
void CalcRecuadros14A();
// Box 16: the closing balances of the SAC register.
void CalcRec16SAC();
// Pro Pyme (regimes 2 and 7): boxes 7, 17, 19, 18, 20 and 21 with the IDPC details and the imputation.
void CalcRecuadrosProPyme();
// The three IDPC lines of the taxpayer's regime on the page of taxes by regime.
void CalcIDPCRegimen();
