#include "worksheets/net_saving/Dbx106.h"

namespace worksheets::dbx106detail {

const DeclaracionCajas kCajas{{
    {.nombre = "Text1",
     .indice = 0,
     .lugar = {3960, 360, 1695, 285},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "TOPEMAXPREV",
     .grupo = 25,
     .teclado = Teclado::Monto},
}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx106",
    .caption = "Cálculo de tope Máximo de rebajo por cotizaciones previsionales",
    .lugar = {0, 0, 6000, 1800},
    .colocacion = Colocacion::CentrarModo0,
    .botones = {{"Ok", "Aceptar", {2280, 840, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label1", "Tope máximo de rebajo", {240, 390, 3600, 255}}},
};

}  // namespace worksheets::dbx106detail

namespace worksheets {

Dbx106::Dbx106(QWidget* owner) : HojaCajas(dbx106detail::kHoja, dbx106detail::kCajas, owner) {}

}  // namespace worksheets
