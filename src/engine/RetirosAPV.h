#pragma once
// Voluntary savings withdrawals and their sole tax.

// EDA31 line 3 from the "RETAPV" rows of EDA00 (withdrawals MES00..MES11, withholding
// RETIRO00..RETIRO11, January first): HMES/AMES the withdrawals, MAX/REB the withholding, TOTDIV;
// details Field19 (readjusted withdrawals) and TR119_105 (readjusted withholding).
void CalculaRetirosAPV();

// Code 767 from line 3 as stored: the readjusted withdrawals at the average global complementary tax
// rate they add over code 170, raised to 110 % plus 3 points unless detail Field18 asks for the plain
// rate.
void CalculaImpuestoRetirosAPV();
