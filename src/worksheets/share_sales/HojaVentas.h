#pragma once
// What both sales worksheets stand on: a tab strip of frames, the sales grid on the first tab with
// the tax-basis decision CmbDTMV, its notice LblMsg and the 10 UTA limit and mark (Label1 3 and 4),
// and the compensation grid on a tab of its own.
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/TabStrip.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Pestanas.h"

namespace worksheets {

struct ControlesDecision {
    platform::forms::ComboBox* CmbDTMV = nullptr;
    platform::forms::Label* LblMsg = nullptr;
    platform::forms::Label* tope = nullptr;    // Label1(3)
    platform::forms::Label* aplica = nullptr;  // Label1(4)
};

// Placed on the first tab's frame, under the sales grid.
ControlesDecision ponerDecision(platform::forms::Frame* marco);
// The list filled (one item for an additional-tax taxpayer) and the stored decision chosen: any
// stored value other than 0 chooses "Renta Devengada" when offered, "Renta Percibida" otherwise;
// the notice follows the choice; the limit shown.
void cargarDecision(const ControlesDecision& c);
// DECISIONTRIB from the chosen item; with no item chosen the stored value stands.
bool guardarDecision(const ControlesDecision& c);
// "SI" when the total of the readjusted gains does not exceed the limit, "NO" otherwise.
void marcarDiezUta(const ControlesDecision& c, const platform::forms::Label& totalMayorValor);

// "Parte proporcional ... corresponde al AT" and the tax year: the reliquidation row's caption.
QString rotuloReliquidacion();

// The window of a sales worksheet: its caption, place and "Aceptar" (which saves).
DeclaracionHoja declararHojaVentas(const char* nombre);

class HojaVentas : public HojaGrillasVisibles {
public:
    Grilla& ventas() const { return grilla(0); }
    Grilla& compensacion() const { return grilla(1); }
    platform::forms::Label* Label1(int i) const { return label1_.at(i); }
    // The 10 UTA mark, "SI" or "NO", after every accepted cell.
    void Calc() override;
    void CargaGrilla2();
    // Completes and reformats the boxes of the result tabs.
    virtual void Calc2() = 0;

    platform::forms::TabStrip* SSTab1 = nullptr;
    std::unique_ptr<Pestanas> tabs;
    ControlesDecision decision;
    platform::forms::ComboBox* CmbDTMV = nullptr;
    platform::forms::Label* LblMsg = nullptr;

protected:
    // The tabs by caption; the sales grid's typed amounts of `montos`; the compensation on its tab.
    HojaVentas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner,
               const std::vector<const char*>& pestanas, TipoColumna montos, int pestanaCompensacion);
    std::vector<std::pair<QString, long>> itemsLista(const Grilla& g, int col) const override;
    // The tab the user chose (the frame's handler).
    virtual void cambiarPestana() = 0;
    // A box accepted: Calc2.
    void trasAceptarCaja(int caja, int indice, double valor) override;

    std::vector<platform::forms::Frame*> marcos;
    std::map<int, platform::forms::Label*> label1_;
};

}  // namespace worksheets
