#pragma once
// Two worksheets that carry the wages summary (Dbx029) on and open it from a box:
// - Dbx048, the credit for the second-category single tax (code 162): the updated withheld tax of
//   the wages line (detail RSIMPACT09) plus the monthly reliquidation tax (RELIQUI029); Cancel stores
//   the sum as code 162.
// - Dbx068, the reliquidation rebates: shows TR09_55 (group 25) and stores nothing.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx048 : public HojaCajas {
public:
    explicit Dbx048(QWidget* owner = nullptr);
    platform::forms::Label* Total = nullptr;

    void TVDbx048();
    void Calc() override;
    // Both boxes reload the two terms (the first after the wages summary closed).
    void Value_DblClick(int index);

protected:
    void cargar() override { TVDbx048(); }
    bool grabar() override;
    void trasHijaCaja(int i, bool aceptada) override;
};

class Dbx068 : public HojaCajas {
public:
    explicit Dbx068(QWidget* owner = nullptr);
    void TVDbx068();

protected:
    void cargar() override;
    void trasHijaCaja(int, bool) override { TVDbx068(); }
};

}  // namespace worksheets
