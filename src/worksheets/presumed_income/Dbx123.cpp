/*
 * Caps a typed loss and its credit against two ceilings and stores the two results. Loading copies
 * the ceilings from the window's properties into labels and runs Calc, which derives the credit
 * and writes the smaller amount of each column. The labels are the working state: Calc reads the
 * ceilings and the credit back from them, and saving reads the balances from them. The ceilings
 * therefore have to be shown before Calc runs, and Calc has to run before a save.
 */
#include "worksheets/presumed_income/Dbx123.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx123detail {

// Shared by the box's own detail and by the two balances in GrDbx123, so all three land in one
// group.
constexpr int kGrupo = 24;

const DeclaracionCajas kCajas{{
    {.nombre = "Renta",
     .indice = 0,
     .lugar = {3960, 1440, 1455, 285},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "Field27",
     .grupo = kGrupo,
     .teclado = Teclado::Monto},
}};

// Name and index together are the key by which etiqueta() finds the label again, so a pair changed
// here must change in the accessors too.
Etiqueta monto(const char* nombre, int indice, int left, int top) {
    return {nombre, nullptr, {left, top, 1455, 285}, false, false, vbRightJustify, indice, true};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx123",
    .caption = "Compensación",
    .lugar = {0, 0, 7440, 3600},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"OK", "Aceptar", {4440, 2700, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5760, 2700, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas =
        {
            {nullptr, "Descripción", {360, 600, 3480, 255}, false, true, vbCenter},
            {nullptr, "Renta", {3960, 600, 1455, 255}, false, true, vbCenter},
            {nullptr, "Crédito", {5520, 600, 1455, 255}, false, true, vbCenter},
            {nullptr, "A", {120, 975, 240, 255}, false, true, vbCenter},
            {nullptr, " Rentas incluidas en Línea 4", {360, 975, 3480, 255}},
            monto("Tope", 0, 3960, 960),
            monto("Tope", 1, 5520, 960),
            {nullptr, "B", {120, 1455, 240, 255}, false, true, vbCenter},
            {nullptr,
             " Pérdida Tributaria determinada en          Recuadro No 2 Código 643",
             {360, 1380, 3480, 435},
             true},
            monto("lblRenta", 1, 5520, 1440),
            {nullptr,
             " Compensación a considerar en línea 4:  Mínimo entre [A] y [B]",
             {360, 1980, 3480, 435},
             true,
             true},
            monto("Saldo", 0, 3960, 2040),
            monto("Saldo", 1, 5520, 2040),
        },
};

}  // namespace worksheets::dbx123detail

namespace worksheets {

namespace d123 = dbx123detail;

Dbx123::Dbx123(QWidget* owner) : HojaCajas(d123::kHoja, d123::kCajas, owner) {
    // The box is taken by its position in kCajas, the label by its declared name and index;
    // lblRenta exists only with index 1.
    Renta = caja(0);
    lblRenta = etiqueta("lblRenta", 1);
}

void Dbx123::TVDbx123() {
    // Field27 came with the box.
    mostrarMonto(*Tope(0), propiedad(QStringLiteral("gTopeRentaCompensacion")).toDouble());
    mostrarMonto(*Tope(1), propiedad(QStringLiteral("gTopeCreditoCompensacion")).toDouble());
    Calc();
}

void Dbx123::Calc() {
    if (!enMarcha()) return;
    const double perdida = valor(0);
    // The credit is rounded to whole units before it is compared, and the comparison uses the
    // figure as shown.
    mostrarMonto(*lblRenta, Redondear(perdida * 0.25, 0));
    const double credito = montoDe(*lblRenta);
    const double topeRenta = montoDe(*Tope(0));
    const double topeCredito = montoDe(*Tope(1));
    // Each column is capped on its own. With a loss of 1,000 and ceilings of 800 and 300, the
    // credit is 250 and the balances are 800 and 250.
    mostrarMonto(*Saldo(0), perdida <= topeRenta ? perdida : topeRenta);
    mostrarMonto(*Saldo(1), credito <= topeCredito ? credito : topeCredito);
}

// A negative loss is refused before the base class sees it: the box is emptied, takes the focus
// back and the leave fails. Zero passes, and so does a box from which no number could be read;
// both go on to the base handling.
bool Dbx123::salirCaja(int i) {
    const auto v = leer(i);
    if (v && *v < 0) {
        aviso(QStringLiteral("El valor NO puede ser negativo."));
        Renta->setText(QString());
        Renta->SetFocus();
        return false;
    }
    return HojaCajas::salirCaja(i);
}

// Reads the balances from the labels and writes them without decimals. If the first store fails,
// the second is not tried and the save reports failure.
bool Dbx123::GrDbx123() {
    // Field27 is the box's own detail, stored by the frame.
    return GuardarDetalle(QStringLiteral("COMPENSA04"), d123::kGrupo,
                          QString::number(montoDe(*Saldo(0)), 'f', 0), 1) &&
           GuardarDetalle(QStringLiteral("COMPECRE04"), d123::kGrupo,
                          QString::number(montoDe(*Saldo(1)), 'f', 0), 1);
}

}  // namespace worksheets
