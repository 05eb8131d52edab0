#pragma once
// The tabs of a worksheet, over the TabStrip of the forms layer: each tab shows its own content (a
// frame, which may hold another tab control), a tab can be kept out of reach (it cannot be selected;
// its content is still loaded, computed and saved) or show its content disabled, and the change
// handler receives the tab that was left. A selection made by code runs no handler: a worksheet
// that relies on its handler after a code selection calls it itself.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/forms/Colocar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TabStrip.h"

namespace worksheets {

class Pestanas {
public:
    explicit Pestanas(platform::forms::TabStrip& tabs);

    // Adds a tab (0-based index answered) whose content shows only while it is selected.
    int agregar(const QString& caption, QWidget* contenido);
    // One frame per caption, made on the tab strip at `lugar` and added as that tab's content: the
    // frames form the control array `nombre`, indexes from 0 in the order of the tabs.
    std::vector<platform::forms::Frame*> agregarMarcos(const std::vector<const char*>& captions,
                                                       const platform::forms::Twips& lugar,
                                                       const char* nombre = "Frame1");
    int cantidad() const { return int(contenidos_.size()); }
    // The selected tab, 0-based (-1 for none).
    int actual() const { return tabs_.SelectedIndex() - 1; }
    // Selects by code: no handler runs.
    void seleccionar(int i);
    void setSeleccionable(int i, bool seleccionable);
    bool seleccionable(int i) const;
    void setContenidoHabilitado(int i, bool habilitado);
    QWidget* contenido(int i) const { return contenidos_[size_t(i)]; }

    // The user changed the tab; the argument is the tab left (0-based).
    std::function<void(int anterior)> AlCambiar;

private:
    void mostrarContenido();

    platform::forms::TabStrip& tabs_;
    std::vector<QWidget*> contenidos_;
    int anterior_ = -1;
    bool porCodigo_ = false;
};

}  // namespace worksheets
