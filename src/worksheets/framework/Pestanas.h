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

// A tab of a declared tab control: its caption and the number of its frame, which the captions,
// boxes, buttons, choices and nested tab controls standing on it name as their `marco`.
struct Pestana {
    const char* caption;  // UTF-8
    int marco;
    const char* captionMarco = nullptr;  // the frame's own caption (UTF-8); nullptr: none
};

// A tab control the window declares: the frame makes the strip and one frame per tab (the control
// array `nombreMarcos`, indexed from 0 in tab order, at `lugarMarcos` on the strip), and puts on
// each frame what names it. A strip standing on another's tab frame is a nested tab control; it is
// declared after the strip that holds it.
struct DeclaracionPestanas {
    const char* nombre;            // "SSTab1"
    platform::forms::Twips lugar;  // on the frame it stands on
    std::vector<Pestana> pestanas = {};
    platform::forms::Twips lugarMarcos;  // each tab's frame, on the strip
    const char* nombreMarcos = "Frame1";
    int marco = 0;  // where the strip stands: 0 the window's content, or a tab's frame number
};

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
    platform::forms::TabStrip& tira() const { return tabs_; }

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
