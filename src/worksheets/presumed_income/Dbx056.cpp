/*
 * Shows and stores the credit that the contributions give against the first-category tax on
 * presumed income. Loading fills the labels from stored codes and group 24 details, and Calc then
 * works only from what the boxes and labels show, so the tax and the excess have to be written
 * before it runs. Calc runs again when a worksheet opened from a box closes. Accepting stores the
 * total under code 188 and then has code 189 recomputed.
 */
#include "worksheets/presumed_income/Dbx056.h"

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/WorksheetLook.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RentasPresuntas.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx056detail {

// A text ends at 60 + 5040 = 5100, just short of the boxes at 5160; a box 1455 wide ends at 6615,
// before the letter at 6660.
constexpr int kIzq = 60, kAnchoTexto = 5040, kCaja = 5160, kLetra = 6660;

// An indice of -1 is a label alone under its name; Label1 is used twice and told apart by 0 and 1.
Etiqueta texto(const char* nombre, const char* caption, int top, int indice = -1) {
    return {nombre, caption, {kIzq, top, kAnchoTexto, 255}, false, false, vbRightJustify, indice};
}
Etiqueta monto(const char* nombre, int top) { return figura(nombre, {kCaja, top + 15, 1455, 255}); }
Etiqueta letra(const char* caption, int top, int indice) {
    return {"Letra", caption, {kLetra, top + 15, 420, 255}, false, true, vbLeftJustify, indice};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx056",
    .caption = "Crédito Impuesto 1ª Cat. Rentas Presuntas",
    .lugar = {0, 0, 7320, 4920},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {5760, 4080, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas =
        {
            {"Frame1", "Recibe de líneas:", {120, 540, 3000, 255}, false, true},
            texto("Label1", "04 : Rentas Presuntas :", 840, 0),
            letra("[A]", 840, 0),
            texto("Label1", nullptr, 1170, 1),
            letra("[B]", 1170, 1),
            texto("Label2", "Rtas. Pres. por Bie. Raices c/der a Rebaja de Contribuciones :", 1620),
            monto("Tr37_38B", 1620),
            letra("[C]", 1620, 2),
            texto("Label3", nullptr, 1950),
            monto("Imp15", 1950),
            texto("Txt", nullptr, 2280),
            monto("RemL31", 2280),
            monto("ExcL31", 2280),
            letra("[D]", 2280, 3),
            texto("Label4", "Exceso Crédito Línea 54 :", 2610),
            monto("ExcL30", 2610),
            texto("Label5", "Utilización Crédito Línea 54 :", 2940),
            monto("UtExcL30", 2940),
            letra("[E]", 2940, 4),
            {"TxCalc", nullptr, {kIzq, 3390, 1800, 255}, false, false, vbLeftJustify},
            texto("Label6", "Total esta línea :", 3390),
            monto("Total", 3390),
        },
};

const DeclaracionCajas kCajas{{
    {.nombre = "Value", .indice = 0, .lugar = {kCaja, 810, 1455, 285}, .tipo = TipoCaja::Apertura,
     .tabIndex = 0, .hija = "Dbx005"},
    {.nombre = "Value", .indice = 1, .lugar = {kCaja, 1140, 1455, 285}, .tipo = TipoCaja::Apertura,
     .tabIndex = 1, .hija = "Dbx055"},
}};

}  // namespace worksheets::dbx056detail

namespace worksheets {

namespace d056 = dbx056detail;

Dbx056::Dbx056(QWidget* owner) : HojaCajas(d056::kHoja, d056::kCajas, owner) {}

void Dbx056::cargar() {
    etiqueta("Label3")->setCaption(QStringLiteral("Impuesto ") + gTasaIdpcTexto + QStringLiteral("% sobre [C] :"));
    // A taxpayer not taxed as a person does not reach the line-4 worksheet from here; its
    // contributions still count.
    if (gTributaComoPersona == 0) DeshabilitaCaja(*Value(0));
    etiqueta("Label1", 0)->setCaption(QStringLiteral("04 : Rentas Presuntas : / Contrib."));
    etiqueta("Label1", 1)->setCaption(QString::number(gLineaActual) +
                                      QStringLiteral(" Cód. 187 : Otras Rentas Presuntas : / Contrib."));
    TVDbx056();
}

void Dbx056::cargarContribuciones() {
    escribir(0, detalleOCero("TR04_38", 24));
    escribir(1, detalleOCero("Tr37_38", 24));
}

void Dbx056::TVDbx056() {
    mostrarMonto(*TotLin, codigoOCero(188));
    mostrarMonto(*Tr37_38B(), detalleOCero("Tr37_38B", 24));
    cargarContribuciones();
    double resto = 0;
    mostrarMonto(*ExcL30(), CalcCredPresuntaCero(resto));
    // With code 187 at 0 the tax is 0 whatever [C] holds, so Calc turns the contributions into
    // excess and the total is 0.
    const double impuesto = codigoOCero(187) == 0 ? 0 : 0.25 * detalleOCero("Tr37_38B", 24);
    mostrarMonto(*Imp15(), impuesto);
    Calc();
}

void Dbx056::Calc() {
    if (!enMarcha()) return;
    const double k = valor(0) + valor(1);
    const double impuesto = montoDe(*Imp15());
    // Tax 250.000 and contributions 180.000 leave a remainder of 70.000 and, with no excess to
    // use, a total of 180.000. Equal amounts take the other branch, with an excess of 0.
    if (impuesto > k) {
        Txt()->setCaption(QStringLiteral("Remanente Impuesto"));
        ExcL31()->setVisible(false);
        RemL31()->setVisible(true);
        mostrarMonto(*ExcL31(), 0);
        mostrarMonto(*RemL31(), impuesto - k);
        const double remanente = montoDe(*RemL31());
        if (remanente > 0) {
            const double exceso = montoDe(*ExcL30());
            // The smaller of the two: an excess of 50.000 against a remainder of 70.000 uses
            // 50.000, one of 90.000 uses 70.000. So the total cannot pass the tax.
            mostrarMonto(*UtExcL30(), exceso - remanente <= 0 ? exceso : remanente);
        }
        TxCalc()->setCaption(QStringLiteral("[A] + [B] + [E]"));
        mostrarMonto(*Total(), k + montoDe(*UtExcL30()));
    } else {
        Txt()->setCaption(QStringLiteral("Exceso Crédito en Línea 36"));
        mostrarMonto(*ExcL31(), k - impuesto);
        // The two figures share one place: the one not in use is hidden, or its 0 shows through.
        ExcL31()->setVisible(true);
        ExcL31()->raise();
        RemL31()->setVisible(false);
        mostrarMonto(*RemL31(), 0);
        mostrarMonto(*UtExcL30(), 0);
        TxCalc()->setCaption(QStringLiteral("[A] + [B] - [D]"));
        // k less its excess over the tax is the tax itself: 300.000 - 50.000 = 250.000.
        mostrarMonto(*Total(), k - montoDe(*ExcL31()));
    }
}

// The sources may have changed what they carry to this line; the tax and [C] stay as loaded.
void Dbx056::trasHijaCaja(int, bool) {
    // Both arguments are ignored: the boxes are read again even if the worksheet was cancelled.
    cargarContribuciones();
    Calc();
}

bool Dbx056::GrDbx056() {
    // A failed save ends here, before code 189 is recomputed.
    if (!GuardarCodigo(188, 1, montoDe(*Total()))) return false;
    CalcCod189();
    return true;
}

}  // namespace worksheets
