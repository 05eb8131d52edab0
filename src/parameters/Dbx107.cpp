#include "parameters/Dbx107.h"

#include "common/ConsolaAdministracion.h"
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "parameters/Parametro.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

using namespace platform::forms;

// Goes to 1 when the form is closed by Aceptar or Cancelar; only reiniciarDbx107 puts it back to 0
// here.
int gParamAceptados = 0;

namespace parameters::dbx107detail {

Label* rotuloDbx(QWidget* parent, const QString& caption, int left, int top, int width) {
    auto* l = new Label(parent);
    l->setCaption(caption);
    l->Move(left, top, width, 255);
    return l;
}

CommandButton* botonDbx(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* b = new CommandButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCaption(caption);
    b->Move(left, top, 1215, 375);
    return b;
}

// The IPC boxes and UF: disabled, with the button-face background and black text.
void deshabilitarDbx(TextBox& t) {
    t.setEnabled(false);
    t.setBackColor(vbButtonFace);
    t.setForeColor(vbBlack);
}

}  // namespace parameters::dbx107detail

using namespace parameters::dbx107detail;

Dbx107::Dbx107(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("Dbx107"));
    resize(toPixels(6420), toPixels(5040));
    setBorderStyle(vbFixedDialog);

    rotuloDbx(this, QStringLiteral("Puntos IPC"), 240, 120, 3000)->setFontBold(true);
    for (int m = 1; m <= 12; ++m) {
        // Two columns of six: month 8 gets row 1 of the right column, so left 3240 and top 480 +
        // 420 = 900.
        const int fila = (m - 1) % 6;
        const int left = m <= 6 ? 240 : 3240;
        const int top = 480 + fila * 420;
        rotuloDbx(this, NombreMes(m), left, top + 30, 1300);
        auto* t = new TextBox(this);
        t->Move(left + 1380, top, 1440, 315);
        t->setAlignment(vbRightJustify);
        // The month number is the key, so a parameter's PAR_MES finds its box directly.
        TxtMonIPC.add(m, t);
    }
    // The keys 28 here and 3 for panPar below are the ones TVDbx107 uses to set the captions;
    // change them together.
    Label3.add(28, rotuloDbx(this, QString(), 240, 3120, 5900));
    rotuloDbx(this, QStringLiteral("Tope línea 4"), 240, 3510, 1300);
    rebaja = new TextBox(this);
    rebaja->setObjectName(QStringLiteral("rebaja"));
    rebaja->Move(1620, 3480, 1440, 315);
    rebaja->setAlignment(vbRightJustify);
    panPar.add(3, rotuloDbx(this, QString(), 3240, 3510, 1300));
    UF = new TextBox(this);
    UF->setObjectName(QStringLiteral("UF"));
    UF->Move(4620, 3480, 1440, 315);
    UF->setAlignment(vbRightJustify);

    Ok = botonDbx(this, "Ok", QStringLiteral("Aceptar"), 240, 4440);
    Cancel = botonDbx(this, "Cancel", QStringLiteral("Cancelar"), 1260 + 240, 4440);
    Cambiar = botonDbx(this, "Cambiar", QStringLiteral("Cambiar"), 2520 + 240, 4440);
    Actualizar = botonDbx(this, "Actualizar", QStringLiteral("Actualizar"), 3780 + 240, 4440);
    Help = botonDbx(this, "Help", QStringLiteral("Ayuda"), 5040, 3960);
    Libro = botonDbx(this, "Libro", QStringLiteral("Libro"), 5040, 4440);
    Help->setWidth(1200);
    Libro->setWidth(1200);

    Ok->Click = [this] { cmdAceptar_Click(); };
    Cancel->Click = [this] { CmdCancelar_Click(); };
    Cambiar->Click = [this] { Cambiar_Click(); };
    Actualizar->Click = [this] { Actualizar_Click(); };
    Help->Click = [this] { Help_Click(); };
    Libro->Click = [this] { Libro_Click(); };
    TxtMonIPC.GotFocus = [this](int i) { Caja_GotFocus(i); };
    TxtMonIPC.KeyPress = [this](int i, int& k) { Caja_KeyPress(i, k); };
    TxtMonIPC.LostFocus = [this](int i) { Caja_LostFocus(i); };
    // rebaja and UF are single controls outside the array, so their numbers are fixed here and
    // must match those in caja.
    rebaja->GotFocus = [this] { Caja_GotFocus(13); };
    rebaja->KeyPress = [this](int& k) { Caja_KeyPress(13, k); };
    rebaja->LostFocus = [this] { Caja_LostFocus(13); };
    UF->GotFocus = [this] { Caja_GotFocus(14); };
    UF->KeyPress = [this](int& k) { Caja_KeyPress(14, k); };
    UF->LostFocus = [this] { Caja_LostFocus(14); };
}

