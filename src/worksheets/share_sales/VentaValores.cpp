/*
 * Reads sale dates, computes a sale's gain and readjusted values, and shares a net result out
 * among gains; a refused date comes back as a message with no date set.
 */
#include "worksheets/share_sales/VentaValores.h"

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets {

// An empty text gives neither a date nor a message. "05/03/24" gets the year message, since the
// year must be typed with four digits.
FechaVenta leerFechaVenta(const QString& texto, int anioRenta) {
    FechaVenta r;
    const QString t = texto.trimmed();
    if (t.isEmpty()) return r;
    const QDate d = leerFecha(t);
    const QString anio = QString::number(anioRenta);
    // A two-digit year reads as some date, but it is not the income year as typed.
    const bool fechaCorta = t.section(u'/', 2).size() != 4;
    if (!d.isValid() && !fechaCorta) {
        r.mensaje = QStringLiteral("El dato ingresado no es una Fecha Valida");
        return r;
    }
    if (fechaCorta || !t.endsWith(anio)) {
        r.mensaje = QStringLiteral("El Año debe ser igual a ") + anio;
        return r;
    }
    r.fecha = d;
    return r;
}

// Unlike in leerFechaVenta, an empty text is refused here, being shorter than ten characters.
FechaVenta leerFechaDiezCaracteres(const QString& texto, int anioRenta) {
    FechaVenta r;
    const QString t = texto.trimmed();
    if (t.size() < 10) {
        r.fechaCorta = true;
        r.mensaje = QStringLiteral("Ingrese una fecha valida, con el siguiente formato 'DD/MM/AAAA'");
        return r;
    }
    const QDate d = leerFecha(t);
    if (!d.isValid())
        r.mensaje = QStringLiteral("El dato ingresado no es una Fecha Valida");
    else if (d.year() != anioRenta)
        r.mensaje = QStringLiteral("El Año debe ser igual a ") + QString::number(anioRenta);
    else
        r.fecha = d;
    return r;
}

// The gain is set even without a valid date; the other three values then keep their defaults. The
// readjusted gain comes from the gain itself, not from subtracting the readjusted cost from the
// readjusted price.
ValoresVenta calcularVenta(double precio, double costo, const QString& fecha) {
    ValoresVenta v;
    v.mayorValor = precio - costo;
    const QDate d = leerFecha(fecha.trimmed());
    if (!d.isValid()) return v;
    // By the factor of the sale's month (month index m − 1).
    const auto act = [m = d.month() - 1](double x) { return ActualizarValor(x, m); };
    v.precioAct = act(precio);
    v.costoAct = act(costo);
    v.mayorValorAct = act(v.mayorValor);
    return v;
}

}  // namespace worksheets

namespace worksheets {

// Gives one result per gain, in the same order, or none when t does not exceed tope. With t 1000,
// n 800, p 1200 and a lower tope, a gain of 300 is 25 %, so 200 of the 800 is compensated; 500
// received on a readjusted price of 2000 is 25 %, so 50 is perceived and 150 deferred.
std::vector<Compensacion> compensar(double t, double n, double p, double tope,
                                    const std::vector<GananciaNoRelacionada>& ganancias) {
    std::vector<Compensacion> r;
    if (t <= tope) return r;
    r.reserve(ganancias.size());
    const double neto = MinimoDeDos(t, n);
    for (const GananciaNoRelacionada& g : ganancias) {
        Compensacion c;
        c.porcentaje = p == 0 ? 0 : Redondear(g.vmmValor / p * 100, 2);
        c.compensado = Redondear(MaximoDeDos(0, neto * c.porcentaje / 100), 0);
        // A readjusted price of 0 leaves nothing received: the whole gain is deferred.
        c.recibido = g.montoP == 0 || g.vPrecio == 0 ? 0 : Redondear(g.montoP / g.vPrecio * 100, 2);
        c.percibido = Redondear(Redondear(c.recibido * c.compensado, 0) / 100, 0);
        // Taken as the remainder, so that both parts add up to the compensated amount.
        c.diferido = Redondear(c.compensado - c.percibido, 0);
        r.push_back(c);
    }
    return r;
}

}  // namespace worksheets
