/*
 * Works out the presumed income and the credit of transport vehicles kept in two lists, taxis and
 * others, which differ in the rebate taken from their appraisal. A change of list or of totals
 * ends in Calc, which shows the figures of the list on screen. rentaDe gives the income of either
 * list, and both Calc and the final GrDbx007 use it, the latter to hand back the two lists' joint
 * income and credit.
 */
#include "worksheets/presumed_income/Dbx007.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"

namespace worksheets::dbx007detail {

// The values index g.columnas in grilla(), so both must keep the same order.
enum Col { kItem = 0, kMarca = 1, kAnio = 2, kInscripcion = 3, kDescripcion = 4, kTasacion = 5 };

const char* const kTipos[] = {"TAXI", "OTRO"};
// Runs parallel to kTipos and to the captions of kGrillas. trasCambioGrilla writes the same
// percentages as text, so a new rate has to be changed there too.
constexpr double kRebaja[] = {30, 0};  // percent of the appraisal, by kind
constexpr int kOrigenLinea54 = 2;

const ConjuntoFilas kFilas{"EDA05", {"IDU", "TIPOVEHI"}, "NUMITEM", Numeracion::Constante};

// The frames (declared below).
constexpr int kRentaAfecta = 1, kCredito = 2;

Etiqueta centrada(const char* nombre, const char* caption, Twips lugar, int marco, int indice = -1) {
    return {.nombre = nombre,
            .caption = caption,
            .lugar = lugar,
            .alineacion = vbCenter,
            .indice = indice,
            .marco = marco};
}
Etiqueta monto(const char* nombre, int left, int marco, int width = 1455) {
    return figura(nombre, {left, 540, width, 285}, -1, marco);
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx007",
    .caption = "Vehículos de Transporte",
    .lugar = {0, 0, 7440, 6840},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {6000, 5880, 1215, 375}, RolBoton::AceptarGuarda, true},
                // A caption longer than the image buttons take.
                {.nombre = "ActTrans",
                 .caption = "Bienes Raices Act. Transporte...",
                 .lugar = {120, 5880, 3240, 375},
                 .aspecto = AspectoBoton::Comun}},
    .etiquetas =
        {
            {"Label1", "Tipo:", {120, 540, 600, 255}, false, true},
            {"Label2", "Total :", {3720, 3435, 1260, 255}, false, true, vbRightJustify},
            centrada(nullptr, "Tasación", {120, 240, 1455, 255}, kRentaAfecta),
            centrada(nullptr, "Rebaja", {1680, 240, 2055, 255}, kRentaAfecta),
            centrada(nullptr, "Base", {3840, 240, 1455, 255}, kRentaAfecta),
            centrada(nullptr, "Renta Afecta (10%)", {5400, 240, 1560, 255}, kRentaAfecta),
            monto("Tasacion", 120, kRentaAfecta),
            monto("PorcReb", 1680, kRentaAfecta, 540),
            monto("MonReb", 2280, kRentaAfecta),
            monto("MBase", 3840, kRentaAfecta),
            monto("RenAfe", 5400, kRentaAfecta, 1560),
            // Label3(2): the rate, written at load.
            centrada("Label3", nullptr, {120, 240, 1800, 255}, kCredito, 2),
            centrada(nullptr, "Contrib. Obligadas", {2520, 240, 1800, 255}, kCredito),
            centrada(nullptr, "Crédito", {4920, 240, 1800, 255}, kCredito),
            monto("PorRta", 120, kCredito, 1800),
            monto("Obligadas", 2520, kCredito, 1800),
            monto("Cred15", 4920, kCredito, 1800),
        },
    .marcos = {{"Frame3D1", "Determinación Renta Afecta", {120, 3840, 7080, 960}, kRentaAfecta},
               {"Frame1a", "Crédito Impuesto 1ª Cat.", {120, 4860, 7080, 960}, kCredito}},
};

DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"    Marca y Modelo ", "    Marca y Modelo ", 1600, TipoColumna::Texto, "MARCA", 20},
        {"Año  ", "Año  ", 500, TipoColumna::Texto, "ANIO", 4},
        {"   Inscripción", "   Inscripción", 1240, TipoColumna::Texto, "INSCRIP", 10},
        {"      Descripción", "      Descripción", 1600, TipoColumna::Texto, "DESCRIP", 15},
        {"Tasación        ", "Tasación        ", 1455, TipoColumna::Monto, "TASACION", 0, true},
    };
    g.filas = &kFilas;
    g.grilla = {120, 900, 7080, 2400};
    g.editor = {120, 3420, 2400, 285};
    g.calculadora = true;
    g.teclaEsClic = true;
    // A stored negative appraisal is shown, totalled and saved again as its absolute value.
    g.absolutoAlCargar = {{kTasacion}, {kTasacion}};
    return g;
}

const DeclaracionGrilla& declaracion() {
    static const DeclaracionGrilla g = grilla();
    return g;
}

const DeclaracionGrillas kGrillas{{"Taxis y Colectivos", "Otros de Pasajeros y Carga"},
                                  {720, 480, 3000, 315}};

// The amount as the window shows it, in whole pesos: what the next step of the computation takes.
double mostrado(double v) { return platform::basic::amountReadBack(v); }

}  // namespace worksheets::dbx007detail

