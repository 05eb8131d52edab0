#pragma once
// A figure followed as it is typed: a typed box or grid cell whose text reads as a number at each key
// holds that number at once, and the window shows again what follows from it (its totals, its
// computed figures). While that runs the window's computation only shows figures: no message is
// shown and no beep sounds, no box the user types into is written and neither is the cell being
// typed (the leave, or the cell's accept, runs the window's rules with their messages once, as
// before). What a window stores stays stored when the box is left or the cell accepted.
#include <QString>

namespace worksheets {

class SeguimientoTecleo {
public:
    SeguimientoTecleo();
    ~SeguimientoTecleo();
    SeguimientoTecleo(const SeguimientoTecleo&) = delete;
    SeguimientoTecleo& operator=(const SeguimientoTecleo&) = delete;

    // Whether a typed figure is being followed now (a window's computation that would store asks).
    static bool enCurso();
};

}  // namespace worksheets
