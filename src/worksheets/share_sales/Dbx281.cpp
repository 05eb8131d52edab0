/*
 * Runs the window where real-estate sales are typed in three groups, compensated and carried to
 * Box 2 and a summary. Grid 2k holds the typed rows of group 11+k and grid 2k+1 its compensation,
 * and the index sums below rest on that. A change of sub-tab saves the entry grid being left,
 * works out the summary and refills the chosen tab, so the tabs pass figures on through stored
 * details rather than through each other's controls. The decision lists are the exception: once
 * filled, their position on screen is what the computations read. An entry grid is saved only
 * after cargada_ marks it as loaded.
 */
#include "worksheets/share_sales/Dbx281.h"

#include <QByteArray>
#include <cmath>
#include <optional>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/share_sales/CalculoInmuebles.h"
#include "worksheets/share_sales/Dbx281Declaracion.h"
#include "worksheets/share_sales/GrillaInmuebles.h"
#include "worksheets/share_sales/HojaVentas.h"
#include "worksheets/share_sales/VentaValores.h"

namespace worksheets::dbx281detail {

// Shown on entering the second main tab, whose content is disabled at the same time.
const char* const kMensajeTab1 =
    "De acuerdo a lo establecido por la Circular n° 43 del año 2021 este tipo de rentas debe pagar IDPC e "
    "Ventrisa, por ende debe ingresar esta renta en la Linea 53.";

// A null key is an unused slot and adds nothing, so one-key and two-key lines share this sum. With
// DETL11MVA13 at 500 and DETL11IGCOIA12 at 200, that line of Box 2 shows 700.
double suma(const char* const (&claves)[2]) {
    double s = 0;
    for (const char* c : claves)
        if (c) s += detalleOCero(c, kGrupo);
    return s;
}

}  // namespace worksheets::dbx281detail


