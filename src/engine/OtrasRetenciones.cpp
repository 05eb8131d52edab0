/*
 * Gives the readjusted total of the 'OTRE67' rows of EDA00 and keeps it for later calls. One
 * function computes the total when the kept one no longer holds; the other only looks at what is
 * kept and never starts the sum. Both share a single stored result, tied to the table and the
 * readjustment factors.
 */
#include "engine/OtrasRetenciones.h"

#include "engine/AccesoMotor.h"
#include "store/GlobalF22.h"

namespace otras_retenciones_detail {

// A local static, built at first use, so both functions below see the same kept result.
engine::Guardado<engine::TotalOtrasRetenciones>& guardado() {
    static engine::Guardado<engine::TotalOtrasRetenciones> g;
    return g;
}

int eda00() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDA00"));
    return clave;
}

}  // namespace otras_retenciones_detail

const ConsultaMeses& engine::consultaOtrasRetenciones() {
    static const ConsultaMeses q = [] {
        ConsultaMeses c;
        c.tabla = QStringLiteral("EDA00");
        c.filtro = QStringLiteral("TIVALMES = 'OTRE67'");
        c.grupos = {columnasMes(QStringLiteral("MES"))};
        return c;
    }();
    return q;
}

engine::TotalOtrasRetenciones engine::totalOtrasRetenciones() {
    namespace d = otras_retenciones_detail;
    return guardadoEnArchivo(d::guardado(), QStringLiteral("otras retenciones"), {d::eda00()}, factoresActualizacion(),
                             [] {
                                 const std::optional<SumasMeses> s =
                                     sumasMesesReajustadas(gConexionF22, consultaOtrasRetenciones());
                                 // A failed sum answers a default total without the 1 that marks a
                                 // completed reading.
                                 if (!s) return TotalOtrasRetenciones{};
                                 return TotalOtrasRetenciones{s->porFilas[0], 1};
                             });
}

std::optional<double> engine::totalOtrasRetencionesGuardado() {
    namespace d = otras_retenciones_detail;
    const Guardado<TotalOtrasRetenciones>& g = d::guardado();
    // The table and factors must match those given in totalOtrasRetenciones, or a kept total would
    // be judged against other conditions than it was stored under.
    if (g.resultado.leido != 1 || !vigente(g, {d::eda00()}, factoresActualizacion())) return std::nullopt;
    return g.resultado.total;
}
