#pragma once
// The main window: its load runs the whole start-up (administration upgrade, instance and regional
// checks, the splash, the settings, the login, the taxpayer choice, the recalculation and the first
// section), its unload the close sequence. It holds the menus, the toolbar tlbMenuf22, the section
// selector Form22 and the result label PagoImp.
//
// The start-up controller (shell::iniciarPrograma) loads it without showing it; when the load has
// unloaded it again (a start-up gate failed), the program ends without showing a window.
#include <QMenu>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>

#include "platform/forms/Forms.h"
#include "platform/forms/Mdi.h"

class QAction;
class QMenuBar;
namespace platform::desktop {
class InstanceLock;
}
namespace platform::forms {
class ImageList;
class Toolbar;
class ToolbarButton;
}  // namespace platform::forms

class MDIMain : public platform::forms::MdiParent {
public:
    explicit MDIMain(QWidget* owner = nullptr);
    ~MDIMain() override;

    // Menus (captions as shown).
    QMenuBar* menuBar;
    QMenu* File;                       // "&Contribuyente"
    QAction* Contrrib;                 // "&Abrir..."
    QMenu* Est;                        // "&Estado"
    std::array<QAction*, 3> Status{};  // "En Proceso", "Terminado", "Impreso"
    QAction* Exit;                     // "&Salir      Alt-F4"
    QAction* DatF2208;                 // hidden
    QAction* DatF22;                   // hidden
    QAction* menImprimirF22;           // "&Imprimir"
    QMenu* menenviar;                  // "&Proceso de Envío de Achivos"
    QAction* Generar;
    QAction* Revisar;  // "&Revisión de la declaración": the review before filing, on its own
    QMenu* menrevisar;  // "In&formación Online"
    QAction* menGetVersion;
    QAction* ParamWS;
    QMenu* Option;  // "&Opciones"
    QAction* MReCalc;
    QAction* MParam;
    QAction* OP_CFGREG;
    QAction* Calc;
    QAction* MCalcIGC;  // the IGC calculator of the toolbar's "Calcula Impuesto" (F8)
    QAction* mnuACP;
    QAction* U_E_L8;  // "Utilidad Exenciones L8"
    QMenu* impor;     // "I&mportar"
    QAction* Datconta;
    QMenu* MNUTRAS;  // "&Traspasos"
    QAction* MNUTTRASF22;
    QAction* MNUTRASCER;
    QAction* MNUTRASRAB;
    QAction* MNUTRASIVA;
    QMenu* Help;  // "&Ayuda"
    QAction* mAbout;

    platform::forms::Toolbar* tlbMenuf22;
    platform::forms::ImageList* barraimg;
    platform::forms::Label* Label1;     // "Form 22 :"
    platform::forms::ComboBox* Form22;  // the section selector
    platform::forms::Label* PagoImp;    // the result of the return

    // The form of the section on screen, nullptr for none.
    platform::forms::Form* CurFrm() const;

    // Start-up and close.
    void Form_Load() override;  // MDIForm_Load
    // Closing the window by its close box, the window manager or Alt+F4 runs the exit's pass first.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;  // MDIForm_Unload: the close sequence
    // The size the window opens at on a screen whose free part is `disponible` (an invalid rectangle:
    // no screen known): wide enough for the widest section, within the screen, never below the least.
    static QSize tamanoInicial(const QRect& disponible);
    void Contrrib_Click();
    void Exit_Click();

    // Section selector and toolbar.
    void LlenaComboF22();
    void Form22_Click();
    static QString ModReCa(const QString& texto);
    // Makes the section on screen redraw: toggles its ReCa label.
    void RedibujaSeccion();
    // F6: from the section on screen (or anywhere else in the window) to the selector, and from the
    // selector back to the control of the section that had the focus (its first typed box, or its
    // first control, when none had it).
    void alternaSelector();
    void enfocaSeccion();
    // F9 and F8: what the toolbar's "ReCalc" and "CalcIGC" do, while the button is offered.
    void ReCalcPorTecla();
    void CalcIGCPorTecla();
    void CargaIMGBarra();
    void tlbMenuf22_ButtonClick(platform::forms::ToolbarButton& Button);

