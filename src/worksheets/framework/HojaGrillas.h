#pragma once
// Several grids of the same columns in one window, shown one at a time and switched by a list
// (`ListaGrillas`): each grid has its own key, its own rows and its own totals; the
// window keeps one edit state and remembers, per grid, the column being edited. Loading reads the
// rows of the grid shown; a grid's rows are read when it is first shown or its cells are first asked
// for, so a window of many kinds reads only what it shows. A save first reads every grid not read yet,
// checks every grid before anything is written and then replaces the rows of all of them in the
// save's one transaction, so a failure keeps them all.
#include <optional>
#include <vector>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

struct DeclaracionGrillas {
    // The list's entries, one per grid, in order; the grids named nullptr come last and are never
    // shown: their rows, read when first asked for or at the save, are written back untouched.
    std::vector<const char*> nombres;
    Twips lista{120, 120, 3000, 315};
};

class HojaGrillas : public HojaGrilla {
public:
    HojaGrillas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla,
                const DeclaracionGrillas& grillas, QWidget* owner = nullptr);
    // With boxes beside the grids.
    HojaGrillas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, const DeclaracionGrillas& grillas,
                const DeclaracionCajas& cajas, QWidget* owner = nullptr);

    platform::forms::ComboBox* ListaGrillas = nullptr;

    int cantidadGrillas() const { return int(guardadas_.size()); }
    int grillaActual() const { return actual_; }
    // The grids the list offers (the hidden ones are not).
    int grillasVisibles() const { return visibles_; }
    // Shows grid i (a visible one), keeping the rows and edit column of the one shown (the pending cell is
    // accepted first; a refusal keeps the grid shown and answers false). The list follows without its
    // handler.
    bool mostrarGrilla(int i);
    // The data rows of grid i (the entry row not counted) and a cell of it (data row from 0), whether
    // shown or not (a grid not read yet reads its stored rows first).
    int filasDe(int i) const;
    QString celdaDe(int i, int fila, int col) const;
    // The amount of a cell of grid i (data row from 0), as the grid's monto reads it.
    double montoCeldaDe(int i, int fila, int col) const;

    // "Deshacer" of the lists of properties: the pending cell accepted first, then each listed grid's
    // stored rows written again over its rows from the top: the item number in the first column and
    // the columns named, each from its declared field and shown as the load shows it. The other
    // columns, the marks and the rows below the stored ones stay as they are; a stored row beyond the
    // rows shown takes the entry row and a new entry row follows. The grid shown stays shown. Whether
    // any grid holds a stored row; nothing (and nothing written) when the pending cell was refused.
    std::optional<bool> reescribirGuardadas(const std::vector<int>& columnas);

    // The key of grid i's rows.
    virtual QVariantList valoresClaveDe(int i) const = 0;
    QVariantList valoresClave() const override { return valoresClaveDe(actual_); }

protected:
    // After another grid was shown.
    virtual void trasCambioGrilla(int anterior) { (void)anterior; }

    void prepararCarga() override;
    bool validarAntesDeGuardar() override;
    bool guardarEnTransaccion() override;

private:
    HojaGrillas(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, const DeclaracionGrillas& grillas,
                const DeclaracionCajas* cajas, QWidget* owner);
    struct Guardada {
        std::vector<QStringList> celdas;  // the rows below the fixed ones, the entry row included
        std::vector<std::vector<std::optional<double>>> numeros;  // the numbers behind those cells
        int columna = 1;
        bool leida = false;  // its stored rows were read (the grid shown always has been)
    };
    void apartar(int i);
    void poner(int i);
    // Grid i's stored rows onto the grid, as the one shown (a failed read leaves it empty).
    void leerEnPantalla(int i);
    // Grid i's stored rows read aside, the grid shown staying as it is; every grid not read yet.
    void leerAparte(int i) const;
    void leerTodas();

    const DeclaracionGrillas& dgs_;
    std::vector<Guardada> guardadas_;
    int actual_ = 0;
    int visibles_ = 0;
    bool cambiando_ = false;
};

}  // namespace worksheets
