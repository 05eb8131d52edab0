/*
 * Shows the closing summary of the return and keeps the refund's bank, account type and account
 * number, and the readjustment rate, in the store. A redraw reads them back, selects rate, bank
 * and account type while porCodigo_ keeps the handlers quiet, and then calls the handling
 * explicitly. The user's own choices go through the same handlers; the save itself is reached from
 * leaving the bank or a box, from entering an account option and from closing. Bank, type and
 * number hang together: the bank decides which types are enabled, and one type fills in the
 * number.
 */
#include "pages/Form22_6_2018.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "engine/InicializaGlobalesF22.h"
#include "pages/DeclaracionesPaginas.h"
#include "pages/Recalculo.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/CodeLocations.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace pages::form22_6detail {
using enum Entrada;
namespace forms = platform::forms;

const Apertura kDbx277{"Dbx277"};
constexpr int kNo = kSinCambio;
constexpr int kCuenta = 8;        // the account-number box
constexpr int kCodigo86 = 2;      // the box of code 86
// Blue sits in the high byte of the colour. The colour doubles as state: Refresca_Form22_6 paints
// the box of code 86 with it, and linea_DblClick opens the worksheet only from a box that has it.
constexpr long kAzul = 0xFF0000;  // RGB 0, 0, 255
// How many names TvForm22_6 takes from the start of gNombresBancos; the array must hold at least
// this many.
constexpr int kBancos = 18;
// sinBanco looks for this text while Banco_Click tests list position 0, so the two agree only
// while the first bank name reads exactly like this.
const QString kNinguno = QStringLiteral("<Ninguno>");
// Indexed by the option's index in optCuenta. There is no option 3; its empty slot keeps "R" at 4.
const char* const kLetras[] = {"A", "V", "C", "", "R"};

// index, code, line, entry, opens, code set, help key, row, column (left, right), caption
const Casilla kCasillas[] = {
    {0, 85, 88, Mostrada, nullptr, kNo, nullptr, 0, 0, " SALDO A FAVOR"},
    {2, 86, 89, Mostrada, &kDbx277, 85, nullptr, 1, 0, "Menos:Saldo puesto a disposición de los socios."},
    {5, 87, 90, Mostrada, nullptr, kNo, nullptr, 2, 0},
    {kCuenta, 306, 0, Texto, nullptr, kNo, nullptr, 5, 0, "Número de Cuenta."},
    {1, 90, 91, Mostrada, nullptr, kNo, nullptr, 0, 1, " Impuesto Adeudado"},
    {3, 39, 92, Mostrada, nullptr, kNo, nullptr, 1, 1, "Reajuste art.72 LIR, código 305"},
    {4, 91, 93, Mostrada, nullptr, kNo, nullptr, 2, 1, "TOTAL A PAGAR (códigos 90 + 39)"},
    {6, 92, 94, Mostrada, nullptr, kNo, nullptr, 4, 1, "MAS: Reajustes declaración fuera de plazo."},
    {7, 93, 95, Mostrada, nullptr, kNo, nullptr, 5, 1, "MAS: Intereses y Multas declaración fuera de plazo."},
    {9, 94, 96, Mostrada, nullptr, kNo, nullptr, 6, 1, " TOTAL A PAGAR (códigos 91+92+ 93)"},
};

// Only heights, no captions. The labels and controls below carry their own tops, worked out from
// these: the second row starts at 960 and its labels stand at 1050, 90 lower. A changed height
// means moving them by hand.
const Renglon kRenglones[] = {
    {"", "", "", 480}, {"", "", "", 480}, {"", "", "", 480}, {"", "", "", 420},
    {"", "", "", 480}, {"", "", "", 480}, {"", "", "", 480}, {"", "", "", 480},
};

