/*
 * Edits the agricultural properties held as owner and as lessee, one list per kind, and works out
 * an appraisal, a presumed income and a credit for each. The figures of the list on screen live in
 * the labels and the other list's in TBira; SaveBira and mostrarBira move them when the list
 * changes. Row changes lead to SumAval and Calc, and accepted instalment dialogs fill the
 * contribution cells. On accepting, ValidaDatos checks both lists, then GrDbx006 takes the labels
 * into TBira, rewrites one EDA21 row per listed kind and hands TBira back.
 */
#include "worksheets/presumed_income/Dbx006.h"

#include <cmath>
#include <limits>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "common/Grid.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "worksheets/real_estate/Dbx010.h"
#include "worksheets/real_estate/Dbx120.h"
#include "worksheets/real_estate/HojasAvaluo.h"

namespace worksheets::dbx006detail {

// The values index g.columnas in grilla(), so both must keep the same order. kCuantos is the
// hidden count of instalments that GrDbx006 compares with 4.
enum Col {
    kItem = 0,
    kCuantos = 1,
    kRol = 2,
    kComuna = 3,
    kNombre = 4,
    kPagadas = 5,
    kObligadas = 6,
    kAvaluo = 7,
    kMeses = 8,
};

// The kinds of the summaries, in their order; only the first two are listed here.
const char* const kTipos[] = {"PROP", "ARRE", "HABI", "OTRO", "TRAN"};
constexpr int kPropietario = 0;
constexpr int kArrendatario = 1;
constexpr int kListadas = 2;
constexpr double kTasa = 10;  // percent, both listed kinds
constexpr int kLargoRol = 8;
constexpr int kOrigenCuotas = 3;

// A row belongs to a list by IDU and TIPOPROP, which valoresClaveDe supplies in this same order.
// grilla() keeps a pointer to this object, so it must outlive the declaration.
const ConjuntoFilas kFilas{"EDA04", {"IDU", "TIPOPROP"}, "NUMITEM", Numeracion::DesdeMayorCargado};

// The frames (declared below).
constexpr int kDeterminacion = 1, kResumen = 2, kCredito = 3;

Etiqueta texto(const char* caption, int left, int top, int marco, int width = 2280) {
    return {.nombre = nullptr, .caption = caption, .lugar = {left, top + 15, width, 255}, .marco = marco};
}
Etiqueta centrada(const char* nombre, const char* caption, Twips lugar, bool negrita = false) {
    return {.nombre = nombre,
            .caption = caption,
            .lugar = lugar,
            .negrita = negrita,
            .alineacion = vbCenter,
            .marco = kCredito};
}
Etiqueta monto(const char* nombre, int indice, int left, int top, int marco, int width = 1455) {
    return figura(nombre, {left, top, width, 285}, indice, marco);
}
// The two years' captions of the summary are written at load.
Etiqueta anio(int indice, int top) {
    return {.nombre = "lblAnio",
            .caption = nullptr,
            .lugar = {120, top, 2280, 255},
            .indice = indice,
            .marco = kResumen};
}

std::vector<Etiqueta> etiquetas() {
    return {
        {"Label1", "Tipo:", {120, 540, 600, 255}, false, true},
        texto("Total Avalúo Actualizado:", 120, 270, kDeterminacion),
        texto("Rebaja Avalúo (Ver Ayuda):", 120, 600, kDeterminacion),
        texto("Tasa Renta:", 120, 930, kDeterminacion),
        {.nombre = nullptr, .caption = "%", .lugar = {3360, 945, 240, 255}, .marco = kDeterminacion},
        texto("Renta Afecta:", 120, 1260, kDeterminacion),
        monto("TotAval", -1, 2520, 270, kDeterminacion),
        monto("Rebaja", 0, 2520, 600, kDeterminacion),
        monto("TasRen", -1, 2520, 930, kDeterminacion, 780),
        monto("RenAfec", -1, 2520, 1260, kDeterminacion),
        texto("de años anteriores", 120, 270, kResumen),
        anio(1, 615),
        anio(2, 945),
        texto("Total", 120, 1260, kResumen),
        monto("Contr", 0, 2640, 270, kResumen),
        monto("Contr", 1, 2640, 600, kResumen),
        monto("Contr", 2, 2640, 930, kResumen),
        monto("TotContr", -1, 2640, 1260, kResumen),
        centrada(nullptr, "Contrib. Obligadas", {3000, 240, 1800, 255}),
        centrada(nullptr, "Crédito", {5880, 240, 1800, 255}),
        centrada(nullptr, "-", {2280, 525, 600, 255}, true),
        centrada(nullptr, "=", {5040, 525, 600, 255}, true),
        centrada("TCredito", nullptr, {120, 240, 2100, 255}),
        monto("RtaAfecta", -1, 360, 480, kCredito, 1800),
        monto("Obligadas", -1, 3000, 480, kCredito, 1800),
        monto("Credito", -1, 5880, 480, kCredito, 1800),
    };
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx006",
    .caption = "Bienes Raices",
    .lugar = {0, 0, 9000, 7560},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"OK", "Aceptar", {7560, 6720, 1215, 375}, RolBoton::AceptarGuarda, true},
                botonZK("ActAval", "Actualizar Avalúo...", {120, 6720, 2400, 375}, 3),
                botonZK("Undo", "Deshacer", {2280, 6720, 1215, 375}, 1)},
    .etiquetas = etiquetas(),
    .marcos = {{"Frame3D1", "Determinación Renta Afecta", {120, 4080, 4200, 1680}, kDeterminacion},
               {"Frame3D2", "Resumen Contribuciones Pagadas", {4440, 4080, 4320, 1680}, kResumen},
               {"Frame3D3", "Crédito Impuesto 1ª Categoría", {120, 5820, 8640, 840}, kCredito}},
};

