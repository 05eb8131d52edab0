#pragma once
// What the first tab of both sales worksheets holds besides the sales grid: the tax-basis decision
// CmbDTMV with its notice LblMsg, and the 10 UTA limit and mark (Label1 3 and 4); and the tab strip
// of frames both worksheets stand on.
#include <QString>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/TabStrip.h"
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

// The tab strip of a sales worksheet with one frame per caption, each shown with its tab.
std::vector<platform::forms::Frame*> ponerPestanas(platform::forms::TabStrip& tabs, Pestanas& pestanas,
                                                   const std::vector<const char*>& captions,
                                                   const platform::forms::Twips& lugar);

// "Parte proporcional ... corresponde al AT" and the tax year: the reliquidation row's caption.
QString rotuloReliquidacion();

}  // namespace worksheets
