/*
 * Keeps one content widget per tab and shows only the selected tab's. Clicks and code selections
 * both end in the same visibility pass; a flag raised around code changes keeps the worksheet's
 * handler for the user's own, and the last tab is remembered so the handler can be told which was
 * left.
 */
#include "worksheets/framework/Pestanas.h"

#include <QTabBar>

namespace worksheets {

Pestanas::Pestanas(platform::forms::TabStrip& tabs) : tabs_(tabs) {
    tabs_.Click = [this] {
        mostrarContenido();
        // The remembered tab is updated before the handler runs, so a selection made inside it
        // starts from current state; clicking the same tab again reports nothing.
        const int anterior = anterior_;
        anterior_ = actual();
        if (!porCodigo_ && AlCambiar && anterior != anterior_) AlCambiar(anterior);
    };
}

int Pestanas::agregar(const QString& caption, QWidget* contenido) {
    const int i = int(contenidos_.size());
    // Stored before the strip gets the tab, so a Click raised by Add already finds this content.
    contenidos_.push_back(contenido);
    porCodigo_ = true;
    tabs_.Add(QStringLiteral("T%1").arg(i), caption);
    porCodigo_ = false;
    if (anterior_ < 0 && actual() >= 0) anterior_ = actual();
    mostrarContenido();
    return i;
}

std::vector<platform::forms::Frame*> Pestanas::agregarMarcos(const std::vector<const char*>& captions,
                                                             const platform::forms::Twips& lugar,
                                                             const char* nombre) {
    std::vector<platform::forms::Frame*> marcos;
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* m = platform::forms::poner<platform::forms::Frame>(&tabs_, nombre, lugar);
        m->setIndex(int(i));
        agregar(QString::fromUtf8(captions[i]), m);
        marcos.push_back(m);
    }
    return marcos;
}

void Pestanas::seleccionar(int i) {
    if (i < 0 || i >= cantidad() || i == actual()) return;
    porCodigo_ = true;
    // The strip counts from 1: tab 2 here is its 3.
    tabs_.setSelectedIndex(i + 1);
    porCodigo_ = false;
    anterior_ = actual();
    mostrarContenido();
}

void Pestanas::setSeleccionable(int i, bool b) {
    // A disabled tab of the bar cannot be chosen by click or key; its content stays as it is.
    tabs_.tabBar()->setTabEnabled(i, b);
}

bool Pestanas::seleccionable(int i) const { return tabs_.tabBar()->isTabEnabled(i); }

void Pestanas::setContenidoHabilitado(int i, bool habilitado) {
    if (QWidget* c = contenidos_[size_t(i)]) c->setEnabled(habilitado);
}

void Pestanas::mostrarContenido() {
    const int a = actual();
    // With no tab selected (-1) every content is hidden; null contents are skipped.
    for (int i = 0; i < cantidad(); ++i)
        if (QWidget* c = contenidos_[size_t(i)]) c->setVisible(i == a);
}

}  // namespace worksheets
