/*
 * Edits monthly tax parameters and shows income tax brackets, by tab and year. ActivarControl must
 * run first: it copies the bracket tables, fills the year and month lists and loads the parameter
 * types, which tabs find by caption. The monthly tabs share one set of boxes, reloaded from
 * storage when the tab or year changes. Typing sets a change flag, and leaving an editable tab or
 * ending the control then saves the boxes. Saving the IPC also derives and stores the factors and
 * the UTM, so those tabs only display.
 */
#include "parameters/ParamControlVRD21.h"

#include <QLocale>
#include <QResizeEvent>
#include <QShowEvent>
#include <cmath>
#include <stdexcept>

#include "admin/Constante_CP.h"
#include "admin/Qn.h"
#include "common/Conv32.h"
#include "parameters/ActualizacionParametros.h"
#include "parameters/Constante.h"
#include "parameters/DerivaIPC.h"
#include "parameters/GlobalCompIni.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/Parametro.h"
#include "parameters/TipoParametro.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/forms/TabStrip.h"
#include "store/ActParam.h"
#include "store/Global.h"

using namespace platform::forms;
using platform::basic::Format;

namespace parameters::editordetail {

// The last year offered in the year list. BloqueaMeses also counts back from it to decide which
// months are closed to typing.
constexpr int kAnioMaximo = 2022;
constexpr long kColorCaja = 0x8000000B;  // inactive window border
constexpr long kColorSombra = 0xE0E0E0;
const char* const kMeses[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// These names form the control array names ("txtOCTU"); the row headings show just their first
// three letters.
const char* const kFilasVarIpc[12] = {"ENE", "FEB", "MAR", "ABR",  "MAY", "JUN",
                                      "JUL", "AGO", "SEP", "OCTU", "NOV", "DIC"};

// A number outside 1 to 12 gives an empty text instead of reading past the table.
QString TextoMes(int n) { return n >= 1 && n <= 12 ? QString::fromUtf8(kMeses[n - 1]) : QString(); }

// Accepts the digits, backspace (8), tab (9), Enter (13), the comma (44) and the point (46). The
// minus sign is not among them, so negative values cannot be typed.
bool TeclaNumerica(int k) {
    return (k >= 48 && k <= 57) || k == 8 || k == 9 || k == 13 || k == 44 || k == 46;
}

// The table the built-in loader gives for a year, taken without disturbing the year table that the
// tax computation reads.
TablaIgc tablaIgcDelAnio(int anio) {
    // The loader can write only to the global table, hence the copy that is put back afterwards. A
    // loader that fills seven rows leaves row 7 of the result as the global table had it.
    const TablaIgc guardada = gTablaIgcAnio;
    CargarTablaIgcAnio(anio);
    TablaIgc tabla = gTablaIgcAnio;
    gTablaIgcAnio = guardada;
    return tabla;
}

// R of the saving: rounding with ties to the even digit.
double R(double x, int n) { return platform::basic::Round(x, n); }

Label* etiquetaEditor(QWidget* parent, const QString& caption, int left, int top, int width,
                      int height = 255) {
    auto* l = new Label(parent);
    l->setCaption(caption);
    l->Move(left, top, width, height);
    return l;
}

Label* celdaEditor(QWidget* parent, int left, int top, int width, int height = 285) {
    auto* l = new Label(parent);
    l->setBorderStyle(1);
    l->setAlignment(vbRightJustify);
    l->Move(left, top, width, height);
    return l;
}

// The frames are filled because several of them overlap: a visible frame has to cover the controls
// that lie under it.
Frame* marcoEditor(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = new Frame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setBorderStyle(0);
    f->setAutoFillBackground(true);
    f->Move(left, top, width, height);
    return f;
}

// The columns of a bracket table (both IGC tabs lay them out alike).
constexpr int kColumnaTramo[5] = {120, 840, 2880, 4920, 6260};
// Each width ends a little before the next column starts: column 1 runs from 840 to 2840, and
// column 2 starts at 2880.
constexpr int kAnchoTramo[5] = {700, 2000, 2000, 1300, 2000};

// The bold, centred headings of a bracket table at the given height.
void encabezadoTramos(QWidget* parent, int top) {
    const char* const titulos[5] = {"Tramo", "Desde", "Hasta", "Tasa", "Rebaja"};
    for (int c = 0; c < 5; ++c) {
        auto* l =
            etiquetaEditor(parent, QString::fromLatin1(titulos[c]), kColumnaTramo[c], top, kAnchoTramo[c]);
        l->setAlignment(vbCenter);
        l->setFontBold(true);
    }
}
}  // namespace parameters::editordetail

// ---------------------------------------------------------------------------------------------
// Number helpers

namespace parameters {

// Read from the configuration on each call. The reading and writing helpers below both depend on
// it, so a text written by one can be read back by the other.
bool notacionPunto() { return LeeConfigRegional() == QStringLiteral("ENG"); }

// Reads a box's text in the configured notation and gives no value when it is not a number, the
// empty text included. In comma notation points are grouping marks and are dropped: "1.234,5" is
// 1234.5, and "1.5" is read as 15.
std::optional<double> numeroNotacion(const QString& texto) {
    QString t = texto.trimmed();
    if (notacionPunto()) {
        // In point notation a comma is also taken as the decimal mark, so "1,5" and "1.5" are the
        // same number. A text with both, such as "1,234.5", ends up with two points and is
        // refused.
        t.replace(u',', u'.');
    } else {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    bool ok = false;
    // The C locale always uses the point as the decimal mark, which makes the result independent
    // of the machine's settings.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok) return std::nullopt;
    return v;
}

QString textoNotacion(double valor) {
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3.
    QString t = QString::number(valor, 'g', 15);
    if (!notacionPunto()) t.replace(u'.', u',');
    return t;
}

// Rewrites a number with the decimals of its parameter type: two for types 1 and 3, none for 2 and
// 5, three for the rest. In comma notation "7,25" becomes "7,25" for type 3, "7" for type 2 and
// "7,250" for type 4. Blank or unreadable text comes back unchanged, so the caller can still
// report it.
QString NormalizaNumero(const QString& texto, int tipo) {
    if (texto.trimmed().isEmpty()) return texto;
    const auto v = numeroNotacion(texto);
    if (!v) return texto;
    const char16_t* patron = u"###########0.000";
    if (tipo == 1 || tipo == 3)
        patron = u"###########0.00";
    else if (tipo == 2 || tipo == 5)
        patron = u"###########0";
    QString t = Format(*v, patron);
    // The pattern has no grouping, so the only separator is the decimal one of the regional settings.
    const QString regional = platform::basic::regional().decimalSep;
    t.replace(regional, notacionPunto() ? QStringLiteral(".") : QStringLiteral(","));
    return t;
}

// Rounds half away from zero, working on the fraction alone. The offset is slightly above one half
// so that a tie which binary storage puts just below the half still goes up: for 1.0025 and 3
// decimals the fraction gives about 2.5, plus 0.500000001 is cut to 3, and the result is 1.003.
double Redondeo(double valor, int decimales) {
    const double f = platform::basic::Fix(valor);
    double p = 1;
    for (int i = 0; i < decimales; ++i) p *= 10;
    return f + platform::basic::Fix(platform::basic::Sgn(valor) * 0.500000001 + (valor - f) * p) / p;
}

// Shows the message itself; putting the focus back in the box is left to the caller.
bool ValidaNumero(const QString& texto) {
    if (platform::basic::IsNumeric(texto.trimmed())) return true;
    platform::MsgBox(QStringLiteral("Número inválido."), platform::vbExclamation + platform::vbOKOnly);
    return false;
}

double FactorIPC(double a, double b) {
    if (b == 0) return 1;
    const double r = Redondeo(a / b, 3);
    return r < 1 ? 1 : r;
}

// The variant for column 0 of 2010, where the divisor is fixed and a further coefficient applies.
// An index of 102 gives 102 / 99.51 * 0.996967 = 1.0219, rounded to 1.022, with the same floor of
// 1.
double FactorIPC2010(double a) {
    const double r = Redondeo(a / 99.51 * 0.996967, 3);
    return r < 1 ? 1 : r;
}

}  // namespace parameters

using namespace parameters;
using namespace parameters::editordetail;

// ---------------------------------------------------------------------------------------------
// Design

ParamControlVRD21::ParamControlVRD21(QWidget* parent) : Control<QWidget>(parent) {
    setObjectName(QStringLiteral("ParamControlVRD21"));
    setAutoFillBackground(true);
    resize(toPixels(9000), toPixels(7545));

    TitParam = etiquetaEditor(this, QStringLiteral("PARAMETROS"), 0, 0, 9000, 360);
    TitParam->setObjectName(QStringLiteral("TitParam"));
    TitParam->setAlignment(vbCenter);
    TitParam->setFontBold(true);
    TitParam->setBackColor(0x800000);
    TitParam->setForeColor(vbWhite);
    TitParam->setAutoFillBackground(true);

    TabGeneral = new TabStrip(this);
    TabGeneral->setObjectName(QStringLiteral("TabGeneral"));
    TabGeneral->Move(0, 360, 9000, 7185);
    // The second text is the caption, and the handlers tell the tabs apart by it. It is also
    // matched with the stored type names, so changing a caption cuts the tab off from its values.
    TabGeneral->Add(QStringLiteral("IPC"), QStringLiteral("IPC"));
    TabGeneral->Add(QStringLiteral("UF"), QStringLiteral("UF"));
    TabGeneral->Add(QStringLiteral("UTM"), QStringLiteral("UTM"));
    TabGeneral->Add(QStringLiteral("FACTOR"), QStringLiteral("FACTOR"));
    TabGeneral->Add(QStringLiteral("VAR IPC"), QStringLiteral("VAR IPC"));
    TabGeneral->Add(QStringLiteral("OTROS"), QStringLiteral("IGC"));
    TabGeneral->Add(QStringLiteral("IGC_E"), QStringLiteral("IGC Especial"));

    construirParametro();
    construirVarIpc();
    construirOtros();
    construirEspecial();

    // The handlers are attached once every control exists, so texts written while building do not
    // reach them.
    TabGeneral->BeforeClick = [this](bool& Cancel) { TabGeneral_BeforeClick(Cancel); };
    TabGeneral->Click = [this] { TabGeneral_Click(); };
    cmbAnio->Click = [this] { cmbAnio_Click(); };
    cmbMesIni->Click = [this] { cmbMesIni_Click(); };
    cmbMesFin->Click = [this] { cmbMesFin_Click(); };
    cmbMesIni->LostFocus = [this] { cmbMesIni_LostFocus(); };
    cmbMesFin->LostFocus = [this] { cmbMesFin_LostFocus(); };
    PAR_Valor.Change = [this](int i) { PAR_Valor_Change(i); };
    PAR_Valor.KeyPress = [this](int i, int& k) { PAR_Valor_KeyPress(i, k); };
    PAR_Valor.LostFocus = [this](int i) { PAR_Valor_LostFocus(i); };
    ChkTBI->Click = [this] { ChkTBI_Click(); };
}

ParamControlVRD21::~ParamControlVRD21() {
    // These arrays are created with new in construirVarIpc and belong to this object. They can go
    // before the late save below, which reads the boxes and lists but not the VAR IPC grid.
    for (auto* a : txtMes) delete a;
    // A host that never unloaded the control still gets its pending edits saved.
    if (mMostrado && !mTerminado) {
        // An exception that left a destructor would end the program, so a failure of this last
        // save is swallowed.
        try {
            UserControl_Terminate();
        } catch (...) {
        }
    }
}

// Builds the frame with the year and period selectors and the boxes shared by the monthly tabs. In
// PAR_Valor the index is the month, with 0 for the earlier excess.
void ParamControlVRD21::construirParametro() {
    frmParametro = marcoEditor(this, "frmParametro", 120, 780, 8760, 6660);
    etiquetaEditor(frmParametro, QStringLiteral("Año"), 240, 150, 500);
    cmbAnio = new ComboBox(frmParametro, ComboBox::DropdownList);
    cmbAnio->setObjectName(QStringLiteral("cmbAnio"));
    cmbAnio->Move(780, 120, 1200, 315);

    Tit_PerAct = etiquetaEditor(frmParametro, QStringLiteral("Período de Actividad"), 2280, 150, 1800);
    Tit_MesIni = etiquetaEditor(frmParametro, QStringLiteral("Mes Inicio"), 4140, 150, 900);
    cmbMesIni = new ComboBox(frmParametro, ComboBox::DropdownList);
    cmbMesIni->setObjectName(QStringLiteral("cmbMesIni"));
    cmbMesIni->Move(5040, 120, 1380, 315);
    Tit_MesTer = etiquetaEditor(frmParametro, QStringLiteral("Mes Término"), 6480, 150, 1000);
    cmbMesFin = new ComboBox(frmParametro, ComboBox::DropdownList);
    cmbMesFin->setObjectName(QStringLiteral("cmbMesFin"));
    cmbMesFin->Move(7440, 120, 1260, 315);

    Titulo_Parametro = etiquetaEditor(frmParametro, QStringLiteral("IPC"), 120, 600, 8520, 330);
    Titulo_Parametro->setObjectName(QStringLiteral("Titulo_Parametro"));
    Titulo_Parametro->setAlignment(vbCenter);
    Titulo_Parametro->setFontBold(true);

    lblExeAnterior = etiquetaEditor(frmParametro, QStringLiteral("Exce. Anterior"), 600, 1110, 1700);
    lblExeAnterior->setObjectName(QStringLiteral("lblExeAnterior"));
    for (int i = 0; i <= 12; ++i) {
        int left = 2400, top = 1080;
        if (i >= 1) {
            // Months 1 to 6 fill the left column and 7 to 12 the right one. Month 8 gets row 1 of
            // the right column: left 6600, top 2040.
            const int fila = (i - 1) % 6;
            left = i <= 6 ? 2400 : 6600;
            top = 1560 + fila * 480;
            etiquetaEditor(frmParametro, TextoMes(i), left - 1800, top + 30, 1700);
        }
        auto* caja = new TextBox(frmParametro);
        caja->Move(left, top, 1800, 315);
        caja->setAlignment(vbRightJustify);
        PAR_Valor.add(i, caja);
        // A hidden box for each month keeps the id of its stored row; 0 means that there is none,
        // and Guardar_Final relies on that.
        auto* id = new TextBox(frmParametro);
        id->Move(left, top, 600, 315);
        id->setVisible(false);
        ID_PAR.add(i, id);
    }
    // Month 0 appears only on the FACTOR tab; BloqueaMeses switches it.
    lblExeAnterior->setVisible(false);
    PAR_Valor(0).setVisible(false);
}

void ParamControlVRD21::construirVarIpc() {
    // Placed inside frmParametro and made after its boxes, this frame covers them when shown and
    // leaves the year and period selectors above it in reach.
    frmVARIPC = marcoEditor(frmParametro, "frmVARIPC", 60, 960, 8640, 5640);
    constexpr int kAncho = 600, kAlto = 390;
    for (int r = 0; r <= 12; ++r) {
        auto* l = etiquetaEditor(frmVARIPC, QStringLiteral(" Mes%1").arg(r, 2, 10, QChar(u'0')),
                                 kAncho + r * kAncho, 60, kAncho);
        l->setFontSize(7);
        // In panTit, 0 to 12 are the column headings and 13 to 24 the month labels of the rows.
        panTit.add(r, l);
    }
    for (int m = 1; m <= 12; ++m) {
        const int top = 420 + (m - 1) * kAlto;
        auto* l =
            etiquetaEditor(frmVARIPC, QStringLiteral(" ") + QString::fromLatin1(kFilasVarIpc[m - 1]).left(3),
                           0, top, kAncho);
        l->setFontBold(true);
        panTit.add(12 + m, l);
        // One array for each month row, with the column as index. They are raw pointers, released
        // in the destructor.
        auto* fila =
            new ControlArray<Label>(QStringLiteral("txt") + QString::fromLatin1(kFilasVarIpc[m - 1]));
        txtMes[size_t(m - 1)] = fila;
        for (int r = 0; r <= 12; ++r) {
            auto* c = celdaEditor(frmVARIPC, kAncho + r * kAncho, top, kAncho - 15, kAlto - 60);
            c->setFontSize(7);
            fila->add(r, c);
        }
    }
    frmVARIPC->setVisible(false);
}

void ParamControlVRD21::construirOtros() {
    // Starts at 1740, below the year selector and the title of frmParametro, which stays visible
    // behind it. That is why the bracket tabs can still change the year. The special tab's frame
    // uses the same place.
    frmOtros = marcoEditor(this, "frmOtros", 120, 1740, 8760, 5700);
    Titulo_IGC = etiquetaEditor(frmOtros, QStringLiteral("Impuesto Global Complementario - Año Trbutario "),
                                120, 60, 8520, 300);
    Titulo_IGC->setObjectName(QStringLiteral("Titulo_IGC"));
    Titulo_IGC->setAlignment(vbCenter);
    Titulo_IGC->setFontBold(true);
    const auto& x = kColumnaTramo;
    const auto& w = kAnchoTramo;
    encabezadoTramos(frmOtros, 420);
    // The rows of this tab are keyed from 1 to 8. The row numbers go into label1 as 9 to 16, and
    // mostrarOctavaFila counts on 16 being the eighth.
    for (int k = 1; k <= 8; ++k) {
        const int top = 720 + (k - 1) * 330;
        auto* n = etiquetaEditor(frmOtros, QString::number(k), x[0], top, w[0], 285);
        n->setAlignment(vbCenter);
        label1.add(8 + k, n);
        RotD.add(k, celdaEditor(frmOtros, x[1], top, w[1]));
        RotH.add(k, celdaEditor(frmOtros, x[2], top, w[2]));
        RotT.add(k, celdaEditor(frmOtros, x[3], top, w[3]));
        RotR.add(k, celdaEditor(frmOtros, x[4], top, w[4]));
    }
    // One line of the block below the brackets: its index in PAR_Valor, its heading and whether it
    // is shaded and locked. The indexes continue after the twelve months, so the shared box
    // handlers have to tell them apart.
    struct Valor {
        int index;
        const char* titulo;
        bool sombreado;
    } valores[3] = {
        {13, "Tope Rebaja de Avalúo Línea 4", true}, {14, "% Reajuste de Pago", false}, {15, "UTA", true}};
    for (int v = 0; v < 3; ++v) {
        const int top = 3600 + v * 420;
        etiquetaEditor(frmOtros, QString::fromUtf8(valores[v].titulo), 840, top + 30, 3000);
        auto* caja = new TextBox(frmOtros);
        caja->Move(3960, top, 1800, 315);
        caja->setAlignment(vbRightJustify);
        if (valores[v].sombreado) {
            caja->setBackColor(kColorSombra);
            caja->setLocked(true);
        }
        PAR_Valor.add(valores[v].index, caja);
    }
    // Only a starting text: muestraOtrosValores replaces it with the rate of the chosen year.
    ponerTexto(PAR_Valor(14), QStringLiteral("1.6"));
    frmOtros->setVisible(false);
}

void ParamControlVRD21::construirEspecial() {
    frmParametroE = marcoEditor(this, "frmParametroE", 120, 1740, 8760, 5700);
    Label76 = etiquetaEditor(
        frmParametroE,
        QStringLiteral("Tabla Especial IGC, según art. 52 Bis LIR para autoridades, Año Tributario  2018"),
        120, 60, 8520, 300);
    Label76->setObjectName(QStringLiteral("Label76"));
    Label76->setAlignment(vbCenter);
    Label76->setFontBold(true);
    auto* nota = etiquetaEditor(
        frmParametroE,
        QStringLiteral("Esta tabla especial es solo aplicable al Presidente de la República, ministros "
                       "de Estado, subsecretarios, senadores y diputados."),
        120, 390, 8520, 480);
    nota->setWordWrap(true);
    ChkTBI = new CheckBox(frmParametroE);
    ChkTBI->setObjectName(QStringLiteral("ChkTBI"));
    ChkTBI->setCaption(QStringLiteral("¿Desea aplicar esta tabla a la base imponible de IGC?"));
    ChkTBI->Move(120, 900, 8520, 300);
    const auto& x = kColumnaTramo;
    const auto& w = kAnchoTramo;
    encabezadoTramos(frmParametroE, 1260);
    // Unlike the other bracket tab, this one keys its rows from 0, the same as the table.
    for (int k = 0; k <= 7; ++k) {
        const int top = 1560 + k * 330;
        etiquetaEditor(frmParametroE, QString::number(k + 1), x[0], top, w[0], 285)->setAlignment(vbCenter);
        RotD_E.add(k, celdaEditor(frmParametroE, x[1], top, w[1]));
        RotH_E.add(k, celdaEditor(frmParametroE, x[2], top, w[2]));
        RotT_E.add(k, celdaEditor(frmParametroE, x[3], top, w[3]));
        RotR_E.add(k, celdaEditor(frmParametroE, x[4], top, w[4]));
    }
    frmParametroE->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Small readers

int ParamControlVRD21::anioSeleccionado() const { return int(platform::basic::Val(cmbAnio->Text())); }

// The month comes from the item's data and not from its position; 0 means that nothing is
// selected.
int ParamControlVRD21::mesSeleccionado(ComboBox& lista) const {
    const int i = lista.ListIndex();
    return i < 0 ? 0 : int(lista.ItemData(i));
}

// The stored names were trimmed and put in upper case on loading, so a caption with lower-case
// letters, such as "IGC Especial", finds no type. The result 0 makes Guardar_Final write nothing.
int ParamControlVRD21::IdTipoPorNombre(const QString& nombre) const {
    for (int i = 1; i <= mNumTipos; ++i)
        if (mTipoNombre[size_t(i)] == nombre) return mTipoId[size_t(i)];
    return 0;
}

bool ParamControlVRD21::cajaEnBlanco(int index) const { return PAR_Valor(index).Text().trimmed().isEmpty(); }

// A blank box counts as 0. Text that is not a number throws, which Guardar_Final catches to stop
// the save and show the message.
double ParamControlVRD21::numeroCaja(int index) const {
    if (cajaEnBlanco(index)) return 0;
    const auto v = numeroNotacion(PAR_Valor(index).Text());
    if (!v) throw std::invalid_argument("No coinciden los tipos");
    return *v;
}

// Leaving or closing a tab saves it unless its values are derived ("VAR IPC", "FACTOR", "UTM") or
// it has no monthly values of its own (the two bracket tabs).
bool ParamControlVRD21::pestanaGuarda(const QString& caption) const {
    // Compares captions, not tab keys: the tab with the key "OTROS" appears here as "IGC".
    static const QStringList kSinGuardar = {QStringLiteral("VAR IPC"), QStringLiteral("FACTOR"),
                                            QStringLiteral("UTM"), QStringLiteral("IGC"),
                                            QStringLiteral("IGC Especial")};
    return !kSinGuardar.contains(caption);
}

// ---------------------------------------------------------------------------------------------
// Activation, tabs, year and period

void ParamControlVRD21::ActivarControl() {
    {
        ListConstante constantes;
        constantes.Constantes();
        mAnioMaximo = kAnioMaximo;
        // When item 5 is missing, the cap keeps the value it had.
        if (const Constante* c = constantes.Item(5)) mTopeRebajaAvaluo = c->ComoTipo().toDouble();
    }
    // The editor works on its own copies of the bracket tables, starting from what the program holds.
    mTablaPrincipal = gTablaIgcPrincipal;
    mTablaSecundaria = gTablaIgcSecundaria;

    mReajusteBase = 0.6;
    // The activity period is the whole year unless product 5 has other months stored for the
    // taxpayer.
    MesINI_Act = 1;
    MesFIN_Act = 12;
    if (Codigo_Producto == 5) {
        ListConstante_CP l;
        l.Constantes_Contrib_Prod(ID_Contribuyente, ID_Producto);
        // Only a whole month 1 to 12 is one: "3.5" is refused (the default stays), not rounded.
        auto mes = [](const Constante_CP& c, int porDefecto) {
            const auto m = parameters::enteroExactoTexto(c.Const_CP_Valor);
            return m && *m >= 1 && *m <= 12 ? *m : porDefecto;
        };
        for (const Constante_CP& c : l) {
            if (c.CONST_CP_NOMBRE == QStringLiteral("MESINI_ACT")) MesINI_Act = mes(c, MesINI_Act);
            if (c.CONST_CP_NOMBRE == QStringLiteral("MESFIN_ACT")) MesFIN_Act = mes(c, MesFIN_Act);
        }
    }
    frmOtros->setVisible(false);
    frmVARIPC->setVisible(false);
    MuestraPeriodo(false);

    cmbAnio->Clear();
    for (int y = 2008; y <= mAnioMaximo; ++y) {
        cmbAnio->AddItem(QString::number(y));
        cmbAnio->setItemData(cmbAnio->NewIndex(), y);
        // Selecting the item sets off cmbAnio_Click, and that is where mAnio gets its value.
        if (y == admin::kVersionMayor) cmbAnio->setListIndex(cmbAnio->NewIndex());
    }

    cmbMesIni->Clear();
    cmbMesFin->Clear();
    for (int m = 1; m <= 12; ++m) {
        cmbMesIni->AddItem(TextoMes(m));
        cmbMesIni->setItemData(cmbMesIni->NewIndex(), m);
        if (m == MesINI_Act) cmbMesIni->setListIndex(cmbMesIni->NewIndex());
        cmbMesFin->AddItem(TextoMes(m));
        cmbMesFin->setItemData(cmbMesFin->NewIndex(), m);
        if (m == MesFIN_Act) cmbMesFin->setListIndex(cmbMesFin->NewIndex());
    }
    // The lists were filled from January on, so the position of a month is its number less one.
    if (MesINI_Act >= 1 && MesINI_Act <= 12) cmbMesIni->setListIndex(MesINI_Act - 1);
    if (MesFIN_Act >= 1 && MesFIN_Act <= 12) cmbMesFin->setListIndex(MesFIN_Act - 1);
    // The title keeps the single tax year the year selection wrote.

    ListTipoParametro tipos;
    tipos.TiposParam();
    mNumTipos = 0;
    for (const TipoParametro& t : tipos) {
        // Slots 1..11: further types are not offered by any tab.
        if (mNumTipos >= 11) break;
        // Slot 0 stays unused, and IdTipoPorNombre searches from 1 to mNumTipos.
        ++mNumTipos;
        mTipoId[size_t(mNumTipos)] = t.ID_TPA;
        mTipoNombre[size_t(mNumTipos)] = t.TPA_DESCRIPCION.trimmed().toUpper();
        // The editor starts on the IPC tab, so its type is the current one until another tab is
        // clicked.
        if (mTipoNombre[size_t(mNumTipos)] == QStringLiteral("IPC")) mIdTipo = t.ID_TPA;
    }

    CargaDatos();
    BloqueaMeses();
    // This step writes to storage too: it saves the year's update factors. The change flag is
    // cleared after it because loading is not an edit.
    CalculaFactoresIPC();
    mCambios = false;
}

// Runs while the tab being left is still selected, so the caption and mIdTipo both still describe
// the values in the boxes.
void ParamControlVRD21::TabGeneral_BeforeClick(bool& Cancel) {
    (void)Cancel;
    const QString t = TabGeneral->SelectedCaption();
    if (pestanaGuarda(t) && mCambios) Guardar_Final(t);
}

void ParamControlVRD21::TabGeneral_Click() {
    const QString t = TabGeneral->SelectedCaption();
    // The type has to be set before CargaDatos, which uses it to choose the rows to read. For the
    // tabs without a type it becomes 0.
    mIdTipo = IdTipoPorNombre(t);
    if (t == QStringLiteral("IGC")) {
        CargaTramosIGC();
        MuestraTablaIGC();
        frmOtros->setVisible(true);
        frmParametroE->setVisible(false);
        frmVARIPC->setVisible(false);
        Titulo_Parametro->setCaption(t);
        // frmParametro is not hidden here: its year selector serves the bracket tabs as well.
        MuestraPeriodo(false);
    } else if (t == QStringLiteral("IGC Especial")) {
        MuestraTablaEspecial();
        frmParametroE->setVisible(true);
        frmOtros->setVisible(false);
        frmVARIPC->setVisible(false);
        Titulo_Parametro->setCaption(t);
        MuestraPeriodo(false);
    } else if (t == QStringLiteral("VAR IPC")) {
        // The grid is computed again on each visit, since the IPC it depends on may have been
        // edited meanwhile.
        CalculaMatrizFactores();
        frmVARIPC->setVisible(true);
        frmOtros->setVisible(false);
        frmParametroE->setVisible(false);
        Titulo_Parametro->setCaption(QStringLiteral("FACTORES DE ACTUALIZACIÓN"));
        MuestraPeriodo(true);
    } else {
        MuestraPeriodo(t == QStringLiteral("FACTOR"));
        // Before a monthly tab is shown, the readjustment box of the IGC tab is checked, as the
        // user may have come from there. A blank box counts as 0 and passes.
        const QString reajuste = PAR_Valor(14).Text().trimmed();
        bool esNumero = true;
        const double valor = reajuste.isEmpty() ? 0 : platform::basic::CDbl(reajuste, &esNumero);
        if (!reajuste.isEmpty() && (!esNumero || valor > 100)) {
            // A refused percentage sends the user back to its tab; the boxes on show still hold the
            // values of the tab left before, which must not be saved under this tab's type.
            if (esNumero)
                platform::MsgBox(QStringLiteral("El porcentaje no puede ser mayor a 100"),
                                 platform::vbCritical, QStringLiteral("% Reajuste de Pago"));
            else
                ValidaNumero(reajuste);
            mCambios = false;
            TabGeneral->setSelectedIndex(6);
            PAR_Valor(14).SetFocus();
        } else {
            CargaDatos();
            BloqueaMeses();
            frmParametro->setVisible(true);
            frmOtros->setVisible(false);
            frmVARIPC->setVisible(false);
            frmParametroE->setVisible(false);
            Titulo_Parametro->setCaption(t);
            if (reajuste.isEmpty() && Titulo_Parametro->Caption() == QStringLiteral("IPC"))
                Guardar_Final(QStringLiteral("IPC"));
        }
    }
    // Whatever was loaded above is a fresh view, so nothing is pending until the user types.
    mCambios = false;
}

void ParamControlVRD21::cmbAnio_Click() {
    const int i = cmbAnio->ListIndex();
    const int y = i < 0 ? 0 : int(cmbAnio->ItemData(i));
    // Choosing the same year again does not reload, which would overwrite what has been typed.
    if (y != mAnio) {
        mAnio = y;
        CargaDatos();
        // The lock may depend on the texts in the boxes, so they are loaded first.
        BloqueaMeses();
        CalculaMatrizFactores();
        MuestraTablaIGC();
    }
    // The list holds income years and the title shows the tax year: 2021 is shown as 2022.
    Titulo_IGC->setCaption(QStringLiteral("Impuesto Global Complementario - Año Trbutario ") +
                           platform::basic::CStr(double(anioSeleccionado() + 1)));
}

void ParamControlVRD21::cmbMesIni_Click() {
    cambiaMesActividad(*cmbMesIni, MesINI_Act,
                       QStringLiteral("El Mes de Inicio de actividad debe ser inferior al Mes de Término."));
}

void ParamControlVRD21::cmbMesFin_Click() {
    cambiaMesActividad(*cmbMesFin, MesFIN_Act,
                       QStringLiteral("El Mes de Término de actividad debe ser mayor al Mes de Inicio."));
}

// Common to both month lists: actual refers to MesINI_Act or MesFIN_Act, whichever the list
// governs, and changes only when the new period is in order.
void ParamControlVRD21::cambiaMesActividad(platform::forms::ComboBox& lista, int& actual,
                                           const QString& aviso) {
    // Other products work with the full year, so any choice is undone.
    if (Codigo_Producto != 5) {
        MesINI_Act = 1;
        MesFIN_Act = 12;
        return;
    }
    const int mes = mesSeleccionado(lista);
    // This also ends the second call caused by putting the old month back below: the selection
    // then equals actual.
    if (mes == actual) return;
    // With a start in June (position 5) and an end changed to April (position 3), the warning
    // appears and the end returns to its former month. Equal months are allowed.
    if (cmbMesFin->ListIndex() < cmbMesIni->ListIndex()) {
        platform::MsgBox(aviso, platform::vbInformation, QStringLiteral("Período de Actividad"));
        lista.setListIndex(actual - 1);
        return;
    }
    actual = mes;
    const QString t = TabGeneral->SelectedCaption();
    if (t == QStringLiteral("FACTOR") || t == QStringLiteral("VAR IPC")) {
        // The order matters: the factors are computed and stored first, and CargaDatos then reads
        // the stored rows back into the boxes.
        CalculaFactoresIPC();
        CalculaMatrizFactores();
        CargaDatos();
    }
}

// Stores the month when the list is left. UserControl_Terminate stores it again for product 5,
// which covers closing the window with the focus still in the list.
void ParamControlVRD21::cmbMesIni_LostFocus() {
    Constante_CP().Actualizar(ID_Contribuyente, ID_Producto, QStringLiteral("MESINI_ACT"),
                              QString::number(mesSeleccionado(*cmbMesIni)), QStringLiteral("INTEGER"));
}

void ParamControlVRD21::cmbMesFin_LostFocus() {
    Constante_CP().Actualizar(ID_Contribuyente, ID_Producto, QStringLiteral("MESFIN_ACT"),
                              QString::number(mesSeleccionado(*cmbMesFin)), QStringLiteral("INTEGER"));
}

// ---------------------------------------------------------------------------------------------
// Value entry

void ParamControlVRD21::PAR_Valor_Change(int Index) {
    (void)Index;
    // Only the user's typing marks the tab: texts written while a tab or a year loads would
    // otherwise make leaving the tab store what was only looked at.
    if (mPorCodigo == 0) mCambios = true;
}

// Writes a box without marking the tab as edited. A counter is used instead of a flag so that
// nested writes stay covered until the outermost one ends.
void ParamControlVRD21::ponerTexto(TextBox& caja, const QString& texto) {
    ++mPorCodigo;
    caja.setText(texto);
    --mPorCodigo;
}

void ParamControlVRD21::PAR_Valor_KeyPress(int Index, int& KeyAscii) {
    // Boxes 13 and 15 are locked, so their keys need no filtering.
    if (Index == 13 || Index == 15) return;
    if (!TeclaNumerica(KeyAscii)) {
        // Setting the code to 0 discards the key.
        KeyAscii = 0;
        return;
    }
    // Enter and Tab both lead to the box with the next index, if there is one.
    if (KeyAscii == 13 || KeyAscii == 9) {
        if (TextBox* siguiente = PAR_Valor.at(Index + 1)) siguiente->SetFocus();
    }
    // The point of the numeric keypad is entered as a comma. Both notations read the comma as the
    // decimal mark, whereas a point would be dropped as grouping in comma notation.
    if (KeyAscii == 46) KeyAscii = 44;
}

// Checks and formats a box when it is left: month boxes by the current parameter type, box 14 as a
// percentage of at most 100. The locked boxes 13 and 15 are passed over.
void ParamControlVRD21::PAR_Valor_LostFocus(int Index) {
    if (Index == 13 || Index == 15) return;
    TextBox& caja = PAR_Valor(Index);
    if (Index <= 12) {
        // A text equal to the one last shown was not touched, so it is neither checked nor
        // rewritten.
        if (caja.Text() == mValorMostrado[size_t(Index)]) return;
        QString t = caja.Text().trimmed();
        // A box left blank becomes 0, so the check that follows has a number to look at.
        if (t.isEmpty()) t = QStringLiteral("0");
        ponerTexto(caja, t);
        if (!ValidaNumero(t))
            caja.SetFocus();
        else
            ponerTexto(caja, NormalizaNumero(t, mIdTipo));
        mValorMostrado[size_t(Index)] = caja.Text();
        return;
    }
    if (Index != 14) return;
    const double actual = platform::basic::Val(caja.Text());
    // A rate equal to the base set on activation is left exactly as it is written.
    if (actual == mReajusteBase && actual <= 100) return;
    QString t = caja.Text().trimmed();
    if (t.isEmpty()) t = QStringLiteral("0");
    ponerTexto(caja, t);
    if (!ValidaNumero(t)) {
        caja.SetFocus();
        return;
    }
    const double valor = platform::basic::CDbl(t);
    if (valor > 100) {
        platform::MsgBox(QStringLiteral("El porcentaje no puede ser mayor a 100"), platform::vbCritical,
                         QStringLiteral("% Reajuste de Pago"));
        TabGeneral->setSelectedIndex(6);
        caja.SetFocus();
        return;
    }
    ponerTexto(caja, Format(valor, u"0.0"));
}

// The choice is stored at once, apart from the change flag and from Guardar_Final.
void ParamControlVRD21::ChkTBI_Click() { Graba_IGC_ESPECIAL(ChkTBI->Value() == 1 ? 1 : 0); }

// ---------------------------------------------------------------------------------------------
// Loading and display of the monthly tabs

int ParamControlVRD21::tipoMostrado() const { return (Codigo_Producto == 5 && mIdTipo == 4) ? 6 : mIdTipo; }

void ParamControlVRD21::CargaDatos() {
    // Everything is reset first, because months without a stored row are not visited below: they
    // stay at "0", with id 0 and no value read.
    for (int i = 0; i <= 12; ++i) {
        ponerTexto(PAR_Valor(i), QStringLiteral("0"));
        ID_PAR(i).setText(QStringLiteral("0"));
        mValorMostrado[size_t(i)] = PAR_Valor(i).Text();
        mValorLeido[size_t(i)] = QVariant();
    }
    // For product 5 the FACTOR tab shows the rows of type 6 in place of type 4.
    const int tipo = tipoMostrado();
    const bool utm = TabGeneral->SelectedCaption() == QStringLiteral("UTM");
    ListParametro lista;
    lista.ParametrosAnioTipo(mAnio, tipo);
    for (Parametro& p : lista) {
        // Months 0 to 12 have a box; a row stored under any other month has none to show in.
        if (p.PAR_MES < 0 || p.PAR_MES > 12) continue;
        // The first row of a month is the one a save writes.
        if (mValorLeido[size_t(p.PAR_MES)].isNull()) mValorLeido[size_t(p.PAR_MES)] = p.PAR_Valor;
        // A factor below 1 is shown as 1. The stored value was noted just before this, so a later
        // save still compares with what storage holds.
        if ((p.ID_TPA == 4 || p.ID_TPA == 6) && p.PAR_Valor < 1) p.PAR_Valor = 1;
        // Month 0 has a meaning only for the factor types; for any other type its box keeps the
        // "0".
        if (p.PAR_MES == 0 && (mIdTipo == 4 || mIdTipo == 6)) {
            ponerTexto(PAR_Valor(0), NormalizaNumero(textoNotacion(p.PAR_Valor), mIdTipo));
            mValorMostrado[0] = PAR_Valor(0).Text();
            ID_PAR(0).setText(QString::number(p.ID_PAR));
        }
        if (p.PAR_MES <= 0) continue;
        const int m = p.PAR_MES;
        TextBox& caja = PAR_Valor(m);
        // Months after the end of the activity period are not updated, so their factor is shown as
        // 1.
        if (mIdTipo == 4 && MesFIN_Act < m)
            ponerTexto(caja, QStringLiteral("1,000"));
        else if (utm)
            // Read only (derived from the IPC and never saved from its boxes): an amount in pesos.
            ponerTexto(caja, textoMonto(p.PAR_Valor));
        else
            ponerTexto(caja, NormalizaNumero(textoNotacion(p.PAR_Valor), mIdTipo));
        // Keeps the text as displayed, so that PAR_Valor_LostFocus can tell an untouched box from
        // an edited one.
        mValorMostrado[size_t(m)] = caja.Text();
        ID_PAR(m).setText(QString::number(p.ID_PAR));
    }
}

// Decides which month boxes accept typing. It must follow CargaDatos, since on the tabs outside
// the first group the lock depends on the values shown.
void ParamControlVRD21::BloqueaMeses() {
    auto bloquear = [](TextBox& caja, bool b) {
        caja.setLocked(b);
        caja.setBackColor(kColorCaja);
    };
    const QString t = TabGeneral->SelectedCaption();
    if (t == QStringLiteral("IPC") || t == QStringLiteral("UF") || t == QStringLiteral("UTM") ||
        t == QStringLiteral("FACTOR")) {
        const bool factor = t == QStringLiteral("FACTOR");
        lblExeAnterior->setVisible(factor);
        PAR_Valor(0).setVisible(factor);
        if (factor) bloquear(PAR_Valor(0), true);
        // UTM and FACTOR are derived from the IPC when it is saved, and leaving their tabs saves
        // nothing: their boxes are for reading only.
        const bool derivado = t == QStringLiteral("UTM") || factor;
        for (int m = 1; m <= 12; ++m) bloquear(PAR_Valor(m), derivado);
        return;
    }
    lblExeAnterior->setVisible(false);
    PAR_Valor(0).setVisible(false);
    for (int m = 1; m <= 12; ++m) bloquear(PAR_Valor(m), false);
    const int y = mAnioMaximo - 1;
    // The years after mAnioMaximo - 1 stay open to typing in full.
    if (mAnio > y) return;
    int n = 12;
    if (mAnio == y) {
        // In that year itself the lock ends at the month before the current one, except in January
        // and December, which count as they are. In August, months 1 to 7 are locked.
        n = platform::basic::Date().month();
        if (n != 1 && n != 12) --n;
    }
    for (int m = 1; m <= n; ++m) {
        const QString texto = PAR_Valor(m).Text();
        // Only a month that already has a value above 0 is locked; an empty one can still be
        // filled in.
        if (!texto.isEmpty() && numeroNotacion(texto).value_or(0) > 0) bloquear(PAR_Valor(m), true);
    }
    PAR_Valor(1).SetFocus();
}

// Builds the grid of factors between months from the IPC of the year and of the two months before
// it, then displays it. Index 0 of p is the previous November, 1 the previous December, and month
// k is at k + 1, up to November.
void ParamControlVRD21::CalculaMatrizFactores() {
    // p[k + 1] is the IPC input P(k), k = -1..11.
    std::array<double, 13> p{};
    {
        ListParametro anterior;
        anterior.ParIPCOCTNOVDICAnt(mAnio, 3);
        for (const Parametro& q : anterior) {
            // For the years named here, fixed index values take the place of the stored ones.
            if (q.PAR_MES == 11)
                p[0] = mAnio == 2009 ? 101.213 : mAnio == 2019 ? 100.74 : q.PAR_Valor;
            else if (q.PAR_MES == 12)
                p[1] = mAnio == 2009 ? 100.0 : mAnio == 2010 ? 99.51 : mAnio == 2019 ? 100.64 : q.PAR_Valor;
        }
    }
    if (mAnio == 0) mAnio = 2012;
    int n = 0;
    {
        ListParametro lista;
        lista.ParametrosAnioTipo(mAnio, 3);
        for (const Parametro& q : lista) {
            if (q.PAR_MES < 1 || q.PAR_MES > 12) continue;
            ++n;
            // The value passes through text with three decimals and back, so 108.1234 enters the
            // grid as 108.123. December is counted but has no place in p.
            if (q.PAR_MES <= 11)
                p[size_t(q.PAR_MES + 1)] =
                    numeroNotacion(NormalizaNumero(textoNotacion(q.PAR_Valor), 4)).value_or(0);
        }
    }
    if (n < 12)
        for (int k = n < 1 ? 1 : n; k <= 11; ++k) p[size_t(k + 1)] = 0;
    for (int m = 1; m <= 12; ++m)
        for (int r = 0; r <= 12; ++r) {
            double f = 0;
            // The factor of row m and column r is p[m] over p[r], each the IPC of the month
            // before. Row 6, column 3 divides the IPC of May by that of February. Columns beyond
            // the row keep 0, which is displayed as blank.
            if (r <= m)
                f = (mAnio == 2010 && r == 0) ? FactorIPC2010(p[size_t(m)])
                                              : FactorIPC(p[size_t(m)], p[size_t(r)]);
            mFactores[size_t(m)][size_t(r)] = f;
        }
    // A factor set by hand for one cell of the grid in one year.
    struct Fijo {
        int anio, mes, columna;
        double valor;
    };
    static const Fijo kFijos[] = {
        {2013, 2, 0, 1.001}, {2013, 10, 0, 1.0},  {2013, 7, 2, 1.007},
        {2014, 7, 6, 1.001}, {2020, 3, 2, 1.004},
    };
    // Applied after the loop, which would otherwise overwrite these cells. For 2020, row 3, column
    // 2 becomes 1.004 whatever the index values give.
    for (const Fijo& f : kFijos)
        if (f.anio == mAnio) mFactores[size_t(f.mes)][size_t(f.columna)] = f.valor;
    MuestraMatrizFactores();
}

// Writes the grid as it applies to a period ending in month F. Rows up to F show their own
// factors; later rows repeat row F, with 1,000 in the columns after F. With F = 9, row 11 shows
// the factor of row 9 in column 4 and 1,000 in column 10.
void ParamControlVRD21::MuestraMatrizFactores() {
    const int F = MesFIN_Act;
    // Checked before the loop, because F is used as a row index of mFactores.
    if (F < 1 || F > 12) throw std::out_of_range("Subíndice fuera del intervalo");
    const QString uno = QStringLiteral("1,000");
    for (int m = 1; m <= 12; ++m)
        for (int r = 0; r <= 12; ++r) {
            const double f = mFactores[size_t(m)][size_t(r)];
            QString texto;
            // Zero marks a cell with no factor, where the column is later than the row, and leaves
            // it blank.
            if (f != 0) {
                if (m <= F)
                    texto = r >= F ? uno : Format(f, u"0.000");
                else
                    texto = r <= F ? Format(mFactores[size_t(F)][size_t(r)], u"0.000") : uno;
            }
            (*txtMes[size_t(m - 1)])(r).setCaption(texto.trimmed());
        }
}

void ParamControlVRD21::MuestraPeriodo(bool mostrar) {
    // The activity period exists only for product 5, so callers may ask for it without testing the
    // product.
    if (Codigo_Producto != 5) mostrar = false;
    for (ControlBase* c :
         std::initializer_list<ControlBase*>{Tit_PerAct, Tit_MesIni, Tit_MesTer, cmbMesIni, cmbMesFin})
        c->widget()->setVisible(mostrar);
}

int ParamControlVRD21::FNBusca_IGC_ESPECIAL() {
    int resultado = 0;
    ListConstante_CP lista;
    // The constant is kept under the taxpayer in use and product 0, not under this control's own
    // ID_Contribuyente and ID_Producto. Graba_IGC_ESPECIAL writes it under the same key.
    lista.Constantes_Contrib_Prod(gIdContribuyente, 0);
    for (const Constante_CP& c : lista) {
        if (c.CONST_CP_NOMBRE == QStringLiteral("IGC_ESP")) {
            // Any text other than "1" means no, as does a missing constant.
            resultado = c.Const_CP_Valor == QStringLiteral("1") ? 1 : 0;
            break;
        }
    }
    return resultado;
}

void ParamControlVRD21::Graba_IGC_ESPECIAL(int Opc) {
    Constante_CP().Actualizar(gIdContribuyente, 0, QStringLiteral("IGC_ESP"),
                              Opc != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                              QStringLiteral("INTEGER"));
}

void ParamControlVRD21::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!TitParam || !TabGeneral) return;  // still being made
    // Only the widths of the band and the tab strip follow the control; the frames keep their
    // place and size.
    TitParam->resize(width(), TitParam->height());
    TabGeneral->resize(width(), TabGeneral->height());
}

void ParamControlVRD21::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. They are not the first display, so they do not start it.
    if (!mMostrado && !e->spontaneous()) raiseEvent([this] { UserControl_Show(); });
}

