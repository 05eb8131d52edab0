#include "filing/IntGen.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QStyle>
#include <algorithm>

#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "common/GLMSG32.h"
#include "engine/RecalculoF22.h"
#include "filing/GeneracionUpload.h"
#include "filing/RevisionEnvio.h"
#include "filing/ValidacionesEnvio.h"
#include "platform/files/Files.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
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
    // A pass that did not end leaves codes of two passes side by side: no file is made from them.
    if (!RecalculoF22(true, false)) {
        FijaMensaje(TextoMensajeEnvio(102) + u'\n' +
                    QStringLiteral("El recálculo del formulario no terminó; el archivo no se generó."));
        MuestraMensajeError(48);
        return DesenlaceUpload::FalloGeneracion;
    }
    return GeneraArchivoUpload();
}

}  // namespace filing

namespace intgen_detail {

using namespace platform::forms;

// The box of the date of preparation reports a bad date with this text instead of the parser's.
const QString kFechaInvalida =
    QStringLiteral("Formato de Fecha no válido. Utilice (dd/mm/aaaa) EJ. 15/09/2007");

const QString kInstruccionEnvio =
    QStringLiteral("(2) Buscar y transmitir el archivo que se encuentra en el siguiente directorio :");
const QString kArchivoNoTimbrado =
    QStringLiteral("El archivo generado no está timbrado y no puede transmitirse; se encuentra en :");

// The records of an upload file: its lines (header included); -1 when it cannot be read.
int registrosArchivo(const QString& archivo) {
    QFile f(platform::files::nativePath(archivo));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    int n = 0;
    while (!f.atEnd())
        if (!f.readLine().trimmed().isEmpty()) ++n;
    return n;
}

}  // namespace intgen_detail

