#pragma once
// Dbx120: the property-tax instalments of the commercial year for one property. Stored (paid)
// instalments show "Si" and stay as they are; without any stored row the year's four instalments
// show as marked reminders ("No"). Rows typed here are a working list: nothing is written. Its
// Aceptar hands back the readjusted total of the paid instalments and the property's count.
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDbx120 {
    bool aceptado = false;
    double gMontoContribuciones = 0;
    int gCuotasContribuciones = 0;
};

class Dbx120 : public HojaGrilla, public ConResultado<ResultadoDbx120> {
public:
    // The property: IDU, TIPOPROP, NUMITEM and the name shown, from the opener's properties
    // "gIduContribuciones", "gTipoPropContribuciones", "gItemContribuciones", "gRolContribuciones".
    explicit Dbx120(QWidget* owner = nullptr);
    void TVDbx120();
    // The other rows with the number of `fila`, each told; the last one found, or 0.
    int Check(int fila);
    bool ValidaDatos() override;
    platform::forms::Label* TotAct() const { return Total[0]; }

protected:
    void cargar() override { TVDbx120(); }
    bool grabar() override;
    bool celdaEditable(const Grilla& g, int fila, int col) const override;
    bool antesDeMarcar(Grilla& g, int fila) override;
    void filaAgregada(Grilla& g, int fila) override;
    void pasoFila(Grilla& g, int fila) override;

private:
    QString propiedadTexto(const char* nombre) const;
    int cargadas_ = 0;  // the stored rows shown, first in the grid
};

}  // namespace worksheets
