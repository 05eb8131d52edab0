/*
 * Lets one grid control serve several row sets picked from a drop-down list, one on screen at a
 * time. The set on screen lives in GrPartic, and its entry in guardadas_ may be out of date until
 * apartar copies the cells there. Sets read earlier wait in guardadas_; poner writes one back and
 * makes it actual_. A set is read when first needed, through that same grid, so apartar must run
 * before another set goes on it. Checking and saving pass the sets through the grid in turn,
 * reusing HojaGrilla's routines.
 */
#include "worksheets/framework/HojaGrillas.h"

#include <algorithm>
#include <cmath>

namespace worksheets {

using namespace platform::forms;

HojaGrillas::HojaGrillas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                         const DeclaracionGrillas& grillas, QWidget* owner)
    : HojaGrillas(hoja, grilla, grillas, nullptr, owner) {}

HojaGrillas::HojaGrillas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                         const DeclaracionGrillas& grillas, const DeclaracionCajas& cajas, QWidget* owner)
    : HojaGrillas(hoja, grilla, grillas, &cajas, owner) {}

HojaGrillas::HojaGrillas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                         const DeclaracionGrillas& grillas, const DeclaracionCajas* cajas, QWidget* owner)
    : HojaGrilla(hoja, grilla, cajas, owner), dgs_(grillas), guardadas_(grillas.nombres.size()) {
    ListaGrillas = Hoja::poner<ComboBox>("ListaGrillas", dgs_.lista, contenedor());
    // The list that picks the rows stands over them: Tab goes from it into the rows.
    tabAntesDe(*ListaGrillas, *GrPartic);
    // The list ends at the first null name, while guardadas_ has a slot for each declared one:
    // with A, B, null, C there are four slots but visibles_ is 2, so mostrarGrilla refuses 2 and
    // 3.
    for (const char* n : dgs_.nombres) {
        if (!n) break;
        ListaGrillas->AddItem(QString::fromUtf8(n));
        ++visibles_;
    }
    // A refused switch puts the list back on actual_; cambiando_ makes any Click raised by that
    // return at once.
    ListaGrillas->Click = [this] {
        if (cambiando_) return;
        const int i = ListaGrillas->ListIndex();
        if (i >= 0 && i != actual_ && !mostrarGrilla(i)) {
            cambiando_ = true;
            ListaGrillas->setListIndex(actual_);
            cambiando_ = false;
        }
    };
}

// Copies text and number of each cell below the fixed rows, the entry row included, over what slot
// i held; leida stays as it was. The set on the grid must be i, or its rows land in another set's
// slot.
void HojaGrillas::apartar(int i) {
    Guardada& g = guardadas_[size_t(i)];
    g.celdas.clear();
    g.numeros.clear();
    const int fijas = grilla().filasFijas;
    for (int r = fijas; r < GrPartic->Rows(); ++r) {
        QStringList fila;
        std::vector<std::optional<double>> numeros;
        grillaUnica().leerPendientes(r);
        for (int c = 0; c < GrPartic->Cols(); ++c) {
            fila << GrPartic->TextMatrix(r, c);
            numeros.push_back(GrPartic->NumeroMatrix(r, c));
        }
        g.celdas.push_back(std::move(fila));
        g.numeros.push_back(std::move(numeros));
    }
    g.columna = estado.Columna;
}

// Overwrites whatever the grid shows, so unsaved cells must be set aside first. An empty editable
// set still gets a blank entry row: with one fixed row and nothing stored, Rows becomes 2, or 1
// under soloMostrar.
void HojaGrillas::poner(int i) {
    const Guardada& g = guardadas_[size_t(i)];
    const int fijas = grilla().filasFijas;
    const int entrada = grilla().soloMostrar ? 0 : 1;
    GrPartic->setRows(fijas + std::max(int(g.celdas.size()), entrada));
    for (int r = fijas; r < GrPartic->Rows(); ++r) {
        const size_t k = size_t(r - fijas);
        for (int c = 0; c < GrPartic->Cols(); ++c) {
            GrPartic->setTextMatrix(r, c, k < g.celdas.size() ? g.celdas[k].value(c) : QString());
            // The cell gets back the number it held, not one read again from its text.
            if (k < g.numeros.size() && size_t(c) < g.numeros[k].size())
                GrPartic->setNumeroMatrix(r, c, g.numeros[k][size_t(c)]);
        }
    }
    actual_ = i;
}