// Runs once, on the first display. It selects the IPC tab and saves it for the activated year,
// which also derives and stores the factors and the UTM, and only then moves to the year that the
// user will see.
void ParamControlVRD21::UserControl_Show() {
    if (mMostrado) return;
    mMostrado = true;
    TabGeneral->setSelectedIndex(TabGeneral->IndexOfKey(QStringLiteral("IPC")));
    Guardar_Final(TabGeneral->SelectedCaption());
    ChkTBI->setValue(FNBusca_IGC_ESPECIAL() == 1 ? 1 : 0);
    // Then the window shows the income year whose values the return uses (2021 for tax year 2022),
    // not the tax year activated and saved above, which has no values yet; without it, the last year
    // listed.
    if (cmbAnio->ListCount() > 0) {
        // The last item is the fallback; the loop replaces it when the wanted income year is in
        // the list.
        int indice = cmbAnio->ListCount() - 1;
        for (int i = 0; i < cmbAnio->ListCount(); ++i)
            if (int(cmbAnio->ItemData(i)) == admin::kVersionMayor - 1) indice = i;
        cmbAnio->setListIndex(indice);
    }
}

// Stores the activity period for product 5 and any pending edits. Both the host's unload and the
// destructor may call it, and mTerminado lets only the first call through.
void ParamControlVRD21::UserControl_Terminate() {
    if (mTerminado) return;
    mTerminado = true;
    if (Codigo_Producto == 5) {
        Constante_CP().Actualizar(ID_Contribuyente, ID_Producto, QStringLiteral("MESINI_ACT"),
                                  QString::number(mesSeleccionado(*cmbMesIni)), QStringLiteral("INTEGER"));
        Constante_CP().Actualizar(ID_Contribuyente, ID_Producto, QStringLiteral("MESFIN_ACT"),
                                  QString::number(mesSeleccionado(*cmbMesFin)), QStringLiteral("INTEGER"));
    }
    const QString t = TabGeneral->SelectedCaption();
    if (pestanaGuarda(t) && mCambios) Guardar_Final(t);
}

