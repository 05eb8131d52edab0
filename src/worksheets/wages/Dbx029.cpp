/*
 * Shows the stored wage totals in seven boxes and an eighth amount of its own, and works out the
 * figures handed on to other lines. Loading copies the stored details into the boxes and from
 * there into the gRel globals. The certificate window's results come back through those globals,
 * and once it is accepted they are written to the boxes, checked, saved and shown again in the
 * transfer labels. The employer flags decide what is stored and shown, so they are refreshed
 * before each of these passes.
 */
#include "worksheets/wages/Dbx029.h"

#include <algorithm>

#include "common/Conv32.h"
#include "common/WorksheetLook.h"
#include "engine/LineaSueldos.h"
#include "engine/ProcedimientosApoyo.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/wages/Sueldos.h"

namespace worksheets {

using namespace platform::forms;

namespace dbx029detail {
using enum TipoCaja;
// The seven summary boxes, in the order they are stored.
enum { RelRenImp, RelImpRet, RelDifImp, RelImpAct, RelRenAct, Mayor, MayorAct, ImpRelMensualCaja };
// Indexed by the box positions above, so both orders must change together. The eighth box has no
// key here because TvDbx029 and grabar handle RELIQUI029 apart.
const char* const kClaves_029[] = {"RSRTAIMP09", "RSIMPRET09", "RSDIFIMP09", "RSIMPACT09",
                               "RSRTAACT09", "MAYOR09",    "IMPMAYOR09"};
constexpr int kIzqCaja_029 = 3600, kAnchoCaja_029 = 1815;
Caja caja(const char* nombre, int top, int tab) {
    return {.nombre = nombre, .indice = -1, .lugar = {kIzqCaja_029, top, kAnchoCaja_029, 285}, .tipo = Apertura,
            .tabIndex = tab, .hija = "Dbx030"};
}
// The position in this list is the index that caja(i), valor(i) and escribir(i) take, so it must
// follow the enum. The monthly tax stays last, outside the loops that stop at 7.
const DeclaracionCajas kCajas_029{{
    caja("RelRenImp", 900, 0),
    caja("RelImpRet", 1260, 1),
    caja("RelDifImp", 1620, 2),
    caja("RelImpAct", 1980, 3),
    caja("RelRenAct", 2340, 4),
    caja("Mayor", 2700, 5),
    caja("MayorAct", 3060, 6),
    {.nombre = "ImpRelMensual", .indice = -1, .lugar = {kIzqCaja_029, 3960, kAnchoCaja_029, 285}, .tipo = Monto,
     .tabIndex = 7, .teclado = Teclado::Monto},
}};
// The Tr09 labels carry no caption because CalcTR fills them; the constructor finds them by these
// names.
const DeclaracionHoja kHoja_029{
    .nombre = "Dbx029",
    .caption = "Sueldos, Pensiones, etc.",
    .lugar = {0, 0, 9900, 5400},
    .colocacion = Colocacion::Centra,
    .encabezado = Encabezado::LineaActual,
    .botones = {{"Cancel", "Cancelar", {8280, 4560, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas =
        {{"Frame1", "Sueldos, Pensiones, etc.", {240, 540, 5400, 255}, false, true},
         {"Label1", "Renta Imponible :", {360, 930, 3120, 255}, false, false, vbRightJustify},
         {"Label2", "Impuesto Retenido :", {360, 1290, 3120, 255}, false, false, vbRightJustify},
         {"Label3",
          "Diferencia Reliquidación Impuesto :",
          {360, 1650, 3120, 255},
          false,
          false,
          vbRightJustify},
         {"Label4", "Impuesto Actualizado :", {360, 2010, 3120, 255}, false, false, vbRightJustify},
         {"Label5", "Renta Actualizada :", {360, 2370, 3120, 255}, false, false, vbRightJustify},
         {"Label6", "Mayor Retención Art. 88 :", {360, 2730, 3120, 255}, false, false, vbRightJustify},
         {"Label7", "Impuesto Mayor Ret. Act. :", {360, 3090, 3120, 255}, false, false, vbRightJustify},
         {"Frame2", "Reliquidación Mensual", {240, 3600, 5400, 255}, false, true},
         {"Label8", "Impuesto Reliquidación Mensual :", {360, 3990, 3120, 255}, false, false, vbRightJustify},
         {"Frame3", "Trapasa a líneas", {5880, 540, 3720, 255}, false, true},
         {"Label9", "43 Créd. Imp. Unico 2da. cat.:", {5880, 930, 2400, 255}},
         {"Label10", "77 Cód 54 Ret. Otras Rentas :", {5880, 1290, 2400, 255}},
         {"Label11", "44, Cód. 163 Rel. Imp. Unico :", {5880, 1650, 2400, 255}},
         {"Label12", "44, Cód. 164 Rel. Imp. Unico :", {5880, 2010, 2400, 255}},
         {"Label13", "44, Cód. 25  Rel. Imp Unico :", {5880, 2370, 2400, 255}},
         // What the window hands on to those lines.
         {"Tr09_29", nullptr, {8280, 930, 1215, 255}, false, false, vbRightJustify},
         {"Tr09_105", nullptr, {8280, 1290, 1215, 255}, false, false, vbRightJustify},
         {"Tr09_54", nullptr, {8280, 1650, 1215, 255}, false, false, vbRightJustify},
         {"Tr09_55", nullptr, {8280, 2010, 1215, 255}, false, false, vbRightJustify},
         {"Tr09_56", nullptr, {8280, 2370, 1215, 255}, false, false, vbRightJustify}},
};
}  // namespace dbx029detail

using namespace dbx029detail;

Dbx029::Dbx029(QWidget* owner) : HojaCajas(kHoja_029, kCajas_029, owner) {
    ImpRelMensual = caja(ImpRelMensualCaja);
    for (int i = 0; i < cantidad(); ++i) caja(i)->setAlignment(vbRightJustify);
    Tr09_29 = etiqueta("Tr09_29");
    Tr09_105 = etiqueta("Tr09_105");
    Tr09_54 = etiqueta("Tr09_54");
    Tr09_55 = etiqueta("Tr09_55");
    Tr09_56 = etiqueta("Tr09_56");
}

void Dbx029::traerEmpleadores() { TraerNumEmpleadores(UnEmpleador, VariosEmpleadores, HayOtrasRentas); }

// The flags must be read before TvDbx029 runs, since it tests HayOtrasRentas and, through CalcTR,
// VariosEmpleadores.
void Dbx029::cargar() {
    for (int i : {RelRenImp, RelImpRet, RelDifImp}) BloqueaCaja(*caja(i));
    traerEmpleadores();
    SinSueldos = !UnEmpleador && !VariosEmpleadores;
    TvDbx029();
}

void Dbx029::TvDbx029() {
    for (int i = 0; i < 7; ++i) escribir(i, detalleOCero(kClaves_029[i], 28));
    // The globals start from the boxes just filled, so they hold the stored totals until the
    // certificates replace them.
    gRelRentaImponible = valor(RelRenImp);
    gRelImpuestoRetenido = valor(RelImpRet);
    gRelDiferenciaImpuesto = valor(RelDifImp);
    gRelImpuestoActualizado = valor(RelImpAct);
    gRelRentaActualizada = valor(RelRenAct);
    gRelRentaImponibleDetalle = detalleOCero("RERTAIMP09", 28);
    gRelImpuestoRetenidoDetalle = detalleOCero("REIMPRET09", 28);
    gRelMayorRetencion = detalleOCero("MAYOR09", 28);
    gRelImpuestoMayorRetencion = detalleOCero("IMPMAYOR09", 28);
    // With other income the box is left blank, and grabar then skips RELIQUI029, so the stored
    // amount survives.
    if (HayOtrasRentas)
        ImpRelMensual->setText(QString());
    else
        escribir(ImpRelMensualCaja, detalleOCero("RELIQUI029", 28));
    CalcLineaSueldos();
    CalcTR();
}

// Only fills labels and stores nothing, so it can be rerun after any change.
void Dbx029::CalcTR() {
    mostrarMonto(*Tr09_29, codigoOCero(162), Blanco::Ninguno);
    mostrarMonto(*Tr09_105, codigoOCero(54), Blanco::Ninguno);
    // When code 162 is zero, the withheld tax takes its place: with 162 at 0 and REIMPRET09 at
    // 50000, the label shows 50000.
    if (montoDe(*Tr09_29) == 0) mostrarMonto(*Tr09_29, detalleOCero("REIMPRET09", 28), Blanco::Ninguno);
    if (VariosEmpleadores) {
        mostrarMonto(*Tr09_54, detalleOCero("RERTAIMP09", 28));
        mostrarMonto(*Tr09_55, detalleOCero("REIMPRET09", 28));
        // A negative difference is shown as zero: -12000 gives 0 and 8000 stays 8000. grabar
        // stores the same three figures under the same condition, so both must change together.
        mostrarMonto(*Tr09_56, std::max(0.0, valor(RelDifImp)));
    } else {
        for (Label* l : {Tr09_54, Tr09_55, Tr09_56}) mostrarMonto(*l, 0);
    }
    if (TotLin) mostrarMonto(*TotLin, valor(RelRenAct));
}

// The callback writes to a local variable by reference, so it has to run before this method
// returns. A form that is not a Hoja counts as not accepted.
void Dbx029::Rel_DblClick() {
    bool aceptada = false;
    abrirHija(QStringLiteral("Dbx030"), {}, [&aceptada](Form& f) {
        auto* h = dynamic_cast<Hoja*>(&f);
        aceptada = h && h->Aceptada();
    });
    trasCertificados(aceptada);
}

// The box index is ignored because the seven boxes open the same window and share one result.
void Dbx029::trasHijaCaja(int, bool aceptada) { trasCertificados(aceptada); }

void Dbx029::trasCertificados(bool aceptada) {
    if (!aceptada) return;
    // Listed in the order of the box enum, since the loop below writes each value to the box of
    // the same index.
    const double globales[] = {gRelRentaImponible,      gRelImpuestoRetenido, gRelDiferenciaImpuesto,
                               gRelImpuestoActualizado, gRelRentaActualizada, gRelMayorRetencion,
                               gRelImpuestoMayorRetencion};
    for (int i = 0; i < 7; ++i) escribir(i, globales[i]);
    // These two have no box, and both grabar and CalcTR read them back from the details, so they
    // must be stored before either runs.
    guardarDetalleMonto("RERTAIMP09", 28, gRelRentaImponibleDetalle);
    guardarDetalleMonto("REIMPRET09", 28, gRelImpuestoRetenidoDetalle);
    const double renta = valor(RelRenImp);
    // Equal amounts also raise the question, for instance 500000 against 500000, while a zero
    // income skips it.
    if (renta != 0 && !(renta > valor(RelImpRet))) {
        platform::Beep();
        if (mensaje(QStringLiteral("El Impuesto Retenido es mayor que la Renta Imponible. Desea modificar los datos "
                                   "antes de seguir ?"),
                    platform::vbInformation | platform::vbYesNo) == platform::vbYes) {
            // The reopened window goes through this whole method itself when accepted, so the
            // outer pass stops here instead of saving again.
            Rel_DblClick();
            return;
        }
    }
    // The accepted certificates may have changed how many employers there are, and grabar chooses
    // what to store by these flags.
    traerEmpleadores();
    SinSueldos = !UnEmpleador && !VariosEmpleadores;
    if (ValidaDatos()) enUnaTransaccion([this] { return grabar(); });
    CalcTR();
}

bool Dbx029::ValidaDatos() {
    traerEmpleadores();
    // SinSueldos still holds the answer of the last load or accepted certificates, while the other
    // two were just refreshed. The refusal is therefore reached only when there were employers
    // then and there are none now.
    if (UnEmpleador || VariosEmpleadores || SinSueldos) return true;
    platform::Beep();
    mensaje(QStringLiteral("Dado que no tiene rentas entre las líneas 1 y 7, debe eliminar todos los sueldos "
                           "ingresados antes de continuar."),
            platform::vbInformation | platform::vbOKCancel);
    return false;
}

// Stops at the first write that fails and returns false to its caller.
bool Dbx029::grabar() {
    // Without employers the seven totals are stored as zero, whatever the boxes show.
    const bool conSueldos = UnEmpleador || VariosEmpleadores;
    for (int i = 0; i < 7; ++i)
        if (!guardarDetalleMonto(kClaves_029[i], 28, conSueldos ? valor(i) : 0)) return false;
    // Text that is not an amount leaves the stored tax as it is.
    if (const auto reliquidacion = leer(ImpRelMensualCaja);
        !HayOtrasRentas && reliquidacion && !guardarDetalleMonto("RELIQUI029", 28, *reliquidacion))
        return false;
    // Zero unless there are several employers, so saving with one employer or none overwrites
    // earlier transfer amounts.
    double tr54 = 0, tr55 = 0, tr56 = 0;
    if (VariosEmpleadores) {
        tr54 = detalleOCero("RERTAIMP09", 28);
        tr55 = detalleOCero("REIMPRET09", 28);
        tr56 = std::max(0.0, valor(RelDifImp));
    }
    if (!guardarDetalleMonto("TR09_54", 25, tr54) || !guardarDetalleMonto("TR09_55", 25, tr55) ||
        !guardarDetalleMonto("TR09_56", 25, tr56))
        return false;
    // CalcTR reads code 162 for Tr09_29, which is why trasCertificados calls it after the save.
    if (!GuardarCodigo(1098, 1, valor(RelRenAct)) || !GuardarCodigo(162, 1, valor(RelImpAct))) return false;
    CalcLineaSueldos();
    return true;
}

}  // namespace worksheets
