#pragma once
// The credits made available to the partners (line 89, code 86): the same EDA19 rows and grid as the
// worksheet of code 58, run down from the tax subtotal of code 85 ("Imp. Remanente"). Ok and every
// accepted amount check every counted row, then store the rows and code 86 (their total) in one
// transaction, and the engine computes the result lines again.
#include "worksheets/provisional_payments/Dbx081.h"

namespace worksheets {

class Dbx277 : public Dbx081 {
public:
    explicit Dbx277(QWidget* owner = nullptr);
    // Code 85; a legal entity's negative subtotal shows as its absolute value.
    static double subTotal85();
    bool GrDbx277();

protected:
    double subTotal() const override { return subTotal85(); }
    bool grabar() override { return GrDbx277(); }
};

}  // namespace worksheets
