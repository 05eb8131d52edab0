/*
 * Shows three contribution amounts beside the names of two institutions, adds them up and sets the
 * total against a ceiling. A load reads the names from the detail store and ends in Logica, which
 * writes both figures into the Credito labels. Those labels are also working state: the save runs
 * Logica again and reads them back to get code 111. Each amount opens Dbx040, and its return leads
 * to Logica once more.
 */
#include "worksheets/simplified_accounting/Dbx039.h"

#include "common/Conv32.h"
#include "engine/BaseImponibleIGC.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx039detail {

constexpr int kGrupo = 25;
constexpr int kNombre = 1560, kMonto = 4560, kAncho = 1695, kAlto = 285;
constexpr int kDerecha = platform::forms::vbRightJustify;

// Declared with no destination of its own: TVDbx039 and GrDbx039 read and write the name texts
// themselves, under NomAFP15 and NomISA15.
Caja cajaNombre(const char* control, int top, int tab) {
    return {.nombre = control, .indice = -1, .lugar = {kNombre, top, 2760, kAlto}, .tipo = TipoCaja::Texto,
            .tabIndex = tab};
}

// The index k does three jobs: it numbers the Value control, places it in the tab order after the
// two names (k = 2 gives 4) and reaches Dbx040 as the kind of contribution, so it must follow the
// order of that window's kind table.
Caja cajaMonto(int k, int top, const char* detalle) {
    return {.nombre = "Value",
            .indice = k,
            .lugar = {kMonto, top, kAncho, kAlto},
            .tipo = TipoCaja::Apertura,
            .destino = Destino::Detalle,
            .detalle = detalle,
            .grupo = kGrupo,
            .tabIndex = 2 + k,
            .hija = "Dbx040"};
}

const DeclaracionCajas kCajas{{
    cajaNombre("afp", 720, 0),
    cajaNombre("isapre", 1080, 1),
    cajaMonto(0, 720, "TotAFP15"),
    cajaMonto(1, 1080, "TotIsa15"),
    cajaMonto(2, 1440, "TotINP15"),
}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx039",
    .caption = "Cotizaciones Previsionales Socio",
    .lugar = {0, 0, 6600, 3600},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4560, 2700, 1695, 375}, RolBoton::CancelarGuarda},
                botonZK("BotTope", "Tope...", {2760, 2700, 1695, 375}, 1)},
    .etiquetas =
        {
            {"Label1", "A.F.P. :", {240, 750, 1200, 255}},
            {"Label2", "Isapre :", {240, 1110, 1200, 255}},
            {"Label3", "I.P.S. :", {240, 1470, 1200, 255}},
            {"Label4", "Total :", {2520, 1890, 1950, 255}, false, false, kDerecha},
            {"Label5", " Total Ret. Efec.Lín 1", {2160, 2250, 2310, 255}, false, false, kDerecha},
            figura("Credito", {kMonto, 1860, kAncho, kAlto}, 0),
            figura("Credito", {kMonto, 2220, kAncho, kAlto}, 1),
        },
};

}  // namespace worksheets::dbx039detail

namespace worksheets {

using namespace platform::forms;
namespace d39 = dbx039detail;

Dbx039::Dbx039(QWidget* owner) : HojaCajas(d39::kHoja, d39::kCajas, owner) {
    afp = cajaDe("afp");
    isapre = cajaDe("isapre");
    for (TextBox* v : Value) v->setAlignment(vbRightJustify);
    Credito = etiquetasDe<2>("Credito");
    BotTope = declarado<BtnZK>("BotTope");
}

// The amounts were loaded by the frame; a name never stored reads "0" and shows empty.
void Dbx039::TVDbx039() {
    if (TotLin) TotLin->setCaption(gMontoLineaActual);
    cajas()->cargar();
    const std::pair<TextBox*, const char*> nombres[] = {{afp, "NomAFP15"}, {isapre, "NomISA15"}};
    for (const auto& [caja, detalle] : nombres) {
        const QString t = TraerDetalle(QLatin1String(detalle), d39::kGrupo).trimmed();
        caja->setText(t == u"0" ? QString() : t);
    }
    Logica();
}

// Both figures come from the boxes and the ceiling at the moment of the call, so it must run after
// a change to an amount.
void Dbx039::Logica() {
    const double total = valor(indiceDe(QStringLiteral("Value"), 0)) + valor(indiceDe(QStringLiteral("Value"), 1)) +
                         valor(indiceDe(QStringLiteral("Value"), 2));
    mostrarMonto(*Credito[0], total, Blanco::Delante);
    // Without the December UF the cap is not shown (the window says why once).
    const std::optional<double> tope = ufDelAnio() ? CalcTopeCotizaciones() : std::nullopt;
    if (tope)
        mostrarMonto(*Credito[1], *tope, Blanco::Delante);
    else
        Credito[1]->setCaption(QString());
}

void Dbx039::alPrimerPintado() {
    platform::Beep();
    mensaje(QStringLiteral("RECUERDE : Las cotizaciones previsionales están limitadas por retiros mensuales "
                           "afectos. Ver ayuda en línea."),
            platform::vbInformation);
}

// The name is taken from the box as typed, so it reaches the child before it is stored; the third
// amount has no name box and passes an empty text.
pages::Propiedades Dbx039::propiedadesHijaCaja(int i) const {
    const int k = caja(i)->Index();
    const QString institucion = k == 0 ? afp->Text().trimmed() : k == 1 ? isapre->Text().trimmed() : QString();
    return {{QStringLiteral("gTipoCotizacionSocio"), k}, {QStringLiteral("gNombreInstitucionSocio"), institucion}};
}

void Dbx039::trasHijaCaja(int i, bool aceptada) {
    (void)i;
    (void)aceptada;
    // Runs whether or not the child was accepted; with unchanged amounts it gives the same total.
    Logica();
}

void Dbx039::BotTope_Click() {
    abrirHija(QStringLiteral("Dbx106"), {}, [](Form&) {});
    TVDbx039();
}

// The amounts were stored by the frame in this save's transaction.
bool Dbx039::GrDbx039() {
    // The labels are read back below, so they must be fresh: a total of 900 against a ceiling of
    // 700 stores 700 in code 111. A name that fails to store ends the save before the code is
    // touched.
    Logica();
    if (!GuardarDetalle(QStringLiteral("NomAFP15"), d39::kGrupo, afp->Text().trimmed(), 1) ||
        !GuardarDetalle(QStringLiteral("NomISA15"), d39::kGrupo, isapre->Text().trimmed(), 1))
        return false;
    return GuardarCodigo(111, 1, std::min(montoDe(*Credito[0]), montoDe(*Credito[1])));
}

void Dbx039::alPulsar(const QString& nombre, int) {
    if (nombre == u"BotTope") BotTope_Click();
}

}  // namespace worksheets
