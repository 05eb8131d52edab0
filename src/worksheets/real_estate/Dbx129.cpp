/*
 * Runs an entry sheet where each month has a dividend, a count of the year's instalments and a
 * count of late ones, and the loan has a period and a month. The constants describe the layout,
 * the stored row and the controls, and HojaMesInstitucion works from them; the class adds what
 * concerns the counts and the loan's date. A row comes in through cargarPropio, which turns stored
 * codes into list positions, and goes out through completarPropio, which does the reverse. Keys
 * and box exits are checked during typing, the sheet as a whole in ValidaDatos. The period has to
 * be set before the month, because choosing it rebuilds the month list.
 */
#include "worksheets/real_estate/Dbx129.h"

#include <cmath>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/Mensajes.h"

namespace worksheets::dbx129detail {

// Month m sits at kTop + m * kPaso: January at 2460, December at 5760, the totals at 6060. The
// other four are the left edges of the columns.
constexpr int kTop = 2460, kPaso = 300, kHist = 1260, kAct = 2700, kAnio = 4140, kAtr = 4905;

const DeclaracionModoMes kModo = modoDetalleEnCero(" Total registro totalizado");

const DeclaracionInstitucion kInstitucion{.tipoLista = "C740", .lista = "Dbx127"};

// Order matters here, as the code reads by position: MES is meses[0] and PPM meses[1], the extras
// follow the Extra enum, and clave gives its values in the order of the key columns.
const DeclaracionFilaMes kFila{
    .claves = {"TIVALMES", "NUMITEM"},
    .familias = {{"MES", 1}, {"PPM", 1, true}},
    .columnaAnual = 12,
    .cerosEnTotalizado = true,
    .extras = {"NUMCERTI", "INCRET", "CREDEX21"},
};
enum Extra { kCertificado = 0, kIncret = 1, kCredex21 = 2 };

// The first key value is fixed, so the item alone tells one institution's row from another's.
QVariantList clave(const QString& item) { return {QStringLiteral("DFL200"), item}; }

// Constants of a file are initialised in the order written, so this one stays below the
// declarations it takes and above kCajas, kMesDbx129 and kHoja, which are built from it.
const DeclaracionMesInstitucion kMes{
    .modo = kModo,
    .institucion = kInstitucion,
    .fila = kFila,
    .clave = clave,
    .tipoLista = "C740",
    .sinInstitucion = "Seleccione el Banco ó la Institución Financiera antes de ingresar datos.",
    .primeraDeLaListaSinItem = true,
    .largoCertificado = 6,
    .topMes = kTop,
    .leftTitulo = 120,
    .leftAct = kAct,
    .pasoMes = kPaso,
    .indiceTotales = 19,
    .detalleArriba = true,
    .lugarCompany = {120, 600, 3075, 315},
    .lugarEmpre = {3195, 570, 375, 375},
    .lugarDetalleArriba = {765, 1500, 1455, 375},  // clear of the caption over it
    .izquierdaOk = 3090,
    .tabOk = 39,  // after the months' boxes
};

// Tab order: Certif, the two lists, then each month's amount and counts.
const DeclaracionCajas kCajas = [] {
    DeclaracionCajas d;
    d.cajas.push_back({.nombre = "Certif",
                       .indice = -1,
                       .lugar = {3630, 600, 1335, 315},
                       .tipo = TipoCaja::Texto,
                       .tabIndex = 0});
    // Three tab stops a month, after Certif (0) and the two lists (1 and 2): January takes 3 to 5,
    // December 36 to 38, which is why tabOk is 39.
    for (int m = 0; m < 12; ++m) {
        const int top = kTop + m * kPaso;
        d.cajas.push_back({.nombre = "Hist",
                           .indice = m,
                           .lugar = {kHist, top, 1455, 315},
                           .tipo = TipoCaja::Monto,
                           .tabIndex = 3 + 3 * m,
                           .teclado = Teclado::Monto});
        d.cajas.push_back({.nombre = "CuoAnio",
                           .indice = m,
                           .lugar = {kAnio, top, 780, 315},
                           .tipo = TipoCaja::Texto,
                           .tabIndex = 4 + 3 * m});
        d.cajas.push_back({.nombre = "CuoAtr",
                           .indice = m,
                           .lugar = {kAtr, top, 780, 315},
                           .tipo = TipoCaja::Texto,
                           .tabIndex = 5 + 3 * m});
    }
    d.cajas.push_back(cajaInstitucion(kMes));
    return d;
}();

// The headings here use the indices 0 and 13 to 18 of lblMeses, and kMes gives 19 to the totals. A
// new heading needs an index of its own, since cargar finds number 15 that way to write its
// caption.
Etiqueta titulo(const char* caption, int indice, Twips lugar) {
    return {"lblMeses", caption, lugar, true, true, vbCenter, indice};
}

// The month part of both mortgage worksheets, with the instalment counts of each month and their
// totals.
const DeclaracionMes kMesDbx129 = [] {
    const int abajo = kTop + 12 * kPaso;
    const auto total = [abajo](const char* nombre, int izquierda) {
        return EtiquetaMes{{.nombre = nombre,
                            .caption = "0 ",
                            .lugar = {izquierda, abajo, 780, 255},
                            .alineacion = vbRightJustify},
                           EnModo::Detalle};
    };
    return mesInstitucion(kMes, kCajas,
                          {{"CuoAnio", TipoColumnaMes::Cajas}, {"CuoAtr", TipoColumnaMes::Cajas}},
                          {total("TotAnio", kAnio), total("TotAtr", kAtr)});
}();

const DeclaracionHoja kHoja{
    .nombre = "Dbx129",
    .caption = "Dividendos Hipotecarios con Tope",
    .lugar = {0, 0, 5900, 7600},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = botonesMesInstitucion(kMes),
    .etiquetas =
        {
            {"Label1", "Institución :", {120, 360, 1500, 255}, false, true, vbLeftJustify, 0},
            {"Label1", "Certificado Nº :", {3630, 360, 1500, 255}, false, true, vbLeftJustify, 1},
            {"Label", "Período en que contrajo", {120, 990, 1800, 255}, false, false, vbLeftJustify, 1},
            {"Label", "obligación hipotecaria :", {120, 1230, 1800, 255}, false, false, vbLeftJustify, 0},
            titulo("Mes del Pago", 0, {120, 1980, 1080, 480}),
            titulo(nullptr, 15, {kHist, 1980, 2895, 255}),
            titulo("Número Cuotas", 16, {kAnio, 1980, 1545, 255}),
            titulo("Valor Histórico", 13, {kHist, 2220, 1455, 255}),
            titulo("Valor Actualizado", 14, {kAct, 2220, 1455, 255}),
            titulo("Del Año", 17, {kAnio, 2220, 780, 255}),
            titulo("Atrasadas", 18, {kAtr, 2220, 780, 255}),
        },
    // The period and month the loan was taken in, after the certificate; the months follow the period.
    .elecciones =
        {{.nombre = "cmbAnio",
          .tipo = TipoEleccion::Combo,
          .lugar = {1980, 1070, 1335, 315},
          .tabIndex = 1,
          .items = {"1999", "2000", "2000/2001"}},
         {.nombre = "cmbMes", .tipo = TipoEleccion::Combo, .lugar = {3420, 1070, 1545, 315}, .tabIndex = 2}},
    .contextoAyuda = 980,
};

// The months of a period's list, in list order (1 = January).
std::vector<int> mesesDe(int periodo) {
    // Each period covers a different run of months: June to December 1999, January to September
    // 2000, October 2000 to June 2001. codigoMes and indicesDe do the same mapping by arithmetic,
    // so a change in these lists has to be made in both.
    switch (periodo) {
        case 0:
            return {6, 7, 8, 9, 10, 11, 12};
        case 1:
            return {1, 2, 3, 4, 5, 6, 7, 8, 9};
        case 2:
            return {10, 11, 12, 1, 2, 3, 4, 5, 6};
        default:
            return {};
    }
}

// Pads with zeros but does not cut: 5 gives "05", 0 gives "00" and 123 stays "123".
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace worksheets::dbx129detail

namespace worksheets {

using namespace platform::forms;

Dbx129::Dbx129(QWidget* owner)
    : HojaMesInstitucion(dbx129detail::kHoja, dbx129detail::kCajas, dbx129detail::kMesDbx129,
                         dbx129detail::kMes, owner) {
    // The names must match those in kCajas, kMesDbx129 and kHoja letter by letter, as the controls
    // are looked up by them.
    cuoAnio_ = cajasDe<12>("CuoAnio");
    cuoAtr_ = cajasDe<12>("CuoAtr");
    TotAnio = etiquetaMes("TotAnio");
    TotAtr = etiquetaMes("TotAtr");
    cmbAnio = declarado<ComboBox>("cmbAnio");
    cmbMes = declarado<ComboBox>("cmbMes");
}

void Dbx129::cargar() {
    // The counts take two digits, right-aligned.
    for (int m = 0; m < 12; ++m)
        for (TextBox* t : {CuoAnio(m), CuoAtr(m)}) {
            t->setMaxLength(2);
            t->setAlignment(vbRightJustify);
        }
    cmbAnio->setListIndex(-1);
    etiqueta("lblMeses", 15)->setCaption(QStringLiteral("Dividendos Año ") + gAnioAnteriorTxt);
    // Comes after the period is cleared above, so that a selection made while the base loads is
    // not wiped.
    HojaMesInstitucion::cargar();
}

void Dbx129::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"cmbAnio")
        cmbAnio_Click();
    else
        HojaMesInstitucion::alPulsar(nombre, indice);
}

