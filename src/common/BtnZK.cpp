#include "common/BtnZK.h"

#include <algorithm>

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
constexpr double kTamanoCaption = 8.25;  // the caption's design size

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

BtnZK::BtnZK(QWidget* parent)
    : BtnZKBase(parent,
                {button_pictures::largeKeys(), QRect(0, 0, 1290, 360), true, QRect(36, 66, 1125, 228),
                 btn_zk::kTamanoCaption, QStringLiteral("Aceptar"), 1000}) {
    Move(0, 0, 1290, 360);
    // An "&" in the caption marks its access key, as on the other buttons, instead of showing.
    Label1->setBuddy(this);
    Dibuja(0);
}

BtnZK::BtnZK(QWidget* parent, const Properties& design) : BtnZK(parent) { ReadProperties(design); }

void BtnZK::resizeEvent(QResizeEvent* e) {
    BtnZKBase::resizeEvent(e);
    const int ancho = tipo_ == 3 ? 1800 : 1290;
    Image1->setWidth(std::min(ancho, Width()));
    Image1->setHeight(std::min(360 + 225 * lineasDeMas(), Height()));
    // A place larger than the picture keeps only the picture: the box is what the button shows.
    ajustarAlDibujo();
    redrawImage();
}

void BtnZK::setCaption(const QString& caption) {
    const int antes = lineasDeMas();
    mostrarCaption(caption);
    // Only a change in the number of lines lays the button out again: a new caption of one line
    // keeps the place the form gave it.
    if (lineasDeMas() != antes) Dimensionar();
}

int BtnZK::lineasDeMas() const { return int(Label1->Caption().count(QLatin1Char('\n'))); }

int BtnZK::TipoBtn() {
    Dimensionar();
    return tipo_;
}

void BtnZK::setTipoBtn(int tipo) {
    tipo_ = tipo;
    Dibuja(0);
}

void BtnZK::ReadProperties(const Properties& p) {
    mostrarCaption(p.Caption);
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
                    Label1->setFontSize(btn_zk::kTamanoCaption);
                    break;
                case 1:
                    showPicture(prefijo + QLatin1Char('2'));
                    Timer2->setEnabled(true);
                    break;
                case 2:
                    // The pressed picture is the disabled one, and stays while the button's work runs:
                    // the caption keeps its size in it, as in every look.
                    showPicture(prefijo + QLatin1Char('3'));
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
        // A button disabled while it works keeps its caption at its size: the picture and the colour
        // say it is disabled.
        Label1->setFontSize(btn_zk::kTamanoCaption);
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
    // A caption of several lines gets a line's height more of picture and caption for each.
    const int masLineas = lineasDeMas();
    if (masLineas > 0) {
        Label1->setHeight(Label1->Height() + 225 * masLineas);
        Image1->setHeight(Image1->Height() + 225 * masLineas);
    }
    dimensionado_ = true;
    ajustarAlDibujo();
}

void BtnZK::Timer2_Timer() {
    const QString prefijo = btn_zk::prefijo(tipo_);
    if (tipo_ == 0) Label1->setForeColor(btn_zk::kBlanco);
    if (!prefijo.isEmpty()) {
        showPicture(prefijo + QLatin1Char('1'));
        Label1->setFontSize(btn_zk::kTamanoCaption);
    }
    hover_ = false;
    redrawImage();
    Timer2->setEnabled(false);
}
