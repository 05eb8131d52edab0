#pragma once
// The review before filing (filing subsystem): the figures of a return that must agree with each
// other, as an accountant checks them by hand and as the tax authority observes them after filing.
// Each rule reads figures and answers what it finds; no rule changes a figure. The filing dialog and
// the menu's review show the findings (filing/RevisionEnvio.h).
//
// The rules over one return are pure functions of its figures (Cifras); the rule of the transparency
// regime compares the owners' grids of art. 14 D N°8 companies with those companies' own returns and
// certificates, which RevisaDeclaracion reads from the installation (the administration database lists
// its taxpayers, each one's F22 database lives in RUTS\<rut8>\FORM22yy\FORM2222.mdb, a company's
// certificates in RUTS\<rut8>\CerAyyyy.mdb).
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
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
    // A check of the filing (the upload command's, the filing dialog's chain, the generation's) finds
    // what the filing refuses outright, with no "generate all the same": regla is then that check's own
    // message, which it says on its own with this MsgBox style, after a beep when pitido.
    bool detiene = false;
    int estilo = 0;
    bool pitido = false;
};

// A finding of a check of the filing: an error that stops the filing, said with the check's own
// message (its text, MsgBox style and beep).
Hallazgo hallazgoEnvio(std::vector<int> codigos, QString cifras, QString mensaje, int estilo, bool pitido,
                       QString enmienda);
// The codes with their stored figures, as a finding shows them ("[133] 10, [68] 0"). A read that
// fails raises ErrorMotor.
QString cifrasGuardadas(std::initializer_list<int> codigos);
// Says each finding as its check says it on its own (a beep when it asks for one, then its message);
// true when there is none. The rules that the pass and the pages run as well answer through it.
bool dice(const std::vector<Hallazgo>& hallazgos);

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

// The rules over one return, in the order docs/user-guide.md lists them.
std::vector<Hallazgo> revisaCifras(const Cifras& c, const ContextoRevision& contexto);

// ---- Owners and art. 14 D N°8 companies of one installation

// What an owner takes from an art. 14 D N°8 company, by the codes it declares it in: the income
// assigned (1632), the IDPC credits not subject to restitution without and with refund (1599, 1631)
// and subject to it (1597, 1598), and the PPM put at its disposal (1645).
inline constexpr std::array<int, 6> kCodigosPropietario{1632, 1599, 1631, 1597, 1598, 1645};
using MontosPropietario = std::array<double, 6>;  // in the order of kCodigosPropietario

// One row of an owner's grid of art. 14 D N°8 companies (EDAXX "66": RENTAC, PORCREDI, OTRO1, OTRO2,
// OTRO3, OTRO8), part of the owner's codes.
struct AsignacionEmpresa {
    QString rutPropietario;
    QString rutEmpresa;
    QString nombreEmpresa;
    MontosPropietario montos{};
};
// What a company certifies to one of its owners: its sworn statement 1947 in the company's
// certificates (BaseImpoTribuFin, NosujSinDereDev, NosujConDereDev, SujSinDereDev, SujConDereDev, PPM).
struct CertificadoPropietario {
    QString rutEmpresa;
    QString rutPropietario;
    MontosPropietario montos{};
};
// A taxpayer of the installation, and, for an art. 14 D N°8 company with a return, its figures.
struct ContribuyenteInstalacion {
    QString rut;
    bool transparente = false;  // regime 3 in the tax year
    bool conDeclaracion = false;
    double c1630 = 0;  // the company's taxable base (a loss when negative)
    int tipo = 0;      // the taxpayer type of the tax year
};
struct Instalacion {
    std::vector<ContribuyenteInstalacion> contribuyentes;  // every taxpayer, the open one included
    std::vector<AsignacionEmpresa> asignaciones;           // every owner's grid rows, the open one's included
    std::vector<CertificadoPropietario> certificados;      // every company's statement rows to its owners
};

// The taxpayer types whose company has one owner, who holds all of it: an EIRL (6) and an individual
// entrepreneur (10).
bool tipoDeUnSoloDueno(int tipo);

// The rule of owners and companies as seen from the open return: the companies it names in its grid,
// the companies whose certificates name it as an owner and, when it is itself a company of the regime,
// itself. A company's owners are the taxpayers of the installation that name it in their grids and
// those its certificates name. For each such company with a return:
// - a positive 1630 is its base: the owners' assigned income (1632) adds up to at most that base;
// - a loss (or 0) is no base: no income is compared with it, and an owner declares no income from it,
//   neither positive nor negative (a loss stays with the company);
// - where the company's records give an owner's share, the owner's figure from the company in each code
//   of kCodigosPropietario is that share, to the peso: what the company certifies to the owner (its
//   income only out of a base), and all of a base for the sole owner of an EIRL or an individual
//   entrepreneur (an owner's findings from its own return, every owner's from the company's).
// The owners' percentages of a company are kept in none of these records: they give no share here.
// The owners' PPM (1645) are bound by nothing in the company's return, since such a company does not
// declare its PPM in code 36. A company named in the open grid but absent from the installation is
// said once.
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
