#pragma once
// Mortgage interest rebate.

// EDA31 line 4 and code 750.
void CalculaRebajaInteresesHipotecarios();
