#pragma once
// The checks a return passes before it leaves the program: the identification checks before the
// upload file and before printing, the two rules of the filing dialog and the dialog's chain of
// nineteen rules. Each check shows its own messages and answers false on the first failure (the
// name check reports every missing name first); nothing is written. In every check a code whose text
// does not read as a number counts 0.
//
// The checks of the filing find (engine::Hallazgo, an error that stops the filing, with the check's own
// message): the filing says the first one and stops, the review before filing (RevisionEnvio.h) lists
// them all. One check, read by both.
#include <QString>
#include <functional>
#include <vector>

#include "engine/RevisionDeclaracion.h"

// No pension-fund withdrawal (code 1774) while the taxable income is below 30 UTA.
std::vector<engine::Hallazgo> hallazgosD121();
bool val_D121();
// Code 616 marked when the participation accounts of box 6 (codes 1823 to 1826) hold amounts.
std::vector<engine::Hallazgo> hallazgosD145();
bool val_D145();

// The identification of the open taxpayer (reloaded first), the payment against the assessment,
// codes 225 / 229 and the refund's bank data, before the upload file is written. Stops at the first failure.
bool ValidaAntesDeGenerar();
// The taxpayer's names, before printing or the HTML copy.
bool ValidaNombresContribuyente();

namespace filing {

// What ValidaAntesDeGenerar finds, every check in its order (it says the first): of the checks of one
// datum (the activity code; the commune and the region; the bank data; the names) only the first
// that fails. Reloads the taxpayer's header; a read that fails raises engine::ErrorMotor.
std::vector<engine::Hallazgo> HallazgosIdentificacion();

// A return with tax to pay (code 305) while the year's readjustment of art. 72 is not yet in the
// parameters: the upload command stops before its pass.
std::vector<engine::Hallazgo> HallazgosReajustePago();

// The refund-deposit checks of the pre-filing check, over the stored bank (301, empty for
// "<Ninguno>"), account (306, empty for "0") and account type: a bank named while the return has tax
// to pay (code 305 > 0), a bank name that is not one of the refund banks, a bank without an account
// number, a bank or an account without its account type. True when they pass.
bool ValidaDatosBancarios(double c305, const QString& banco, const QString& cuenta, const QString& tipoCuenta);
// What ValidaDatosBancarios says: its first failure.
std::vector<engine::Hallazgo> HallazgosBancarios(double c305, const QString& banco, const QString& cuenta,
                                                 const QString& tipoCuenta);

// One rule of the filing dialog's chain and the text that closes it when the rule fails.
struct ReglaEnvio {
    const char* nombre;
    std::vector<engine::Hallazgo> (*hallazgos)();
    const char* textoDetencion;
};
// The nineteen rules, in the order they run.
const ReglaEnvio* reglasEnvio(int* cuantas);
// What every rule of the chain finds, in its order (the chain stops at the first rule that finds
// something). A read that fails raises engine::ErrorMotor.
std::vector<engine::Hallazgo> HallazgosCadenaEnvio();
// Runs the rules in order; the first that fails stops the chain with its own messages and then the
// stop text of its row (exclamation icon). A failure to read the return stops it as well, after a
// critical box naming the failure. True when every rule passed.
bool ValidaCadenaEnvio();

// What the checks reload the taxpayer's header with (CargaDatosContribuyente); tests replace it, an
// empty function restores it.
void setRecargaContribuyente(std::function<void()> recarga);

}  // namespace filing