// The right column sits close to the left one, so that the page, the rate selector beside code 39
// included, fits the main window's area as the other pages do.
const int kColumnas[] = {3000, 8580};
// Row tops: 480, 960, 1440, 1920 (headings), 2340, 2820, 3300, 3780.
const Rotulo kRotulos[] = {
    {0, 120, 4800, 300, "REMANENTE DE CREDITO"},
    {5580, 120, 4800, 300, "IMPUESTO A PAGAR"},
    {0, 570, 420, 300, "88"},
    {0, 1050, 420, 300, "89"},
    {0, 1530, 420, 300, "90"},
    {480, 1455, 1560, 450, "DEVOLUCION SOLICITADA", false},
    {2100, 1530, 840, 300, "MONTO", false},
    {0, 1980, 5460, 300, "SOLICITO DEPOSITAR REMANENTE EN CUENTA CORRIENTE O DE AHORRO BANCARIA"},
    {480, 2430, 1380, 300, "Banco", false},
    {480, 3390, 1380, 300, "Tipo de Cuenta", false},
    {1920, 3330, 2760, 450, "(Marque con una X según corresponda)", false},
    {4740, 3390, 450, 300, "780"},
    {5580, 570, 420, 300, "91"},
    {5580, 1050, 420, 300, "92"},
    {5580, 1530, 420, 300, "93"},
    {5580, 1980, 5820, 300, "RECARGOS POR DECLARACION FUERA DE PLAZO"},
    {5580, 2430, 420, 300, "94"},
    {5580, 2910, 420, 300, "95"},
    {5580, 3390, 420, 300, "96"},
};
// The page's own controls: the bank, the rate and the account-type options (their index in optCuenta).
const ControlPagina kControles[] = {
    {"Banco", nullptr, 0, 1920, 2400, 2880, 315},
    {"CmbTasa", nullptr, 0, 10440, 1042, 960, 315},
    {"optCuenta", "Cuenta Ahorro", 0, 360, 3780, 1560, 300},
    {"optCuenta", "Cuenta Vista", 1, 1920, 3780, 1560, 300},
    {"optCuenta", "Cuenta Corriente", 2, 3480, 3780, 1560, 300},
    {"optCuenta", "Cuenta Rut", 4, 360, 4140, 1560, 300},
    {"optCuenta", "Sin tipo cta. ", 5, 1920, 4140, 1560, 300},
};
const Diseno kDiseno{11460, 4560, 480, 0, 0, 2520, 450, 1350, kColumnas, 0, 7};

}  // namespace pages::form22_6detail

using namespace pages;

// Locks every box except the account number, which is the only one typed into directly. The bank,
// rate and account types are not part of the box table and are created here.
Form22_6_2018::Form22_6_2018(QWidget* owner)
    : PaginaF22(owner, form22_6detail::kCasillas, form22_6detail::kRenglones, form22_6detail::kDiseno,
                form22_6detail::kRotulos) {
    namespace forms = platform::forms;
    setObjectName(QStringLiteral("Form22_6_2018"));
    // The redraw picks the rate, bank and account type itself and then calls their handling once.
    setClickOnValueSet(false);
    for (const Casilla& c : casillas())
        if (c.indice != form22_6detail::kCuenta) linea(c.indice).setLocked(true);
    using form22_6detail::kControles;
    // kControles is read by position: entry 0 is the bank, entry 1 the rate and the rest, from
    // entry 2, the account types. An entry inserted before them would shift all three readings.
    Banco = new forms::ComboBox(this, forms::ComboBox::DropdownList);
    Banco->setObjectName(QStringLiteral("Banco"));
    Banco->Move(kControles[0].izquierda, kControles[0].arriba, kControles[0].ancho, kControles[0].alto);
    CmbTasa = new forms::ComboBox(this, forms::ComboBox::DropdownCombo);
    CmbTasa->setObjectName(QStringLiteral("CmbTasa"));
    CmbTasa->Move(kControles[1].izquierda, kControles[1].arriba, kControles[1].ancho, kControles[1].alto);
    CmbTasa->setText(QStringLiteral("4,2 %"));
    for (const ControlPagina& o : std::span(kControles).subspan(2)) {
        auto* b = optCuenta.add(o.indice, new forms::OptionButton(this));
        b->setCaption(QString::fromUtf8(o.texto));
        b->Move(o.izquierda, o.arriba, o.ancho, o.alto);
    }
    // "Cuenta Rut" stays off until Banco_Click finds the bank that offers it. Option 5 carries the
    // selection when no type is chosen, and is disabled so that only code can select it.
    optCuenta(4).setEnabled(false);
    optCuenta(5).setValue(true);
    optCuenta(5).setEnabled(false);
    // Tab as the page reads: the left column down to the bank, its account and the account types,
    // then the right column with the rate beside code 39.
    int tab = 0;
    // Each call takes the next number, so the order of the calls is the tab order: the box of code
    // 85 gets 0, the bank 3, the account number 4 and the rate 12.
    const auto orden = [&tab](forms::ControlBase& c) { c.setTabIndex(tab++); };
    for (int i : {0, 2, 5}) orden(linea(i));
    orden(*Banco);
    orden(linea(form22_6detail::kCuenta));
    for (int i : {0, 1, 2, 4, 5}) orden(optCuenta(i));
    for (int i : {1, 3}) orden(linea(i));
    orden(*CmbTasa);
    for (int i : {4, 6, 7, 9}) orden(linea(i));

    CmbTasa->Click = [this] {
        if (!porCodigo_) CmbTasa_Click();
    };
    Banco->Click = [this] {
        if (!porCodigo_) Banco_Click();
    };
    Banco->KeyPress = [this](int& k) { Banco_KeyPress(k); };
    Banco->LostFocus = [this] { GrForm22_6(); };
    optCuenta.Click = [this](int i) {
        if (!porCodigo_) optCuenta_Click(i);
    };
    // Saves on arrival; the type picked afterwards is stored by optCuenta_Click itself.
    optCuenta.GotFocus = [this](int) { GrForm22_6(); };
}

