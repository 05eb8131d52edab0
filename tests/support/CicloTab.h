#pragma once
// The Tab cycle of a shown form walked key by key, as the user walks it.
#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "support/CadenaTab.h"
#include "support/FormDriver.h"

namespace testsupport {

// What the Tab cycle of a window misses: every shown, enabled control that takes Tab (boxes, grids,
// checks, lists, buttons; an option group once: on its selected option when that one is shown and
// enabled, otherwise on any of its shown, enabled options) must be reached walking Tab from the
// control the window opened on, and the walk must come back to it.
inline QStringList faltasDelCicloTab(platform::forms::Form& f, testsupport::FormDriver& d) {
    using platform::forms::ControlBase;
    using platform::forms::FlexGrid;
    using platform::forms::OptionButton;
    std::vector<ControlBase*> esperados;
    for (ControlBase* c : f.Controls()) {
        QWidget* w = c->widget();
        // An option of a group that is not its Tab stop still counts: its group must be reached.
        if (c->focusable() && c->TabStop() && w->isVisibleTo(&f) && w->isEnabled() &&
            ((w->focusPolicy() & Qt::TabFocus) || dynamic_cast<OptionButton*>(c)))
            esperados.push_back(c);
    }
    ControlBase* inicio = ControlBase::of(d.focused());
    std::vector<ControlBase*> vistos;
    bool vuelve = false;
    // Tab in a grid's editor goes along the row's cells (each cell two steps: the grid, its editor)
    // before it leaves the grid: the walk has room for a whole row of every grid.
    int celdas = 0;
    for (ControlBase* c : f.Controls())
        if (auto* g = dynamic_cast<FlexGrid*>(c)) celdas += g->Cols();
    const int pasos = int(esperados.size()) * 2 + 6 + celdas * 2;
    for (int i = 0; i < pasos && f.isVisible(); ++i) {
        d.pressTab();
        ControlBase* c = ControlBase::of(d.focused());
        if (c && std::find(vistos.begin(), vistos.end(), c) == vistos.end()) vistos.push_back(c);
        if (c == inicio) vuelve = true;
    }
    if (!f.isVisible()) return {QStringLiteral("closed by Tab")};
    const auto visto = [&](ControlBase* c) {
        return std::find(vistos.begin(), vistos.end(), c) != vistos.end();
    };
    QStringList faltas;
    for (ControlBase* c : esperados) {
        if (visto(c)) continue;
        if (auto* o = dynamic_cast<OptionButton*>(c)) {
            // The group is the options of one container: its selected one stands for it.
            bool grupoVisto = false, haySeleccion = false;
            for (ControlBase* otro : esperados)
                if (auto* p = dynamic_cast<OptionButton*>(otro);
                    p && p->parentWidget() == o->parentWidget()) {
                    haySeleccion = haySeleccion || p->isChecked();
                    grupoVisto = grupoVisto || visto(p);
                }
            if (haySeleccion ? !o->isChecked() : grupoVisto) continue;
        }
        faltas << nombreEnTab(*c);
    }
    if (!vuelve)
        faltas << QStringLiteral("(does not come back to %1)")
                      .arg(inicio ? nombreEnTab(*inicio) : QStringLiteral("nothing"));
    return faltas;
}

}  // namespace testsupport
