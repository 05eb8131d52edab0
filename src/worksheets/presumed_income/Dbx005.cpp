/*
 * Gathers presumed incomes by kind with their first-category credits and contributions, and works
 * out the subtotals, the loss compensation and the amounts carried to other lines. TVDbx005 fills
 * the labels from the stored details and ends in Calc; opening a box runs its child worksheet,
 * puts the results in the boxes and labels, and runs Calc again. The controls are the working
 * state: Calc reads the amounts back from them, and GrDbx005 stores what they show. Boxes, credit
 * labels and detail names share one index, so their tables must stay in step. Once chkInc1aEx has
 * capped the compensation credit, Calc stays idle until a box is opened.
 */
#include "worksheets/presumed_income/Dbx005.h"

#include <algorithm>
#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "engine/CreditoPresunta.h"
#include "engine/LineasHojas.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/presumed_income/ResultadosRentaPresunta.h"

namespace worksheets::dbx005detail {

constexpr int kGrupo = 24;
// Positions in kCajas: the six incomes take 0 to 5, so a box inserted before these two moves both
// constants.
constexpr int kCompensacion = 6;  // box index of Compensacion; CompCred follows
constexpr int kCompCred = 7;

// Income box i: its detail value. Credit label i: its detail value.
const char* const kRenta[] = {"BiRaNa04", "BiRaAf04", "VeRenta04", "MeRenta04", "OrRenta04", "BiRCDer04"};
// Same index as kRenta: entry 5, BiCDerCr04, is the credit of the income BiRCDer04. Calc and the
// save rely on this pairing.
const char* const kCredito[] = {"BiRaNaCr04", "BiRaAfCr04", "VeC1era04",
                                "MeC1era04",  "OrC1era04",  "BiCDerCr04"};
// Index 0 to 2 is the column of the contributions frame: earlier years, the income year paid
// within it, and the income year paid in the tax year. The next table holds the same columns for
// real estate not subject to first category.
const char* const kContAf[] = {"CoAnP9404", "ContP9404", "ContP9504"};
const char* const kContNA[] = {"CoAnP94N04", "ContP94N04", "ContP95N04"};
// The carried amounts in the order the save stores them.
const char* const kTraspasos[] = {"Tr04_13",  "Tr04_31", "Tr04_31B", "Tr04_37",
                                  "Tr04_37B", "Tr04_38", "Tr04_95"};

// Rows of the income frames: the income box's top, by box index.
constexpr int kTopRenta[] = {3840, 900, 1500, 1800, 3540, 1200};
constexpr int kLeftRenta = 2880;
constexpr int kLeftCred = 4680;
constexpr int kAncho = 1455;

// The box index picks both the row on screen and the detail the income is stored under, so it must
// lie between 0 and 5. The compensation boxes declare no detail of their own, which is why Calc
// stores them itself.
Caja renta(int i, int tab) {
    return {.nombre = "RAfecta",
            .indice = i,
            .lugar = {kLeftRenta, kTopRenta[i], kAncho, 285},
            .tipo = TipoCaja::Apertura,
            .destino = Destino::Detalle,
            .detalle = kRenta[i],
            .grupo = kGrupo,
            // A kind's amount comes from its worksheet: an opening box refuses a typed digit, never
            // losing it to the worksheet it would open (nor typing it into that worksheet's first cell).
            .tabIndex = tab,
            // The real estate not subject to first category has no worksheet: its keys clear the row.
            .sinVentana = i == 0 ? "Sin hoja de trabajo: Enter, F2 o doble clic deja esta renta en cero" : nullptr};
}

// The place in this list is the box index, while the tab order follows the screen from top to
// bottom: incomes 1, 5, 2 and 3, the compensation, incomes 4 and 0, and last the compensation
// credit.
const DeclaracionCajas kCajas{{
    renta(0, 6),
    renta(1, 0),
    renta(2, 2),
    renta(3, 3),
    renta(4, 5),
    renta(5, 1),
    {.nombre = "Compensacion",
     .indice = -1,
     .lugar = {kLeftRenta, 2520, kAncho, 285},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 4},
    {.nombre = "CompCred",
     .indice = -1,
     .lugar = {kLeftCred, 2520, kAncho, 285},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 7},
}};

// The 15 added to the top centres a caption on an amount given the same `top`: for 900 the caption
// spans 915 to 1170 and the amount 900 to 1185. Callers can therefore use one figure for a whole
// row.
Etiqueta texto(const char* caption, int left, int top, int width = 2640, int alineacion = vbLeftJustify) {
    return {nullptr, caption, {left, top + 15, width, 255}, false, false, alineacion};
}
Etiqueta monto(const char* nombre, int indice, int left, int top, int width = kAncho) {
    return figura(nombre, {left, top, width, 285}, indice);
}
// A hidden label still carries its amount: Cred(0) is filled at load and stored by GrDbx005 like
// the other credits.
Etiqueta oculta(Etiqueta e) {
    e.visible = false;
    return e;
}
Etiqueta letra(const char* caption, int left, int top) {
    return {nullptr, caption, {left, top + 15, 360, 255}, false, true, vbCenter};
}
Etiqueta letraT(const char* caption, int left, int top) {
    return {nullptr, caption, {left, top + 15, 660, 255}, false, true, vbCenter};
}
// The name must be one that `traspaso` of the class can find, since Calc and the save reach these
// labels through it.
Etiqueta traspaso(const char* nombre, int top) { return monto(nombre, -1, 10260, top); }

// The bracketed letters are a legend for the user: [A] and [B] mark the subtotals TotRAf and
// TotCred, [C] the credit of the other presumed incomes, [I] the compensation credit and [J] the
// income with right to rebate. They are plain text; the amounts come from Calc.
const DeclaracionHoja kHoja{
    .nombre = "Dbx005",
    .caption = "Rentas Presuntas",
    .lugar = {0, 0, 12240, 6900},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .cajaCierre = false,
    .botones = {{"Cancel", "Aceptar", {10560, 5760, 1215, 375}, RolBoton::CancelarGuarda, true}},
    .etiquetas =
        {
            // Rentas Afectas a 1a. Cat.
            texto("Renta Afecta", kLeftRenta, 600, kAncho, vbCenter),
            texto("Crédito Imp. 1ª Cat.", kLeftCred - 120, 600, kAncho + 240, vbCenter),
            texto("Bie. Raices Afe. a 1ª s/der. a Rebaja :", 240, 900),
            texto("Bie. Raices Afe. a 1ª c/der. a Rebaja :", 240, 1200),
            letra("[J]", 4350, 1200),
            texto("Vehículos de Transporte :", 240, 1500),
            texto("Actividades Mineras :", 240, 1800),
            texto("Sub Total :", 240, 2160),
            letra("[A]", 4350, 2160),
            letra("[B]", 6150, 2160),
            texto("Compensación :", 240, 2520),
            letra("[I]", 6150, 2520),
            monto("TotRAf", -1, kLeftRenta, 2160),
            monto("TotCred", -1, kLeftCred, 2160),
            monto("Cred", 1, kLeftCred, 900),
            monto("Cred", 5, kLeftCred, 1200),
            monto("Cred", 2, kLeftCred, 1500),
            monto("Cred", 3, kLeftCred, 1800),
            // Rentas No Afectas a 1a. Cat.
            texto("Otras Rentas Presuntas :", 240, 3540),
            texto("Bienes Raices No Afectos a 1ª :", 240, 3840),
            monto("Cred", 4, kLeftCred, 3540),
            letra("[C]", 6150, 3540),
            // Cred(0) is kept, never shown.
            oculta(monto("Cred", 0, kLeftCred, 3840)),
            // Contribuciones
            {"lblAnio", "de años anteriores", {1800, 4560, 1380, 435}, true, false, vbCenter, 0},
            {"lblAnio", nullptr, {3300, 4560, 1380, 435}, true, false, vbCenter, 1},
            {"lblAnio", nullptr, {4800, 4560, 1380, 435}, true, false, vbCenter, 2},
            texto("Afectos a 1ª :", 240, 5040, 1500),
            texto("No Afectos a 1ª :", 240, 5400, 1500),
            monto("ContAf", 0, 1800, 5040, 1140),
            letra("[F]", 2940, 5040),
            monto("ContAf", 1, 3300, 5040, 1140),
            letra("[G]", 4440, 5040),
            monto("ContAf", 2, 4800, 5040, 1140),
            letra("[H]", 5940, 5040),
            monto("ContNA", 0, 1800, 5400, 1140),
            letra("[D]", 2940, 5400),
            monto("ContNA", 1, 3300, 5400, 1140),
            letra("[E]", 4440, 5400),
            monto("ContNA", 2, 4800, 5400, 1140),
            // Traspasa a líneas:
            {nullptr, "04 Cód. 603 Créd. Imp. 1a. Cat. :", {6840, 795, 2640, 255}},
            letraT("[B]+[C]", 9540, 780),
            {nullptr, "15 Imp. Territorial Pag.: ", {6840, 1245, 2640, 255}},
            letraT("[F]+[G]", 9540, 1230),
            {nullptr, "45 Cred. Imp. 1ª Cat.:", {6840, 1695, 2640, 255}},
            letraT("[B]", 9540, 1680),
            {nullptr,
             "45 Créd. Imp. 1a. Cat. c/dev. por Otras Rentas Presuntas :",
             {6840, 2070, 2640, 435},
             true},
            letraT("[C]", 9540, 2130),
            {nullptr, "54, Cód. 187 Base 1ª Cat. Presunt.:", {6840, 2595, 2640, 255}},
            letraT("[A]", 9540, 2580),
            {nullptr,
             "54 Cód. 187 Base 1ª Cat. Pres. c/der. a Rebaja por Contr.",
             {6840, 2970, 2640, 435},
             true},
            letraT("[J]", 9540, 3030),
            {nullptr, "54, Cód. 188 Rebaja 1ª Cat Pres.:", {6840, 3495, 2640, 255}},
            letraT("[G]+[H]", 9540, 3480),
            traspaso("Tr04_95", 780),
            traspaso("Tr04_13", 1230),
            traspaso("Tr04_31", 1680),
            traspaso("Tr04_31b", 2130),
            traspaso("Tr04_37", 2580),
            traspaso("Tr04_37B", 3030),
            traspaso("Tr04_38", 3480),
            // Line total and the line-54 credit left
            {nullptr, "Tot. Lín. 4 Cód.108 :", {6840, 4455, 3360, 255}, false, true, vbRightJustify},
            monto("TotalLinea", -1, 10260, 4440),
            {nullptr, "Utilización cred. L54", {6840, 4815, 3360, 255}, false, false, vbRightJustify},
            monto("UtilCrediL35", -1, 10260, 4800),
        },
    // Drawn around the controls, which stand on the window.
    .marcos = {{"Frame1", "Rentas Afectas a 1a. Cat.", {120, 420, 6480, 2520}},
               {"Frame2", "Rentas No Afectas a 1a. Cat.", {120, 3240, 6480, 960}},
               {"Frame3", "Contribuciones", {120, 4320, 6480, 1500}},
               {"Frame4", "Traspasa a líneas:", {6720, 420, 5160, 3900}}},
};

// For tax year 2024 the middle column reads "del 2023 pagadas el 2023" and the right one "del 2023
// pagadas el 2024".
QString letrasAnio(const char* antes, int anio, const char* medio, int anioPago) {
    return QString::fromUtf8(antes) + QString::number(anio) + QString::fromUtf8(medio) +
           QString::number(anioPago);
}

}  // namespace worksheets::dbx005detail

