#pragma once
// The full recalculation of the return and the switch of automatic recalculation.
//
// The recalculation entry is the one the shell, the pages and the transfers call; the engine fills it
// in. Until then it computes nothing and answers true, so that callers go on as after a pass that
// found nothing to change.

// Automatic recalculation after each change (0 off, -1 on); off at start. A pass that is not forced
// does nothing while it is off.
extern int gModoRecalculo;

// Recalculates the return. forzado runs the pass even with automatic recalculation off; mensajes lets
// the pass show its messages. True when the pass ended without a failure.
bool RecalculoF22(bool forzado, bool mensajes);

// True when codes 104 + 106 + 108 + 110 + 955 + 1032 + 1104 + 1632 add up to more than 0: the taxpayer
// has business income subject to the first-category tax.
bool TieneRentasAfectas();
