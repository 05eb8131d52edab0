#pragma once
// The rows and labels of box 7 (deferred income), box 12 (the taxable base), box 8 (donations and credits or
// rebates against the IDPC) and box 14 (reasonableness of the tax equity) that the regime forms show alike:
// each form places them in its own container under its own box indexes, and may list them in its own order;
// and the tab strips of the art. 14 A layout.
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "boxes/FormularioRecuadro.h"
#include "platform/forms/TabStrip.h"

namespace boxes {

// A box row without its place in a form: what it loads and stores, its kind, whether its leave takes a
// negative, its caption, its sign, the top and height of its row and the left of its column (twips).
struct FilaRecuadro {
    double carga;
    const char* detalle;
    double guarda;
    TipoCaja tipo;
    bool negativo;
    const char* leyenda;
    const char* signo;
    int arriba;
    int alto;
    int izquierda = 0;
};

// Box 7 (deferred income and balances pending amortisation), line by line, each line's four columns
// left to right (the last column of its fifth and sixth lines holds nothing).
inline constexpr int kFilasRecuadro7 = 28;
// Box 12, top to bottom: the financial result's lines, and the adjustments to it below their copy of
// the result (which each form declares). The result and the two taxable incomes take negatives.
inline constexpr int kFilasResultadoFinanciero = 19;
inline constexpr int kFilasAjustesResultado = 35;
// Box 8, top to bottom: the credits whose remainders neither carry over nor are refunded, those that
// carry over, the refundable one and the other donations, each row's columns left to right.
inline constexpr int kFilasRecuadro8 = 47;
// Box 14, top to bottom.
inline constexpr int kFilasRecuadro14 = 24;

std::span<const FilaRecuadro, kFilasRecuadro7> filasRecuadro7();
std::span<const FilaRecuadro, kFilasResultadoFinanciero> filasResultadoFinanciero();
std::span<const FilaRecuadro, kFilasAjustesResultado> filasAjustesResultado();
std::span<const FilaRecuadro, kFilasRecuadro8> filasRecuadro8();
std::span<const FilaRecuadro, kFilasRecuadro14> filasRecuadro14();

// The rows as boxes of a form in container `contenedor`, row k under box index indices[k], in the order
// `orden` lists their indexes (empty: the rows' own order).
std::vector<CajaRecuadro> ubicarFilas(std::span<const FilaRecuadro> filas, std::span<const int> indices,
                                      int contenedor, std::span<const int> orden = {});

// The same, row k under box index primero + k.
std::vector<CajaRecuadro> ubicarFilas(std::span<const FilaRecuadro> filas, int primero, int contenedor,
                                      std::span<const int> orden = {});

// Box 7's title, column headings and the signs of its lines as labels of a form in container
// `contenedor`.
inline constexpr int kRotulosRecuadro7 = 14;
std::vector<RotuloRecuadro> rotulosRecuadro7(int contenedor);

// Box 8's headings below its title (the titles of its four groups and their column headings) as labels
// of a form in container `contenedor`.
inline constexpr int kRotulosRecuadro8 = 15;
std::vector<RotuloRecuadro> rotulosRecuadro8(int contenedor);

// The tab strips of the art. 14 A layout, which the art. 14 G form shares: the form's eight tabs (at
// (30, 30), 11865 twips wide and `alto` high) and, on box 12's tab, the financial result and its
// adjustments.
std::pair<platform::forms::TabbedDialog*, platform::forms::TabbedDialog*> pestanasRegimen14A(QWidget* forma,
                                                                                             int alto);

// A form's table (or labels) from its parts, in order.
template <class T>
std::vector<T> unir(std::initializer_list<std::span<const T>> partes) {
    std::vector<T> todo;
    for (const std::span<const T> p : partes) todo.insert(todo.end(), p.begin(), p.end());
    return todo;
}

}  // namespace boxes
