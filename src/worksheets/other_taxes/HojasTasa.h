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

// The shared shape: the base, the typed rate (its only box), the tax, the rebates and the balance
// as display rows; leaving the rate runs the worksheet's check and computation.
class HojaTasaAplicada : public HojaMuestra {
public:
    platform::forms::TextBox* Tasa() const { return caja(0); }
    virtual void Tasa_LostFocus() = 0;

protected:
    HojaTasaAplicada(const DeclaracionHoja& hoja, const DeclaracionMuestra& muestra, QWidget* owner);
    bool salirCaja(int) override {
        Tasa_LostFocus();
        return true;
    }
    // The base and the rebates from their codes, the rate from its stored detail, then the figures.
    void cargarTasa(double codigoBase, const char* detalleTasa, int grupo, double codigoRebajas);
    // The tax at the rate and the balance against the rebates, shown.
    virtual void impuestoYSaldo(double tasa) = 0;
    // The details of the rate (with its decimals) and the tax.
    bool guardarTasa(const char* detalleTasa, const char* detalleImpuesto, int grupo);
    double tasa_ = 0;
};

class Dbx064 : public HojaTasaAplicada {
public:
    explicit Dbx064(QWidget* owner = nullptr);
    void TVDbx064();
    void Tasa_LostFocus() override;
    bool GrDbx064();

protected:
    void cargar() override { TVDbx064(); }
    bool grabar() override { return GrDbx064(); }
    void impuestoYSaldo(double tasa) override;
};

class Dbx073 : public HojaTasaAplicada {
public:
    explicit Dbx073(QWidget* owner = nullptr);
    void TVDbx073();
    void Tasa_LostFocus() override;
    bool GrDbx073();

protected:
    void cargar() override { TVDbx073(); }
    bool grabar() override { return GrDbx073(); }
    void impuestoYSaldo(double tasa) override;
};

}  // namespace worksheets
