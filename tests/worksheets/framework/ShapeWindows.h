/*
 * Builds small windows for tests, each from constant declarations of its layout, boxes, grid or
 * stored row that are handed to a framework base class, plus a constructor that places the
 * remaining controls and wires their handlers. In Dbx040, Dbx129 and Dbx071, cargar reads one
 * stored row, sets the entry mode and then fills the boxes, while grabar reads the boxes back into
 * a FilaMes under the same key. The grid windows leave the reading of rows to their bases and
 * override just a few hooks. Public flags, counters and vectors let a test force a refusal or see
 * which hooks ran and with what arguments.
 */
#pragma once
// Small worksheets for the monthly, tab, several-grid and certificate shapes, each named after a
// worksheet whose shape it declares. They declare and hook only what their test needs.
#include <QTabBar>
#include <functional>
#include <memory>

#include "TestWindows.h"
#include "common/GlobalF22Mensual.h"
#include "platform/forms/TabStrip.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/HojaGrillas.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/framework/Pestanas.h"

namespace wf_shapes {

using namespace worksheets;
using namespace platform::forms;

// ---------------------------------------------------------------------------------------------
// A monthly worksheet of one EDA00 row (Dbx040): historic months with their readjusted amounts,
// the monthly / totalised switch, the row stored with TValor "H" in MES00..MES11.
inline const DeclaracionModoMes kModoDbx040{
    .captionDetalle = "Detalle >>>",
    .captionTotalizado = "Detalle <<<",
    .rechazoATotalizado =
        "Para poder cambiar a la modalidad de ingreso totalizado, primero debe dejar todos "
        "los valores mensuales en CERO.",
    .rechazoADetalle =
        "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar "
        "los valores totalizados en CERO.",
    .rechazoConAviso = true,
};
// A second set of captions and refusals with the type Dbx040's constructor takes as its second
// argument. It leaves rechazoConAviso at the struct's default, so a window built with it differs
// in more than its texts.
inline const DeclaracionModoMes kModoDbx030{
    .captionDetalle = "Totalizado <<",
    .captionTotalizado = "Detalle >>",
    .rechazoATotalizado = "Ud ya posee informacion Detallada, elimine antes de ingresar Totalizado",
    .rechazoADetalle = "Ud ya posee informacion Totalizada, elimine antes de ingresar Detallada",
};
// The key columns stay at the struct's defaults here. clave() supplies their values in order, so
// the two have to be changed together.
inline const DeclaracionFilaMes kFilaDbx040{
    .tvalor = "H",
    .cerosEnTotalizado = true,
};
// The button names matter beyond the layout: the constructor fetches them with boton("Ok") and
// boton("Cancel") to place them under the month rows.
inline const DeclaracionHoja kHojaDbx040{
    .nombre = "Dbx040",
    .caption = "Detalle de Cotizaciones",
    .lugar = {0, 0, 6600, 6000},
    .encabezado = Encabezado::SetLine,
    .setLineCodigo = nullptr,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {3840, 5040, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5160, 5040, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Histórico", {1200, 420, 1500, 255}},
                  {"Label2", "Actualizado", {3000, 420, 1500, 255}}},
};

// The historic months typed freely; the readjusted ones carried by hidden boxes, shown as labels.
inline const DeclaracionCajas kCajasDbx040 = [] {
    DeclaracionCajas d;
    // Rows are 300 twips apart, so month i starts at 720 + i * 300: December is at 4020, ends at
    // 4305 and leaves room for the totals at 4440. The month labels and the mode's rows use the
    // same step, so a new pitch has to be applied in the constructor too.
    agregarCajasMes(d, "Hist", {1200, 720, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    agregarCajasMes(d, "Act", {3000, 720, 1500, 285}, 300, {.tipo = TipoCaja::Portadora});
    return d;
}();

// Historic amounts live in the Hist boxes, and the readjusted ones in the Act boxes with ActEtiq
// labels in front of them. Code that computes reads Act, and code that lays out or switches rows
// handles ActEtiq.
class Dbx040 : public Hoja {
public:
    explicit Dbx040(QWidget* owner = nullptr, const DeclaracionModoMes& m = kModoDbx040)
        : Hoja(kHojaDbx040, &kCajasDbx040, owner) {
        static const char* const kMeses[] = {" Ene", " Feb", " Mar", " Abr", " May", " Jun",
                                             " Jul", " Ago", " Sep", " Oct", " Nov", "Dic"};
        // Gathers the carrier boxes into Act first, because the next call builds the labels from
        // that array. Both have to run before the loop below, which asks ActEtiq for each month's
        // label.
        reunirPortadoras(*this, Act);
        mostrarComoEtiquetas(Act, ActEtiq, this);
        cmdDetalle = poner<CommandButton>("cmdDetalle", {4800, 720, 1500, 375});
        // The mode needs the detail button to exist already, and the loop needs the mode, so this
        // stands between the two.
        modo = std::make_unique<ModoMes>(m, *this, *cmdDetalle);
        for (int i = 0; i < 12; ++i) {
            // Labels sit 30 twips lower than their boxes (750 against 720) and follow the same 300
            // step.
            auto* l = poner<Label>("Label6", {240, 750 + i * 300, 800, 255});
            l->setIndex(i);
            l->setCaption(QString::fromLatin1(kMeses[i]));
            modo->setTituloMes(i, l);
            // The title, the historic box and the visible label of a month are registered under
            // the same index, so the mode treats them as one row. The label is registered instead
            // of the hidden Act box because it is what the user sees.
            modo->agregarMes(i, Hist.at(i));
            modo->agregarMes(i, ActEtiq.at(i));
        }
        TotHist = poner<Label>("TotHist", {1200, 4440, 1500, 255});
        TotAct = poner<Label>("TotAct", {3000, 4440, 1500, 255});
        TotHist->setAlignment(vbRightJustify);
        TotAct->setAlignment(vbRightJustify);
        auto* t = poner<Label>("Label7", {240, 4440, 800, 255});
        t->setCaption(QStringLiteral("Total"));
        // These controls stand below the twelfth row, from 4440 downwards, and are handed to the
        // mode as the part under the months. A control added there later has to join this list.
        for (ControlBase* c :
             std::initializer_list<ControlBase*>{TotHist, TotAct, t, boton("Ok"), boton("Cancel")})
            modo->agregarDebajo(c);
        // bloqueo is read at the click and not copied here, so a test may replace it after the
        // window is built. An emptied function is tested first and counts as no objection; calling
        // it directly would throw std::bad_function_call.
        cmdDetalle->Click = [this] { modo->cambiar([this] { return bloqueo && bloqueo(*this); }); };
    }
    // Members are initialised after the Hoja base has received kCajasDbx040 and before the
    // constructor body runs, which is why the body can already use Hist.
    CajasDeMes Hist{*this, "Hist"};
    ControlArray<TextBox> Act{QStringLiteral("Act")};  // the amounts, shown by the labels
    ControlArray<Label> ActEtiq{QStringLiteral("ActEtiq")};
    Label* TotHist = nullptr;
    Label* TotAct = nullptr;
    CommandButton* cmdDetalle = nullptr;
    // Declared after the arrays and control pointers it works with, so it is destroyed before
    // them.
    std::unique_ptr<ModoMes> modo;
    // The worksheet's own test that refuses the switch.
    std::function<bool(const Dbx040&)> bloqueo = [](const Dbx040& h) {
        // Judges by the two total labels and not by the boxes, so the answer is as fresh as the
        // last Calc(). One total different from zero is enough to refuse.
        return algunoDistintoDeCero({montoDe(*h.TotHist), montoDe(*h.TotAct)});
    };
    // First half of the row key. Changing it makes the next cargar or grabar work on another row.
    QString tipo = QStringLiteral("AFP015");
    // The switch by the window's hooks: what refuses it, and the layout steps it ran.
    bool bloqueaModo = false;
    // Grows by one entry at each disponerModo call and is not cleared here, so a test that
    // compares the list should empty it first or count what opening added.
    QStringList pasosModo;

    void Calc() override {
        // Sums the hidden Act boxes, not the labels that show them. The default bloqueo reads the
        // results of both lines, so dropping either would change when the mode switch is refused.
        totalDeMeses(*TotAct, [this](int i) { return montoCaja(Act.at(i)); });
        totalDeMeses(*TotHist, [this](int i) { return montoCaja(Hist.at(i)); });
    }

protected:
    // A refusal separate from bloqueo: that one travels as an argument of cambiar, this one is
    // asked through the window's virtual hook. Either can be set without touching the other.
    bool bloqueaCambioDeModo() const override { return bloqueaModo; }
    void disponerModo(bool aTotalizado) override {
        pasosModo << (aTotalizado ? QStringLiteral("totalizado") : QStringLiteral("detalle"));
    }
    QVariantList clave() const { return {tipo, QStringLiteral("001")}; }
    void cargar() override {
        // A missing row and a totalised one take the same branch, so a new key opens in totalised
        // entry. With a row, the year's figure goes into box 11, the December place, since
        // totalised entry has no box of its own. The two-part pattern shows a negative figure in
        // parentheses.
        const auto fila = leerFilaMes(conexionF22(), kFilaDbx040, clave());
        if (!fila || fila->modo == ModoEntrada::Totalizado) {
            modo->disponer(ModoEntrada::Totalizado);
            if (fila)
                Hist(11).setText(platform::basic::Format(fila->anual, QStringLiteral("#,##0.00;(#,##0.00)")));
            return;
        }
        // The mode is set before the boxes are filled, as in the branch above.
        modo->disponer(ModoEntrada::Detalle);
        for (int i = 0; i < 12; ++i) {
            const double v = fila->meses[0][size_t(i)];
            // A zero month is left untouched, so its box stays blank on a new window instead of
            // showing a zero.
            if (v == 0) continue;
            Hist(i).setText(platform::basic::Format(std::fabs(v), platform::basic::kAmountPattern));
            // Derives the readjusted amount from the historic box, so Hist(i) has to be filled
            // first. Act is not part of the saved row; this call is what brings it back on
            // loading.
            ActualizarMontoCaja(Act(i), Hist(i), i);
        }
    }
    // Reads the twelve boxes whatever the mode and drops the signs: a figure shown as negative is
    // saved as positive. anual comes from box 11 because totalised entry keeps the year's figure
    // there, the same place cargar puts it. The mode travels in the row so that the next load can
    // choose the right branch.
    bool grabar() override {
        FilaMes f;
        f.modo = modo->modo();
        std::array<double, 12> meses{};
        for (int i = 0; i < 12; ++i) meses[size_t(i)] = std::fabs(ValorMonto(Hist(i).Text()));
        f.meses = {meses};
        f.anual = meses[11];
        return escribirFilaMes(conexionF22(), kFilaDbx040, clave(), f);
    }
};

// ---------------------------------------------------------------------------------------------
// Tabs (Dbx271): three tabs, the third out of reach, the second holding a nested tab control whose
// second tab's content is disabled (Dbx281).
inline const DeclaracionHoja kHojaDbx271{
    .nombre = "Dbx271",
    .caption = "Impuesto de Primera Categoría sobre rentas efectivas determinadas sin contabilidad completa.",
    .lugar = {0, 0, 7200, 5000},
    .botones = {{"Ok", "Grabar", {4560, 4200, 1215, 375}, RolBoton::AceptarCierra},
                {"Cancel", "Cancelar", {5880, 4200, 1215, 375}, RolBoton::Cancelar}},
};
// Keeps two levels of tabs, SSTab1 with tabs and the nested Interna with internas, and records the
// changes of each level in its own vector.
class Dbx271 : public Hoja {
public:
    explicit Dbx271(QWidget* owner = nullptr) : Hoja(kHojaDbx271, owner) {
        SSTab1 = poner<TabStrip>("SSTab1", {120, 120, 6900, 3900});
        tabs = std::make_unique<Pestanas>(*SSTab1);
        static const char* const kTabs[] = {"Arriendos de Bienes Raices", "DS 344 y DL 701",
                                            "Rentas de Fuente Extranjera"};
        for (int i = 0; i < 3; ++i) {
            // The three frames share one position and have SSTab1 as parent; they overlap, and the
            // Pestanas object decides which one is seen.
            auto* marco = poner<Frame>("Frame1", {240, 600, 6600, 3240}, SSTab1);
            marco->setIndex(i);
            marco->setCaption(QString::fromUtf8(kTabs[i]));
            auto* caja = poner<TextBox>("Text1", {240, 360, 1800, 285}, marco);
            caja->setIndex(i);
            tabs->agregar(QString::fromUtf8(kTabs[i]), marco);
            if (i == 1) {
                // The nested strip is a child of the second frame, so it appears and disappears
                // with that tab. It starts at 780, below the text box that ends at 645.
                Interna = poner<TabStrip>("SSTab2", {240, 780, 6000, 2200}, marco);
                internas = std::make_unique<Pestanas>(*Interna);
                for (int k = 0; k < 2; ++k) {
                    auto* m = poner<Frame>("Frame2", {120, 480, 5700, 1500}, Interna);
                    m->setIndex(k);
                    m->setCaption(k == 0 ? QStringLiteral("Renta") : QStringLiteral("Contribuciones"));
                    poner<TextBox>("Text2", {240, 360, 1800, 285}, m)->setIndex(k);
                    internas->agregar(m->Caption(), m);
                }
                // Disables what the nested tab holds, while the outer third tab below is made
                // unselectable. These are two different limits, and both need the tab to have been
                // added already, as they name it by index.
                internas->setContenidoHabilitado(1, false);
            }
        }
        tabs->setSeleccionable(2, false);
        // The handlers are installed once the tabs exist, so nothing done while building them is
        // recorded. The old index comes as the argument and the new one is read from actual(): a
        // move from the first tab to the second adds {0, 1}.
        tabs->AlCambiar = [this](int anterior) { cambios.push_back({anterior, tabs->actual()}); };
        // internas was created in the loop's second pass, so this line has to stay after the loop.
        internas->AlCambiar = [this](int anterior) {
            cambiosInternos.push_back({anterior, internas->actual()});
        };
    }
    TabStrip* SSTab1 = nullptr;
    TabStrip* Interna = nullptr;
    std::unique_ptr<Pestanas> tabs, internas;
    std::vector<std::pair<int, int>> cambios, cambiosInternos;  // (left, selected)

protected:
    // The change handler is already installed when this runs, so a change reported by this first
    // selection would be recorded as well.
    void cargar() override { tabs->seleccionar(0); }
};

// ---------------------------------------------------------------------------------------------
// Several grids switched by a list (Dbx082 with three): EDAXX rows under IDU "66", "67" and "68".
inline const ConjuntoFilas kFilasDbx082{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
inline const DeclaracionHoja kHojaDbx082{
    .nombre = "Dbx082",
    .caption = "Participaciones por tipo",
    .lugar = {0, 0, 7200, 5600},
    .botones = wf_test::kOkCancel,
};
// Column 0 has zero width and carries the item number of the row. The columns shown add up to 5190
// twips, inside the 6000 of the grid.
inline const DeclaracionGrilla kGrillaDbx082 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre de Empresa", "Nombre de Empresa", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"RUT", "RUT", 1235, TipoColumna::Rut, "RUT"},
        {"Monto", "Monto", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
    };
    // The grid declaration keeps a pointer to the row set, so it has to point to an object that
    // lives as long as the declaration. The row set is a namespace constant for that reason, not a
    // local of the lambda.
    g.filas = &kFilasDbx082;
    g.grilla = {120, 600, 6000, 3300};
    g.editor = {120, 4150, 3000, 285};
    return g;
}();
// The fourth list is never shown: its rows (IDU "69") are written back by the save as stored.
inline const DeclaracionGrillas kGrillasDbx082{{"Sociedades", "Comunidades", "Otras", nullptr},
                                               {120, 120, 3000, 315}};
// One grid serves several lists: the base switches between them, and this class supplies the key
// of each list and notes the switches.
class Dbx082 : public HojaGrillas {
public:
    explicit Dbx082(QWidget* owner = nullptr)
        : HojaGrillas(kHojaDbx082, kGrillaDbx082, kGrillasDbx082, owner) {}
    // Turns the list index into its IDU: 0 gives "66", 2 gives "68", and 3 gives "69", the list
    // without a caption. The order of the captions in kGrillasDbx082 therefore decides which rows
    // each list shows.
    QVariantList valoresClaveDe(int i) const override { return {QStringLiteral("%1").arg(66 + i)}; }
    // The answer grabar gives. With false the worksheet's own part of the save reports failure; no
    // rows are written by that override in either case.
    bool grabarResponde = true;
    std::vector<int> anteriores;

protected:
    bool grabar() override { return grabarResponde; }
    // Keeps the index of the list that was left, in the order of the switches.
    void trasCambioGrilla(int anterior) override { anteriores.push_back(anterior); }
};

// ---------------------------------------------------------------------------------------------
// Several grids shown together, each with its own editor and buttons: Dbx281 with six (EDAXX rows
// under IDU "81" to "86", three grids a row), Dbx133 with two (IDU "33" and "34"). A grid's block
// is its grid, the total labels under it and its editor with Tick and X below them.
inline DeclaracionGrilla grillaVisible(int left, int top, int width) {
    // Builds one block from its corner. With top 120 the grid ends at 1920 and the editor runs
    // from 2250 to 2535; the 330 twips between them are for the total labels. The row set is the
    // one Dbx082 uses, so blocks differ in their IDU alone, which agregarGrilla receives
    // separately.
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"Nombre", "Nombre", 2200, TipoColumna::Texto, "NOMBRELA", 100},
        {"Monto", "Monto", 1455, TipoColumna::Monto, "MONCREDI", 0, true},
    };
    g.filas = &kFilasDbx082;
    g.grilla = {left, top, width, 1800};
    g.editor = {left, top + 2130, 2000, 285};
    return g;
}
inline const std::vector<DeclaracionGrilla> kGrillasDbx281 = [] {
    std::vector<DeclaracionGrilla> v;
    // i % 3 gives the column and i / 3 the row. Block 4 lands at 120 + 1 * 4200 = 4320 and 120 + 1
    // * 2640 = 2760, clear of the first row's editors, which end at 2535. The last column ends at
    // 12520, inside the window's 12900.
    for (int i = 0; i < 6; ++i) v.push_back(grillaVisible(120 + (i % 3) * 4200, 120 + (i / 3) * 2640, 4000));
    return v;
}();
inline const DeclaracionHoja kHojaDbx281{
    .nombre = "Dbx281",
    .caption = " Enajenaciones por grupo",
    .lugar = {0, 0, 12900, 6400},
    .botones = {{"Ok", "Aceptar", {10140, 5460, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {11460, 5460, 1215, 375}, RolBoton::Cancelar}},
};
class Dbx281 : public HojaGrillasVisibles {
public:
    explicit Dbx281(QWidget* owner = nullptr) : HojaGrillasVisibles(kHojaDbx281, owner) {
        // Each declaration is paired with its IDU by the same index: block 0 gets "81" and block 5
        // gets "86". Reordering the blocks would move the stored rows to other places on screen.
        for (int i = 0; i < 6; ++i) agregarGrilla(kGrillasDbx281[size_t(i)], {QString::number(81 + i)});
    }
    // Lets a test make grabar fail; the override itself writes nothing.
    bool grabarResponde = true;

protected:
    bool grabar() override { return grabarResponde; }
};

// The second block starts 200 twips after the first one ends at 4120, and ends at 8320, inside the
// window's 8600.
inline const std::vector<DeclaracionGrilla> kGrillasDbx133 = {grillaVisible(120, 120, 4000),
                                                              grillaVisible(4320, 120, 4000)};
inline const DeclaracionHoja kHojaDbx133{
    .nombre = "Dbx133",
    .caption = "Cert. Resumen Anual de Ctas. de Inv.",
    .lugar = {0, 0, 8600, 3700},
    .botones = {{"Ok", "Aceptar", {5820, 2820, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {7140, 2820, 1215, 375}, RolBoton::Cancelar}},
};
class Dbx133 : public HojaGrillasVisibles {
public:
    // Has no grabar of its own, unlike Dbx281, so the save follows the base class.
    explicit Dbx133(QWidget* owner = nullptr) : HojaGrillasVisibles(kHojaDbx133, owner) {
        agregarGrilla(kGrillasDbx133[0], {QStringLiteral("33")});
        agregarGrilla(kGrillasDbx133[1], {QStringLiteral("34")});
    }
};

// ---------------------------------------------------------------------------------------------
// Certificates: the payer list (Dbx099) and a certificate worksheet of one month column (Dbx030,
// changes by flag; Dbx020, changes against the loaded copy).
class Dbx099 : public HojaCajas, public ConResultado<ResultadoDbx099> {
public:
    // hoja() and cajas() are static, so they can be called before the object exists, and their
    // local statics live until the program ends. Dbx127 inherits this constructor and therefore
    // opens with the same declarations, including the nombre "Dbx099".
    explicit Dbx099(QWidget* owner = nullptr) : HojaCajas(hoja(), cajas(), owner) {}
    static const DeclaracionHoja& hoja() {
        static const DeclaracionHoja h{
            .nombre = "Dbx099",
            .caption = "Empresas",
            .lugar = {0, 0, 4000, 2000},
            .botones = {{"Ok", "Aceptar", {1200, 1200, 1215, 375}, RolBoton::AceptarCierra},
                        {"Cancel", "Cancelar", {2520, 1200, 1215, 375}, RolBoton::Cancelar}},
        };
        return h;
    }
    static const DeclaracionCajas& cajas() {
        static const DeclaracionCajas c{{{"Nombre", -1, {240, 240, 3000, 285}, TipoCaja::Texto}}};
        return c;
    }
    // Does what a user does when picking a payer. The result is filled before Ok is pressed,
    // because that button accepts and closes, after which the caller may read it.
    void elegir(const QString& item, const QString& nombre) {
        resultado.rut = item;
        resultado.nombre = nombre;
        pulsar(QStringLiteral("Ok"));
    }
};

// Another institutions list handing back the same result (Dbx127).
class Dbx127 : public Dbx099 {
public:
    using Dbx099::Dbx099;
};

// The flag version depends on marcarCambio() being called, which the Change handlers of Dbx030 do.
inline const DeclaracionCertificado kCertDbx030{.deteccion = DeteccionCambios::Bandera};
// Here changes are found by comparing the screen with what was loaded, so pantallaCertificado has
// to include each text whose change should count.
inline const DeclaracionCertificado kCertDbx020{.deteccion = DeteccionCambios::CopiaCargada,
                                                .tipoLista = "EMP5"};
inline const DeclaracionHoja kHojaDbx030{
    .nombre = "Dbx030",
    .caption = "Sueldos, Pensiones, etc.",
    .lugar = {0, 0, 7000, 5600},
    .botones = wf_test::kOkCancel,
    .etiquetas = {{"Label1", "Empresa", {240, 270, 900, 255}},
                  {"Label2", "Certificado", {240, 630, 900, 255}},
                  {"Label3", "Renta Imponible", {1200, 840, 1500, 255}}},
};

// The taxable income's months, typed freely, after the certificate in the tab order; a key typed
// marks the certificate changed, or not.
inline DeclaracionCajas cajasDbx030(MarcaCambio marca) {
    DeclaracionCajas d;
    // Certif is placed in the constructor body, after the Hoja base has taken these declarations,
    // so it can be given here only by name. Renaming the control means changing this string too.
    d.trasControl = "Certif";
    agregarCajasMes(d, "RImpon", {1200, 1080, 1500, 285}, 300,
                    {.tipo = TipoCaja::MontoLibre, .marcaCambio = marca});
    return d;
}
inline const DeclaracionCajas kCajasDbx030 = cajasDbx030(MarcaCambio::Ninguna);
// The same boxes with the key mark, to be passed as the constructor's third argument by tests of
// that way of marking a change.
inline const DeclaracionCajas kCajasDbx030Marca = cajasDbx030(MarcaCambio::Tecla);

// The stored certificates: EDA00 rows of kind "CERTIF", NUMITEM the payer, NUMCERTI the number,
// MES00..MES11 the months.
inline const DeclaracionFilaMes kFilaCertificado{.claves = {"TIVALMES", "NUMITEM", "NUMCERTI"}};

// Combines the window with the certificate frame. Hoja comes first in the base list, so it is
// complete when MarcoCertificado receives *this; keep that order. The payer and certificate number
// in use are not declared here but come from the bases, and the key is built from them.
class Dbx030 : public Hoja, public MarcoCertificado {
public:
    explicit Dbx030(QWidget* owner = nullptr, const DeclaracionCertificado& d = kCertDbx030,
                    const DeclaracionCajas& cajas = kCajasDbx030)
        : Hoja(kHojaDbx030, &cajas, owner), MarcoCertificado(d, *this) {
        Company = poner<TextBox>("Company", {1200, 240, 3000, 285});
        Certif = poner<TextBox>("Certif", {1200, 600, 1500, 285});
        // Text written by cargarCertificado or limpiarPantalla is not the user's edit, so changes
        // are ignored while cargando is true. Without that test, opening a certificate could mark
        // it as changed at once.
        for (int i = 0; i < 12; ++i)
            RImpon(i).Change = [this] {
                if (!cargando) marcarCambio();
            };
    }
    TextBox* Company = nullptr;
    TextBox* Certif = nullptr;
    CajasDeMes RImpon{*this, "RImpon"};
    // With false the save stops before counting or writing, so guardados stays as it was.
    bool guardarResponde = true;
    // Counts the saves that got past guardarResponde. It goes up before the row is written, so a
    // failed write is counted too.
    int guardados = 0;
    std::vector<std::pair<int, int>> reglas;  // (column, month)

    // Thirteen texts: the twelve months as they stand in the boxes, then the certificate number
    // without surrounding spaces. The company name is left out, so a change in it does not show
    // here.
    QStringList pantallaCertificado() const override {
        QStringList l;
        for (int i = 0; i < 12; ++i) l << RImpon(i).Text();
        return l << Certif->Text().trimmed();
    }
    bool guardarCertificado() override {
        if (!guardarResponde) return false;
        ++guardados;
        FilaMes f;
        std::array<double, 12> m{};
        // Amounts keep their sign, unlike in the other monthly windows, which save absolute
        // values.
        for (int i = 0; i < 12; ++i) m[size_t(i)] = ValorMonto(RImpon(i).Text());
        f.meses = {m};
        // The key is built from numero and not from the Certif box, so numero has to hold the
        // right certificate before saving.
        return escribirFilaMes(conexionF22(), kFilaCertificado, clave(), f);
    }
    void cargarCertificado() override {
        // Raised before the first setText and lowered after the last. There is no return in
        // between; adding one would leave the flag up and silence later edits.
        cargando = true;
        Company->setText(nombrePagador);
        if (numero.isEmpty()) {
            // The payer's first certificate.
            const auto r = gConexionF22.query(
                QStringLiteral("SELECT MIN(NUMCERTI) FROM EDA00 WHERE TIVALMES = ? AND NUMITEM = ?"),
                {QStringLiteral("CERTIF"), pagador});
            // toInt drops the leading zeros of the stored number, and clave() puts them back when
            // the row is read.
            numero = r.isOpen() && !r.eof() ? QString::number(r.field(0).toInt()) : QString();
        }
        Certif->setText(numero);
        // Without a stored row the month boxes keep their texts; emptying them is the work of
        // limpiarPantalla. With a row, zero months are written as empty text instead of being
        // skipped, so amounts of the certificate shown before do not remain.
        if (const auto f = leerFilaMes(conexionF22(), kFilaCertificado, clave()))
            for (int i = 0; i < 12; ++i)
                RImpon(i).setText(
                    f->meses[0][size_t(i)]
                        ? platform::basic::Format(f->meses[0][size_t(i)], platform::basic::kAmountPattern)
                        : QString());
        cargando = false;
    }
    // Empties the months but leaves the company and the certificate number on screen. The flag
    // keeps the emptying from counting as an edit.
    void limpiarPantalla() override {
        cargando = true;
        for (int i = 0; i < 12; ++i) RImpon(i).setText(QString());
        cargando = false;
    }
    void reglaColumna(int columna, int mes) override { reglas.push_back({columna, mes}); }

protected:
    // The index serves directly as the month, 0 to 11, because RImpon is the one set of boxes
    // declared. A second column of boxes would need the index split into column and month.
    void entrarCaja(int i) override {
        mesActual = i;
        columnaActual = 1;
    }

private:
    QVariantList clave() const {
        // Pads the number to six digits: "12" becomes "00000012" and its last six characters are
        // "000012". An empty number gives "000000", and a number longer than six digits keeps just
        // its last six.
        return {QStringLiteral("CERTIF"), pagador, QStringLiteral("000000%1").arg(numero).right(6)};
    }
    bool cargando = false;
};

// ---------------------------------------------------------------------------------------------
// A read-only list whose view follows gVarianteHoja (Dbx128): each view its caption, title and rows.
inline const ConjuntoFilas kFilasDbx128{"EDAXX", {"IDU"}, "NUMITEM", Numeracion::PorFila};
// Has a single button that accepts and closes, fitting a list that is not edited.
inline const DeclaracionHoja kHojaDbx128{
    .nombre = "Dbx128",
    .caption = "Resumen",
    .lugar = {0, 0, 7200, 5000},
    .botones = {{"Ok", "Aceptar", {5520, 4100, 1215, 375}, RolBoton::AceptarCierra}},
};
inline const DeclaracionGrilla kGrillaDbx128 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"N°", "N°", 400, TipoColumna::NumeroFila},
        {"Institución", "Institución", 2500, TipoColumna::Texto, "NOMBRELA", 100},
        {"Monto", "Monto", 1455, TipoColumna::MontoSoloLectura, "MONCREDI", 0, true},
    };
    g.filas = &kFilasDbx128;
    g.grilla = {120, 480, 6000, 3300};
    g.soloMostrar = true;
    // The last value of each view is its IDU, so the two views list the rows that Dbx082 edits in
    // its first two lists. The key list has to match the one key column of kFilasDbx128.
    g.variantes = {
        {"110", "Ahorro Previsional Voluntario [APV]", "Resumen Anual por Institución :", {"66"}},
        {"SLSC", "Depósito de Ahorro Previsional y Cotizaciones Voluntarias", "Resumen anual por :", {"67"}},
    };
    return g;
}();
class Dbx128 : public HojaGrilla {
public:
    explicit Dbx128(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx128, kGrillaDbx128, owner) {}
};

