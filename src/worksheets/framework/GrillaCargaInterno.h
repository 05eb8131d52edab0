#pragma once
// What the grid's load shares between its files: the rows a load read (read as they are looked at),
// the totals it summed of them and kept for the next load of the same rows, and the steps' plans.
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Db.h"
#include "store/LecturasGuardadas.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets {

namespace grilla_detail {
// The totals summed over a load's rows (per grid column), and what each loaded row adds to them, kept
// as the rows came, a block of rows at a time (nothing copied as more rows come).
struct TotalesCargados {
    std::vector<std::optional<double>> sumas;
    // What data row `fila` (from the first data row on) added to the total of grid column `col`: 0 for a
    // column whose total no field gives.
    double aporte(size_t col, size_t fila) const {
        const int k = col < lugar.size() ? lugar[col] : -1;
        return k < 0 ? 0.0 : bloques[fila / kFilasPorBloque][(fila % kFilasPorBloque) * ancho + size_t(k)];
    }
    static constexpr size_t kFilasPorBloque = 1024;
    std::vector<int> lugar;  // per grid column, its place among a row's amounts summed (-1: none)
    size_t ancho = 0;        // the amounts summed of a row
    std::vector<std::unique_ptr<double[]>> bloques;
    // Totals summed by another read (VentanaGrilla::totalesYaSumados): what each row added is not
    // here; the load takes it from the row's cells as the row is written into them.
    bool sinAportes = false;
};

// A load's totals kept for the next load of the same rows (with the table's mark, see
// store::LecturasGuardadas): a window opened again on rows nobody wrote reads only which rows there are.
struct TotalesGuardados {
    std::vector<qint64> ids;
    std::shared_ptr<const TotalesCargados> totales;
};
// The loads kept, the last one first: a few windows' grids (each of thousands of rows).
store::LecturasGuardadas<TotalesGuardados>& guardadosTotales();
// What tells one load's totals from another's: the statement, the columns summed and deciding, the
// text field, and the key's values with their kinds.
QString claveDeTotales(const ConjuntoFilas& cf, const QVariantList& clave, const QStringList& sumados,
                       const std::vector<int>& deColumna, const std::vector<int>& camposDecide,
                       const std::vector<int>& absolutas, bool conTexto);

// Rows a load writes at once; past them each block of rows is read when first looked at.
constexpr int kFilasAlCargar = 128;
// Past these many rows a part is read in one pass over the key's rows (consultarFilasPorIdentidad).
constexpr int kIdentidadesPorLectura = 512;
}  // namespace grilla_detail

// A load of many rows reads at once only which rows there are (their identities, in the rows' order)
// and, for the totals, SQLite's sums; each row's values are read and written into its cells when the
// row is first drawn or read (by a rule, a check, the save), a block of rows at a time. Before any
// statement writes through the connection (or it closes) the rows not yet read are read, so the grid
// holds the rows as they were loaded whatever is written next.
struct Grilla::CargaDiferida {
    Grilla* grilla = nullptr;
    QVariantList clave;
    QStringList campos;
    std::vector<int> cols;     // the grid column of each field
    std::vector<char> montos;  // whether it is an amount
    std::vector<std::optional<ItemsLista>> items;
    std::vector<qint64> ids;  // the identity of each loaded row, from the first data row on
    bool fallo = false;       // a part of the rows could not be read
    std::shared_ptr<const std::function<void()>> aviso;  // told before the connection writes
    // The totals of the rows loaded, true while no cell has changed (shared with the loads kept).
    std::shared_ptr<const grilla_detail::TotalesCargados> totales;
    // The grid's shape the totals were summed under: a changed row counts as it stands now.
    quint64 forma = 0;
    // Where the totals hold no row's share (TotalesCargados::sinAportes): each row's share of each
    // total's column, as the row stood when written into its cells (its columns a row after another,
    // in colTotal_'s order), and whether it was.
    std::vector<double> aportes;
    std::vector<char> conAporte;
    // The identities read with the window's fields, until the window takes them.
    platform::db::Recordset identidades;
    QStringList camposIdentidades;
};

// What a load sums of the rows it reads with their identities: the totals of stored amounts are summed
// from the rows' values, as the grid would sum its cells.
struct Grilla::PlanTotales {
    // Whether the totals can be summed from the stored values (rows left out of the totals by their
    // text are summed from the grid).
    bool sumables = false;
    // The fields read after the identity: each total's amount, then the deciding amounts not already
    // among them, then the text field below.
    QStringList sumados;
    std::vector<int> deColumna;     // the grid column of each total's amount field
    std::vector<int> camposDecide;  // the field (from 1, after the identity) of each deciding amount
    // A row whose first text cell is empty is left out of the totals (omitirFilasSinTexto): its field.
    QString campoTexto;
};

// The rows' identities a load read, with the fields read alongside and the totals kept of an earlier
// load of the same rows.
struct Grilla::LecturaIdentidades {
    bool conIds = false;  // the identities were read (or kept): the rows are read as they are looked at
    platform::db::Recordset ids;
    QStringList leidos;  // the fields read after the identity
    std::shared_ptr<const grilla_detail::TotalesGuardados> guardados;
    // The totals summed as the identities were read (no record set of them kept then).
    std::shared_ptr<const grilla_detail::TotalesCargados> sumadas;
    // Where the totals summed now are kept for the next load of the same rows.
    int tabla = 0;
    bool guardables = false;
    QString claveTotales;
    quint64 marca = 0;
};

// Each stored amount of a load's rows as the load writes it into its cell (ponerMonto, the absolute
// value where a deciding amount is below 0), summed in the rows' order as sumaColumna sums them, with
// what each row adds; fed a row at a time, from a record set or as the statement reads it.
struct Grilla::SumaDeCarga {
    // `juntos`: the row's amounts come in one field (NUMEROS_FILA of them, on a file).
    SumaDeCarga(const Grilla& g, const PlanTotales& plan, bool juntos = false);
    // The amounts a row gives: the plan's fields but the text field.
    static int montosLeidos(const PlanTotales& plan) {
        return int(plan.sumados.size()) - (plan.campoTexto.isEmpty() ? 0 : 1);
    }
    // The next row: its identity, then the plan's fields (plan.sumados), the amounts as one field when
    // they come together. False when they do not come as asked (the row adds nothing then).
    bool fila(const platform::db::QueryRow& r);
    std::shared_ptr<const grilla_detail::TotalesCargados> totales();

private:
    const Grilla& g_;
    const PlanTotales& plan_;
    bool juntos_ = false;
    size_t nSumados_ = 0;  // the totals' amounts, first among the fields
    size_t nMontos_ = 0;   // with the deciding amounts not totalled
    bool enterosLeen_ = false;
    size_t filas_ = 0;
    std::vector<double> sumas_, absolutas_;
    std::vector<char> absoluta_, enteros_;
    // What each row adds to each total, a row after another, a block of rows at a time.
    std::vector<std::unique_ptr<double[]>> bloques_;
    std::vector<platform::db::Recordset::Cell> celdas_;
    std::vector<double> valores_;
};

}  // namespace worksheets
