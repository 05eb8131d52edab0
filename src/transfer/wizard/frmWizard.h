#pragma once
// The transfer wizard "Asistente de Traspasos": seven pages on one stack (fraStep(0..6)), one in view
// at a time, and the navigation buttons cmdNav(0..4): 0 Help, 1 Cancel, 2 Back, 3 Next, 4 Finish. The
// opener presets the origin product in xxOrigen (2 certificates, 3 ZOR, 5 Meridal) and shows it
// modally; the load opens the template, runs Next twice and leaves the dialog past the taxpayer page
// (or on it, with the introduction setting "MOSTRAR_INTRO"). Next on page 5 runs the transfer, after
// asking once when it would clear or replace figures of the return (page 5 lists them); page 6 shows
// its result; Finish redraws the section on screen.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

class BtnZK;

namespace transfer {

struct Detalle;
class ProdOrigen;

class frmWizard : public platform::forms::Form {
public:
    explicit frmWizard(QWidget* owner = nullptr);
    ~frmWizard() override;

    // Public variables of the opener.
    short xxOrigen = 0;
    unsigned char FinSI = 0;
    // Redraws a section of the main window (1, 5 or 12) from the stored codes; the opener installs it.
    std::function<void(int seccion)> redibujarSeccion;
    // The section on screen (the selector's entry data); the opener installs it.
    std::function<int()> seccionActual;

    platform::forms::ControlArray<platform::forms::Frame> fraStep{QStringLiteral("fraStep")};
    platform::forms::ControlArray<platform::forms::Label> lblStep{QStringLiteral("lblStep")};
    platform::forms::ControlArray<BtnZK> cmdNav{QStringLiteral("cmdNav")};
    platform::forms::ControlArray<platform::forms::OptionButton> rdbDestino{QStringLiteral("rdbDestino")};
    platform::forms::ControlArray<platform::forms::OptionButton> rdbOrigen{QStringLiteral("rdbOrigen")};
    platform::forms::ControlArray<platform::forms::CheckBox> chkProdOri{QStringLiteral("chkProdOri")};
    platform::forms::ControlArray<platform::forms::Label> lblfrm{QStringLiteral("lblfrm")};
    platform::forms::CheckBox* chkNoShowIntro;
    platform::forms::ComboBox* cmbContribuyente;
    platform::forms::Label* lblDetalle;
    platform::forms::FlexGrid* grdInforme;
    // What each detail clears, from the table the clearing runs, with the typed figures it clears or
    // replaces by line and amount: before the transfer (page 5) and after it (page 6, when it ended
    // well). Both take the focus and scroll by keys.
    platform::forms::ListBox* lstBorrado;
    platform::forms::Label* lblReporte;
    platform::forms::ListBox* lstBorrado6;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void cmdNav_Click(int Index);
    void chkNoShowIntro_Click();

    int pasoActual() const { return pasoActual_; }
    bool wizExisteProducto(int producto);
    // Whether the data the product's transfer reads is there for the open taxpayer (2 certificates:
    // an issuer's database; 3 ZOR: its export; 4 planning: its table set; 5 Meridal: its F29 or books
    // database).
    static bool DatosDelOrigen(int producto);
    static bool ElementoLista(const QString& texto, int n, QString& item);
    static int NumeroProductoLista(int producto);

private:
    void CargarTextosPasos();
    void MostrarPaso(int paso, int direccion);
    void ActualizarBotones(int paso);
    int ValidarPaso(int paso);
    void EjecutarTraspaso(QString& informe);
    void siguiente();
    void atras();
    void terminar();
    void cancelar();
    void ayuda();
    void restaurarProducto();
    void pasoDetalles();
    void pasoOrigenes();
    void continuarDetalles();
    // Assigns, from the current detail on, each detail with one origin ("A"); true when it stops on a
    // detail with several (page 4). Details without an origin are counted.
    bool asignarDetalles(int& sinOrigen);
    // Page-filling of the products, details and taxpayers.
    void CargarDestinos();
    bool ExisteDestinoHabilitado();
    int OpcionSeleccionada(int lista);
    void tomarDestino(int opcion);
    void CargarContribuyentes();
    bool VerificarDisponibilidad(QString& mensaje);
    void DetalleconOrigen(int detalle, int& origen, int& cuenta);
    void AsignarOrigenDetalle(int detalle, int origen, bool seleccionable);
    void CargarOrigenesDetalle(int detalle);
    // Each detail of the model with its origin, as the list of details shows them and the transfer runs
    // them (an origin the availability check dropped is left out).
    static void recorrerDetalles(const std::function<void(const ProdOrigen&, const Detalle&)>& paso);
    void llenarInforme();
    // The lines of those lists: each detail of the model with its origin, then one line per thing it
    // clears (transfer/LimpiezaTraspaso.h).
    QStringList lineasLimpieza() const;
    // The typed figures the details will clear or replace, under each detail's name, read as the return
    // stands now (empty: none); cifrasAntes_ keeps them for the last page and the question before the run.
    QStringList lineasCifras(int& cuantas) const;
    void llenarBorrado(platform::forms::ListBox& lista, bool antes) const;
    // Asks once before a run that clears typed figures; false: the user kept them (no run).
    bool confirmarBorrado();

    int pasoActual_ = 0;
    bool ayudaIniciada_ = false;
    bool plantillaAbierta_ = false;
    bool terminado_ = false;
    QString intro_;
    int indiceDetalle_ = 0;
    int totalDetalles_ = 0;
    // The first failure to read the origin while its details are looked up ("" none): said once, it
    // ends the lookup and is the reason the last page gives.
    QString errorOrigen_;
    std::vector<int> listaDetalles_;  // 1-based: element 0 unused
    QString informe_;
    QStringList cifrasAntes_;  // lineasCifras at page 5
    int cuantasCifras_ = 0;
    std::vector<QString> textosPaso_;
};

}  // namespace transfer
