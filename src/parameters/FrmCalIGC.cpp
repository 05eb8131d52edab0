/*
 * Builds the tax calculator window and connects its boxes and buttons to their handlers. A typed
 * amount goes to CalculaIGC, which returns the tax and fills the rate and rebate labels of the
 * window that abierta() gives. Writing the tax into the result box then sets off its Change
 * handler, which formats all three figures. Editing the amount empties them again, so a result on
 * screen belongs to the amount beside it.
 */
#include "parameters/FrmCalIGC.h"

#include <QPointer>

#include "admin/Qn.h"
#include "common/BtnZK.h"
#include "common/BtnZKchicos.h"
#include "common/CR_PRINT.h"
#include "common/Calcul.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "parameters/CalculoIGC.h"
#include "parameters/frmDetTabla.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

using namespace platform::forms;

namespace parameters::frmcaligcdetail {
// QPointer becomes null by itself when the window is destroyed, so the destructor has nothing to
// reset and abierta() gives no dangling pointer.
QPointer<FrmCalIGC> gAbierta;

// Same units as the Move calls below; resize needs them converted to pixels. The lowest buttons
// end at 2280 + 540 = 2820, inside the height of 2940, so a new row needs a taller window.
constexpr int kAnchoCalIGC = 5880;
constexpr int kAltoCalIGC = 2940;

Label* etiqueta(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* l = new Label(parent);
    l->setCaption(caption);
    l->Move(left, top, width, 255);
    return l;
}

TextBox* caja(QWidget* parent, const char* name, int left, int top) {
    auto* t = new TextBox(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setAlignment(vbRightJustify);
    t->Move(left, top, 2055, 315);
    return t;
}

Label* resultado(QWidget* parent, const char* name, int left, int top) {
    auto* l = new Label(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(vbRightJustify);
    l->setBorderStyle(1);
    l->Move(left, top, 2055, 315);
    return l;
}
}  // namespace parameters::frmcaligcdetail

using namespace parameters::frmcaligcdetail;

FrmCalIGC* FrmCalIGC::abierta() { return gAbierta.data(); }

FrmCalIGC::FrmCalIGC(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FrmCalIGC"));
    setCaption(QStringLiteral("Calculadora Impuesto Global Complementario (Línea 22)"));
    resize(toPixels(kAnchoCalIGC), toPixels(kAltoCalIGC));
    setBorderStyle(vbFixedDialog);

    etiqueta(this, QStringLiteral("Monto Tributable"), 120, 180, 2400);
    TxtMonto = caja(this, "TxtMonto", 2640, 120);
    etiqueta(this, QStringLiteral("Tasa"), 120, 600, 2400);
    LblTasa = resultado(this, "LblTasa", 2640, 540);
    etiqueta(this, QStringLiteral("Cantidad a Rebajar"), 120, 1020, 2400);
    LblRebaja = resultado(this, "LblRebaja", 2640, 960);
    etiqueta(this, QStringLiteral("Impuesto Global Complementario"), 120, 1440, 2400);
    TxtResultado = caja(this, "TxtResultado", 2640, 1380);
    Label5 = new Label(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->Move(120, 1860, 2400, 255);

    Command1 = new BtnZK(this, BtnZK::Properties{QStringLiteral("Calcular"), true, 0});
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->Move(120, 2280, 1455, 540);
    Command3 = new BtnZK(this, BtnZK::Properties{QStringLiteral("Tabla"), true, 2});
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->Move(1695, 2280, 1455, 540);
    Command2 = new BtnZK(this, BtnZK::Properties{QStringLiteral("Cerrar"), true, 1});
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->Move(3270, 2280, 1455, 540);
    Command4 = new BtnZKchicos(this, BtnZKchicos::Properties{true, 4, QString()});
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->Move(4920, 120, 435, 435);

    TxtMonto->KeyPress = [this](int& k) { TxtMonto_KeyPress(k); };
    TxtMonto->Change = [this] { TxtMonto_Change(); };
    TxtMonto->LostFocus = [this] { TxtMonto_LostFocus(); };
    TxtResultado->KeyPress = [this](int& k) { TxtResultado_KeyPress(k); };
    TxtResultado->Change = [this] { TxtResultado_Change(); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Command4->Click = [this] { Command4_Click(); };

    // Registered last, when the labels CalculaIGC writes to already exist. A second calculator
    // takes the place of the first.
    gAbierta = this;
}

FrmCalIGC::~FrmCalIGC() = default;

void FrmCalIGC::Form_Load() { CentraFormulario(*this); }

void FrmCalIGC::TxtMonto_KeyPress(int& KeyAscii) {
    // 45 is the minus sign; setting the key to 0 swallows it. Pasted text does not pass through
    // here, which is why TxtMonto_LostFocus checks the sign again.
    if (KeyAscii == 45) KeyAscii = 0;
    if (KeyAscii == 13) Command1->SetFocus();
}

void FrmCalIGC::TxtMonto_Change() {
    // The result goes first: emptying it can run TxtResultado_Change, which writes to both labels,
    // and the two lines below then leave them blank.
    TxtResultado->setText(QString());
    LblRebaja->setCaption(QString());
    LblTasa->setCaption(QString());
}

void FrmCalIGC::TxtMonto_LostFocus() {
    gfTxLostFocusValNeg(*TxtMonto);
    // The shared check accepts negative amounts and formats them, so this box has to drop them
    // itself.
    if (ValorMonto(TxtMonto->Text()) < 0) TxtMonto->setText(QString());
}

void gfTxLostFocusValNeg(TextBox& tx) {
    const QString texto = tx.Text();
    // An empty text is not an error: it skips the warning and goes on to the formatting below.
    if (!texto.isEmpty() && !platform::basic::IsNumeric(texto)) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Caracter Inválido en el número '") + texto + QStringLiteral("'"),
                         platform::vbExclamation);
        tx.setText(QString());
        tx.SetFocus();
        return;
    }
    const double v = ValorMonto(texto);
    const QString digitos = platform::basic::CStr(v);
    // The length counts characters, sign and decimal separator included. 1234567890123 has 13 and
    // is grouped; 12345678901234 has 14 and stays plain, as does -1234567890123.
    tx.setText(digitos.size() > 13 ? digitos : platform::basic::Format(v, platform::basic::kAmountPattern));
}

void FrmCalIGC::Command1_Click() {
    // An empty box (emptied when it was left, or never filled) computes the tax of nothing.
    const double monto = platform::basic::readRegionalNumber(TxtMonto->Text()).value_or(0);
    // Must come before the result is written: the Change handler that the next line sets off
    // formats the labels CalculaIGC has just filled.
    const double x = CalculaIGC(monto);
    TxtResultado->setText(platform::basic::CStr(Redondear(x, 0)));
}

// The result box has no Enter of its own (the dialog has no default button): Enter moves on as Tab
// does, to "Calcular", as the amount box's Enter reaches it, instead of doing nothing.
void FrmCalIGC::TxtResultado_KeyPress(int& KeyAscii) {
    EnviarTab(KeyAscii);
    if (KeyAscii == 13) KeyAscii = 0;
}

// Writes to the box from its own Change handler, so the format must be stable: an amount already
// formatted has to come out as the same text, or the handler would keep setting itself off.
void FrmCalIGC::TxtResultado_Change() {
    using platform::basic::Format;
    // An emptied result (the amount changed) stays empty, as the labels do.
    if (!TxtResultado->Text().isEmpty())
        TxtResultado->setText(Format(ValorMonto(TxtResultado->Text()), platform::basic::kAmountPattern));
    LblRebaja->setCaption(Format(LblRebaja->Caption(), u"#,##0.00;(#,##0.00)"));
    LblTasa->setCaption(Format(LblTasa->Caption(), u"#,##0.0;(#,##0.0)"));
}

void FrmCalIGC::Command2_Click() { Unload(); }

void FrmCalIGC::Command3_Click() {
    // Without a UTA the table is not opened, and the user is told which parameters to enter
    // instead. The table is filled before its window is created.
    if (gValorUta != 0) {
        LlenaTablaIGC();
        frmDetTabla tabla(this);
        tabla.Show(vbModal);
        return;
    }
    // The message names this year's parameters menu and December of the year before: a value of
    // 2022 asks for data up to December 2021.
    const int anio = admin::kVersionMayor;
    platform::MsgBox(
        QStringLiteral("Verificar que valores de Unidad de Fomento UF y puntos de IPC dentro del  ") +
            QStringLiteral(" ") + QStringLiteral("Menú Opciones - Parámetros AT  ") + QString::number(anio) +
            QStringLiteral("  ") + QStringLiteral("estén ingresados hasta Diciembre ") +
            QString::number(anio - 1) + QStringLiteral(", sino ingresar valores proyectados"),
        platform::vbExclamation);
}

void FrmCalIGC::Command4_Click() {
    // A local object is enough because the modal Show returns once the calculator has been closed.
    Calcul calculadora(this);
    calculadora.Show(vbModal);
}

// Deleting a null pointer does nothing, so no open window is needed. An open one must have been
// created with new, since it is deleted here directly.
void parameters::reiniciarFrmCalIGC() { delete frmcaligcdetail::gAbierta.data(); }
