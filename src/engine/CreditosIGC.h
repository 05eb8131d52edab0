#pragma once
// Credits against the global complementary tax and its balance.
#include <functional>

// Code 135, the forestry credit: the forestry base at the average rate of the tax on the income.
void CalcCod135();

// Code 136, the proportional credit for exempt income.
void CalcCod136();

// Code 162 = detail RSIMPACT09, the updated tax withheld on the certified wages.
void CalcCod162();

// Code 176 (stored by the former art. 21 rate credit itself).
void CalcCod176();

// Codes 607 and 609 are typed; under code 68 or the additional tax both become 0, otherwise each is
// what the user declared under its cap (engine::aplicarTopeDonacion).
void CalcCod607();

// Code 610, the IDPC credit with right to refund, for a taxpayer taxed as a person.
void CalcCod610();

// Code 895 limited to the tax it reduces (TopeCod895), codes 910 and 913 (10 % of code 106), the
// deferred-income credit, then the balance 304 = the tax and its debits less the credits (neither
// rounded nor floored), then the result of the return.
void CalcCod304();

// Code 31, the balance 304 when it is not negative.
void CalcCod31();

namespace engine {

// The donation credits typed on page 3: codes 752, 609 and 607 are at most 10 % of code 170 and 160
// UTM of December; code 867 is at most 160 UTM. What the user declared is kept apart from the credit
// (a detail value of group 46), so that each pass sets the cap again from the income it computed: the
// credit follows the income down and up again.
// The cap of the code under the taxable base base170 (code 170) and the December UTM (0 for a code
// that is not one of the four).
double topeDonacion(int codigo, double base170);
// The credit a declared amount gives under a cap: the smaller of both; a negative amount stays as it is.
double creditoDonacion(double declarado, double tope);
// Line 49's balance 304 from the amount `monto` gives each code it counts: the tax and its debits less
// the credits, neither rounded nor floored. The pass gives it the codes it stored; page 3 previews the
// balance while its boxes are typed, giving it what the pass would make of each typed amount.
double saldoIGC(const std::function<double(double)>& monto);
// The education credit (code 895) the pass sets against the tax: at most topeCreditoEducacion.
double creditoEducacionTopado(double credito);
// What the user declared for the code: its detail value, or, in a return whose detail was never
// written, the amount its code holds.
double donacionDeclarada(int codigo);
// The pass's step for one of the four codes: keeps what was declared and stores the credit it gives
// now, or 0 when anulada.
void aplicarTopeDonacion(int codigo, bool anulada);
// What the page stores when the user types an amount on one of the four lines: the declared amount and
// the credit under today's cap, through the store (which shows its own failures). False when a store
// failed.
bool declararDonacion(int codigo, double monto);

}  // namespace engine
