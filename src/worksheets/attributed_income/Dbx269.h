#pragma once
// First-category tax of a taxpayer under the simplified regime of article 14 ter A: the year's
// income and expenses give the base and its 25 % tax; the art. 33 bis, deferred-income and withdrawal
// credits are used against it in that order; box 12 of the return keeps the deferred income. Every
// box is a detail value of group 10 (read at load, written at the save with EXENCION and AÑOR14TER);
// the save writes codes 1008-1013, 1096, 1097, 1106, 1022, 963, 964 and 965.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx269 : public HojaCajas {
public:
    explicit Dbx269(QWidget* owner = nullptr);
    void TVDbx269();
    bool GrDbx269();
    void Calc() override;
    bool ValidaDatos() override;
    void Formateartxt_Controles();
    void Limpiatxt_Controles();

    platform::forms::TextBox* Text1(int i) const { return caja(i); }
    platform::forms::CheckBox* CheckIDPC = nullptr;
    platform::forms::ComboBox* CmbAno = nullptr;
    // The first box-12 row, ending in its year.
    platform::forms::Label* lblSaldoAnterior = etiqueta("Label1", 35);

protected:
    void cargar() override { TVDbx269(); }
    bool grabar() override { return GrDbx269(); }
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"CheckIDPC") Calc();
    }
    bool salirCaja(int i) override;

private:
    // The least deferred income to impute in the year for box 42, 43 or 44; 0 when none applies.
    double minimoImputar(int i) const;
    // Boxes 42-44: raises the amount to the year's least share, after a warning. True when it did.
    bool ajustaMinimo(int i);
};

}  // namespace worksheets
