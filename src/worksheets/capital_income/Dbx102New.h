#pragma once
// The use of negative taxable income: the positive amounts of lines 2, 8, 9 and 10 a negative
// capital result may be applied against, and their total. It stores nothing of its own; loading runs
// the capital totals, which rewrite the group-4 totals and codes 159 and those the capital
// computation sets, as the recalculation does.
#include <array>

#include "worksheets/framework/Hoja.h"

namespace worksheets {

class Dbx102New : public Hoja {
public:
    explicit Dbx102New(QWidget* owner = nullptr);
    void TVDbx102New();
    // The line-8 amount: capital income and capital gains, over the freshly rewritten totals.
    double TraerCapMobuGanCap();

    std::array<platform::forms::Label*, 7> Credito = etiquetasDe<7>("Credito");

protected:
    void cargar() override { TVDbx102New(); }
};

}  // namespace worksheets
