#pragma once
// Two small dialogs of the real-estate worksheets:
// - Dbx091: a historic fiscal appraisal times the fixed updating factor; its Aceptar hands the
//   updated amount, as shown, back to the opener.
// - Dbx094: whether a group of non-agricultural properties goes to line 4 as presumed income; the
//   answer is 6 (yes) or 7 (no). Built for the openers to come; nothing opens it yet.
#include "worksheets/framework/Grilla.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDbx091 {
    bool aceptado = false;
    double gAvaluoActualizado = 0;
};

class Dbx091 : public HojaCajas, public ConResultado<ResultadoDbx091> {
public:
    explicit Dbx091(QWidget* owner = nullptr);
    void Calc() override;
    platform::forms::TextBox* Hist() const { return caja(0); }
    platform::forms::TextBox* Factor() const { return caja(1); }
    // The label "Act": the appraisal times the factor, in whole pesos.
    platform::forms::Label* AvaluoActualizado() const;
    // The calculator over the historic amount.
    BtnZKchicos* Calculadora = nullptr;

protected:
    void cargar() override;
    void alPrimerPintado() override;
    // Calculadora: what the calculator wrote into the historic amount is taken as if typed.
    void alPulsar(const QString& nombre, int indice) override;
};

struct ResultadoDbx094 {
    bool aceptado = false;
    int gRespuestaGrupoBienes = 0;
};

// The valuation update (Dbx091) of the grid's current data row, written into column `col` when
// accepted; the entry row only beeps. Whether a valuation was written.
bool actualizarAvaluoFila(Hoja& hoja, Grilla& grilla, int col);

class Dbx094 : public Hoja, public ConResultado<ResultadoDbx094> {
public:
    explicit Dbx094(QWidget* owner = nullptr);

protected:
    // Sí answers 6, No 7.
    void alPulsarRol(const QString& nombre) override;
};

}  // namespace worksheets
