/*
 * Passes each step of the window's load and save to its grids in the order they were added, a
 * check or a write stopping at the first grid that refuses. guardarEnTransaccion does no checking
 * of its own, so validarAntesDeGuardar has to come before it; guardarGrilla accepts, checks and
 * writes a single grid by itself.
 */
#include "worksheets/framework/HojaGrillasVisibles.h"

namespace worksheets {

HojaGrillasVisibles::HojaGrillasVisibles(const DeclaracionHoja& hoja, QWidget* owner) : Hoja(hoja, owner) {}

HojaGrillasVisibles::HojaGrillasVisibles(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                                         QWidget* owner)
    : Hoja(hoja, &cajas, owner) {}

HojaGrillasVisibles::~HojaGrillasVisibles() = default;

Grilla& HojaGrillasVisibles::agregarGrilla(const DeclaracionGrilla& grilla, const QVariantList& clave,
                                           QWidget* padre) {
    // Each grid is held by its own pointer, so the reference returned here stays valid when a
    // later grid makes the vector grow.
    grillas_.push_back(std::make_unique<Grilla>(*this, grilla, padre ? padre : contenedor()));
    grillas_.back()->setClave(clave);
    return *grillas_.back();
}

int HojaGrillasVisibles::indiceGrilla(const Grilla& g) const {
    for (size_t i = 0; i < grillas_.size(); ++i)
        if (grillas_[i].get() == &g) return int(i);
    return -1;
}

void HojaGrillasVisibles::prepararCarga() {
    for (auto& g : grillas_) g->cargar();
}

bool HojaGrillasVisibles::confirmarPendiente() {
    // Every grid's pending cell: a refusal in one stops the button, the others keep theirs.
    for (auto& g : grillas_)
        if (!g->confirmarPendiente()) return false;
    return true;
}

bool HojaGrillasVisibles::validarAntesDeGuardar() {
    for (auto& g : grillas_) {
        if (g->validarFilas()) continue;
        // The grid of the refused row takes the focus, so the user sees the row the message names.
        if (g->GrPartic->isVisible()) g->GrPartic->SetFocus();
        return false;
    }
    return true;
}

bool HojaGrillasVisibles::guardarGrilla(int i) {
    if (i < 0 || i >= cantidadGrillas()) return false;
    Grilla& g = grilla(i);
    if (!g.confirmarPendiente()) return false;
    if (!g.validarFilas()) {
        if (g.GrPartic->isVisible()) g.GrPartic->SetFocus();
        return false;
    }
    return enUnaTransaccion([&g] { return g.guardarFilas(); });
}

bool HojaGrillasVisibles::guardarEnTransaccion() {
    // The grids' rows go first; one failure answers false at once, so neither the later grids nor
    // grabar run.
    for (auto& g : grillas_)
        if (!g->guardarFilas()) return false;
    return grabar();
}

}  // namespace worksheets
