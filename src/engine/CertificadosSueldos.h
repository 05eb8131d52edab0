#pragma once
// Certified wage sums.

// The certified wage sums and code 1789 (the flag is not used).
void TotalizaCertificadosSueldos(bool todos);
