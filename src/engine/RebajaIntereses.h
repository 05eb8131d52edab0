#pragma once
// Mortgage interest rebate.

// EDA31 line 4 (HMES, AMES, TOTDIV) from the interest rows of EDA37 (LINEA 37), and code 750: the
// readjusted interest capped at 8 UTA, in full below 90 UTA of income, reduced in a straight line up
// to 150 UTA, nil above.
void CalculaRebajaInteresesHipotecarios();
