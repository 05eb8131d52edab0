#pragma once
// The register grids of the business-regime boxes (boxes 15, 16 and 21): a modal window of rows by
// eight columns of cells, each cell bound to one F22 code, under orange header lines, with a caption
// line above each row of cells and a sign column telling how the row enters its column's balance.
//
// A register is declared once as data: its rows (index:code per column), its header labels, the term
// tables the recalculation computes the same box from (copies and column balances of
// TablasRecuadros.h) and the order in which it shows its results. The computed cells are those of the
// results and copies; they are grey and locked but take the focus. The cells are the working copy of
// the codes while the window is open: every operand is read from a cell (an operand without a cell is
// read from the code store). The results are a preview: the recalculation computes and stores them
// from the same tables, and its end shows the stored figures in the open register.
//
// Leaving a cell (the frame's guarded leave, an empty cell counting 0): text that is not a number is
// refused with a beep and the cell shows its stored amount again; a negative is refused with the frame's
// message and the cell shows "0"; otherwise the results are computed and shown, and the cell's own code
// stored.
#include <span>
#include <vector>

#include "boxes/FormularioRecuadro.h"
#include "engine/TablasRecuadros.h"

namespace boxes {

// A cell of a row: its index in `linea` and its code (indice 0: no cell in that column).
struct CeldaRegistro {
    int indice = 0;
    int codigo = 0;
};

// A row: its caption, its sign ("+", "-" or "=") and its cells, column by column.
struct FilaRegistro {
    const char* leyenda;
    const char* signo;
    CeldaRegistro celdas[8];
};

// The order in which the results are shown.
enum class EscrituraRegistro {
    PorColumna,      // copies first, then column by column
    EnOrdenMuestra,  // copies first, then the balances in ordenMuestra
};

// A cell that shows and counts another code than the one it stores (loaded from `carga`).
struct CargaDistinta {
    int indice = 0;
    int carga = 0;
};

struct DeclaracionRegistro {
    const char* nombre;  // the form's name
    const char* titulo;  // the window caption
    int ancho, alto;     // inside size, twips
    int izqColumnas;     // left of column 1; columns stand 1560 twips apart
    int primeraCaja;     // top of the first line of cells; lines 660 twips apart
    int filaCorta;       // the row (1-based) whose cells stand only 630 below the row before (0: none)
    int izqSigno;        // left of the sign column
    std::span<const FilaRegistro> filas;
    std::span<const RotuloRecuadro> encabezados;
    std::span<const Copia> copias = {};
    std::span<const ColumnaSaldo> columnas;
    EscrituraRegistro escritura;
    std::span<const int> ordenMuestra = {};  // EnOrdenMuestra: the result codes in the order shown
    std::span<const int> ocultas = {};       // cells hidden with their code labels (still loaded and stored)
    std::span<const int> primeras = {};      // cells first in the tab and load order; the rest by index
    CargaDistinta cargaDistinta = {};
};

class RegistroRecuadro : public FormularioRecuadro {
public:
    explicit RegistroRecuadro(const DeclaracionRegistro& declaracion, QWidget* owner = nullptr);

    const DeclaracionRegistro& declaracion() const { return declaracion_; }
    // The index of the cell that stores a code (0: none).
    int celdaDe(int codigo) const;
    // Computes the copies and the balances from the cells and shows them in the register's order; stores
    // nothing.
    void calcularRegistro();

protected:
    void calcular() override { calcularRegistro(); }
    void restaurarPropio() override;

private:
    double operando(int codigo) const;
    void mostrarResultado(int codigo, double valor);
    const DeclaracionRegistro& declaracion_;
};

}  // namespace boxes
