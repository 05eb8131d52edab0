#pragma once
// The forestry-incentive credit (line 30, code 135): the forestry income of the year in three parts
// (detail values `Retiro24`, `Divide24`, `ConSim24` of group 31, shown as their absolute values),
// taxed at half the average rate of the global complementary tax (code 157 over the base of lines 1
// to 14, the factor rounded to three decimals before it multiplies). With a base of 0 the entries
// are locked and the credit is 0. Ok stores the parts and code 135; Cancel stores nothing.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx093 : public HojaMuestra {
public:
    explicit Dbx093(QWidget* owner = nullptr);
    void TVDbx093();
    void Calc() override;
    bool GrDbx093();
    void Calculadora_Click();

    platform::forms::TextBox* Value(int i) const { return caja(i); }
    // The factor as computed (three decimals).
    double factor() const { return factor_; }
    BtnZKchicos* Calculadora = nullptr;

    // The base of lines 1 to 14 the factor divides by.
    static double baseLineas();

protected:
    void cargar() override { TVDbx093(); }
    bool grabar() override { return GrDbx093(); }
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"Calculadora") Calculadora_Click();
    }
    void entrarCaja(int i) override { ultimaCaja_ = i; }

private:
    double factor_ = 0;
    int ultimaCaja_ = -1;
};

}  // namespace worksheets
