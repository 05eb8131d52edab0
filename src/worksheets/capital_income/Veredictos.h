#pragma once
// The 30-UTM verdicts of line 8, each one function over the stored data: the summary judges its
// categories with them, and each category window shows the same verdict for the values it holds.
// A category is exempt only for a taxpayer whose sole income among codes 104, 106, 108, 109, 110 and
// the other capital categories is that of code 161, and whose net stays strictly below 30 UTM.
#include <QString>

namespace worksheets {

inline const QString kRentaExenta = QStringLiteral("Renta Exenta");
inline const QString kRentaAfecta = QStringLiteral("Renta Afecta");

// An amount as a detail value keeps it: the whole number as plain text ("-4243").
QString textoEntero(double v);

// 30 December UTMs of the income year.
double limiteTreintaUtm();
// The verdict of a net under the other income `otros` (codes 104..110 are added here).
QString veredictoTreintaUtm(double neto, double otros);

// The capital income with the 20-UTM limit, counted as other income when the engine judges it
// taxable.
double terminoVeinteUtm();
// Other income of the mutual funds.
double otrosIngresosFondos();
// Other income of the savings account 2 (apv false) or the APV withdrawals (apv true).
double otrosIngresosAhorro(bool apv);

// The mutual-fund rows as the window loads them: the stored amounts, the certificate sums replacing
// a row's positive and negative when one of its three stored amounts is 0, the art. 57 bis row.
struct FilasFondos {
    double t1[4] = {0, 0, 0, 0};  // Text1(0), (1), (2), (14)
    double t2[4] = {0, 0, 0, 0};  // Text2(0), (1), (2), (14)
    double t3[2] = {0, 0};        // Text3(0), (1)
    double neto() const { return (t1[0] - t1[1]) + (t2[0] - t2[1]) + (t3[0] - t3[1]); }
};
FilasFondos cargarFilasFondos();

// The verdicts from the stored data.
QString veredictoFondosMutuos();
QString veredictoAhorro(bool apv);

}  // namespace worksheets