// Drops the last character, whatever it is, and then the hyphen and dots: 12.345.678-5 becomes
// "12.345.678-" and then 12345678. The argument must therefore end in its check digit. An empty
// text stays empty.
QString Form22_6_2018::digitosRut(const QString& rut) {
    QString r = rut.left(rut.size() - 1);
    r.remove(QLatin1Char('-'));
    r.remove(QLatin1Char('.'));
    return r;
}

bool Form22_6_2018::sinBanco() const { return Banco->Text().trimmed() == form22_6detail::kNinguno; }

// Does nothing unless the option is the selected one. The flag is put back to its earlier value,
// not to false, so that a caller already working under it keeps its protection. The store is not
// touched here.
void Form22_6_2018::limpiarOpcion(int indice) {
    if (!optCuenta(indice).Value()) return;
    const bool antes = porCodigo_;
    porCodigo_ = true;
    optCuenta(5).setValue(true);
    porCodigo_ = antes;
}

// The flag covers only the selection; the handler is then called once, which also stores the
// letter of the type.
void Form22_6_2018::seleccionarOpcion(int indice) {
    porCodigo_ = true;
    optCuenta(indice).setValue(true);
    porCodigo_ = false;
    optCuenta_Click(indice);
}

void Form22_6_2018::Form_Load() {
    IniciarCodigosPagina6();
    prepararVentana();
    TvForm22_6();
}

// Cancel is left as it came, so the page closes even when the save has shown a message.
void Form22_6_2018::Form_Unload(int& Cancel) {
    (void)Cancel;
    GrForm22_6();
}

