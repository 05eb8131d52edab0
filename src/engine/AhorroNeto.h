#pragma once
// Net saving debit and credit of the investments of the former art. 57 bis.

// Code 201, the debit of net negative saving (old investments above 10 UTA at the fixed average rate,
// new ones at 15 % beyond the 10 UTA exemption when taken), details CACDTODE09 and VALOR15, and code
// 704, the total negative saving.
void CalcAhorroNetoNegativo();

// Code 174, the credit of net positive saving within the ceiling (30 % of the base, up to 65 UTA): the
// old investments at the average rate, the credited saving and then the new positive saving at 15 %;
// detail VALOR11 and the box-3 codes 701 to 703.
void CalcCreditoAhorroNeto();
