#include "worksheets/real_estate/Dbx175.h"

#include "store/Mensajes.h"

namespace worksheets::dbx175detail {

constexpr int kTop = 1710, kPaso = 300, kHist = 1275, kAct = 2715;

const DeclaracionModoMes kModo = modoDetalleEnCero("Total Intereses :");

const DeclaracionInstitucion kInstitucion{.tipoLista = "C750", .lista = "Dbx127"};

const DeclaracionFilaMes kFila{
    .tabla = "EDA37",
    .claves = {"NUMITEM", "LINEA"},
    .familias = {{"MES", 1}},
    .columnaAnual = 12,
    .cerosEnTotalizado = true,
    .extras = {"NUMCERTI"},
};

QVariantList clave(const QString& item) { return {item, 37}; }

const DeclaracionMesInstitucion kMes{
    .modo = kModo,
    .institucion = kInstitucion,
    .fila = kFila,
    .clave = clave,
    .tipoLista = "C750",
    .sinInstitucion = "Seleccione la institución antes de ingresar datos.",
    .largoCertificado = 20,
    .topMes = kTop,
    .leftTitulo = 135,
    .leftAct = kAct,
    .pasoMes = kPaso,
    .izquierdaOk = 3000,
    .tabOk = 14,  // after the months
};

// As the screen reads: the certificate above the months (or the year's total), then Aceptar.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.cajas.push_back({.nombre = "Certif",
                       .indice = -1,
                       .lugar = {1305, 1020, 1455, 315},
                       .tipo = TipoCaja::Texto,
                       .tabIndex = 0});
    agregarCajasMes(d, "Hist", {kHist, kTop, 1455, 315}, kPaso);
    d.cajas.push_back(cajaInstitucion(kMes));
    return d;
}();

const DeclaracionMes kMesDbx175 = mesInstitucion(kMes, kCajas);

const DeclaracionHoja kHoja{
    .nombre = "Dbx175",
    .caption = "Intereses Pag. por Créditos con Garantía Hipotecaria",
    .lugar = {0, 0, 5850, 6900},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = botonesMesInstitucion(kMes),
    .etiquetas =
        {{"Label1", "Institución :", {135, 660, 1100, 255}, false, true, vbLeftJustify, 0},
         {"Label1", "Certificado Nº :", {135, 1050, 1170, 255}, false, true, vbLeftJustify, 1},
         {"lblMeses", "Valor Histórico", {kHist, kTop - 270, 1455, 255}, false, true, vbRightJustify, 0},
         {"lblMeses", "Valor Actualizado", {kAct, kTop - 270, 1455, 255}, false, true, vbRightJustify, 14}},
    .contextoAyuda = 410,
};

}  // namespace worksheets::dbx175detail

namespace worksheets {

Dbx175::Dbx175(QWidget* owner)
    : HojaMesInstitucion(dbx175detail::kHoja, dbx175detail::kCajas, dbx175detail::kMesDbx175,
                         dbx175detail::kMes, owner) {}

bool Dbx175::ValidaDatos() {
    if (!institucion.item.isEmpty()) return true;
    MostrarMensaje(15);  // the list is of institutions, not companies
    elegirInstitucion();
    return false;
}

// Enter in the certificate leads back to the months: the first one, or the year's total. Tab goes on
// to Aceptar, the institution and the buttons, so that every control is reached by Tab.
bool Dbx175::teclaCaja(int i, int k) {
    if (caja(i) != Certif() || k != platform::forms::vbKeyReturn) return HojaMesInstitucion::teclaCaja(i, k);
    Hist(modo->totalizado() ? 11 : 0)->SetFocus();
    return false;
}

}  // namespace worksheets
