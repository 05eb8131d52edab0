#pragma once
// Box 1 of the back page: professional fees.

// Gross fees, actual or presumed expenses (30 % of the gross fees up to 15 UTA, only for a person
// without actual expenses), net fees never below 0, the box's other income and withholdings, from the
// fee worksheets' details of group 25 and codes 850, 856, 865, 872. Stores codes 461, 492, 545, 1650,
// 547, 465, 494, 467, 479, 491, 617, 618, 619 and 770.
void CalculaRecuadroHonorarios();

namespace engine {
// The fee income the independent worker's APV of regime B is taken from (art. 42 bis, as the
// employee's is taken from the wages): the box's gross fees and participation less its expenses
// (actual, or presumed for a person) and codes 850, 865 and 872, never below 0. Without fees, 0: such
// deposits give no rebate.
double rentaHonorariosAntesApv();
}  // namespace engine
