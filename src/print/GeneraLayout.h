#pragma once
// Builds a print layout on one legal page per section: the page header identifies the form (title,
// page number, then the identification as captioned cells), and each section shows first its
// windows, each a copy of a page window scaled to the page's width under the window's title, then
// its remaining rows (caption, code, value) down as many columns as they need, up to three. A
// caption wraps over as many text rows as it needs and is never cut. A section that does not fit one
// legal page fails, naming the list.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/reports/Layout.h"

namespace print {

struct Rotulado {
    QString nombre;            // the parameter
    QString etiqueta;          // the caption printed left of its value
    QString codigo;            // the code shown between caption and value ("" none)
    int seccion = 1;           // 0 the page header, 1.. the sections
    bool oculto = false;       // declared, not printed (a header parameter another one already shows)
    bool blancoSiCero = true;  // with a code: the value "0" prints nothing (an empty box)
};

// A page window as the section shows it: its title, its inside size and its items in its own twips
// (positions from its top left corner); the generator scales it to the page's width.
struct Ventana {
    QString titulo;
    int ancho = 0, alto = 0;
    std::vector<platform::reports::Item> items;
};

struct PlanLayout {
    QString lista;          // the list's name, for the failure ("VRD_R7.rpt")
    QString titulo;         // the header's title
    QStringList secciones;  // the body sections' names, in order
    bool seccionesCondicionadas =
        false;  // each section shown by the parameter of its own name, on a page of its own
    std::vector<Rotulado> filas;
    std::vector<std::vector<Ventana>> ventanas;  // by section (may be shorter than secciones)
    double puntosFila = 6.5;                     // the rows' captions' size
};

// The height in twips that `texto` takes wrapped in `ancho` twips at `puntos` points (Arial), by a
// generous estimate of its characters' widths: the renderer prints smaller what still does not fit.
int altoTexto(const QString& texto, int ancho, double puntos);

// Items in the layouts' look, for whoever draws a window for them: a text (wrapped or on one line), a
// wrapped field, a box with a grey border (grey inside too when `gris`), a heading (bold, centred,
// wrapped on grey).
platform::reports::Item texto(int x, int y, int w, int h, const QString& t, double puntos,
                              bool negrita = false,
                              platform::reports::Alignment a = platform::reports::Alignment::Left,
                              bool envuelto = false);
platform::reports::Item campo(const QString& nombre, int x, int y, int w, int h, double puntos,
                              platform::reports::Alignment a);
platform::reports::Item caja(int x, int y, int w, int h, bool gris);
void encabezado(std::vector<platform::reports::Item>& items, int x, int y, int w, int h, const QString& t,
                double puntos);

// The width of a row's caption when the rows stand in `columnas` columns, and a row's least height.
int anchoRotulo(int columnas);
int altoFila();

std::optional<platform::reports::Layout> generaLayout(const PlanLayout& plan, QString* error);

}  // namespace print
