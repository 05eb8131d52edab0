#pragma once
// The summary of the sales of shares, company rights and fund units of line 9, kept as detail values
// of group 4 for the line-8 worksheet, the capital-income totals and the capital worksheets.

// Recomputes RESA1V1 .. RESA1V3, RESA2V2, RESBV1, RESCV1 .. RESCV4 and TOTALENAJENACION (group 4) from
// the ENAJENACIONES rows of line 9 of kinds 0 to 2. Not a step of the recalculation: the sales
// worksheet runs it when accepted. A failing statement raises engine::ErrorMotor, with the details
// stored before it kept.
void CalcResultadoEnajenaciones();
