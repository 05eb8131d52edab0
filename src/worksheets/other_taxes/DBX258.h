#pragma once
// The base of the article 21 sole tax (line 61, code 113): six items stored as details of group 5
// (`Valor6` the entry mode of item A, `GARECH45`, `ADQUISICION`, `BENEFICIO`, `ART32`) and their
// total as code 113. Item A is the month grid's total (Dbx090, monthly mode, locked) or typed
// (annual mode); items B (appraisals, DBX259) and E (excess withdrawals, Dbx264) are read from their
// own sources at every load and never stored here.
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// What the month grid of item A hands back: accepted, and the total of its "Actualizado" column.
struct ResultadoDbx090 {
    bool aceptado = false;
    double total = 0;
};

class DBX258 : public HojaCajas {
public:
    explicit DBX258(QWidget* owner = nullptr);
    void TVDBX258();
    bool GrDBX258();
    void Calc() override;
    // True when the month grid keeps no row.
    bool EmptyEda02();
    void Mensuales_Click();
    void Anual_Click();

    // Item boxes by their index in `Value` (4, 5, 6, 7, 8, 11).
    platform::forms::TextBox* Value(int indice) const;
    platform::forms::Label* Valor0 = nullptr;
    platform::forms::OptionButton* Mensuales = nullptr;
    platform::forms::OptionButton* Anual = nullptr;

protected:
    void cargar() override;
    bool grabar() override { return GrDBX258(); }
    void alPulsar(const QString& nombre, int indice) override;
    void trasHijaCaja(int, bool) override {
        TVDBX258();
        totalDeCarga_ = false;
    }

private:
    void Value_DblClick4();
    void aspectoMensual(bool mensual);
    bool suprimir_ = false;
    bool totalDeCarga_ = false;
};

}  // namespace worksheets