// Turns a list position into the calendar month that is stored. With a period chosen but no month,
// the code is one that indicesDe turns back into -1: 5, 0 or -3 according to the period.
double Dbx129::codigoMes(int periodo, int mes) {
    switch (periodo) {
        case 0:
            return mes >= 0 ? mes + 6 : 5;
        case 1:
            return mes >= 0 ? mes + 1 : 0;
        case 2:
            // The list starts in October: positions 0 to 2 give 10 to 12, and 3 to 8 give 1 to 6.
            // Position 3, January, is stored as 1.
            return mes < 0 ? -3 : mes <= 2 ? mes + 10 : mes - 2;
        default:
            return -1;
    }
}

// The reverse of codigoMes for a chosen period. The month position may fall outside the list when
// the stored code does not belong to the period; cargarPropio checks it before use.
std::pair<int, int> Dbx129::indicesDe(const QVariant& credex21, double incret) {
    if (credex21.isNull()) return {-1, -1};
    const int n = int(incret);
    switch (int(credex21.toDouble())) {
        case 0:
            // June is position 0, so code 8 gives 2, August, and code 5 gives -1, no month.
            return {0, n >= 0 ? n - 6 : 0};
        case 1:
            return {1, n - 1};
        case 2:
            // October to December lead the list: 11 gives 1, while 1 gives 3 and -3 gives -1.
            return {2, n >= 10 && n <= 12 ? n - 10 : n + 2};
        default:
            return {-1, -1};
    }
}

