/*
 * Applies a typed percentage to a base code and compares the resulting tax with a rebate code. The
 * shared class loads the figures and stores the rate and the tax, while each worksheet supplies
 * its own limits and its own reading of the balance through impuestoYSaldo. The rate in force
 * lives in tasa_, set on load and again when the rate box is left, and it is this field, not the
 * text of the box, that gets saved.
 */
#include "worksheets/other_taxes/HojasTasa.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/ImpuestosUnicos.h"
#include "engine/ReglasDeclaracion.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::hojastasadetail {

const std::vector<Boton> kBotones{{"Cancel", "Aceptar", {3540, 2760, 1215, 375}, RolBoton::AceptarGuarda},
                                  {"Salir", "Cancelar", {4860, 2760, 1215, 375}, RolBoton::Cancelar}};

// The rate row holds the typed box instead of an amount label.
const DeclaracionCajas kCajaTasa{{
    {.nombre = "Tasa", .indice = -1, .lugar = {3960, 1050, 1200, 285}, .tipo = TipoCaja::Tasa,
     .teclado = Teclado::Tasa},
}};

const DeclaracionHoja kHojaDbx064{
    .nombre = "Dbx064",
    .caption = "Impuesto Adicional D.L. 600 a aplicar",
    .lugar = {0, 0, 6300, 3660},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = kBotones,
    .etiquetas = {{"Label2", "%", {5220, 1080, 200, 255}}},
};
// The second number of a row is its index for mostrar and mostrado. The rate row has -1, as a box
// stands there, so the indexes skip it: tax 1, rebates 2, balance 3.
const DeclaracionMuestra kMuestraDbx064{
    .marco = {120, 480, 5955, 2040},
    .filas = {{"Base en Línea 46, Cód. 133 :", 0, 0, nullptr, "Base34"},
              {"Tasa Impuesto :", 1, -1},
              {"Impuesto Determinado :", 2, 1, nullptr, "ImpDet"},
              {"Rebajas en Línea 46 Código 138 :", 3, 2, "-", "Rebajas"},
              {"Saldo :", 4, 3, "=", "Saldo"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

const DeclaracionHoja kHojaDbx073{
    .nombre = "Dbx073",
    .caption = "Reliquidación Global Complementario",
    .lugar = {0, 0, 6300, 3660},
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = kBotones,
    .etiquetas = {{"Label2", "%", {5220, 1080, 200, 255}}},
};
const DeclaracionMuestra kMuestraDbx073{
    .marco = {120, 480, 5955, 2040},
    .filas = {{"Base en Línea 72, Cód. 51 :", 0, 0, nullptr, "Base39"},
              {"Tasa Impuesto :", 1, -1},
              {"Impuesto Determinado :", 2, 1, nullptr, "ImpDet"},
              {"Rebajas en Línea 72, Código 63 :", 3, 2, "-", "Rebajas"},
              {"Valor a utilizar :", 4, 3, "=", "Saldo"}},
    .anchoTexto = 3600,
    .anchoValor = 1700,
    .muestraTotLin = true,
};

QString textoTasa(double tasa) { return platform::basic::Format(tasa, u"0.00"); }

}  // namespace worksheets::hojastasadetail

namespace worksheets {

namespace ht = hojastasadetail;

// The comma becomes a point before Val reads the text, so "39,5" and "39.5" both give 39.5.
// Without that step the reading would stop at the comma and give 39.
double leerTasaTecleada(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    t.remove(u' ');
    return platform::basic::Val(t);
}

HojaTasaAplicada::HojaTasaAplicada(const DeclaracionHoja& hoja, const DeclaracionMuestra& muestra,
                                   QWidget* owner)
    : HojaMuestra(hoja, muestra, ht::kCajaTasa, owner) {}

void HojaTasaAplicada::cargarTasa(double codigoBase, const char* detalleTasa, int grupo,
                                  double codigoRebajas) {
    // The base and the rebates must be on screen before impuestoYSaldo, which takes both from the
    // rows.
    mostrar(0, codigoOCero(codigoBase));
    // A stored detail that yields no rate counts as 0, which makes the tax 0 as well.
    tasa_ = leerTasa(TraerDetalle(QString::fromLatin1(detalleTasa), grupo)).value_or(0);
    Tasa()->setText(ht::textoTasa(tasa_));
    mostrar(2, codigoOCero(codigoRebajas));
    impuestoYSaldo(tasa_);
}

// The rate keeps its decimals ("39,5"): stored in whole percent it would no longer be the rate shown,
// nor the one the engine's checks read back.
bool HojaTasaAplicada::guardarTasa(const char* detalleTasa, const char* detalleImpuesto, int grupo) {
    // The tax is stored only if the rate was. It comes from row 1, so it is the figure last
    // computed by impuestoYSaldo, and the 'f' format with no decimals keeps large amounts out of
    // exponent notation.
    return GuardarDetalle(QString::fromLatin1(detalleTasa), grupo, escribirTasa(tasa_), 1) &&
           GuardarDetalle(QString::fromLatin1(detalleImpuesto), grupo, QString::number(mostrado(1), 'f', 0),
                          1);
}

Dbx064::Dbx064(QWidget* owner) : HojaTasaAplicada(ht::kHojaDbx064, ht::kMuestraDbx064, owner) {}

// The detail name and the group must match those in GrDbx064, or the saved rate would not be found
// on the next load.
void Dbx064::TVDbx064() { cargarTasa(133, "Tasa50", 36, 138); }

void Dbx064::impuestoYSaldo(double tasa) {
    mostrar(1, Redondear(mostrado(0) * tasa / 100, 0));
    const double saldo = mostrado(1) - mostrado(2);
    // Rebates larger than the tax leave a balance of 0, not a negative one: a tax of 350 less
    // rebates of 400 shows 0.
    mostrar(3, saldo >= 0 ? saldo : 0);
}

void Dbx064::Tasa_LostFocus() {
    double tasa = leerTasaTecleada(Tasa()->Text());
    Tasa()->setText(ht::textoTasa(tasa));
    // A rate of 0, which is also what an empty box gives, skips both limits and stays 0. Otherwise
    // 45 becomes 39.5 and 20 becomes 25, each with its message.
    if (tasa != 0) {
        if (tasa > 39.5) {
            aviso(
                QStringLiteral("Tasa Impuesto NO puede ser mayor que 39.5. Se ajustará su "
                               "valor al tope superior."));
            tasa = 39.5;
        }
        if (tasa < 25) {
            aviso(
                QStringLiteral("La Tasa Impuesto NO puede ser menor que 25. Se ajustará su "
                               "valor al tope inferior."));
            tasa = 25;
        }
        Tasa()->setText(ht::textoTasa(tasa));
    }
    // Must follow the adjustment, since guardarTasa stores this field.
    tasa_ = tasa;
    impuestoYSaldo(tasa);
}

// The engine runs only once both details are stored, and its answer becomes the result of the
// save.
bool Dbx064::GrDbx064() { return guardarTasa("Tasa50", "ImpDet50", 36) && CalcDL600(); }

Dbx073::Dbx073(QWidget* owner) : HojaTasaAplicada(ht::kHojaDbx073, ht::kMuestraDbx073, owner) {}

void Dbx073::TVDbx073() { cargarTasa(51, "TASA60", 34, 63); }

// The excess of the rebates over the tax is what the line can still use.
void Dbx073::impuestoYSaldo(double tasa) {
    mostrar(1, Redondear(mostrado(0) * tasa / 100, 0));
    // The subtraction runs the opposite way from Dbx064: rebates of 500 against a tax of 350 leave
    // 150, and rebates of 300 leave 0.
    const double exceso = mostrado(2) - mostrado(1);
    mostrar(3, exceso > 0 ? exceso : 0);
}

void Dbx073::Tasa_LostFocus() {
    double tasa = leerTasaTecleada(Tasa()->Text());
    // There is only an upper limit here, so 50 becomes 45 while 10 stays as typed.
    if (tasa > 45) {
        aviso(
            QStringLiteral("La tasa del impuesto no puede ser mayor a 45%.\nSe ajustará su valor "
                           "al tope."));
        tasa = 45;
    }
    Tasa()->setText(ht::textoTasa(tasa));
    tasa_ = tasa;
    impuestoYSaldo(tasa);
}

// The line-72 checks show their messages; their result does not stop the closing.
bool Dbx073::GrDbx073() {
    // A failed save returns before the line-72 checks, so they run only with both details stored.
    if (!guardarTasa("TASA60", "ImpDet60", 34)) return false;
    val_Linea72();
    return true;
}

}  // namespace worksheets
