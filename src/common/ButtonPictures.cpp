/*
 * Draws the button faces in code and hands them out by key. The first call to picture draws the
 * whole table, which then stays in memory for the rest of the program, so that call has to come
 * after the Qt application object exists, as QPixmap needs it. The number ending a key is the
 * look: the small button shows 1 as normal, 2 under the pointer and 3 when pressed or disabled.
 */
#include "common/ButtonPictures.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace button_pictures {

namespace {

// A button face: a vertical gradient (flat when both colours are equal) inside a 1-pixel frame.
QPixmap cara(int ancho, int alto, const QColor& arriba, const QColor& abajo, const QColor& marco) {
    QPixmap pm(ancho, alto);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, alto);
    g.setColorAt(0, arriba);
    g.setColorAt(1, abajo);
    p.fillRect(QRect(0, 0, ancho, alto), g);
    p.setPen(marco);
    // A one-pixel outline reaches one pixel past the given size, hence the -1: a width of 86 gives
    // 85 here and covers columns 0 to 85.
    p.drawRect(QRect(0, 0, ancho - 1, alto - 1));
    return pm;
}

// The calculator symbol of the calculator button: a grey body with an orange display and keys, on a
// tile of the given colour, with an optional frame.
QPixmap calculadora(const QColor& fondo, const QColor& marco) {
    QPixmap pm(24, 24);
    pm.fill(fondo);
    QPainter p(&pm);
    // A frame in the tile's own colour does not show, which is how a caller asks for none.
    p.setPen(marco);
    p.drawRect(QRect(0, 0, 23, 23));
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRect(6, 3, 12, 18));
    // Without a pen, a rectangle fills exactly its given size, which the small shapes below depend
    // on.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 140, 0));
    p.drawRect(QRect(8, 5, 9, 4));
    p.setBrush(QColor(235, 235, 235));
    // Keys of 2 by 2 pixels every 3 pixels: columns start at 8, 11 and 14, rows at 11, 14 and 17,
    // so the last one ends at 15, 18, inside the body's outline at 18, 21.
    for (int fila = 0; fila < 3; ++fila)
        for (int col = 0; col < 3; ++col) p.drawRect(QRect(8 + col * 3, 11 + fila * 3, 2, 2));
    return pm;
}

// Sizes are in pixels and must agree with the twips the buttons use, since a button shrinks or
// grows to its picture box. The G2Tipo and Tipo faces repeat the GTipo colours at other widths.
QHash<QString, QPixmap> dibujar() {
    QHash<QString, QPixmap> m;
    const QColor grisMarco(128, 128, 128);
    m.insert(QStringLiteral("NTipo_1"), cara(86, 24, QColor(255, 170, 60), QColor(230, 110, 0), grisMarco));
    m.insert(QStringLiteral("NTipo_2"),
             cara(86, 24, QColor(255, 190, 100), QColor(255, 190, 100), grisMarco));
    m.insert(QStringLiteral("NTipo_3"), cara(86, 24, QColor(210, 100, 0), QColor(170, 70, 0), grisMarco));
    m.insert(QStringLiteral("PTipo_1"),
             cara(86, 24, QColor(250, 250, 250), QColor(225, 225, 225), grisMarco));
    m.insert(QStringLiteral("PTipo_2"),
             cara(86, 24, QColor(255, 255, 255), QColor(238, 238, 238), grisMarco));
    m.insert(QStringLiteral("PTipo_3"),
             cara(86, 24, QColor(235, 235, 235), QColor(235, 235, 235), grisMarco));
    m.insert(QStringLiteral("GTipo_1"), cara(86, 24, QColor(110, 110, 110), QColor(60, 60, 60), grisMarco));
    m.insert(QStringLiteral("GTipo_2"),
             cara(86, 24, QColor(150, 150, 150), QColor(100, 100, 100), grisMarco));
    m.insert(QStringLiteral("GTipo_3"),
             cara(86, 24, QColor(120, 120, 120), QColor(120, 120, 120), grisMarco));
    m.insert(QStringLiteral("G2Tipo_1"), cara(120, 24, QColor(110, 110, 110), QColor(60, 60, 60), grisMarco));
    m.insert(QStringLiteral("G2Tipo_2"),
             cara(120, 24, QColor(150, 150, 150), QColor(100, 100, 100), grisMarco));
    m.insert(QStringLiteral("G2Tipo_3"),
             cara(120, 24, QColor(120, 120, 120), QColor(120, 120, 120), grisMarco));
    m.insert(QStringLiteral("Tipo_1"), cara(24, 24, QColor(110, 110, 110), QColor(60, 60, 60), grisMarco));
    m.insert(QStringLiteral("Tipo_2"), cara(24, 24, QColor(150, 150, 150), QColor(100, 100, 100), grisMarco));
    m.insert(QStringLiteral("Tipo_3"), cara(24, 24, QColor(120, 120, 120), QColor(120, 120, 120), grisMarco));
    m.insert(QStringLiteral("CTipo_1"), calculadora(QColor(215, 215, 215), QColor(215, 215, 215)));
    m.insert(QStringLiteral("CTipo_2"), calculadora(Qt::white, Qt::white));
    m.insert(QStringLiteral("CTipo_3"), calculadora(Qt::white, QColor(255, 140, 0)));
    return m;
}

const QHash<QString, QPixmap>& todas() {
    static const QHash<QString, QPixmap> m = dibujar();
    return m;
}

}  // namespace

// value() returns an empty pixmap for a key that is not there and leaves the table as it was.
QPixmap picture(const QString& key) { return todas().value(key); }

const QStringList& largeKeys() {
    static const QStringList k{"NTipo_1", "NTipo_2", "NTipo_3", "PTipo_1",  "PTipo_2",  "PTipo_3",
                               "GTipo_1", "GTipo_2", "GTipo_3", "G2Tipo_1", "G2Tipo_2", "G2Tipo_3"};
    return k;
}

// Each name must match one inserted in dibujar, letter for letter; a mismatch would put a null
// pixmap in the button's image list.
const QStringList& smallKeys() {
    static const QStringList k{"Tipo_1", "Tipo_2", "Tipo_3", "CTipo_1", "CTipo_2", "CTipo_3"};
    return k;
}

}  // namespace button_pictures
