/*
 * Shows the product, its version and contact data in a modal box whose links open through
 * AbreEnlaceNavegador. MuestraAcerca fills the two globals before it shows the form, because
 * Form_Load builds captions from them. The constructor lays out the controls and wires the clicks;
 * the captions that depend on globals, constants or the installation are set on loading.
 */
#include "shell/frmAcerca.h"

#include <QApplication>
#include <QStyle>

#include "common/CR_PRINT.h"
#include "common/Version.h"
#include "shell/frmDownFile.h"
#include "store/AlmacenInstalacion.h"

QString gProductoAcerca;
QString gVersionAcerca;

namespace shell::acerca {
const QString kDerechos = QStringLiteral("Copyright © 2022 Quillon");
const QString kDireccion;
const QString kCorreoSoporte = QStringLiteral("soporte@quillon.cl");
const QString kFono;
const QString kFax;
const QString kSitioWeb = QStringLiteral("www.quillon.cl");

// The form passed as parent owns the label, so callers keep a plain pointer and don't delete it.
// The height is the same for each label; lblProducto raises its own afterwards to fit its larger
// font.
platform::forms::Label* etiqueta(QWidget* padre, const char* nombre, int left, int top, int width) {
    auto* l = new platform::forms::Label(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->Move(left, top, width, 285);
    return l;
}

// A label that reads as a link and opens it on a click.
void comoEnlace(platform::forms::Label& l) {
    l.setForeColor(0xFF0000);
    l.setFontUnderline(true);
    l.setCursor(Qt::PointingHandCursor);
}
}  // namespace shell::acerca

frmAcerca::frmAcerca(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    namespace d = shell::acerca;
    setObjectName(QStringLiteral("frmAcerca"));
    Frame1 = new Frame(this);
    Frame1->Move(120, 60, 7920, 3720);
    picLogo = new PictureBox(this);
    picLogo->Move(360, 360, 960, 960);
    picLogo->setPicture(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblProducto = d::etiqueta(this, "lblProducto", 1560, 360, 6000);
    lblProducto->setFontBold(true);
    lblProducto->setFontSize(14);
    lblProducto->setHeight(420);
    lblVersion = d::etiqueta(this, "lblVersion", 1560, 840, 6000);
    lblDerechos = d::etiqueta(this, "lblDerechos", 1560, 1200, 6000);
    lblProteccion = d::etiqueta(this, "lblProteccion", 1560, 1560, 6000);
    lblDireccion = d::etiqueta(this, "lblDireccion", 1560, 1920, 6000);
    lblCasilla = d::etiqueta(this, "lblCasilla", 1560, 2250, 6000);
    lblFono = d::etiqueta(this, "lblFono", 1560, 2580, 6000);
    lblWeb = d::etiqueta(this, "lblWeb", 1560, 2910, 3000);
    lblWeb2 = d::etiqueta(this, "lblWeb2", 360, 1440, 1200);
    Consultas = d::etiqueta(this, "Consultas", 1560, 3270, 3000);
    Consultas->setCaption(QStringLiteral("Comentarios y Sugerencias"));
    lblBits = d::etiqueta(this, "lblBits", 360, 3270, 1100);
    lblBits->setCaption(QStringLiteral("[32 Bits]"));
    lblServidor = d::etiqueta(this, "lblServidor", 360, 3960, 6000);
    // Only these four labels look like links, and the same four get a Click handler below; a new
    // link needs both.
    for (Label* l : {lblCasilla, lblWeb, lblWeb2, Consultas}) d::comoEnlace(*l);
    lblCasilla->Click = [this] { lblCasilla_Click(); };
    lblWeb->Click = [this] { lblWeb_Click(); };
    lblWeb2->Click = [this] { lblWeb2_Click(); };
    Consultas->Click = [this] { Consultas_Click(); };
    cmdAceptar = new CommandButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setCaption(QStringLiteral("Aceptar"));
    cmdAceptar->Move(6600, 3960, 1335, 420);
    cmdAceptar->Click = [this] { cmdAceptar_Click(); };
}

void frmAcerca::Form_Load() {
    namespace d = shell::acerca;
    setHeight(4920);
    setWidth(8280);
    setCaption(QStringLiteral("Acerca de ") + gProductoAcerca);
    lblProducto->setCaption(gProductoAcerca);
    lblVersion->setCaption(QStringLiteral("Versión: ") + gVersionAcerca);
    lblDerechos->setCaption(d::kDerechos);
    lblProteccion->setCaption(QString());
    lblDireccion->setCaption(QStringLiteral("Dirección: ") + d::kDireccion);
    lblCasilla->setCaption(QStringLiteral("Email: ") + d::kCorreoSoporte);
    lblFono->setCaption(QStringLiteral("Fono: ") + d::kFono);
    lblWeb->setCaption(d::kSitioWeb);
    lblWeb2->setCaption(d::kSitioWeb);
    lblServidor->setCaption(store::textoServidorInstalacion());
    // An installation that is on no server gives an empty text, and the label is then hidden.
    lblServidor->setVisible(!lblServidor->Caption().isEmpty());
    // Centring comes after the width and height are set, since the position depends on the final
    // size.
    CentraFormulario(*this);
}

// The mail links: the temporary file's path keeps any doubled backslash; the address goes to the
// desktop as a document.
void frmAcerca::Consultas_Click() {
    // No blank after the scheme: "mailto: x" is an address starting with a blank.
    shell::AbreEnlaceNavegador(QStringLiteral("mailto:") + shell::acerca::kCorreoSoporte,
                               shell::ModoEnlace::Documento, false);
}
// The mail caption carries the prefix "Email: ", so the click goes through the handler that builds
// the link from the constant.
void frmAcerca::lblCasilla_Click() { Consultas_Click(); }

// The web links open the fixed address, not the label's text.
void frmAcerca::lblWeb_Click() {
    // The constant has no scheme, so Navegador mode puts the http one before it. In Documento mode
    // it would go to the desktop unchanged and be taken for a file name.
    shell::AbreEnlaceNavegador(shell::acerca::kSitioWeb, shell::ModoEnlace::Navegador, false);
}
void frmAcerca::lblWeb2_Click() { lblWeb_Click(); }

// The globals must be set before Show, which loads the form and returns once the modal box is
// done.
void MuestraAcerca() {
    gProductoAcerca = QStringLiteral("QN-Form 22");
    gVersionAcerca = shell::versionTexto();
    frmAcerca box;
    box.Show(platform::forms::vbModal);
    // Aceptar unloads the form itself, so this covers a box that Show left loaded.
    if (box.Loaded()) box.Unload();
}

// Undoes what MuestraAcerca set; its next call fills both texts again.
void shell::reiniciarAcerca() {
    gProductoAcerca.clear();
    gVersionAcerca.clear();
}
