/*
 * Builds an error dialog with a short description and a detail box that the second button reveals
 * by making the form taller. The constructor creates the controls, Form_Load adjusts and centres
 * them, and closing goes through Unload, where the flag for an open error message is dropped.
 */
#include "common/frmMsg32.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStyle>
#include <cmath>

#include "common/GLMSG32.h"

frmMsg32::frmMsg32(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("frmMsg32"));
    setCaption(QStringLiteral("Mensaje de Error"));
    setWidth(6495);
    setHeight(AltoContraido);
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxCritical,
                                             QStyle::SP_MessageBoxWarning};
    // The three icons share one spot, so only one is meant to be seen at a time. Their index is
    // fixed by the array: 0 information, 1 critical, 2 warning.
    for (int i = 0; i < 3; ++i) {
        auto* img = imgIcon.add(i, new Image(this));
        img->Move(180, 120, 480, 480);
        img->setPicture(QApplication::style()->standardIcon(iconos[i]).pixmap(32, 32));
    }
    txtDescrip = new TextBox(this);
    txtDescrip->setObjectName(QStringLiteral("txtDescrip"));
    txtDescrip->Move(840, 120, 5400, 900);
    txtDescrip->setLocked(true);
    txtDescrip->setFrame(false);
    cmdOk = new CommandButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setCaption(QStringLiteral("&Cerrar"));
    cmdOk->Move(3480, 1080, 1275, 375);
    cmdOk->Click = [this] { cmdOk_Click(); };
    cmdAdv = new CommandButton(this);
    cmdAdv->setObjectName(QStringLiteral("cmdAdv"));
    cmdAdv->setCaption(QStringLiteral("&Detalle>>"));
    cmdAdv->Move(4920, 1080, 1275, 375);
    cmdAdv->Click = [this] { cmdAdv_Click(); };
    // Below the collapsed height: seen only when the dialog is expanded.
    txtAdv = new QPlainTextEdit(this);
    txtAdv->setObjectName(QStringLiteral("txtAdv"));
    txtAdv->setReadOnly(true);
    // A plain Qt widget takes pixels, hence the conversions. Its top at 1620 lies under the
    // buttons, which end at 1080 + 375 = 1455.
    txtAdv->setGeometry(platform::forms::toPixels(120), platform::forms::toPixels(1620),
                        platform::forms::toPixels(6120), platform::forms::toPixels(1900));
}

void frmMsg32::Form_Load() {
    for (int i = 0; i < 3; ++i) imgIcon(i).setTop(120);
    // Without a frame and in the form's own colour, the locked box reads like a label.
    txtDescrip->setBackColor(BackColor());
    fseCenterForm(*this);
}

void frmMsg32::Form_Unload(int& Cancel) {
    (void)Cancel;
    // Cleared here and not in cmdOk_Click, so an unload started elsewhere clears it too.
    gMensajeErrorAbierto = false;
}

void frmMsg32::cmdOk_Click() { Unload(); }

void frmMsg32::cmdAdv_Click() {
    // The height itself tells the state: 4000 to 4100 counts as expanded. AltoExpandido must stay
    // in that band, or a second click would expand again instead of collapsing.
    if (Height() < 4000 || Height() > 4100) {
        setHeight(AltoExpandido);
        cmdAdv->setCaption(QStringLiteral("<<&Detalle"));
    } else {
        setHeight(AltoContraido);
        cmdAdv->setCaption(QStringLiteral("&Detalle>>"));
    }
    update();
}

void frmMsg32::fseCenterForm(platform::forms::Form& frm) {
    using platform::forms::Screen::Height;
    using platform::forms::Screen::Width;
    // The rounding of the screen height is the language's: halves to the even number.
    const long long alto = static_cast<long long>(std::nearbyint(Height() * 1.05));
    // The 1.05 factor sets the form slightly below the true centre. For a screen 11520 high and a
    // form 2000 high, alto is 12096 and the top 6048 - 1000 = 5048, against 4760 when centred
    // exactly.
    frm.setTop(int(alto / 2 - frm.Height() / 2));
    frm.setLeft(Width() / 2 - frm.Width() / 2);
}