    // Commands.
    void Status_Click(int Index);
    void MReCalc_Click();
    void MNUTRASCER_Click();
    void MNUTRASONX_Click();
    void MNUTRASIVA_Click();
    void MNUTTRASF22_Click();
    void Datconta_Click();
    // The hidden import items: the tax-planning set into this year's F22, last year's F22 into the
    // tax-planning set.
    void DatF22_Click();
    void DatF2208_Click();
    void menGetVersion_Click();
    void ParamWS_Click();
    void Calc_Click();
    // The global complementary tax calculator, modal.
    void CalcIGC_Click();
    // The contributions assistant: modeless, one window; a second click brings it forward.
    void mnuACP_Click();
    void U_E_L8_Click();
    void MParam_Click();
    void OP_CFGREG_Click();
    void mAbout_Click();
    void menImprimirF22_Click();
    // The print menu, after the checks of the economic activity (no command reaches it yet).
    void Escoger_Click();
    // The HTML copy of the return, then the names check (no command reaches it yet).
    void menGenerar_Click();

    // How many times the close sequence ran (the program ends after it).
    int cierres() const { return cierres_; }
    // Whether the start-up ran to its end (the window is then to be shown).
    bool arranqueCompleto() const { return arranqueCompleto_; }

protected:
    // The close sequence ends the event loop, and its end closes the windows still open: this one,
    // being unloaded already, is let close without its exit's pass and close sequence run again (the
    // pass would open the return again after the close sequence let go of the taxpayer).
    void closeEvent(QCloseEvent* e) override;

private:
    void trasCopiaDeTablas(bool mostrarSeccion);
    void creaMenus();
    void creaBarra();
    void InicializaValores();
    void traspaso(int origen);
    // Contrrib_Click; false when it ended the program. calcular runs the pass on the return opened and
    // then shows its section (the start-up runs its own pass after its further steps, and shows the
    // section after it).
    bool pasoContribuyente(bool calcular = false);
    void cierraTodo();
    // Opens at tamanoInicial of its screen; a maximised or minimised window is left as it is.
    void ajustaTamanoInicial();
    // Stores the amount being typed into a box of a section, as leaving the box does: the focus
    // leaves it. The box, nullptr when the focus was elsewhere.
    QPointer<QWidget> guardaLoDigitado();
    // The exit's pass: what is being typed stored, then the return recalculated without messages.
    void pasoDeSalida();
    // Shows the F22 print configuration dialog modally. Nothing of the window reaches it.
    void MuestraCFGPRT();
    std::unique_ptr<platform::desktop::InstanceLock> instancia_;
    std::map<int, QPointer<platform::forms::Form>> secciones_;
    int cierres_ = 0;
    bool salidaFallida_ = false;  // the exit's pass said what it could not do
    bool arranqueCompleto_ = false;
    bool eleccionMostrada_ = false;  // the entry just chosen has been shown by its change
    // While the taxpayer dialog opens a taxpayer, choosing a section only lists it: the section is
    // shown after the return was computed for that taxpayer (pasoContribuyente, or the start's own
    // steps), not by a pass with the regime of the one before that the next would do again.
    bool seccionDiferida_ = false;
    // While the program itself unloads the section on screen to show another (or to close): the
    // section is not closed by the user then.
    bool cambiandoSeccion_ = false;
    // A section closed by the user (its close box, its window menu's "Cerrar", Ctrl+W, its own code):
    // no section on screen and the selector naming none, so that choosing it again shows it.
    void seccionCerrada();
    // The result label: the last pass's result, and whether a change stored since waits for a pass
    // (automatic recalculation off): the label then says so, so no stale figure reads as the result.
    void muestraResultado(const QString& resultado);
    void marcaResultadoPendiente();
    void escribeResultado();
    // The end of a pass: the label current when the pass kept what it computed, and every page and
    // box form open showing the store.
    void trasPasada();
    // While a section is shown: what its loading stores is the page's own reading of the return, no
    // change of the user's waiting for a pass.
    bool sinCambiosDelUsuario_ = false;
    QString resultado_;
    bool resultadoPendiente_ = false;
};

namespace shell {
// The main window while it exists, nullptr otherwise.
MDIMain* mainWindow();
// The start-up controller: installs the yearly roll-over and loads the main window (the start-up
// sequence) without showing it. True when start-up completed and the window is to be shown.
bool iniciarPrograma(MDIMain& ventana);
}  // namespace shell
