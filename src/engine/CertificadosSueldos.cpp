#include "engine/CertificadosSueldos.h"

// Entry points: not computed yet. Each stores nothing; a check answers true.

void TotalizaCertificadosSueldos(bool todos) { (void)todos; }
