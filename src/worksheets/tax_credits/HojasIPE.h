#pragma once
// How the two codes about taxes paid abroad are made up, with the few amounts only the user gives.
// Neither computes its code: each runs the routine the recalculation runs (which stores the code)
// and shows the parts it hands back. Leaving a typed box with a number stores it as "#,##0" and
// shows everything again; other text (an empty box too) shows "0" and keeps the stored value.
//  - DBX257: the credit of code 746; the typed L5 amount is `DETL43L8RA` (group 17). Its total is the
//    sum of the rows it shows, so code 746 (which also holds rows it does not show) may exceed it.
//  - Dbx169: the increment of code 748; the typed L11 and L12 amounts are `DETL14RENFEXTR` and
//    `DETL14REN42SUE` (group 21). L12 is locked for a taxpayer liable to the additional tax.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class DBX257 : public HojaMuestra {
public:
    explicit DBX257(QWidget* owner = nullptr);
    void TVDBX257();
    void Calc() override { TVDBX257(); }
    platform::forms::TextBox* Valor9(int) const { return caja(0); }
};

class Dbx169 : public HojaMuestra {
public:
    explicit Dbx169(QWidget* owner = nullptr);
    void TVDbx169();
    void Calc() override { TVDbx169(); }
    // Index 0 (line 11) or 3 (line 12), as the system numbers them.
    platform::forms::TextBox* Valor9(int indice) const { return caja(indice == 3 ? 1 : 0); }

protected:
    void cargar() override;
};

}  // namespace worksheets