// ---------------------------------------------------------------------------------------------
// Saving

void ParamControlVRD21::llenaRIAALR() {
    // Pairs of year and payment readjustment percentage, looked up by traerReajuste. The display
    // methods call this first, so the lookup finds the rows filled.
    static const double kTabla[15][2] = {{2019, 1.0}, {2018, 0.5}, {2017, 0.9}, {2016, 1.0},  {2015, 1.1},
                                         {2014, 0.6}, {2013, 2.1}, {2012, 1.3}, {2011, 1.4},  {2010, 0.6},
                                         {2009, 0.0}, {2008, 1.7}, {2007, 0.7}, {2006, 0.52}, {2005, 0.0}};
    for (int i = 0; i < 15; ++i) RIAALR[size_t(i)] = {kTabla[i][0], kTabla[i][1]};
}

// A year that is not in the table, such as 2021, gives 0.
double ParamControlVRD21::traerReajuste(int Anio) const {
    for (const auto& fila : RIAALR)
        if (fila[0] == Anio) return fila[1];
    return 0;
}

// The UTA is twelve times the December UTM: 50000 gives 600000. Without a December row mUTA keeps
// its earlier value, so the callers that show brackets run this before writing amounts.
void ParamControlVRD21::cargaUTA() {
    ListParametro lista;
    lista.ParUTMDIC(mAnio, 2);
    for (const Parametro& p : lista)
        if (p.PAR_MES == 12) mUTA = p.PAR_Valor * 12;
}

