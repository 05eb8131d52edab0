#pragma once
// The Pro Pyme box form's boxes 19, 18 and 20 and the labels after box 8, which its window and the
// registers' view of box 20 share.
#include <span>

#include "boxes/FormularioRecuadro.h"

namespace form22_rec14d3_detail {

// Containers: the window, then the frames of boxes 7, 17, 8, 19, 18 and 20, and tab 7's page.
enum Contenedor { kVentana, kRec7, kRec17, kRec8, kRec19, kRec18, kRec20, kTab7 };

// Boxes 19, 18 and 20, after the shared rows of box 8, each from top to bottom; box 20's cells 156 and
// 225 are kept off the screen.
std::span<const boxes::CajaRecuadro> cajasDespues();
// The labels after box 8's shared headings: the titles of boxes 17, 19, 18, 20 and 21, and box 20's
// headings and signs.
std::span<const boxes::RotuloRecuadro> rotulosDespues();

// Box 20's cells are narrower than the other amount columns.
constexpr int kAnchoCaja20 = 1110;

// Box 20's row captions, each above its row of boxes: top, text.
struct FilaRecuadro20 {
    int arriba;
    const char* texto;
};
inline constexpr int kFilasRecuadro20 = 13;
extern const FilaRecuadro20 kFilas20[kFilasRecuadro20];

}  // namespace form22_rec14d3_detail
