#include "worksheets/other_taxes/HojasImpuestoAdicional.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/ImpuestoAdicional.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::impuestoadicionaldetail {

const DeclaracionCajas kCajasDbx249{{
    {.nombre = "tasap", .indice = -1, .lugar = {3960, 1050, 1200, 285}, .tipo = TipoCaja::Tasa,
     .teclado = Teclado::Tasa},
    {.nombre = "rebaja", .indice = -1, .lugar = {3960, 1710, 1700, 285}, .tipo = TipoCaja::Monto,
     .tabIndex = 1, .teclado = Teclado::Monto},
}};
const DeclaracionHoja kHojaDbx249{
    .nombre = "Dbx249",
    .caption = "Impuesto Adicional D.L. 600 a aplicar",
    .lugar = {0, 0, 6300, 3660},
    .encabezado = Encabezado::LineaSimple,
    .botones = {{"Cancel", "Aceptar", {3540, 2760, 1215, 375}, RolBoton::AceptarGuarda},
                {"Salir", "Cancelar", {4860, 2760, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label2", "%", {5220, 1080, 200, 255}}},
};
const DeclaracionMuestra kMuestraDbx249{
    .marco = {120, 480, 5955, 2040},
    .filas = {{"Base en Línea 62, Cód. 133 :", 0, 0, nullptr, "Basecod133"},
              {"Tasa Impuesto :", 1, -1},
              {"Impuesto Determinado :", 2, 1, nullptr, "ImpDet"},
              {"Rebajas en Línea 62 Código 138 :", 3, -1},
              {"Saldo :", 4, 2, "=", "Saldofinal"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
};

// The typed credits, stored at once in group 20.
const DeclaracionCajas kCajasDbx066{{
    {"Valor9",
     6,
     {4200, 3360, 1700, 285},
     TipoCaja::GuardaAlSalir,
     Destino::Detalle,
     0,
     "DETL63CDFNR",
     20,
     0},
    {"Valor9",
     7,
     {4200, 3690, 1700, 285},
     TipoCaja::GuardaAlSalir,
     Destino::Detalle,
     0,
     "DETL63CIMHE",
     20,
     1},
}};
const DeclaracionHoja kHojaDbx066{
    .nombre = "Dbx066",
    .caption = "Impuesto Adicional Ley Renta a aplicar",
    .lugar = {0, 0, 6420, 5520},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {3660, 4620, 1215, 375}, RolBoton::AceptarCierra},
                {"Salir", "Cancelar", {4980, 4620, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionMuestra kMuestraDbx066{
    .marco = {120, 480, 6075, 3900},
    .filas = {{"Base Imponible", 0, 0},
              {"IA Tasa 35%", 1, 1},
              {"Rebajas:", 2, 2},
              {"Créditos IDPC", 3, 3},
              {"Crédito 33 Bis, empresas 14D8", 6, 6},
              {"Crédito por Ingreso diferido", 7, 7},
              {"Créditos IPE", 4, 4},
              {"Crédito tasa adicional ex art21", 5, 5},
              {"Crédito por donaciones al FNR u otros", 8, -1},
              {"Crédito por Impto. a la Herencia por vta de bien raiz", 9, -1},
              {"Impuesto Adicional a Pagar", 10, 8}},
    .anchoTexto = 3840,
    .anchoValor = 1700,
};

const DeclaracionHoja kHojaDBX261{
    .nombre = "DBX261",
    .caption = "Retención de Impuesto Adicional",
    .lugar = {0, 0, 9720, 2700},
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Ok", "Aceptar", {8280, 1800, 1215, 375}, RolBoton::AceptarCierra}},
};
const DeclaracionMuestra kMuestraDBX261{
    .marco = {120, 480, 9375, 1380},
    .filas =
        {{"A) Retención IA por rentas atribuidas ", 0, 0},
         {"B) Retención IA sobre retiros, remesas o distribuciones (Solo empresas de la letra A del art 14)",
          1, 1},
         {"Total a retener", 2, 2}},
    .anchoTexto = 7320,
    .anchoValor = 1500,
};

}  // namespace worksheets::impuestoadicionaldetail

namespace worksheets {

namespace ia = impuestoadicionaldetail;

Dbx249::Dbx249(QWidget* owner) : HojaMuestra(ia::kHojaDbx249, ia::kMuestraDbx249, ia::kCajasDbx249, owner) {
    // The balance follows every keystroke of the rebates: what is typed so far, when it reads as an
    // amount, is the box's number; the rate counts when it is left.
    rebaja()->Change = [this] {
        if (!enMarcha()) return;
        cajas()->tomar(1);
        Calc();
    };
}

// The rate shown is the one last counted.
void Dbx249::tvdbx249() {
    mostrar(0, codigoOCero(133));
    escribir(0, detalleOCero("TASA50", 36));
    escribir(1, codigoOCero(138));
}

std::optional<double> Dbx249::tasaContada() const {
    const auto t = leer(0);
    if (!t) return std::nullopt;
    return Redondear(*t, 0);
}

// An empty rate, or one that is not a number, counts 0.
void Dbx249::Calc() {
    const double tasa = tasaContada().value_or(0);
    mostrar(1, ValorMonto(textoMonto(tasa * mostrado(0) / 100)));
    const double saldo = mostrado(1) - valor(1);
    mostrar(2, saldo >= 0 ? saldo : 0);
}

bool Dbx249::Grdbx249() {
    Calc();
    if (const auto tasa = tasaContada())
        if (!GuardarDetalle(QStringLiteral("TASA50"), 36, QString::number(*tasa, 'f', 0), 1)) return false;
    return GuardarCodigo(138, 1, valor(1)) && GuardarCodigo(134, 1, mostrado(2));
}

Dbx066::Dbx066(QWidget* owner) : HojaMuestra(ia::kHojaDbx066, ia::kMuestraDbx066, ia::kCajasDbx066, owner) {}

void Dbx066::TVDbx066() {
    guardado_ = engine::impuestoAdicional();
    mostrarImpuesto(guardado_);
}

void Dbx066::mostrarImpuesto(const engine::ImpuestoAdicional& r) {
    mostrar(0, r.base);
    mostrar(1, r.impuesto);
    mostrar(2, r.rebajas);
    mostrar(3, r.creditosIdpc);
    mostrar(4, r.creditoIpe);
    mostrar(5, r.creditoTasaArt21);
    mostrar(6, r.credito33Bis);
    mostrar(7, r.creditoIngresoDiferido);
    mostrar(8, MaximoDeDos(0, r.neto));
}

// The rebates and the tax with the credits as typed, beside the other credits as last computed;
// nothing is stored before the box is left.
void Dbx066::seguirCaja(int, int, double) {
    engine::ImpuestoAdicional r = guardado_;
    r.creditoDonaciones = valor(0);
    r.creditoHerencia = valor(1);
    engine::rebajarCreditos(r);
    mostrarImpuesto(r);
}

bool Dbx066::salirCaja(int i) {
    const bool numero = leer(i).has_value() && !caja(i)->Text().trimmed().isEmpty();
    const bool aceptado = HojaMuestra::salirCaja(i);
    // An emptied credit stored nothing: its leave showed the stored amount again and the figures
    // followed it. A credit whose store failed keeps what was typed: no reload over it.
    if (numero && aceptado) TVDbx066();
    return aceptado;
}

DBX261::DBX261(QWidget* owner) : HojaMuestra(ia::kHojaDBX261, ia::kMuestraDBX261, sinCajas(), owner) {}

void DBX261::TVDBX261() {
    mostrar(0, 0);
    mostrar(1, 0);
    mostrar(2, mostrado(0) + mostrado(1));
}

}  // namespace worksheets
