#include "engine/RebajaIntereses.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalculaRebajaInteresesHipotecarios() {}