// Columns stand in the order of Col. The two AbreHija columns name the dialogs that abrirCuotas
// opens: Dbx010 for paid instalments, Dbx120 for obligated ones.
DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    g.columnas = {
        {"NumItem", "NumItem", 0, TipoColumna::NumItemOculto},
        // The instalments counted by the contribution dialogs.
        {"", "", 0, TipoColumna::Calculada, "CUANTOS"},
        // Its length (kLargoRol) is checked at the save with the worksheet's own message.
        {"     ROL", "     ROL", 975, TipoColumna::Texto, "NUMEROL"},
        {"   Comuna", "   Comuna", 960, TipoColumna::Texto, "COMUNA", 15},
        {"             Nombre", "             Nombre", 1770, TipoColumna::Texto, "UBICACIO", 20},
        {" Contr. Pagadas ", " Contr. Pagadas ", 1280, TipoColumna::AbreHija, "CONTRIBU", 0, false, "Dbx010", false,
         false, true},
        {"Contr. Obligadas", "Contr. Obligadas", 1280, TipoColumna::AbreHija, "OBLIGADAS", 0, false,
         "Dbx120", false, false, true},
        {"Avalúo Actualizado", "Avalúo Actualizado", 1455, TipoColumna::Monto, "AVALUO"},
        {"nM ", "nM ", 360, TipoColumna::Digitos, "NMESES"},
    };
    g.filas = &kFilas;
    g.grilla = {120, 900, 8640, 2640};
    g.editor = {120, 3660, 2400, 285};
    g.calculadora = true;
    g.teclaEsClic = true;
    // Amounts are shown, totalled and saved again as their absolute values.
    g.absolutoAlCargar = {{kPagadas, kObligadas, kAvaluo}, {kPagadas, kObligadas, kAvaluo}};
    // The instalments follow their property's item.
    g.hijas = {{"EDA07", {"IDU", "TIPOPROP"}, "NUMITEM"}};
    return g;
}

const DeclaracionGrilla& declaracion() {
    static const DeclaracionGrilla g = grilla();
    return g;
}

const DeclaracionGrillas kGrillas{{"Agrícola como Propietario", "Agrícola como Arrendatario"},
                                  {720, 480, 3000, 315}};

}  // namespace worksheets::dbx006detail

