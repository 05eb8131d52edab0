#include "engine/RentasPresuntas.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void CalcCod187() {}

void CalcCod188() {}

void CalcCod189() {}

void RevisaArriendosPresunta() {}

void RevisaPresuntaExento() {}
