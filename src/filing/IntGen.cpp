#include "filing/IntGen.h"

#include <QApplication>
#include <QDate>
#include <QStyle>

#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "engine/RecalculoF22.h"
#include "filing/ArchivoUpload.h"
#include "filing/GeneracionUpload.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "shell/GLMSG32.h"
#include "store/Global.h"

namespace filing {

QString gRutEnvio;
QString gCarpetaEnvio;
QString gFormularioEnvio;
int gResultadoEnvio = 0;

QString carpetaEnvio() {
    return platform::files::programFolder() + QStringLiteral("\\..\\ENVIOSII\\") + gCarpetaEnvio.trimmed();
}

QString archivoEnvio() {
    return carpetaEnvio() + QStringLiteral("\\") + gRutCarpeta + QStringLiteral(".txt");
}

DesenlaceUpload LanzaGeneracionUpload() {
    RecalculoF22(true, false);
    return GeneraArchivoUpload();
}

}  // namespace filing

namespace intgen_detail {

using namespace platform::forms;

Label* etiqueta(QWidget* padre, const QString& texto, int left, int top, int width, int height = 285) {
    auto* l = new Label(padre);
    l->setCaption(texto);
    l->setWordWrap(true);
    l->Move(left, top, width, height);
    return l;
}

BtnZK* boton(QWidget* padre, const char* nombre, const QString& texto, int tipo, int left, int top,
             int width) {
    auto* b = new BtnZK(padre, BtnZK::Properties{texto, true, tipo});
    b->setObjectName(QString::fromLatin1(nombre));
    b->Move(left, top, width, 450);
    return b;
}

// The box of the date of preparation reports a bad date with this text instead of the parser's.
const QString kFechaInvalida =
    QStringLiteral("Formato de Fecha no válido. Utilice (dd/mm/aaaa) EJ. 15/09/2007");

}  // namespace intgen_detail

IntGen::IntGen(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    namespace d = intgen_detail;
    setObjectName(QStringLiteral("IntGen"));
    setCaption(QStringLiteral("Generación de Archivos"));
    resize(toPixels(8640), toPixels(7020));
    setFixedSize(size());

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->Move(240, 180, 720, 720);
    Picture1->setPicture(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));

    Panel3D1 = d::etiqueta(
        this, QStringLiteral("Generación de archivo de upload para enviar vía Internet al S.I.I. "), 1200,
        180, 7200, 600);
    Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
    Panel3D1->setFontName(QStringLiteral("Times New Roman"));
    Panel3D1->setFontSize(13);
    Panel3D1->setFontBold(true);
    panDeclaracion = d::etiqueta(this, QString(), 1200, 780, 4000);
    panDeclaracion->setObjectName(QStringLiteral("panDeclaracion"));
    panDeclaracion->setFontBold(true);

    Frame3D1 = new Frame(this);
    Frame3D1->setObjectName(QStringLiteral("Frame3D1"));
    Frame3D1->setCaption(QStringLiteral("Tipo de Declaración"));
    Frame3D1->Move(240, 1140, 3960, 780);
    const QString tipos[2] = {QStringLiteral("Original"), QStringLiteral("Rectificatoria")};
    for (int i = 0; i < 2; ++i) {
        auto* o = new OptionButton(Frame3D1);
        o->setCaption(tipos[i]);
        o->Move(240 + i * 1860, 330, 1700, 300);
        optTipo.add(i, o);
    }
    lblEnvios.add(
        8, d::etiqueta(this,
                       QStringLiteral("De acuerdo a instrucciones del SII, las rectificatorias se hacen "
                                      "directamente en el sitio de Internet del SII."),
                       4440, 1200, 3960, 720));
    lblEnvios.add(1, d::etiqueta(this, QStringLiteral("Fecha de Preparación :"), 240, 2130, 2100));
    txtFechaPrep = new TextBox(this);
    txtFechaPrep->setObjectName(QStringLiteral("txtFechaPrep"));
    txtFechaPrep->Move(2400, 2085, 1320, 330);
    lblEnvios.add(
        0, d::etiqueta(this, QStringLiteral("Para completar el envío por Internet al S.I.I. debe :"), 240,
                       2640, 8160));
    lblEnvios(0).setFontBold(true);
    lblEnvios.add(4, d::etiqueta(this,
                                 QStringLiteral("(1) Conectarse al Sitio WEB del S.I.I.") +
                                     QStringLiteral(" (https://www.sii.cl)"),
                                 480, 2970, 7920));
    lblEnvios.add(6, d::etiqueta(this,
                                 QStringLiteral("(2) Buscar y transmitir el archivo que se encuentra en el "
                                                "siguiente directorio :"),
                                 480, 3300, 7920));
    panPathFile = d::etiqueta(this, QString(), 480, 3630, 7920, 540);
    panPathFile->setObjectName(QStringLiteral("panPathFile"));
    panPathFile->setBorderStyle(1);
    panPathFile->setForeColor(0x800000);

    lblEnvios.add(2, d::etiqueta(this, QStringLiteral("No. de Registros Procesados :"), 240, 4350, 2520));
    txtNumReg = new TextBox(this);
    txtNumReg->setObjectName(QStringLiteral("txtNumReg"));
    txtNumReg->Move(2820, 4305, 1080, 330);
    lblEnvios.add(3, d::etiqueta(this, QStringLiteral("de :"), 4020, 4350, 480));
    txtTotReg = new TextBox(this);
    txtTotReg->setObjectName(QStringLiteral("txtTotReg"));
    txtTotReg->Move(4560, 4305, 1080, 330);
    // Nothing fills the counters.
    for (TextBox* t : {txtNumReg, txtTotReg}) t->setLocked(true);

    lblEnvios.add(5,
                  d::etiqueta(this, QStringLiteral("Ayuda sobre Generación de Archivos :"), 240, 4860, 3360));
    cmdAyuda = d::boton(this, "cmdAyuda", QStringLiteral("Ver..."), 2, 3720, 4770, 1215);
    BtUbicacion = d::boton(this, "BtUbicacion", QStringLiteral("Ubicacion archivo"), 3, 5280, 4770, 1926);
    lblEnvios.add(
        7, d::etiqueta(this, QStringLiteral("Ayuda sobre el Form 22 en formato HTML :"), 240, 5400, 3360));
    CmdVer = d::boton(this, "CmdVer", QStringLiteral("Ver..."), 2, 3720, 5310, 1215);
    CmdVer->setVisible(false);

    cmdInitProcess =
        d::boton(this, "cmdInitProcess", QStringLiteral("&Iniciar Proceso >>"), 3, 4080, 6000, 1926);
    CmdCancelar = d::boton(this, "CmdCancelar", QStringLiteral("Aceptar"), 1, 6240, 6000, 1416);
    cmdCerrar = d::boton(this, "cmdCerrar", QStringLiteral("Cerrar"), 0, 6240, 6000, 1416);

    // The caption's "&" marks its access key, as on a command button, instead of being drawn.
    cmdInitProcess->Label1->setBuddy(cmdInitProcess);
    cmdInitProcess->Click = [this] { cmdInitProcess_Click(); };
    CmdCancelar->Click = [this] { CmdCancelar_Click(); };
    cmdCerrar->Click = [this] { cmdCerrar_Click(); };
    BtUbicacion->Click = [this] { BtUbicacion_Click(); };
    cmdAyuda->Click = [this] { cmdAyuda_Click(); };
    txtFechaPrep->KeyPress = [this](int& k) { txtFechaPrep_KeyPress(k); };
    txtFechaPrep->LostFocus = [this] { txtFechaPrep_LostFocus(); };
}

