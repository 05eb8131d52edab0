#pragma once
// Capital income, lines of the capital worksheets (the capital_income family).
// The capital-income computations per instrument and the first-category increment, as the F22
// summary helpers call them. Results come back through the reference arguments, in the order the
// computations define them.
//
// Each instrument is exempt up to its limit in December UTM (20 for the certificates and dividends,
// measured together as art. 57 measures them (engine::exencionArt57), 30 for funds, APV and the savings
// account, 200 or 800 for the free-disposal surplus) when the taxpayer has
// no business income and is neither under the additional tax nor marked in code 68. Each stores its
// taxable total as a detail of group 4 (TotalFondosMut, TotalAPV, TotalAhorrovol, TotalELD,
// TotalCapMobi, TotalGananciaCap, TotalDivExt). An output a computation does not assign keeps the
// caller's value. A failing read, or a stored value that is not a number, raises engine::ErrorMotor.
//
// The first-category increment adds the IDPC credits of taxable withdrawals and of dividends not
// exempt and the credit codes 1105, 1633, 1634 and 606, and stores the sum as code 159 (0 when the
// taxpayer is not taxed as a person); engine::incrementoIDPC below names its parts.

#include <array>

#include <QString>

void CalculaTotalGananciaCap(double& r1, double& r2, double& r3, double& r4);
void CalculaTotalFondosMut(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                           double& r8);
void CalculaTotalAPV(double& r1, double& r2);
void CalculaTotalAhorroVol(double& r1, double& r2);
void CalculaTotalELD(double& r1, double& r2);
void CalculaTotalCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                         double& r8, double& r9);
void CalculaTotalDivExt(double& r1, double& r2, double& r3);
void CalculaDividendosCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5);
// Taxable and exempt capital income of the taxpayer.
void CalculaTotalesCapMobi(double& gravado, double& exento);
// The first-category increment; returns the value stored as code 159.
double CalculaIncrementoIDPC(double& r1, double& r2, double& r3, double& r4, double& r5);

namespace engine {

// Art. 57 exempts the capital income of art. 20 N°2 (deposit interest and the other certificates of
// EDA26, the dividends and fund benefits of line 2) when all of it together stays within 20 December
// UTM: one measure and one test decide every part of it, so that an income is either exempt (line 9,
// code 152) or taxed (lines 2 and 7, codes 105 and 155), never both, and never one part exempt while
// the whole is over the limit. The measure: the certificates' net results (EDA26 positives less
// negatives) and the line-2 rows of every kind (IDU 02): C1 to C4 with their credits C7 to C12, C15,
// C16, C17 and C20, as the 20 UTM worksheet adds them.
double capitalesArt57();
// The exemption: that measure within 20 December UTM (the limit itself exempt), no business income,
// neither the additional tax nor code 68.
bool exencionArt57();

// What the eight capital computations above hand back, each output under its name ("afecto": the part
// of an instrument that is taxed; "exento": the part within its exemption limit). Outputs a
// computation never assigns are left out.
struct ResultadosCapitales {
    struct GananciaCapital {
        double gravado = 0, exento = 0;
        double credito = 0;  // 25 % of the taxed gains, unless the presumed income is exempt
    } gananciaCapital;
    struct FondosMutuos {
        double gravado = 0, exento = 0;
        double creditoLinea12Afecto = 0, creditoLinea12Exento = 0;
        double creditoLinea34Afecto = 0, creditoLinea34Exento = 0;
        double creditoGlobalAfecto = 0, creditoGlobalExento = 0;  // CREDGLOB of line 34
    } fondosMutuos;
    struct Retiros {
        double gravado = 0, exento = 0;
    } apv, ahorroVoluntario, excedenteLibreDisposicion;
    // The certificates (EDA26) and the dividend credits of IDU 02, by their column sums.
    struct CapitalesMobiliarios {
        double gravado = 0, exento = 0;
        double creditosC8C10C12C17Afectos = 0, creditosC8C10C12C17Exentos = 0;
        double creditosC7C11C16Afectos = 0, creditosC7C11C16Exentos = 0;
        double creditosAfectos = 0, creditosExentos = 0;  // C7 + C8 + C11 + C12 + C16 + C17
        double totalCertificados = 0;                     // positive results and the line-55 amounts
    } capitalesMobiliarios;
    struct DividendosExtranjeros {
        double gravado = 0, credito = 0;
    } dividendosExtranjeros;
    // The dividends (TIPO1 "DIV") of IDU 02.
    struct Dividendos {
        double creditosAfectos = 0;  // C7 + C8 + C11 + C12 + C16 + C17 when taxed
        double otros = 0;            // C5 + C6, with the credits when exempt
        double afectos = 0, exentos = 0;
        double exentosResultado = 0;  // the exempt amount as the negative capital results count it
    } dividendos;
};

// What the first-category increment (CalculaIncrementoIDPC) hands back.
struct IncrementoIDPC {
    double retiros = 0;     // the IDPC credits of the withdrawals (IDU 01)
    double dividendos = 0;  // those of the dividends (IDU 02), 0 when the dividends are exempt
    double codigos = 0;     // codes 1105 + 1633 + 1634 + 606
    double suma = 0;        // the three together
    double rebaja = 0;
    double incremento = 0;  // stored as code 159
};
IncrementoIDPC incrementoIDPC();

// The certificates' worksheet sums (EDA26): absolute positive and negative results of the time deposits,
// then of every other kind.
using SumasCertificados = std::array<double, 4>;
// The statement that reads them, after sum(NETPOSIT) and sum(NETNEGAT), in one walk of EDA26.
const QString& sqlSumasCertificados();
// The sums the pass's last walk of EDA26 kept, while EDA26 stands as it was read (by this program or
// another); nothing otherwise. Never reads, never raises.
const SumasCertificados* sumasCertificadosGuardadas();

// Runs the eight capital computations once, in their order (each stores its total), and hands back
// their outputs.
ResultadosCapitales resultadosCapitales();

}  // namespace engine
