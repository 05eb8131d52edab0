/*
 * Shows the year's tax parameters in a fixed dialog and lets the user alter a single rate, the
 * payment readjustment. The constructor lays out empty cells and wires the handlers; Form_Load
 * then refreshes the global year parameters and copies them into the cells. The window keeps no
 * figures of its own, so the globals have to be loaded before the cells are written. The rate
 * travels the other way, from its box into gTasaReajustePago. Six flags separate real values from
 * projected ones and decide which coloured marker is visible.
 */
#include "parameters/Param95.h"

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "parameters/Dbx107.h"
#include "parameters/Parametro.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/GLBD32.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

using namespace platform::forms;
using platform::basic::Format;

namespace parameters::param95detail {

// The text doubles as a result of verfica_porcentaje: callers compare that result with "SI" and
// show anything else to the user as it stands.
const QString kNoPorcentaje = QStringLiteral("Error valor ingresado no corresponde a porcentaje (0-100)");

// With borde set, the label becomes a value cell: slightly taller, framed and right-justified so
// that figures line up. Without it, it is a plain heading.
Label* rotuloP95(QWidget* parent, const QString& caption, int left, int top, int width, bool borde = false) {
    auto* l = new Label(parent);
    l->setCaption(caption);
    l->Move(left, top, width, borde ? 285 : 255);
    if (borde) {
        l->setBorderStyle(1);
        l->setAlignment(vbRightJustify);
    }
    return l;
}

// Qt paints a child's own background colour only when automatic filling is on, so the marker needs
// both calls to show as a coloured square.
PictureBox* indicadorP95(QWidget* parent, long color, int left, int top) {
    auto* p = new PictureBox(parent);
    p->Move(left, top, 255, 255);
    p->setAutoFillBackground(true);
    p->setBackColor(color);
    return p;
}

// The percentage of the box: a comma is the decimal mark, whatever the regional settings.
double porcentajeP95(const QString& texto) {
    // "4,2" becomes "4.2" before Val reads it, because Val takes the point as the decimal mark.
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    return platform::basic::Val(t);
}

}  // namespace parameters::param95detail

using namespace parameters::param95detail;