namespace worksheets {

namespace d006 = dbx006detail;

Dbx006::Dbx006(QWidget* owner) : HojaGrillas(d006::kHoja, d006::declaracion(), d006::kGrillas, owner) {
    TotAval = etiqueta("TotAval");
    Rebaja = etiqueta("Rebaja", 0);
    Rebaja->setEnabled(false);
    TasRen = etiqueta("TasRen");
    RenAfec = etiqueta("RenAfec");
    const int anio = gAnioTributario;
    etiqueta("lblAnio", 1)->setCaption(QStringLiteral("del %1 pagadas el %1").arg(anio - 1));
    etiqueta("lblAnio", 2)->setCaption(QStringLiteral("del %1 pagadas en el %2").arg(anio - 1).arg(anio));
    Contr = etiquetasDe<3>("Contr");
    TotContr = etiqueta("TotContr");
    TCredito = etiqueta("TCredito");
    RtaAfecta = etiqueta("RtaAfecta");
    Obligadas = etiqueta("Obligadas");
    Credito = etiqueta("Credito");
    ActAval = declarado<BtnZK>("ActAval");
    Undo = declarado<BtnZK>("Undo");
}

const DeclaracionGrilla& Dbx006::declaracionGrilla() { return d006::declaracion(); }

// Falls back to "04" when the opener gave no key. The queries and dialogs here share this value,
// which keeps rows, instalments and summaries under one key.
QString Dbx006::idu() const {
    const QString v = propiedad(QStringLiteral("gIduPropiedades")).toString();
    return v.isEmpty() ? QStringLiteral("04") : v;
}

QString Dbx006::tipo(int k) const { return QString::fromLatin1(d006::kTipos[k]); }

QVariantList Dbx006::valoresClaveDe(int i) const { return {idu(), tipo(i)}; }

// The loaded copy comes first, because the check total and SumAval read from it. mostrarBira must
// follow leerResumenes, which fills TBira, and precede Calc, which takes the rate and the rebate
// from the labels.
void Dbx006::TVDbx006() {
    TCredito->setCaption(gTasaIdpcTexto + QStringLiteral("% Renta Afecta"));
    // The rows came with the grids; the summaries and the check of the paid contributions here: the
    // contributions of both listed kinds, the shown kind's as its load read them when it kept them.
    leerCargadas();
    // Without a value the two-kind query stays and the count starts from 0; a value narrows the
    // query to the kind not shown, so that no row is counted twice.
    const std::optional<double> mostradas = cargadas_.sumaAbsolutaGuardada(d006::kPagadas);
    QString sql = QStringLiteral("SELECT SUM(ABS(CONTRIBU)) FROM EDA04 WHERE IDU = ? AND TIPOPROP IN (?, ?)");
    QVariantList valores{idu(), tipo(d006::kPropietario), tipo(d006::kArrendatario)};
    if (mostradas) {
        sql = QStringLiteral("SELECT SUM(ABS(CONTRIBU)) FROM EDA04 WHERE IDU = ? AND TIPOPROP = ?");
        valores = {idu(), tipo(grillaActual() == d006::kPropietario ? d006::kArrendatario : d006::kPropietario)};
    }
    double control = mostradas.value_or(0);
    auto rs = conexionF22().query(sql, valores);
    if (!rs.eof()) control += rs.field(0).toDouble();
    leerResumenes(control);
    mostrarBira(grillaActual());
    SumAval();
    Calc();
    CalcContr();
}

// Resets all five summaries and refills them from EDA21; a kind with no stored row keeps its
// zeros. The contributions of the listed kinds are taken off control as they are read, and a
// remainder means that rows and summaries disagree. Rows worth 300,000 against stored parts of
// 100,000, 150,000 and 50,000 leave 0 and no notice.
void Dbx006::leerResumenes(double control) {
    for (int k = 0; k < 5; ++k) {
        TotalesPropiedad& t = TBira[size_t(k)];
        t = {};
        auto r =
            conexionF22().query(QStringLiteral("SELECT AVALUO, CON_AANTE, CON_94P94, CON_94P95, REBAJA_REN "
                                               "FROM EDA21 WHERE IDU = ? AND TIPOPROP = ? LIMIT 1"),
                                {idu(), tipo(k)});
        if (!r.eof()) {
            t.AVALUO = r.field(0).toDouble();
            t.CON_AANTE = r.field(1).toDouble();
            t.CON_94P94 = r.field(2).toDouble();
            t.CON_94P95 = r.field(3).toDouble();
            t.REBAJA_REN = r.field(4).toDouble();
            if (k < d006::kListadas) control -= t.CON_AANTE + t.CON_94P94 + t.CON_94P95;
        }
        // The rate is not among the fields read from EDA21, so it is set even when no row was
        // found; without it a new list would show an income of 0.
        if (k < d006::kListadas) t.tasa = d006::kTasa;
    }
    if (std::fabs(control) >= 0.5) {
        aviso(
            QStringLiteral("Hay una inconsistencia en la suma de las contribuciones. Revíselas y de ser "
                           "necesario elimínelas y agréguelas nuevamente."));
    }
}

void Dbx006::Undo_Click() {
    namespace d = d006;
    // An empty result ends the action with nothing recalculated. A false one reads the summaries
    // again with a control of 0, so contributions still stored in them bring up the notice of
    // leerResumenes. A true one goes straight to the sums.
    const std::optional<bool> hayFilas =
        reescribirGuardadas({d::kRol, d::kComuna, d::kNombre, d::kAvaluo, d::kMeses, d::kCuantos});
    if (!hayFilas) return;
    if (!*hayFilas) {
        leerResumenes(0);
        mostrarBira(grillaActual());
    }
    SumAval();
    Calc();
    CalcContr();
}

// Takes the amounts as the labels show them, so it must run while they still belong to kind k.
// RENAFEC and CRED1A are left out because GrDbx006 works them out from these values.
void Dbx006::SaveBira(int k) {
    TotalesPropiedad& t = TBira[size_t(k)];
    t.AVALUO = montoDe(*TotAval);
    t.REBAJA_REN = montoDe(*Rebaja);
    t.tasa = montoDe(*TasRen);
    t.CON_AANTE = montoDe(*Contr[0]);
    t.CON_94P94 = montoDe(*Contr[1]);
    t.CON_94P95 = montoDe(*Contr[2]);
    t.OBLIGADAS = montoDe(*Obligadas);
}

// Obligadas is not restored here because Calc sums it from the rows, and SumAval likewise replaces
// the appraisal; callers therefore follow this with both, and with CalcContr for the total.
void Dbx006::mostrarBira(int k) {
    const TotalesPropiedad& t = TBira[size_t(k)];
    mostrarMonto(*TotAval, t.AVALUO);
    mostrarMonto(*Contr[0], t.CON_AANTE);
    mostrarMonto(*Contr[1], t.CON_94P94);
    mostrarMonto(*Contr[2], t.CON_94P95);
    // No rebate of the appraisal is offered.
    mostrarMonto(*Rebaja, 0);
    mostrarMonto(*TasRen, t.tasa);
}

namespace dbx006detail {
// Columns whose loaded values cargadas_ keeps. SumAval and the leida test in sumaColumna rely on
// this list, so a column they read from the copy must be present here.
const std::vector<int> kCargadas{kObligadas, kAvaluo, kMeses};
}

QStringList Dbx006::camposConIdentidades(const Grilla& g) const { return FilasCargadas::campos(g, d006::kCargadas); }

void Dbx006::leerCargadas() { cargadas_.leer(grillaUnica(), d006::kCargadas); }

// Runs with the new list already current while the labels still hold the previous one. SaveBira
// must come before mostrarBira, or the previous kind's figures would be overwritten; leerCargadas
// must precede SumAval, which would otherwise read the former list's copy.
void Dbx006::trasCambioGrilla(int anterior) {
    leerCargadas();
    SaveBira(anterior);
    mostrarBira(grillaActual());
    SumAval();
    Calc();
    CalcContr();
}

// Weights each appraisal by its months: 24,000,000 for 6 months counts as 12,000,000. Marked rows
// add nothing, and the loop stops before the entry row.
void Dbx006::SumAval() {
    double total = 0;
    for (int f = 1; f < filaEntrada(); ++f) {
        // A row as loaded is unmarked and its months are never blank (a load writes 0 for none): it is
        // read from the store's copy, never written into the grid.
        if (cargadas_.comoCargada(f)) {
            total += cargadas_.monto(f, d006::kAvaluo) * cargadas_.monto(f, d006::kMeses) / 12;
            continue;
        }
        if (filaMarcada(f)) continue;
        // The 12 goes into the cell and not just into the sum, so the row shows the value it was
        // counted with.
        if (GrPartic->TextMatrix(f, d006::kMeses).trimmed().isEmpty())
            GrPartic->setTextMatrix(f, d006::kMeses, QStringLiteral("12"));
        total += monto(f, d006::kAvaluo) * monto(f, d006::kMeses) / 12;
    }
    mostrarMonto(*TotAval, total);
}

// Rows unchanged since the load come from the copy, the others from the grid unless marked.
// Columns outside kCargadas are read from the grid alone.
double Dbx006::sumaColumna(int col) const {
    const bool leida = col == d006::kObligadas || col == d006::kAvaluo || col == d006::kMeses;
    double suma = 0;
    for (int f = 1; f < filaEntrada(); ++f) {
        if (leida && cargadas_.comoCargada(f))
            suma += cargadas_.monto(f, col);
        else if (!filaMarcada(f))
            suma += monto(f, col);
    }
    return suma;
}

// Recomputes the list on screen, each step starting from the label the step before wrote. An
// appraisal of 50,000,000 at 10 percent gives an income of 5,000,000, of which 25 percent is
// 1,250,000; less 400,000 of obligated contributions, the credit is 850,000. Income and credit are
// both held at 0 when they would be negative.
void Dbx006::Calc() {
    if (!enMarcha() || !Obligadas) return;
    // A mark or an unmark reaches the window only through here: the appraisal follows it as the
    // contributions do, or a save right after it would store the marked row's appraisal.
    SumAval();
    mostrarMonto(*Obligadas, sumaColumna(d006::kObligadas));
    double renta = Redondear((montoDe(*TotAval) - montoDe(*Rebaja)) * montoDe(*TasRen) / 100, 0);
    if (renta < 0) renta = 0;
    mostrarMonto(*RenAfec, renta);
    mostrarMonto(*RtaAfecta, renta * 0.25);
    const double d = montoDe(*RtaAfecta) - montoDe(*Obligadas);
    mostrarMonto(*Credito, d >= 0 ? d : 0);
}

void Dbx006::CalcContr() {
    mostrarMonto(*TotContr, montoDe(*Contr[0]) + montoDe(*Contr[1]) + montoDe(*Contr[2]));
}

// Covers all properties of the kind shown, since the query names no item. For tax year Y the
// instalment and payment years are Y-2 and Y-1 for case 0, Y-1 and Y-1 for case 1, and Y-1 and Y
// for case 2.
double Dbx006::TreaerContribPagadas(int cual) {
    const int y = gAnioTributario;
    const int anioCuota = cual == 0 ? y - 2 : y - 1;
    const int anioPago = cual == 2 ? y : y - 1;
    auto rs =
        conexionF22().query(QStringLiteral("SELECT MONTO, MESPAGO FROM EDA07 WHERE IDU = ? AND TIPOPROP = ? "
                                           "AND PAGADA = 'S' AND ANOCUOTA = ? AND ANOPAGO = ?"),
                            {idu(), tipo(grillaActual()), anioCuota, anioPago});
    double suma = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const double monto = rs.field(0).toDouble();
        // Payments made in the tax year count at face value. The others go through ActualizarValor
        // with the month before the payment's: April passes 3, January passes 0.
        suma += cual == 2 ? monto : ActualizarValor(monto, rs.field(1).toInt() - 1);
    }
    return suma;
}

