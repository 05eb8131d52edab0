#pragma once
// What both sales worksheets stand on: a tab strip of frames, the sales grid on the first tab with
// the tax-basis decision CmbDTMV, its notice LblMsg and the 10 UTA limit and mark (Label1 3 and 4),
// and the compensation grid on a tab of its own.
#include <QString>
#include <initializer_list>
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

// The window of a sales worksheet: its caption, place and "Aceptar" (which saves), the tab strip SSTab1
// of `pestanas` (tab i on frame i + 1), the decision's captions and list on the first tab's frame,
// under the sales grid, and the window's own captions.
DeclaracionHoja declararHojaVentas(const char* nombre, const std::vector<Pestana>& pestanas,
                                   const std::vector<Etiqueta>& etiquetas);

class HojaVentas : public HojaGrillasVisibles {
public:
    Grilla& ventas() const { return grilla(0); }
    Grilla& compensacion() const { return grilla(1); }
    platform::forms::Label* Label1(int i) const { return etiqueta("Label1", i); }
    // The 10 UTA mark, "SI" or "NO", after every accepted cell.
    void Calc() override;
    void CargaGrilla2();
    // Completes and reformats the boxes of the result tabs.
    virtual void Calc2() = 0;

    platform::forms::TabStrip* SSTab1 = tira("SSTab1");
    Pestanas* tabs = pestanas("SSTab1");
    ControlesDecision decision;
    platform::forms::ComboBox* CmbDTMV = nullptr;
    platform::forms::Label* LblMsg = nullptr;

protected:
    // The sales grid's typed amounts of `montos`; the compensation on its tab.
    HojaVentas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner, TipoColumna montos,
               int pestanaCompensacion);
    std::vector<std::pair<QString, long>> itemsLista(const Grilla& g, int col) const override;
    // The tab the user chose (the frame's handler).
    virtual void cambiarPestana() = 0;
    // A box accepted: Calc2.
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // Text1(2), the total of the perceived and deferred parts Text1(0) and Text1(1); then every box
    // Text1(0..ultima) but the one being typed and those of `textos` written again from its number.
    void totalizarCajas(int ultima, std::initializer_list<int> textos = {});
    // The decision chosen: its notice follows it.
    void alPulsar(const QString& nombre, int indice) override;
    void alCambiarPestana(const QString& nombre, int anterior) override;
};

}  // namespace worksheets
