#pragma once
// Net saving debit and credit.

// Codes 201 and 704.
void CalcAhorroNetoNegativo();

// Codes 174 and 701 to 703.
void CalcCreditoAhorroNeto();