// These three cells are filled by abrirCuotas; typing over them would part them from the
// instalments kept in EDA07.
bool Dbx006::celdaEditable(const Grilla& g, int fila, int col) const {
    if (col == d006::kCuantos || col == d006::kPagadas || col == d006::kObligadas) return false;
    return Hoja::celdaEditable(g, fila, col);
}

void Dbx006::filaAgregada(Grilla& g, int fila) {
    // The new row's item follows the highest, so that its instalments have a key before the save.
    int mayor = 0;
    // Items are clamped to one less than the largest int, so that adding 1 below cannot overflow.
    // After items 1, 4 and 2 the new row gets 5; the first row of a list gets 1.
    for (int f = 1; f < fila; ++f)
        mayor = std::max(mayor, platform::basic::clampedInt(g.monto(f, d006::kItem), 0,
                                                            std::numeric_limits<int>::max() - 1));
    g.GrPartic->setTextMatrix(fila, d006::kItem, ConjuntoFilas::textoNumItem(mayor + 1));
}

// Months outside 1 to 12, such as 0 or 13, become 12 with a beep. A blank is passed over because
// SumAval, called next, fills it in. The sums are redone whatever column was being edited.
void Dbx006::pasoFila(Grilla& g, int fila) {
    auto& grid = *g.GrPartic;
    if (g.estado.Columna == d006::kMeses && !grid.TextMatrix(fila, d006::kMeses).trimmed().isEmpty()) {
        const double meses = std::trunc(monto(fila, d006::kMeses));
        if (meses < 1 || meses > 12) {
            platform::Beep();
            grid.setTextMatrix(fila, d006::kMeses, QStringLiteral("12"));
        }
    }
    SumAval();
    Calc();
}

