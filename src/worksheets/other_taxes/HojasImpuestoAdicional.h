#pragma once
// The additional-tax worksheets:
// - Dbx249, the DL 600 tax of line 65 (opened only with code 68 marked): code 133 at a typed rate,
//   counted in whole percent, less the typed rebates; its Aceptar stores codes 138 and 134 and the
//   rate counted as `TASA50` of group 36, which the recalculation uses again.
// - Dbx066, the additional tax of line 66 (opened only under the additional tax): the engine's
//   computation shown, run at opening and after each credit typed; the two typed credits are details
//   `DETL63CDFNR` and `DETL63CIMHE` of group 20, stored as each box is left (an emptied one stores
//   nothing and shows its stored amount again). The rebates and the tax follow each key of a credit.
// - DBX261, the withholding of additional tax: two items of 0 and their total; stores nothing and
//   is opened by nothing.
#include "engine/ImpuestoAdicional.h"
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx249 : public HojaMuestra {
public:
    explicit Dbx249(QWidget* owner = nullptr);
    void tvdbx249();
    void Calc() override;
    bool Grdbx249();
    platform::forms::TextBox* tasap() const { return caja(0); }
    platform::forms::TextBox* rebaja() const { return caja(1); }
    // The rate counted (whole percent); nullopt while the text is not a number.
    std::optional<double> tasaContada() const;

protected:
    void cargar() override { tvdbx249(); }
    bool grabar() override { return Grdbx249(); }
};

class Dbx066 : public HojaMuestra {
public:
    explicit Dbx066(QWidget* owner = nullptr);
    void TVDbx066();
    platform::forms::TextBox* Valor9(int indice) const { return caja(indice == 6 ? 0 : 1); }

protected:
    void cargar() override { TVDbx066(); }
    // Each credit typed is stored as its box is left; the routine then runs again.
    bool salirCaja(int i) override;
    void seguirCaja(int caja, int indice, double valor) override;

private:
    void mostrarImpuesto(const engine::ImpuestoAdicional& r);
    engine::ImpuestoAdicional guardado_;  // the computation as last run on the store
};

class DBX261 : public HojaMuestra {
public:
    explicit DBX261(QWidget* owner = nullptr);
    void TVDBX261();

protected:
    void cargar() override { TVDBX261(); }
};

}  // namespace worksheets