Param95::Param95(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("Param95"));
    resize(toPixels(8700), toPixels(6360));
    setBorderStyle(vbFixedDialog);

    Label2 = rotuloP95(this, QString(), 120, 120, 8400);
    Label2->setFontBold(true);
    for (int j = 0; j <= 12; ++j) {
        // Thirteen cells run over two rows of seven columns. Cell 8 falls in column 1 of row 1,
        // which gives left 1335 and top 1140.
        const int col = j % 7, fila = j / 7;
        const int left = 120 + col * 1215, top = 480 + fila * 660;
        rotuloP95(this, j == 0 ? QStringLiteral("Exces. Anter.") : NombreMes(j).left(3), left, top, 1155)
            ->setAlignment(vbCenter);
        // The index of Fac is the index of gFactorActualizacion: 0 is the earlier excess and 1 to
        // 12 are the months.
        Fac.add(j, rotuloP95(this, QString(), left, top + 270, 1155, true));
    }

    Frame3D2 = new Frame(this);
    Frame3D2->setObjectName(QStringLiteral("Frame3D2"));
    Frame3D2->Move(120, 1860, 8460, 3150);
    const int x[5] = {120, 720, 2640, 4560, 5880};
    const int w[5] = {540, 1860, 1860, 1260, 1860};
    const char* const titulos[5] = {"Tramo", "Desde", "Hasta", "Tasa", "Rebaja"};
    for (int c = 0; c < 5; ++c)
        rotuloP95(Frame3D2, QString::fromLatin1(titulos[c]), x[c], 300, w[c])->setAlignment(vbCenter);
    // Row labels are keyed from 1 to 8, while the bracket table they show is indexed from 0 to 7;
    // muestraFactoresYTramos shifts by one.
    for (int k = 1; k <= 8; ++k) {
        const int top = 600 + (k - 1) * 310;
        rotuloP95(Frame3D2, QString::number(k), x[0], top, w[0])->setAlignment(vbCenter);
        RotD.add(k, rotuloP95(Frame3D2, QString(), x[1], top, w[1], true));
        RotH.add(k, rotuloP95(Frame3D2, QString(), x[2], top, w[2], true));
        RotT.add(k, rotuloP95(Frame3D2, QString(), x[3], top, w[3], true));
        RotR.add(k, rotuloP95(Frame3D2, QString(), x[4], top, w[4], true));
    }

    Label1.add(17, rotuloP95(this, QString(), 120, 5130, 1200));
    LblUTM = rotuloP95(this, QString(), 1320, 5100, 1300, true);
    rotuloP95(this, QStringLiteral("UTA"), 2760, 5130, 500);
    lblUTA = rotuloP95(this, QString(), 3240, 5100, 1300, true);
    Frame3D3 = new Frame(this);
    Frame3D3->setObjectName(QStringLiteral("Frame3D3"));
    Frame3D3->Move(4680, 5040, 3900, 720);
    lblLin4 = rotuloP95(Frame3D3, QString(), 120, 330, 1500, true);
    lblUF = rotuloP95(Frame3D3, QString(), 1980, 330, 1500, true);
    // Each pair of markers shares one position, so just one of the two may be visible at a time.
    // Marker 0 sits on the form beside the UTA; 1 and 2 sit inside Frame3D3, beside the UF and the
    // line-4 cap.
    for (int i = 0; i <= 2; ++i) {
        const int left = i == 0 ? 4560 - 300 : i == 1 ? 3540 : 1680;
        auto* destino = i == 0 ? static_cast<QWidget*>(this) : Frame3D3;
        const int top = i == 0 ? 5115 : 345;
        picReal.add(i, indicadorP95(destino, 0x00A000, left, top));
        picProyectado.add(i, indicadorP95(destino, 0x0080FF, left, top));
    }

    rotuloP95(this, QStringLiteral("% Reajuste de Pago"), 120, 5580, 1700);
    ReaPag = new TextBox(this);
    ReaPag->setObjectName(QStringLiteral("ReaPag"));
    ReaPag->Move(1860, 5550, 900, 315);
    ReaPag->setAlignment(vbRightJustify);
    TasMinb = rotuloP95(this, QString(), 2880, 5580, 600);
    ReaPagb = rotuloP95(this, QString(), 3480, 5580, 600);

    cmdParam = new CommandButton(this);
    cmdParam->setObjectName(QStringLiteral("cmdParam"));
    cmdParam->setCaption(QStringLiteral("Ver Parámetros"));
    cmdParam->Move(120, 5940, 1500, 375);
    OK = new CommandButton(this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setCaption(QStringLiteral("Grabar"));
    OK->Move(5880, 5940, 1215, 375);
    Cancel = new CommandButton(this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setCaption(QStringLiteral("Aceptar"));
    Cancel->Move(7200, 5940, 1215, 375);

    cmdParam->Click = [this] { cmdParam_Click(); };
    OK->Click = [this] { OK_Click(); };
    Cancel->Click = [this] { Cancel_Click(); };
    ReaPag->GotFocus = [this] { ReaPag_GotFocus(); };
    ReaPag->KeyPress = [this](int& k) { ReaPag_KeyPress(k); };
    ReaPag->LostFocus = [this] { ReaPag_LostFocus(); };
}

Param95::~Param95() = default;

void Param95::Form_Load() {
    // The reload comes first because the captions, the cells and the flags below are all taken
    // from globals.
    CargarParametrosAnuales();
    for (int i = 0; i <= 2; ++i) {
        picReal(i).setVisible(false);
        picProyectado(i).setVisible(false);
    }
    Label1(17).setCaption(QStringLiteral("UTM 12/") + gAnioAnteriorTxt);
    Label2->setCaption(QStringLiteral("Factores de Actualización, UTM Dic ") + gAnioAnteriorTxt +
                       QStringLiteral(", UTA ") + gAnioAnteriorTxt + QStringLiteral(" :"));
    Frame3D3->setCaption(QStringLiteral("Tope usado en Línea 4, UF al 31.12.") + gAnioAnteriorTxt);
    setCaption(QStringLiteral("Parámetros ") + gAnioTributarioTxt);
    Frame3D2->setCaption(QStringLiteral("Impuesto Global Complementario - Año Tributario ") +
                         gAnioTributarioTxt + QStringLiteral(" :"));
    TasMinb->setVisible(false);
    ReaPagb->setVisible(false);
    cmdParam->setVisible(false);
    ReaPag->setVisible(true);
    ReaPag->setText(Format(gTasaReajustePago, u"0.0"));
    ReaPag->setText(platform::basic::CStr(0.6));
    CentrarFormulario(*this, 2);
    muestraFactoresYTramos();
    CalcRealProyectado(mBanderas[0], mBanderas[1], mBanderas[2], mBanderas[3], mBanderas[4], mBanderas[5]);
    muestraValores();
    for (int i = 0; i <= 2; ++i) {
        picProyectado(i).setVisible(false);
        picReal(i).setVisible(true);
    }
}

// Turns the brackets from UTA into pesos by multiplying with gValorUta, so it has to run again
// whenever the UTA or the table is reloaded.
void Param95::muestraFactoresYTramos() {
    for (int j = 0; j <= 12; ++j) Fac(j).setCaption(Format(gFactorActualizacion[size_t(j)], u"0.000"));
    const TablaIgc& t = gTablaIgcSecundaria;
    for (int k = 0; k <= 7; ++k) {
        const size_t i = size_t(k);
        // From the second row on, a bracket starts one cent above the end of the one before, so
        // the two do not overlap. With a UTA of 600000 and Limite[1] = 13.5, row 1 ends at
        // 8100000.00 and row 2 starts at 8100000.01.
        RotD(k + 1).setCaption(
            Format(Redondear(gValorUta * t.Limite[i], 2) + (k > 0 ? 0.01 : 0), u"#,##0.00"));
        // The last bracket is open-ended; testing k first also keeps Limite[8] from being read.
        RotH(k + 1).setCaption(k == 7 ? QStringLiteral("y más")
                                      : Format(Redondear(gValorUta * t.Limite[i + 1], 2), u"#,##0.00"));
        // Rates are stored as fractions: 0.04 is shown as 4 percent.
        RotT(k + 1).setCaption(Format(t.Tasa[i] * 100, u"0.00") + QStringLiteral("%"));
        RotR(k + 1).setCaption(Format(Redondear(gValorUta * t.Rebaja[i], 2), u"#,##0.00"));
    }
}

void Param95::muestraValores() {
    // gUtmMensual counts months from 0, so index 11 is December.
    LblUTM->setCaption(Format(gUtmMensual[11], platform::basic::kAmountPattern));
    lblUTA->setCaption(Format(gValorUta, platform::basic::kAmountPattern));
    lblUF->setCaption(Format(gUfCierre, u"#,##0.00;(#,##0.00)"));
    lblLin4->setCaption(Format(gAvaluoExento, platform::basic::kAmountPattern));
}

// The flags are returned through references, and the callers pass the elements of mBanderas in
// this same order. The UF and line-4 flags stay true whatever the rows hold.
void Param95::CalcRealProyectado(bool& factores, bool& impuestos, bool& utm, bool& uta, bool& uf,
                                 bool& lin4) {
    factores = impuestos = utm = uta = uf = lin4 = true;
    ListParametro lista;
    lista.ParametrosAnioTipo(gAnioComercial, 3);
    for (const Parametro& p : lista) {
        // One negative row is enough, so the search stops there. A value of 0 counts as real, and
        // a year without rows leaves every flag true.
        if (p.PAR_Valor < 0) {
            factores = false;
            break;
        }
    }
    utm = uta = impuestos = factores;
}

// Checks the text alone; the number is made later by porcentajeP95. The text is split at the first
// comma, and the two parts are judged separately.
QString Param95::verfica_porcentaje(const QString& texto) {
    const qsizetype coma = texto.indexOf(u',');
    if (coma >= 0) {
        const QString entero = texto.left(coma);
        const QString decimales = texto.mid(coma + 1);
        // With a comma present the whole part may reach 99 at most, so "99,9" passes and "100,5"
        // is refused.
        if (entero.length() > 3 || platform::basic::Val(entero) > 99) return kNoPorcentaje;
        if (!platform::basic::IsNumeric(entero)) return QStringLiteral("Error valor ingresado no numerico");
        // A comma with nothing after it is accepted: "5," counts as 5.
        if (decimales.isEmpty() || platform::basic::IsNumeric(decimales)) return QStringLiteral("SI");
        return kNoPorcentaje;
    }
    // Without a comma the length limit of three characters fits "100" and shuts out "4.25", which
    // has four.
    if (texto.length() > 3 || !platform::basic::IsNumeric(texto) || platform::basic::Val(texto) > 100)
        return kNoPorcentaje;
    return QStringLiteral("SI");
}

void Param95::cmdParam_Click() {
    // The open table serves as the one-user lock. A work area not above 0 means that it could not
    // be opened, and nothing has to be closed on that path.
    const int area = AbrirTablaPar(QStringLiteral("MSATB01"), 2);
    if (area <= 0) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Algún usuario ya se encuentra trabajando con el módulo de Parámetros. El acceso "
                           "a este módulo es permitido de a un usuario a la vez. Intente más adelante por "
                           "favor."),
            platform::vbExclamation);
        return;
    }
    // Cleared before the editor opens, so that a 1 left by an earlier session does not cause a
    // reload.
    gParamAceptados = 0;
    {
        // The inner block destroys the editor before the lock table is closed.
        Dbx107 editor(this);
        editor.Show(vbModal);
    }
    // sx_Close acts on the current work area, and the editor may have selected another, so the
    // lock's own area is selected again first.
    platform::xbase::sx_Select(area);
    platform::xbase::sx_Close();
    if (gParamAceptados == 1) {
        CargarParametrosAnuales();
        platform::services().setBusy(true);
        platform::services().setBusy(false);
        muestraFactoresYTramos();
    }
    CalcRealProyectado(mBanderas[0], mBanderas[1], mBanderas[2], mBanderas[3], mBanderas[4], mBanderas[5]);
    muestraValores();
    for (int i = 0; i <= 2; ++i) {
        // Flags 3, 4 and 5 are the UTA, the UF and the line-4 cap, the same order as markers 0, 1
        // and 2.
        const bool real = mBanderas[size_t(3 + i)];
        picProyectado(i).setVisible(!real);
        picReal(i).setVisible(real);
    }
}

