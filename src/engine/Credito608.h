#pragma once
// Credit code 608 and the education-expense credit.
#include <QString>
#include <optional>

// Code 608.
void CalcCod608();

// Code 895, the education-expense credit of the children listed (EDAGASEDU), before the tax it is set
// against is known.
void CalcCod895();

// Code 895 limited to the tax it reduces (engine::topeCreditoEducacion): the credit of art. 55 ter
// reduces the global tax or the sole second-category tax and is never paid out, so that a return
// without such tax claims none and the filing checks of line 38 hold. Run before the credit lines
// are summed.
void TopeCod895();

namespace engine {
// The credit the children give (unrounded), or nothing without the December UF (the pass then fails
// and says why).
std::optional<double> creditoEducacionCompleto();
// The tax the credit is set against, as the filing check counts it: the global tax (none while code
// 170 is not zero and at most 10 UTA) plus code 162.
double impuestoCreditoEducacion();
// The income the filing check compares with 792 UF.
double ingresoCreditoEducacion();
// The most the credit can be: that tax (0 when not positive), 0 when the income exceeds 792 UF;
// nothing without the December UF.
std::optional<double> topeCreditoEducacion();
// Why the credit the children give is not all claimed (empty when it is, or when it cannot be told).
QString motivoTopeEducacion();
}  // namespace engine
