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
// A company's donation credits of box 8 follow the same rule: the credit the user declared in the
// credit grid (its generated amount) is used up to what its donation gives, half of it (art. 8 of Ley
// 18.985, and the same share under the other donation laws of the box), so that no credit is filed
// without its donation.
// The cap of the code under the taxable base base170 (code 170) and the December UTM; for a company's
// credit, half its donation as stored (base170 unused); 0 for any other code.
double topeDonacion(int codigo, double base170);
// A company's donation of box 8: the year's expense (readjusted, as the box takes it), its rejected
// part and the credit it gives, under its law.
struct DonacionRecuadro8 {
    int donacion;
    int rechazado;
    int credito;
    const char* ley;
};
inline constexpr DonacionRecuadro8 kDonacionesRecuadro8[] = {
    {994, 876, 898, "arts. 4° y 9° Ley N° 20.444 (FNR)"},
    {986, 990, 373, "art. 8° Ley N° 18.985 (fines culturales)"},
    {987, 991, 382, "art. 3° Ley N° 19.247 (fines educacionales)"},
    {988, 1001, 761, "art. 62 Ley N° 19.712 (fines deportivos)"},
    {792, 794, 773, "art. 1° Ley N° 19.885 (fines sociales)"},
};
// The share of its donation a company may credit: "el 50% de ellas las pueden imputar como crédito"
// (art. 8° Ley N° 18.985), and the same share under the other laws of the box.
inline constexpr double kParteCreditoDonacion = 0.5;
// The donation a company's credit of box 8 is formed from (994 for 898, 986 for 373, 987 for 382,
// 988 for 761, 792 for 773); 0 for any other code.
int donacionDelCredito(int codigoCredito);
// The credit a declared amount gives under a cap: the smaller of both. A donation is never negative: a
// negative amount (of a file written before it was refused) gives no credit.
double creditoDonacion(double declarado, double tope);
// Line 49's balance 304 from the amount `monto` gives each code it counts: the tax and its debits less
// the credits, neither rounded nor floored. The pass gives it the codes it stored; page 3 previews the
// balance while its boxes are typed, giving it what the pass would make of each typed amount.
double saldoIGC(const std::function<double(double)>& monto);
// What the user declared for the code: its detail value, or, in a return whose detail was never
// written, the amount its code holds.
double donacionDeclarada(int codigo);
// The pass's step for one of the four codes: keeps what was declared and stores the credit it gives
// now, or 0 when anulada.
void aplicarTopeDonacion(int codigo, bool anulada);
// What the page stores when the user types an amount on one of the four lines: the declared amount and
// the credit under today's cap, through the store (which shows its own failures). False when a store
// failed, and for a negative amount, which is no donation and stores nothing (the page refuses it).
bool declararDonacion(int codigo, double monto);

}  // namespace engine
