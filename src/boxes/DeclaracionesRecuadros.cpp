/*
 * Gathers what the individual forms declare into flat lists, and turns a form's row table into
 * box-to-codes entries. The two collectors append each form's result in the order of the calls,
 * without merging or sorting across forms. The spans are views, so the tables behind them must
 * outlive the list.
 */
#include "boxes/DeclaracionesRecuadros.h"

#include <algorithm>

namespace boxes {

std::vector<std::span<const CajaRecuadro>> cajasDeclaradas() {
    std::vector<std::span<const CajaRecuadro>> todas;
    for (auto parte : {cajasForm22_L51_2021(), cajasForm22_Rec14A_2021(), cajasForm22_Rec14D3_2021(),
                       cajasForm22_Recuadros14D_2021(), cajasFormularios2018(), cajasFormulariosRecuadros(),
                       cajasFrmRec24(), cajasFrmRec5(), cajasFrmRec6()})
        todas.insert(todas.end(), parte.begin(), parte.end());
    return todas;
}

// Yields one entry per container, not per box number: a form that maps two containers to box 12
// gets two entries numbered 12.
std::vector<RecuadroDeclarado> recuadrosPorContenedor(std::span<const CajaRecuadro> cajas,
                                                      std::span<const ContenedorRecuadro> contenedores) {
    std::vector<RecuadroDeclarado> recuadros;
    for (const ContenedorRecuadro& c : contenedores) {
        RecuadroDeclarado r{c.numero, {}};
        for (const CajaRecuadro& caja : cajas) {
            if (caja.contenedor != c.contenedor) continue;
            for (const double codigo : {caja.carga, caja.guarda})
                if (codigo > 0) r.codigos.push_back(int(codigo));
        }
        // unique drops only adjacent repeats, so the sort must come first; a row that loads and
        // stores 1698 adds it twice and keeps one.
        std::sort(r.codigos.begin(), r.codigos.end());
        r.codigos.erase(std::unique(r.codigos.begin(), r.codigos.end()), r.codigos.end());
        if (!r.codigos.empty()) recuadros.push_back(std::move(r));
    }
    return recuadros;
}

std::vector<RecuadroDeclarado> recuadrosDeclarados() {
    std::vector<RecuadroDeclarado> todos;
    for (auto parte : {recuadrosForm22_Rec14A_2021(), recuadrosForm22_Rec14D3_2021(),
                       recuadrosForm22_L51_2021(), recuadrosForm22_Recuadros14D_2021(), recuadrosRegistros()})
        todos.insert(todos.end(), parte.begin(), parte.end());
    return todos;
}

}  // namespace boxes