void Dbx129::cmbAnio_Click() {
    cmbMes->Clear();
    for (int mes : dbx129detail::mesesDe(cmbAnio->ListIndex())) cmbMes->AddItem(NombreMes(mes));
    cmbMes->setListIndex(-1);
    // mesesActivos depends on the period, so the sheet is recalculated whenever it changes.
    Calc();
}

void Dbx129::cargarPropio(const FilaMes& f) {
    namespace d = dbx129detail;
    const auto [periodo, mes] =
        indicesDe(f.extras.value(d::kCredex21), f.extras.value(d::kIncret).toDouble());
    cmbAnio->setListIndex(periodo);
    // Fills the month list for the period just set. It also clears the month, so the stored month
    // can only be selected afterwards.
    cmbAnio_Click();
    cmbMes->setListIndex(mes >= 0 && mes < cmbMes->ListCount() ? mes : -1);
    for (int m = 0; m < 12; ++m) {
        const auto [anio, atr] = desempaquetarCuotas(f.meses[1][size_t(m)]);
        // A count of zero shows as an empty box, the same form salirCuota leaves.
        CuoAnio(m)->setText(anio ? d::dosDigitos(anio) : QString());
        CuoAtr(m)->setText(atr ? d::dosDigitos(atr) : QString());
    }
}

