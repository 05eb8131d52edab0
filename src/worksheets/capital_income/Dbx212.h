#pragma once
// Withdrawals of free-disposal surplus (line 8):
// - Dbx212 "Retiros Exedentes de Libre Dispisicion": the category's one box, the taxable total; its
//   opening already stores `TotalELD`; "Aceptar" stores `Field25` and `TotalELD`.
// - Dbx142 "Retiros de Excedente de Libre Disposición": the withdrawals of the year from one
//   institution by tax treatment and the art. 42 ter option; `Ok` rewrites the institution's rows,
//   stores the exempt amount and the taxable total and hands the total back.
#include <array>

#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDbx142 {
    bool aceptado = false;
    int gEstadoRetirosELD = 0;
    double gTotalRetirosELD = 0;
};

class Dbx212 : public HojaCajas {
public:
    explicit Dbx212(QWidget* owner = nullptr);
    void TVDbx022();

    platform::forms::TextBox* Text1 = cajaDe("Text1");
    platform::forms::Label* LblUTM = etiqueta("LblUTM");

protected:
    void cargar() override;
    bool grabar() override;
    void abrirHijaCaja(int i) override;
};

class Dbx142 : public HojaCajas, public ConResultado<ResultadoDbx142> {
public:
    explicit Dbx142(QWidget* owner = nullptr);
    void TVDbx142();
    // False (after its message) when the art. 42 ter amount wants an option.
    bool CalcExencion();
    void Calc() override { CalcExencion(); }
    void BtElim_Click();
    bool ValidaDatos() override;

    platform::forms::TextBox* Institucion = cajaDe("Institucion");
    platform::forms::TextBox* Certif = cajaDe("Certif");
    std::array<platform::forms::TextBox*, 4> Text1 = cajasDe<4>("Text1");
    std::array<platform::forms::OptionButton*, 2> optExencion =
        declarados<platform::forms::OptionButton, 2>("optExencion");
    platform::forms::Label* montoexcentoIGC = etiqueta("montoexcentoIGC");
    platform::forms::Label* MontoafectoIGC = etiqueta("MontoafectoIGC");
    platform::forms::CommandButton* BtElim = declarado<platform::forms::CommandButton>("BtElim");
    platform::forms::CommandButton* Calculadora = declarado<platform::forms::CommandButton>("Calculadora");

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
    bool grabar() override;
    void alCerrar() override;
};

}  // namespace worksheets
