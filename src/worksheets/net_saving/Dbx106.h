#pragma once
// The ceiling of the partners' pension contributions that code 1029 may add: the detail TOPEMAXPREV
// (group 25), typed and stored by its one button. Opened by the line 18 worksheet's "Tope...", which
// relies only on TOPEMAXPREV being stored once it has closed.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx106 : public HojaCajas {
public:
    explicit Dbx106(QWidget* owner = nullptr);
};

}  // namespace worksheets