void HojaGrillas::leerEnPantalla(int i) {
    // A grid whose read fails starts empty rather than with another grid's rows.
    guardadas_[size_t(i)] = {};
    // Blanks the grid and makes i the current set before the read. The rows read stay on the grid
    // alone until apartar copies them into the slot.
    poner(i);
    cargarFilas();
    Guardada& g = guardadas_[size_t(i)];
    g.leida = true;
    // The edit column a load leaves: the first one past the fixed columns that shows.
    g.columna = PrimeraColumnaVisible(*GrPartic);
}

void HojaGrillas::leerAparte(int i) const {
    if (i == actual_ || guardadas_[size_t(i)].leida) return;
    // The rows are read through the grid, which writes them as a load does, and then set aside; the
    // grid shown gets back its rows, its cell and its scroll. Nothing the user sees changes, hence const.
    auto& self = const_cast<HojaGrillas&>(*this);
    auto& grid = *self.GrPartic;
    const int mostrada = actual_, fila = grid.Row(), col = grid.Col(), arriba = grid.TopRow();
    const int filaSel = grid.RowSel(), colSel = grid.ColSel();
    const int columna = self.estado.Columna;
    self.apartar(mostrada);
    self.leerEnPantalla(i);
    // apartar stores estado.Columna as the set's column, so the one chosen by the read is kept
    // here and put back after it.
    const int columnaLeida = guardadas_[size_t(i)].columna;
    self.apartar(i);
    self.guardadas_[size_t(i)].columna = columnaLeida;
    self.poner(mostrada);
    grid.setRow(fila);
    grid.setCol(col);
    grid.setRowSel(filaSel);
    grid.setColSel(colSel);
    grid.setTopRow(arriba);
    self.estado.Columna = columna;
}

void HojaGrillas::leerTodas() {
    for (int i = 0; i < cantidadGrillas(); ++i) leerAparte(i);
}

int HojaGrillas::filasDe(int i) const {
    leerAparte(i);
    if (i == actual_) return filaEntrada() - grilla().filasFijas;
    // Rows set aside include the entry row, which is not counted: 4 stored rows give 3, or 4 under
    // soloMostrar, which has none.
    const int n = int(guardadas_[size_t(i)].celdas.size());
    return grilla().soloMostrar ? n : std::max(0, n - 1);
}

QString HojaGrillas::celdaDe(int i, int fila, int col) const {
    leerAparte(i);
    if (i == actual_) return GrPartic->TextMatrix(grilla().filasFijas + fila, col);
    const auto& c = guardadas_[size_t(i)].celdas;
    return size_t(fila) < c.size() ? c[size_t(fila)].value(col) : QString();
}

// fila counts from 0 below the fixed rows. For a set that is not on screen, a position outside the
// stored cells, or a cell holding no number, gives 0.
double HojaGrillas::montoCeldaDe(int i, int fila, int col) const {
    leerAparte(i);
    if (i == actual_) return monto(grilla().filasFijas + fila, col);
    const auto& n = guardadas_[size_t(i)].numeros;
    if (size_t(fila) >= n.size() || col < 0 || size_t(col) >= n[size_t(fila)].size()) return 0;
    return n[size_t(fila)][size_t(col)].value_or(0.0);
}

bool HojaGrillas::mostrarGrilla(int i) {
    if (i < 0 || i >= visibles_) return false;
    if (i == actual_) return true;
    // The cell being edited is settled before apartar copies the rows; if it is refused, the old
    // set stays on screen.
    if (!confirmarPendiente()) return false;
    const int anterior = actual_;
    apartar(anterior);
    if (guardadas_[size_t(i)].leida)
        poner(i);
    else
        leerEnPantalla(i);
    // With first visible column 2, a stored column of 0 lands on 2 and one of 4 stays 4.
    irACelda(grilla().filasFijas, std::max(PrimeraColumnaVisible(*GrPartic), guardadas_[size_t(i)].columna));
    refrescarTotales();
    cambiando_ = true;
    ListaGrillas->setListIndex(i);
    cambiando_ = false;
    trasCambioGrilla(anterior);
    return true;
}

