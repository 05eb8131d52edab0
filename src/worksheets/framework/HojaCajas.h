#pragma once
// A worksheet of boxes only: a window with the boxes part (Cajas.h) and no grid. The box behaviour
// is the part's, the same on any window that declares boxes beside its grids.
#include <QString>
#include <optional>

#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets {

class HojaCajas : public Hoja {
public:
    HojaCajas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner = nullptr)
        : Hoja(hoja, &cajas, owner) {}

    int cantidad() const { return cajas()->cantidad(); }
    platform::forms::TextBox* caja(int i) const { return cajas()->caja(i); }
    int indiceDe(const QString& nombre, int indice = -1) const { return cajas()->indiceDe(nombre, indice); }
    std::optional<double> leer(int i) const { return cajas()->leer(i); }
    double valor(int i) const { return cajas()->valor(i); }
    void escribir(int i, double v) { cajas()->escribir(i, v); }
    QString nombreDetalle(int i) const { return cajas()->nombreDetalle(i); }

protected:
    std::optional<QString> textoGuardado(int i) const { return cajas()->textoGuardado(i); }
    bool guardarCaja(int i) { return cajas()->guardarCaja(i); }
};

}  // namespace worksheets
