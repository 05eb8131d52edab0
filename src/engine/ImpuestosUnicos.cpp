#include "engine/ImpuestosUnicos.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

bool CalcCod79() { return true; }

bool CalcCod114() { return true; }

void CalcCod133y138() {}

bool CalcDL600() { return true; }

void CalcCod32a34() {}

void CalcCod1045a1047() {}
