#include "common/BtnZK.h"

#include <QEvent>
#include <QMouseEvent>

#include "common/ButtonPictures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ImageList.h"

using namespace platform::forms;

namespace btn_zk {

constexpr long kBlanco = 0xFFFFFF;
constexpr long kGrisOscuro = 0x404040;  // RGB 64, 64, 64
constexpr long kGrisClaro = 0xC0C0C0;   // RGB 192, 192, 192

// The picture keys of a type (0 to 3) start with this; "" for other types.
QString prefijo(int tipo) {
    switch (tipo) {
        case 0:
            return QStringLiteral("NTipo_");
        case 1:
            return QStringLiteral("PTipo_");
        case 2:
            return QStringLiteral("GTipo_");
        case 3:
            return QStringLiteral("G2Tipo_");
        default:
            return QString();
    }
}

}  // namespace btn_zk

BtnZK::BtnZK(QWidget* parent) : Control<QWidget>(parent) {
    setFocusPolicy(Qt::NoFocus);
    ImageList1 = new ImageList(this);
    for (const QString& key : button_pictures::largeKeys())
        ImageList1->Add(key, button_pictures::picture(key));

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->Move(60, 90, 1290, 360);
    Image1->setStretch(true);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);

    Label1 = new Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->Move(96, 156, 1125, 228);
    Label1->setAlignment(vbCenter);
    Label1->setFontName(QStringLiteral("Arial"));
    Label1->setFontBold(true);
    Label1->setFontSize(8.25);
    Label1->setForeColor(btn_zk::kBlanco);
    Label1->setCaption(QStringLiteral("Aceptar"));
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    Label1->Click = [this] { Label1_Click(); };

    Timer2 = new Timer(this);
    Timer2->setEnabled(false);
    Timer2->setInterval(1000);
    Timer2->OnTimer = [this] { Timer2_Timer(); };

    Move(0, 0, 1416, 540);
    Dibuja(0);
}

BtnZK::BtnZK(QWidget* parent, const Properties& design) : BtnZK(parent) { ReadProperties(design); }

BtnZK::~BtnZK() {
    Timer2->OnTimer = nullptr;
    Label1->Click = nullptr;
}

QString BtnZK::Caption() const { return Label1->Caption(); }

void BtnZK::setCaption(const QString& caption) { Label1->setCaption(caption); }

int BtnZK::TipoBtn() {
    Dimensionar();
    return tipo_;
}

void BtnZK::setTipoBtn(int tipo) {
    tipo_ = tipo;
    Dibuja(0);
}

void BtnZK::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    Dibuja(0);
}

void BtnZK::ReadProperties(const Properties& p) {
    Label1->setCaption(p.Caption);
    QWidget::setEnabled(p.Enabled);
    tipo_ = p.TipoBtn;
    Dimensionar();
}

void BtnZK::Dibuja(int estado) {
    if (!dimensionado_) Dimensionar();
    const QString prefijo = btn_zk::prefijo(tipo_);
    if (Enabled()) {
        if (!prefijo.isEmpty()) {
            Label1->setForeColor(tipo_ == 1 ? btn_zk::kGrisOscuro : btn_zk::kBlanco);
            switch (estado) {
                case 0:
                    Timer2->setEnabled(false);
                    showPicture(prefijo + QLatin1Char('1'));
                    break;
                case 1:
                    showPicture(prefijo + QLatin1Char('2'));
                    Timer2->setEnabled(true);
                    break;
                case 2:
                    showPicture(prefijo + QLatin1Char('3'));
                    Label1->setFontSize(7);
                    // The wide layout is redone at the next drawing or resize.
                    if (tipo_ == 3) dimensionado_ = false;
                    break;
                default:
                    break;
            }
        }
    } else if (!prefijo.isEmpty()) {
        // Only the orange button stops its hover timer here: the others return to their normal
        // picture when a hover timer still running fires.
        if (tipo_ == 0) Timer2->setEnabled(false);
        showPicture(prefijo + QLatin1Char('3'));
        Label1->setForeColor(btn_zk::kGrisClaro);
        if (tipo_ == 2 || tipo_ == 3) Label1->setFontSize(8);
        if (tipo_ == 3) dimensionado_ = false;
    }
    redrawImage();
}

void BtnZK::Dimensionar() {
    if (tipo_ >= 0 && tipo_ <= 2) {
        Image1->setHeight(360);
        Image1->setWidth(1290);
        Label1->setHeight(225);
        Label1->setWidth(1125);
    } else if (tipo_ == 3) {
        Image1->setHeight(360);
        Image1->setWidth(1800);
        Label1->setHeight(225);
        Label1->setWidth(1665);
    }
    dimensionado_ = true;
    setWidth(Image1->Width() + 126);
}

void BtnZK::Label1_MouseMove() {
    if (hover_) return;
    Dibuja(1);
    platform::forms::raiseEvent(MouseMove);
    hover_ = true;
}

void BtnZK::Label1_Click() {
    Dibuja(2);
    platform::forms::raiseEvent(Click);
}

void BtnZK::Timer2_Timer() {
    const QString prefijo = btn_zk::prefijo(tipo_);
    if (tipo_ == 0) Label1->setForeColor(btn_zk::kBlanco);
    if (!prefijo.isEmpty()) showPicture(prefijo + QLatin1Char('1'));
    hover_ = false;
    redrawImage();
    Timer2->setEnabled(false);
}

void BtnZK::showPicture(const QString& key) {
    pictureKey_ = key;
    Image1->setPicture(ImageList1->ListImages(key).Picture);
}

// The picture is redrawn by the next paint of the picture alone, so a redraw never comes back here.
void BtnZK::redrawImage() { Image1->update(); }

bool BtnZK::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseMove) Label1_MouseMove();
    return Control<QWidget>::eventFilter(watched, e);
}

void BtnZK::showEvent(QShowEvent* e) {
    Control<QWidget>::showEvent(e);
    Dibuja(0);
}

void BtnZK::resizeEvent(QResizeEvent* e) {
    Control<QWidget>::resizeEvent(e);
    if (!dimensionado_) Dimensionar();
}

// A press or release on the control outside its picture and caption is no event of the button.
void BtnZK::mousePressEvent(QMouseEvent* e) { QWidget::mousePressEvent(e); }
void BtnZK::mouseReleaseEvent(QMouseEvent* e) { QWidget::mouseReleaseEvent(e); }
