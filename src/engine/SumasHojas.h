#pragma once
// Totals of the per-company worksheet rows kept in EDAXX and EDAXX2018 under their worksheet key (IDU).
// Each call sums one IDU (and, where asked, one kind of row) and stores nothing; the caller decides
// which code or detail value receives a total. A sum over rows that leave a column empty reads 0.
// A failing statement raises engine::ErrorMotor; the out arguments are then left as passed.
#include <QString>
#include <array>
#include <optional>

#include "platform/db/SqlFunctions.h"

// r1 = RENTAC, r2 = MONCREDI, r3 = MONCREDISD, r4 = MONIPE over the EDAXX rows of the IDU.
void SumaEDAXXPorIDU(const QString& idu, double& r1, double& r2, double& r3, double& r4);
// Over the EDAXX rows of IDU "49" marked "NOAGR": r1 = MONCREDI, r2 = MONCREDISD, r3 = RENTAC.
void SumaEDAXXNoAgricola(double& r1, double& r2, double& r3);
// The sums the rules ask of the EDAXX rows of IDU "49" (the simplified regime's rentals), from one read of
// those rows while they hold a single TIPO (the rentals worksheet writes none): RENTAC, MONCREDI,
// MONCREDISD and MONIPE of every row, RENTAC of the "AGRIC" rows, MONCREDISD and MONIPE of the "AGRIC"
// rows with RUT "NO" and of every row with RUT "NO", RENTAC, MONCREDI and MONCREDISD of the "NOAGR"
// rows; each added in the order a statement over those rows alone adds it (0 for no rows). Nothing when
// the rows hold several TIPO: each statement then reads its own rows. Kept while EDAXX is not written.
// With them, how many rows there are, how many are "AGRIC" and "NOAGR" and how many have no kind: rows
// of those two kinds only make "AGRIC" (when there are any) the first of the rows' groups by CODIGOF22,
// and rows without a kind only make one group.
struct SumasEdaxx49 {
    std::array<double, 4> todas{};
    double rentaAgricola = 0;
    std::array<double, 2> agricolaSinRut{}, sinRut{};
    std::array<double, 3> noAgricola{};
    double filas = 0, filasAgricolas = 0, filasNoAgricolas = 0, filasSinCodigo = 0;
};
const SumasEdaxx49* SumasEDAXX49();
// Eight results from the eleven amount columns of EDAXX, by the IDU's formula set ("RD", "EX" or any
// other). For "RD" the entry value of r3 is added to the sum (callers wanting a fresh sum pass 0).
// The ninth argument is never touched.
void SumaEDAXXColumnas(const QString& idu, const QString& tipo, double& r1, double& r2, double& r3,
                       double& r4, double& r5, double& r6, double& r7, double& r8, double& r9);
// OTRO1 .. OTRO6 of the EDAXX rows of IDU "03", added together.
double TotalPartidasInciso3();
// r[0] = C1 + C2 + C3 + C4; r[1] .. r[17] = C5 .. C21, over the EDAXX2018 rows of the IDU (and of that
// TIPO1 when tipo is not empty).
void SumaEDAXX2018PorTipo(const QString& idu, const QString& tipo, std::array<double, 18>& r);
// a[k - 1] = the sum of Ck, k = 1..21, over the EDAXX2018 rows of the IDU; zeroed first.
void SumaEDAXX2018Arreglo(const QString& idu, std::array<double, 21>& a);
// C21 added over the EDAXX2018 rows of the IDU, when their sums were read since the table was last
// written (nothing is read here) and every C21 among them is a whole amount of no sign, their total
// below 2^53: then any order of adding them gives that total exactly, and a running total over them
// never turns negative. Nothing otherwise.
std::optional<double> SumaC21SinSigno(const QString& idu);
// One of the nineteen combinations (selector 0..18) of the EDAXX2018 column sums of the IDU (and of
// that TIPO1 when tipo is not empty); 0 for any other selector and when no row is selected.
double TotalEDAXX2018Caso(const QString& idu, const QString& tipo, int selector);
// The totals a grid of the EDAXX2018 rows of an IDU (of that TIPO1 when tipo is not empty) shows under
// C1 .. C21, each row's amounts as its cells show them (absolute when C1, C2 or C3 is below 0; see
// platform::db::kTotalesCarga), from the read of those rows that gave their sums (a pass's), while the
// table stands as it was read then and every amount was a whole stored number. Nothing otherwise;
// nothing is read here.
std::optional<platform::db::TotalesCarga> TotalesCargaEDAXX2018(const QString& idu, const QString& tipo);
