#pragma once
// Box 6 (informative data) reached from outside its window. Both act only while section 12 is on
// screen; otherwise they do nothing.

namespace boxes {

// Stores every box of the box-6 window in one transaction (its unload save).
void guardarRecuadro6SiVisible();

// Reloads the box-6 window from the store.
void redesplegarRecuadro6SiVisible();

}  // namespace boxes
