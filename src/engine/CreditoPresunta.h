#pragma once
// The first-category credit of presumed income that the presumed-income worksheet hands on to the
// IDPC credit with right to refund. Both read the code store and detail group 24 and store nothing.

// What remains of the credit of the presumed income of code 187 after the amounts already carried
// to code 188: the smaller of that remainder and the presumed-income credit.
double CalcRemanentePresunta38();
// The first-category credits of presumed income less the compensation credit and that remainder;
// a type-7 taxpayer under the UTA counts only the other presumed incomes.
double CalcCredPrimeraCatPresunta();
