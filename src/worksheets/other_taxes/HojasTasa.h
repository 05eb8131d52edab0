#pragma once
// Two worksheets that apply a rate typed by the user to a base code and set the tax against a rebate
// code, keeping the rate (decimal-comma text, with its decimals) and the tax as details:
// - Dbx064, the DL 600 tax with a stored rate (line 46): base code 133, rebates code 138, the rate
//   held between 25 and 39.5 (0 left alone); details `Tasa50`, `ImpDet50` of group 36; its Aceptar
//   has the engine recompute code 134.
// - Dbx073, the reliquidation of the global complementary tax (line 72): base code 51, rebates code
//   63, the rate capped at 45; details `TASA60`, `ImpDet60` of group 34; its Aceptar runs the line-72
//   checks, whose result does not stop the closing.
// Neither is opened by a page.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

// A rate as typed: blanks dropped, a comma read as the decimal point, read up to the first character
// that cannot continue a number (no number: 0).
double leerTasaTecleada(const QString& texto);

class Dbx064 : public HojaMuestra {
public:
    explicit Dbx064(QWidget* owner = nullptr);
    void TVDbx064();
    void Tasa_LostFocus();
    bool GrDbx064();
    platform::forms::TextBox* Tasa() const { return caja(0); }

protected:
    void cargar() override { TVDbx064(); }
    bool grabar() override { return GrDbx064(); }
    bool salirCaja(int) override {
        Tasa_LostFocus();
        return true;
    }

private:
    void impuestoYSaldo(double tasa);
    double tasa_ = 0;
};

class Dbx073 : public HojaMuestra {
public:
    explicit Dbx073(QWidget* owner = nullptr);
    void TVDbx073();
    void Tasa_LostFocus();
    bool GrDbx073();
    platform::forms::TextBox* Tasa() const { return caja(0); }

protected:
    void cargar() override { TVDbx073(); }
    bool grabar() override { return GrDbx073(); }
    bool salirCaja(int) override {
        Tasa_LostFocus();
        return true;
    }

private:
    void impuestoYSaldo(double tasa);
    double tasa_ = 0;
};

}  // namespace worksheets
