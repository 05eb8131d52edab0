/*
 * Builds the import prompt, runs the import for the open taxpayer and links the import's progress
 * to the window. Loading registers the window in gPrompt and installs ReiniciaAvanceImportar as
 * the progress callback; unloading or destroying it undoes both. The callback is a free function,
 * so gPrompt is its only way to the controls. While InyectaDatosImportar runs, importando_ makes
 * Form_QueryUnload refuse to close.
 */
#include "admin/forms/frmImportacion.h"

#include <QCoreApplication>

#include "admin/ApiImp32.h"
#include "common/BtnZK.h"
#include "common/GLFRM32.h"
#include "common/GLQN32.h"
#include "platform/forms/Colocar.h"
#include "store/Global.h"

using namespace platform::forms;

namespace admin::frmimportaciondetail {

// The prompt that the run's progress reaches; nullptr while none is loaded.
frmImportacion* gPrompt = nullptr;

constexpr int kDestinoF22 = 7;

// The constructor picks these by index, so a change of order must be made there too. The
// percentage ends at 5040 + 615 = 5655, level with the right edge of the full-width labels (240 +
// 5415).
const Etiqueta kEtiquetas[] = {
    {"lblMensaje",
     "Se han detectado la existencia de datos listos para importar. ¿Desea realizar la importación de estos "
     "datos?",
     {240, 240, 5415, 615},
     true},
    {"lblArchivo", "Certificado a importar", {240, 1020, 5415, 255}},
    {"lblPorciento", nullptr, {5040, 1350, 615, 255}, false, false, vbRightJustify},
    {"lblTiempo", nullptr, {240, 1710, 5415, 255}},
};

}  // namespace admin::frmimportaciondetail

frmImportacion::frmImportacion(QWidget* owner) : Form(owner) {
    namespace d = admin::frmimportaciondetail;
    setObjectName(QStringLiteral("frmImportacion"));
    setCaption(QStringLiteral("Importador"));
    setWidth(5895 + 120);
    setHeight(2835 + 405);
    lblMensaje = ponerEtiqueta(this, d::kEtiquetas[0]);
    lblArchivo = ponerEtiqueta(this, d::kEtiquetas[1]);
    prgAvance = poner<ProgressBar>(this, "prgAvance", {240, 1350, 4695, 255});
    lblPorciento = ponerEtiqueta(this, d::kEtiquetas[2]);
    lblTiempo = ponerEtiqueta(this, d::kEtiquetas[3]);
    CmdAceptar = poner<BtnZK>(this, "CmdAceptar", {2520, 2160, 1455, 540},
                              BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    CmdAceptar->setTabIndex(0);
    CmdAceptar->Click = [this] { CmdAceptar_Click(); };
    CmdCancelar = poner<BtnZK>(this, "CmdCancelar", {4200, 2160, 1455, 540},
                               BtnZK::Properties{QStringLiteral("Cancelar"), true, 1});
    CmdCancelar->setTabIndex(1);
    CmdCancelar->Click = [this] { CmdCancelar_Click(); };
    setDefaultButton(CmdAceptar);
    setCancelButton(CmdCancelar);
}

// Covers a window destroyed while still registered. The comparison with this leaves the callback
// alone when another prompt has registered since.
frmImportacion::~frmImportacion() {
    namespace d = admin::frmimportaciondetail;
    if (d::gPrompt == this) {
        d::gPrompt = nullptr;
        setAvanceImportar({});
    }
}

void frmImportacion::Form_Load() {
    namespace d = admin::frmimportaciondetail;
    d::gPrompt = this;
    setAvanceImportar(ReiniciaAvanceImportar);
    lblArchivo->setCaption(QString());
    lblPorciento->setCaption(QString());
    lblTiempo->setCaption(QString());
    CentrarFormulario(*this, 0);
}

void frmImportacion::Form_QueryUnload(int& Cancel, int UnloadMode) {
    (void)UnloadMode;
    // The progress callback processes events in mid-run, and CmdCancelar stays enabled, so a
    // request to close can arrive before InyectaDatosImportar has returned.
    if (importando_) Cancel = 1;
}

void frmImportacion::Form_Unload(int& Cancel) {
    namespace d = admin::frmimportaciondetail;
    (void)Cancel;
    if (d::gPrompt == this) {
        d::gPrompt = nullptr;
        setAvanceImportar({});
    }
}

void frmImportacion::CmdAceptar_Click() {
    namespace d = admin::frmimportaciondetail;
    // Disabled before the run, since a second click delivered by processEvents would start another
    // import inside the first.
    CmdAceptar->setEnabled(false);
    lblTiempo->setCaption(QStringLiteral("Estimando tiempo de la operación..."));
    int tipoCertificado = 0;
    importando_ = true;
    InyectaDatosImportar(AlternarFormatoRut(gRutContribFijo).left(8), d::kDestinoF22, 0, tipoCertificado);
    // Must be cleared before Unload, or Form_QueryUnload would cancel the closing.
    importando_ = false;
    Unload();
}

void frmImportacion::CmdCancelar_Click() { Unload(); }

void ReiniciaAvanceImportar(int cuenta, int paso) {
    namespace d = admin::frmimportaciondetail;
    (void)cuenta;
    (void)paso;
    // gPrompt is tested on each call because the controls exist only with a registered prompt.
    if (!d::gPrompt) return;
    d::gPrompt->prgAvance->setValue(0);
    d::gPrompt->lblPorciento->setCaption(QStringLiteral("0%"));
    QCoreApplication::processEvents();
}
