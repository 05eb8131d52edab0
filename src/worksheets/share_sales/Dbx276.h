#pragma once
// Line 8, sales of shares, company rights and fund units: the year's sales (ENAJENACIONES, LINEA 9,
// shared with the line-10 worksheet), the tax-basis decision (DECISIONTRIB), the 10 UTA mark, "Recuadro
// 4" (codes 1067-1074, 1076-1087, 1128-1131 by decision and additional tax), the compensation of
// gains with losses and the summary kept as details of group 4 (RESA.., RESB.., RESC..,
// TOTALENAJENACION). The rows are checked before every save; a refused row stores nothing.
#include <vector>

#include "worksheets/share_sales/HojaVentas.h"

namespace worksheets {

// The 24 figures of "Recuadro 4" by box index of `linea` (the Art. 107 boxes stay 0): the non-related
// sales of each type summed, put in the row of the decision (0 perceived, 1 accrued) or, for an
// additional-tax taxpayer, in the perceived rows of shares and rights only.
struct FiguraRecuadro4 {
    int caja;
    int codigo;
    double valor;
};
std::vector<FiguraRecuadro4> calcularRecuadro4(platform::db::Connection& cn, int decision, bool impuestoAdicional);

class Dbx276 : public HojaVentas {
public:
    explicit Dbx276(QWidget* owner = nullptr);
    bool ValidaDatos() override;

    // The system's steps.
    bool GrDbx276();
    void CargaPestana2();
    void CargaResumen();
    bool GrabaResumen();
    void Calc2() override;

    platform::forms::TextBox* Text1(int i) const { return cajaDe("Text1", i); }
    platform::forms::TextBox* casilla(int i) const { return cajaDe("linea", i); }  // linea(i)

    double ErrorAlGrabar = 0;

protected:
    void cargar() override;
    bool grabar() override;
    void pasoFila(Grilla& g, int fila) override;
    void cambiarPestana() override;
};

}  // namespace worksheets
