/*
 * Turns a plan of captioned rows and page windows into a report layout measured in twips.
 * generaLayout builds the page header first, because the height it returns through a pointer fixes
 * the room left for each section. It then fills the sections in plan order: scaled windows on top,
 * and below them the section's rows in one to three columns. Row heights come from an estimate of
 * wrapped text, not from real font metrics. The first section that does not fit ends the work with
 * no layout.
 */
#include "print/GeneraLayout.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace print {

using namespace platform::reports;

Item texto(int x, int y, int w, int h, const QString& t, double puntos, bool negrita, Alignment a,
           bool envuelto) {
    Item i;
    i.kind = ItemKind::Text;
    i.x = x, i.y = y, i.w = w, i.h = h;
    i.font.size = puntos;
    i.font.bold = negrita;
    i.align = a;
    i.text = t;
    i.wrap = envuelto;
    return i;
}

Item campo(const QString& nombre, int x, int y, int w, int h, double puntos, Alignment a) {
    Item i;
    i.kind = ItemKind::Field;
    i.name = nombre;
    i.x = x, i.y = y, i.w = w, i.h = h;
    i.font.size = puntos;
    i.align = a;
    i.wrap = true;
    return i;
}

// The outline is grey in both cases; `gris` only adds the light fill. Without it the fill stays
// unset, so copiaVentana may read the fill only from a box made with `gris` true.
Item caja(int x, int y, int w, int h, bool gris) {
    Item i;
    i.kind = ItemKind::Box;
    i.x = x, i.y = y, i.w = w, i.h = h;
    i.color = QColor(0x80, 0x80, 0x80);
    if (gris) i.fill = QColor(0xD9, 0xD9, 0xD9);
    return i;
}

void encabezado(std::vector<Item>& items, int x, int y, int w, int h, const QString& t, double puntos) {
    items.push_back(caja(x, y, w, h, true));
    // The text is inset 30 twips on each side, and its width is kept at 1 or more for a box of 60
    // twips or narrower.
    items.push_back(texto(x + 30, y, std::max(w - 60, 1), h, t, puntos, true, Alignment::Center, true));
}