// Rewrites only column 0 and the given columns from the stored rows, matched by position; other
// cells keep their edits. Gives nullopt when a pending cell or a switch is refused, false when no
// set yielded stored rows, true otherwise.
std::optional<bool> HojaGrillas::reescribirGuardadas(const std::vector<int>& columnas) {
    const DeclaracionGrilla& dg = grilla();
    if (!confirmarPendiente()) return std::nullopt;
    if (!dg.filas) return false;
    QStringList campos;
    for (int c : columnas) campos << QString::fromLatin1(dg.columnas[size_t(c)].campo);
    const auto& absolutas = dg.absolutoAlCargar.columnas;
    const int mostrada = actual_;
    bool hubo = false;
    for (int k = 0; k < visibles_; ++k) {
        std::vector<FilaGuardada> filas;
        if (!leerFilas(conexionF22(), *dg.filas, valoresClaveDe(k), campos, filas) || filas.empty()) continue;
        hubo = true;
        if (!mostrarGrilla(k)) return std::nullopt;
        for (size_t i = 0; i < filas.size(); ++i) {
            const int fila = dg.filasFijas + int(i);
            // Growing on reaching the entry row keeps one below the data: with one fixed row and
            // Rows 3, the second stored row falls on row 2, so Rows becomes 4 and the entry row
            // moves to 3.
            if (fila == filaEntrada()) GrPartic->setRows(GrPartic->Rows() + 1);
            GrPartic->setTextMatrix(fila, 0, filas[i].numItem);
            for (size_t j = 0; j < columnas.size(); ++j) {
                const int c = columnas[j];
                QVariant v = filas[i].valores.value(qsizetype(j));
                // Columns in absolutoAlCargar show the amount without its sign: a stored -5
                // appears as 5.
                if (std::find(absolutas.begin(), absolutas.end(), c) != absolutas.end())
                    v = std::fabs(v.toDouble());
                GrPartic->setTextMatrix(fila, c, textoCelda(c, v));
            }
        }
    }
    mostrarGrilla(mostrada);
    // The editor shows what its cell holds now.
    irACelda(GrPartic->Row(), std::max(PrimeraColumnaVisible(*GrPartic), GrPartic->Col()));
    return hubo;
}

void HojaGrillas::prepararCarga() {
    // The first grid's rows, read under its key, are shown; the others are read when first needed.
    for (Guardada& g : guardadas_) g = {};
    if (guardadas_.empty()) return;
    actual_ = 0;
    // The slots were just cleared, so this blanks the grid and sets actual_ to 0 before the base
    // class loads into it.
    poner(0);
    HojaGrilla::prepararCarga();
    guardadas_[0].leida = true;
    irACelda(grilla().filasFijas, PrimeraColumnaVisible(*GrPartic));
    refrescarTotales();
    cambiando_ = true;
    ListaGrillas->setListIndex(0);
    cambiando_ = false;
}

bool HojaGrillas::validarAntesDeGuardar() {
    // Every row of every grid is checked and then written, those never shown too.
    leerTodas();
    // A grid with a refused row is shown, so the user sees the row the message names.
    const int mostrada = actual_;
    // Starts from the set on screen and wraps round: with set 1 of 3 shown, the order is 1, 2, 0.
    for (int k = 0; k < visibles_; ++k) {
        const int i = (mostrada + k) % visibles_;
        if (!mostrarGrilla(i)) return false;
        if (!HojaGrilla::validarAntesDeGuardar()) return false;
    }
    return mostrarGrilla(mostrada);
}

// Uses apartar and poner rather than mostrarGrilla, so no cell is confirmed or moved during the
// save. The first failure ends the loop and skips grabar, but the set shown before is still put
// back.
bool HojaGrillas::guardarEnTransaccion() {
    leerTodas();
    const int mostrada = actual_;
    bool ok = true;
    for (int i = 0; ok && i < cantidadGrillas(); ++i) {
        // Must come before poner: when i is the set already on the grid, poner would otherwise
        // overwrite its current cells with an older copy.
        apartar(actual_);
        poner(i);
        ok = guardarFilas();
    }
    apartar(actual_);
    poner(mostrada);
    return ok && grabar();
}

}  // namespace worksheets
