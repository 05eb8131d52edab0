#pragma once
// What the real-estate sales window declares and its own steps share: the detail group, the tabs'
// frames, the lines of Box 2, and the window and boxes it stands on.
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/share_sales/CalculoInmuebles.h"

namespace worksheets::dbx281detail {

constexpr int kGrupo = inmuebles::kGrupoDetalle;

// The tabs' frames: the main tabs 1 to 3 and the summary, and the sub-tabs of each main tab.
enum Marco {
    kMarco12 = 1,
    kMarco22,
    kMarcoResumen,
    kMarco1,
    kMarco2,
    kMarco3,
    kMarco11,
    kMarco13,
    kMarco21,
    kMarco23,
    kMarco31,
    kMarco32
};
// The frame of each entry and compensation grid, by grid index.
constexpr int kMarcoGrilla[6] = {kMarco11, kMarco12, kMarco21, kMarco22, kMarco31, kMarco32};

// The Box 2 lines: caption and the keys shown (a second key is added).
struct LineaRecuadro {
    const char* caption;
    const char* clave13[2];
    const char* clave23[2];
};
constexpr int kLineasRecuadro = 13;
extern const LineaRecuadro kRecuadro[kLineasRecuadro];

extern const DeclaracionHoja kHoja;
extern const DeclaracionCajas kCajas;

}  // namespace worksheets::dbx281detail
