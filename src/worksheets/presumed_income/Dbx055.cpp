/*
 * Gathers presumed income by kind, sets a loss against it and shows what passes on to other lines.
 * Each box Value(i) is loaded from the detail named in kDetalle[i] and, for most kinds, refilled
 * by the worksheet its click opens. Any change ends in Calc, which writes the subtotal, and then
 * Calc2, which reads it back, applies the loss and leaves its results in labels and in global
 * variables. BotonTope_Click passes those globals to another sheet, and GrDbx055 stores the boxes
 * and the two transfer labels before code 187 is recalculated.
 */
#include "worksheets/presumed_income/Dbx055.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "engine/AyudasMotor.h"
#include "engine/RentasPresuntas.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/presumed_income/Dbx007.h"
#include "worksheets/real_estate/Dbx082.h"

namespace worksheets::dbx055detail {

// Dbx008 stores its entry mode under this same group number, so a new detail name must not repeat
// one already used there.
constexpr int kGrupo = 24;
// The detail value of each box Value(i); the line-4 boxes (5, 6) are read only.
const char* const kDetalle[] = {"BieRai37",  "Vehicu37", "ActMin37", "OtPres37",
                                "ContPag37", "Tr04_37",  "Tr04_37B", "BieRaiSD37"};
// Index of the paid contributions, both in Value and in kDetalle. The user does not type it: the
// child worksheets supply it.
constexpr int kContribuciones = 4;

// The index i ties together the box, its detail name and its case in abrirHijaCaja. The tab
// position is given apart because the screen order differs from it.
Caja valor(int i, int left, int top, int tab) {
    return {.nombre = "Value",
            .indice = i,
            .lugar = {left, top, 1455, 285},
            .tipo = TipoCaja::Apertura,
            // A kind's amount comes from its worksheet: an opening box refuses a typed digit, never
            // losing it to the worksheet it would open (nor typing it into that worksheet's first cell).
            .tabIndex = tab,
            // "Otras Rentas Presuntas" has no worksheet: it keeps the amount it was opened with.
            .sinVentana = i == 3 ? "Sin hoja de trabajo: conserva el monto guardado" : nullptr};
}

// Listed by index, not by place: box 7 stands second on screen, at 1080, and so has tab position
// 1.
const DeclaracionCajas kCajas{{
    valor(0, 3360, 780, 0),
    valor(1, 3360, 1380, 2),
    valor(2, 3360, 1680, 3),
    valor(3, 3360, 1980, 4),
    valor(4, 4440, 3060, 7),
    valor(5, 8640, 1080, 5),
    valor(6, 8640, 1500, 6),
    valor(7, 3360, 1080, 1),
}};

// A label is 255 high and a box 285, so 15 more at the top centres the text on its box.
Etiqueta texto(const char* caption, int left, int top, int width) {
    return {nullptr, caption, {left, top + 15, width, 255}};
}
Etiqueta letra(const char* caption, int left, int top, int width = 360) {
    return {nullptr, caption, {left, top + 15, width, 255}, false, true, vbCenter};
}
Etiqueta monto(const char* nombre, int left, int top) { return figura(nombre, {left, top, 1455, 285}); }

// The letters are a legend for Calc2: A is Value(5), B is Value(6), C the subtotal and D Value(0).
// C already includes D, so [A+C-B-D] leaves the kinds without the rebate, and E is the compensated
// amount that also goes to Tr37_38B. A change to a formula in Calc2 needs its letters changed
// here.
const DeclaracionHoja kHoja{
    .nombre = "Dbx055",
    .caption = "Renta Presunta",
    .lugar = {0, 0, 10920, 7080},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {9240, 6240, 1215, 375}, RolBoton::AceptarGuarda, true},
                botonZK("BotonTope", "Tope Exención", {120, 6240, 2400, 375}, 3)},
    .etiquetas =
        {
            // Tipo de Renta Presunta
            texto("Bie. Raices Afe. a 1ª c/der. a Rebaja :", 240, 780, 3000),
            letra("[D]", 4830, 780),
            texto("Bie. Raices Afe. a 1ª s/der. a Rebaja :", 240, 1080, 3000),
            texto("Vehículos de Transporte :", 240, 1380, 3000),
            texto("Actividades Mineras :", 240, 1680, 3000),
            texto("Otras Rentas Presuntas :", 240, 1980, 3000),
            texto("Subtotal :", 240, 2280, 3000),
            monto("Total", 3360, 2280),
            letra("[C]", 4830, 2280),
            // Recibe de línea
            {nullptr, "04 Rentas Presuntas :", {5520, 780, 3000, 255}, false, true},
            texto("04 Rtas. Pres. de Bie. Raices :", 5520, 1080, 3000),
            letra("[A]", 10110, 1080),
            {nullptr, "04 Rtas. Pres. de Bie. Raices c/derecho :", {5520, 1515, 3090, 255}},
            letra("[B]", 10110, 1500),
            // Compensation
            texto("Contribuciones Pagadas :", 240, 3060, 3120),
            texto("Total Sin Compensar s/derecho :", 240, 3390, 3120),
            letra("[A+C-B-D]", 3360, 3390, 1020),
            monto("BieSD", 4440, 3390),
            texto("Total Sin Compensar c/derecho :", 240, 3720, 3120),
            letra("[B+D]", 3360, 3720, 1020),
            monto("BieCD", 4440, 3720),
            texto("Compensación c/Rtas. Efec. (Cód 643) :", 240, 4050, 4080),
            monto("Compensacion", 4440, 4050),
            texto("Total Compensado s/derecho :", 240, 4380, 3120),
            monto("CSD", 4440, 4380),
            texto("Total Compensado c/derecho :", 240, 4710, 3120),
            letra("[E]", 3360, 4710, 1020),
            monto("CCD", 4440, 4710),
            texto("Total Sin Compensar :", 6120, 3060, 2400),
            letra("[A] + [B] + [C]", 6120, 3390, 2400),
            monto("EstaLin", 8640, 3060),
            texto("Total Compensado :", 6120, 3720, 2400),
            monto("EstaLin2", 8640, 3720),
            {"Exento", nullptr, {8640, 4095, 1455, 255}, false, true, vbCenter},
            // Traspasa a línea
            texto("54, Cód. 188 :", 240, 5460, 7200),
            monto("Tr37_38", 8640, 5460),
            texto("51 Cód 19 Tot. Rta. Pres. por Bie. Raices c/der a Rebaja de Contribuciones :", 240, 5790,
                  7200),
            letra("[E]", 7560, 5790, 960),
            monto("Tr37_38B", 8640, 5790),
        },
    // Drawn around the controls, which stand on the window.
    .marcos = {{"Frame1", "Tipo de Renta Presunta", {120, 480, 5160, 2220}},
               {"Frame2", "Recibe de línea", {5400, 480, 5160, 1500}},
               {"Frame3", nullptr, {120, 2760, 10440, 2340}},
               {"Frame4", "Traspasa a línea:", {120, 5160, 10440, 1020}}},
};

}  // namespace worksheets::dbx055detail

