#pragma once
// A child worksheet hands a typed result back to its opener instead of a module global:
//
//     struct ResultadoDbx099 { bool aceptado = false; QString rut; QString nombre; };
//     class Dbx099 : public worksheets::HojaCajas, public worksheets::ConResultado<ResultadoDbx099> ...
//
//     const auto r = worksheets::abrirHoja<ResultadoDbx099>(QStringLiteral("Dbx099"), this);
//     if (r.aceptado) CambiarPagador(r.rut, r.nombre);
//
// The result is made fresh at each opening. `aceptado` is the window's own verdict (an accept button,
// or a save that succeeded); the close box, a plain cancel and a name with nothing registered are
// cancels. After a cancel the values are the type's defaults, unless the child declares that its
// values stay valid (`valoresTrasCancelar`). An accepted result may also publish the shared values
// the engine reads (`publicarResultado`).
#include <QString>

#include "common/RegistroHojas.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets {

template <class R>
class ConResultado {
public:
    virtual ~ConResultado() = default;
    // What the child fills while it runs (its accept or save step writes the values).
    R resultado{};

    // Runs in the opener's turn, after the child closed accepted.
    virtual void publicarResultado(const R&) const {}
    // The result as the opener receives it.
    R resultadoAlCerrar(bool aceptada) const {
        R r = valoresTrasCancelar || aceptada ? resultado : R{};
        r.aceptado = aceptada;
        return r;
    }

protected:
    // Values still valid after a cancel.
    bool valoresTrasCancelar = false;
};

// Opens the named child modally and hands back its typed result.
template <class R>
R abrirHoja(const QString& nombre, QWidget* owner, const pages::Propiedades& propiedades = {}) {
    R r{};
    r.aceptado = false;
    pages::abrirHoja(nombre, owner, propiedades, [&](platform::forms::Form& f) {
        auto* hija = dynamic_cast<ConResultado<R>*>(&f);
        if (!hija) return;
        auto* hoja = dynamic_cast<Hoja*>(&f);
        r = hija->resultadoAlCerrar(hoja && hoja->Aceptada());
        if (r.aceptado) hija->publicarResultado(r);
    });
    return r;
}

}  // namespace worksheets
