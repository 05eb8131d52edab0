#pragma once
// "Impresión": the print dialog of the form family. The user picks the printer and the paper
// orientation (and, for certificates, an interval, a grouping and the city and date); "Aceptar"
// prepares the printer (calibration, paper and orientation checked and corrected) and hands the job
// to the print engine. Its layout follows gTipoDocImpresion (8 the F22).
//
// The configuration dialogs read the chosen printer from its list; that loads the one dialog hidden,
// with its whole load (printer list, default-printer check, print advice).
#include "platform/forms/Forms.h"
#include "print/PrtWin.h"

class BtnZK;

namespace print {

class prtImpre : public platform::forms::Form {
public:
    explicit prtImpre(QWidget* owner = nullptr);

    // The program's one dialog, made on first reference (not loaded).
    static prtImpre& instancia();
    // Its printer list, loading the dialog hidden when it is not loaded.
    static platform::forms::ComboBox& listaImpresoras();

    int gOrientacionDefault = 0;
    int gHabilitaHTML = 0;

    platform::forms::Frame* grpImpresora;
    platform::forms::Label *LblNombre, *lblDriver, *LblNomDriver, *LblPuerto, *LblNomPuerto, *Label1;
    platform::forms::ComboBox *CmbImpresora, *cmbOrientaPapel, *cmbDatoUsuario;
    BtnZK *CmdConfig, *CmdFont, *cmdVer, *CmdImprimir, *CmdCancelar;
    platform::forms::Frame *grpIntervalo, *grpRetoma, *grpDatos, *grpEstado;
    platform::forms::OptionButton *OptTodo, *OptDesde;
    platform::forms::TextBox *TxtDesde, *TxtHasta, *TxtDato, *TxtCantidad, *TxtComuna, *TxtFecha;
    platform::forms::Label *LblHasta, *lblDatoDesde, *LblDatoCant, *lblCiudad, *lblFecha;
    platform::forms::CheckBox *ChkDato, *chkImprimir, *chkGeneraHTML;
    platform::forms::Label *lblTotPag, *lblTotal, *lblPagAct, *lblActual, *Label2;
    platform::forms::ProgressBar* BarAvance;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void CmbImpresora_Click();
    void cmbOrientaPapel_Click();
    void chkImprimir_Click();
    void ChkDato_Click();
    void OptDesde_Click();
    void OptTodo_Click();
    void CmdImprimir_Click();
    void CmdCancelar_Click();
    void CmdConfig_Click();
    void CmdFont_Click();
    void cmdVer_Click();

private:
    int impresoraPorDefecto();
    void distribuye();
    void restauraImpresora();
    InfoImpresora impresora_;
    bool cargando_ = false;
};

// Lets the one dialog go (the run's reset).
void liberarPrtImpre();

}  // namespace print