namespace genera_layout_detail {

// Legal portrait, 567-twip margins.
constexpr int kMargen = 567;
constexpr int kAncho = 12240 - 2 * kMargen;
constexpr int kAlto = 20160 - 2 * kMargen;
constexpr int kFila = 210;
constexpr int kCodigo = 560;
constexpr int kMaxColumnas = 3;
constexpr int kCeldasPorFila = 3;
constexpr int kAltoCelda = 440;
constexpr int kAltoTituloVentana = 300;

Item linea(int y) {
    Item i;
    i.kind = ItemKind::Line;
    i.x = 0, i.y = y, i.x2 = kAncho, i.y2 = y;
    return i;
}

// The value gets narrower as columns are added. anchoRotulo subtracts this width, so a change here
// also changes how captions wrap and how tall the rows become.
int anchoValor(int columnas) { return columnas == 1 ? 2400 : columnas == 2 ? 1800 : 1300; }

// One text row of `puntos` points, in twips.
int altoRenglon(double puntos) { return int(std::ceil(puntos * 20 * 1.2)); }

// The page header: the title with the page number at its right, the identification in captioned cells.
Section cabecera(const PlanLayout& plan, int* alto) {
    Section s;
    s.name = QStringLiteral("HEADER");
    const int anchoPagina = 3000;
    s.items.push_back(
        texto(0, 0, kAncho - anchoPagina - 60, 340, plan.titulo, 11, true, Alignment::Left, true));
    const auto tiene = [&](const char* nombre) {
        return std::any_of(plan.filas.begin(), plan.filas.end(), [&](const Rotulado& r) {
            return r.seccion == 0 && r.nombre == QLatin1String(nombre);
        });
    };
    // The page number block appears only when the header rows include TotalPaginas. PAGINI, when
    // present, supplies the number as a field; otherwise the item counts pages by itself.
    if (tiene("TotalPaginas")) {
        const int x = kAncho - anchoPagina;
        s.items.push_back(texto(x, 60, 1000, 240, QStringLiteral("Página"), 8, true, Alignment::Right));
        if (tiene("PAGINI")) {
            s.items.push_back(campo(QStringLiteral("PAGINI"), x + 1060, 60, 700, 240, 8, Alignment::Center));
        } else {
            Item n = texto(x + 1060, 60, 700, 240, QString(), 8, false, Alignment::Center);
            n.kind = ItemKind::PageNumber;
            s.items.push_back(n);
        }
        s.items.push_back(texto(x + 1760, 60, 400, 240, QStringLiteral("de"), 8, true, Alignment::Center));
        s.items.push_back(
            campo(QStringLiteral("TotalPaginas"), x + 2160, 60, 700, 240, 8, Alignment::Center));
    }
    int y = 420;
    int celda = 0;
    const int ancho = kAncho / kCeldasPorFila;
    for (const Rotulado& r : plan.filas) {
        if (r.seccion != 0) continue;
        // A hidden row still gets its field, with no size and no wrapping, but takes no cell, so
        // the visible cells close up without a gap.
        if (r.oculto) {
            Item f = campo(r.nombre, 0, y, 0, 0, 7, Alignment::Left);
            f.wrap = false;
            f.hidden = true;
            s.items.push_back(f);
            continue;
        }
        // Both were handled in the page number block above and must not appear again as cells.
        if (r.nombre == QLatin1String("PAGINI") || r.nombre == QLatin1String("TotalPaginas")) continue;
        const int x = (celda % kCeldasPorFila) * ancho;
        const int top = y + (celda / kCeldasPorFila) * kAltoCelda;
        s.items.push_back(caja(x, top, ancho, kAltoCelda, false));
        s.items.push_back(
            texto(x + 60, top + 20, ancho - 120, 170, r.etiqueta, 6, true, Alignment::Left, true));
        s.items.push_back(campo(r.nombre, x + 60, top + 190, ancho - 120, 230, 8, Alignment::Left));
        ++celda;
    }
    // Rounds up to whole rows of cells: 7 cells give (7 + 2) / 3 = 3 rows, so y goes from 420 to
    // 1740, the rule is drawn at 1800 and the header's height is 1860. With no cells y stays at
    // 420.
    y += ((celda + kCeldasPorFila - 1) / kCeldasPorFila) * kAltoCelda;
    s.items.push_back(linea(y + 60));
    *alto = y + 120;
    return s;
}

// A page window scaled to the page's width under its title, from `top` down; returns its bottom.
int copiaVentana(const Ventana& v, int top, std::vector<Item>& items) {
    Item banda = caja(0, top, kAncho, kAltoTituloVentana, true);
    // The border takes the fill's colour, so the title band shows no outline.
    banda.color = *banda.fill;
    items.push_back(banda);
    items.push_back(texto(60, top + 30, kAncho - 120, 240, v.titulo, 8, true));
    top += kAltoTituloVentana + 60;
    // A window is shrunk to the page's width but never enlarged: one 22212 twips wide is halved,
    // one narrower than 11106 keeps its size. The lower bound of 1 avoids dividing by zero.
    const double escala = std::min(1.0, double(kAncho) / std::max(v.ancho, 1));
    const auto e = [&](int n) { return int(std::lround(n * escala)); };
    int fondo = top + e(v.alto);
    // Each item is taken by value, as the plan is const and its windows must stay unscaled.
    for (Item i : v.items) {
        i.x = e(i.x), i.w = e(i.w), i.h = e(i.h), i.x2 = e(i.x2);
        i.y = top + e(i.y);
        i.y2 = top + e(i.y2);
        i.font.size = std::round(i.font.size * escala * 10) / 10;
        // An item may reach below the window's stated height; the bottom follows the lowest one so
        // that what comes next does not overlap it.
        fondo = std::max(fondo, i.bottom());
        items.push_back(std::move(i));
    }
    return fondo + 120;
}

struct Columnas {
    int cuantas = 0;
    // Parallel lists with one entry per row, in the order of the rows given: column from 0, top
    // within the column, and height.
    std::vector<int> columna, arriba, alto;
};

// The rows laid down columns of at most `disponible` twips, with the fewest columns that hold them.
std::optional<Columnas> reparte(const std::vector<const Rotulado*>& filas, int disponible, double puntos) {
    // More columns mean narrower captions, which may wrap onto more lines, so every height is
    // measured again for each count tried.
    for (int c = 1; c <= kMaxColumnas; ++c) {
        const int rotulo = anchoRotulo(c);
        Columnas r;
        r.cuantas = 1;
        int y = 0;
        for (const Rotulado* f : filas) {
            // At 7 points a text line is 168 twips: a one-line caption needs 198 and is raised to
            // 210, a two-line one gets 366.
            const int h = std::max(kFila, altoTexto(f->etiqueta, rotulo, puntos) + 30);
            if (y > 0 && y + h > disponible) {
                ++r.cuantas;
                y = 0;
            }
            r.columna.push_back(r.cuantas - 1);
            r.arriba.push_back(y);
            r.alto.push_back(h);
            y += h;
        }
        if (y <= disponible && r.cuantas <= c) {
            // The count tried is kept, since the heights were measured for its caption width and
            // poneFilas derives its widths from this number. An empty list ends here at once with
            // one column.
            r.cuantas = c;
            return r;
        }
    }
    return std::nullopt;
}

// The rows of a list down their columns, from `y` on: caption, code, value.
void poneFilas(Section& sec, const std::vector<const Rotulado*>& filas, const Columnas& columnas, int y,
               double puntos) {
    const int ancho = kAncho / columnas.cuantas;
    const int valor = anchoValor(columnas.cuantas);
    const int rotulo = anchoRotulo(columnas.cuantas);
    for (size_t i = 0; i < filas.size(); ++i) {
        const Rotulado& r = *filas[i];
        const int x = columnas.columna[i] * ancho;
        const int fy = y + columnas.arriba[i];
        const int h = columnas.alto[i];
        // Caption, code and value share the row's height, each centred in it.
        sec.items.push_back(texto(x, fy, rotulo, h, r.etiqueta, puntos, false, Alignment::Left, true));
        sec.items.push_back(
            texto(x + rotulo, fy, kCodigo, h, r.codigo, puntos, true, Alignment::Right, true));
        Item v = campo(r.nombre, x + rotulo + kCodigo + 60, fy, valor, h, 7, Alignment::Right);
        // Zero is blanked only in rows that have a code and ask for it.
        v.blankZero = !r.codigo.isEmpty() && r.blancoSiCero;
        sec.items.push_back(v);
    }
}

}  // namespace genera_layout_detail
using namespace genera_layout_detail;

