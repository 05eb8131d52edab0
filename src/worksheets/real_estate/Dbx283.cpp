#include "worksheets/real_estate/Dbx283.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx283detail {

constexpr int kGrupo = 37;
constexpr int kBase = 0, kCredito = 1, kFinal = 2, kInicial = 3, kMayorValor = 4;
constexpr double kRutPersonaJuridica = 50000000;
const char* const kDetalles[] = {"VFINALREF", "VINICIALREF", "MVAFECTO10"};

Caja valor(int indice, int top, TipoCaja tipo) {
    return {.nombre = "Valor9", .indice = indice, .lugar = {5760, top, 1455, 285}, .tipo = tipo, .tabIndex = indice,
            .teclado = tipo == TipoCaja::Monto ? Teclado::Monto : Teclado::Libre};
}

const DeclaracionCajas kCajas{{
    valor(kBase, 1320, TipoCaja::Calculada),
    valor(kCredito, 1680, TipoCaja::Monto),
    valor(kFinal, 3240, TipoCaja::Monto),
    valor(kInicial, 3600, TipoCaja::Monto),
    valor(kMayorValor, 3960, TipoCaja::Calculada),
}};

Etiqueta texto(const char* caption, int indice, Twips lugar, bool ajustada = false) {
    return {"Label1", caption, lugar, ajustada, false, vbLeftJustify, indice};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx283",
    .caption = "Impuesto del 10% por enajenación de bienes raices ",
    .lugar = {0, 0, 7680, 5700},
    .colocacion = Colocacion::CentrarModo0YCentra,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Ausente,
    .botones = {{"Cancel", "Aceptar", {3120, 4440, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas =
        {
            {"Frame1", nullptr, {120, 480, 7320, 1560}, false, false, vbLeftJustify, 0, true},
            texto("1- Base Imponible del Impuesto Único y Sustitutivo del 10% establecido en la letra b), n°8, del "
                  "art. 17 LIR",
                  0, {240, 540, 7080, 480}, true),
            texto("(La Base imponible proviene del código 1065 del Recuadro 2)", 1, {240, 1350, 5400, 255}),
            texto("Crédito por asignaciones por causa de muerte", 4, {240, 1710, 5400, 255}),
            {"Frame1", nullptr, {120, 2160, 7320, 2160}, false, false, vbLeftJustify, 1, true},
            texto("2- Enajenaciones de Bienes Raices ubicados en zonas incluidas en procesos de ampliación del "
                  "límite urbano, según art 4° Ley 21.078.",
                  3, {240, 2250, 7080, 720}, true),
            texto("Valor Comercial Final de referencia", 2, {240, 3270, 5400, 255}),
            texto("Valor Comercial inicial de referencia", 5, {240, 3630, 5400, 255}),
            texto("Mayor Valor afecto a impuesto del 10%.", 6, {240, 3990, 5400, 255}),
        },
};

}  // namespace worksheets::dbx283detail

namespace worksheets {

Dbx283::Dbx283(QWidget* owner) : HojaCajas(dbx283detail::kHoja, dbx283detail::kCajas, owner) {
    // The frames lie under their captions and boxes.
    etiqueta("Frame1", 0)->lower();
    etiqueta("Frame1", 1)->lower();
}

void Dbx283::cargar() {
    namespace d = dbx283detail;
    TotLin->setVisible(false);
    Valor9(d::kCredito)->setEnabled(ValorMonto(gRutCarpeta) < d::kRutPersonaJuridica);
    TvDbx283();
    // The frame computes after the load: here the stored higher value shows until a box is left.
    cargando_ = true;
}

void Dbx283::TvDbx283() {
    namespace d = dbx283detail;
    escribir(d::kBase, codigoOCero(1065));
    escribir(d::kCredito, codigoOCero(1102));
    for (int k = 0; k < 3; ++k) escribir(d::kFinal + k, detalleOCero(d::kDetalles[k], d::kGrupo));
}

// Not run at load: the stored higher value shows until a reference value is left.
void Dbx283::Calc() {
    namespace d = dbx283detail;
    if (!enMarcha()) return;
    if (cargando_) {
        cargando_ = false;
        return;
    }
    escribir(d::kMayorValor, std::max(0.0, valor(d::kFinal) - valor(d::kInicial)));
}

bool Dbx283::validaAsigporCausaMuerte(double monto) {
    const double tope = valor(dbx283detail::kBase) * 10 / 100;
    if (tope >= monto) return true;
    aviso(QStringLiteral("El valor ingresado excede el Tope permitido"));
    return false;
}

bool Dbx283::creditoDentroDelTope() {
    namespace d = dbx283detail;
    if (!Valor9(d::kCredito)->isEnabled()) return true;
    // A blank credit counts 0.
    if (validaAsigporCausaMuerte(valor(d::kCredito))) return true;
    escribir(d::kCredito, 0);
    return false;
}

// Every box: an amount is rewritten as an amount and recomputes (text that is not one never gets
// here: the box shows its amount again). The credit is held to its cap however it is left.
bool Dbx283::salirCaja(int i) {
    namespace d = dbx283detail;
    if (i == d::kBase || i == d::kMayorValor) return true;
    escribir(i, valor(i));
    if (i == d::kCredito) creditoDentroDelTope();
    Calc();
    return true;
}

// Enter in the credit: within its cap the amount is written as one and the focus stays in the box;
// over it, the message, "0", and the focus moves on as from any other box.
bool Dbx283::teclaCaja(int i, int k) {
    namespace d = dbx283detail;
    // Enter takes what was typed as the credit, when it reads as an amount.
    if (i != d::kCredito || k != platform::forms::vbKeyReturn || !cajas()->tomar(i)) return true;
    if (!creditoDentroDelTope()) return true;
    escribir(i, valor(i));
    Valor9(i)->selectAll();
    return false;
}

bool Dbx283::ValidaDatos() { return creditoDentroDelTope(); }

bool Dbx283::grabar() {
    namespace d = dbx283detail;
    if (!GuardarCodigo(1102, 1, valor(d::kCredito))) return false;
    for (int k = 0; k < 3; ++k)
        if (!GuardarDetalle(QString::fromLatin1(d::kDetalles[k]), d::kGrupo,
                            QString::number(valor(d::kFinal + k), 'f', 0), 1))
            return false;
    const double s = codigoOCero(1065) + detalleOCero("MVAFECTO10", d::kGrupo);
    return GuardarCodigo(1043, 1, Redondear(s, 0));
}

}  // namespace worksheets
