#pragma once
// The boxes and rows every front page declares, as data for whoever labels a code by its line (the
// print layouts' generator) without building a window.
#include <span>
#include <vector>

#include "pages/PaginaF22.h"

namespace pages {

struct DeclaracionPagina {
    std::span<const Casilla> casillas;
    std::span<const Renglon> renglones;
};

DeclaracionPagina declaracionForm22_10_2018();
DeclaracionPagina declaracionForm22_1_2021();
DeclaracionPagina declaracionForm22_2_2018();
DeclaracionPagina declaracionForm22_3_2018();
DeclaracionPagina declaracionForm22_4_2021();
DeclaracionPagina declaracionForm22_5_2018();
DeclaracionPagina declaracionForm22_6_2018();
DeclaracionPagina declaracionForm22_7_2018();
DeclaracionPagina declaracionForm22_8_2018();
DeclaracionPagina declaracionForm22_4New_2020();

// Every page's declaration; a code two pages declare counts where the first of them declares it.
std::vector<DeclaracionPagina> declaracionesPaginas();

}  // namespace pages
