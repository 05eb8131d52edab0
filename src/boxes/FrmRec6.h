#pragma once
// Box 6, the informative data of a business taxpayer: 38 typed codes on five tabs, nothing computed.
// 36 codes are whole amounts; TEX (1191) and TEF (1192) are rates kept as text codes with a decimal
// comma and six decimals, because the filing file and the transfers read them as text. The TEF is
// capped by the regime (1: 0.369863, 2: 0.333333). Boxes 21 to 28 and 30 are open to regimes 1 and 2
// only, box 31 never.
//
// Reads and writes: its 36 numeric codes, the text codes "1191" and "1192". Each box is stored when
// left, and every box once more when the window unloads (one transaction).
#include <optional>

#include "boxes/FormularioRecuadro.h"
#include "platform/forms/TabStrip.h"

namespace boxes {

// A rate text read with "," or "." as its decimal mark, whatever the host's settings: an optional
// sign, digits (at most 15 before the mark), at most one mark. nullopt for anything else (grouping,
// letters, empty text).
std::optional<double> leerTasa(const QString& texto);

class FrmRec6 : public FormularioRecuadro {
public:
    explicit FrmRec6(QWidget* owner = nullptr);

    platform::forms::TabbedDialog* SSTab1 = nullptr;

    // Fills every box from the store and applies the regime's locks.
    void TvForm22_Rec6();
    // Stores every box in one transaction; a box whose text is not a number stores nothing. False
    // when the store failed (rolled back, reported).
    bool GrForm22_Rec6();
    // Normalises a rate to six decimals after its comma, caps the TEF (index 22) by the regime and
    // writes the result into the box.
    void ValidaDecimal(QString& texto, int index);

    void linea_GotFocus(int Index);
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;

private:
    // A rate box (21, 22) shows its stored rate with a decimal comma.
    void mostrarTasa(int indice);

protected:
    std::optional<double> leerCaja(int indice, const QString& texto) const override;
    void admitirPegado(platform::forms::TextBox& caja, int indice) override;
    void mostrarGuardado(const CajaRecuadro& c) override;
    void cargar() override;
    void restaurarPropio() override;
    void alCerrar() override { GrForm22_Rec6(); }
};

}  // namespace boxes
