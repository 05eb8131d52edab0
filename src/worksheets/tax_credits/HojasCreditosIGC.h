#pragma once
// Two credits against the global complementary tax, each with one amount the user adjusts; the codes
// come from the routines the recalculation also runs.
//  - Dbx045New: the credit of the former article 21 rate (code 176): withdrawals, dividends, exempt
//    income and the amount typed (`DETL33POR`, group 16), with their total. Leaving the typed box with
//    a number stores it and recomputes (code 176 stored).
//  - Dbx285: the article 56 n° 4 credit (code 1636): 5 % of the smaller of the withdrawals and
//    dividends (less the manual adjustment `AJUSTEMANUAL`, group 39) and the excess of the base over
//    310 UTA. The adjustment is stored when left with a number and at Cancel; code 1636 only at Cancel.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx045New : public HojaCajas {
public:
    explicit Dbx045New(QWidget* owner = nullptr);
    void Tvdbx045new();
    void Calc() override { Tvdbx045new(); }
    platform::forms::TextBox* Linea1(int i) const { return caja(i); }
};

class Dbx285 : public HojaMuestra {
public:
    explicit Dbx285(QWidget* owner = nullptr);
    void TVDbx285();
    void Calc() override;
    platform::forms::Label* InGr(int i) const { return Valor(i); }
    platform::forms::TextBox* TxtInGr = nullptr;

protected:
    void cargar() override { TVDbx285(); }
    bool grabar() override;
};

}  // namespace worksheets