// Rebuilds both lists and rereads the store. It also writes: the handlers it calls store the rate
// and the account type again, and the pass is run, so it is more than a repaint.
void Form22_6_2018::TvForm22_6() {
    using namespace form22_6detail;
    CmbTasa->Clear();
    CmbTasa->AddItem(QStringLiteral("4,2 %"));
    CmbTasa->setItemData(CmbTasa->NewIndex(), 0);
    CmbTasa->AddItem(QStringLiteral("5,6 %"));
    CmbTasa->setItemData(CmbTasa->NewIndex(), 1);
    porCodigo_ = true;
    // Any amount other than 0 in the detail selects 5,6 %; 0 selects 4,2 %.
    CmbTasa->setListIndex(ValorMonto(TraerDetalle(QStringLiteral("TASAREAJUSTE2022"), 41)) != 0 ? 1 : 0);
    porCodigo_ = false;
    CmbTasa_Click();
    recalcular(true, true);
    Refresca_Form22_6();

    QString banco = TraerCodigoTexto(QStringLiteral("301")).trimmed();
    // A stored "0" counts as no bank.
    if (banco == QLatin1String("0")) banco.clear();
    Banco->Clear();
    // Position 0, no bank, stands when the stored name is empty or matches nothing. The match
    // ignores case and outer spaces.
    int elegido = 0;
    for (int i = 0; i < kBancos; ++i) {
        Banco->AddItem(gNombresBancos[size_t(i)]);
        if (!banco.isEmpty() && gNombresBancos[size_t(i)].trimmed().toUpper() == banco.toUpper()) elegido = i;
    }
    porCodigo_ = true;
    Banco->setListIndex(elegido);
    porCodigo_ = false;
    // Must come before the account number is read: for a bank other than ESTADO or BANCOESTADO it
    // empties that box, and would wipe the number just shown.
    Banco_Click();

    cuentaLeida_ = TraerCodigoTexto(QStringLiteral("306"));
    linea(kCuenta).setText(cuentaLeida_);
    const QString tipo = TraerCodigoTexto(QStringLiteral("TipoCuenta"));
    // An empty type matches none of these letters, so no option is selected. With "R" the handler
    // replaces the account number just shown with the RUT digits.
    for (int i : {0, 1, 2, 4})
        if (tipo == QLatin1String(kLetras[i])) seleccionarOpcion(i);
    seguirTotales();
}

// Repaints amounts and colours without touching the bank or account, so a change of rate leaves
// those as they are. Code 86 turns blue only when code 305 is negative, the taxpayer is a legal
// person and gTributaComoPersona is 0.
void Form22_6_2018::Refresca_Form22_6() {
    namespace forms = platform::forms;
    using form22_6detail::kCodigo86;
    forms::TextBox& caja86 = linea(kCodigo86);
    const auto normal = [](forms::TextBox& caja) {
        caja.setForeColor(forms::vbBlack);
        caja.setLocked(true);
        caja.setBackColor(forms::vbButtonFace);
    };
    const double c305 = valorCodigo(305);
    if (c305 < 0 && esPersonaJuridica() && gTributaComoPersona == 0) {
        caja86.setForeColor(form22_6detail::kAzul);
        BloqueaCaja(caja86);
    } else {
        normal(caja86);
    }
    // Its worksheet opens only while it is blue.
    marcarQueAbre(kCodigo86, caja86.ForeColor() == form22_6detail::kAzul);
    for (int i : {6, 7}) {
        linea(i).setLocked(true);
        if (!(valorCodigo(305) > 0)) linea(i).setBackColor(forms::vbButtonFace);
    }
    const int tipo = gTipoContribuyente;
    // These kinds cannot keep an amount in code 86: the blue is undone and 0 stored. It has to
    // happen before the boxes are filled, or the old amount would still be shown.
    if (c305 < 0 && (tipo == 2 || tipo == 4 || tipo == 10)) {
        normal(caja86);
        GuardarCodigo(86, 1, 0);
    }
    for (int i : {0, 2, 5, 3, 4, 1, 6, 7, 9}) mostrar(i, valorCodigo(casilla(i)->codigo));
}

