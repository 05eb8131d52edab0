#pragma once
// Box 5 share sales, the box 6 FUT checks and credit codes 838 and 840.

// Box 5 codes; always true.
bool CalcRecuadro5Acciones(bool mostrarMensajes);

// Box 6 checks and code 705; false when a check failed.
bool ValidaRecuadro6FUT();

// Code 838 under the rule of the credit control of box 6.
void CalcCod838Control();

// Code 840.
void CalcCod840();