IntGen::~IntGen() = default;

void IntGen::Form_Load() {
    CentrarFormulario(*this, 2);
    // A result left by an earlier use must not reach the caller.
    filing::gResultadoEnvio = 0;
    panPathFile->setCaption(QStringLiteral(" ") + platform::files::nativePath(filing::archivoEnvio()));
    netSettingForm();
    optTipo(0).setValue(true);
}

void IntGen::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)Cancel;
    // The close box cancels, as "Aceptar" does: only "Cerrar" hands the file on.
    if (UnloadMode == platform::forms::vbFormControlMenu) filing::gResultadoEnvio = 2;
}

void IntGen::netSettingForm() {
    txtFechaPrep->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    txtFechaPrep->setSelStart(0);
    txtFechaPrep->setSelLength(10);
    panDeclaracion->setCaption(QStringLiteral("Formulario ") + filing::gFormularioEnvio);
    cmdCerrar->setVisible(false);
    cmdInitProcess->setVisible(true);
    CmdCancelar->setVisible(true);
}

void IntGen::cmdInitProcess_Click() {
    if (!filing::ValidaCadenaEnvio()) return;
    setCursor(Qt::WaitCursor);
    if (optTipo(0).Value())
        filing::gTipoEnvio = filing::kEnvioOriginal;
    else if (optTipo(1).Value())
        filing::gTipoEnvio = filing::kEnvioRectificatoria;
    const filing::DesenlaceUpload desenlace = filing::LanzaGeneracionUpload();
    unsetCursor();
    // The generation has shown its own messages; a file that was not stamped may not be sent, so the
    // dialog stays ready.
    if (desenlace != filing::DesenlaceUpload::Timbrado) return;
    cmdInitProcess->setVisible(false);
    CmdCancelar->setVisible(false);
    cmdCerrar->setVisible(true);
}

void IntGen::CmdCancelar_Click() {
    filing::gResultadoEnvio = 2;
    Unload();
}

void IntGen::cmdCerrar_Click() {
    filing::gResultadoEnvio = 1;
    Unload();
}

void IntGen::BtUbicacion_Click() { platform::services().openDocument(filing::carpetaEnvio()); }

void IntGen::cmdAyuda_Click() { platform::services().openDocument(filing::archivoEnvio()); }

void IntGen::txtFechaPrep_KeyPress(int& KeyAscii) { EnviarTab(KeyAscii); }

void IntGen::txtFechaPrep_LostFocus() {
    QString salida;
    // The normalised date is not written back: the box keeps what was typed.
    if (!ValidaFechaTexto(txtFechaPrep->Text().trimmed(), salida)) return;
    platform::MsgBox(intgen_detail::kFechaInvalida);
    txtFechaPrep->setSelStart(0);
    txtFechaPrep->setSelLength(10);
    txtFechaPrep->setFocus();
}

void filing::reiniciarEnvio() {
    gRutEnvio.clear();
    gCarpetaEnvio.clear();
    gFormularioEnvio.clear();
    gResultadoEnvio = 0;
    gTipoEnvio = 0;
    gRegistrosUpload = {};
    setRecargaContribuyente({});
}
