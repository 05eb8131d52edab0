#include "boxes/RecuadrosRegimen.h"

// Entry points: the regime-box computations fill them; until then a pass or a redraw computes no box.
void CalcRecuadros14A() {}
void CalcRec16SAC() {}
void CalcRecuadrosProPyme() {}
void CalcIDPCRegimen() {}
