/*
 * Keeps a grid of participations and caps the credits of a row at a quarter of its income. Calc
 * and pasoFila both go through topeCredito, which corrects the row in the grid, and Calc then
 * refreshes the totals. On saving, the RUT lengths are checked first; grabar copies the totals
 * into members, and valoresDevueltos hands those back as text. Until grabar has run the members
 * are 0.
 */
#include "worksheets/presumed_income/Dbx085.h"

#include <cmath>

#include "common/Conv32.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets::dbx085detail {

// The numbers follow the order of g.columnas in grilla(); moving a column there means changing
// them here.
enum Col { kItem = 0, kNombre = 1, kRut = 2, kRenta = 3, kConDevolucion = 4, kSinDevolucion = 5, kRetiros = 6 };

// Rows are written with the columns the worksheet does not keep at 0, whatever a transfer left there.
const ConjuntoFilas kFilas{.tabla = "EDAXX",
                           .claves = {"IDU"},
                           .numItem = "NUMITEM",
                           .numeracion = Numeracion::PorFila,
                           .constantes = {{"RENTAP", "0"}, {"PORCREDI", "0"}, {"OTRO1", "0"}, {"OTRO2", "0"},
                                          {"OTRO3", "0"}}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx085",
    .caption = "Participaciones en Rentas Presuntas y Otras (DJ 1943 y Certificado n° 58)",
    .lugar = {0, 0, 12960, 6360},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {10200, 5520, 1215, 375}, RolBoton::AceptarGuarda, true},
                {"Cancel", "Cancelar", {11520, 5520, 1215, 375}, RolBoton::Cancelar, true}},
    .etiquetas =
        {
            {"Label2", "Crédito 1ª Cat.", {6300, 600, 4100, 255}, false, true, vbCenter},
            {"Label1", "Total :", {3000, 3900, 1000, 255}, false, true, vbRightJustify},
            {"Frame1", "Pequeños Contribuyentes Art. 22", {120, 4440, 5300, 255}, false, true},
            {"Label3", "Pequeños Mineros (10% venta mineral):", {240, 4800, 3300, 255}},
            {"Label4", "Pequeños Contribuyentes (2 UTA):", {240, 5160, 3300, 255}},
        },
};

const DeclaracionCajas kCajas{
    {
        cajaMontoDetalle("VtaMin", -1, {3600, 4770, 1455, 285}, "PM10PMIN04", 24),
        {.nombre = "Uta2", .indice = -1, .lugar = {3600, 5130, 1455, 285}, .tipo = TipoCaja::Calculada,
         .destino = Destino::Detalle, .detalle = "PC2UTA04", .grupo = 24, .tabIndex = 1, .teclaEsDobleClic = true,
         .sinVentana = "Enter, F2 o doble clic: pone 2 UTA cuando está en cero"},
    },
    true,
};

DeclaracionGrilla grilla() {
    using enum TipoColumna;
    DeclaracionGrilla g;
    g.columnas = {
        {"ID", "ID", 0, NumItemOculto},
        {"Nombre Sociedad", "Nombre Sociedad", 3070, Texto, "NOMBRELA", 100},
        {"Rut", "Rut", 1035, Rut, "RUT"},
        {"Monto renta ", "Monto renta ", 2050, MontoAlAceptar, "RENTAC", 0, true},
        {"con derecho a devolución", "con derecho a devolución", 2050, MontoAlAceptar, "MONCREDI", 0, true},
        {"sin derecho a devolución", "sin derecho a devolución", 2050, MontoAlAceptar, "MONCREDISD", 0, true},
        {"Retiros efectuados", "Retiros efectuados", 2050, MontoAlAceptar, "MONIPE", 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 840, 12615, 3000};
    g.editor = {6300, 4770, 3000, 285};
    g.rutVacioPermitido = true;
    g.omitirFilasSinTexto = true;
    g.montoRechazado = MontoRechazado::VaciarConAviso;
    g.calculadora = true;
    g.teclaEsClic = true;
    g.absolutoAlCargar = {{kRenta, kConDevolucion, kSinDevolucion}, {kRenta, kConDevolucion, kSinDevolucion}};
    return g;
}

// Built on the first call and kept to the end of the program, so the reference handed to each
// window stays valid.
const DeclaracionGrilla& declaracion() {
    static const DeclaracionGrilla g = grilla();
    return g;
}

}  // namespace worksheets::dbx085detail

