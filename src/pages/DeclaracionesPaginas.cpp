/*
 * Builds a fresh list of the ten page declarations on each call, page 10 first, so its entry wins
 * for a code declared twice.
 */
#include "pages/DeclaracionesPaginas.h"

namespace pages {

std::vector<DeclaracionPagina> declaracionesPaginas() {
    return {declaracionForm22_10_2018(),  declaracionForm22_1_2021(), declaracionForm22_2_2018(),
            declaracionForm22_3_2018(),   declaracionForm22_4_2021(), declaracionForm22_5_2018(),
            declaracionForm22_6_2018(),   declaracionForm22_7_2018(), declaracionForm22_8_2018(),
            declaracionForm22_4New_2020()};
}

}  // namespace pages