// Refuses both dialogs for the lessee list. An owner's row needs a name first, because abrirCuotas
// passes it to the dialog.
bool Dbx006::antesDeAbrirHija(Grilla& g, int fila, int) {
    if (grillaActual() == d006::kArrendatario) {
        aviso(QStringLiteral("Como arrendatario no rebaja contribuciones."));
        return false;
    }
    if (g.GrPartic->TextMatrix(fila, d006::kNombre).trimmed().isEmpty()) {
        aviso(QStringLiteral("Debe especificar el Nombre."));
        return false;
    }
    return true;
}

std::optional<bool> Dbx006::abrirHijaCeldaPropia(Grilla&, int fila, int col) {
    return abrirCuotas(fila, col);
}

// Opens the dialog for one row, identified by key, kind and item, and leaves the row untouched
// unless it is accepted. The item must already be set, which filaAgregada sees to for new rows.
bool Dbx006::abrirCuotas(int fila, int col) {
    auto& grid = *GrPartic;
    const QString nombre = grid.TextMatrix(fila, d006::kNombre);
    const QString item = grid.TextMatrix(fila, d006::kItem);
    if (col == d006::kPagadas) {
        const auto r = abrirHoja<ResultadoDbx010>(QStringLiteral("Dbx010"), this,
                                                  {{QStringLiteral("gRolCuotas"), nombre},
                                                   {QStringLiteral("gIduCuotas"), idu()},
                                                   {QStringLiteral("gTipoPropCuotas"), tipo(grillaActual())},
                                                   {QStringLiteral("gItemCuotas"), item},
                                                   {QStringLiteral("gOrigenCuotas"), d006::kOrigenCuotas}});
        if (!r.aceptado) return false;
        // Read again from EDA07 because these figures cover the whole list and not just this row.
        for (int i : {0, 2, 1}) mostrarMonto(*Contr[size_t(i)], TreaerContribPagadas(i), Blanco::Ninguno);
        // The paid dialog also replaces the obligated amount: 300,000 and an added 20,000 give
        // 320,000.
        ponerMonto(fila, d006::kObligadas, r.gMontosCuotas[0] + r.gMontoCuotasAgregado);
        CalcContr();
        grid.setTextMatrix(fila, d006::kCuantos, QString::number(r.gCuotasMarcadas));
        ponerMonto(fila, d006::kPagadas, r.gMontoCuotasTotal);
        return true;
    }
    const auto r =
        abrirHoja<ResultadoDbx120>(QStringLiteral("Dbx120"), this,
                                   {{QStringLiteral("gRolContribuciones"), nombre},
                                    {QStringLiteral("gIduContribuciones"), idu()},
                                    {QStringLiteral("gTipoPropContribuciones"), tipo(grillaActual())},
                                    {QStringLiteral("gItemContribuciones"), item}});
    if (!r.aceptado) return false;
    grid.setTextMatrix(fila, d006::kCuantos, QString::number(r.gCuotasContribuciones));
    ponerMonto(fila, d006::kObligadas, r.gMontoContribuciones);
    return true;
}

