/*
 * Paints the program's icon in code at five sizes, 16 to 64 pixels, and gives the one shared
 * result to the application.
 */
#include "common/IconoPrograma.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace icono_programa {

// A blue sheet with the form's number, at one size.
QPixmap dibujo(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // The drawing's unit, a sixteenth of the side: at 48 pixels m is 3, so the sheet is 42 wide
    // with corners of radius 9.
    const qreal m = lado / 16.0;
    g.setPen(QPen(QColor(0x1F, 0x4E, 0x79), m));
    g.setBrush(QColor(0x2E, 0x75, 0xB6));
    g.drawRoundedRect(QRectF(m, m, lado - 2 * m, lado - 2 * m), 3 * m, 3 * m);
    g.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(qMax(6, lado * 9 / 16));
    g.setFont(f);
    g.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("22"));
    return p;
}

}  // namespace icono_programa

QIcon iconoPrograma() {
    // Built on the first call, which must follow the creation of the QApplication because pixmaps
    // need it.
    static const QIcon icono = [] {
        QIcon i;
        for (int lado : {16, 24, 32, 48, 64}) i.addPixmap(icono_programa::dibujo(lado));
        return i;
    }();
    return icono;
}

void instalaIconoPrograma() { QApplication::setWindowIcon(iconoPrograma()); }
