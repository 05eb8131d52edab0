/*
 * Shows the agricultural properties of IDU "37" in two lists, owner and tenant, and turns their
 * appraisals into a presumed-income base at a fixed rate. The sums take rows unchanged since the
 * load from a copy, and the other rows from the grid; Calc() puts them into labels, and those
 * labels are what the save reads back. The copy belongs to the list shown, so it is read again at
 * each change of list, before the sums. On saving, the instalments move first, and then each list
 * is shown in turn to add up its results. The contributions handed back replace the stored ones
 * inside the opener's figure, so the stored sum must be read before the first write.
 */
#include "worksheets/real_estate/Dbx082.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Grid.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/real_estate/HojasAvaluo.h"

using platform::forms::vbCenter;
using platform::forms::vbLeftJustify;
using platform::forms::vbRightJustify;

namespace worksheets::dbx082detail {

// These numbers follow the order of g.columnas in grilla(), and a column put in the middle shifts
// both. The labels "tot" and "Tot1" also use kContrib (4) and kAvaluo (5) as their index.
enum Col { kItem = 0, kRol = 1, kComuna = 2, kNombre = 3, kContrib = 4, kAvaluo = 5, kMeses = 6, kRebaja = 7,
           kCuantos = 8 };

// The position is the list number: 0 for the owner and 1 for the tenant, the same order as the
// titles in kGrillas. The third kind has no title there, and the loops of moverCuotas() and
// grabar() stop before it.
const char* const kTipos[] = {"PROP", "ARRE", "OTRO"};
constexpr double kTasa = 10;  // percent, owner and tenant alike
constexpr int kArrendatario = 1;

// The two key columns take their values, in this order, from valoresClaveDe(). NUMITEM comes from
// the row's place in the list, which is why moverCuotas() has to carry the instalments along when
// a place changes.
const ConjuntoFilas kFilas{"EDA04", {"IDU", "TIPOPROP"}, "NUMITEM", Numeracion::PorPosicion};

// Under the rows: Tab reaches them after the rows and their editor.
const DeclaracionCajas kCajas{{
                                  {"Tasa", -1, {2040, 5280, 600, 285}, TipoCaja::Calculada},
                                  {"Tasa1", -1, {6060, 5280, 600, 285}, TipoCaja::Calculada},
                              },
                              true};

// The width of 1455 is that of the two amount columns, so a total can stand right under its
// column. The grid starts at 120 and the columns before the contributions take 940 + 960 + 1960,
// which gives 3980 for "tot" 4; adding 1455 gives 5435 for "tot" 5.
Etiqueta monto(const char* nombre, int indice, int left, int top) {
    return {nombre, nullptr, {left, top, 1455, 255}, false, false, platform::forms::vbRightJustify, indice, true};
}

const DeclaracionHoja kHoja{
    .nombre = "Dbx082",
    .caption = "Bienes Raices",
    .lugar = {0, 0, 8400, 6900},
    .colocacion = Colocacion::CentrarModo0,
    .encabezado = Encabezado::LineaActual,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {6960, 6000, 1215, 375}, RolBoton::AceptarGuarda, true},
                botonZK("ActuAval", "Actualizar Avalúo...", {4320, 6000, 2400, 375}, 3),
                botonZK("Undo", "Deshacer", {2940, 6000, 1215, 375}, 1)},
    .etiquetas =
        {
            {"Label3", "Tipo:", {120, 540, 600, 255}, false, true, platform::forms::vbLeftJustify, 0},
            {"panTitle", "¿Rebaja contribu-", {6600, 580, 1560, 255}, false, false, platform::forms::vbRightJustify},
            {"Label4", "Total c/der. a Reb.:", {1680, 3900, 2220, 255}, false, true, platform::forms::vbRightJustify, 0},
            {"Label4", "Total s/der. a Reb.:", {3120, 4200, 2220, 255}, false, true, platform::forms::vbRightJustify, 1},
            monto("tot", 4, 3980, 3900),
            monto("tot", 5, 5435, 3900),
            monto("Tot1", 5, 5435, 4200),
            {"Label5", "Detalle Renta Afecta c/der. a Rebaja", {120, 4560, 3900, 255}, false, true},
            {"Label5", "Detalle Renta Afecta s/der. a Rebaja", {4140, 4560, 3900, 255}, false, true, platform::forms::vbLeftJustify,
             1},
            {"Label6", "Avalúo Actualizado", {120, 4920, 1900, 255}, false, false, platform::forms::vbCenter, 0},
            {"Label6", "Tasa %", {2040, 4920, 600, 255}, false, false, platform::forms::vbCenter, 1},
            {"Label6", "Renta Afecta", {2700, 4920, 1300, 255}, false, false, platform::forms::vbCenter, 2},
            {"Label6", "Avalúo Actualizado", {4140, 4920, 1900, 255}, false, false, platform::forms::vbCenter, 3},
            {"Label6", "Tasa %", {6060, 4920, 600, 255}, false, false, platform::forms::vbCenter, 4},
            {"Label6", "Renta Afecta", {6720, 4920, 1300, 255}, false, false, platform::forms::vbCenter, 5},
            monto("TotAval", -1, 300, 5280),
            monto("RenAfec", -1, 2700, 5280),
            monto("TotAval1", -1, 4320, 5280),
            monto("RenAfec1", -1, 6720, 5280),
        },
};