// A row with contributions is marked only after its instalments are removed.
bool Dbx006::antesDeMarcar(Grilla& g, int fila) {
    // Paid contributions are looked for first, so a row with both kinds opens the paid dialog. The
    // answer is false even when the user agrees to remove them: the mark has to be asked for again
    // once both amounts are 0.
    int col = -1;
    if (g.monto(fila, d006::kPagadas) != 0)
        col = d006::kPagadas;
    else if (g.monto(fila, d006::kObligadas) != 0)
        col = d006::kObligadas;
    if (col < 0) return true;
    platform::Beep();
    if (mensaje(QStringLiteral("Esta propiedad tiene contribuciones asociadas. ¿ Desea eliminarlas ahora ?"),
                platform::vbYesNo + platform::vbQuestion) == platform::vbYes) {
        // The double click acts on the current cell, so the move to the amount's column comes
        // first.
        irACelda(fila, col);
        GrPartic->DblClick();
    }
    return false;
}

void Dbx006::ActAval_Click() {
    if (!actualizarAvaluoFila(*this, grillaUnica(), d006::kAvaluo)) return;
    SumAval();
    Calc();
}

// Checked before anything is deleted: both lists, the one not shown too.
bool Dbx006::ValidaDatos() {
    const int marca = columnaMarca();
    // Rows count from 0 here, while the grid's start at 1, which is why the notice adds 1. Marked
    // rows skip the checks. The list at fault is brought on screen before its message.
    for (int k = 0; k < d006::kListadas; ++k) {
        for (int i = 0; i < filasDe(k); ++i) {
            if (!celdaDe(k, i, marca).trimmed().isEmpty()) continue;
            if (celdaDe(k, i, d006::kRol).trimmed().size() > d006::kLargoRol) {
                mostrarGrilla(k);
                mensaje(QStringLiteral("El Rol excede el largo permitido"), platform::vbExclamation);
                return false;
            }
            const bool pagadas = montoCeldaDe(k, i, d006::kPagadas) != 0;
            const bool obligadas = montoCeldaDe(k, i, d006::kObligadas) != 0;
            // A row passes with an appraisal, or with no contributions at all; contributions of
            // 50,000 beside an appraisal of 0 stop the save.
            if (montoCeldaDe(k, i, d006::kAvaluo) != 0 || (!pagadas && !obligadas)) continue;
            mostrarGrilla(k);
            platform::Beep();
            // The words carry a trailing space because the message puts "y" right after the
            // placeholder; with both amounts present the text stays empty.
            const QString cuales = pagadas && obligadas ? QString()
                                   : pagadas            ? QStringLiteral("Pagadas ")
                                                        : QStringLiteral("Obligadas ");
            mensaje(QStringLiteral("En la línea %1 hay contribuciones %2y no se ha definido el avalúo.")
                        .arg(i + 1)
                        .arg(cuales),
                    platform::vbExclamation);
            return false;
        }
    }
    return true;
}