// Writes the changed months of the tab under mIdTipo and mAnio. For the IPC it then derives the
// factors, the UTA and the UTM from the boxes and stores them, along with the first UTM values of
// the following year where rows exist. The derived part comes last, so a refused month stops it.
void ParamControlVRD21::Guardar_Final(const QString& Tab_a_Grabar) {
    // A tab without a parameter type (the bracket tabs, "VAR IPC") holds no monthly values of its own:
    // nothing is written for it, neither rows of type 0 nor the payment readjustment constant, which
    // nothing reads.
    if (Tab_a_Grabar == QStringLiteral("OTROS") || mIdTipo == 0) return;
    // Every way out from here has to clear the busy state again: the refusal, the exception and
    // the normal end.
    platform::services().setBusy(true);
    try {
        const bool ipc = Tab_a_Grabar == QStringLiteral("IPC");
        EntradaIPC e;
        e.anio = mAnio;
        e.codigoProducto = Codigo_Producto;
        e.mesFinActividad = MesFIN_Act;
        e.mesFinSeleccionado = mesSeleccionado(*cmbMesFin);
        if (ipc) {
            ListParametro anterior;
            anterior.ParIPCOCTNOVDICAnt(mAnio, 3);
            for (const Parametro& p : anterior) {
                if (p.PAR_MES == 10) e.P10 = p.PAR_Valor;
                if (p.PAR_MES == 11) e.P11 = p.PAR_Valor;
                if (p.PAR_MES == 12) e.P12 = p.PAR_Valor;
            }
            // Called once the previous year's values are in e, so that fixed values can take their
            // place.
            aplicaIPCFijos(e);
            ListParametro utmAnterior;
            utmAnterior.ParUTMDICAnt(mAnio, 2);
            // The last row of the list supplies the UTM from which the year starts; with no rows,
            // U0 keeps its initial value.
            if (utmAnterior.Count() > 0) e.U0 = utmAnterior.Item(utmAnterior.Count())->PAR_Valor;
        }

        // The monthly values of the tab. A month without a stored row whose box holds nothing but 0
        // stays without a row: a 0 would pass for a published value.
        Parametro par;
        for (int m = 1; m <= 12; ++m) {
            if (!PAR_Valor(m).Enabled()) continue;
            par.PAR_MES = m;
            // An id of 0 means that the month has no stored row yet.
            par.ID_PAR =
                ID_PAR(m).Text().trimmed().isEmpty() ? 0 : qint64(platform::basic::Val(ID_PAR(m).Text()));
            par.PAR_Valor = numeroCaja(m);
            if (par.ID_PAR == 0 && par.PAR_Valor == 0) continue;
            par.ID_TPA = mIdTipo;
            par.PAR_ANIO = mAnio;
            par.PAR_REAL = 0;
            // Only a month whose value changed since the tab read it is written, and not over what
            // another desk stored meanwhile: that refusal (said) stops the save before anything derived
            // from the values on screen is written.
            // (The tab shows the rows of another type when the factors of a product 5 are shown.)
            par.valorLeido = tipoMostrado() == mIdTipo ? std::optional<QVariant>(mValorLeido[size_t(m)])
                                                       : std::nullopt;
            if (!par.Actualizar()) {
                platform::services().setBusy(false);
                return;
            }
            // After a successful write the noted value and id follow what was stored, so a second
            // save from the same view compares with the new value and addresses the same row.
            mValorLeido[size_t(m)] = par.PAR_Valor;
            ID_PAR(m).setText(QString::number(par.ID_PAR));
        }

        if (ipc) {
            // Blank months are left at their initial value in e.ipc.
            for (int m = 1; m <= 12; ++m)
                if (!cajaEnBlanco(m)) e.ipc[size_t(m)] = numeroCaja(m);
            const SerieIPC s = derivaSerieIPC(e);
            // Only what the IPC on show determines is written: a month the series cannot reach keeps
            // what is stored rather than becoming 0.
            Parametro().GuardarUTMFACTOR(mAnio, Codigo_Producto == 5 ? 6 : 4, s.F, true);

            if (s.diciembre) {
                // Once the series reaches December, product 1 takes the UTA from it: a UTM of
                // 54000 gives 648000. Without a positive December UTM the user is warned and a
                // fixed amount is used; other products take the fixed amount with no warning.
                if (s.U[12] > 0 && Codigo_Producto == 1) {
                    mUTA = 12 * s.U[12];
                } else {
                    if (!(s.U[12] > 0) && Codigo_Producto == 1)
                        platform::MsgBox(
                            QStringLiteral("Verifique que los valores de UF y puntos de IPC en los "
                                           "Parámetros estén ingresados hasta Diciembre sino "
                                           "ingresar valores proyectados"),
                            platform::vbExclamation, gTituloMensaje);
                    mUTA = 489264;
                }
            }

            // The first UTM of the following year, where its rows exist.
            ListParametro siguiente;
            siguiente.ParametrosAnioTipo(mAnio + 1, 2);
            // J carries the UTM found for January into the calculation for February, and stays 0
            // until the January row has been handled.
            double J = 0;
            for (Parametro& p : siguiente) {
                if (p.PAR_MES != 1 && p.PAR_MES != 2) continue;
                const auto u = utmAnioSiguiente(e, s, p.PAR_MES, J);
                if (!u) continue;
                if (p.PAR_MES == 1) J = *u;
                // A result that is not positive is not stored, and the row keeps its value.
                if (!(*u > 0)) continue;
                p.PAR_Valor = *u;
                p.Guardar();
            }
            Parametro().GuardarUTMFACTOR(mAnio, 2, s.U, true);
        }
    } catch (const std::exception& e) {
        // Cleared before the message, so the user does not answer it while the program appears
        // busy.
        platform::services().setBusy(false);
        platform::MsgBox(QString::fromUtf8(e.what()), platform::vbCritical);
        return;
    }
    platform::services().setBusy(false);
}

