#include "worksheets/provisional_payments/Dbx070.h"

#include <algorithm>
#include <cmath>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/WorksheetLook.h"
#include "engine/PPMRetenciones.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"

namespace worksheets::dbx070detail {

constexpr int kGrupo = 33, kGrupoOtros = 35;
constexpr int kCaja = 3600, kAncho = 1455, kAlto = 285;

// The frames: Dbx070's "2 UTM o Proporción" and "Traspasa a línea:"; Dbx074's "Recibe de línea" (1).
constexpr int kUtm = 1, kTraspaso = 2;

Etiqueta enMarco(const char* nombre, const char* caption, Twips lugar, int marco) {
    return {.nombre = nombre, .caption = caption, .lugar = lugar, .marco = marco};
}

// The floor's options TipImp(0) and TipImp(1).
Eleccion opcion(const char* caption, int i) {
    return {.nombre = "TipImp",
            .tipo = TipoEleccion::Opcion,
            .lugar = {120, 300 + i * 360, 2700, 255},
            .caption = caption,
            .indice = i,
            .marco = kUtm,
            .tabIndex = 3};
}

const DeclaracionCajas kCajas{{
    {.nombre = "MonAct",
     .indice = -1,
     .lugar = {kCaja, 990, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .destino = Destino::Detalle,
     .detalle = "PPMACT57",
     .grupo = kGrupo,
     .tabIndex = 1,
     .hija = "Dbx071"},
    {.nombre = "PPMPag",
     .indice = -1,
     .lugar = {kCaja, 1350, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .destino = Destino::Detalle,
     .detalle = "PPMPAG57",
     .grupo = kGrupo,
     .tabIndex = 2,
     .hija = "Dbx071"},
    {.nombre = "Proporcion",
     .indice = -1,
     .lugar = {3240, 660, kAncho, kAlto},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "PROP57",
     .grupo = kGrupo,
     .tabIndex = 4,
     .teclado = Teclado::Monto,
     .marco = kUtm},
}};

const DeclaracionHoja kHoja{
    .nombre = "Dbx070",
    .caption = "Talleres Artesanales",
    .lugar = {0, 0, 6300, 5460},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4680, 4500, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas =
        {
            {nullptr, "¿ Declara como Taller Artesanal  ?", {180, 600, 3300, 255}},
            {nullptr, "Monto Total PPM Obligatorios Actualizado :", {180, 1020, 3400, 255}},
            {nullptr, "PPM Pagados Actualizados :", {180, 1380, 3300, 255}},
            {nullptr, "Total de esta Línea :", {180, 3390, 3300, 255}},
            figura("UTMs", {3240, 300, kAncho, kAlto}, -1, kUtm),
            enMarco("Label4", "Meses de Actividad :", {480, 1050, 2400, 255}, kUtm),
            figura("Total", {3600, 3360, kAncho, kAlto}),
            enMarco("BrGl", "72 Pagos provisionales act.", {120, 300, 3000, 255}, kTraspaso),
            figura("Tr57_62", {3420, 270, kAncho, kAlto}, -1, kTraspaso),
        },
    // The answer and the months are filled at load.
    .elecciones =
        {
            {.nombre = "Values", .tipo = TipoEleccion::Combo, .lugar = {3600, 570, 1095, 315}, .tabIndex = 0},
            opcion("2 U.T.M.  :", 0),
            opcion("Proporción de las UTM :", 1),
            {.nombre = "Meses", .tipo = TipoEleccion::Combo, .lugar = {3240, 1020, 1095, 315}, .marco = kUtm,
             .tabIndex = 5},
        },
    .marcos = {{"Frame", "2 UTM o Proporción", {180, 1800, 5760, 1440}, kUtm},
               {"FrAcum", "Traspasa a línea:", {180, 3780, 5760, 660}, kTraspaso}},
};

const DeclaracionCajas kCajasDbx074{{
    {.nombre = "Tr57_62",
     .indice = -1,
     .lugar = {3960, 330, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .tabIndex = 0,
     .hija = "Dbx070",
     .marco = 1},
    {.nombre = "PagPrev",
     .indice = -1,
     .lugar = {4080, 1560, kAncho, kAlto},
     .tipo = TipoCaja::Apertura,
     .destino = Destino::Detalle,
     .detalle = "OTRPPM62",
     .grupo = kGrupoOtros,
     .tabIndex = 1,
     .hija = "Dbx184"},
    {.nombre = "RemIEAM",
     .indice = -1,
     .lugar = {4080, 1920, kAncho, kAlto},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "REMIEAM",
     .grupo = kGrupoOtros,
     .tabIndex = 2,
     .teclado = Teclado::Monto},
}};

const DeclaracionHoja kHojaDbx074{
    .nombre = "Dbx074",
    .caption = "Pagos Provisionales Mensuales",
    .lugar = {0, 0, 6300, 3300},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Cancel", "Aceptar", {4680, 2280, 1215, 375}, RolBoton::CancelarGuarda}},
    .etiquetas = {{nullptr, "Otros Pagos Provisionales Mensuales", {180, 1590, 3800, 255}},
                  {nullptr, "Remanente IEAM, Recuadro Nº 11", {180, 1950, 3800, 255}},
                  enMarco("Label1", "72 Impuesto Unico Talleres Artesanales :", {120, 360, 3700, 255}, 1)},
    .marcos = {{"Frame1", "Recibe de línea", {180, 480, 5760, 780}, 1}},
};

double utmDiciembre() { return std::fabs(gUtmMensual[11]); }

QString entero(double v) { return QString::number(v, 'f', 0); }

// The months of activity, chosen from the list or typed into it: a count the list shows as text. A
// typed count is taken within the runtime's integer range, the one the recalculation reads it in: the
// proportion of any count there is a figure, and twice the count never overflows.
int mesesDeActividad(const platform::forms::ComboBox& meses) {
    const QString mesesElegidos = meses.Text();
    return platform::basic::clampedInt(ValorMonto(mesesElegidos), -32768, 32767);
}

// The list's months, 1 to 11; 0 chooses none.
constexpr int kUltimoMes = 11;

// A stored month count the list cannot show is shown as the nearest it can (none below 1, the last
// month above it), and the user is told: the window stores what it shows.
QString avisoMeses(const QString& guardado, double meses, int mostrado) {
    if (meses >= 0 && meses < kUltimoMes + 1) return {};
    return QStringLiteral(
               "Los meses de actividad guardados (%1) no son de 1 a %2: la lista muestra %3, y eso se "
               "guarda al cerrar esta hoja.")
        .arg(guardado.trimmed(), QString::number(kUltimoMes),
             mostrado > 0 ? QString::number(mostrado) : QStringLiteral("ninguno"));
}

bool guardarDetalle(const char* nombre, int grupo, double v) {
    return GuardarDetalle(QString::fromLatin1(nombre), grupo, entero(v), 1);
}

}  // namespace worksheets::dbx070detail

namespace worksheets {

using namespace platform::forms;

Dbx070::Dbx070(QWidget* owner) : HojaCajas(dbx070detail::kHoja, dbx070detail::kCajas, owner) {
    MonAct = cajaDe("MonAct");
    PPMPag = cajaDe("PPMPag");
    Proporcion = cajaDe("Proporcion");
    Values = declarado<ComboBox>("Values");
    TipImp = declarados<OptionButton, 2>("TipImp");
    Meses = declarado<ComboBox>("Meses");
    UTMs = etiqueta("UTMs");
    Total = etiqueta("Total");
    BrGl = etiqueta("BrGl");
    Tr57_62 = etiqueta("Tr57_62");
}

void Dbx070::alPulsar(const QString& nombre, int) {
    if (nombre == u"Values")
        Logica(true);
    else if (nombre == u"TipImp")
        Logica();
    else if (nombre == u"Meses")
        Meses_Click();
}

void Dbx070::TVDbx070() {
    namespace d = dbx070detail;
    using platform::basic::clampedInt;
    cargando_ = true;
    Values->Clear();
    Values->AddItem(QStringLiteral("NO"));
    Values->AddItem(QStringLiteral("SI"));
    Meses->Clear();
    for (int n = 1; n <= d::kUltimoMes; ++n) Meses->AddItem(QStringLiteral(" %1").arg(n));
    const QString mesesGuardados = TraerDetalle(QStringLiteral("Meses57"), d::kGrupo);
    const double meses = ValorMonto(mesesGuardados);
    const int mesMostrado = clampedInt(meses, 0, d::kUltimoMes);
    Meses->setListIndex(mesMostrado - 1);
    // The flags are their whole part: any other than 0 is set.
    const bool proporcion = clampedInt(detalleOCero("MonProp57", d::kGrupo)) != 0;
    TipImp[0]->setValue(!proporcion);
    TipImp[1]->setValue(proporcion);
    mostrarMonto(*UTMs, 2 * d::utmDiciembre());
    mostrarMonto(*Tr57_62, detalleOCero("Tr57_62", d::kGrupo));
    Values->setListIndex(clampedInt(detalleOCero("SINO57", d::kGrupo)) != 0 ? 1 : 0);
    cargando_ = false;
    // With everything on screen: a stored "NO" with amounts shows disabled boxes and no message.
    guardia_ = false;
    Logica();
    guardia_ = true;
    if (const QString aviso = d::avisoMeses(mesesGuardados, meses, mesMostrado); !aviso.isEmpty())
        mensaje(aviso, platform::vbInformation);
}

double Dbx070::Piso() const { return TipImp[0]->Value() ? montoDe(*UTMs) : montoCaja(Proporcion); }

void Dbx070::Logica(bool cambiaCondicion) {
    if (cargando_) return;
    const double piso = Piso();
    if (Values->ListIndex() > 0) {
        MonAct->setEnabled(true);
        PPMPag->setEnabled(true);
        mostrarMonto(*Tr57_62, montoCaja(PPMPag));
        const double a = montoCaja(MonAct);
        mostrarMonto(*Total, a > piso ? a : piso);
        return;
    }
    // Only the user answering NO is told and taken back to SI; a stored NO with amounts recomputed
    // (a box left, an option chosen) shows them disabled, as the load does.
    if (cambiaCondicion && montoCaja(MonAct) != 0 && guardia_) {
        guardia_ = false;
        platform::Beep();
        mensaje(QStringLiteral("Usted tiene asociado detalles en el Total del Monto Actualizado PPM. Elimine estos "
                               "detalles antes de cambiar esta condición (¿ Declara como Taller Artesanal ?)."),
                platform::vbInformation);
        Values->setListIndex(1);
        guardia_ = true;
        return;
    }
    MonAct->setEnabled(false);
    PPMPag->setEnabled(false);
    mostrarMonto(*Tr57_62, 0);
    mostrarMonto(*Total, 0);
}

void Dbx070::Meses_Click() {
    if (cargando_) return;
    const int n = dbx070detail::mesesDeActividad(*Meses);
    ponerMonto(Proporcion, dbx070detail::utmDiciembre() * (2 * n) / 12);
}

void Dbx070::trasAceptarCaja(int i, int, double) {
    if (caja(i) == Proporcion) Logica();
}

// The detail's totals are already in MonAct and PPMPag when it was accepted; a cancelled detail
// leaves this worksheet's amounts as they were.
void Dbx070::trasHijaCaja(int /*i*/, bool aceptada) {
    if (!aceptada) return;
    mostrarMonto(*Tr57_62, montoCaja(PPMPag));
    Logica();
}

// PPMACT57, PPMPAG57 and PROP57 are the declared boxes, stored by the frame.
bool Dbx070::GrDbx070() {
    namespace d = dbx070detail;
    const double a = montoCaja(MonAct);
    const bool dosUtm = TipImp[0]->Value();
    const double piso = Piso();
    const bool si = Values->ListIndex() == 1;
    return d::guardarDetalle("MONPROP57", d::kGrupo, dosUtm ? 0 : 1) &&
           d::guardarDetalle("Meses57", d::kGrupo, d::mesesDeActividad(*Meses)) &&
           d::guardarDetalle("SINO57", d::kGrupo, std::max(Values->ListIndex(), 0)) &&
           d::guardarDetalle("Tr57_62", d::kGrupo, si ? montoCaja(PPMPag) : 0) &&
           GuardarCodigo(21, 1, si ? (a > piso ? a : piso) : 0);
}

Dbx074::Dbx074(QWidget* owner) : HojaCajas(dbx070detail::kHojaDbx074, dbx070detail::kCajasDbx074, owner) {
    Tr57_62 = cajaDe("Tr57_62");
    PagPrev = cajaDe("PagPrev");
    RemIEAM = cajaDe("RemIEAM");
}

// PagPrev (OTRPPM62) and RemIEAM are declared boxes; the remainder shown is code 829's.
void Dbx074::TVDbx074() {
    ponerMonto(Tr57_62, detalleOCero("TR57_62", dbx070detail::kGrupo));
    ponerMonto(RemIEAM, codigoOCero(829));
}

pages::Propiedades Dbx074::propiedadesHijaCaja(int /*i*/) const { return {}; }

void Dbx074::trasHijaCaja(int i, bool /*aceptada*/) {
    if (caja(i) == Tr57_62) ponerMonto(Tr57_62, detalleOCero("TR57_62", dbx070detail::kGrupo));
}

// The boxes are stored by the frame before this step; code 36 follows them.
bool Dbx074::GrDbx074() {
    CalcPPMCod36();
    return true;
}

}  // namespace worksheets
