#pragma once
// The monthly provisional payments of the income year, one row per payment month (January of the
// income year to January of the tax year) and one historic / readjusted pair of boxes per kind of
// payment, each month readjusted by its fixed factor (engine `Factores`). A month is stored in its
// EDAXX2018 row when its box is left; there is no accept or cancel.
// - FormPagosProvisionales, code 36: seven kinds (F29 codes 62, 152, 66, 70, 123, 703 and F50), rows
//   IDU '74'; every total stores code 36 (the remainder 829 plus the readjusted months). Regime 3
//   locks the code-62 months; a legal entity the code-152 and code-70 months (type 8 keeps 152).
// - Dbx288, the PPMA of the 0 % loan repayment: codes 156 and 157 of F29, rows IDU '24' code 1791;
//   only October to January can be typed; closing stores the readjusted totals as codes 1791, 1792.
#include <array>

#include "engine/PPMRetenciones.h"
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

struct VariantePPM;

class FormPagosProvisionales : public HojaCajas {
public:
    explicit FormPagosProvisionales(QWidget* owner = nullptr);

    // Historic and readjusted boxes of kind `col` (0-based) and row `fila` (0..12, 13 the total).
    platform::forms::TextBox* historico(int col, int fila) const;
    platform::forms::TextBox* reajustado(int col, int fila) const;
    platform::forms::Label* MesPago(int fila) const { return etiqueta("MesPago", fila); }
    platform::forms::Label* Factor(int fila) const { return etiqueta("Factor", fila); }
    platform::forms::TextBox* TotalPPM() const { return cajaDe("TotalPPM", 0); }
    platform::forms::TextBox* RemanenteIEAM() const { return cajaDe("RemanenteIEAM", 0); }
    platform::forms::TextBox* TotCod36() const { return cajaDe("TotCod36", 0); }

    static double Factores(int indice) { return ::Factores(indice); }
    static QString Mes(int indice);
    void CargaDatos();
    // Column totals and result boxes; for code 36 also stores the code.
    void totales();
    void Calc() override { totales(); }
    // The month of a historic box left: readjusted, shown and stored in its row (the totals follow
    // through Calc).
    void ValorActualizado(int col, int fila);

protected:
    FormPagosProvisionales(const VariantePPM& v, QWidget* owner);
    void cargar() override;
    bool salirCaja(int i) override;
    // A month being typed shows at each key the readjusted figure its leave works out, and the totals follow.
    void seguirCaja(int caja, int indice, double valor) override;
    bool grabar() override;

private:
    bool guardadatos(int col, int fila, double historico, double reajustado);

    const VariantePPM& v_;
    std::array<double, kMesesPPM> factores_{};  // each month's factor as its row holds it
};

// The PPMA of the 0 % loan repayment: the same window on two kinds.
class Dbx288 : public FormPagosProvisionales {
public:
    explicit Dbx288(QWidget* owner = nullptr);
};

}  // namespace worksheets