// Computes the update factors from the stored IPC, not from the boxes, and saves them. In F, 0
// belongs to the previous November, 1 to the previous December and m + 1 to month m. An entry left
// at 0 means that no factor could be computed.
void ParamControlVRD21::CalculaFactoresIPC() {
    platform::services().setBusy(true);
    try {
        double P11 = 0, P12 = 0;
        {
            ListParametro anterior;
            anterior.ParIPCOCTNOVDICAnt(mAnio, 3);
            for (const Parametro& p : anterior) {
                if (p.PAR_MES == 11) P11 = p.PAR_Valor;
                if (p.PAR_MES == 12) P12 = p.PAR_Valor;
            }
        }
        // For 2009 and 2010 fixed index values replace those just read from storage.
        if (mAnio == 2009) {
            P11 = 101.21;
            P12 = 100.0;
        } else if (mAnio == 2010) {
            P12 = 99.51;
        }
        std::vector<double> F(14, 0.0);
        std::array<double, 13> I{};
        {
            ListParametro lista;
            lista.ParametrosAnioTipo(mAnio, 3);
            for (const Parametro& p : lista) {
                // A month outside the year (a bad answer stored by an older update) is not the year's.
                if (p.PAR_MES < 1 || p.PAR_MES > 12) continue;
                I[size_t(p.PAR_MES)] = p.PAR_Valor;
            }
        }
        // B is the index that closes the period and the dividend of all the factors. For a full
        // year it is that of November; for product 5 it is that of the month before the last one.
        // An activity ending in September uses August, and one ending in January uses the previous
        // December.
        double B = 0;
        if (Codigo_Producto == 5) {
            const int antes = MesFIN_Act - 1;
            if (mesSeleccionado(*cmbMesFin) < 2)
                B = P12;
            else if (antes >= 0 && antes <= 12)
                B = I[size_t(antes)];
            else
                throw std::out_of_range("Subíndice fuera del intervalo");
        } else {
            B = I[11] > 0 ? I[11] : 0;
        }
        if (MesINI_Act != 1) {
            // An activity that starts after January has nothing to update from the previous year.
            F[0] = F[1] = 1;
        } else if (mAnio == 2010) {
            F[0] = R(B / 99.51 * 0.996967, 3);
            F[1] = R(B / 99.51, 3);
        } else {
            // Without the earlier index there is no division, and the factor stays at 0.
            if (P11 > 0) F[0] = R(B / P11, 3);
            if (P12 > 0) F[1] = R(B / P12, 3);
        }
        for (int m = 1; m <= 11; ++m) {
            // Months earlier than the one before the start get 1. With a start in May, months 1 to
            // 3 give 1 and April is the first one computed.
            if (m < MesINI_Act - 1) {
                F[size_t(m + 1)] = 1;
            } else if (I[size_t(m)] > 0) {
                // With B = 112 and a March index of 108.5 the quotient is 1.0323, so F[4] becomes
                // 1.032. A quotient below 1 is raised to 1.
                const double f = R(B / I[size_t(m)], 3);
                F[size_t(m + 1)] = f >= 1 ? f : 1;
            }
        }
        // A month without a stored IPC gives no factor: whatever is stored for it stays.
        Parametro().GuardarUTMFACTOR(mAnio, Codigo_Producto == 5 ? 6 : 4, F, true);
    } catch (const std::exception& e) {
        platform::services().setBusy(false);
        platform::MsgBox(QString::fromUtf8(e.what()), platform::vbCritical);
        return;
    }
    platform::services().setBusy(false);
}

