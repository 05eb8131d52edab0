#include "print/GeneraLayout.h"

#include <algorithm>

namespace print {

using namespace platform::reports;

namespace genera_layout_detail {

// Legal portrait, 567-twip margins.
constexpr int kMargen = 567;
constexpr int kAncho = 12240 - 2 * kMargen;
constexpr int kAlto = 20160 - 2 * kMargen;
constexpr int kFila = 210;
constexpr int kCodigo = 560;
constexpr int kMaxColumnas = 3;

Item texto(int x, int y, int w, int h, const QString& t, double puntos, bool negrita = false,
           Alignment a = Alignment::Left) {
    Item i;
    i.kind = ItemKind::Text;
    i.x = x, i.y = y, i.w = w, i.h = h;
    i.font.size = puntos;
    i.font.bold = negrita;
    i.align = a;
    i.text = t;
    return i;
}

Item campo(const QString& nombre, int x, int y, int w, int h, double puntos, Alignment a) {
    Item i;
    i.kind = ItemKind::Field;
    i.name = nombre;
    i.x = x, i.y = y, i.w = w, i.h = h;
    i.font.size = puntos;
    i.align = a;
    return i;
}

Item linea(int y) {
    Item i;
    i.kind = ItemKind::Line;
    i.x = 0, i.y = y, i.x2 = kAncho, i.y2 = y;
    return i;
}

}  // namespace genera_layout_detail
using namespace genera_layout_detail;

std::optional<Layout> generaLayout(const PlanLayout& plan, QString* error) {
    Layout l;
    l.page.paper = 5;
    l.page.orientation = 1;
    l.page.marginLeft = l.page.marginTop = l.page.marginRight = l.page.marginBottom = kMargen;

    // The header: the title, then the identification two pairs a row.
    Section cabecera;
    cabecera.name = QStringLiteral("HEADER");
    cabecera.items.push_back(texto(0, 0, kAncho, 320, plan.titulo, 11, true));
    int y = 380;
    int columna = 0;
    const int mitad = kAncho / 2;
    for (const Rotulado& r : plan.filas) {
        if (r.seccion != 0) continue;
        const int x = columna * mitad;
        cabecera.items.push_back(texto(x, y, 1900, kFila, r.etiqueta, 7, true));
        cabecera.items.push_back(campo(r.nombre, x + 1950, y, mitad - 2050, kFila, 7, Alignment::Left));
        if (++columna == 2) {
            columna = 0;
            y += kFila;
        }
    }
    if (columna) y += kFila;
    cabecera.items.push_back(linea(y + 40));
    const int altoCabecera = y + 80;
    l.sections.push_back(cabecera);

    const int filasPorColumna = (kAlto - altoCabecera - kFila) / kFila;
    for (int s = 0; s < plan.secciones.size(); ++s) {
        std::vector<const Rotulado*> filas;
        for (const Rotulado& r : plan.filas) {
            if (r.seccion == s + 1) filas.push_back(&r);
        }
        const int columnas = std::max<int>(1, (int(filas.size()) + filasPorColumna - 1) / filasPorColumna);
        if (columnas > kMaxColumnas) {
            if (error) {
                *error =
                    QStringLiteral("%1: %2 filas en la sección %3 no caben en una hoja legal (a lo más %4)")
                        .arg(plan.lista)
                        .arg(filas.size())
                        .arg(plan.secciones[s])
                        .arg(kMaxColumnas * filasPorColumna);
            }
            return std::nullopt;
        }
        Section sec;
        sec.name = plan.secciones[s];
        if (plan.seccionesCondicionadas) {
            sec.visible = sec.name;
            sec.newPage = true;
        }
        const int porColumna = (int(filas.size()) + columnas - 1) / std::max(columnas, 1);
        const int ancho = kAncho / columnas;
        const int valor = columnas == 1 ? 2400 : columnas == 2 ? 1800 : 1300;
        for (int i = 0; i < int(filas.size()); ++i) {
            const Rotulado& r = *filas[i];
            const int x = (i / std::max(porColumna, 1)) * ancho;
            const int fy = kFila / 2 + (i % std::max(porColumna, 1)) * kFila;
            const int rotulo = ancho - kCodigo - valor - 120;
            sec.items.push_back(texto(x, fy, rotulo, kFila, r.etiqueta, 6.5));
            sec.items.push_back(texto(x + rotulo, fy, kCodigo, kFila, r.codigo, 6.5, true, Alignment::Right));
            sec.items.push_back(
                campo(r.nombre, x + rotulo + kCodigo + 60, fy, valor, kFila, 7, Alignment::Right));
        }
        l.sections.push_back(sec);
    }
    return l;
}

}  // namespace print
