#pragma once
// What the boxes' files share of the kinds: which hold a number and which take a typed amount.
#include "worksheets/framework/Cajas.h"

namespace worksheets::cajas_detail {

inline bool esNumerica(TipoCaja t) { return t != TipoCaja::Texto && t != TipoCaja::Apertura; }

// The kinds a user types an amount into.
inline bool esMonto(TipoCaja t) { return t == TipoCaja::Monto || t == TipoCaja::GuardaAlSalir; }

// The kinds whose number the user types (the figures the window computes from them follow typing).
inline bool esTecleada(TipoCaja t) {
    return esNumerica(t) && t != TipoCaja::Calculada && t != TipoCaja::Portadora;
}

}  // namespace worksheets::cajas_detail