// Closes the window only when the text passes the check. A refused text is replaced by "0", the
// focus returns to the box and gTasaReajustePago is not written here.
void Param95::OK_Click() {
    const QString r = verfica_porcentaje(ReaPag->Text());
    if (r == QStringLiteral("SI")) {
        // The rate keeps its decimals: 4,2 is stored as 4.2.
        gTasaReajustePago = porcentajeP95(ReaPag->Text());
        Unload();
        return;
    }
    platform::MsgBox(r);
    ReaPag->setText(QStringLiteral("0"));
    ReaPag->SetFocus();
}

void Param95::Cancel_Click() { Unload(); }

void Param95::ReaPag_GotFocus() {
    const QString r = verfica_porcentaje(ReaPag->Text());
    // The text is checked before it is formatted as an amount. After a refusal the box holds "0",
    // which passes the check, so setting the focus again cannot repeat the message endlessly.
    if (r == QStringLiteral("SI")) {
        FormatearCajaMonto(*ReaPag);
        return;
    }
    platform::MsgBox(r);
    ReaPag->setText(QStringLiteral("0"));
    ReaPag->SetFocus();
}

void Param95::ReaPag_KeyPress(int& KeyAscii) { EnviarTab(KeyAscii); }

void Param95::ReaPag_LostFocus() {
    // The rate reaches the global as soon as the box loses the focus, so it is kept even when the
    // window is then closed with Cancel.
    gTasaReajustePago = porcentajeP95(ReaPag->Text());
    if (gTasaReajustePago >= 0)
        ReaPag->setText(Format(gTasaReajustePago, u"0.0"));
    else
        ReaPag->setText(QStringLiteral("0"));
}