void Dbx129::completarPropio(FilaMes& f) const {
    std::array<double, 12> cuotas{};
    for (int m = 0; m < 12; ++m)
        cuotas[size_t(m)] = empaquetarCuotas(int(montoCaja(CuoAnio(m))), int(montoCaja(CuoAtr(m))));
    // Position 1 is the PPM family: each month's two counts travel packed in a single number.
    f.meses[1] = cuotas;
    const int periodo = cmbAnio->ListIndex();
    // The codes as plain whole numbers, after the certificate.
    f.extras << codigoMes(periodo, cmbMes->ListIndex()) << codigoPeriodo(periodo);
}

// Returns the year's count first and the late one second; callers unpack the pair by position.
std::pair<double, double> Dbx129::cuotasDelAnio() const {
    double anio = 0, atr = 0;
    for (int m = 0; m < 12; ++m) {
        anio += montoCaja(CuoAnio(m));
        atr += montoCaja(CuoAtr(m));
    }
    return {anio, atr};
}

void Dbx129::limpiarPropio() {
    for (int m = 0; m < 12; ++m) {
        CuoAnio(m)->setText(QString());
        CuoAtr(m)->setText(QString());
    }
    cmbAnio->setListIndex(-1);
    // The months belong to a period, so with none chosen the list is left empty.
    cmbMes->Clear();
    cmbMes->setListIndex(-1);
}

void Dbx129::calcPropio() {
    const auto [anio, atr] = cuotasDelAnio();
    // The trailing space keeps the figure off the right edge, as in the "0 " the label starts
    // with.
    TotAnio->setCaption(dbx129detail::dosDigitos(int(anio)) + u' ');
    TotAtr->setCaption(dbx129detail::dosDigitos(int(atr)) + u' ');
}

// Nothing is typed into a month's amount before the loan's period and month are chosen.
void Dbx129::entrarCaja(int i) {
    // Forgets the refusal of the previous visit, so that a box entered again can give its warning
    // again.
    mesRechazado_ = -1;
    HojaMesInstitucion::entrarCaja(i);
}

bool Dbx129::teclaCaja(int i, int k) {
    // Boxes that are not a month's amount, and control keys such as Backspace, pass at once; Enter
    // goes on to the check.
    if (mesDeCaja(i) < 0 || (k < 32 && k != vbKeyReturn)) return true;
    const bool anio = cmbAnio->ListIndex() >= 0, mes = cmbMes->ListIndex() >= 0;
    if (anio && mes) return true;
    // A message on the first digit would take the digits typed after it: they are refused with one
    // beep and the month keeps its text; Enter says what is missing.
    int tecla = k;
    if (!platform::forms::teclaCajaQueAbre(*caja(i), i, mesRechazado_, tecla)) return false;
    aviso(QStringLiteral("Antes de ingresar cualquier dato, debe seleccionar ") +
          (!anio && !mes ? QStringLiteral("el año y el mes")
           : !anio       ? QStringLiteral("el año")
                         : QStringLiteral("el mes")) +
          QStringLiteral(" en que contrajo la obligación hipotecaria."));
    return false;
}

