#pragma once
// What the two sales worksheets (line 8 and line 10) share about one sale row: its date as typed,
// its gain and its amounts readjusted to 31 December by the month of the sale.
#include <QDate>
#include <QString>

namespace worksheets {

// A sale date typed dd/mm/yyyy: a text that is no date, or whose year is not the income year (four
// digits), is refused with its message; an empty text is no date and is accepted.
struct FechaVenta {
    QDate fecha;      // invalid when the text is empty or refused
    QString mensaje;  // empty when accepted
};
FechaVenta leerFechaVenta(const QString& texto, int anioRenta);

struct ValoresVenta {
    double mayorValor = 0;   // price − cost
    double precioAct = 0;    // readjusted price
    double costoAct = 0;     // readjusted cost
    double mayorValorAct = 0;  // the gain readjusted by itself (what is stored and totalled)
};
// Without a date (empty or not a date) the readjusted amounts are 0.
ValoresVenta calcularVenta(double precio, double costo, const QString& fecha);

}  // namespace worksheets