Dbx107::~Dbx107() = default;

// Any number other than 13 or 14 is looked up among the months, so callers must pass 1 to 14; the
// -1 of mIndiceFoco has to be ruled out first.
TextBox& Dbx107::caja(int indice) {
    if (indice == 13) return *rebaja;
    if (indice == 14) return *UF;
    return TxtMonIPC(indice);
}

void Dbx107::Form_Load() {
    CentrarFormulario(*this, 2);
    setCaption(QStringLiteral("Actualización Parámetros A.T. ") + QStringLiteral("2022"));
    TVDbx107();
}

void Dbx107::TVDbx107() {
    panPar(3).setCaption(QStringLiteral("UF al 31.12.") + gAnioAnteriorTxt);
    Label3(28).setCaption(QStringLiteral("Tope usado en línea 4 y UF al 31/12/") + gAnioAnteriorTxt +
                          QStringLiteral(" :"));
    // Every box is emptied before the list is read, so a month without a parameter stays blank.
    for (int m = 1; m <= 12; ++m) {
        TxtMonIPC(m).setText(QString());
        deshabilitarDbx(TxtMonIPC(m));
    }
    rebaja->setText(QString());
    UF->setText(QString());

    ListParametro lista;
    lista.ParametrosAnioTipo(gAnioComercial, 3);
    for (const Parametro& p : lista) {
        TextBox* t = TxtMonIPC.at(p.PAR_MES);
        if (!t) continue;  // a month without a box
        // The sign carries the kind of value: a negative one is a projected month, shown without
        // its sign. So 1.2 appears as 1.20 in the normal format and -1.2 as 1.20 in the projected
        // one.
        if (p.PAR_Valor >= 0) {
            t->setText(platform::basic::Format(p.PAR_Valor, u"0.00"));
            FormatoMesNormal(*t);
        } else {
            t->setText(platform::basic::Format(-p.PAR_Valor, u"0.00"));
            FormatoMesProyectado(*t);
        }
    }
    // This limit and the UF below are constants in the code, not entries of the parameter list
    // read above.
    rebaja->setText(platform::basic::Format(21934249, platform::basic::kAmountPattern));
    FormatoMesNormal(*rebaja);
    UF->setText(platform::basic::Format(30991.74, u"0.00"));
    FormatoMesNormal(*UF);
    // Unlike UF and the months, rebaja is not disabled here.
    deshabilitarDbx(*UF);
}

bool Dbx107::GrDbx107() { return true; }

void Dbx107::cmdAceptar_Click() {
    CargarParametrosAnuales();
    // Forgets the last box entered, so Cambiar has nothing to act on from here.
    mIndiceFoco = -1;
    GrDbx107();
    gParamAceptados = 1;
    Unload();
}

// Takes the same path as Aceptar, so the parameters are loaded and gParamAceptados is 1 after
// either button.
void Dbx107::CmdCancelar_Click() { cmdAceptar_Click(); }

void Dbx107::Cambiar_Click() {
    // -1 means that no box has been entered yet.
    if (mIndiceFoco == -1) return;
    TextBox& t = caja(mIndiceFoco);
    // Bold type serves as the state: a bold box counts as projected and goes back to normal, and
    // the other way round. Only the look changes, not the number.
    if (t.FontBold())
        FormatoMesNormal(t);
    else
        FormatoMesProyectado(t);
    t.SetFocus();
}

// An exception while the console opens is dropped, and this form simply stays open.
void Dbx107::Actualizar_Click() {
    try {
        AbrirConsolaAdministracion();
    } catch (...) {
    }
}

void Dbx107::Help_Click() { platform::SendKeys(QStringLiteral("{F1}")); }

void Dbx107::Libro_Click() { AyudaLineaActual(); }

void Dbx107::Caja_GotFocus(int indice) {
    FormatearCajaMonto(caja(indice));
    // Not cleared when the box loses focus, because clicking Cambiar can itself take the focus
    // away.
    mIndiceFoco = indice;
}

void Dbx107::Caja_KeyPress(int indice, int& KeyAscii) {
    (void)indice;
    EnviarTab(KeyAscii);
}

// Box 13 has its own check and skips the sign test. In the others -5 brings the message, empties
// the box and returns the focus to it, while 0 or more is formatted with two decimals.
void Dbx107::Caja_LostFocus(int indice) {
    TextBox& t = caja(indice);
    if (indice == 13) {
        ValidarNumero(t);
        return;
    }
    if (ValorMonto(t.Text()) < 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("El valor NO puede ser negativo"), platform::vbExclamation);
        t.setText(QString());
        t.SetFocus();
        return;
    }
    FormatearDosDecimales(t);
}

void parameters::reiniciarDbx107() { gParamAceptados = 0; }