// ---------------------------------------------------------------------------------------------
// The bracket tabs

void ParamControlVRD21::mostrarOctavaFila(bool visible) {
    // Hides or shows the whole eighth row of the IGC tab, including its number, which is
    // label1(16).
    label1(16).setVisible(visible);
    RotD(8).setVisible(visible);
    RotH(8).setVisible(visible);
    RotT(8).setVisible(visible);
    RotR(8).setVisible(visible);
}

void ParamControlVRD21::CargaTramosIGC() {
    const int y = anioSeleccionado();
    // Shown again in case CargaTramosEspecial hid it for another year.
    mostrarOctavaFila(true);
    const QString archivo = rutaGlobalComp();
    // The index of the last row: 6 for 2017 to 2019, whose tables have seven rows, and 7 for the
    // other years.
    const int ultima = (y < 2017 || y >= 2020) ? 7 : 6;
    // From 2020 on the brackets come from the built-in tables; earlier years are read from the
    // file. For 2016, rows 0 to 7 are read under the name "2016".
    if (y >= 2020)
        leerTramos(mTablaSecundaria, fuenteTabla(tablaIgcDelAnio(y)), ultima);
    else
        leerTramos(mTablaSecundaria, fuenteGlobalComp(archivo, y >= 2013 ? QString::number(y) : QString()),
                   ultima);
}

