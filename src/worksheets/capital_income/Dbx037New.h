#pragma once
// Capital losses against gains (line 16, code 169): the negative capital results and the losses on
// sales of the year [A], against the cap on the use of negative income [B]; the line shows the
// smaller. It only displays: "Aceptar" stores nothing. Working out [B] runs the capital totals,
// which rewrite the group-4 totals and code 159 as they always do; code 169 is the recalculation's.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx037New : public HojaCajas {
public:
    explicit Dbx037New(QWidget* owner = nullptr);
    void TVDbx037New();
    void Calc() override;

    std::array<platform::forms::TextBox*, 6> Value = cajasDe<6>("Value");
    platform::forms::Label* Tope = etiqueta("Tope");
    platform::forms::Label* Total = etiqueta("Total");
    platform::forms::Label* Mensaje = etiqueta("Mensaje");
    platform::forms::CommandButton* ViewTop = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
};

}  // namespace worksheets
