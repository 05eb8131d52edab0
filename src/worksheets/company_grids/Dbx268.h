#pragma once
// The credits against the first-category tax of Dbx267, kind by kind from the top: each uses what
// the rows above left of its base (the Chilean-source IDPC; the whole IDPC for the IPE kinds 18 and
// 19), the rest carried to next year (kinds 14 to 20, readjusted remainders of the year before) or
// lost (kinds 1 to 13). Stores RemAnoAnt14..16, CIDPCCredGen1..16 and CIDPCCredUtl1..16 (group 8:
// the store has no pairs for kinds 17 to 20). Opened by Dbx267 with its IDPC and Chilean-source IDPC.
#include <vector>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx268 : public HojaCajas {
public:
    Dbx268(QWidget* owner, const pages::Propiedades& p);
    explicit Dbx268(QWidget* owner = nullptr) : Dbx268(owner, {}) {}
    void TVDbx268();
    // Recomputes the row of the box Text1(index); the whole window's Calc computes nothing here.
    using HojaCajas::Calc;
    void Calc(int index);
    void FormDisplay(int modo);

    // The box of row r (kind 1 to 20) and column c (0 to 5).
    static int indice(int r, int c) { return 20 * c + r - 1; }
    platform::forms::TextBox* Text1(int i) const { return caja(i); }
    std::vector<platform::forms::Label*> filas;  // the row captions, kind 1 to 20

protected:
    void cargar() override { TVDbx268(); }
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // The row of the box being typed follows each key, as its leave computes it.
    void seguirCaja(int caja, int, double) override { Calc(caja); }

private:
    double FormulaCredUtil(int r, double disponible, bool desdeRemanente) const;
    double idpc_ = 0;
    double idpcChilena_ = 0;
};

}  // namespace worksheets
