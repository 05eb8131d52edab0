#pragma once
// Box 5: the credit against the final tax (IGC or IA) for deferred income informed to owners of
// transparency-regime companies. The upper block derives the year's limit from the final tax, its
// base and the informed deferred income; the box carries last year's remainder forward readjusted,
// adds the credit received, imputes up to the limit and keeps the rest.
//
// Reads: codes 32 (additional tax base), 157 and 170 (IGC and its base); details S_MONTOIDC_BASEIMP,
// S_CREDNSR65, S_CREDNSR (group 40) and REMANETNTEA_ANT (group 43). Writes: REMANETNTEA_ANT, the one
// typed figure, on every leave and at closing. The boxes below it are a preview of what the pass
// computes and stores (codes 1651-1654 and detail DETL63CREDINGRDIF of group 20).
#include "boxes/FormularioRecuadro.h"

namespace boxes {

class FrmRec5 : public FormularioRecuadro {
public:
    explicit FrmRec5(QWidget* owner = nullptr);

    // Fills the upper block and the remainder and computes the preview; stores nothing.
    void TvdREc5();
    // What the store holds, after a pass: the preview again, the boxes with a code as stored.
    void mostrarGuardado() override;
    // Computes boxes 6 to 11 from the boxes' texts; shows only.
    void Calc();

    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;

protected:
    void cargar() override { TvdREc5(); }
    void mostrarGuardado(const CajaRecuadro& c) override;
    void alCerrar() override { guardarRemanente(); }

private:
    // The remainder detail from box 5; nothing when its text is not a number, nor while it shows a
    // remainder that could not be read and the user has not typed one.
    void guardarRemanente();
    bool remanenteLeido_ = true;
};

}  // namespace boxes
