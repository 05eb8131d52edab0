#pragma once
// A fixed dialog as the user meets it, checked the same way for every family's dialogs: declared fixed
// through the form (BorderStyle), its title bar a close box without minimize or maximize, its size its
// own once shown (so no window manager offers a grip or a maximize), the inside it was designed with
// (or the frame's margin more, round a control designed on its edge), widened only for its caption, and widened again by a longer caption set while it is on screen, its
// size still its own. A dialog that fixed its size itself in its constructor cut a caption set later.
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <algorithm>

#include "platform/forms/Form.h"
#include "support/FormDriver.h"

namespace testsupport {

// What the shown form `f`, designed with an inside of `interior` twips, does otherwise than a fixed
// dialog: one line a fault, none when it behaves as one. Its caption is lengthened and put back; the
// window stays as wide as the longer caption made it.
inline QStringList faltasDeDialogoFijo(platform::forms::Form& f, QSize interior) {
    using namespace platform::forms;
    QStringList out;
    const auto fija = [&f] { return f.minimumSize() == f.size() && f.maximumSize() == f.size(); };
    const auto tamano = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    if (!f.isVisible()) return {QStringLiteral("not on screen")};
    if (f.BorderStyle() != vbFixedDialog) out << QStringLiteral("not declared a fixed dialog");
    if (!fija()) out << QStringLiteral("its size not kept: ") + tamano(f.minimumSize()) + QStringLiteral(" to ") +
                            tamano(f.maximumSize());
    const Qt::WindowFlags b = f.windowFlags();
    if (!b.testFlag(Qt::WindowCloseButtonHint)) out << QStringLiteral("no close box");
    if (b.testFlag(Qt::WindowMinimizeButtonHint) || b.testFlag(Qt::WindowMaximizeButtonHint))
        out << QStringLiteral("a minimize or maximize box");
    // The border a window manager's frame takes, as the program allows for it before one is known.
    const int marco = toPixels(120);
    const int area = f.screen()->availableGeometry().width();
    const int titulo = anchoParaTitulo(f.Caption(), area);
    if (f.width() + marco < titulo) out << QStringLiteral("caption cut");
    // Its designed inside, widened for its caption; a control designed nearer its right edge or its
    // foot than the frame's margin (60 twips) grows it by that much at most.
    const QSize esperado(std::max(toPixels(interior.width()), titulo - marco), toPixels(interior.height()));
    const QSize holgura(toPixels(60), toPixels(60));
    if (f.width() < esperado.width() || f.height() < esperado.height() ||
        f.width() > esperado.width() + holgura.width() || f.height() > esperado.height() + holgura.height())
        out << QStringLiteral("size ") + tamano(f.size()) + QStringLiteral(", not ") + tamano(esperado);
    // A caption set on show that needs more room than the window has.
    const QString antes = f.Caption();
    QString largo = antes;
    while (anchoParaTitulo(largo, area) <= f.width() + marco && anchoParaTitulo(largo, area) < area)
        largo += QStringLiteral(" y del Impuesto Adicional");
    f.setCaption(largo);
    FormDriver::settle();
    if (f.width() + marco < anchoParaTitulo(largo, area)) out << QStringLiteral("a caption set on show cut");
    if (!fija()) out << QStringLiteral("its size not kept after a caption set on show");
    f.setCaption(antes);
    return out;
}

}  // namespace testsupport
