#pragma once
// Sums of the EDA00 rows of kinds 'REAFEC' and 'RETEXE', of the partnership credits and of two detail
// values, for the lines of codes 159/749, 608 and 746. "Adds" outputs receive the caller's value plus
// the sum, "sets" outputs are replaced; the outputs a procedure does not name are left as passed.

// s1 adds Otro01 of the 'REAFEC' rows; s3/s4 set the taxable/exempt dividends, s6/s5 the
// taxable/exempt fund benefits; s7 sets s1 + s4 + s3 + s6 + s5. s2 is not used.
void SumaRentasREAFEC(double& s1, double& s2, double& s3, double& s4, double& s5, double& s6, double& s7);
// c1/c2 add otro00/credsindev of the 'REAFEC' rows, c9/c10 those of the 'RETEXE' rows (kinds spelt
// exactly so), c5/c6 add MonCREDI/credsindev of the professional partnerships (EDA06, idu '05') and c5
// then adds TOTAL_CREDSD of the group of code 959. c3, c4, c7, c8 are not used.
void CalculaTotalCredSD(double& c1, double& c2, double& c3, double& c4, double& c5, double& c6, double& c7,
                        double& c8, double& c9, double& c10);
// i1 adds otro01 of the 'REAFEC' rows; i8 sets DETLINEA6 (group of code 110) in whole pesos; i12 sets
// TOTAL_IPE (group of code 959). The others are not used.
void CalculaTotalIPE(double& i1, double& i2, double& i3, double& i4, double& i5, double& i6, double& i7,
                     double& i8, double& i9, double& i10, double& i11, double& i12);

namespace engine {

// SumaRentasREAFEC's sums by name, everything starting at 0.
struct RentasREAFEC {
    double reafec = 0;  // Otro01 of the 'REAFEC' rows
    double dividendosAfectos = 0, dividendosExentos = 0;
    double fondosAfectos = 0, fondosExentos = 0;  // the fund benefits (TIPO1 "FM")
    double total = 0;                             // the five added
};
RentasREAFEC rentasREAFEC();

// CalculaTotalCredSD's sums by name, everything starting at 0.
struct TotalCredSD {
    double montoReafec = 0, creditoSinDevolucionReafec = 0;  // otro00, credsindev of the 'REAFEC' rows
    double montoRetexe = 0, creditoSinDevolucionRetexe = 0;  // those of the 'RETEXE' rows
    // The professional partnerships (EDA06, idu '05'): MonCREDI with TOTAL_CREDSD, and credsindev.
    double creditoSociedades = 0, creditoSinDevolucionSociedades = 0;
};
TotalCredSD totalCredSD();

// CalculaTotalIPE's sums by name, everything starting at 0.
struct TotalIPE {
    double reafec = 0;     // otro01 of the 'REAFEC' rows
    double lineaSeis = 0;  // DETLINEA6 of the group of code 110, in whole pesos
    double totalIpe = 0;   // TOTAL_IPE of the group of code 959
};
TotalIPE totalIPE();

}  // namespace engine
