#pragma once
// The boxes and rows every front page declares, as data for whoever labels a code by its line (the
// print layouts' generator) without building a window.
#include <span>
#include <vector>

#include "pages/PaginaF22.h"

namespace pages {

// A code the page shows as a check box or option with its caption (box 0's franchises and the farmers'
// choice on the box-4 page), and the caption of the frame it stands in (nullptr: none).
struct CodigoRotulado {
    double codigo;
    const char* rotulo;
    const char* marco = nullptr;
};

// A control of a page's own beside its boxes (a list, an option), by its name in the window, with its
// caption, its index in its control array and its place in twips.
struct ControlPagina {
    const char* nombre;
    const char* texto;
    int indice;
    int izquierda, arriba, ancho, alto;
};

// A page's declaration: its boxes, rows, the window's form name and fixed layout, its free captions
// and, for a page that writes a row's description only when it loads, that description.
struct DeclaracionPagina {
    std::span<const Casilla> casillas;
    std::span<const Renglon> renglones;
    const char* formulario = nullptr;
    const Diseno* diseno = nullptr;
    std::span<const Rotulo> rotulos = {};
    // The description the page writes into row `fila` at load for tax year `anio` ("": none).
    QString (*descripcionCargada)(int fila, int anio) = nullptr;
    std::vector<CodigoRotulado> marcas = {};
    std::span<const ControlPagina> controles = {};
};

// Line 15's description, which names the year before the tax year.
QString descripcionCargadaForm22_2(int fila, int anio);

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
