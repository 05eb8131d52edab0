#pragma once
// The summary of the withholding certificates of other income: one read-only row per stored
// certificate (payer's RUT and name, certificate number, readjusted withholding) and their total.
// Writes nothing.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx162 : public HojaGrilla {
public:
    explicit Dbx162(QWidget* owner = nullptr);
    void TVDbx162();

    platform::forms::Label* TotRetAct = nullptr;

protected:
    void cargar() override { TVDbx162(); }
};

}  // namespace worksheets
