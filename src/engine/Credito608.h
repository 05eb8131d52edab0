#pragma once
// Credit code 608 and the education-expense credit.
#include <QString>
#include <optional>

// Code 608.
void CalcCod608();

// Code 895, the education-expense credit of the children listed (EDAGASEDU), before the tax it is set
// against is known; within a pass, where that tax is known, already limited as TopeCod895 limits it.
void CalcCod895();

// Code 895 limited to the tax it reduces (engine::topeCreditoEducacion): the credit of art. 55 ter
// reduces the global tax or the sole second-category tax and is never paid out, so that a return
// without such tax claims none and the filing checks of line 38 hold. Run before the credit lines
// are summed.
void TopeCod895();

namespace engine {
// What the children listed give by art. 55 ter, before the tax it is set against.
struct CreditoEducacion {
    int hijos = 0;           // the children listed
    int hijosSobreTope = 0;  // those whose family income (the taxpayer's and the spouse's) passes 792 UF
    double ingreso = 0;      // the taxpayer's income measured
    double tope792Uf = 0;    // 792 December UF, to the peso
    double completo = 0;     // what the children within the limit give: each child's amount to the peso
    double pedido = 0;       // what every child listed would give, the limit aside
};
// What one child gives with the UF uf: 4.4 UF for exclusive use, 2.2 UF for common use, to the peso.
// The worksheet shows it beside the child and the pass adds it: one rounding for both.
double montoHijoEducacion(double uf, bool usoComun);
// Nothing without the December UF (the pass then fails and says why).
std::optional<CreditoEducacion> creditoEducacion();
// The credit the children give, or nothing without the December UF.
std::optional<double> creditoEducacionCompleto();
// The tax the credit is set against, as the filing check counts it: the global tax (none while code
// 170 is not zero and at most 10 UTA) plus code 162.
double impuestoCreditoEducacion();
// The income the filing check compares with 792 UF.
double ingresoCreditoEducacion();
// The most the credit can be: that tax (0 when not positive), 0 when the income exceeds 792 UF;
// nothing without the December UF.
std::optional<double> topeCreditoEducacion();
// The education credit (code 895) the pass sets against the tax: at most topeCreditoEducacion.
double creditoEducacionTopado(double credito);
// Why the credit the children give is not all claimed, with its amounts: the children whose family
// income passes 792 UF, the part the tax cannot take (never refunded), or the taxpayer's income over
// 792 UF. Empty when all is claimed, or when it cannot be told.
QString motivoTopeEducacion();
}  // namespace engine