namespace worksheets {

using namespace platform::forms;
namespace d281 = dbx281detail;

Dbx281::Dbx281(QWidget* owner) : HojaGrillasVisibles(d281::kHoja, d281::kCajas, owner) {
    // The grids, in the order of their indexes: GrPartic(i) and its companions under the system's
    // arrays, its totals Total<group><1 entry, 2 compensation>.
    for (int i = 0; i < 6; ++i) {
        const int grupo = 11 + i / 2;
        QWidget* m = marco(d281::kMarcoGrilla[i]);
        Grilla& g = i % 2 == 0 ? agregarGrilla(grillaEntradaInmuebles(grupo), {11, grupo}, m)
                               : agregarGrilla(grillaCompensacionInmuebles(grupo), {}, m);
        for (ControlBase* c :
             std::initializer_list<ControlBase*>{g.GrPartic, g.GrParticTit, g.GEdit, g.Tick, g.X, g.Lista})
            if (c) c->setIndex(i);
        // Grid 3, the compensation of group 12, gets "Total22": 3 / 2 + 1 and 3 % 2 + 1.
        g.nombrarTotales(QStringLiteral("Total%1%2").arg(i / 2 + 1).arg(i % 2 + 1));
    }
}

// The grids are loaded by the tabs' fills, each when its tab is filled.
void Dbx281::prepararCarga() {}

void Dbx281::cargar() {
    tab1->seleccionar(0);
    tabGrupo[0]->seleccionar(0);
    tabGrupo[1]->seleccionar(0);
    tabGrupo[2]->seleccionar(0);
    LlenaTab21();
    // Group 12's list follows its stored decision from the start, so that the computations read it.
    CargaCombo2(2);
    // Must follow the filling of the list: against an empty list no stored position is in range,
    // and the decision would be overwritten with 0.
    CargaDatoCombo(2, 12);
    const QString reliq = QString::fromUtf8("Parte proporcional por M.V. acogido a la Reliquidación de IGC que "
                                            "corresponde al");
    // The caption names the year before the tax year: for 2024 it ends in AT2023.
    Label9->setCaption(reliq + QStringLiteral("  AT") + QString::number(gAnioTributario - 1));
    Label17->setCaption(reliq + QStringLiteral(" AT") + QString::number(gAnioTributario - 1));
    // Writes the amounts back through ponerMonto, so that what the boxes already hold is shown in
    // the amount format.
    for (int i : {0, 1, 2, 3, 4, 8}) ponerMonto(Valor9(i), montoCaja(Valor9(i)));
    Valor9(8)->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Decision lists.

void Dbx281::CargaCombo(int lista) {
    // An additional-tax taxpayer gets this single entry, so a stored 1 or 2 is out of range for
    // that list and CargaDatoCombo turns it into 0.
    std::vector<std::pair<QString, long>> items{{QStringLiteral("Renta Percibida"), 0}};
    if (!gImpuestoAdicional) {
        items.emplace_back(QStringLiteral("Renta Percibida 10% IUS"), 1);
        items.emplace_back(QStringLiteral("Renta Devengada"), 2);
    }
    llenarDecision(lista, items);
}

void Dbx281::CargaCombo2(int lista) {
    // The position and the item's number differ here: "Renta Devengada" is at position 1 but
    // carries 2. Positions are what is stored and compared, so accrued is 1 for group 12 and 2 for
    // group 11.
    llenarDecision(lista, {{QStringLiteral("Renta Percibida"), 0}, {QStringLiteral("Renta Devengada"), 2}});
}

// A decision list filled with none chosen, its handler kept quiet.
void Dbx281::llenarDecision(int lista, const std::vector<std::pair<QString, long>>& items) {
    ComboBox* c = CmbDTMV[size_t(lista)];
    // Without the flag, the handler could take the reset to -1 for a choice and store it over the
    // taxpayer's decision.
    cargandoLista_ = true;
    llenarLista(*c, items);
    c->setListIndex(-1);
    cargandoLista_ = false;
}

// A stored position the list lacks shows "Renta Percibida" and is stored as 0, so the list, the
// computations and the line total agree.
void Dbx281::CargaDatoCombo(int lista, int grupo) {
    ComboBox* c = CmbDTMV[size_t(lista)];
    const char* clave = grupo == 11 ? "DETL11MV11" : grupo == 12 ? "DETL11MV21" : nullptr;
    const QString guardado = clave ? TraerDetalle(QString::fromLatin1(clave), d281::kGrupo).trimmed() : QString();
    bool ok = false;
    int pos = clave ? guardado.toInt(&ok) : 0;
    // A value that is not a plain integer is read as an amount and clamped to an int; the range
    // check below then decides whether it is a position.
    if (!ok && clave) pos = platform::basic::clampedInt(ValorMonto(guardado));
    // The list must be filled before this test. Example: a stored 2 in a list with one entry
    // becomes 0, on screen and in the store.
    if (pos < 0 || pos >= c->ListCount()) {
        pos = 0;
        if (clave) GuardarDetalle(QString::fromLatin1(clave), d281::kGrupo, QStringLiteral("0"), 1);
    }
    cargandoLista_ = true;
    if (c->ListCount() > 0) c->setListIndex(pos);
    cargandoLista_ = false;
    mostrarNotas(lista);
}

void Dbx281::mostrarNotas(int lista) {
    if (lista < 2) {
        // "Renta Devengada" is the third entry in the lists of group 11 and the second in those of
        // group 12, hence 2 here and 1 below.
        const bool devengada = CmbDTMV[size_t(lista)]->ListIndex() == 2;
        LblMsg[0]->setVisible(devengada);
        LblMsg[1]->setVisible(devengada);
    } else {
        const bool devengada = CmbDTMV[2]->ListIndex() == 1;
        LblMsg[2]->setVisible(devengada);
        LblMsg[3]->setVisible(devengada);
    }
}

void Dbx281::CmbDTMV_Click(int i) {
    // Choices made by the code while a list is filled or set are not the user's and must not be
    // stored.
    if (cargandoLista_) return;
    const int pos = CmbDTMV[size_t(i < 2 ? i : 2)]->ListIndex();
    GuardarDetalle(i < 2 ? QStringLiteral("DETL11MV11") : QStringLiteral("DETL11MV21"), d281::kGrupo,
                   QString::number(pos), 1);
    mostrarNotas(i);
}

int Dbx281::decision(int grupo) const {
    // Only lists 0 and 2, those of the entry tabs, count. List 1 is left on "Seleccione", so
    // reading it would give -1 whatever was decided.
    const ComboBox* c = CmbDTMV[grupo == 11 ? 0 : 2];
    // A filled list with no choice yields -1, so a computation should run only after
    // CargaDatoCombo has set the position.
    if (c->ListCount() > 0) return c->ListIndex();
    return platform::basic::clampedInt(detalleOCero(grupo == 11 ? "DETL11MV11" : "DETL11MV21", d281::kGrupo));
}

// ---------------------------------------------------------------------------------------------
// Grids.

void Dbx281::GrabarGrilla(int indice) {
    // A grid not yet loaded does not hold its group's rows, so there is nothing of the group to
    // save from it.
    if (!cargada_[size_t(indice)]) return;
    guardarGrilla(indice);
}

void Dbx281::cargarCompensacion(int indice) {
    // Indexes 1, 3 and 5 give groups 11, 12 and 13. Calculos12 runs before this in the tabs'
    // fills, so the rows loaded follow the latest computation.
    cargarGrillaInmuebles(GrPartic(indice), conexionF22(), 11 + indice / 2);
    cargada_[size_t(indice)] = true;
}

int Dbx281::entradaEnPantalla() const {
    const int m = tab1->actual();
    // The summary is main tab 3 and has no entry grid; elsewhere only sub-tab 0 has one. Main tab
    // 2 on its first sub-tab gives grid 4.
    if (m < 0 || m > 2 || tabGrupo[size_t(m)]->actual() != 0) return -1;
    return m * 2;
}

void Dbx281::trasTotales(Grilla& g) {
    const int i = indiceGrilla(g);
    // Entry grids keep their ordinary totals; only the odd, compensation grids have totals worked
    // out by group.
    if (i % 2 == 1) totalesCompensacionInmuebles(g, 11 + i / 2);
}

// The accepted cell's checks and the row's computed columns.
void Dbx281::pasoFila(Grilla& g, int fila) {
    const int i = indiceGrilla(g);
    // Compensation grids are not checked here, nor is an entry grid still being loaded, since
    // cargada_ is set only after its first load.
    if (i % 2 != 0 || !cargada_[size_t(i)]) return;
    FlexGrid& gr = *g.GrPartic;
    // Only the row being edited is worked on, because the column tested below belongs to that row.
    if (g.estado.Fila != fila) return;
    const int c = g.estado.Columna;
    const auto celda = [&](int col) { return g.monto(fila, col); };
    if (c == kColFechaInmueble) {
        // An emptied date is no date: nothing to check.
        if (gr.TextMatrix(fila, c).trimmed().isEmpty()) return;
        // Sales belong to the year before the tax year, and the date is read against that year.
        const FechaVenta f = leerFechaDiezCaracteres(gr.TextMatrix(fila, c), gAnioTributario - 1);
        if (!f.mensaje.isEmpty()) {
            mensaje(f.mensaje, f.fechaCorta ? 0 : platform::vbExclamation);
            // A refused date is emptied, so the amounts typed later ask for a date instead of
            // being updated with a wrong month.
            gr.setTextMatrix(fila, c, QString());
        }
        return;
    }
    // Price, cost and improvements are adjacent columns in that order, and so are their updated
    // ones: this range test and the loop below both count on it.
    if (c >= kColPrecioInmueble && c <= kColMejorasInmueble) {
        // The unadjusted gain needs no date, so it is written before the date is looked at: 100
        // less 60 less 10 gives 30.
        g.ponerMonto(fila, kColMayorValorInmueble,
                     celda(kColPrecioInmueble) - celda(kColCostoInmueble) - celda(kColMejorasInmueble));
        const QDate fecha = leerFecha(gr.TextMatrix(fila, kColFechaInmueble));
        if (!fecha.isValid()) {
            // The updated columns keep what they had until an amount is entered in a row with a
            // valid date.
            mensaje(QStringLiteral("Ingrese una fecha"), platform::vbExclamation);
            return;
        }
        double act[3];
        for (int k = 0; k < 3; ++k) {
            // The month is passed counting from 0, so a sale in March passes 2.
            act[k] = ActualizarValor(celda(kColPrecioInmueble + k), fecha.month() - 1);
            g.ponerMonto(fila, kColPrecioActInmueble + k, act[k]);
        }
        g.ponerMonto(fila, kColMayorValorActInmueble, act[0] - act[1] - act[2]);
        return;
    }
    // The amount received is compared with the updated price, not the typed one, and goes back to
    // 0 when it exceeds it; an equal amount is accepted.
    if (c == kColPercibidoInmueble && celda(kColPercibidoInmueble) > celda(kColPrecioActInmueble)) {
        aviso(QString::fromUtf8("Monto Percibido no puede ser mayor a Precio o Valor Enajenación"));
        gr.setTextMatrix(fila, kColPercibidoInmueble, QStringLiteral("0"));
    }
}

// ---------------------------------------------------------------------------------------------
// The fills.

void Dbx281::LlenaTab21() {
    CargaCombo(0);
    // The refilled list has no choice at this point; the next step restores it from the stored
    // decision, which CmbDTMV_Click has kept up to date.
    cargarEntrada(0);
    CargaDatoCombo(0, 11);
}

void Dbx281::LlenaTab22() {
    CargaCombo(1);
    for (Label* l : Valor12) mostrarMonto(*l, 0, Blanco::Ninguno);
    // This box stands on tab 2.2, whose own fill does not write it.
    ponerMonto(Valor9(4), detalleOCero("DETL11IGCOIA22", d281::kGrupo));
    // Reads the decision from list 0, still set from tab 1.1, and must come before the grid and
    // the labels, which show its results.
    Calculos12(11);
    cargarCompensacion(1);
    // The list of tab 1.1 is set from the stored decision; this tab's list shows "Seleccione".
    CargaDatoCombo(0, 11);
    CargarLabel(21);
}

void Dbx281::LlenaTab23() { llenarRecuadro(11); }

// A Box 2 tab: its labels cleared (the last one is set by CargarLabel), the group's lines computed and shown.
void Dbx281::llenarRecuadro(int grupo) {
    auto& labels = grupo == 11 ? Valor13 : Valor23;
    for (int i = 0; i < 12; ++i) mostrarMonto(*labels[size_t(i)], 0, Blanco::Ninguno);
    // Works on the results of Calculos12, so the caller runs that first; the labels are read from
    // the store afterwards.
    TotalesRecuadro2(grupo);
    CargarLabel(grupo == 11 ? 23 : 33);
}

// An entry grid loaded with its group's rows.
void Dbx281::cargarEntrada(int indice) {
    GrPartic(indice).cargar();
    cargada_[size_t(indice)] = true;
}

void Dbx281::LlenaTab31() {
    CargaCombo2(2);
    cargarEntrada(2);
    CargaDatoCombo(2, 12);
}

void Dbx281::LlenaTab32() {
    CargaCombo2(3);
    for (Label* l : Valor22) mostrarMonto(*l, 0, Blanco::Ninguno);
    Calculos12(12);
    cargarCompensacion(3);
    CargaDatoCombo(3, 12);
    CargarLabel(32);
}

void Dbx281::LlenaTab33() { llenarRecuadro(12); }

void Dbx281::LlenaTab41() {
    cargarEntrada(4);
}

void Dbx281::LlenaTab42() {
    // Group 13 has no decision list, result labels or Box 2 tab, so the computation and the grid
    // are the whole fill.
    Calculos12(13);
    cargarCompensacion(5);
}

void Dbx281::LlenaTab13() {
    for (int i = 0; i < 12; ++i)
        if (i != 3 && i != 8) mostrarMonto(*Valor[size_t(i)], 0, Blanco::Ninguno);
    inmuebles::Resumen r;
    if (!inmuebles::LlenaTab13(conexionF22(), CmbDTMV[0]->ListIndex(), r)) return;
    for (int i = 0; i < 12; ++i) mostrarMonto(*Valor[size_t(i)], r.valor[size_t(i)], Blanco::Ninguno);
    ponerMonto(Valor9(3), r.ra4);
    ponerMonto(Valor9(4), r.igcoia22);
    ponerMonto(Valor9(8), r.rb4);
    // An additional-tax taxpayer cannot type the part that comes from the recalculation; box 8 is
    // closed to everyone.
    Valor9(3)->setEnabled(!gImpuestoAdicional);
    Valor9(8)->setEnabled(false);
}

// The result is dropped here, as a tab's fill goes on regardless; grabar calls the same
// computations directly and stops at a failure.
void Dbx281::Calculos12(int grupo) { inmuebles::Calculos12(conexionF22(), grupo, decision(grupo)); }

void Dbx281::TotalesRecuadro2(int grupo) {
    inmuebles::TotalesRecuadro2(conexionF22(), grupo, decision(grupo));
}

void Dbx281::CargarLabel(int codigo) {
    const auto d = [](const char* k) { return detalleOCero(k, d281::kGrupo); };
    switch (codigo) {
        case 21:
            mostrarMonto(*Valor12[0], d("DETL11MVC12"), Blanco::Ninguno);
            ponerMonto(Valor9(0), d("DETL11CINR12"));
            // Subtracts the two amounts just shown, so the gain and the quota must already be on
            // screen.
            mostrarGananciaTrasCuota();
            ponerMonto(Valor9(1), d("DETL11IGCOIA12"));
            ponerMonto(Valor9(2), d("DETL11IUS1012"));
            mostrarMonto(*Valor12[2], d("DETL11MVAI12"), Blanco::Ninguno);
            mostrarMonto(*Valor12[3], d("DETL11MVAP12"), Blanco::Ninguno);
            mostrarMonto(*Valor12[4], d("DETL11MVPT12"), Blanco::Ninguno);
            break;
        case 32:
            mostrarMonto(*Valor22[0], d("DETL11MVC22"), Blanco::Ninguno);
            mostrarMonto(*Valor22[1], d("DETL11MVAP22"), Blanco::Ninguno);
            mostrarMonto(*Valor22[2], d("DETL11MVPT22"), Blanco::Ninguno);
            break;
        case 23:
        case 33:
            for (int i = 0; i < 13; ++i) {
                const d281::LineaRecuadro& l = d281::kRecuadro[i];
                // One table serves both groups: the row number is also the label's index, and the
                // code only picks the labels and the keys.
                mostrarMonto(*(codigo == 23 ? Valor13 : Valor23)[size_t(i)],
                             d281::suma(codigo == 23 ? l.clave13 : l.clave23), Blanco::Ninguno);
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs.

void Dbx281::SSTab1_Click() {
    switch (tab1->actual()) {
        case 0:
            tabGrupo[0]->seleccionar(0);
            // Passing 0 as the tab left makes the handler save grid 0 before LlenaTab21 reloads
            // it, so typed rows are not lost.
            SSTab2_Click(0);
            break;
        case 1:
            tab1->setContenidoHabilitado(1, false);
            tabGrupo[1]->seleccionar(0);
            LlenaTab31();
            SSTab3_Click(0);
            mensaje(QString::fromUtf8(d281::kMensajeTab1), platform::vbInformation);
            break;
        case 2:
            tabGrupo[2]->seleccionar(0);
            LlenaTab41();
            LlenaTab42();
            SSTab4_Click(0);
            break;
        case 3:
            LlenaTab13();
            Label9->setCaption(rotuloReliquidacion());
            Label17->setCaption(rotuloReliquidacion());
            break;
        default:
            break;
    }
}

void Dbx281::SSTab2_Click(int anterior) { cambioSubPestana(0, anterior); }
void Dbx281::SSTab3_Click(int anterior) { cambioSubPestana(1, anterior); }
void Dbx281::SSTab4_Click(int anterior) { cambioSubPestana(2, anterior); }

// Leaving the entry tab saves its rows; every change stores the summary, then fills the tab chosen
// (group 13's compensation follows every change of its tabs).
void Dbx281::cambioSubPestana(int k, int anterior) {
    using Llenar = void (Dbx281::*)();
    struct Llenado {
        Llenar entrada, compensacion, recuadro;
    };
    static constexpr Llenado kLlenados[3] = {
        {&Dbx281::LlenaTab21, &Dbx281::LlenaTab22, &Dbx281::LlenaTab23},
        {&Dbx281::LlenaTab31, &Dbx281::LlenaTab32, &Dbx281::LlenaTab33},
        {&Dbx281::LlenaTab41, &Dbx281::LlenaTab42, nullptr},
    };
    const Llenado& l = kLlenados[k];
    // The save must precede the summary and the fills, which work from stored rows. Going from tab
    // 2.1 to 2.3 saves grid 2, stores the summary, computes group 12 and then fills its Box 2.
    if (anterior == 0) GrabarGrilla(2 * k);
    LlenaTab13();
    const int actual = tabGrupo[size_t(k)]->actual();
    if (actual == 0) (this->*l.entrada)();
    if (actual == 1 || k == 2) (this->*l.compensacion)();
    if (actual == 2 && l.recuadro) {
        // The compensation fills run this computation themselves; the Box 2 fills do not, so it is
        // run for them here.
        Calculos12(11 + k);
        (this->*l.recuadro)();
    }
}

void Dbx281::CmdGrabar_Click(int i) {
    // The button's index is not the grid's: button 3, on the entry tab of group 13, saves grid 4.
    switch (i) {
        case 0:
            GrabarGrilla(0);
            // The reload after the save shows the rows as they were stored.
            LlenaTab21();
            break;
        case 2:
            GrabarGrilla(2);
            LlenaTab31();
            break;
        case 3:
            GrabarGrilla(4);
            LlenaTab41();
            // Group 12 is saved again only when its grid holds the rows it was loaded with here.
            if (cargada_[2]) {
                GrabarGrilla(2);
                LlenaTab31();
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Boxes and the closing button.

bool Dbx281::salirCaja(int i) {
    // Here i is the box's place in the declaration, not its index, hence the lookup; index 0 is
    // the INR quota of group 11.
    const bool cuota = cajas()->declaracion(i).indice == 0;
    if (cuota) {
        const double v = cajas()->valor(i);
        // Without the December UF the cap is not known: the amount stays as typed.
        const std::optional<double> uf = v != 0 ? ufDelAnio() : std::nullopt;
        const double tope = 8000 * uf.value_or(0);
        // The size is compared without its sign. With a UF of 36,000 the cap is 288,000,000, so
        // 300,000,000 is brought down to that.
        if (uf && std::abs(v) > tope) {
            mensaje(QStringLiteral("El valor de M.V. afecto percibido no debe superar las 8000 UF, ") +
                        textoMonto(tope),
                    platform::vbExclamation);
            cajas()->escribir(i, tope);
        }
    }
    // The base class handles the leave only after the cap has been written, so it works on the
    // capped amount.
    const bool ok = HojaGrillasVisibles::salirCaja(i);
    cajas()->escribir(i, cajas()->valor(i));
    if (ok && cuota) {
        // The group is recomputed only once the leave has succeeded, and the labels are then read
        // again because the taxable gain depends on the quota.
        Calculos12(11);
        CargarLabel(21);
    }
    return ok;
}

void Dbx281::mostrarGananciaTrasCuota() {
    // Can go negative: a gain of 200 with a quota of 300 gives -100.
    mostrarMonto(*Valor12[1], montoDe(*Valor12[0]) - montoCaja(Valor9(0)), Blanco::Ninguno);
}

// The gain less the quota follows each key of the quota; the group's computation over its stored rows
// waits for the leave, which caps the quota and stores what follows from it.
void Dbx281::seguirCaja(int i, int indice, double valor) {
    if (indice == 0)
        mostrarGananciaTrasCuota();
    else
        HojaGrillasVisibles::seguirCaja(i, indice, valor);
}

bool Dbx281::validarAntesDeGuardar() {
    const int i = entradaEnPantalla();
    // With no entry grid on screen, or one not loaded, there are no rows to check and the save may
    // go on.
    return i < 0 || !cargada_[size_t(i)] || GrPartic(i).validarFilas();
}

// The entry grid on screen, then the computations in the order that makes ENAJBRCHILE follow the
// last rows, quota and decisions.
bool Dbx281::guardarEnTransaccion() {
    const int i = entradaEnPantalla();
    // Stops at a failed save, since the computations read the stored rows and would work on the
    // old ones.
    if (i >= 0 && cargada_[size_t(i)] && !GrPartic(i).guardarFilas()) return false;
    return grabar();
}

bool Dbx281::grabar() {
    platform::db::Connection& cn = conexionF22();
    inmuebles::Resumen r;
    // Each step needs the ones before it, and the chain ends at the first that fails, so the final
    // figures are not stored from partial results. Group 13 passes -1, as it has no decision.
    return inmuebles::Calculos12(cn, 11, decision(11)) && inmuebles::Calculos12(cn, 12, decision(12)) &&
           inmuebles::Calculos12(cn, 13, -1) && inmuebles::TotalesRecuadro2(cn, 11, decision(11)) &&
           inmuebles::TotalesRecuadro2(cn, 12, decision(12)) && inmuebles::LlenaTab13(cn, CmbDTMV[0]->ListIndex(), r) &&
           inmuebles::GuardaDatosFinales();
}

void Dbx281::alPulsar(const QString& nombre, int indice) {
    if (nombre == u"CmdGrabar") CmdGrabar_Click(indice);
    if (nombre == u"CmbDTMV") CmbDTMV_Click(indice);
}

void Dbx281::alCambiarPestana(const QString& nombre, int anterior) {
    // The main strip passes on no previous tab: its handler starts from the tab now chosen and
    // resets that tab's sub-tabs.
    if (nombre == u"SSTab1") SSTab1_Click();
    if (nombre == u"SSTab2") SSTab2_Click(anterior);
    if (nombre == u"SSTab3") SSTab3_Click(anterior);
    if (nombre == u"SSTab4") SSTab4_Click(anterior);
}

}  // namespace worksheets
