#pragma once
// The credits the pass counts for less than was typed for them: a company's donation credit of box 8
// without its donation or above the share of it the law allows, the independent worker's APV rebate
// above the fee income or the ceiling left, the education credit past the tax it is set against or
// without the children whose family income passes 792 UF. Nothing typed is dropped without a word:
// the pass says each once per change after F9 (engine::avisarPorCodigo), and the review before filing
// lists them as warnings (engine/RevisionDeclaracion.h).
#include <QString>
#include <vector>

namespace engine {

struct CreditoAjustado {
    int codigo = 0;       // the code the credit is filed under
    QString nombre;       // the credit in words: "crédito por donaciones del art. 8° Ley N° 18.985 ..."
    double digitado = 0;  // what was typed (for the education credit, what the children listed give)
    double contado = 0;   // what the return counts
    QString regla;        // why, with its figures and its source
    QString enmienda;     // the box or worksheet where it is mended
};

// The codes such a credit is filed under, in the order the notice names them.
inline constexpr int kCodigosCreditosAjustados[] = {898, 373, 382, 761, 773, 770, 895};

// The credits of the open return counted for less than was typed, as the last pass left the return;
// reads, never writes. Nothing for the education credit while December's UF is unknown (the pass
// says what is missing).
std::vector<CreditoAjustado> creditosAjustados();
// One credit as the notice says it: its code, both amounts and the rule.
QString textoCreditoAjustado(const CreditoAjustado& credito);
// The pass's notice of those credits, each once per change (what was said is kept in the taxpayer's
// store, detail group kGrupoAvisos), after the pass has ended.
void avisarCreditosAjustados();

}  // namespace engine
