#pragma once
// The review before filing (filing subsystem): the figures of a return that must agree with each
// other, as an accountant checks them by hand and as the tax authority observes them after filing.
// Each rule reads figures and answers what it finds; no rule changes a figure. The filing dialog and
// the menu's review show the findings (filing/RevisionEnvio.h).
//
// The rules over one return are pure functions of its figures (Cifras); the rule of the transparency
// regime compares an owner's grid of art. 14 D N°8 companies with those companies' own returns, which
// RevisaDeclaracion reads from the installation (the administration database lists its taxpayers, each
// one's F22 database lives in RUTS\<rut8>\FORM22yy\FORM2222.mdb).
#include <QString>
#include <functional>
#include <vector>

#include "engine/CreditosAjustados.h"

namespace engine {

enum class Gravedad {
    Error,        // a figure the law makes impossible: the generation stops until the user confirms
    Advertencia,  // what the tax authority may observe, or what will not happen as the user expects
};

struct Hallazgo {
    Gravedad gravedad = Gravedad::Advertencia;
    std::vector<int> codigos;  // the codes the rule compares, in the order the text names them
    QString cifras;            // those codes with their figures: "[373] 200.000, [986] 0"
    QString regla;             // the rule in one line, with its source
    QString enmienda;          // the box or worksheet where it is mended
};

// A return's figure by code (0 for a code without a value).
using Cifras = std::function<double(int)>;

// What the rules over one return read besides its figures.
struct ContextoRevision {
    int regimen = 0;  // gTipoRegimen
    QString banco;    // code 301, empty for "<Ninguno>" or no value
    QString cuenta;   // code 306, empty for "0" or no value
    std::vector<CreditoAjustado> ajustados;  // the credits counted for less than was typed
};

// The transparency regime (art. 14 D N°8) in gTipoRegimen.
inline constexpr int kRegimenTransparente = 3;

// The rules over one return, in the order the README lists them.
std::vector<Hallazgo> revisaCifras(const Cifras& c, const ContextoRevision& contexto);

// ---- Owners and art. 14 D N°8 companies of one installation

// One row of an owner's grid of art. 14 D N°8 companies (EDAXX "66"): the income assigned to the owner
// (RENTAC, part of its 1632) and the PPM put at its disposal (OTRO8, part of its 1645).
struct AsignacionEmpresa {
    QString rutPropietario;
    QString rutEmpresa;
    QString nombreEmpresa;
    double renta = 0;
    double ppm = 0;
};
// A taxpayer of the installation, and, for an art. 14 D N°8 company with a return, its figures.
struct ContribuyenteInstalacion {
    QString rut;
    bool transparente = false;  // regime 3 in the tax year
    bool conDeclaracion = false;
    double c1630 = 0;  // the company's taxable base (a loss when negative)
};
struct Instalacion {
    std::vector<ContribuyenteInstalacion> contribuyentes;  // every taxpayer, the open one included
    std::vector<AsignacionEmpresa> asignaciones;           // every owner's grid rows, the open one's included
};

// The rule of owners and companies as seen from the open return: the companies it names in its grid
// and, when it is itself a company of the regime, itself. For each such company of the installation,
// the owners' assigned income adds up to at most its positive 1630 (a loss is not assigned); their PPM
// (1645) are bound by nothing in its return, since such a company does not declare its PPM in code 36.
// A company named in the open grid but absent from the installation is said once.
std::vector<Hallazgo> revisaPropietarios(const QString& rutAbierto, const Instalacion& instalacion);

// A RUT's number and check digit, whatever its form: "09.876.543-2" and "9876543-2" are one RUT.
QString rutComparable(const QString& rut);

// ---- The open return

// Every rule over the open return: its figures and bank data from the store and, when its grid names
// art. 14 D N°8 companies or it is one, the installation's other returns. Changes nothing. A failed read
// of the open return raises ErrorMotor; an installation that cannot be read is a finding of its own.
std::vector<Hallazgo> RevisaDeclaracion();

// The findings as one message: errors first, each with its figures, rule and where to mend it.
QString textoHallazgos(const std::vector<Hallazgo>& hallazgos);
bool hayErrores(const std::vector<Hallazgo>& hallazgos);

}  // namespace engine
