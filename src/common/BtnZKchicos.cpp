/*
 * Runs a square button that changes its picture, font size and text colour as the pointer acts on
 * it. Events on the picture arrive through eventFilter and the Image1 handlers, those on the
 * caption through the base class, and both end in Dibuja, which takes 0 for the normal look, 1 for
 * hover and 2 for pressed. Dibuja(1) starts Timer2, whose tick restores the normal look. The type
 * in tipo_ selects both the picture set and the caption, so it must be set before a draw.
 */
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

// At 15 twips to the pixel, the 360 twip box is 24 pixels wide, the same as the small pictures.
// The hover look lasts 1500 ms here instead of the base's default of 1000.
BtnZKchicos::BtnZKchicos(QWidget* parent)
    : BtnZKBase(parent, {button_pictures::smallKeys(), QRect(0, 0, 360, 360), false,
                         QRect(90, 60, 165, 225), 9.75, QStringLiteral("L"), 1500}) {
    Image1->MouseUp = [this](int, int, float, float) { Image1_MouseUp(); };
    Image1->Click = [this] { Image1_Click(); };
    Timer1 = new Timer(this);
    Timer1->setEnabled(false);
    Timer1->setInterval(1000);

    Move(0, 0, 360, 360);
}

BtnZKchicos::BtnZKchicos(QWidget* parent, const Properties& design) : BtnZKchicos(parent) {
    ReadProperties(design);
}

// The handlers capture this, and Image1 outlives this destructor body as a child widget, so they
// are dropped first.
BtnZKchicos::~BtnZKchicos() {
    Image1->Click = nullptr;
    Image1->MouseUp = nullptr;
}

void BtnZKchicos::setCaption(const QString& caption) { Label1->setCaption(tipo_ == 4 ? QString() : caption); }

// Dibuja renews the caption only while the button is enabled, so it is set here too for a disabled
// one.
void BtnZKchicos::setTipoBtn(int tipo) {
    tipo_ = tipo;
    Label1->setCaption(TraeCaption());
    Dibuja(0);
}

// Calls QWidget::setEnabled because the base's setEnabled would draw at once, with the type not
// read yet. Nothing is drawn here; the base's showEvent does it.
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
            // The label itself stores the host's caption. A letter left by types 0 to 2 is no host
            // caption: going from type 0 to 3 turns "L" into "?", while "Ayuda" stays.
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
    Image1->setHeight(360);
    Image1->setWidth(360);
    Label1->setHeight(225);
    Label1->setWidth(165);
    // Set before the resize, whose resizeEvent would otherwise call Dimensionar again.
    dimensionado_ = true;
    ajustarAlDibujo();
}

void BtnZKchicos::Image1_MouseMove() {
    Dibuja(1);
    platform::forms::raiseEvent(MouseMove);
}

void BtnZKchicos::Image1_MouseUp() {
    Dibuja(1);
    platform::forms::raiseEvent(MouseUP);
}

void BtnZKchicos::Image1_Click() {
    Dibuja(2);
    platform::forms::raiseEvent(Click);
}

void BtnZKchicos::Timer2_Timer() {
    if (tipo_ >= 0 && tipo_ <= 3) {
        Label1->setForeColor(btn_zk_chicos::kBlanco);
        showPicture(QStringLiteral("Tipo_1"));
        Label1->setFontSize(8);  // the normal look's caption (and the disabled one's)
    } else if (tipo_ == 4) {
        showPicture(QStringLiteral("CTipo_1"));
    }
    // Lets the next move over the caption start a new hover.
    hover_ = false;
    redrawImage();
    Timer2->setEnabled(false);
}

bool BtnZKchicos::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Image1 && e->type() == QEvent::MouseMove) Image1_MouseMove();
    return BtnZKBase::eventFilter(watched, e);
}
