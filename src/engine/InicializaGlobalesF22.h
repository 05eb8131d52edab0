#pragma once
// The starting values of the shared F22 state, set once while the main window starts, and the list of
// banks offered for the refund deposit.
#include <QString>
#include <array>

// The banks for the refund deposit, positions 0 ("<Ninguno>", no bank) to 17; room for 32 names.
inline constexpr int kBancosUsados = 18;
extern std::array<QString, 32> gNombresBancos;

// Automatic recalculation off, the calculator's value 0, no taxpayer keys, the fixed tables of the
// global complementary tax loaded, the kind lists of the worksheet rows and the bank list filled.
void InicializaGlobalesF22();

namespace engine {
// Back to the run's start: the bank names and the kinds of goods not loaded.
void reiniciarGlobalesF22();
}  // namespace engine
