#include "common/BtnZKchicos.h"

#include <QEvent>
#include <QMouseEvent>

#include "common/ButtonPictures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ImageList.h"

using namespace platform::forms;

namespace btn_zk_chicos {

constexpr long kBlanco = 0xFFFFFF;
constexpr long kGrisClaro = 0xC0C0C0;  // RGB 192, 192, 192

// The picture keys of a type start with this; "" for the types without pictures.
QString prefijo(int tipo) {
    if (tipo >= 0 && tipo <= 3) return QStringLiteral("Tipo_");
    if (tipo == 4) return QStringLiteral("CTipo_");
    return QString();
}

}  // namespace btn_zk_chicos

BtnZKchicos::BtnZKchicos(QWidget* parent) : Control<QWidget>(parent) {
    setFocusPolicy(Qt::NoFocus);
    ImageList1 = new ImageList(this);
    for (const QString& key : button_pictures::smallKeys())
        ImageList1->Add(key, button_pictures::picture(key));

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->Move(60, 90, 360, 360);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    Image1->MouseUp = [this](int, int, float, float) { Image1_MouseUp(); };
    Image1->Click = [this] { Image1_Click(); };

    Label1 = new Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->Move(150, 150, 165, 225);
    Label1->setAlignment(vbCenter);
    Label1->setFontName(QStringLiteral("Arial"));
    Label1->setFontBold(true);
    Label1->setFontSize(9.75);
    Label1->setForeColor(btn_zk_chicos::kBlanco);
    Label1->setCaption(QStringLiteral("L"));
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    Label1->Click = [this] { Label1_Click(); };

    Timer2 = new Timer(this);
    Timer2->setEnabled(false);
    Timer2->setInterval(1500);
    Timer2->OnTimer = [this] { Timer2_Timer(); };
    Timer1 = new Timer(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(1000);

    Move(0, 0, 540, 540);
}

BtnZKchicos::BtnZKchicos(QWidget* parent, const Properties& design) : BtnZKchicos(parent) {
    ReadProperties(design);
}

BtnZKchicos::~BtnZKchicos() {
    Timer2->OnTimer = nullptr;
    Label1->Click = nullptr;
    Image1->Click = nullptr;
    Image1->MouseUp = nullptr;
}

QString BtnZKchicos::Caption() const { return Label1->Caption(); }

void BtnZKchicos::setCaption(const QString& caption) { Label1->setCaption(tipo_ == 4 ? QString() : caption); }

void BtnZKchicos::setTipoBtn(int tipo) {
    tipo_ = tipo;
    Label1->setCaption(TraeCaption());
    Dibuja(0);
}

void BtnZKchicos::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    Dibuja(0);
}

void BtnZKchicos::ReadProperties(const Properties& p) {
    QWidget::setEnabled(p.Enabled);
    tipo_ = p.TipoBtn;
    Label1->setCaption(p.Caption);
}

QString BtnZKchicos::TraeCaption() const {
    switch (tipo_) {
        case 0:
            return QStringLiteral("L");
        case 1:
            return QStringLiteral("X");
        case 2:
            return QStringLiteral("V");
        case 3: {
            const QString actual = Label1->Caption();
            if (actual == QLatin1String("L") || actual == QLatin1String("X") || actual == QLatin1String("V"))
                return QStringLiteral("?");
            return actual;
        }
        default:
            return QString();
    }
}

void BtnZKchicos::Dibuja(int estado) {
    Dimensionar();
    const QString prefijo = btn_zk_chicos::prefijo(tipo_);
    if (Enabled()) {
        Label1->setCaption(TraeCaption());
        if (!prefijo.isEmpty()) {
            if (tipo_ != 4) Label1->setForeColor(btn_zk_chicos::kBlanco);
            switch (estado) {
                case 0:
                    showPicture(prefijo + QLatin1Char('1'));
                    Label1->setFontSize(8);
                    break;
                case 1:
                    showPicture(prefijo + QLatin1Char('2'));
                    Label1->setFontSize(9);
                    Timer2->setEnabled(true);
                    break;
                case 2:
                    showPicture(prefijo + QLatin1Char('3'));
                    Label1->setFontSize(7);
                    break;
                default:
                    break;
            }
        }
    } else if (!prefijo.isEmpty()) {
        showPicture(prefijo + QLatin1Char('3'));
        Label1->setForeColor(btn_zk_chicos::kGrisClaro);
        Label1->setFontSize(8);
    }
    redrawImage();
}

void BtnZKchicos::Dimensionar() {
    setHeight(540);
    setWidth(540);
    Image1->setHeight(360);
    Image1->setWidth(360);
    Label1->setHeight(225);
    Label1->setWidth(165);
    dimensionado_ = true;
}

void BtnZKchicos::Label1_MouseMove() {
    if (hover_) return;
    Dibuja(1);
    platform::forms::raiseEvent(MouseMove);
    hover_ = true;
}

void BtnZKchicos::Image1_MouseMove() {
    Dibuja(1);
    platform::forms::raiseEvent(MouseMove);
}

void BtnZKchicos::Image1_MouseUp() {
    Dibuja(1);
    platform::forms::raiseEvent(MouseUP);
}

void BtnZKchicos::Label1_Click() {
    Dibuja(2);
    platform::forms::raiseEvent(Click);
}

void BtnZKchicos::Image1_Click() {
    Dibuja(2);
    platform::forms::raiseEvent(Click);
}

void BtnZKchicos::Timer2_Timer() {
    if (tipo_ >= 0 && tipo_ <= 3) {
        Label1->setForeColor(btn_zk_chicos::kBlanco);
        showPicture(QStringLiteral("Tipo_1"));
    } else if (tipo_ == 4) {
        showPicture(QStringLiteral("CTipo_1"));
    }
    hover_ = false;
    redrawImage();
    Timer2->setEnabled(false);
}

void BtnZKchicos::showPicture(const QString& key) {
    pictureKey_ = key;
    Image1->setPicture(ImageList1->ListImages(key).Picture);
}

void BtnZKchicos::redrawImage() { Image1->update(); }

bool BtnZKchicos::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        if (watched == Label1)
            Label1_MouseMove();
        else if (watched == Image1)
            Image1_MouseMove();
    }
    return Control<QWidget>::eventFilter(watched, e);
}

// The button reads its look at each repaint of the control, the first one included.
void BtnZKchicos::showEvent(QShowEvent* e) {
    Control<QWidget>::showEvent(e);
    Dibuja(0);
}

void BtnZKchicos::resizeEvent(QResizeEvent* e) {
    Control<QWidget>::resizeEvent(e);
    if (!dimensionado_) Dimensionar();
}

void BtnZKchicos::mousePressEvent(QMouseEvent* e) { QWidget::mousePressEvent(e); }
void BtnZKchicos::mouseReleaseEvent(QMouseEvent* e) { QWidget::mouseReleaseEvent(e); }