void ParamControlVRD21::CargaTramosEspecial() {
    Label76->setCaption(
        QStringLiteral("Tabla Especial IGC, según art. 52 Bis LIR para autoridades, Año Tributario ") +
        QString::number(admin::kVersionMayor));
    const int y = anioSeleccionado();
    // For other years nothing is read, so mTablaPrincipal keeps the copy made on activation or the
    // rows of the last year loaded.
    if (y < 2017 || y > 2020) return;
    const QString archivo = rutaGlobalComp();
    mostrarOctavaFila(false);
    // 2018 to 2020 share the "2019" table and 2017 has its own. Only rows 0 to 6 are read; row 7
    // stays as it was.
    leerTramos(mTablaPrincipal,
               fuenteGlobalComp(archivo, y >= 2018 ? QStringLiteral("2019") : QStringLiteral("ESP2017")), 6);
}

// Writes one bracket in pesos. The limits are in UTA, so mUTA must be loaded first. With a UTA of
// 650000 and a limit of 30, one row ends at 19500000.00 and the next starts at 19500000.01.
void ParamControlVRD21::escribirFilaTramo(const TablaIgc& t, int i, int ultima, Label& d, Label& h, Label& ta,
                                          Label& r) {
    const size_t k = size_t(i);
    d.setCaption(Format(Redondeo(t.Limite[k] * mUTA, 2) + (i > 0 ? 0.01 : 0), u"#,##0.00"));
    // The last row has no upper limit, and testing for it first avoids reading the limit after it.
    h.setCaption(i == ultima ? QStringLiteral("y más")
                             : Format(Redondeo(t.Limite[k + 1] * mUTA, 2), u"#,##0.00"));
    ta.setCaption(Format(Redondeo(t.Tasa[k] * 100, 3), u"0.000") + QStringLiteral("%"));
    r.setCaption(Format(Redondeo(t.Rebaja[k] * mUTA, 4), u"#,##0.00"));
}

