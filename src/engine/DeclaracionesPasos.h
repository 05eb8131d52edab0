#pragma once
// What each step of the full pass reads and writes: the codes, and the detail values (name and group),
// declared by the step's name beside the pass's table. The order of the pass rests on them (a step runs
// after every step that writes what it reads, but for a second round of a fixed point), the test of the
// golden returns holds every step to them (it reads and writes nothing it does not declare), and a page
// takes from them which of its totals a typed box moves.
#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace engine {

// A detail value: its name in capitals and its group.
struct DetalleDeclarado {
    QString nombre;
    double grupo;
    bool operator<(const DetalleDeclarado& o) const {
        return grupo != o.grupo ? grupo < o.grupo : nombre < o.nombre;
    }
    bool operator==(const DetalleDeclarado& o) const { return grupo == o.grupo && nombre == o.nombre; }
};

struct PasoDeclarado {
    QString nombre;
    bool declarado = false;  // the table declares it (a step that reads and writes nothing too)
    // The steps whose second round of a fixed point this one is (none: empty): it works out what they
    // wrote again once what their first round could not yet read is stored.
    QStringList vueltaDe;
    std::set<double> lee, escribe;
    std::set<DetalleDeclarado> leeDetalles, escribeDetalles;
    // What it reads as the last pass left it, before the step that writes it in this pass (a circle of
    // figures that passes in a row settle, as the opening's passes do): each one said by the table.
    std::set<double> leeAnteriores;
    std::set<DetalleDeclarado> leeDetallesAnteriores;
    // The step after which the steps from place repiteDesde on run once more when one of the codes
    // repiteSi moved (repiteSi empty: not such a step).
    size_t repiteDesde = 0;
    std::set<double> repiteSi;
};

// The steps of a full pass in their order (as pasosRecalculo() names them), each with its declarations.
const std::vector<PasoDeclarado>& pasosDeclarados();

// The faults of order of a list of steps: for each code or detail value a step reads that a later step
// writes, a line naming both, unless
// - the later step is a second round of a step that wrote it no later than the reader (the reader takes
//   the first round's figure),
// - the reader runs again after the writer, in a second round of its own or in the result lines that run
//   once more when the codes that make them run again moved (and it is one of those codes),
// - or the reader declares it reads the last pass's figure of it.
QStringList faltasDeOrden(const std::vector<PasoDeclarado>& pasos);

// The places in pasos of the steps a full pass would run again over codes (and detail values) changed:
// those that read or write one of them or, through another step so chosen, what such a step writes; and
// of these only the steps that lead to one of the codes buscados (every one chosen, when buscados is
// empty). In the pass's order.
std::vector<size_t> pasosQueSiguen(const std::vector<PasoDeclarado>& pasos, const std::set<double>& cambiados,
                                   const std::set<double>& buscados = {},
                                   const std::set<DetalleDeclarado>& detallesCambiados = {});

// The codes a full pass may write after a change of the codes cambiados (what pasosQueSiguen's steps
// write).
std::set<double> codigosQueSiguen(const std::set<double>& cambiados);

// The table of the declarations, in Markdown, for the design guide (docs/pass-steps.md).
QString tablaDeclaracionesMarkdown();

}  // namespace engine
