#pragma once
// Dbx175: mortgage interest paid in the income year, one EDA37 row of line 37 per institution of
// the C750 list, month by month or one total for the year (in MES12). The rebate of code 750 is
// computed from all the rows by the opener, Dbx187.
#include "worksheets/real_estate/HojaMesInstitucion.h"

namespace worksheets {

class Dbx175 : public HojaMesInstitucion {
public:
    explicit Dbx175(QWidget* owner = nullptr);

protected:
    bool ValidaDatos() override;
    bool teclaCaja(int i, int k) override;
};

}  // namespace worksheets
