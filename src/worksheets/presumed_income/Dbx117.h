#pragma once
// Dbx117: why the first-category base on presumed income (code 187) is or is not exempt, from what
// Dbx055 hands in as properties (gSubtotalLinea51Exencion, gTotalCompensado187, gBajoLimiteUtaExencion,
// gNoRecibeLinea9Exencion). A display: it stores nothing.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx117 : public HojaMuestra {
public:
    explicit Dbx117(QWidget* owner = nullptr);
    void TVDbx117();

    // The answers shown: P1 below one UTA, P2 exempt, P3 receives nothing from line 9.
    platform::forms::Label* P(int i) const { return Valor(2 + i); }

protected:
    void cargar() override { TVDbx117(); }
};

}  // namespace worksheets