// Works from TBira, since the labels hold just one kind. A failed statement returns false at once,
// so the result is filled in after both kinds are written.
bool Dbx006::GrDbx006() {
    const int marca = columnaMarca();
    // The reminder concerns owner rows and is skipped while the lessee list is on screen. It does
    // not stop the save: a count of 3 brings it up, 4 does not.
    if (grillaActual() != d006::kArrendatario) {
        for (int i = 0; i < filasDe(d006::kPropietario); ++i) {
            if (!celdaDe(d006::kPropietario, i, marca).trimmed().isEmpty()) continue;
            if (montoCeldaDe(d006::kPropietario, i, d006::kCuantos) >= 4) continue;
            aviso(QStringLiteral(
                      "NO olvide declarar las 4 cuotas de Contribuciones Obligadas en la propiedad '") +
                  celdaDe(d006::kPropietario, i, d006::kNombre).trimmed() + QStringLiteral("'."));
        }
    }
    // Must precede the loops below: the latest figures of the list on screen are still in the
    // labels, and TBira would be stored without them.
    SaveBira(grillaActual());
    for (int k = 0; k < d006::kListadas; ++k) {
        int cuantas = 0;
        double contribuciones = 0;
        for (int i = 0; i < filasDe(k); ++i) {
            if (!celdaDe(k, i, marca).trimmed().isEmpty()) continue;
            ++cuantas;
            contribuciones += montoCeldaDe(k, i, d006::kPagadas) + montoCeldaDe(k, i, d006::kObligadas);
        }
        // A list with no unmarked rows loses its appraisal and rebate, and one whose rows add up
        // to no contributions loses the three yearly figures, so these do not outlive the rows
        // behind them.
        TotalesPropiedad& t = TBira[size_t(k)];
        if (cuantas == 0) t.AVALUO = t.REBAJA_REN = 0;
        if (cuantas == 0 || contribuciones == 0) t.CON_AANTE = t.CON_94P94 = t.CON_94P95 = 0;
    }
    // Rows of the kinds not listed here do not stay.
    if (conexionF22().execute(QStringLiteral("DELETE FROM EDA04 WHERE IDU = ? AND TIPOPROP NOT IN (?, ?)"),
                              {idu(), tipo(d006::kPropietario), tipo(d006::kArrendatario)}) < 0)
        return false;
    for (int k = 0; k < d006::kListadas; ++k) {
        TotalesPropiedad& t = TBira[size_t(k)];
        if (conexionF22().execute(QStringLiteral("DELETE FROM EDA21 WHERE IDU = ? AND TIPOPROP = ?"),
                                  {idu(), tipo(k)}) < 0)
            return false;
        // Worked out again because the labels show one kind. CRED1A needs RENAFEC, hence the
        // order: 30,000,000 at 10 percent gives 3,000,000, and the credit is 750,000 less
        // OBLIGADAS, with 0 as its floor.
        t.RENAFEC = std::max(0.0, Redondear((t.AVALUO - t.REBAJA_REN) * t.tasa / 100, 0));
        t.CRED1A = std::max(0.0, t.RENAFEC * 0.25 - t.OBLIGADAS);
        for (double* x :
             {&t.AVALUO, &t.CON_AANTE, &t.CON_94P94, &t.CON_94P95, &t.REBAJA_REN, &t.RENAFEC, &t.CRED1A})
            *x = Redondear(*x, 0);
        // The bound values follow the column list with the literal zeros left out: AVALUOSD,
        // ARRIENDO, ARRIENDOSD and REBAJA_CDT are written as 0.
        if (conexionF22().execute(QStringLiteral(R"sql(
            INSERT INTO EDA21 (IDU, TIPOPROP, CON_AANTE, CON_94P94, CON_94P95, AVALUO, AVALUOSD, ARRIENDO,
                               ARRIENDOSD, REBAJA_REN, REBAJA_CDT, RENAFEC, CRED1A)
            VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0, ?, ?))sql"),
                                  {idu(), tipo(k), t.CON_AANTE, t.CON_94P94, t.CON_94P95, t.AVALUO,
                                   t.REBAJA_REN, t.RENAFEC, t.CRED1A}) < 0)
            return false;
    }
    resultado.gTotalesPropiedades = TBira;
    return true;
}

void Dbx006::alPulsar(const QString& nombre, int) {
    if (nombre == u"ActAval")
        ActAval_Click();
    else if (nombre == u"Undo")
        Undo_Click();
}

}  // namespace worksheets