namespace worksheets {

namespace d007 = dbx007detail;

using platform::forms::Frame;

Dbx007::Dbx007(QWidget* owner) : HojaGrillas(d007::kHoja, d007::declaracion(), d007::kGrillas, owner) {
    valoresTrasCancelar = true;
    Frame1a = declarado<Frame>("Frame1a");
    Tasacion = etiqueta("Tasacion");
    PorcReb = etiqueta("PorcReb");
    MonReb = etiqueta("MonReb");
    MBase = etiqueta("MBase");
    RenAfe = etiqueta("RenAfe");
    Label3 = etiqueta("Label3", 2);
    PorRta = etiqueta("PorRta");
    Obligadas = etiqueta("Obligadas");
    Cred15 = etiqueta("Cred15");
    ActTrans = declarado<platform::forms::CommandButton>("ActTrans");
}

const DeclaracionGrilla& Dbx007::declaracionGrilla() { return d007::declaracion(); }

// Falls back to "04" when the opener gave no key; valoresClaveDe pairs it with the kind, in the
// order of the key fields of kFilas.
QString Dbx007::idu() const {
    const QString v = propiedad(QStringLiteral("gIduVehiculos")).toString();
    return v.isEmpty() ? QStringLiteral("04") : v;
}

QVariantList Dbx007::valoresClaveDe(int i) const { return {idu(), QString::fromLatin1(d007::kTipos[i])}; }

void Dbx007::TVDbx007() {
    Label3->setCaption(gTasaIdpcTexto + QStringLiteral("% Renta Afecta"));
    mostrarMonto(*Obligadas, 0, Blanco::Ninguno);
    // The credit frame is 960 twips high, so hiding it moves both buttons up by that much, from
    // 5880 to 4920, and shortens the window from 6840 to 5880.
    if (propiedad(QStringLiteral("gOrigenVehiculos")).toInt() == d007::kOrigenLinea54) {
        // From line 54 the credit is not asked for.
        Frame1a->setVisible(false);
        boton(QStringLiteral("Ok"))->setTop(4920);
        ActTrans->setTop(4920);
        setHeight(5880);
    }
    // The argument is not used; the call writes the rebate percentage for the list on screen and
    // makes the first calculation, which reads the Obligadas label set to 0 above.
    trasCambioGrilla(0);
}

void Dbx007::trasCambioGrilla(int) {
    PorcReb->setCaption(grillaActual() == 0 ? QStringLiteral("30.") : QStringLiteral("0."));
    Calc();
}

void Dbx007::trasTotales(Grilla&) { Calc(); }

// Gives the appraisal of either list without switching to it. For the list not shown the rows are
// added one by one, leaving out the marked ones.
double Dbx007::tasacionDe(int k) const {
    // The list on screen: its column's total, which a load of many rows gives without reading them all.
    if (k == grillaActual()) return grillaUnica().sumaColumna(d007::kTasacion);
    double tasacion = 0;
    const int marca = columnaMarca();
    for (int i = 0; i < filasDe(k); ++i)
        if (celdaDe(k, i, marca).trimmed().isEmpty()) tasacion += montoCeldaDe(k, i, d007::kTasacion);
    return tasacion;
}

// Each step starts from the whole-peso amount the window would show, so the result agrees with the
// labels. Taxis appraised at 10,000,000 have a rebate of 3,000,000, a base of 7,000,000 and an
// income of 700,000; other vehicles have no rebate and reach 1,000,000.
double Dbx007::rentaDe(int k) const {
    const double tasacion = tasacionDe(k);
    const double rebaja = d007::mostrado(d007::kRebaja[k] * tasacion / 100);
    return Redondear(d007::mostrado(tasacion - rebaja) * 0.1, 0);
}

// Does nothing until enMarcha() holds and the totals exist. The credit is read back from the
// PorRta label: an income of 700,000 shows 175,000 there, and contributions above that leave a
// credit of 0.
void Dbx007::Calc() {
    if (!enMarcha() || Total.empty()) return;
    const int k = grillaActual();
    // The appraisal the column's total shows: the rows of the list on screen not marked.
    const double tasacion = d007::mostrado(tasacionDe(k));
    mostrarMonto(*Tasacion, tasacion);
    const double rebaja = d007::mostrado(d007::kRebaja[k] * tasacion / 100);
    mostrarMonto(*MonReb, rebaja);
    mostrarMonto(*MBase, tasacion - rebaja);
    const double renta = rentaDe(k);
    mostrarMonto(*RenAfe, renta);
    mostrarMonto(*PorRta, renta * 0.25);
    const double credito = montoDe(*PorRta) - montoDe(*Obligadas);
    mostrarMonto(*Cred15, credito < 0 ? 0 : credito);
}

// Acts on the year column alone and accepts a blank. The sign is dropped and the number rewritten
// without leading zeros, so a value of -1998 is kept as 1998, while 98 has two digits: it is
// refused and the cell emptied.
void Dbx007::pasoFila(Grilla& g, int fila) {
    if (g.estado.Columna != d007::kAnio) return;
    const QString anio = g.GrPartic->TextMatrix(fila, d007::kAnio).trimmed();
    if (anio.isEmpty()) return;
    // The year is kept as the plain digits of its number.
    const qint64 n = platform::basic::clampedInt64(std::fabs(ValorMonto(anio)));
    if (QString::number(n).size() == 4) {
        g.GrPartic->setTextMatrix(fila, d007::kAnio, QString::number(n));
        return;
    }
    aviso(QStringLiteral("El año ingresado debe tener 4 dígitos. Reintente por favor."));
    g.GrPartic->setTextMatrix(fila, d007::kAnio, QString());
}

// The transport activity's real estate: no part of the system keeps its contributions, so the
// button brings in none and leaves nothing to rebate from the credit.
void Dbx007::ActTrans_Click() {
    resultado.gContribVehiculos = {0, 0, 0};
    mostrarMonto(*Obligadas, 0);
    Calc();
}

// Adds both lists, whereas the labels show one. Incomes of 700,000 and 300,000 give 1,000,000 and
// a quarter of 250,000, from which the obligated contributions are taken once for the two lists
// together; the credit does not go below 0.
bool Dbx007::GrDbx007() {
    // The rows of both kinds were written by the frame.
    resultado.gRentaVehiculos = rentaDe(0) + rentaDe(1);
    const double credito = resultado.gRentaVehiculos * 0.25 - montoDe(*Obligadas);
    resultado.gCreditoVehiculos = credito < 0 ? 0 : credito;
    return true;
}

void Dbx007::alPulsar(const QString& nombre, int) {
    if (nombre == u"ActTrans") ActTrans_Click();
}

}  // namespace worksheets