// ---------------------------------------------------------------------------------------------
// A grid that saves at each accepted amount, refuses a RUT already listed and runs the balance down
// its rows in a computed column (Dbx081): EDA19 rows numbered from "002".
inline const ConjuntoFilas kFilasDbx081{"EDA19", {}, "CORRELAT", Numeracion::Contador, 2};
inline const DeclaracionHoja kHojaDbx081{
    .nombre = "Dbx081",
    .caption = "Créditos Puesto a Disposición del Socio",
    .lugar = {0, 0, 8400, 5600},
    .botones = {{"Ok", "Aceptar", {5400, 4700, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {6720, 4700, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label1", "Saldo a Pagar antes de los creditos a disposición", {120, 120, 4200, 255}}},
};
// trasTotales refers to two of these columns by number, 3 for the amount and 4 for the remainder.
// Adding or moving a column before them means changing those numbers as well. The remainder names
// no table column because it is worked out again from the amounts.
inline const DeclaracionGrilla kGrillaDbx081 = [] {
    DeclaracionGrilla g;
    g.columnas = {
        {"", "", 0, TipoColumna::NumItemOculto},
        {"       RUT", "", 1235, TipoColumna::Rut, "RUTEMSOC", 0, false, nullptr, true},
        {"                   Nombre", "", 2525, TipoColumna::Texto, "NOMEMPRE", 50},
        {"Monto          ", "", 1455, TipoColumna::Monto, "MONTO", 0, true},
        {"Imp. Remanente  ", "", 1455, TipoColumna::Calculada},
    };
    g.filas = &kFilasDbx081;
    g.grilla = {120, 480, 7200, 3300};
    g.editor = {120, 4150, 3000, 285};
    // Makes the save run without the Ok button, so guardados can rise several times while the
    // window stays open.
    g.guardarAlAceptarMonto = true;
    return g;
}();
class Dbx081 : public HojaGrilla {
public:
    explicit Dbx081(QWidget* owner = nullptr) : HojaGrilla(kHojaDbx081, kGrillaDbx081, owner) {
        // SubTotal holds the opening balance as caption text, and trasTotales parses it from
        // there. A test can set another balance by changing the caption, which takes effect at the
        // next totals run.
        SubTotal = poner<Label>("SubTotal", {4440, 120, 1455, 255});
        SubTotal->setCaption(textoMontoEtiqueta(100000));
    }
    Label* SubTotal = nullptr;
    int guardados = 0;

protected:
    // Counts the call and accepts it without writing anything itself.
    bool grabar() override {
        ++guardados;
        return true;
    }
    // The balance run down the counted rows (CalcAllRows).
    void trasTotales(Grilla&) override {
        // The label is null until the constructor body places it, so a totals run before that has
        // no balance to start from.
        if (!SubTotal) return;
        double resto = ValorMonto(SubTotal->Caption());
        // Starts below the heading row and stops before the entry row, which is still being filled
        // in.
        for (int r = 1; r < filaEntrada(); ++r) {
            // A marked row does not lower the balance, and its remainder cell keeps the text it
            // had.
            if (filaMarcada(r)) continue;
            // With an opening balance of 100000 and amounts of 30000 and 80000, the first row
            // shows 70000 and the second 0, since 70000 - 80000 is cut off at zero. Each row
            // starts from the result of the one above, so the loop has to go downwards.
            resto = std::max(0.0, resto - ValorMonto(GrPartic->TextMatrix(r, 3)));
            GrPartic->setTextMatrix(r, 4, platform::basic::Format(resto, platform::basic::kAmountPattern));
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Monthly sets of several kinds switched by a list (Dbx008): gold and silver, rows "04MEAU" and
// "04MEAG" with MES01..MES12.
inline const DeclaracionFilaMes kFilaDbx008{.claves = {"TIVALMES"}, .familias = {{"MES", 1}}};
inline const DeclaracionHoja kHojaDbx008{
    .nombre = "Dbx008",
    .caption = " ",
    .lugar = {0, 0, 7000, 5600},
    .botones = wf_test::kOkCancel,
    .etiquetas = {{"Label1", "Venta de:", {240, 150, 900, 255}},
                  {"lblMeses", "Valor Histórico", {1200, 480, 1500, 255}},
                  {"lblMeses", "Valor Actualizado", {3000, 480, 1500, 255}}},
};
// Hist is added before Act, which gives its boxes the indices 0 to 11 and those of Act 12 to 23.
// trasAceptarCaja relies on that order.
inline const DeclaracionCajas kCajasDbx008 = [] {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {1200, 780, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    agregarCajasMes(d, "Act", {3000, 780, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    return d;
}();
class Dbx008 : public Hoja {
public:
    explicit Dbx008(QWidget* owner = nullptr) : Hoja(kHojaDbx008, &kCajasDbx008, owner) {
        Metal = poner<ComboBox>("Metal", {1200, 120, 2000, 315});
        // Works on the list and the two sets of boxes, so Metal has to be placed first. Hist and
        // Act are members and already initialised at this point.
        conjuntos = std::make_unique<ConjuntosMes>(*Metal, Hist, Act);
        // The order of these calls numbers the kinds: gold is 0, the one cargar shows first, and
        // silver is 1.
        conjuntos->agregar(QStringLiteral("Oro"), {QStringLiteral("04MEAU")});
        conjuntos->agregar(QStringLiteral("Plata"), {QStringLiteral("04MEAG")});
    }
    ComboBox* Metal = nullptr;
    CajasDeMes Hist{*this, "Hist"};
    CajasDeMes Act{*this, "Act"};
    std::unique_ptr<ConjuntosMes> conjuntos;

protected:
    // A historic month left: its amount is the kind's.
    void trasAceptarCaja(int caja, int mes, double) override {
        // Indices from 12 up belong to Act and are not taken here.
        if (caja < 12) conjuntos->tomarMes(mes);
    }
    void cargar() override {
        // The kinds are read before one is shown, and the set is marked as loaded last, when the
        // first kind is already in the boxes.
        conjuntos->leer(conexionF22(), kFilaDbx008);
        conjuntos->mostrar(0);
        conjuntos->setCargado();
    }
    bool grabar() override { return conjuntos->escribir(conexionF22(), kFilaDbx008); }
};

// ---------------------------------------------------------------------------------------------
// A monthly worksheet with extra boxes per month (Dbx129): beside each month's amount the number
// of instalments of the year and of late ones, switched with the month rows and stored packed in
// PPM01..PPM12 whatever the mode; the amounts in MES01..MES12, the year's total in MES12.
inline const DeclaracionModoMes kModoDbx129{
    .captionDetalle = "Detalle >>>",
    .captionTotalizado = "Detalle <<<",
    .rechazoATotalizado =
        "Para poder cambiar a la modalidad de ingreso totalizado, primero debe dejar todos "
        "los valores mensuales en CERO.",
    .rechazoADetalle =
        "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar "
        "el valor totalizado en CERO.",
    .rechazoConAviso = true,
    .tituloDiciembre = " Dic",
};
// The order of the families fixes their places in FilaMes::meses: 0 for the amounts, 1 for the
// packed instalments. cargar and grabar use those positions, so the two have to change together.
// Numbering starts at 1, so index 11 is MES12, the same column that columnaAnual names.
inline const DeclaracionFilaMes kFilaDbx129{
    .familias = {{"MES", 1}, {"PPM", 1, true}},
    .columnaAnual = 12,
    .cerosEnTotalizado = true,
};
inline const DeclaracionInstitucion kInstitucionDbx129{.tipoLista = "C740"};
inline const DeclaracionHoja kHojaDbx129{
    .nombre = "Dbx129",
    .caption = "Dividendos Hipotecarios con Tope",
    .lugar = {0, 0, 5900, 6700},
    .encabezado = Encabezado::SetLine,
    .setLineCodigo = nullptr,
    .libro = Libro::Deshabilitado,
    .botones = {{"Ok", "Aceptar", {3090, 5865, 1215, 375}, RolBoton::AceptarGuarda}},
    .etiquetas = {{"Label13", "Valor Histórico", {1260, 1620, 1455, 255}},
                  {"Label14", "Valor Actualizado", {2700, 1620, 1455, 255}},
                  {"Label17", "Del Año", {4140, 1620, 780, 255}},
                  {"Label18", "Atrasadas", {4905, 1620, 780, 255}}},
};

inline const DeclaracionCajas kCajasDbx129 = [] {
    DeclaracionCajas d;
    const std::pair<const char*, Twips> columnas[] = {{"Hist", {1260, 1860, 1455, 285}},
                                                      {"Act", {2700, 1860, 1455, 285}},
                                                      {"CuoAnio", {4140, 1860, 780, 285}},
                                                      {"CuoAtr", {4905, 1860, 780, 285}}};
    // One call per column, with the same row pitch of 300. The last row starts at 5160 and ends at
    // 5445, just above the totals at 5460.
    for (const auto& [nombre, lugar] : columnas)
        agregarCajasMes(d, nombre, lugar, 300, {.tipo = TipoCaja::MontoLibre});
    return d;
}();

class Dbx129 : public Hoja {
public:
    // institucion is declared after the box arrays and so is initialised after them, but before
    // the body sets its callbacks.
    explicit Dbx129(QWidget* owner = nullptr, const DeclaracionInstitucion& lista = kInstitucionDbx129)
        : Hoja(kHojaDbx129, &kCajasDbx129, owner), institucion(lista, *this) {
        static const char* const kMeses[] = {" Ene", " Feb", " Mar", " Abr", " May", " Jun",
                                             " Jul", " Ago", " Sep", " Oct", " Nov", " Dic"};
        cmdDetalle = poner<CommandButton>("cmdDetalle", {765, 1080, 1500, 375});
        Company = poner<TextBox>("Company", {120, 600, 3075, 285});
        Company->setText(QStringLiteral("Empresa"));
        // Second half of the row key, read by clave() at each load and save. It needs a value
        // before the first cargar.
        institucion.item = QStringLiteral("001");
        // Empties the four columns and recomputes, so the totals go to zero with the boxes. cargar
        // skips zero amounts and stops early without a row, so changing institution depends on
        // this having run first; otherwise the former amounts would stay.
        institucion.limpiar = [this] {
            for (CajasDeMes* a : {&Hist, &Act, &CuoAnio, &CuoAtr})
                for (int i = 0; i < 12; ++i) (*a)(i).setText(QString());
            Calc();
        };
        // Reads the row of the institution now in item, since clave() looks it up at that moment
        // and not when the callback was made.
        institucion.cargar = [this] {
            Company->setText(institucion.nombre);
            cargar();
        };
        modo = std::make_unique<ModoMes>(kModoDbx129, *this, *cmdDetalle);
        for (int i = 0; i < 12; ++i) {
            auto* l = poner<Label>("lblMeses", {120, 1890 + i * 300, 900, 255});
            // Control indices run from 1 to 12 here, while the mode still gets the month as 0 to
            // 11.
            l->setIndex(i + 1);
            l->setCaption(QString::fromLatin1(kMeses[i]));
            modo->setTituloMes(i, l);
            // The instalment boxes are registered with the amounts, so the four boxes of a month
            // are switched together.
            for (CajasDeMes* a : {&Hist, &Act, &CuoAnio, &CuoAtr}) modo->agregarMes(i, a->at(i));
        }
        TotHist = poner<Label>("TotHist", {1260, 5460, 1455, 255});
        TotAnio = poner<Label>("TotAnio", {4140, 5460, 780, 255});
        TotHist->setAlignment(vbRightJustify);
        TotAnio->setAlignment(vbRightJustify);
        for (ControlBase* c : std::initializer_list<ControlBase*>{TotHist, TotAnio, boton("Ok")})
            modo->agregarDebajo(c);
        cmdDetalle->Click = [this] {
            // What blocks the switch depends on the mode at the click: in totalised entry the
            // year's figure in box 11, in detail the sum of the months. The instalment counts are
            // not looked at.
            modo->cambiar([this] {
                return algunoDistintoDeCero({modo->totalizado() ? ValorMonto(Hist(11).Text()) : totalHist()});
            });
        };
    }
    CajasDeMes Hist{*this, "Hist"};
    CajasDeMes Act{*this, "Act"};
    CajasDeMes CuoAnio{*this, "CuoAnio"};
    CajasDeMes CuoAtr{*this, "CuoAtr"};
    Label* TotHist = nullptr;
    Label* TotAnio = nullptr;
    CommandButton* cmdDetalle = nullptr;
    std::unique_ptr<ModoMes> modo;
    TextBox* Company = nullptr;
    InstitucionMes institucion;
    // Read by ValidaDatos, so a test can turn it on while the window is open.
    bool rechazar = false;  // the worksheet's checks refuse the save
    bool ValidaDatos() override { return !rechazar; }

    void Calc() override {
        // The space at the end keeps the figure off the label's right edge, as the caption is
        // right-aligned.
        TotHist->setCaption(platform::basic::Format(totalHist(), platform::basic::kAmountPattern) + u' ');
        double anio = 0;
        for (int i = 0; i < 12; ++i) anio += ValorMonto(CuoAnio(i).Text());
        // Shows at least two digits followed by a space: 7 becomes "07 ", 12 becomes "12 " and no
        // instalments "00 ". Late instalments have no total.
        TotAnio->setCaption(QStringLiteral("%1 ").arg(int(anio), 2, 10, QLatin1Char('0')));
    }

protected:
    double totalHist() const {
        double t = 0;
        for (int i = 0; i < 12; ++i) t += ValorMonto(Hist(i).Text());
        return t;
    }
    QVariantList clave() const { return {QStringLiteral("DFL200"), institucion.item}; }
    void cargar() override {
        const auto fila = leerFilaMes(conexionF22(), kFilaDbx129, clave());
        // An institution with no row opens in totalised entry.
        modo->disponer(fila && fila->modo == ModoEntrada::Detalle ? ModoEntrada::Detalle
                                                                  : ModoEntrada::Totalizado);
        // The mode is already set at this point, but boxes and totals stay as they were when there
        // is no row.
        if (!fila) return;
        // Zero gives an empty box and 3 gives "03", so months without instalments look blank.
        const auto conteo = [](int n) {
            return n ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString();
        };
        for (int i = 0; i < 12; ++i) {
            // Detail entry takes each month's own amount. Totalised entry takes the year's figure
            // for index 11 and zero for the rest, which the next test then skips.
            const double v = fila->modo == ModoEntrada::Detalle ? fila->meses[0][size_t(i)]
                             : i == 11                          ? fila->anual
                                                                : 0;
            if (v != 0)
                Hist(i).setText(platform::basic::Format(std::fabs(v), platform::basic::kAmountPattern));
            // One stored number holds both counts of the month. It is read outside the choice
            // above because the instalments are kept month by month in both modes.
            const auto [anio, atr] = desempaquetarCuotas(fila->meses[1][size_t(i)]);
            CuoAnio(i).setText(conteo(anio));
            CuoAtr(i).setText(conteo(atr));
        }
        Calc();
    }
    bool grabar() override {
        // The readjusted column is not part of the row. The counts are cut to whole numbers before
        // packing, and the families go in as amounts, then instalments, the order kFilaDbx129
        // declares. Box 11 supplies anual, matching where cargar shows it.
        FilaMes f;
        f.modo = modo->modo();
        std::array<double, 12> montos{}, cuotas{};
        for (int i = 0; i < 12; ++i) {
            montos[size_t(i)] = std::fabs(ValorMonto(Hist(i).Text()));
            cuotas[size_t(i)] =
                empaquetarCuotas(int(ValorMonto(CuoAnio(i).Text())), int(ValorMonto(CuoAtr(i).Text())));
        }
        f.meses = {montos, cuotas};
        f.anual = montos[11];
        return escribirFilaMes(conexionF22(), kFilaDbx129, clave(), f);
    }
};

// ---------------------------------------------------------------------------------------------
// Thirteen months (Dbx071): January to December and January of the tax year, historic amounts and
// paid marks in MES01..MES13 and PPM01..PPM13 of one EDA00 row of its kind; totalised entry keeps the
// thirteenth row, captioned as the total.
inline const DeclaracionModoMes kModoDbx071{
    .captionDetalle = "Detalle >>>",
    .captionTotalizado = "Detalle <<<",
    .rechazoATotalizado =
        "Para poder cambiar a la modalidad de ingreso totalizado, primero debe dejar todos "
        "los valores mensuales en CERO.",
    .rechazoADetalle =
        "Para poder cambiar a la modalidad de ingreso detallado mensual, primero debe dejar "
        "los valores totalizados en CERO.",
    .rechazoConAviso = true,
    .tituloDiciembre = " Ene 2022 (Obl)",
    .meses = 13,
    .tituloTotalizado = " Total Pago Provisionales Mensuales",
};
// Index 12 is MES13, which columnaAnual also names, so the year's figure has the thirteenth place
// in the boxes and in the table alike.
inline const DeclaracionFilaMes kFilaDbx071{
    .claves = {"TIVALMES"},
    .tvalor = "H",
    .familias = {{"MES", 1}, {"PPM", 1, true}},
    .columnaAnual = 13,
    .meses = 13,
};
inline const DeclaracionHoja kHojaDbx071{
    .nombre = "Dbx071",
    .caption = "Detalle de Pagos Provisionales Mensuales",
    .lugar = {0, 0, 7200, 6600},
    .botones = {{"Ok", "Aceptar", {4440, 5760, 1215, 375}, RolBoton::AceptarGuarda},
                {"Cancel", "Cancelar", {5760, 5760, 1215, 375}, RolBoton::Cancelar}},
    .etiquetas = {{"Label6", "Monto Histórico", {3000, 360, 1500, 255}},
                  {"Label6", "¿ PPM Pagado ?", {4500, 360, 1500, 255}}},
};

inline const DeclaracionCajas kCajasDbx071 = [] {
    DeclaracionCajas d;
    // The count of 13 is repeated in kModoDbx071, kFilaDbx071, the Hist member and the loops of
    // Dbx071. They have to agree, or the last row would be missing in one of them.
    agregarCajasMes(d, "Hist", {3000, 660, 1500, 285}, 330, {.tipo = TipoCaja::MontoLibre, .meses = 13});
    return d;
}();

// Pairs each month's amount with a check box. The amounts come from the box declarations, while
// the check boxes are placed one by one and gathered in Rel by the constructor.
class Dbx071 : public Hoja {
public:
    explicit Dbx071(QWidget* owner = nullptr) : Hoja(kHojaDbx071, &kCajasDbx071, owner) {
        static const char* const kMeses[] = {" Ene (Vol)", " Feb", " Mar",           " Abr", " May",
                                             " Jun",       " Jul", " Ago",           " Sep", " Oct",
                                             " Nov",       " Dic", " Ene 2022 (Obl)"};
        cmdDetalle = poner<CommandButton>("cmdDetalle", {5580, 660, 1440, 375});
        modo = std::make_unique<ModoMes>(kModoDbx071, *this, *cmdDetalle);
        for (int i = 0; i < 13; ++i) {
            auto* l = poner<Label>("Label6", {120, 690 + i * 330, 2820, 255});
            l->setIndex(i + 1);
            l->setCaption(QString::fromLatin1(kMeses[i]));
            modo->setTituloMes(i, l);
            auto* r = poner<CheckBox>("Rel", {5040, 660 + i * 330, 400, 285});
            r->setIndex(i);
            // cargar and grabar reach the check boxes through this array, so each one has to be
            // added under its month index.
            Rel.add(i, r);
            modo->agregarMes(i, Hist.at(i));
            modo->agregarMes(i, r);
        }
        for (ControlBase* c : std::initializer_list<ControlBase*>{boton("Ok"), boton("Cancel")})
            modo->agregarDebajo(c);
        // Passes no worksheet test to the mode, unlike Dbx040 and Dbx129.
        cmdDetalle->Click = [this] { modo->cambiar(nullptr); };
    }
    CajasDeMes Hist{*this, "Hist", 13};
    ControlArray<CheckBox> Rel{QStringLiteral("Rel")};
    CommandButton* cmdDetalle = nullptr;
    std::unique_ptr<ModoMes> modo;

protected:
    QVariantList clave() const { return {QStringLiteral("DPPM38")}; }
    void cargar() override {
        const auto fila = leerFilaMes(conexionF22(), kFilaDbx071, clave());
        // Without a row the window opens in detail, the opposite of Dbx040 and Dbx129.
        modo->disponer(fila ? fila->modo : ModoEntrada::Detalle);
        if (!fila) return;
        for (int i = 0; i < 13; ++i) {
            // In totalised entry only index 12 gets an amount, the row captioned as the total; the
            // other twelve receive zero.
            const double v = fila->modo == ModoEntrada::Detalle ? fila->meses[0][size_t(i)]
                             : i == 12                          ? fila->anual
                                                                : 0;
            // Writes an empty text for zero instead of skipping it, so loading again also clears
            // amounts left from before.
            Hist(i).setText(v ? platform::basic::Format(v, platform::basic::kAmountPattern) : QString());
            // Read in both modes; a stored value other than zero ticks the box.
            Rel(i).setValue(fila->meses[1][size_t(i)] ? 1 : 0);
        }
    }
    bool grabar() override {
        FilaMes f;
        f.modo = modo->modo();
        // Index 12 is written below, one place more than the twelve-value arrays of the other
        // windows have. The loop fills the thirteen places it uses.
        MesesFamilia montos, pagados;
        for (int i = 0; i < 13; ++i) {
            montos[size_t(i)] = std::fabs(ValorMonto(Hist(i).Text()));
            pagados[size_t(i)] = Rel(i).Value();
        }
        f.meses = {montos, pagados};
        // The thirteenth box is the year's figure in totalised entry and the last January in
        // detail; the saved mode tells cargar which one it is.
        f.anual = montos[12];
        return escribirFilaMes(conexionF22(), kFilaDbx071, clave(), f);
    }
};

}  // namespace wf_shapes
