#pragma once
// What a grid's load wrote into some of its columns, read again for every stored row in one statement
// without writing the rows into the grid (a grid of many rows writes a row only when it is looked at).
// A window's rule that must see every row (a sum of its own over some of the rows) takes a row from here
// while the row stands as loaded, and from the grid once a cell of it was written (typed, marked,
// computed) or the grid's rows changed shape (a row added, the rows put back, a reload):
//
//     for (int f = primera; f < filaEntrada(); ++f)
//         suma += cargadas_.comoCargada(f) ? cargadas_.monto(f, kAvaluo) : monto(f, kAvaluo);
#include <QString>
#include <optional>
#include <vector>

namespace worksheets {

class Grilla;

class FilasCargadas {
public:
    // Reads columns `cols` (each with a stored field) of the rows of the grid's last load; call it
    // right after that load. Nothing is kept (every row then reads from the grid) when the grid holds
    // no row still to be written, when the rows cannot be read or when they are not as many as loaded.
    // The rows come from the load's own read of the identities when the window asked it for `campos`
    // (VentanaGrilla::camposConIdentidades), else from a read of their own.
    void leer(Grilla& g, const std::vector<int>& cols);
    // The stored fields leer reads for columns `cols`; empty when one of them has none.
    static QStringList campos(const Grilla& g, const std::vector<int>& cols);
    // Whether the rows kept are those of the grid's rows as they stand (their shape unchanged since).
    bool vigente() const;
    // Whether grid row `fila` stands as loaded, so that its columns read from here.
    bool comoCargada(int fila) const;
    // A column's amount and text in a row that stands as loaded, as the grid's monto and the cell's
    // text read once the row is written.
    double monto(int fila, int col) const;
    QString texto(int fila, int col) const;
    // A column's stored values over the rows read, each taken absolute and added in the rows' order, as
    // SQLite sums SUM(ABS(field)) (Null adds nothing): the values as stored, not as the cells show them.
    // Nothing when no rows are kept, the column is no amount or one of its values is not a number.
    std::optional<double> sumaAbsolutaGuardada(int col) const;

private:
    // The columns `cols` and those deciding the load's absolute values, each once, with their fields.
    static bool columnasDe(const Grilla& g, const std::vector<int>& cols, std::vector<int>& columnas,
                           QStringList& campos);
    int indice(int col) const;
    void olvidar();

    const Grilla* g_ = nullptr;
    quint64 forma_ = 0;     // the grid's shape the rows were read under
    int primera_ = 0;       // the grid row of the first stored row
    int n_ = 0;             // stored rows
    std::vector<int> cols_;
    std::vector<double> montos_;  // n_ rows of cols_.size() amounts
    std::vector<QString> textos_;  // n_ rows of cols_.size() texts (columns that are no amount)
    std::vector<std::optional<double>> absolutas_;  // per column: sumaAbsolutaGuardada
    // The rows written since the read (from the grid's changed rows, as far as they were looked at).
    mutable std::vector<char> cambiada_;
    mutable size_t vistas_ = 0;
};

}  // namespace worksheets
