/*
 * The flag tells a total set to 0 from none set, so both functions change the two together.
 */
#include "store/SociedadesProfesionales.h"

double gTotalSociedadesProfesionales = 0;
bool gHayTotalSociedadesProfesionales = false;

void FijaTotalSociedadesProfesionales(double total) {
    gTotalSociedadesProfesionales = total;
    gHayTotalSociedadesProfesionales = true;
}

void OlvidaTotalSociedadesProfesionales() {
    gTotalSociedadesProfesionales = 0;
    gHayTotalSociedadesProfesionales = false;
}
