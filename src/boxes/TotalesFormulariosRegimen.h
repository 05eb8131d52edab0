#pragma once
// The live totals of the art. 14 A and Pro Pyme box forms: each procedure reads the amounts shown in
// the form's boxes (a code no box shows, from the store), shows its results in the computed boxes and
// asks the form to store its result codes, which a form does only for a box the user types into: the
// results are a preview of what the pass computes and stores. They take no arguments beyond the boxes,
// return nothing and show no message; blank or unreadable text counts 0.
//
// They are the on-screen counterpart of the regime computations of the recalculation
// (RecuadrosRegimen), with the same terms, signs and caps, but they read the boxes as they stand, so a
// value just typed counts before the form stores its own code, and a box copied from another box's
// result follows that result's preview.
#include <unordered_map>
#include <vector>

#include "boxes/FormularioRecuadro.h"

namespace boxes {

class FrameCredIDPC;

// The amount boxes a total works on, named by the F22 code each box stores into.
class CajasTotales {
public:
    virtual ~CajasTotales() = default;
    // The amount shown in the box that stores the code (ValorMonto of its text); 0 when no box does.
    virtual double monto(int codigo) const = 0;
    // The amount shown in a box that shows the code; the stored amount when no box does.
    virtual double figura(int codigo) const = 0;
    // Shows an amount "#,##0;(#,##0)" in every box that stores the code or shows it without storing.
    virtual void poner(int codigo, double valor) = 0;
    // Stores the amount of the code's box under the code.
    virtual void almacenar(int codigo) = 0;
};

// Box 7 (all regime forms): the four column totals, never below 0; stores 1096, 1097, 1106, 1372.
void CalcTotalREc7(CajasTotales& f);
// Box 8: the used parts of the sixteen credits from the group-8 details and the IEAM and cultural
// donation remainders; stores the sixteen credit codes, then 829 and 953.
void CalR8Donaciones(CajasTotales& f);

// Art. 14 A form: box 12 (taxable base from the financial result), box 14 (CPT) and box 13 (RAI).
void CalcTotalREc12(CajasTotales& f);
void CalRec14CPT(CajasTotales& f);
void CalRec13RAI(CajasTotales& f);

// Pro Pyme form: box 17 (taxable base), box 19 (CPTS), box 18 (RAI) and box 20 (RRE and STUT).
void CalcTotalREc17(CajasTotales& f);
void CalcTotalREc19(CajasTotales& f);
void CalcTotalREc18(CajasTotales& f);
void CalRec20(CajasTotales& f);

// A regime box form whose boxes the totals reach by code.
class FormularioRegimen : public FormularioRecuadro, public CajasTotales {
public:
    FormularioRegimen(QWidget* owner, std::span<const CajaRecuadro> cajas, const DisenoRecuadro& diseno,
                      const OpcionesRecuadro& opciones, std::span<const RotuloRecuadro> rotulos);

    double monto(int codigo) const override;
    double figura(int codigo) const override;
    void poner(int codigo, double valor) override;
    void almacenar(int codigo) override;

    void linea_Change(int Index) override { seguirTecleo(Index); }
    bool avisaPasadaFallida() const override { return true; }

    // The IDPC credit grid of tab 2, made by each form with its variant.
    FrameCredIDPC* FrameCredIDPC_ = nullptr;
    void TVDbx268();
    bool GrDbx268();
    void CalcCreditosIDPC();

protected:
    // At closing, a grid cell still being edited is left first, as a box is.
    void dejarCeldaEditada();

private:
    std::unordered_map<int, int> guarda_;                // code -> the box that stores it
    std::unordered_map<int, std::vector<int>> muestra_;  // code -> every box that shows it
};

}  // namespace boxes
