#pragma once
// "Configuración de impresoras": a five-page wizard that prints a test sheet on the printer chosen in
// the print dialog and stores what the user measured or counted on it in the printer's section of
// QNPRTIMP.ini (a position offset for the orientation in use, or a correction of the printable area).
// "Cambio de Font" stores a font per ticked form family in the same section.
#include "platform/forms/Forms.h"

class BtnZK;

namespace print {

class prtConfig : public platform::forms::Form {
public:
    explicit prtConfig(QWidget* owner = nullptr);

    platform::forms::Label* lblMensaje;
    platform::forms::Frame *grpImpresora, *grpPruebaMP, *grpPrueba, *grpPosicion, *grpArea;
    platform::forms::OptionButton *optMatriz, *optNoMatriz, *optHoja, *optSizeMP, *optNMPosicion, *optNMSize;
    platform::forms::Label *LblBSup, *LblBIzq;
    platform::forms::TextBox *TxtDistSup, *txtDistIzq, *TxtVertical, *TxtHorizontal;
    BtnZK *cmdPrevio, *cmdSiguiente, *CmdSalir;

    void Form_Load() override;
    void cmdSiguiente_Click();
    void cmdPrevio_Click();
    void CmdSalir_Click() { Unload(); }

    // Prepare the chosen printer and print a test sheet. False when the paper or orientation could not
    // be corrected (the wizard stays on its page); a printer that cannot be prepared prints nothing and
    // answers true, as if the sheet had come out.
    bool ImprimeHojaArea();
    bool ImprimeHojaPosicion(int tipo);
    bool GuardaCalibracion(int paso);
    void MuestraMensajePaso(int paso);

private:
    bool preparaImpresora();
    int VerificaPapelPrueba();
    void AvisoPruebaMatriz();
    bool mAreaDesdeMatriz = false;
    bool hojaLista_ = false;  // the last preparation set a page up
};

// The area test sheet on the page the last set-up prepared: ten numbered lines 1 mm apart at the
// top-right and at the bottom-left edges, with the instructions; ends the document.
void DibujaHojaArea();

class prtFnt16 : public platform::forms::Form {
public:
    explicit prtFnt16(QWidget* owner = nullptr);

    platform::forms::Label* lblMensaje;
    platform::forms::Frame *fraFormularios, *fraFuente;
    platform::forms::CheckBox *CHKF22, *CHKF29, *CHK2514, *CHKDECJUR;
    platform::forms::Label *lblF22, *lblF29, *lblF2514, *lblDecJur, *LblNombre, *LblSize;
    platform::forms::ComboBox *CmbFont, *CmbSize;
    BtnZK *CmdFont, *CmdSalir;

    void Form_Load() override;
    void CmbFont_Click();
    void CmdFont_Click();
    void CmdSalir_Click() { Unload(); }
    bool ValidaFuente(QString& valor);

private:
    void CargaTamanos();
    void CargaFuentesImpresora();
    void MuestraFuentesActuales();
};

}  // namespace print
