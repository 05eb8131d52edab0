#include "common/OrdenLectura.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace orden_lectura_detail {

using platform::forms::ControlBase;
using platform::forms::Form;
using platform::forms::TextBox;

// A box Tab stops at and a user can type into, on screen now.
bool tecleable(const ControlBase& c, const Form& f) {
    const auto* t = dynamic_cast<const TextBox*>(&c);
    if (!t || t->Locked() || !c.TabStop()) return false;
    const QWidget* w = c.widget();
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&f);
}

struct Caja {
    ControlBase* control;
    QRect lugar;  // in the form's coordinates
    bool tecleable = false;
};

// Boxes whose widths share less than this (pixels: a rounding of their places) stand side by side.
constexpr int kSolape = 3;

bool solapanEnAncho(const QRect& a, const QRect& b) {
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1 > kSolape;
}

// A column: boxes standing over one another, one under the other with no more than a few boxes'
// height between them.
struct Columna {
    std::vector<Caja> cajas;
    QRect lugar;
    int banda = 0;
};

// Reading order: the boxes gathered in columns; the columns whose heights overlap make a band, and the
// bands go from top to bottom, each its columns from left to right, each column from top to bottom.
// So a table is read column by column, and a block of boxes below another (a second table, a last row
// of totals) only after it.
// The steps of a Tab cycle through the boxes that go back: neither lower on the screen nor into a
// column to the right. An order that goes down the screen has one, from its last box to its first.
int vuelveAtras(const std::vector<Caja>& cajas) {
    int atras = 0;
    for (size_t k = 0; k < cajas.size(); ++k) {
        const QRect& a = cajas[k].lugar;
        const QRect& b = cajas[(k + 1) % cajas.size()].lugar;
        const bool abajo = b.top() > a.top();
        const bool derecha = !solapanEnAncho(a, b) && b.left() > a.left();
        if (!abajo && !derecha) ++atras;
    }
    return atras;
}

std::vector<Caja> ordenarPorLectura(std::vector<Caja> cajas) {
    std::stable_sort(cajas.begin(), cajas.end(), [](const Caja& a, const Caja& b) {
        return a.lugar.top() != b.lugar.top() ? a.lugar.top() < b.lugar.top()
                                              : a.lugar.left() < b.lugar.left();
    });
    std::vector<int> altos;
    for (const Caja& c : cajas) altos.push_back(c.lugar.height());
    std::nth_element(altos.begin(), altos.begin() + altos.size() / 2, altos.end());
    // A missing row of boxes (one row of a register) still keeps a column whole.
    const int hueco = 4 * std::max(altos[altos.size() / 2], 10);
    std::vector<Columna> columnas;
    for (const Caja& c : cajas) {
        Columna* elegida = nullptr;
        for (Columna& col : columnas) {
            const QRect& ultima = col.cajas.back().lugar;
            if (solapanEnAncho(ultima, c.lugar) && c.lugar.top() > ultima.top() &&
                c.lugar.top() - ultima.bottom() <= hueco &&
                (!elegida || col.lugar.bottom() > elegida->lugar.bottom()))
                elegida = &col;
        }
        if (!elegida) {
            columnas.push_back({{}, c.lugar});
            elegida = &columnas.back();
        }
        elegida->cajas.push_back(c);
        elegida->lugar = elegida->lugar.united(c.lugar);
    }
    // Bands: columns whose heights overlap, joined until none overlaps another band.
    std::stable_sort(columnas.begin(), columnas.end(),
                     [](const Columna& a, const Columna& b) { return a.lugar.top() < b.lugar.top(); });
    int banda = -1;
    int fondo = 0;
    for (Columna& col : columnas) {
        if (banda < 0 || col.lugar.top() > fondo) {
            ++banda;
            fondo = col.lugar.bottom();
        } else {
            fondo = std::max(fondo, col.lugar.bottom());
        }
        col.banda = banda;
    }
    std::stable_sort(columnas.begin(), columnas.end(), [](const Columna& a, const Columna& b) {
        if (a.banda != b.banda) return a.banda < b.banda;
        if (a.lugar.left() != b.lugar.left()) return a.lugar.left() < b.lugar.left();
        return a.lugar.top() < b.lugar.top();
    });
    std::vector<Caja> orden;
    for (const Columna& col : columnas) orden.insert(orden.end(), col.cajas.begin(), col.cajas.end());
    return orden;
}

}  // namespace orden_lectura_detail

namespace old = orden_lectura_detail;

void ordenarCajasPorLectura(platform::forms::Form& f) {
    using platform::forms::ControlBase;
    // The form's own tab order, as it applies it.
    std::vector<ControlBase*> controles;
    for (ControlBase* c : f.Controls())
        if (c->focusable()) controles.push_back(c);
    std::stable_sort(controles.begin(), controles.end(),
                     [](ControlBase* a, ControlBase* b) { return a->TabIndex() < b->TabIndex(); });
    // The columns and blocks are those of every box on screen, the locked ones too (a computed total
    // in a column keeps it one column); only the typed boxes move.
    std::vector<size_t> lugares;
    std::vector<old::Caja> cajas;
    for (size_t i = 0; i < controles.size(); ++i) {
        ControlBase* c = controles[i];
        QWidget* w = c->widget();
        if (!dynamic_cast<platform::forms::TextBox*>(c) || !w->isVisibleTo(&f)) continue;
        const bool tecleable = old::tecleable(*c, f);
        if (tecleable) lugares.push_back(i);
        cajas.push_back({c, QRect(w->mapTo(&f, QPoint(0, 0)), w->size()), tecleable});
    }
    if (lugares.size() < 2) return;
    std::vector<old::Caja> todas = cajas;
    std::erase_if(cajas, [](const old::Caja& c) { return !c.tecleable; });
    // A form's own order that already goes down the screen (a table row by row) is kept; one that goes
    // back up or left anywhere but from its last box to its first takes the reading order.
    if (old::vuelveAtras(cajas) > 1) {
        cajas = old::ordenarPorLectura(std::move(todas));
        std::erase_if(cajas, [](const old::Caja& c) { return !c.tecleable; });
    }
    for (size_t k = 0; k < lugares.size(); ++k) controles[lugares[k]] = cajas[k].control;
    for (size_t i = 1; i < controles.size(); ++i)
        QWidget::setTabOrder(controles[i - 1]->widget(), controles[i]->widget());
}

OrdenDeLectura::OrdenDeLectura(platform::forms::Form& f) : QObject(&f), forma_(f) {
    f.installEventFilter(this);
    vigilar();
}

void OrdenDeLectura::vigilar() {
    for (platform::forms::ControlBase* c : forma_.Controls())
        if (c->focusable()) {
            c->widget()->removeEventFilter(this);
            c->widget()->installEventFilter(this);
        }
}

bool OrdenDeLectura::eventFilter(QObject* objeto, QEvent* evento) {
    // Shown: the controls its load made are watched too.
    if (objeto == &forma_ && evento->type() == QEvent::Show) vigilar();
    bool ordenar = evento->type() == QEvent::FocusIn;
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        ordenar = (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
                  !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    if (ordenar && forma_.Loaded()) ordenarCajasPorLectura(forma_);
    return QObject::eventFilter(objeto, evento);
}
