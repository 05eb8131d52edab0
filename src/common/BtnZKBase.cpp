#include "common/BtnZKBase.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include "common/ButtonPictures.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ImageList.h"

using namespace platform::forms;

namespace btn_zk_base {
constexpr long kBlanco = 0xFFFFFF;

// The focus frame: a dotted rectangle drawn over the button's picture, letting clicks through.
class MarcoFoco : public QWidget {
public:
    explicit MarcoFoco(QWidget* boton) : QWidget(boton) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        g.setPen(pen);
        g.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};
}  // namespace btn_zk_base

BtnZKBase::BtnZKBase(QWidget* parent, const Diseno& diseno) : Control<QWidget>(parent) {
    setFocusPolicy(Qt::StrongFocus);
    ImageList1 = new ImageList(this);
    for (const QString& key : diseno.pictureKeys) ImageList1->Add(key, button_pictures::picture(key));

    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->Move(diseno.image.x(), diseno.image.y(), diseno.image.width(), diseno.image.height());
    if (diseno.stretch) Image1->setStretch(true);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);

    Label1 = new Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->Move(diseno.label.x(), diseno.label.y(), diseno.label.width(), diseno.label.height());
    Label1->setAlignment(vbCenter);
    Label1->setFontName(QStringLiteral("Arial"));
    Label1->setFontBold(true);
    Label1->setFontSize(diseno.fontSize);
    Label1->setForeColor(btn_zk_base::kBlanco);
    Label1->setCaption(diseno.caption);
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    Label1->Click = [this] { Label1_Click(); };

    Timer2 = new Timer(this);
    Timer2->setEnabled(false);
    Timer2->setInterval(diseno.hoverInterval);
    Timer2->OnTimer = [this] { Timer2_Timer(); };
}

BtnZKBase::~BtnZKBase() {
    Timer2->OnTimer = nullptr;
    Label1->Click = nullptr;
}

QString BtnZKBase::Caption() const { return accessKey_.isNull() ? Label1->Caption() : caption_; }

QChar BtnZKBase::AccessKey() const {
    return accessKey_.isNull() ? platform::forms::teclaDeAcceso(Label1->Caption()) : accessKey_;
}

void BtnZKBase::setAccessKey(QChar letra) {
    const QString caption = Caption();
    accessKey_ = letra;
    mostrarCaption(caption);
}

void BtnZKBase::mostrarCaption(const QString& caption) {
    caption_ = caption;
    Label1->setCaption(accessKey_.isNull() ? caption
                                           : platform::forms::conTeclaDeAcceso(caption, accessKey_));
}

void BtnZKBase::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    Dibuja(0);
}

void BtnZKBase::Label1_MouseMove() {
    if (hover_) return;
    Dibuja(1);
    platform::forms::raiseEvent(MouseMove);
    hover_ = true;
}

void BtnZKBase::Label1_Click() {
    Dibuja(2);
    QPointer<BtnZKBase> self(this);
    platform::forms::raiseEvent(Click);
    // The pressed look ends as the hover look does, so a button that stays on screen (pressed by a
    // key, or clicked without a hover) shows its caption at its size again.
    if (self && isEnabled() && !Timer2->Enabled()) Timer2->setEnabled(true);
}

void BtnZKBase::ajustarAlDibujo() {
    if (Width() != Image1->Width() || Height() != Image1->Height())
        QWidget::resize(Image1->width(), Image1->height());
}

void BtnZKBase::showPicture(const QString& key) {
    pictureKey_ = key;
    Image1->setPicture(ImageList1->ListImages(key).Picture);
}

// The picture is redrawn by the next paint of the picture alone, so a redraw never comes back here.
void BtnZKBase::redrawImage() { Image1->update(); }

bool BtnZKBase::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseMove) Label1_MouseMove();
    if (watched == Label1 && e->type() == QEvent::Shortcut) {
        // The caption's access key presses the button, as Alt and a command button's letter do; a
        // letter that another control of the window shares only moves the focus, so the user
        // chooses with the next press.
        if (focusPolicy() != Qt::NoFocus) setFocus(Qt::ShortcutFocusReason);
        if (!static_cast<QShortcutEvent*>(e)->isAmbiguous() && isEnabled()) press();
        return true;
    }
    return Control<QWidget>::eventFilter(watched, e);
}

// The button reads its look at each showing of the control, the first one included.
void BtnZKBase::showEvent(QShowEvent* e) {
    Control<QWidget>::showEvent(e);
    Dibuja(0);
}

void BtnZKBase::resizeEvent(QResizeEvent* e) {
    Control<QWidget>::resizeEvent(e);
    if (!dimensionado_) Dimensionar();
}

// A press or release on the control outside its picture and caption is no event of the button.
void BtnZKBase::focusInEvent(QFocusEvent* e) {
    Control<QWidget>::focusInEvent(e);
    if (!marcoFoco_) marcoFoco_ = new btn_zk_base::MarcoFoco(this);
    // Inside the picture, a little within its edge.
    marcoFoco_->setGeometry(Image1->geometry().adjusted(3, 3, -3, -3));
    marcoFoco_->raise();
    marcoFoco_->show();
}

void BtnZKBase::focusOutEvent(QFocusEvent* e) {
    Control<QWidget>::focusOutEvent(e);
    if (marcoFoco_) marcoFoco_->hide();
}

void BtnZKBase::mousePressEvent(QMouseEvent* e) { QWidget::mousePressEvent(e); }
void BtnZKBase::mouseReleaseEvent(QMouseEvent* e) { QWidget::mouseReleaseEvent(e); }
