#pragma once
// The rental rows of the simplified regime (EDAXX, IDU '49') and the 25 % amount of the line-55
// worksheet that the simplified-accounting worksheet and the lines 6 and 12 use. Both read only.

// modo 0: the income of the rows (types 6 and 7 only); modo 1: the agricultural income (types 6 and
// 7) or, for other types, the income of the first kind the database returns; modo 2: the credits
// without refund plus IPE of the rows without a company RUT (agricultural only for types 6 and 7).
// 0 for any other modo or without rows.
double SumaEDAXX49PorRut(int modo);
// 25 % of (DS344IASA - DS344EYR) less what is already credited against it, plus 25 % of the
// agricultural income less its credits; each term at least 0.
double CalculaDS344Simplificada();