// Stores the choice, runs the pass and shows its results. An empty list is turned away because its
// index is not 0, and "1" would be stored over the saved rate.
void Form22_6_2018::CmbTasa_Click() {
    if (CmbTasa->ListCount() == 0) return;
    GuardarDetalle(QStringLiteral("TASAREAJUSTE2022"), 41,
                   CmbTasa->ListIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1"), 1);
    recalcular(true, true);
    Refresca_Form22_6();
}

// Without a bank all the account types are cleared and disabled, and the account number is left
// alone. With one, types 0 to 2 are enabled, and type 4 only for the two names tested below; any
// other bank also empties the account number.
void Form22_6_2018::Banco_Click() {
    using form22_6detail::kCuenta;
    if (Banco->ListIndex() == 0) {
        for (int i : {0, 1, 2, 4}) {
            limpiarOpcion(i);
            optCuenta(i).setEnabled(false);
        }
        return;
    }
    platform::forms::TextBox& cuenta = linea(kCuenta);
    if (cuenta.Text() == QLatin1String("0")) cuenta.setText(QString());
    const QString texto = Banco->Text();
    if (texto == QLatin1String("ESTADO") || texto == QLatin1String("BANCOESTADO")) {
        optCuenta(4).setEnabled(true);
    } else {
        optCuenta(4).setEnabled(false);
        limpiarOpcion(4);
        cuenta.setText(QString());
    }
    BloquearControl(cuenta, true);
    for (int i : {0, 1, 2}) optCuenta(i).setEnabled(true);
}

// Any key applies the bank shown and moves on to the next control.
void Form22_6_2018::Banco_KeyPress(int& KeyAscii) {
    (void)KeyAscii;
    Banco_Click();
    platform::SendKeys(QStringLiteral("{TAB}"));
}

// Stores the type at once, without waiting for the save. With no bank, or for option 5, the letter
// is empty; the index limits also keep the reading inside kLetras. Option 4 puts the RUT digits in
// the box, and the next save stores them.
void Form22_6_2018::optCuenta_Click(int Index) {
    using form22_6detail::kCuenta;
    platform::forms::TextBox& cuenta = linea(kCuenta);
    if (cuenta.Text() == QLatin1String("0")) cuenta.setText(QString());
    QString letra;
    if (!sinBanco() && Index >= 0 && Index <= 4) {
        letra = QString::fromLatin1(form22_6detail::kLetras[Index]);
        if (Index == 4) cuenta.setText(digitosRut(gRutContribuyente));
    }
    GuardarCodigoTexto(QStringLiteral("TipoCuenta"), 2, letra);
}

// Takes the type from the selected option again, not from the store, and without a bank stores
// both type and bank name as empty.
void Form22_6_2018::GrForm22_6() {
    using form22_6detail::kCuenta;
    // Each text is stored only when it changed: a walk through the page with nothing typed stores
    // nothing (an account number held as nothing and written as "" was a change to the store).
    const auto guardarTexto = [](const QString& clave, const QString& valor) {
        if (TraerCodigoTexto(clave) != valor) GuardarCodigoTexto(clave, 2, valor);
    };
    platform::forms::TextBox& cuenta = linea(kCuenta);
    QString letra;
    if (!sinBanco()) {
        for (int i : {0, 1, 2, 4}) {
            if (!optCuenta(i).Value()) continue;
            letra = QString::fromLatin1(form22_6detail::kLetras[i]);
            if (i == 4) cuenta.setText(digitosRut(gRutContribuyente));
            break;
        }
    }
    guardarTexto(QStringLiteral("TipoCuenta"), letra);
    guardarTecleada(form22_6detail::kCodigo86);
    guardarTexto(QStringLiteral("301"), sinBanco() ? QString() : Banco->Text().trimmed());
    QString valor = cuenta.Text();
    valor.remove(QLatin1Char('.'));
    valor.remove(QLatin1Char(','));
    valor.remove(QLatin1Char('-'));
    // A long text that is not a number is emptied here, so the length check after it no longer
    // applies and 306 is stored empty.
    if (!platform::basic::readRegionalNumber(valor) && valor.size() > 15) {
        platform::MsgBox(
            QStringLiteral("El número de cta. bancaraia debe ser númerico. Omita letras u otros carácteres"),
            platform::vbExclamation);
        cuenta.setText(QString());
        valor.clear();
    }
    // The last 15 digits are kept: 12345678901234567 is stored as 345678901234567. linea_LostFocus
    // instead empties a number this long, so this cut serves the saves that do not pass through
    // it.
    if (valor.size() > 15) {
        platform::MsgBox(
            QStringLiteral("El número de cta. bancaria no puede exceder los 15 dígitos, por "
                           "disposición del SII, el sistema solo informará los 15 últimos dígitos."),
            platform::vbExclamation);
        valor = valor.right(15);
        cuenta.setText(valor);
    }
    guardarTexto(QStringLiteral("306"), valor);
}

void Form22_6_2018::linea_LostFocus(int Index) {
    using namespace form22_6detail;
    if (gTraspasoEnCurso == -1) return;
    platform::forms::TextBox& caja = linea(Index);
    if (Index == kCodigo86) {
        ValidarNumero(caja);
        const int tipo = gTipoContribuyente;
        // For these kinds what was typed is not stored; a code 86 that still holds an amount is
        // set back to 0.
        const bool sinCredito = tipo == 2 || tipo == 4 || tipo == 7 || tipo == 10;
        if (!sinCredito)
            guardarTecleada(kCodigo86);
        else if (valorCodigo(86) != 0)
            GuardarCodigo(86, 1, 0);
        recalcularTrasGuardar(false);
    }
    caja.setText(caja.Text().trimmed());
    if (Index == kCuenta) {
        QString valor = caja.Text();
        valor.remove(QLatin1Char('-'));
        valor.remove(QLatin1Char('.'));
        // With no bank a number typed is dropped; the one the store gave, walked past untouched, stays
        // (emptied, the next save would erase an account kept without its bank).
        if (sinBanco()) {
            if (caja.Text() != cuentaLeida_.trimmed()) caja.setText(QString());
            return;
        }
        const QString kMensajeC =
            QStringLiteral("El número de Cuenta debe ser numérico y positivo. Vuelva a ingresar. ");
        // Hyphens and dots are already out: 1.234-5 is read and shown as 12345. A plain 0 is
        // refused like a text with letters.
        const std::optional<double> numero = platform::basic::readRegionalNumber(valor);
        // An empty number is not an error while the page is walked (the filing refuses a bank
        // without an account): only a number typed wrong is said.
        if (numero && *numero > 0) {
            caja.setText(valor);
        } else if (!valor.isEmpty()) {
            platform::MsgBox(kMensajeC, platform::vbExclamation);
            caja.setText(QString());
        }
        if (caja.Text().size() > 15) {
            platform::MsgBox(
                QStringLiteral("El número de Cuenta no puede superar los 15 caracteres. Vuelva a ingresar. "),
                platform::vbExclamation);
            caja.setText(QString());
        }
    }
    GrForm22_6();
}

// Enter is swallowed and leaves the box, except in the box of code 86, whose keys go to the
// handling shared by boxes with a worksheet.
void Form22_6_2018::linea_KeyPress(int Index, int& KeyAscii) {
    if (Index == form22_6detail::kCodigo86) {
        teclaCajaConHoja(Index, KeyAscii);
        return;
    }
    if (KeyAscii == platform::forms::vbKeyReturn) {
        KeyAscii = 0;
        salirDeCaja(Index);
    }
}

void Form22_6_2018::linea_DblClick(int Index) {
    if (Index != form22_6detail::kCodigo86 || linea(Index).ForeColor() != form22_6detail::kAzul) return;
    const double rut = ValorMonto(gRutCarpeta);
    // Between 50 and 59,999,999, an amount in code 58 blocks the worksheet until it is removed.
    if (rut >= 50000000 && rut <= 59999999 && valorCodigo(58) != 0) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Usted tiene crédito puesto a disposición de la sociedad (Línea 52 Código "
                           "58). Elimine estos créditos antes de ingresar detalles en la Línea 55 "
                           "Código 86."),
            platform::vbExclamation);
        return;
    }
    gLineaActual = 88;
    gCodigoActual = 85;
    abrirHoja(QStringLiteral("Dbx277"), this);
    recalcular(true, true);
    TvForm22_6();
}

namespace pages {
// Describes the page from the same tables the constructor uses, so a change to a table reaches
// both.
DeclaracionPagina declaracionForm22_6_2018() {
    DeclaracionPagina d{form22_6detail::kCasillas, form22_6detail::kRenglones, "Form22_6_2018",
                        &form22_6detail::kDiseno, form22_6detail::kRotulos};
    d.controles = form22_6detail::kControles;
    return d;
}
}  // namespace pages
