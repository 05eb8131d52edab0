#pragma once
// A figure followed as it is typed: a typed box or grid cell whose text reads as a number at each key
// holds that number at once, and the window shows again what follows from it (its totals, its
// computed figures). While that runs the window's computation only shows figures: no message is
// shown and no beep sounds, no box the user types into is written and neither is the cell being
// typed (the leave, or the cell's accept, runs the window's rules with their messages once, as
// before). What a window stores stays stored when the box is left or the cell accepted.
#include <QString>
#include <functional>
#include <optional>

namespace platform::forms {
class Label;
}

namespace worksheets {

class Cajas;

class SeguimientoTecleo {
public:
    SeguimientoTecleo();
    ~SeguimientoTecleo();
    SeguimientoTecleo(const SeguimientoTecleo&) = delete;
    SeguimientoTecleo& operator=(const SeguimientoTecleo&) = delete;

    // Whether a typed figure is being followed now (a window's computation that would store asks).
    static bool enCurso();
};

// A text box that holds a figure (a month amount kept as the user wrote it, normalised by the
// window's own leave rule): its text read as an amount at each key becomes its number, and `seguir`
// runs under SeguimientoTecleo (the window's seguirCaja), as for an amount box; a text that is no
// amount yet keeps the number it held.
void seguirCifraDeTexto(Cajas& cajas, int caja, std::function<void()> seguir);

// What a label of figures showed as a box was entered: a figure that followed the typing of that box
// is given back when the window refuses what was typed, as the box's amount is.
class FiguraRecordada {
public:
    void recordar(const platform::forms::Label& etiqueta);
    void devolver(platform::forms::Label& etiqueta) const;

private:
    QString caption_;
    std::optional<double> numero_;
};

}  // namespace worksheets
