#pragma once
// Builds a print layout from a list of parameter names and their labels: identification in the page
// header, every other name as one row (label, code, value) in its section, in list order. The rows
// run down as many columns as they need, up to three, so that each section fits one legal page; a
// list that does not fit fails, naming it.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/reports/Layout.h"

namespace print {

struct Rotulado {
    QString nombre;    // the parameter
    QString etiqueta;  // the label printed left of its value
    QString codigo;    // the code shown between label and value ("" none)
    int seccion = 1;   // 0 the page header, 1.. the sections
};

struct PlanLayout {
    QString lista;          // the list's name, for the failure ("VRD_R7.rpt")
    QString titulo;         // the header's title
    QStringList secciones;  // the body sections' names, in order
    bool seccionesCondicionadas =
        false;  // each section shown by the parameter of its own name, on a page of its own
    std::vector<Rotulado> filas;
};

std::optional<platform::reports::Layout> generaLayout(const PlanLayout& plan, QString* error);

}  // namespace print
