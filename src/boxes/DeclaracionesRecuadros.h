#pragma once
// The rows every box form declares, as data for whoever labels a code by its caption (the print
// layouts' generator) without building a window.
#include <span>
#include <vector>

#include "boxes/FormularioRecuadro.h"
#include "boxes/RegistroRecuadros.h"

namespace boxes {

std::vector<std::span<const CajaRecuadro>> cajasForm22_L51_2021();
std::vector<std::span<const CajaRecuadro>> cajasForm22_Rec14A_2021();
std::vector<std::span<const CajaRecuadro>> cajasForm22_Rec14D3_2021();
std::vector<std::span<const CajaRecuadro>> cajasForm22_Recuadros14D_2021();
std::vector<std::span<const CajaRecuadro>> cajasFormularios2018();
std::vector<std::span<const CajaRecuadro>> cajasFormulariosRecuadros();
std::vector<std::span<const CajaRecuadro>> cajasFrmRec24();
std::vector<std::span<const CajaRecuadro>> cajasFrmRec5();
std::vector<std::span<const CajaRecuadro>> cajasFrmRec6();

// The register dialogs' declarations: boxes 15, 16 and 21.
std::vector<const DeclaracionRegistro*> registrosDeclarados();

// Box 20 of the Pro Pyme form, a grid like the registers', in their terms: its row captions, signs,
// cells by column and column headings.
const DeclaracionRegistro& cuadriculaRecuadro20();

// Every box form's rows, form after form.
std::vector<std::span<const CajaRecuadro>> cajasDeclaradas();

// A box of the return as a box form declares it: its number and every code its rows or cells load or
// store, sorted, each once.
struct RecuadroDeclarado {
    int numero;
    std::vector<int> codigos;
};
// The boxes of the business-regime forms (boxes 7 and 8 once for each form that shows them), form
// after form, then the register dialogs' boxes 15, 16 and 21.
std::vector<RecuadroDeclarado> recuadrosDeclarados();

// The boxes a form's table holds, told apart by their containers: {container, box number} pairs.
struct ContenedorRecuadro {
    int contenedor;
    int numero;
};
std::vector<RecuadroDeclarado> recuadrosPorContenedor(std::span<const CajaRecuadro> cajas,
                                                      std::span<const ContenedorRecuadro> contenedores);
std::vector<RecuadroDeclarado> recuadrosForm22_L51_2021();
std::vector<RecuadroDeclarado> recuadrosForm22_Rec14A_2021();
std::vector<RecuadroDeclarado> recuadrosForm22_Rec14D3_2021();
std::vector<RecuadroDeclarado> recuadrosForm22_Recuadros14D_2021();
std::vector<RecuadroDeclarado> recuadrosRegistros();

}  // namespace boxes
