#pragma once
// A worksheet that shows amounts line by line: a frame `Frame3D1` of rows, each a caption label of the
// array `Texto` and a right-aligned, bordered amount label of the array `Valor` (indices as the
// system numbers them), with an optional sign label of the array `Label3` after the amount. The rows
// stack from the frame's top in the declared order and keep inside the frame's line. Boxes (a
// reduction typed under the rows) are those of HojaCajas. The line-total label is hidden unless the
// declaration keeps it.
#include <utility>
#include <vector>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

struct FilaMuestra {
    const char* texto;                  // the caption
    int indiceTexto;                    // index in `Texto`
    int indiceValor;                    // index in `Valor`; -1: a caption without an amount label
    const char* signo = nullptr;        // "+", "=" ...: a sign label after the amount
    const char* nombreValor = nullptr;  // an amount label of its own name ("Impto1a"); nullptr: `Valor`
};

struct DeclaracionMuestra {
    Twips marco;  // Frame3D1
    std::vector<FilaMuestra> filas;
    int anchoTexto = 3600;  // caption width (twips)
    int anchoValor = 1455;  // amount width
    int altoFila = 330;     // row pitch
    bool muestraTotLin = false;
    const char* nombreTexto = "Texto";  // the caption array ("BrGl", "Label")
};

class HojaMuestra : public HojaCajas {
public:
    HojaMuestra(const DeclaracionHoja& hoja, const DeclaracionMuestra& muestra,
                const DeclaracionCajas& cajas = sinCajas(), QWidget* owner = nullptr);

    platform::forms::Frame* Frame3D1 = nullptr;
    // The labels of an index; nullptr when the declaration has none there.
    platform::forms::Label* Texto(int indice) const;
    platform::forms::Label* Valor(int indice) const;

    // Shows an amount as amount text ("#,##0;(#,##0)") in the amount label of an index.
    void mostrar(int indiceValor, double monto);
    // The amount an amount label shows (0 for a label the declaration lacks).
    double mostrado(int indiceValor) const;

    static const DeclaracionCajas& sinCajas();

protected:
    void prepararCarga() override;

private:
    // The rows inside the frame's line: each sign as wide as its text, right after its amount; where
    // an amount and its sign would still reach the line, the captions give up what their texts leave
    // free, then the amounts the rest.
    // (amount, sign) of each row with a sign.
    using Signos = std::vector<std::pair<platform::forms::Label*, platform::forms::Label*>>;
    void ajustarAlMarco(const Signos& signos);

    const DeclaracionMuestra& dm_;
    std::vector<std::pair<int, platform::forms::Label*>> textos_, valores_;
};

}  // namespace worksheets