void ParamControlVRD21::muestraOtrosValores(int y) {
    // The boxes are written through ponerTexto, so showing a table does not mark the tab as
    // edited.
    ponerTexto(PAR_Valor(15), textoMonto(mUTA));
    ponerTexto(PAR_Valor(14), platform::basic::CStr(traerReajuste(y)));
    ponerTexto(PAR_Valor(13), Format(mTopeRebajaAvaluo, platform::basic::kAmountPattern));
}

// Shows the brackets of the chosen year on the IGC tab. For 2017 to 2019 it takes the seven rows
// of mTablaPrincipal, and for other years the eight rows of mTablaSecundaria. The table is
// reloaded first, so a change of year is enough to refresh the tab.
void ParamControlVRD21::MuestraTablaIGC() {
    llenaRIAALR();
    const int y = anioSeleccionado();
    int ultima = 7;
    TablaIgc t;
    if (y >= 2017 && y <= 2019) {
        ultima = 6;
        CargaTramosEspecial();
        t = mTablaPrincipal;
    } else {
        CargaTramosIGC();
        t = mTablaSecundaria;
    }
    // Has to come before the rows, which multiply by mUTA.
    cargaUTA();
    for (int i = 0; i <= ultima; ++i)
        escribirFilaTramo(t, i, ultima, RotD(i + 1), RotH(i + 1), RotT(i + 1), RotR(i + 1));
    muestraOtrosValores(y);
}

// Shows mTablaPrincipal on the special tab whatever the year, with the same row writer as the IGC
// tab. The label arrays here start at 0, so the row index is used unshifted.
void ParamControlVRD21::MuestraTablaEspecial() {
    llenaRIAALR();
    const int y = anioSeleccionado();
    const int ultima = y >= 2017 ? 7 : 0;
    CargaTramosEspecial();
    cargaUTA();
    for (int i = 0; i <= ultima; ++i)
        escribirFilaTramo(mTablaPrincipal, i, ultima, RotD_E(i), RotH_E(i), RotT_E(i), RotR_E(i));
    muestraOtrosValores(y);
}
