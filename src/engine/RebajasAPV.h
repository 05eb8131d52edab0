#pragma once
// Monthly rebate table and voluntary pension savings rebates.

// EDA31 line 2, detail Field4 and code 765.
void CalculaRebajaDepositosAPV(bool mostrarMensajes);

// EDA31 line 1 and details Field1 to Field3 and Field21.
void CalculaRebajaAPVHonorarios(bool mostrarMensajes);
