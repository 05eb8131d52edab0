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
    bool fechaCorta = false;  // refused for having fewer than ten characters (a plain message)
};
FechaVenta leerFechaVenta(const QString& texto, int anioRenta);
// A sale date of the real-estate sales, checked as accepted: fewer than ten characters asks for the
// 'DD/MM/AAAA' layout; a date of another year, or a text that is no date laid out dd/mm/yyyy, is
// refused with its message.
FechaVenta leerFechaDiezCaracteres(const QString& texto, int anioRenta);

struct ValoresVenta {
    double mayorValor = 0;   // price − cost
    double precioAct = 0;    // readjusted price
    double costoAct = 0;     // readjusted cost
    double mayorValorAct = 0;  // the gain readjusted by itself (what is stored and totalled)
};
// Without a date (empty or not a date) the readjusted amounts are 0.
ValoresVenta calcularVenta(double precio, double costo, const QString& fecha);

}  // namespace worksheets

#include <vector>

namespace worksheets {

// A gain on a sale to a non-related party, as the compensation reads it.
struct GananciaNoRelacionada {
    double vmmValor = 0;  // readjusted gain (above 0)
    double montoP = 0;    // amount received in the year
    double vPrecio = 0;   // readjusted price
};
// What the compensation writes into the row.
struct Compensacion {
    double porcentaje = 0;  // share of the non-related gains, percent, two decimals
    double compensado = 0;  // compensated gain
    double recibido = 0;    // received share of the readjusted price, percent, two decimals
    double percibido = 0;   // part received in the year
    double diferido = 0;    // part to declare in the following years
};
// The year's gains offset with its losses: t the result of every line-9 sale, n that of the
// non-related ones, p the sum of the non-related gains. Only when t exceeds the cap; below it no row
// is compensated (an empty answer).
std::vector<Compensacion> compensar(double t, double n, double p, double tope,
                                    const std::vector<GananciaNoRelacionada>& ganancias);

}  // namespace worksheets