// Tidies and checks a count as its box is left. On false the box has been emptied and has the
// focus again, and nothing is recalculated.
bool Dbx129::salirCuota(TextBox& t) {
    const QString texto = t.Text().trimmed();
    const auto refusar = [&](const char* m) {
        aviso(QString::fromUtf8(m));
        t.setText(QString());
        t.SetFocus();
        return false;
    };
    if (!texto.isEmpty() && !platform::basic::IsNumeric(texto))
        return refusar("El valor ingresado debe ser numérico.");
    if (ValorMonto(texto) < 0) return refusar("El valor ingresado debe ser numérico y mayor que CERO.");
    if (!texto.isEmpty()) {
        // Brings the count to two digits: "5" becomes "005" and then "05", while "0" ends as "00"
        // and is shown empty. The two-character limit set in cargar means no typed digit is cut
        // off.
        const QString dos = (QStringLiteral("00") + texto).right(2);
        t.setText(dos == QLatin1String("00") ? QString() : dos);
    }
    Calc();
    return true;
}

bool Dbx129::salirCaja(int i) {
    // Count boxes are recognised by comparing pointers and get their own check; the rest keep the
    // base's.
    for (int m = 0; m < 12; ++m)
        if (caja(i) == CuoAnio(m) || caja(i) == CuoAtr(m)) return salirCuota(*caja(i));
    return HojaMesInstitucion::salirCaja(i);
}

// Returns false even after an institution is picked in the chooser, so the user has to accept
// again.
bool Dbx129::ValidaDatos() {
    if (institucion.item.isEmpty()) {
        MostrarMensaje(15);  // the list is of institutions, not companies
        elegirInstitucion();
        return false;
    }
    return revisar();
}

bool Dbx129::revisar() {
    const auto rehusar = [this](const QString& m) {
        aviso(m);
        return false;
    };
    // The limit applies to each kind separately and to the sum of the months: 12 of the year plus
    // 12 late ones pass, 13 of either do not.
    const auto [anio, atr] = cuotasDelAnio();
    if (anio > 12)
        return rehusar(
            QStringLiteral("Recuerde que el número máximo de cuotas pagadas del año a rebajar corresponden a "
                           "12. Usted deberá modificar el ingreso."));
    if (atr > 12)
        return rehusar(
            QStringLiteral("Recuerde que el número máximo de cuotas pagadas atrasadas a rebajar corresponden "
                           "a 12. Usted deberá modificar el ingreso."));
    const double act = montoDe(*TotAct);
    if (act != 0 && anio + atr == 0)
        return rehusar(QStringLiteral("El número de cuotas a rebajar debe ser MAYOR que cero."));
    // In totalised mode the year's figures sit in December's boxes, so only position 11 is
    // checked. Otherwise each month needs both an amount and a count, or neither.
    for (int m = modo->totalizado() ? 11 : 0; m < 12; ++m) {
        const double h = montoCaja(Hist(m));
        const bool cuotas = montoCaja(CuoAnio(m)) > 0 || montoCaja(CuoAtr(m)) > 0;
        const QString mes = NombreMes(m + 1);
        if (h > 0 && !cuotas)
            return rehusar(
                QStringLiteral("En el mes de ") + mes +
                QStringLiteral(
                    " ingresó un dividendo sin ingresar el número de cuotas (del año o atrasadas)."));
        if (h == 0 && cuotas)
            return rehusar(
                QStringLiteral("En el mes de ") + mes +
                QStringLiteral(
                    " ingresó el número de cuotas (del año o atrasadas) sin ingresar el dividendo."));
    }
    // The loan's date is required only when there is an updated amount, so a sheet without
    // dividends can be accepted without it.
    if (act > 0) {
        const bool conAnio = cmbAnio->ListIndex() >= 0, conMes = cmbMes->ListIndex() >= 0;
        if (!conAnio && !conMes)
            return rehusar(QStringLiteral(
                "Debe seleccionar el año y el mes en que contrajo la obligación hipotecaria."));
        if (!conAnio)
            return rehusar(
                QStringLiteral("Debe seleccionar el año en que contrajo la obligación hipotecaria."));
        if (!conMes)
            return rehusar(
                QStringLiteral("Debe seleccionar el mes en que contrajo la obligación hipotecaria."));
    }
    return true;
}

}  // namespace worksheets