// The item and the second copy of the contributions have width 0: they are carried in the grid for
// the keys and the save without being seen. The contributions cell opens Dbx010 instead of taking
// a typed amount.
DeclaracionGrilla grilla() {
    DeclaracionGrilla g;
    g.columnas = {
        {"NumItem", "NumItem", 0, TipoColumna::NumItemOculto},
        {"     ROL", "     ROL", 940, TipoColumna::Texto, "NUMEROL", 8},
        {"   Comuna", "   Comuna", 960, TipoColumna::Texto, "COMUNA", 15},
        {"             Nombre", "             Nombre", 1960, TipoColumna::Texto, "UBICACIO", 20},
        {"Contr. Pagadas    ", "Contr. Pagadas    ", 1455, TipoColumna::AbreHija, "CONTRIBU", 0, false, "Dbx010",
         false, false, true},
        {"Avalúo Actualizado", "Avalúo Actualizado", 1455, TipoColumna::Monto, "AVALUO"},
        {"nM", "nM", 320, TipoColumna::Digitos, "NMESES"},
        {"ciones?", "ciones?", 630, TipoColumna::Texto, "REBAJA", 2},
        // The contributions again, as the table keeps them twice.
        {"", "", 0, TipoColumna::Calculada, "CUANTOS"},
    };
    g.filas = &kFilas;
    g.grilla = {120, 840, 8040, 3000};
    // Its editor and buttons stand clear of the buttons under them.
    g.editor = {120, 5610, 2400, 285};
    g.calculadora = true;
    g.teclaEsClic = true;
    g.absolutoAlCargar = {{kContrib, kAvaluo}, {kContrib, kAvaluo}};
    return g;
}

// Built once at the first call and kept for the whole run, so the reference handed out stays valid
// for every window.
const DeclaracionGrilla& declaracion() {
    static const DeclaracionGrilla g = grilla();
    return g;
}

const DeclaracionGrillas kGrillas{{"Agrícola como Propietario", "Agrícola como Arrendatario", nullptr},
                                  {720, 480, 3000, 315}};

}  // namespace worksheets::dbx082detail