IntGen::IntGen(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    const auto etiqueta = [this](const char* caption, Twips lugar, const char* nombre = nullptr) {
        return ponerEtiqueta(this, {nombre, caption, lugar, true});
    };
    const auto boton = [this](const char* nombre, const char* caption, int tipo, Twips lugar) {
        return poner<BtnZK>(this, nombre, lugar, BtnZK::Properties{QString::fromUtf8(caption), true, tipo});
    };
    setObjectName(QStringLiteral("IntGen"));
    setCaption(QStringLiteral("Generación de Archivos"));
    resize(toPixels(8640), toPixels(7020));
    setBorderStyle(vbFixedDialog);

    Picture1 = poner<PictureBox>(this, "Picture1", {240, 180, 720, 720});
    Picture1->setPicture(QApplication::style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));

    Panel3D1 = etiqueta("Generación de archivo de upload para enviar vía Internet al S.I.I. ",
                        {1200, 180, 7200, 600}, "Panel3D1");
    Panel3D1->setFontName(QStringLiteral("Times New Roman"));
    Panel3D1->setFontSize(13);
    Panel3D1->setFontBold(true);
    panDeclaracion = etiqueta(nullptr, {1200, 780, 4000, 285}, "panDeclaracion");
    panDeclaracion->setFontBold(true);

    Frame3D1 = poner<Frame>(this, "Frame3D1", {240, 1140, 3960, 780});
    Frame3D1->setCaption(QStringLiteral("Tipo de Declaración"));
    const QString tipos[2] = {QStringLiteral("Original"), QStringLiteral("Rectificatoria")};
    for (int i = 0; i < 2; ++i)
        optTipo.add(i, poner<OptionButton>(Frame3D1, nullptr, {240 + i * 1860, 330, 1700, 300}))
            ->setCaption(tipos[i]);
    lblEnvios.add(8,
                  etiqueta("De acuerdo a instrucciones del SII, las rectificatorias se hacen directamente en "
                           "el sitio de Internet del SII.",
                           {4440, 1200, 3960, 720}));
    lblEnvios.add(1, etiqueta("Fecha de Preparación :", {240, 2130, 2100, 285}));
    txtFechaPrep = poner<TextBox>(this, "txtFechaPrep", {2400, 2085, 1320, 330});
    lblEnvios.add(0,
                  etiqueta("Para completar el envío por Internet al S.I.I. debe :", {240, 2640, 8160, 285}));
    lblEnvios(0).setFontBold(true);
    lblEnvios.add(
        4, etiqueta("(1) Conectarse al Sitio WEB del S.I.I. (https://www.sii.cl)", {480, 2970, 7920, 285}));
    lblEnvios.add(6, etiqueta(nullptr, {480, 3300, 7920, 285}))->setCaption(intgen_detail::kInstruccionEnvio);
    panPathFile = etiqueta(nullptr, {480, 3630, 7920, 540}, "panPathFile");
    panPathFile->setBorderStyle(1);
    panPathFile->setForeColor(0x800000);

    lblEnvios.add(2, etiqueta("No. de Registros Procesados :", {240, 4350, 2520, 285}));
    txtNumReg = poner<TextBox>(this, "txtNumReg", {2820, 4305, 1080, 330});
    lblEnvios.add(3, etiqueta("de :", {4020, 4350, 480, 285}));
    txtTotReg = poner<TextBox>(this, "txtTotReg", {4560, 4305, 1080, 330});
    // Filled by the generation only.
    for (TextBox* t : {txtNumReg, txtTotReg}) t->setLocked(true);

    lblEnvios.add(5, etiqueta("Ayuda sobre Generación de Archivos :", {240, 4860, 3360, 285}));
    cmdAyuda = boton("cmdAyuda", "Ver...", 2, {3720, 4770, 1215, 450});
    BtUbicacion = boton("BtUbicacion", "Ubicacion archivo", 3, {5280, 4770, 1926, 450});
    lblEnvios.add(7, etiqueta("Ayuda sobre el Form 22 en formato HTML :", {240, 5400, 3360, 285}));
    CmdVer = boton("CmdVer", "Ver...", 2, {3720, 5310, 1215, 450});
    CmdVer->setVisible(false);

    cmdInitProcess = boton("cmdInitProcess", "&Iniciar Proceso >>", 3, {4080, 6000, 1926, 450});
    CmdCancelar = boton("CmdCancelar", "Aceptar", 1, {6240, 6000, 1416, 450});
    cmdCerrar = boton("cmdCerrar", "Cerrar", 0, {6240, 6000, 1416, 450});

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
    // Only a copy that is really in the send folder is shown there.
    mostrarArchivo(platform::files::fileExists(filing::archivoEnvio()) ? filing::archivoEnvio() : QString());
    txtNumReg->setText(QString());
    txtTotReg->setText(QString());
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
    // The figures that must agree with each other; an error stops here unless the user goes on.
    if (!filing::RevisaAntesDeGenerar()) return;
    setCursor(Qt::WaitCursor);
    if (optTipo(0).Value())
        filing::gTipoEnvio = filing::kEnvioOriginal;
    else if (optTipo(1).Value())
        filing::gTipoEnvio = filing::kEnvioRectificatoria;
    const filing::DesenlaceUpload desenlace = filing::LanzaGeneracionUpload();
    unsetCursor();
    // The generation has shown its own messages; a file that was not stamped may not be sent, so the
    // dialog stays ready, showing where the written file is and what it holds.
    const bool timbrado = desenlace == filing::DesenlaceUpload::Timbrado;
    if (timbrado || desenlace == filing::DesenlaceUpload::NoTimbrado) {
        const int registros = intgen_detail::registrosArchivo(filing::rutaArchivoUpload());
        const QString n = registros >= 0 ? QString::number(registros) : QString();
        txtNumReg->setText(n);
        txtTotReg->setText(n);
        // A stamped file goes to the send folder with "Cerrar"; an unstamped one stays where it was
        // written and is shown there.
        lblEnvios(6).setCaption(timbrado ? intgen_detail::kInstruccionEnvio
                                         : intgen_detail::kArchivoNoTimbrado);
        mostrarArchivo(timbrado ? filing::archivoEnvio() : filing::rutaArchivoUpload());
    }
    if (!timbrado) return;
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

void IntGen::mostrarArchivo(const QString& archivo) {
    archivoMostrado_ = archivo;
    panPathFile->setCaption(archivo.isEmpty() ? QString()
                                              : QStringLiteral(" ") + platform::files::nativePath(archivo));
}

void IntGen::BtUbicacion_Click() {
    if (archivoMostrado_.isEmpty()) {
        platform::services().openDocument(filing::carpetaEnvio());
        return;
    }
    const qsizetype corte = std::max(archivoMostrado_.lastIndexOf(u'\\'), archivoMostrado_.lastIndexOf(u'/'));
    platform::services().openDocument(archivoMostrado_.left(corte));
}

void IntGen::cmdAyuda_Click() {
    if (archivoMostrado_.isEmpty()) {
        platform::Beep();
        return;
    }
    platform::services().openDocument(archivoMostrado_);
}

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
    setRecargaContribuyente({});
}
