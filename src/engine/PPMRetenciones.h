#pragma once
// PPM, withholding and readjustment lines.

// Code 21, the artisan workshop's PPM (at least its minimum of 2 December UTM a year, or its share of
// the months of activity), and details PROP57 and Tr57_62 of group 33.
void CalcCod21();

// Code 769 = 82 + 768.
void CalcCod769();

// The total of the PPM worksheet rows (EDAXX2018, IDU '74', code 36); 0 without rows.
double SumaHojaPPMCod36();

// Codes 36 (829 plus the PPM worksheet) and 849 (36 + 848).
void CalcPPMCod36();

// Code 82 = |detail GAREACT64|, the training-expense credit.
void CalcCod82();

// Code 198 = detail Tr06_67, the fees withholding.
void CalcCod198();

// Code 747 = 167 + 912.
void CalcCod747();

// Code 832 = details TR119_105 + OTRRET105.
void CalcCod832();

// Code 39, the readjustment of art. 72: gTasaReajustePago % of code 90 when positive, not rounded.
void CalcReajusteArt72();

// Code 769 = code 82 + code 768. Not computed in this build yet: it stores nothing.
void CalcCod769();

// The month rows of the two PPM worksheets in EDAXX2018, one row per payment month, NUMITEM "0"
// (January of the income year) to "12" (January of the tax year), C1 the month's factor and then a
// historic and a readjusted column per kind of payment: code 36 (IDU '74', seven kinds, C2..C15) and
// the 0 % loan repayment (IDU '24', code 1791, two kinds, C2..C5). The F29 transfer fills the same
// rows.
struct FilasMesesPPM {
    const char* idu;
    const char* codigo;
    int columnas;  // kinds of payment
};
inline constexpr FilasMesesPPM kFilasPPM36{"74", "36", 7};
inline constexpr FilasMesesPPM kFilasPPMA1791{"24", "1791", 2};
inline constexpr int kMesesPPM = 13;

// The readjustment factor of payment month `indice` (0..12, constants of this build); 0 otherwise.
double Factores(int indice);
// Whether the worksheet has any month row.
bool ExistenFilasPPM(const FilasMesesPPM& f);
// Inserts the thirteen month rows (each its factor, every amount 0), in one transaction; false when
// a statement failed (nothing of it stays).
bool CrearFilasPPM(const FilasMesesPPM& f);
