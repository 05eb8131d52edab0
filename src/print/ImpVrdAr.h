#pragma once
// The print state the print menu sets and the print engine reads, and the F22 page launchers
// (module ImpVrdAr).
#include <functional>

// The document chosen in the print menu: 0 taxpayer's copy, 1/2 front/back pre-printed, 3/4 F22C
// front/back, 5/6 front/back draft, 7/8 F2514 pre-printed/draft.
extern int gOpcionImpresionF22;
// The engine prints only when it is 1.
extern int gImprimeFormulario;
extern bool gEsFormularioF2514;
extern bool gOrientacionVertical;

namespace print {

// Front page: reloads the taxpayer's header; prints the front page only for kind 5 and not soloDatos.
void LanzaAnversoF22(int tipo, bool soloDatos);
// Back page: prints it unless soloDatos, whatever the kind.
void LanzaReversoF22(int tipo, bool soloDatos);

// The launchers the engine calls: these two, or (for tests) others put in their place; an empty
// function restores the program's own. Answers the ones replaced.
struct LanzadoresF22 {
    std::function<void(int tipo, bool soloDatos)> anverso, reverso;
};
LanzadoresF22 ponerLanzadoresF22(LanzadoresF22 nuevos);
const LanzadoresF22& lanzadoresF22();

}  // namespace print
