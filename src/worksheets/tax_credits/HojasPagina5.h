#pragma once
// Two small worksheets of the fifth page.
//  - Dbx159: the construction-company credit (code 83) plus the mutual-fund credit with refund right
//    (code 173); their sum is stored as code 612 when the window loads. No input.
//  - Dbx252: the limit of the provisional payment for absorbed profits without refund right. The
//    user types A (detail value `PPUASD` of the group of code 912); B is the sum of sixteen codes;
//    its Cancel stores A and code 912 = min(A, B).
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx159 : public HojaMuestra {
public:
    explicit Dbx159(QWidget* owner = nullptr);
    void TVDbx159();
    void Calc() override;

protected:
    void cargar() override { TVDbx159(); }
};

class Dbx252 : public HojaCajas {
public:
    explicit Dbx252(QWidget* owner = nullptr);
    void tvdbx251();
    void Calc() override;
    bool Grvbx251();
    platform::forms::TextBox* MontoSinDev(int i) const { return caja(i); }

    // The sum of the codes that bound the payment (B).
    static double tope();

protected:
    void cargar() override { tvdbx251(); }
    bool grabar() override { return Grvbx251(); }
    void encabezadoPropio() override;
};

}  // namespace worksheets
