#pragma once
// Dbx055: the first-category base on presumed income of line 54, code 187. A taxpayer taxed as a
// person receives it from line 4 (Dbx005's Tr04_37 and Tr04_37B); any other enters the kinds here
// through their worksheets (real estate Dbx082, vehicles Dbx007, mining Dbx008). The total is
// compensated with the loss of code 643. Aceptar stores the kinds and the amounts carried to code
// 188 (group 24) and recomputes code 187; Dbx117 shows the exemption test.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx055 : public HojaCajas {
public:
    explicit Dbx055(QWidget* owner = nullptr);

    void TVDbx055();
    // The subtotal of the kinds [C].
    void Calc() override;
    // The compensated totals and the exemption.
    void Calc2();
    bool GrDbx055();
    void BotonTope_Click();

    platform::forms::TextBox* Value(int i) const { return caja(i); }
    platform::forms::Label* mostrado(const char* nombre) const { return etiqueta(nombre); }
    BtnZK* BotonTope = nullptr;

    // What Calc2 leaves for the exemption display.
    double gSubtotalLinea51Exencion = 0;
    double gTotalCompensado187 = 0;
    QString gBajoLimiteUtaExencion;
    QString gNoRecibeLinea9Exencion;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx055(); }
    bool grabar() override { return GrDbx055(); }
    void abrirHijaCaja(int i) override;

private:
    bool esPersona() const;
};

}  // namespace worksheets
