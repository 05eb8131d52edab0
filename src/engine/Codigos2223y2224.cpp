#include "engine/Codigos2223y2224.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaCodigo2223() {}

void CalculaCodigo2224() {}
