#pragma once
// The IDPC credit grid of the regime box forms, without widgets: the texts of its 91 boxes (`Text1`
// 0 to 96 without 57-59 and 77-79) and the procedures that load, compute and save them. The frame
// FrameCredIDPC shows it; each regime form configures it with its variant.
//
// Rows 0 to 15 hold credits 1 to 16, row 16 the totals. Columns (box = 20 x column + row): 0 the
// previous year's nominal remainder (rows 10-15 typed), 1 the readjusted remainder, 2 the credit of the
// year (typed; row 8, credit 9, computed from box 7's codes), 3 the part used, 4 the remainder for the
// next year. Above the grid: 17, 18, 19 the positive, Chilean and foreign bases (19 typed), 37, 38, 39
// the IDPC of each.
//
// Reads: code K of the variant, box 7's credit codes, the credit codes of box 8; detail group 8.
// Writes only what is typed: the foreign-source base on every computation; the previous year's
// remainders and the year's credits of group 8 when saved. The other bases, the used parts, credit 9
// and the variant's three IDPC lines are a preview of what the pass computes and stores.
//
// An empty box counts 0; a text that is not an amount counts 0 and is not stored (the frame refuses
// it where it is typed).
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/TablasRecuadros.h"

namespace boxes {

// What differs between the grids of the regime forms.
struct VarianteGrillaIDPC {
    double tasa;                       // IDPC rate
    int codigoBase;                    // the taxable income the positive base comes from
    const char16_t* captionIDPC;       // Label1(26), box 37
    const char16_t* captionRemanente;  // Label1(1), column 1
    int lineas[3];                     // the IDPC lines of the regime: base, credits, tax
    double factorCredito9;             // factor of code 1364 in credit 9
    bool credito9AlCargar = false;     // the load computes credit 9 and the totals after the remnants
};

// Art. 14 A form (regime 1).
inline constexpr VarianteGrillaIDPC kGrilla14A{
    0.27, 1690, u"IDPC 27%", u"Remanente Año Anterior Actualizado", {1109, 1111, 1113}, kFactorCredito9};
// Pro Pyme form (regime 2).
inline constexpr VarianteGrillaIDPC kGrillaProPyme{
    0.10, 1440, u"IDPC 10%", u"Remanente Año Anterior", {18, 19, 20}, kFactorCredito9};

// Art. 14 G form (regime 7).
inline constexpr VarianteGrillaIDPC kGrilla14G{
    0.25, 1690, u"IDPC 25%", u"Remanente Año Anterior Actualizado", {1640, 1641, 1642}, kFactorCredito9_14G,
    true};

class GrillaCreditosIDPC {
public:
    static constexpr int kCajas = 97;
    explicit GrillaCreditosIDPC(const VarianteGrillaIDPC& variante);

    const VarianteGrillaIDPC& variante() const { return variante_; }
    // Whether box i exists (0-96 without 57-59 and 77-79).
    static bool existe(int i);
    QString Text(int i) const;
    // Sets a box's text (what the user typed); a change by the computations raises TextoCambiado.
    void setText(int i, const QString& texto);
    // Raised for each box whose text a computation changed.
    std::function<void(int indice)> TextoCambiado;
    // How the grid reads the taxable income K of its variant: the form's figure (its preview of the
    // box that computes it). Empty: the stored code.
    std::function<double(int codigo)> LeerCodigo;
    // True once TVDbx268 has loaded the grid from the store.
    bool cargada() const { return cargada_; }
    // Forgets the load: the form calls it when it unloads, so that its next showing saves nothing
    // before the grid is loaded again.
    void olvidarCarga() { cargada_ = false; }

    // Loads the grid from the details and computes every row with data.
    void TVDbx268();
    // Computes the bases and stores the grid's typed boxes in one transaction. Does nothing (false)
    // before the grid was loaded; false after a failure (rolled back and reported, the boxes keep their
    // texts).
    bool GrDbx268();
    // Boxes 17, 18, 37, 38 and 39 from code K and box 19; stores box 19's foreign-source base. False
    // when a statement failed.
    bool CalcCreditosIDPC();
    // Recomputes what depends on box I (its row), then credit 9 and the totals.
    void Calc(int I);
    void CargaTotalesIDPC();
    // The used part of a credit whose used box is indice (60-75) or whose remainder box is indice (10-15).
    double FormulaCredUtil(double R8IDPC, double valor1, double Valor2, int indice);
    // resta less the used parts of rows 0 to Ix - 1, never below 0.
    double TraerTotalCreditoUltilizado(double resta, int Ix);
    static double FormulaRemASgte(double valor1, double Valor2, double Valor3) {
        return valor1 + Valor2 - Valor3;
    }

    // The number of a box (regional reading; empty or not a number: 0).
    double numero(int i) const;
    // Sets an empty box to "0".
    void ceroSiVacia(int i);

private:
    void poner(int i, const QString& texto);
    void ponerMonto(int i, double valor);
    bool guardarCaja(const QString& clave, int i);

    const VarianteGrillaIDPC& variante_;
    std::array<QString, kCajas> textos_;
    bool cargada_ = false;
};

}  // namespace boxes
