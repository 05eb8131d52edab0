#pragma once
// Several grids shown together in one window, each a Grilla of its own: its editor with its accept
// and cancel buttons, its edit state, its rows under its own key and its totals. The user types and
// accepts in each grid on its own. Loading reads every grid's rows; a button first accepts the
// pending cell of every grid; a save checks every grid before anything is written and then replaces
// the rows of all of them in the save's one transaction, so a failure keeps them all.
#include <memory>
#include <vector>

#include "worksheets/framework/Grilla.h"

namespace worksheets {

class HojaGrillasVisibles : public Hoja {
public:
    explicit HojaGrillasVisibles(const DeclaracionHoja& hoja, QWidget* owner = nullptr);
    ~HojaGrillasVisibles() override;

    int cantidadGrillas() const { return int(grillas_.size()); }
    Grilla& grilla(int i) const { return *grillas_[size_t(i)]; }

protected:
    // Adds a grid, in the worksheet's constructor, on `padre` (the window's content by default),
    // its rows read under `clave`. A worksheet with hooks of its own passes its Grilla subclass.
    Grilla& agregarGrilla(const DeclaracionGrilla& grilla, const QVariantList& clave,
                          QWidget* padre = nullptr);
    Grilla& agregarGrilla(std::unique_ptr<Grilla> grilla, const QVariantList& clave);

    void prepararCarga() override;
    bool validarAntesDeGuardar() override;
    bool guardarEnTransaccion() override;
    bool confirmarPendiente() override;

private:
    std::vector<std::unique_ptr<Grilla>> grillas_;
};

}  // namespace worksheets