namespace worksheets {

namespace d082 = dbx082detail;

Dbx082::Dbx082(QWidget* owner)
    : HojaGrillas(d082::kHoja, d082::declaracion(), d082::kGrillas, d082::kCajas, owner) {
    ActuAval = declarado<BtnZK>("ActuAval");
    Undo = declarado<BtnZK>("Undo");
    // The label overlaps the top of the grid area and must lie above it: its text "¿Rebaja
    // contribu-" runs on into the column heading "ciones?".
    etiqueta("panTitle")->raise();
    // A double click on the mark asks about the contributions first; a key toggles at once.
    auto dobleClic = GrPartic->DblClick;
    // The handler already in place is wrapped, not replaced. The flag is true just while that
    // handler runs, and antesDeMarcar() reads it to tell a double click from a key.
    GrPartic->DblClick = [this, dobleClic] {
        dobleClic_ = true;
        if (dobleClic) dobleClic();
        dobleClic_ = false;
    };
}

const DeclaracionGrilla& Dbx082::declaracionGrilla() { return d082::declaracion(); }

platform::forms::Label* Dbx082::tot(int i) const { return etiqueta("tot", i); }
platform::forms::Label* Dbx082::Tot1(int i) const { return etiqueta("Tot1", i); }

// The values stand in the order of the key columns in kFilas, IDU and then TIPOPROP. The index
// must be one of the positions of kTipos, 0 to 2.
QVariantList Dbx082::valoresClaveDe(int i) const {
    return {QStringLiteral("37"), QString::fromLatin1(d082::kTipos[i])};
}

// The mark depends on the list alone: tenant rows get "NO" and the others "SI". The user can't
// type over it, as celdaEditable() closes the column.
QString Dbx082::rebajaDeLista() const {
    return grillaActual() == d082::kArrendatario ? QStringLiteral("NO") : QStringLiteral("SI");
}

// The order matters: the cached sum is dropped before the listener is set, and both the rates and
// the loaded copy must be there before Calc() reads them.
void Dbx082::cargar() {
    // The stored contributions are asked for when needed, as they stand before the window writes.
    contribCargadas_.reset();
    // The member keeps the listener alive until the sum has been read. If a write comes first, the
    // listener reads the sum just before it; otherwise the table would already hold the new
    // amounts.
    antesDeEscribir_ = std::make_shared<const std::function<void()>>([this] { contribCargadas(); });
    conexionF22().addWriteListener(antesDeEscribir_);
    cajas()->escribir(0, d082::kTasa);
    cajas()->escribir(1, d082::kTasa);
    leerCargadas();
    Calc();
}

// The first call reads the table and later calls return the kept value, even after rows have been
// written. With no rows the SUM is null, which converts to 0.
double Dbx082::contribCargadas() {
    if (!contribCargadas_) {
        // The filter is on IDU alone, so rows of kind "OTRO" count too. ABS drops the sign of each
        // amount before adding.
        auto rs = conexionF22().query(QStringLiteral("SELECT SUM(ABS(CONTRIBU)) FROM EDA04 WHERE IDU = ?"),
                                      {QStringLiteral("37")});
        contribCargadas_ = rs.eof() ? 0 : rs.field(0).toDouble();
        antesDeEscribir_.reset();
    }
    return *contribCargadas_;
}

namespace dbx082detail {
// The three columns the sums add up, plus the mark that decides which sum a row belongs to.
const std::vector<int> kCargadas{kContrib, kAvaluo, kMeses, kRebaja};
}

QStringList Dbx082::camposConIdentidades(const Grilla& g) const { return FilasCargadas::campos(g, d082::kCargadas); }

// Must run before any sum over a newly shown list. The classes are indexed by grid row, so place
// 0, the heading, stays unused, and the entry row is left out. A row that no longer stands as
// loaded keeps class 0 and is summed from the grid.
void Dbx082::leerCargadas() {
    cargadas_.leer(grillaUnica(), d082::kCargadas);
    rebajasCargadas_.assign(size_t(std::max(filaEntrada(), 0)), 0);
    for (int f = 1; f < filaEntrada(); ++f) {
        if (!cargadas_.comoCargada(f)) continue;
        rebajasCargadas_[size_t(f)] = claseRebaja(cargadas_.texto(f, d082::kRebaja).trimmed());
    }
}

// The vector has the size the list had when it was read. A row added since then lies past its end
// and gives 0 instead of an outside read.
char Dbx082::rebajaCargada(int fila) const {
    return size_t(fila) < rebajasCargadas_.size() ? rebajasCargadas_[size_t(fila)] : 0;
}

// Turning the text into a small number once per load lets the sums compare numbers for each row
// instead of strings. The match is exact, so callers trim first.
char Dbx082::claseRebaja(const QString& rebaja) {
    return rebaja == u"SI" ? 1 : rebaja == u"NO" ? 2 : 0;
}

// Each row is counted by one of two ways, never both: from the loaded copy while it is unchanged,
// or from the grid once it has been touched. Only the second way has to look at the delete mark.
// Columns the copy doesn't hold are always read from the grid.
double Dbx082::GrdSumCol(int col, const QString& rebaja) const {
    double suma = 0;
    const bool leida = col == d082::kContrib || col == d082::kAvaluo || col == d082::kMeses;
    const char clase = claseRebaja(rebaja);
    for (int f = 1; f < filaEntrada(); ++f) {
        // A row as loaded is unmarked; it is read from the store's copy, never written into the grid.
        if (leida && cargadas_.comoCargada(f)) {
            if (clase && rebajaCargada(f) == clase) suma += cargadas_.monto(f, col);
            continue;
        }
        if (!filaMarcada(f) && GrPartic->TextMatrix(f, d082::kRebaja).trimmed() == rebaja)
            suma += monto(f, col);
    }
    return suma;
}

// Each appraisal counts for its share of the year: 12,000,000 held for 6 months adds 6 *
// 12,000,000 / 12 = 6,000,000. It can't be const, because it fills in blank months.
double Dbx082::SumAval(const QString& rebaja) {
    double suma = 0;
    const char clase = claseRebaja(rebaja);
    for (int f = 1; f < filaEntrada(); ++f) {
        // A loaded row's months are never blank (a load writes 0 for none): nothing to write there.
        if (cargadas_.comoCargada(f)) {
            if (clase && rebajaCargada(f) == clase)
                suma += cargadas_.monto(f, d082::kMeses) * cargadas_.monto(f, d082::kAvaluo) / 12;
            continue;
        }
        if (filaMarcada(f) || GrPartic->TextMatrix(f, d082::kRebaja).trimmed() != rebaja) continue;
        // Blank months mean the full year. Without the "12" the row would multiply by 0 and drop
        // out of the base.
        if (GrPartic->TextMatrix(f, d082::kMeses).trimmed().isEmpty())
            GrPartic->setTextMatrix(f, d082::kMeses, QStringLiteral("12"));
        suma += monto(f, d082::kMeses) * monto(f, d082::kAvaluo) / 12;
    }
    return suma;
}

// Does nothing until the window is running. The totals are written first because the bases below
// are worked out from the labels, not from the unrounded sums.
void Dbx082::Calc() {
    if (!enMarcha()) return;
    const QString si = QStringLiteral("SI"), no = QStringLiteral("NO");
    mostrarMonto(*tot(4), GrdSumCol(d082::kContrib, si));
    mostrarMonto(*tot(5), SumAval(si));
    mostrarMonto(*Tot1(5), SumAval(no));
    const double tasa = cajas()->valor(0);
    // The appraisals in whole pesos, as their totals show them.
    const double conRebaja = montoDe(*tot(5));
    // With a rate of 10 and an appraisal total of 6,000,000, the presumed income is 10 * 6,000,000
    // / 100 = 600,000.
    const double sinRebaja = montoDe(*Tot1(5));
    mostrarMonto(*etiqueta("TotAval"), conRebaja);
    mostrarMonto(*etiqueta("RenAfec"), tasa * conRebaja / 100);
    mostrarMonto(*etiqueta("TotAval1"), sinRebaja);
    mostrarMonto(*etiqueta("RenAfec1"), tasa * sinRebaja / 100);
}

// The copy still describes the list just left, so it must be read again before Calc(), or the sums
// would mix two lists.
void Dbx082::trasCambioGrilla(int) {
    leerCargadas();
    Calc();
}

// The mark follows from the list and the second contributions column from pasoFila(), so neither
// is typed.
bool Dbx082::celdaEditable(const Grilla& g, int fila, int col) const {
    if (col == d082::kRebaja || col == d082::kCuantos) return false;
    return Hoja::celdaEditable(g, fila, col);
}

void Dbx082::filaAgregada(Grilla& g, int fila) {
    auto& grid = *g.GrPartic;
    grid.setTextMatrix(fila, d082::kRebaja, rebajaDeLista());
    // Contributions come only from the instalments; none yet is 0.
    grid.setTextMatrix(fila, d082::kContrib, QStringLiteral("0"));
    // The new row's item follows the last one, so that its instalments have a key before the save.
    const int anterior = fila > 1 ? int(g.monto(fila - 1, d082::kItem)) : 0;
    // If the last row has item 3, the new one gets 4; the first row of an empty list gets 1. The
    // save may still renumber it by position.
    grid.setTextMatrix(fila, d082::kItem, ConjuntoFilas::textoNumItem(anterior + 1));
}

// False stops the mark. A key press, or a row without contributions, passes at once. After a
// double click on a row with contributions the mark is refused whatever the answer; a yes goes to
// the contributions cell and acts as a double click there.
bool Dbx082::antesDeMarcar(Grilla& g, int fila) {
    if (!dobleClic_ || g.monto(fila, d082::kContrib) == 0) return true;
    platform::Beep();
    if (mensaje(QStringLiteral("Esta propiedad tiene contribuciones asociadas. ¿ Desea eliminarlas ahora ?"),
                platform::vbYesNo + platform::vbQuestion) == platform::vbYes) {
        irACelda(fila, d082::kContrib);
        GrPartic->DblClick();
    }
    return false;
}

// Months outside 1 to 12 become 12: both 0 and 13 do. Only the months column is checked, and a
// blank is left for SumAval() to fill.
void Dbx082::pasoFila(Grilla& g, int fila) {
    auto& grid = *g.GrPartic;
    if (g.estado.Columna == d082::kMeses && !grid.TextMatrix(fila, d082::kMeses).trimmed().isEmpty()) {
        const double meses = std::round(g.monto(fila, d082::kMeses));
        if (meses < 1 || meses > 12) {
            platform::Beep();
            grid.setTextMatrix(fila, d082::kMeses, QStringLiteral("12"));
        }
    }
    // Keeps the second contributions column equal to the first, since both have their own field in
    // the table.
    grid.setTextMatrix(fila, d082::kCuantos, grid.TextMatrix(fila, d082::kContrib));
    Calc();
}

// The first three values are the key under which the instalments are kept. The item must therefore
// be in the row before Dbx010 opens, which filaAgregada() sees to for new rows.
pages::Propiedades Dbx082::propiedadesHija(const Grilla& g, int fila, int) const {
    return {{QStringLiteral("gIduCuotas"), QStringLiteral("37")},
            {QStringLiteral("gTipoPropCuotas"), QString::fromLatin1(d082::kTipos[grillaActual()])},
            {QStringLiteral("gItemCuotas"), g.GrPartic->TextMatrix(fila, d082::kItem)},
            {QStringLiteral("gRolCuotas"), g.GrPartic->TextMatrix(fila, d082::kNombre)},
            {QStringLiteral("gOrigenCuotas"), 2}};
}

// False keeps Dbx010 closed. Tenant rows are refused before the name is looked at.
bool Dbx082::antesDeAbrirHija(Grilla& g, int fila, int) {
    if (grillaActual() == d082::kArrendatario) {
        platform::Beep();
        mensaje(QStringLiteral("Como arrendatario no rebaja contribuciones."), platform::vbInformation);
        return false;
    }
    if (g.GrPartic->TextMatrix(fila, d082::kNombre).trimmed().isEmpty()) {
        mensaje(QStringLiteral("Debe especificar el Nombre."), platform::vbExclamation);
        return false;
    }
    return true;
}

void Dbx082::ActuAval_Click() {
    if (actualizarAvaluoFila(*this, grillaUnica(), d082::kAvaluo)) Calc();
}

// The contributions are not among the columns put back, as they come from the instalments. The
// totals are worked out again only if the rewrite gave a result.
void Dbx082::Undo_Click() {
    namespace d = d082;
    if (reescribirGuardadas({d::kRol, d::kComuna, d::kNombre, d::kAvaluo, d::kMeses, d::kRebaja}).has_value())
        Calc();
}

// Checked before anything is deleted: every list, the unseen one too.
bool Dbx082::ValidaDatos() {
    // Goes through the lists by number without showing them. Rows count from 0 here, so the
    // message adds 1. Marked rows are passed over, since they are to be deleted.
    for (int k = 0; k < cantidadGrillas(); ++k) {
        const int marca = columnaMarca();
        for (int i = 0; i < filasDe(k); ++i) {
            if (celdaDe(k, i, marca).trimmed() == QLatin1String("X")) continue;
            if (montoCeldaDe(k, i, d082::kContrib) != 0 && montoCeldaDe(k, i, d082::kAvaluo) == 0) {
                aviso(QStringLiteral("En la línea %1 hay contribuciones y no se ha definido el avalúo.")
                          .arg(i + 1));
                return false;
            }
        }
    }
    return true;
}

// Uses the old item still in each row to find its instalments, so it must run before the rows get
// their new numbers. A negative result from the database ends the work and makes the save fail.
bool Dbx082::moverCuotas() {
    const int marca = columnaMarca();
    for (int k = 0; k < 2; ++k) {
        const QString tipo = QString::fromLatin1(d082::kTipos[k]);
        for (int i = 0; i < filasDe(k); ++i) {
            const QString antes = celdaDe(k, i, d082::kItem).trimmed();
            if (antes.isEmpty()) continue;
            bool ok = true;  // a row without instalments moves none
            if (celdaDe(k, i, marca).trimmed() == QLatin1String("X")) {
                ok =
                    conexionF22().execute(
                        QStringLiteral("DELETE FROM EDA07 WHERE IDU = '37' AND TIPOPROP = ? AND NUMITEM = ?"),
                        {tipo, antes}) >= 0;
            } else if (const QString nuevo = ConjuntoFilas::textoNumItem(i + 1); nuevo != antes) {
                // Stored items 1 and 3 show as rows 1 and 2, so the instalments of item 3 move to
                // 2. Going from the top down, each lower number is dealt with before a later row
                // moves up to it.
                ok = conexionF22().execute(QStringLiteral("UPDATE EDA07 SET NUMITEM = ? WHERE IDU = '37' AND "
                                                          "TIPOPROP = ? AND NUMITEM = ?"),
                                           {nuevo, tipo, antes}) >= 0;
            }
            if (!ok) return false;
        }
    }
    return true;
}

bool Dbx082::grabar() {
    if (!moverCuotas()) return false;
    const int mostrada = grillaActual();
    double conRebaja = 0, sinRebaja = 0, contribuciones = 0;
    // The labels hold only the list shown, so each list has to be shown before its totals can be
    // read. The list the user was on is put back afterwards.
    for (int k = 0; k < 2; ++k) {
        mostrarGrilla(k);
        conRebaja += d082::kTasa * montoDe(*etiqueta("TotAval")) / 100;
        sinRebaja += d082::kTasa * montoDe(*etiqueta("TotAval1")) / 100;
        contribuciones += montoDe(*tot(4));
    }
    mostrarGrilla(mostrada);
    resultado.gBaseBienesRaicesConRebaja = conRebaja;
    resultado.gBaseBienesRaicesSinRebaja = sinRebaja;
    const double abridor = propiedad(QStringLiteral("gContribucionesBienesRaices")).toDouble();
    // If the opener has 500,000, of which 200,000 were stored here, and the lists now add up to
    // 150,000, it gets 500,000 - 200,000 + 150,000 = 450,000. The result never goes below 0.
    resultado.gContribucionesBienesRaices = std::max(0.0, abridor - contribCargadas() + contribuciones);
    return true;
}

void Dbx082::alPulsar(const QString& nombre, int) {
    if (nombre == u"ActuAval")
        ActuAval_Click();
    else if (nombre == u"Undo")
        Undo_Click();
}

}  // namespace worksheets