namespace worksheets {

namespace d005 = dbx005detail;

using platform::forms::Label;

// The controls are looked up by name and index, so the strings and index ranges here have to match
// the labels declared in kHoja.
Dbx005::Dbx005(QWidget* owner) : HojaCajas(d005::kHoja, d005::kCajas, owner) {
    Compensacion = caja(d005::kCompensacion);
    CompCred = caja(d005::kCompCred);
    for (int i = 0; i < 6; ++i) Cred[size_t(i)] = etiqueta("Cred", i);
    for (int i = 0; i < 3; ++i) {
        ContAf[size_t(i)] = etiqueta("ContAf", i);
        ContNA[size_t(i)] = etiqueta("ContNA", i);
    }
    TotRAf = etiqueta("TotRAf");
    TotCred = etiqueta("TotCred");
    TotalLinea = etiqueta("TotalLinea");
    UtilCrediL35 = etiqueta("UtilCrediL35");
    // The income year's contributions, paid in it and in the tax year.
    etiqueta("lblAnio", 1)
        ->setCaption(d005::letrasAnio("del ", gAnioTributario - 1, " pagadas el ", gAnioTributario - 1));
    etiqueta("lblAnio", 2)
        ->setCaption(d005::letrasAnio("del ", gAnioTributario - 1, " pagadas el ", gAnioTributario));
}

// Takes the detail name, so that the save can use one string of kTraspasos both to find the label
// and to store its amount.
Label* Dbx005::traspaso(const char* nombre) const {
    // Tr04_31B is shown by the label Tr04_31b.
    if (QLatin1String(nombre) == QLatin1String("Tr04_31B")) return etiqueta("Tr04_31b");
    return etiqueta(nombre);
}

void Dbx005::TVDbx005() {
    // Worked out at load and not renewed by Calc, so this figure stays the same while the incomes
    // change.
    mostrarMonto(*UtilCrediL35, CalcRemanentePresunta38());
    // The incomes came with the boxes; credits, contributions and the compensation pair here.
    for (int i = 0; i < 6; ++i) mostrarMonto(*Cred[size_t(i)], detalleOCero(d005::kCredito[i], d005::kGrupo));
    for (int i = 0; i < 3; ++i) {
        mostrarMonto(*ContAf[size_t(i)], detalleOCero(d005::kContAf[i], d005::kGrupo));
        mostrarMonto(*ContNA[size_t(i)], detalleOCero(d005::kContNA[i], d005::kGrupo));
    }
    // Has to be in the box before Calc runs, because the line total subtracts the compensation it
    // finds there.
    escribir(d005::kCompensacion, detalleOCero("COMPENSA04", d005::kGrupo));
    escribir(d005::kCompCred, detalleOCero("COMPECRE04", d005::kGrupo));
    Calc();
}

void Dbx005::Calc() {
    // After chkInc1aEx has lowered the credit to its cap, a new computation would write its own
    // credit over the adjusted one, hence the second condition.
    if (!enMarcha() || topeAjustado_) return;
    auto r = [this](int i) { return valor(i); };
    auto c = [this](int i) { return montoDe(*Cred[size_t(i)]); };
    auto l = [](const Label* x) { return montoDe(*x); };
    // Incomes 0 and 4, the ones outside first category, are left out here but count in `t`. With
    // incomes 0 to 5 of 100, 200, 300, 400, 500 and 600, `a` is 1500 and `t` is 2100.
    const double a = r(1) + r(2) + r(3) + r(5);
    const double b = c(1) + c(2) + c(3) + c(5);
    const double t = r(0) + r(1) + r(2) + r(3) + r(4) + r(5);
    // The line total takes the compensation shown before this computation renews it.
    const double neto = t - valor(d005::kCompensacion);
    // With incomes of 2100 and a compensation of 300 the line total is 1800; a compensation above
    // the incomes gives 0 and not a negative line.
    const double totalLinea = neto >= 0 ? neto : 0;
    mostrarMonto(*TotalLinea, totalLinea);
    mostrarMonto(*TotRAf, a);
    mostrarMonto(*TotCred, b);
    // Takes the first two columns for both kinds of real estate. The third column, paid in the tax
    // year, is left out here and enters Tr04_38 below.
    mostrarMonto(*traspaso("Tr04_13"), l(ContAf[0]) + l(ContAf[1]) + l(ContNA[0]) + l(ContNA[1]));

    // The size of the loss counts, whatever sign it was stored with. For subtotals of 1500 and
    // 300, a loss of 1000 gives a compensation of 1000 and a credit of 250; a loss of 2000 is held
    // to the subtotals, 1500 and 300. With no loss stored both are 0.
    const double perdida = std::fabs(detalleOCero("Field27", d005::kGrupo));
    const double compensacion = std::min(a, perdida);
    const double credito = std::min(b, Redondear(perdida * 0.25, 0));
    // Stored as a box is left, not while it is typed.
    if (!SeguimientoTecleo::enCurso()) {
        GuardarDetalle(QStringLiteral("COMPENSA04"), d005::kGrupo,
                       QString::number(Redondear(compensacion, 0), 'f', 0), 1);
        GuardarDetalle(QStringLiteral("COMPECRE04"), d005::kGrupo,
                       QString::number(Redondear(credito, 0), 'f', 0), 1);
    }
    // Written before the carried credits are worked out, since the loop below takes the
    // compensation credit back from its box.
    escribir(d005::kCompensacion, compensacion);
    escribir(d005::kCompCred, credito);

    mostrarMonto(*traspaso("Tr04_37"), a);
    mostrarMonto(*traspaso("Tr04_37B"), r(5));
    mostrarMonto(*traspaso("Tr04_31B"), c(4));
    // The compensation credit is taken from the credits in this order.
    double resto = valor(d005::kCompCred);
    double suma = 0;
    // With credits of 100, 80, 60 and 60 in this order and 250 to take, the first three fall to 0
    // and the last to 50, so 50 is carried. Just the sum leaves the loop: the credit labels keep
    // their full amounts, which the save stores.
    for (int i : {1, 5, 2, 3}) {
        double x = c(i);
        if (resto > 0) {
            const double usado = std::min(x, resto);
            x -= usado;
            resto -= usado;
        }
        suma += x;
    }
    mostrarMonto(*traspaso("Tr04_31"), suma);
    // Code 603 is the recalculation's: the carried figure shows (and stores) what it will write.
    mostrarMonto(*traspaso("Tr04_95"), CreditoCod603(b));
    // The income year's contributions paid within it, ContAf(1), count both here and in Tr04_13.
    mostrarMonto(*traspaso("Tr04_38"), l(ContAf[1]) + l(ContAf[2]));
    // TotLin may be null, so it is tested before the line total is copied to it.
    if (TotLin) mostrarMonto(*TotLin, totalLinea);
}

// Returns false when it had to change the credit. For a compensation of 1000 the cap is 250: a
// credit of 250 passes, and one of 251 brings the warning and becomes 250.
bool Dbx005::chkInc1aEx() {
    const double tope = Redondear(valor(d005::kCompensacion) * 0.25, 0);
    if (valor(d005::kCompCred) <= tope) return true;
    aviso(QStringLiteral("El Crédito de 1a. Categoría de la compensación debe ser menor o igual al ") +
          gTasaIdpcTexto + QStringLiteral("% del Monto.\nSe ajustará su valor al Tope."));
    escribir(d005::kCompCred, tope);
    topeAjustado_ = true;
    return false;
}

// Stores what the labels show, rounded to whole units for the details, so Calc must have run on
// the latest incomes. The first failure stops the later writes and is returned; what was stored
// before it is not undone here.
bool Dbx005::GrDbx005() {
    auto guardar = [](const char* nombre, double v) {
        return GuardarDetalle(QString::fromLatin1(nombre), d005::kGrupo,
                              QString::number(Redondear(v, 0), 'f', 0), 1);
    };
    bool ok = guardar("NDoc04", 0);
    // The incomes are the boxes' own details, stored by the frame.
    for (int i = 0; ok && i < 6; ++i) ok = guardar(d005::kCredito[i], montoDe(*Cred[size_t(i)]));
    for (int i = 0; ok && i < 3; ++i) ok = guardar(d005::kContAf[i], montoDe(*ContAf[size_t(i)]));
    for (int i = 0; ok && i < 3; ++i) ok = guardar(d005::kContNA[i], montoDe(*ContNA[size_t(i)]));
    ok = ok && GuardarCodigo(108, 1, montoDe(*TotalLinea));
    // The loop still runs through the names after a failure, but `ok &&` keeps it from storing
    // anything more.
    for (const char* n : d005::kTraspasos) ok = ok && guardar(n, montoDe(*traspaso(n)));
    return ok;
}

void Dbx005::abrirHijaCaja(int i) {
    if (i == d005::kCompensacion || i == d005::kCompCred)
        Compensacion_DblClick();
    else
        RAfecta_DblClick(i);
    // Cleared before Calc, which would otherwise return at once and leave the totals as they were
    // before the child worksheet.
    topeAjustado_ = false;
    Calc();
}

void Dbx005::RAfecta_DblClick(int i) {
    auto ponerCred = [this](int k, double v) { mostrarMonto(*Cred[size_t(k)], v); };
    // The index is the box's, as in kRenta. A child worksheet left without accepting keeps the
    // row's income and credit as they were.
    switch (i) {
        case 0:
            // Real estate not subject to first category: nothing opens; the row is cleared.
            escribir(0, 0);
            ponerCred(0, 0);
            for (Label* x : ContNA) mostrarMonto(*x, 0);
            break;
        case 1:
        // One real estate worksheet feeds both rows: its total 1 goes to the income without right
        // to rebate and its total 0 to the one with it. Opening either box therefore replaces both
        // incomes, both credits and the three ContAf columns.
        case 5: {
            const auto r = abrirHoja<ResultadoDbx006>(
                QStringLiteral("Dbx006"), this, {{QStringLiteral("gIduPropiedades"), QStringLiteral("04")}});
            if (!r.aceptado) break;
            const auto& t = r.gTotalesPropiedades;
            escribir(1, t[1].RENAFEC);
            escribir(5, t[0].RENAFEC);
            ponerCred(1, t[1].CRED1A);
            ponerCred(5, t[0].CRED1A);
            // Owner, lessee and the transport kind.
            mostrarMonto(*ContAf[0], t[0].CON_AANTE + t[1].CON_AANTE + t[4].CON_AANTE);
            mostrarMonto(*ContAf[1], t[0].CON_94P94 + t[1].CON_94P94 + t[4].CON_94P94);
            mostrarMonto(*ContAf[2], t[0].CON_94P95 + t[1].CON_94P95 + t[4].CON_94P95);
            break;
        }
        case 2: {
            const auto r =
                abrirHoja<ResultadoDbx007>(QStringLiteral("Dbx007"), this,
                                           {{QStringLiteral("gIduVehiculos"), QStringLiteral("04")},
                                            {QStringLiteral("gOrigenVehiculos"), 1}});
            // Income and credit need an accepted worksheet, while the contributions are tested
            // apart: -1 in the first of the three means none were brought in. Otherwise they
            // replace whatever the ContAf labels held.
            if (r.aceptado) {
                escribir(2, r.gRentaVehiculos);
                ponerCred(2, r.gCreditoVehiculos);
            }
            // Contributions brought in count even when the vehicles' worksheet was cancelled.
            if (r.gContribVehiculos[0] != -1)
                for (size_t k = 0; k < 3; ++k) mostrarMonto(*ContAf[k], r.gContribVehiculos[k]);
            break;
        }
        case 3:
            // The callback captures `ponerCred`, a local, by reference, so it must run before this
            // method returns. It leaves the row alone when the form is not a worksheet or was not
            // accepted.
            abrirHija(QStringLiteral("Dbx008"),
                      {{QStringLiteral("gPrefijoMineria"), QStringLiteral("04")},
                       {QStringLiteral("gOrigenMineria"), 1}},
                      [&](platform::forms::Form& f) {
                          auto* h = dynamic_cast<Hoja*>(&f);
                          if (!h || !h->Aceptada()) return;
                          const auto v = h->valoresDevueltos();
                          escribir(3, montoDevuelto(v, "gRentaAfectaMineria"));
                          ponerCred(3, montoDevuelto(v, "gCreditoMineria"));
                      });
            break;
        case 4:
            // Same pattern as the mining row, but with no parameters handed over; the results are
            // fetched by name from the values the worksheet returns.
            abrirHija(QStringLiteral("Dbx085"), {}, [&](platform::forms::Form& f) {
                auto* h = dynamic_cast<Hoja*>(&f);
                if (!h || !h->Aceptada()) return;
                const auto v = h->valoresDevueltos();
                escribir(4, montoDevuelto(v, "gRentaParticipaciones"));
                ponerCred(4, montoDevuelto(v, "gCreditoParticipaciones"));
            });
            break;
        default:
            break;
    }
}

void Dbx005::Compensacion_DblClick() {
    // The subtotals shown at this moment go along as the limits for the income and the credit. The
    // callback is empty because the results are not taken from the form but read back from the
    // detail store.
    abrirHija(QStringLiteral("Dbx123"),
              {{QStringLiteral("gTopeRentaCompensacion"), montoDe(*TotRAf)},
               {QStringLiteral("gTopeCreditoCompensacion"), montoDe(*TotCred)}},
              {});
    // Dbx123 keeps its values in the detail store.
    escribir(d005::kCompensacion, detalleOCero("COMPENSA04", d005::kGrupo));
    escribir(d005::kCompCred, detalleOCero("COMPECRE04", d005::kGrupo));
}

// A name that was not returned counts as 0, so a misspelt key shows up as an empty amount and not
// as an error.
double montoDevuelto(const std::map<QString, QString>& valores, const char* nombre) {
    const auto it = valores.find(QString::fromLatin1(nombre));
    return it == valores.end() ? 0.0 : ValorMonto(it->second);
}

}  // namespace worksheets
