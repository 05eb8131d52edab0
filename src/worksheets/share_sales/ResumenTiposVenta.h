#pragma once
// The figures the line-10 worksheet shows and stores for one group of sale types (mining claims and
// water rights, or bonds): the compensated parts of the year, the accrued gain of an additional-tax
// taxpayer, the gain on sales to related parties. Summed over the stored line-9 sale rows.
#include <vector>

namespace platform::db {
class Connection;
}

namespace worksheets {

struct ResumenTipos {
    double percibido = 0;    // the compensated parts received in the year
    double diferido = 0;     // those to declare in the following years
    double total = 0;        // both
    double devengadoIA = 0;  // accrued gain of an additional-tax taxpayer
    double relacionados = 0; // gain on sales to related parties
    double neto = 0;         // the net result of all the rows, never below 0
};

// `percibida`: the perceived basis was chosen; `contribuyenteIA`: the additional tax or the code-68
// mark; `aplicaDiezUta`: the year's total is within 10 UTA ("SI").
ResumenTipos resumirTipos(platform::db::Connection& cn, const std::vector<int>& tipos, bool percibida,
                          bool contribuyenteIA, bool aplicaDiezUta);

}  // namespace worksheets
