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

namespace engine {

// The yearly ceiling of the net-saving credit that its three periods share: 30 % of the base, at most
// 65 UTA (porUta when 65 UTA holds, equality included). Not rounded. The credit worksheet shows it and
// the pass credits within it, so both take it from here.
struct TopeAhorroNeto {
    double monto = 0;
    bool porUta = false;
};
TopeAhorroNeto topeAhorroNeto(double base);

// The average rate of the global complementary tax of the old investments, in percent with one
// decimal. With other income: code 157 over code 170; 0 when 170 is 0, or when 157 is 0 and 170 is
// within 10 UTA. Without: the tax of the wages' base over that base, when hayImpuesto and the base is
// not 0, else 0. The pass takes hayImpuesto from the wages' updated withheld tax (RSIMPACT09), the
// worksheet from the tax it computes for the base, so the two differ when the certificates carry no
// withheld tax on a base that the scale taxes.
double tasaPromedioConOtrasRentas(double impuesto157, double base170);
double tasaPromedioSinOtrasRentas(double baseSueldos, bool hayImpuesto);

}  // namespace engine
