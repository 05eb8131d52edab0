#include "shell/frmPresenta.h"

#include <QPainter>
#include <cmath>

#include "admin/Qn.h"
#include "common/Version.h"
#include "parameters/ActParamInicio.h"
#include "shell/GlobalProcs.h"
#include "store/Global.h"
#include "store/TablasEnBlanco.h"

namespace shell::presentadetail {
int duracionMs = -1;

// Round half to even, as the language's conversion to a whole number does.
long long redondeoPar(double x) { return static_cast<long long>(std::nearbyint(x)); }

// The picture that fills the window: a plain band with the product's colours.
QPixmap fondo(int w, int h) {
    QPixmap p(std::max(1, w), std::max(1, h));
    p.fill(QColor(0xF4, 0xF1, 0xE8));
    QPainter g(&p);
    g.fillRect(0, 0, p.width(), p.height() / 3, QColor(0x1F, 0x4E, 0x79));
    return p;
}
}  // namespace shell::presentadetail

namespace shell {
void setDuracionPresentacionMs(int ms) { presentadetail::duracionMs = ms; }
int duracionPresentacionMs() {
    if (presentadetail::duracionMs >= 0) return presentadetail::duracionMs;
    // The interval is a 16-bit product: 5 steps give 3,000 ms.
    return static_cast<qint16>(gDuracionPresentacion * 600);
}
}  // namespace shell

void CentraFormularioInicio(platform::forms::Form& form) {
    namespace d = shell::presentadetail;
    using platform::forms::Screen::Height;
    using platform::forms::Screen::Width;
    form.setTop(int(d::redondeoPar(Height() * 1.05) / 2 - d::redondeoPar(form.Height()) / 2));
    form.setLeft(int(d::redondeoPar(Width()) / 2 - d::redondeoPar(form.Width()) / 2));
}

void MuestraPresentacion() {
    gTituloPresentacion = QStringLiteral("QN-Form 22");
    gDuracionPresentacion = 5;
    gVersionPresentacion = shell::versionTexto();
    frmPresenta splash;
    if (shell::duracionPresentacionMs() == 0) {
        // Nothing to show: the splash's work is done at once.
        splash.Load();
        if (splash.Loaded()) splash.tmrPresenta_Timer();
        return;
    }
    splash.Show(platform::forms::vbModal);
    splash.Unload();
}

frmPresenta::frmPresenta(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("frmPresenta"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setNonClientTwips(0, 0);
    setCaption(QString());
    Image1 = new PictureBox(this);
    Image1->setStretch(true);
    Image1->Move(0, 0, 7280, 6780);
    lblProducto = new Label(this);
    lblProducto->Move(480, 600, 6300, 720);
    lblProducto->setFontSize(26);
    lblProducto->setFontBold(true);
    lblProducto->setForeColor(0xFFFFFF);
    lblVersion = new Label(this);
    lblVersion->Move(480, 2700, 6300, 360);
    lblVersion->setFontSize(11);
    lblProteccion = new Label(this);
    lblProteccion->Move(480, 3300, 6300, 900);
    lblProteccion->setWordWrap(true);
    lblWeb = new Label(this);
    lblWeb->Move(480, 6120, 6300, 300);
    tmrPresenta = new Timer(this);
    tmrPresenta->setEnabled(false);
    tmrPresenta->OnTimer = [this] { tmrPresenta_Timer(); };
}

void frmPresenta::Form_Load() {
    CreaTablaRepContribLegal();
    setHeight(6780);
    setWidth(7280);
    Image1->setPicture(shell::presentadetail::fondo(width(), height()));
    Image1->Move(0, 0, 7280, 6780);
    CentraFormularioInicio(*this);
    lblProducto->setCaption(gTituloPresentacion);
    lblVersion->setCaption(QStringLiteral("Versión: ") + gVersionPresentacion);
    lblProteccion->setCaption(QString());
    lblWeb->setCaption(QStringLiteral("www.quillon.cl"));
    const int ms = shell::duracionPresentacionMs();
    if (ms > 0) {
        tmrPresenta->setInterval(ms);
        tmrPresenta->setEnabled(true);
    }
    CargaRutasSistema();
    // Blank tables left by an older version get the fields this one reads; a failure leaves them as
    // they are (the fields they lack read as 0).
    store::renovarTablasEnBlancoInstalacion(gRutaNew);
}

void frmPresenta::tmrPresenta_Timer() {
    tmrPresenta->setEnabled(false);
    ActualizaParametrosInicio();
    Unload();
}

void shell::reiniciarPresentacion() { setDuracionPresentacionMs(-1); }
