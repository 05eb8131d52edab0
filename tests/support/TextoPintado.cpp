#include "support/TextoPintado.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "platform/forms/Controls.h"

namespace testsupport {
namespace texto_pintado_detail {

// The first and last column of `zona` that hold ink: a pixel whose colour stands apart from the
// ground (the zone's commonest colour); {-1, -1} for none.
std::pair<int, int> columnasConTinta(const QImage& imagen, const QRect& zona) {
    std::map<QRgb, int> cuenta;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x) ++cuenta[imagen.pixel(x, y)];
    QRgb fondo = 0;
    int veces = -1;
    for (const auto& [color, n] : cuenta)
        if (n > veces) {
            fondo = color;
            veces = n;
        }
    const auto tinta = [fondo](QRgb c) {
        return std::abs(qRed(c) - qRed(fondo)) + std::abs(qGreen(c) - qGreen(fondo)) +
                   std::abs(qBlue(c) - qBlue(fondo)) >
               96;
    };
    std::pair<int, int> out{-1, -1};
    for (int x = zona.left(); x <= zona.right(); ++x)
        for (int y = zona.top(); y <= zona.bottom(); ++y)
            if (tinta(imagen.pixel(x, y))) {
                if (out.first < 0) out.first = x;
                out.second = x;
                break;
            }
    return out;
}

}  // namespace texto_pintado_detail

int pixelesCortados(platform::forms::TextBox& caja) {
    using texto_pintado_detail::columnasConTinta;
    const QString texto = caja.displayText();
    if (texto.isEmpty() || caja.width() <= 6 || caja.height() <= 6) return 0;
    QImage pintada(caja.size(), QImage::Format_RGB32);
    pintada.fill(Qt::white);
    caja.render(&pintada, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // The frame's lines lie within its three outer pixels.
    const auto [desde, hasta] = columnasConTinta(pintada, caja.rect().adjusted(3, 3, -3, -3));
    const QPalette::ColorGroup grupo = caja.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QFontMetrics fm(caja.font());
    QImage entera(fm.horizontalAdvance(texto) + 20, fm.height() + 8, QImage::Format_RGB32);
    entera.fill(caja.palette().color(grupo, QPalette::Base));
    {
        QPainter p(&entera);
        p.setFont(caja.font());
        p.setPen(caja.palette().color(grupo, QPalette::Text));
        p.drawText(10, 4 + fm.ascent(), texto);
    }
    const auto [desdeEntera, hastaEntera] = columnasConTinta(entera, entera.rect());
    // A button inside the box (the opener's "•••") is drawn over the text: what lies under it is not
    // seen, though the box alone paints it.
    int tapada = caja.width();
    for (const QWidget* b : caja.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (b->isVisibleTo(&caja)) tapada = std::min(tapada, b->x());
    const int vista = desde < 0 ? 0 : std::max(0, std::min(hasta, tapada - 1) - desde + 1);
    // A pixel either way is the glyphs' edge falling on another fraction of a pixel.
    return std::max(0, (hastaEntera - desdeEntera + 1) - vista - 1);
}

}  // namespace testsupport