namespace worksheets {

namespace d085 = dbx085detail;

// Rounds by hand so that an exact half goes to the even unit: 10 gives 2.5 and then 2, 14 gives
// 3.5 and then 4, while 11 gives 2.75 and then 3. A quarter of a whole amount is exact in a
// double, so the test against 0.5 misses no half.
double topeCreditoParticipacion(double renta) {
    const double x = renta * 0.25;
    const double piso = std::floor(x);
    const double resto = x - piso;
    if (resto > 0.5) return piso + 1;
    if (resto < 0.5) return piso;
    return std::fmod(piso, 2.0) == 0 ? piso : piso + 1;
}

Dbx085::Dbx085(QWidget* owner) : HojaGrilla(d085::kHoja, d085::declaracion(), d085::kCajas, owner) {
    Uta2()->DblClick = [this] { Uta2_Dblclick(); };
}

void Dbx085::topeCredito(int fila) {
    // Row 0 is the heading and filaEntrada() the row still waiting for an entry; neither is
    // checked.
    if (fila < 1 || fila >= filaEntrada()) return;
    auto& g = *GrPartic;
    const double renta = monto(fila, d085::kRenta);
    const double con = monto(fila, d085::kConDevolucion);
    const double sin = monto(fila, d085::kSinDevolucion);
    const double tope = topeCreditoParticipacion(renta);
    // Income 1.000.000 caps the credits at 250.000, and 200.000 + 100.000 becomes 250.000 + 0.
    // Credits equal to the cap pass, so a corrected row raises no second message. With income 0 a
    // positive credit is removed.
    if (con + sin <= tope) return;
    mensaje(QStringLiteral("El Crédito de 1°categoria no puede ser mayor al 25% de la participacion. Se ajustará el "
                           "monto."),
            platform::vbOKOnly);
    // The whole cap goes to the credit with right to refund.
    ponerMonto(fila, d085::kConDevolucion, tope);
    g.setTextMatrix(fila, d085::kSinDevolucion, QStringLiteral("0"));
}

void Dbx085::pasoFila(Grilla&, int fila) { topeCredito(fila); }

void Dbx085::Calc() {
    if (!enMarcha()) return;
    // The cap comes first, or the totals would still count the credit it takes off.
    topeCredito(estado.Fila);
    refrescarTotales();
}

void Dbx085::Uta2_Dblclick() {
    // Only a zero is replaced; an amount already entered stays.
    if (montoCaja(Uta2()) == 0) ponerMonto(Uta2(), 2 * gValorUta);
}

// A RUT longer than the column refuses the save before anything is deleted.
bool Dbx085::validarAntesDeGuardar() {
    for (int r = 1; r < filaEntrada(); ++r) {
        // Marked rows and rows without a name are passed over here, whatever RUT they hold.
        if (filaMarcada(r) || GrPartic->TextMatrix(r, d085::kNombre).trimmed().isEmpty()) continue;
        QString rut = GrPartic->TextMatrix(r, d085::kRut).trimmed();
        // Dots and hyphen do not count towards the limit of 10; only this copy loses them, not the
        // grid's text.
        rut.remove(u'.').remove(u'-');
        if (rut.size() > 10) {
            aviso(QStringLiteral("RUT es muy largo"));
            return false;
        }
    }
    return HojaGrilla::validarAntesDeGuardar();
}

bool Dbx085::grabar() {
    renta_ = montoDe(*TotalDe(1));
    // Total 2 is the credit with right to refund, total 3 the one without; the withdrawals of
    // total 4 are not handed back.
    credito_ = montoDe(*TotalDe(3)) + montoDe(*TotalDe(2));
    return true;
}

std::map<QString, QString> Dbx085::valoresDevueltos() const {
    return {{QStringLiteral("gRentaParticipaciones"), textoMonto(renta_)},
            {QStringLiteral("gCreditoParticipaciones"), textoMonto(credito_)}};
}

}  // namespace worksheets
