#pragma once
// Capital income under the 20-UTM exemption: the certificates of time deposits and of other capital
// income (by kind), the income taxed with the first-category tax and its 25 % credit, the domestic
// dividends of IDU "02" with their credit balances, the net and the limit. "Aceptar" stores the
// totals (the verdict is the engine's, from the net stored); the dividend boxes show the per-company
// rows and open their grid (Enter, F2, a double click), never taking a typed amount.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx204New : public HojaCajas {
public:
    explicit Dbx204New(QWidget* owner = nullptr);
    void TVDbx204();
    void LLENACAPMOBPOR();
    void Calc() override;

    std::array<platform::forms::TextBox*, 4> Text1 = cajasDe<4>("Text1");
    std::array<platform::forms::TextBox*, 12> Text2 = cajasDe<12>("Text2");
    std::array<platform::forms::TextBox*, 2> Text6 = cajasDe<2>("Text6");
    platform::forms::Label* lblTotPositivo = etiqueta("lblTotPositivo");
    platform::forms::Label* lblTotNegativo = etiqueta("lblTotNegativo");
    platform::forms::Label* LblRentaNetasMob = etiqueta("LblRentaNetasMob");
    platform::forms::Label* LblExenArt57 = etiqueta("LblExenArt57");
    platform::forms::Label* LblUTM = etiqueta("LblUTM");
    platform::forms::Label* Label11 = etiqueta("Label11");

protected:
    void cargar() override;
    bool grabar() override;
    // Sums that could not be read (said when read) are not stored as zeros.
    bool validarAntesDeGuardar() override { return sumasLeidas_; }
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void abrirHijaCaja(int i) override;
    // After the dividend grid its rows are read again; after the certificates, the totals.
    void trasHijaCaja(int i, bool) override {
        if (esDividendo(i))
            TVDbx204();
        else
            Calc();
    }

private:
    bool esDividendo(int i) const;
    // Whether the certificates' sums were read: a failed read is said once and "Aceptar" then stores
    // nothing, never zeros in their place.
    bool sumasLeidas_ = true;
    bool falloDicho_ = false;
};

}  // namespace worksheets
