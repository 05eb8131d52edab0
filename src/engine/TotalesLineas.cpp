#include "engine/TotalesLineas.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod43() {}

void CalcRebajasReliquidacion() {}

void CalcCod611() {}

void CalcCod746() {}

void CalcCod751() {}

bool CalcCod755() { return true; }

void CalcCod752() {}

void CalcCod612() {}
