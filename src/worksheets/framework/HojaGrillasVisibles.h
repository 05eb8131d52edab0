#pragma once
// Several grids shown together in one window, each a Grilla of its own: its editor with its accept
// and cancel buttons, its edit state, its rows under its own key and its totals. The user types and
// accepts in each grid on its own. Loading reads every grid's rows; a button first accepts the
// pending cell of every grid; a save checks every grid before anything is written and then replaces
// the rows of all of them in the save's one transaction, so a failure keeps them all. A grid may
// also be saved alone.
#include <memory>
#include <vector>

#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets {

class HojaGrillasVisibles : public Hoja {
public:
    explicit HojaGrillasVisibles(const DeclaracionHoja& hoja, QWidget* owner = nullptr);
    // With boxes beside the grids.
    HojaGrillasVisibles(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner = nullptr);
    ~HojaGrillasVisibles() override;

    int cantidadGrillas() const { return int(grillas_.size()); }
    Grilla& grilla(int i) const { return *grillas_[size_t(i)]; }
    // One grid saved alone (a group's own save button): its pending cell accepted, its rows checked,
    // then its rows replaced in a transaction of their own, with the save's failure rule. The other
    // grids and the worksheet's own writes are left for their saves. False when refused or failed.
    bool guardarGrilla(int i);

protected:
    // Adds a grid, in the worksheet's constructor, on `padre` (the window's content by default),
    // its rows read under `clave`. Its hooks are the window's, told apart by indiceGrilla.
    Grilla& agregarGrilla(const DeclaracionGrilla& grilla, const QVariantList& clave,
                          QWidget* padre = nullptr);
    // The index of a grid of the window (-1 for none of them).
    int indiceGrilla(const Grilla& g) const;

    void prepararCarga() override;
    bool validarAntesDeGuardar() override;
    bool guardarEnTransaccion() override;
    bool confirmarPendiente() override;

private:
    std::vector<std::unique_ptr<Grilla>> grillas_;
};

}  // namespace worksheets
