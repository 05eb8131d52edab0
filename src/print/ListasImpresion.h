#pragma once
// The parameter names the F22's print layouts declare and their loaders know, in matching order, and
// the back-page parts of the print-and-export dialog.
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

// The front page's names (the layout IMPFORM22_2022.rpt).
const QStringList& nombresAnverso();
// The front page's names as the dialog's report control takes them, one entry per name, entry 0 first.
const QStringList& entradasControlAnverso();

// One back-page part: its tick, the first box it covers, its caption, layout, PDF file and
// the names of its layout.
struct ParteRecuadro {
    int indice;  // Check1 index, 4 to 22
    int recuadro;
    QString caption;
    QString reporte;
    QString pdf;
    QStringList nombres;
};
const std::vector<ParteRecuadro>& partesRecuadros();

}  // namespace print