namespace worksheets {

namespace d055 = dbx055detail;

Dbx055::Dbx055(QWidget* owner) : HojaCajas(d055::kHoja, d055::kCajas, owner) {
    BotonTope = declarado<BtnZK>("BotonTope");
}

bool Dbx055::esPersona() const { return gTributaComoPersona != 0; }

// Loads the boxes first and calculates last, since Calc works from what they show. The two sides
// of the sheet exclude each other: a person's amounts arrive in boxes 5 and 6, anyone else's in
// the kinds on the left.
void Dbx055::TVDbx055() {
    // The caption is the line header.
    setWindowTitle(linea->Caption());
    if (esPersona()) {
        // The kinds come from line 4: their boxes are not loaded and store 0.
        for (int i : {0, 7, 1, 2, 3}) {
            Value(i)->setText(QString());
            DeshabilitaCaja(*Value(i));
        }
    } else {
        for (int i : {0, 7, 1, 2, 3}) escribir(i, detalleOCero(d055::kDetalle[i], d055::kGrupo));
        // Boxes 5 and 6 are closed here but still loaded below, so a stored amount in them counts
        // in the sums.
        DeshabilitaCaja(*Value(5));
        DeshabilitaCaja(*Value(6));
    }
    for (int i : {4, 5, 6}) escribir(i, detalleOCero(d055::kDetalle[i], d055::kGrupo));
    Value(d055::kContribuciones)->setEnabled(false);
    // Calc does not work this figure out: it comes from the store and changes only when a child
    // worksheet returns contributions.
    mostrarMonto(*mostrado("Tr37_38"), detalleOCero("Tr37_38", d055::kGrupo));
    mostrarMonto(*mostrado("Tr37_38B"), detalleOCero("Tr37_38B", d055::kGrupo));
    if (TotLin) mostrarMonto(*TotLin, codigoOCero(187));
    Calc();
}

void Dbx055::Calc() {
    if (!enMarcha()) return;
    // Must come before Calc2, which takes the subtotal back from this label rather than adding the
    // boxes again.
    mostrarMonto(*mostrado("Total"), valor(0) + valor(1) + valor(2) + valor(3) + valor(7));
    Calc2();
}

// Splits the income into the part without right to the rebate (sd) and the part with it (cd),
// takes the loss of code 643 off them, and leaves the net total in gTotalCompensado187. The loss
// counts only when the code is negative; its size is kept in resto as it is used up.
void Dbx055::Calc2() {
    auto v = [this](int i) { return valor(i); };
    const double perdida = codigoOCero(643);
    double resto = std::fabs(perdida);
    // Box 6 is the part of box 5 that has the rebate, so it is taken out here and added to cd
    // below. The result is held at zero if box 6 exceeds all the rest.
    double sd = v(5) + v(7) + v(1) + v(2) + v(3) - v(6);
    if (sd < 0) sd = 0;
    const double cd = v(0) + v(6);
    double csd = sd, ccd = cd;
    // The loss takes the total without right to the rebate first, then the one with it.
    if (perdida < 0) {
        // With sd 100 and cd 50, a loss of 120 uses up sd, leaves resto at 20 and brings cd down
        // to 30. A loss of 30 stops at sd, leaving 70, and cd stays at 50.
        if (resto - sd > 0) {
            csd = 0;
            resto -= sd;
        } else {
            csd = sd - resto;
            resto = 0;
        }
        ccd = resto - cd > 0 ? 0 : cd - resto;
    }
    mostrarMonto(*mostrado("BieSD"), sd);
    mostrarMonto(*mostrado("BieCD"), cd);
    mostrarMonto(*mostrado("CSD"), csd);
    mostrarMonto(*mostrado("CCD"), ccd);
    mostrarMonto(*mostrado("Tr37_38B"), ccd);
    gSubtotalLinea51Exencion = 0;
    // The global holds the total before the loss at first, for EstaLin, and is cut to the net
    // amount further down, for EstaLin2.
    gTotalCompensado187 = v(5) + montoDe(*mostrado("Total"));
    mostrarMonto(*mostrado("EstaLin"), gTotalCompensado187);
    // A positive code 643 is no loss: nothing is compensated and the total stays whole.
    if (perdida > 0) {
        mostrarMonto(*mostrado("Compensacion"), 0, Blanco::Ninguno);
    } else {
        mostrarMonto(*mostrado("Compensacion"), std::fabs(perdida));
        const double neto = gTotalCompensado187 - std::fabs(perdida);
        // A loss greater than the income leaves zero: 150 against a loss of 200 gives 0, not -50.
        gTotalCompensado187 = neto < 0 ? 0 : neto;
    }
    gNoRecibeLinea9Exencion = QStringLiteral("SI");
    if (TipoContrib7BajoLimite()) {
        gBajoLimiteUtaExencion = QStringLiteral("SI");
        // Only the label shows zero for an exempt taxpayer. gTotalCompensado187 keeps its amount,
        // which is what BotonTope_Click passes on.
        mostrarMonto(*mostrado("EstaLin2"), 0, Blanco::Ninguno);
        mostrado("Exento")->setCaption(QStringLiteral("EXENTO"));
    } else {
        gBajoLimiteUtaExencion = QStringLiteral("NO");
        mostrarMonto(*mostrado("EstaLin2"), gTotalCompensado187);
        mostrado("Exento")->setCaption(QString());
    }
}

// Opens the worksheet behind a box and brings its results back. For the boxes of the kinds a
// cancelled worksheet changes nothing; the final Calc runs in every case.
void Dbx055::abrirHijaCaja(int i) {
    // The contributions go to box 4 and to the code 188 transfer together, so that the two show
    // the same amount.
    auto contribuciones = [this](double monto) {
        escribir(d055::kContribuciones, monto);
        mostrarMonto(*mostrado("Tr37_38"), valor(d055::kContribuciones));
    };
    switch (i) {
        case 0:
        case 4:  // shown disabled: it takes no click
        case 7: {
            // The real-estate worksheet takes off the contributions it loaded itself: the amount goes in
            // as it stands and comes back whole.
            const auto r = abrirHoja<ResultadoDbx082>(
                QStringLiteral("Dbx082"), this,
                {{QStringLiteral("gContribucionesBienesRaices"), valor(d055::kContribuciones)}});
            if (!r.aceptado) break;
            // One worksheet feeds both real-estate boxes, with and without the rebate, so a click
            // on either one rewrites the two.
            escribir(0, r.gBaseBienesRaicesConRebaja);
            escribir(7, r.gBaseBienesRaicesSinRebaja);
            contribuciones(r.gContribucionesBienesRaices);
            break;
        }
        case 1: {
            const auto r =
                abrirHoja<ResultadoDbx007>(QStringLiteral("Dbx007"), this,
                                           {{QStringLiteral("gIduVehiculos"), QStringLiteral("37")},
                                            {QStringLiteral("gOrigenVehiculos"), 2}});
            if (!r.aceptado) break;
            escribir(1, r.gRentaVehiculos);
            // A first element of -1 means there are no contributions to take, and box 4 keeps its
            // amount. Otherwise the three parts replace it: 100, 50 and 0 give 150.
            if (r.gContribVehiculos[0] != -1)
                contribuciones(r.gContribVehiculos[0] + r.gContribVehiculos[1] + r.gContribVehiculos[2]);
            break;
        }
        case 2:
            // Origin 2 makes the mining sheet hide its credit, and only the income is taken from
            // what it hands back. The amounts are read inside the callback, while the form is at
            // hand, and only if it was accepted.
            abrirHija(QStringLiteral("Dbx008"),
                      {{QStringLiteral("gPrefijoMineria"), QStringLiteral("37")},
                       {QStringLiteral("gOrigenMineria"), 2}},
                      [&](platform::forms::Form& f) {
                          auto* h = dynamic_cast<Hoja*>(&f);
                          if (h && h->Aceptada())
                              escribir(2, montoDevuelto(h->valoresDevueltos(), "gRentaAfectaMineria"));
                      });
            break;
        case 5:
        case 6:
            abrirHija(QStringLiteral("Dbx005"), {}, {});
            // Both boxes are read again from the store, not from the child sheet, and this happens
            // whether it was accepted or not.
            escribir(5, detalleOCero("Tr04_37", d055::kGrupo));
            escribir(6, detalleOCero("Tr04_37B", d055::kGrupo));
            break;
        default:
            // Other presumed income opens nothing.
            break;
    }
    Calc();
}

void Dbx055::BotonTope_Click() {
    // Recalculates first, because the globals handed over below are set by Calc2 and must match
    // the boxes on screen.
    Calc();
    abrirHija(QStringLiteral("Dbx117"),
              {{QStringLiteral("gSubtotalLinea51Exencion"), gSubtotalLinea51Exencion},
               {QStringLiteral("gTotalCompensado187"), gTotalCompensado187},
               {QStringLiteral("gBajoLimiteUtaExencion"), gBajoLimiteUtaExencion},
               {QStringLiteral("gNoRecibeLinea9Exencion"), gNoRecibeLinea9Exencion}},
              {});
}

// Boxes 5 and 6 are left out because this sheet only reads them. After the first failure the
// remaining values are skipped and the sheet reports that it did not save.
bool Dbx055::GrDbx055() {
    auto guardar = [](const char* nombre, double v) {
        return GuardarDetalle(QString::fromLatin1(nombre), d055::kGrupo,
                              QString::number(std::round(v), 'f', 0), 1);
    };
    bool ok = true;
    for (int i : {0, 7, 1, 2, 3, 4}) ok = ok && guardar(d055::kDetalle[i], valor(i));
    ok = ok && guardar("Tr37_38", montoDe(*mostrado("Tr37_38"))) &&
         guardar("Tr37_38B", montoDe(*mostrado("Tr37_38B")));
    // Code 187 is recalculated only once all the details are stored, so a partial save does not
    // reach it.
    if (ok) CalcCod187();
    return ok;
}

void Dbx055::alPulsar(const QString& nombre, int) {
    if (nombre == u"BotonTope") BotonTope_Click();
}

}  // namespace worksheets