// What remains of a column after the code, the value and two gaps of 60 twips: 8026 for one
// column, 3073 for two, 1722 for three.
int anchoRotulo(int columnas) { return kAncho / columnas - kCodigo - anchoValor(columnas) - 120; }

int altoFila() { return kFila; }

int altoTexto(const QString& t, int ancho, double puntos) {
    // Arial's widest common letters are about 0.6 em; the average text is nearer 0.5 em.
    const double letra = puntos * 20 * 0.55;
    // At 7 points a letter counts as 77 twips, so a width of 3073 holds 39 letters.
    const int porRenglon = std::max(1, int(ancho / letra));
    int renglones = 1, usados = 0;
    for (const QString& palabra : t.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int largo = int(palabra.size());
        if (usados == 0) {
            usados = largo;
        } else if (usados + 1 + largo <= porRenglon) {
            usados += 1 + largo;
        } else {
            ++renglones;
            usados = largo;
        }
        // With 39 letters to a line, a word of 100 leaves 61, then 22, and so adds two lines; the
        // next word continues after those 22.
        while (usados > porRenglon) {  // a word longer than the row
            ++renglones;
            usados -= porRenglon;
        }
    }
    return renglones * altoRenglon(puntos);
}

std::optional<Layout> generaLayout(const PlanLayout& plan, QString* error) {
    Layout l;
    // Paper, orientation and margins must agree with kAncho and kAlto, which every position and
    // fit test relies on.
    l.page.paper = 5;
    l.page.orientation = 1;
    l.page.marginLeft = l.page.marginTop = l.page.marginRight = l.page.marginBottom = kMargen;

    int altoCabecera = 0;
    l.sections.push_back(cabecera(plan, &altoCabecera));
    // One row's height is held back from what the header leaves: with a header of 1860 the
    // sections get 16956.
    const int disponible = kAlto - altoCabecera - kFila;
    const auto falla = [&](int s, const QString& que) {
        if (error) {
            *error = QStringLiteral("%1: %2 en la sección %3 no caben en una hoja legal")
                         .arg(plan.lista, que, plan.secciones[s]);
        }
        return std::nullopt;
    };

    for (int s = 0; s < plan.secciones.size(); ++s) {
        Section sec;
        sec.name = plan.secciones[s];
        if (plan.seccionesCondicionadas) {
            sec.visible = sec.name;
            sec.newPage = true;
        }
        int y = kFila / 2;
        // The window lists may be fewer than the sections; a section without one starts directly
        // with its rows.
        if (size_t(s) < plan.ventanas.size()) {
            for (const Ventana& v : plan.ventanas[size_t(s)]) y = copiaVentana(v, y, sec.items);
        }
        // This must come before reparte, which would otherwise be given a negative height.
        if (y > disponible) return falla(s, QStringLiteral("las ventanas"));
        std::vector<const Rotulado*> filas;
        for (const Rotulado& r : plan.filas) {
            // Rows number their sections from 1, as 0 means the header. The pointers refer to the
            // plan's own rows, which outlive this list.
            if (r.seccion == s + 1) filas.push_back(&r);
        }
        const auto columnas = reparte(filas, disponible - y, plan.puntosFila);
        if (!columnas) return falla(s, QStringLiteral("%1 filas").arg(filas.size()));
        poneFilas(sec, filas, *columnas, y, plan.puntosFila);
        l.sections.push_back(sec);
    }
    return l;
}

}  // namespace print
