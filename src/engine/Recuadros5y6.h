#pragma once
// Box 5 share sales, the box 6 FUT checks and credit codes 838 and 840.

// Code 936 (935 + 939 − 904, not below 0); the share-sale codes 943 to 948 and 796 to 803 end at 0.
// Always true; mostrarMensajes is not consulted.
bool CalcRecuadro5Acciones(bool mostrarMensajes);

// The four box-6 checks (each with a beep and its warning) and code 705 = 704 − 930, not below 0; false
// when a check failed.
bool ValidaRecuadro6FUT();

// Code 838 = 625 + 626 − 627 (0 when the three are 0). A negative balance is reported in a critical box
// and the code keeps what it holds.
void CalcCod838Control();

// Code 840, the credit balance of the register, when positive.
void CalcCod840();
