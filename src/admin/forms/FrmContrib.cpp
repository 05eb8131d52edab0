#include "admin/forms/FrmContrib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "admin/AdminData.h"
#include "admin/ApiImp32.h"
#include "admin/CargaDatosContribuyente.h"
#include "admin/Contribuyente.h"
#include "admin/QN_Glob.h"
#include "admin/console/ContribuyentesAbiertos.h"
#include "admin/forms/frmImportacion.h"
#include "common/BtnZK.h"
#include "common/CR_PRINT.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/GlobalF22Mensual.h"
#include "common/SeccionF22.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/xbase/Xbase.h"
#include "store/AlmacenInstalacion.h"
#include "store/Bases.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/SociedadesProfesionales.h"
#include "store/TablasEnBlanco.h"
#include "store/TasaIdpc.h"

using namespace platform::forms;

namespace admin {

namespace frmcontribdetail {
MainWindowLink link;

const QString kTomado = QStringLiteral(
    "Algún usuario ya se encuentra trabajando con el contribuyente seleccionado. Recuerde que el acceso a "
    "los "
    "contribuyentes es permitido de a un usuario a la vez.");

// On a server, the desk that holds the taxpayer is known by its user.
const QString kTomadoPor = QStringLiteral("El contribuyente está abierto por el usuario '%1' en otro puesto.");

// The open taxpayer's hold on the installation's server (nothing on files), for as long as it is open.
platform::db::ReservaContribuyente& reserva() {
    static platform::db::ReservaContribuyente r;
    return r;
}

const QString kRutInvalido = QStringLiteral("El RUT ingresado es inválido.");

// The lock table's failure when another session holds it (any other failure is the file's own).
bool tablaEnUso(const QString& error) { return error.endsWith(QStringLiteral("la tabla está en uso")); }

// Whether the stored RUT of a taxpayer has a body of eight digits at most. One stored before longer
// ones were refused would share the folder (and the F22 database) of the RUT made of its last eight
// digits. A taxpayer that cannot be read is left to the steps that read it.
bool rutAdmisible(qint64 id) {
    Contribuyente c;
    c.ID_CONTRIB = id;
    if (id < 1 || !c.Traer()) return true;
    QString cuerpo = c.NC_RUT.section(u'-', 0, 0);
    cuerpo.remove(u'.');
    cuerpo = cuerpo.trimmed();
    while (cuerpo.startsWith(u'0')) cuerpo.remove(0, 1);
    return cuerpo.size() <= 8;
}

// Blanks removed at both ends, other white space (the status's closing tab) kept.
QString sinBlancos(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a] == u' ') ++a;
    while (b > a && s[b - 1] == u' ') --b;
    return s.mid(a, b - a);
}
}  // namespace frmcontribdetail

void setMainWindowLink(MainWindowLink l) { frmcontribdetail::link = std::move(l); }

void CerrarContribuyenteActual() {
    DescargaSeccionF22();
    CerrarTablasContribuyente();
    CerrarBaseF22();
    frmcontribdetail::reserva().soltar();
    gRutContribuyente.clear();
    gRutContribFijo.clear();
    gRutCarpeta.clear();
    gCarpetaContribuyente.clear();
    gCarpetaDatosF22.clear();
    gIdContribuyente = 0;
    gNombreCortoContribuyente.clear();
    gTributaComoPersona = 0;
    LimpiarDatosContribuyente();
    // What the opening set beside the header: none of it may reach the next taxpayer, nor a step
    // that runs with no taxpayer open.
    gImpuestoAdicional = false;
    gMarcaCodigo68 = false;
    gCodigoRegion.clear();
    gEstadoActividad = 0;
    gTasaIdpc = 0;
    gRegimenIdpc = 0;
    gRegimenTransparente = 0;
    OlvidaTotalSociedadesProfesionales();
}

}  // namespace admin

FrmContrib::FrmContrib(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FrmContrib"));
    setCaption(QStringLiteral("Contribuyentes"));
    Move(0, 0, 7800, 6300);

    Label1 = new Label(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Búsqueda rápida por R.U.T. o Nombre Abreviado:"));
    Label1->Move(240, 150, 4200, 255);
    txtRut = new TextBox(this);
    txtRut->setObjectName(QStringLiteral("txtRut"));
    txtRut->setMaxLength(20);
    txtRut->Move(4440, 105, 2955, 315);
    txtRut->setTabIndex(0);

    Label2 = new Label(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setCaption(QStringLiteral("Nombre Abreviado"));
    Label2->Move(240, 600, 2600, 255);
    Label3 = new Label(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setCaption(QStringLiteral("R.U.T."));
    Label3->Move(3000, 600, 1300, 255);
    Label4 = new Label(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setCaption(QStringLiteral("Estado"));
    Label4->Move(5200, 600, 1500, 255);

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFontName(QStringLiteral("Courier New"));
    List1->Move(240, 870, 7155, 3900);
    List1->setTabIndex(1);
    List2 = new ListBox(this);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setVisible(false);
    // Rows of one line in one fixed-pitch font: the lists lay out the rows on screen, not each of an
    // office's thousands.
    List1->setUniformItemSizes(true);
    List2->setUniformItemSizes(true);

    LblMsg = new Label(this);
    LblMsg->setObjectName(QStringLiteral("LblMsg"));
    LblMsg->setCaption(QStringLiteral(
        "Usted posee un gran número de contribuyentes, el cuadro de selección mostrará un máximo de 50 "
        "contribuyentes. Utilice la búsqueda rápida para acceder al contribuyente deseado."));
    LblMsg->setWordWrap(true);
    LblMsg->Move(240, 4830, 7155, 510);
    LblMsg->setVisible(false);

    Command1 = new BtnZK(this, BtnZK::Properties{QStringLiteral("Ver Todos"), true, 2});
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->Move(240, 5400, 1800, 390);
    Ok = new BtnZK(this, BtnZK::Properties{QStringLiteral("Seleccionar"), true, 0});
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->Move(3795, 5400, 1800, 390);
    Ok->setTabIndex(2);
    Cancel = new BtnZK(this, BtnZK::Properties{QStringLiteral("Cerrar"), true, 1});
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->Move(5595, 5400, 1800, 390);
    Cancel->setTabIndex(3);

    txtRut->Change = [this] { txtRut_Change(); };
    txtRut->LostFocus = [this] { txtRut_LostFocus(); };
    txtRut->KeyDown = [this](int& k, int s) { txtRut_KeyDown(k, s); };
    Command1->Click = [this] { Command1_Click(); };
    List1->DblClick = [this] { List1_DblClick(); };
    Ok->Click = [this] { OK_Click(); };
    Cancel->Click = [this] { Cancel_Click(); };
    // Enter on the search box or the list selects; Escape is the close button.
    setDefaultButton(Ok);
    setCancelButton(Cancel);
}

void FrmContrib::Form_Load() {
    TVContrib();
    CentraFormulario(*this);
}

void FrmContrib::TVContrib() {
    LlenaListaContribuyentes(*List2, *List1);
    mFilaActual = -1;
    for (int i = 0; i < List1->ListCount(); ++i)
        if (FormatearRut(List1->List(i).mid(30, 12)).left(8) == gRutCarpeta) mFilaActual = i;
    if (List1->ListCount() > 0) List1->setListIndex(mFilaActual >= 0 ? mFilaActual : 0);
}

void FrmContrib::txtRut_Change() {
    List2->Clear();
    List1->Clear();
    QString texto = txtRut->Text();
    texto.remove(u'.');
    BuscaListaContribuyentes(*List2, *List1, texto, 50);
    mFilaActual = -1;
    // A search that leaves one taxpayer has chosen it: Enter opens it.
    if (List1->ListCount() == 1) List1->setListIndex(0);
}

void FrmContrib::txtRut_LostFocus() {
    if (bajandoALista_) {
        bajandoALista_ = false;
        return;
    }
    Ok->SetFocus();
}

// Down goes from the search to the list, on its chosen row (the first when none is).
void FrmContrib::txtRut_KeyDown(int& KeyCode, int Shift) {
    if (KeyCode != vbKeyDown || Shift != 0 || List1->ListCount() == 0) return;
    KeyCode = 0;
    if (List1->ListIndex() < 0) List1->setListIndex(0);
    bajandoALista_ = true;
    List1->SetFocus();
    bajandoALista_ = false;
}

void FrmContrib::Command1_Click() {
    if (platform::MsgBox(QStringLiteral("Esta operación puede demorar. ¿Esta seguro de continuar?"),
                         platform::vbYesNo, QStringLiteral(" ")) != platform::vbYes)
        return;
    Command1->setVisible(false);
    LblMsg->setVisible(false);
    List2->Clear();
    List1->Clear();
    LlenaListaContribTodos(*List2, *List1);
    mFilaActual = -1;
}

void FrmContrib::List1_DblClick() { OK_Click(); }

void FrmContrib::Cancel_Click() {
    if (mFilaActual >= 0) {
        List1->setListIndex(mFilaActual);
        OK_Click();
    } else {
        Unload();
    }
}

void FrmContrib::OpenSysPro(const QString& name, int& result) {
    namespace xb = platform::xbase;
    const QString path = platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") + gRutCarpeta +
                         QStringLiteral("\\") + name + QStringLiteral(".dbf");
    xb::sx_SetErrorHook(-1);
    const int area = xb::sx_Use(path, name + QStringLiteral("A"), xb::OpenExclusive, 2);
    errorApertura_.clear();
    xb::takeRaisedError(&errorApertura_);
    xb::sx_SetErrorHook(0);
    if (area >= 1) {
        xb::sx_SetDeleted(1);
        xb::sx_GoTop();
    }
    result = area;
}

void FrmContrib::OK_Click() {
    namespace d = admin::frmcontribdetail;
    namespace files = platform::files;
    // The taxpayer open until now; choosing it again keeps its id and status menu.
    const qint64 previo = gRutContribuyente.isEmpty() ? 0 : gIdContribuyente;
    if (!gRutContribuyente.isEmpty()) admin::CerrarContribuyenteActual();

    const int fila = List1->ListIndex();
    if (fila < 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Seleccione un contribuyente."), platform::vbExclamation);
        return;
    }
    // An installation moved since this program started is no longer where this desk works: a taxpayer
    // opened here would be read and written at the old place, and that work would be missing at the new.
    if (const QString movida = store::instalacionTrasladada(); !movida.isEmpty()) {
        platform::Beep();
        platform::MsgBox(movida, platform::vbCritical);
        return;
    }
    const QString texto = List1->List(fila);
    const qint64 id = List1->ItemData(fila);
    // A taxpayer whose own data cannot be read (the administration database out of reach, the
    // installation's server gone) is not opened: its return would be computed and filed without its
    // name, type, regime and address. The database's error is said once, where it first failed; the
    // dialog stays, to try again once the database answers.
    const int fallasAntes = admin::fallas();
    const bool admisible = d::rutAdmisible(id);
    if (admin::fallas() != fallasAntes) return;
    if (!admisible) {
        platform::Beep();
        platform::MsgBox(d::kRutInvalido, platform::vbExclamation);
        return;
    }
    gRutContribuyente = texto.mid(30, 12);
    const bool otro = id != previo;
    if (otro) {
        gIdContribuyente = id;
        const QString estado = d::sinBlancos(texto.mid(42)).toUpper();
        if (d::link.checkStatusItem) {
            if (estado == QLatin1String("TERMINADO\t"))
                d::link.checkStatusItem(1);
            else if (estado == QLatin1String("IMPRESO\t"))
                d::link.checkStatusItem(2);
            else
                d::link.checkStatusItem(0);
        }
    } else {
        gIdContribuyente = previo;
    }

    gRutContribFijo = gRutContribuyente.leftJustified(12, u' ', true);
    gRutCarpeta = FormatearRut(gRutContribuyente).left(8);
    gCarpetaContribuyente = gCarpetaBase + QStringLiteral("RUTS\\") + gRutCarpeta + QStringLiteral("\\");
    // The taxpayer's folder holds tax data: its owner's only.
    const files::PrivateUmask privado;
    const bool carpetaNueva = !files::folderExists(gCarpetaContribuyente);
    if (carpetaNueva && !files::makeFolder(gCarpetaContribuyente)) {
        const QString carpeta = files::nativePath(gCarpetaContribuyente);
        admin::CerrarContribuyenteActual();
        platform::MsgBox(QStringLiteral("No se pudo crear la carpeta del contribuyente:\n%1").arg(carpeta),
                         platform::vbCritical);
        return;
    }

    CargaDatosContribuyente();
    if (admin::fallas() != fallasAntes) {
        const QString carpeta = files::nativePath(gCarpetaContribuyente);
        admin::CerrarContribuyenteActual();
        if (carpetaNueva) QDir().rmdir(carpeta);
        return;
    }
    gNombreCortoContribuyente = otro ? gNombreCorto : QString();

    // The one-user lock.
    files::makePrivate(gCarpetaContribuyente);
    const QString tablaBloqueo = gCarpetaContribuyente + QStringLiteral("PROTF22.DBF");
    const QString bloqueoPar = files::programFolder().trimmed() + QStringLiteral("\\..\\PAR\\PROTF22.DBF");
    // The lock table holds nothing but the lock, and is the taxpayer folder's own: one that is a link
    // would lead the lock and the copy from PAR (which writes where a link points) out of the folder,
    // onto a file that is not ours. The link goes; a table of the folder's own takes its place.
    if (const QString enlace = files::nativePath(tablaBloqueo);
        QFileInfo(enlace).isSymLink() && !QFile::remove(enlace)) {
        const QString why = files::failureText(errno, enlace);
        admin::CerrarContribuyenteActual();
        platform::Beep();
        platform::MsgBox(QStringLiteral("No se puede abrir la tabla de bloqueo del contribuyente:\n%1\n\n%2")
                             .arg(enlace, why),
                         platform::vbCritical);
        return;
    }
    if (!ExisteArchivoDir(tablaBloqueo) && files::copyFile(bloqueoPar, tablaBloqueo, false))
        files::makePrivate(tablaBloqueo);
    int area = 0;
    OpenSysPro(QStringLiteral("PROTF22"), area);
    if (area < 1 && !d::tablaEnUso(errorApertura_) && files::fileExists(bloqueoPar)) {
        // The local copy holds nothing but the lock: a damaged one is taken again from PAR.
        if (files::copyFile(bloqueoPar, tablaBloqueo, true)) files::makePrivate(tablaBloqueo);
        OpenSysPro(QStringLiteral("PROTF22"), area);
    }
    if (area < 1) {
        // Nothing of the refused taxpayer stays behind for a later step to write into.
        const QString archivo = files::nativePath(tablaBloqueo);
        admin::CerrarContribuyenteActual();
        platform::Beep();
        if (d::tablaEnUso(errorApertura_))
            platform::MsgBox(d::kTomado, platform::vbCritical);
        else
            platform::MsgBox(
                QStringLiteral("No se puede abrir la tabla de bloqueo del contribuyente:\n%1\n\n%2")
                    .arg(archivo, errorApertura_),
                platform::vbCritical);
        return;
    }

    // The lock table holds within this desk's root; where desks share the installation's server, the
    // server's hold says which desk has the taxpayer.
    using Reserva = platform::db::ReservaContribuyente;
    if (const Reserva::Resultado r = d::reserva().tomar(store::rutaBaseF22(), gLoginUsuario);
        r != Reserva::Resultado::Tomada) {
        const QString titular = d::reserva().titular(), why = d::reserva().error();
        admin::CerrarContribuyenteActual();
        platform::Beep();
        if (r == Reserva::Resultado::Ocupada)
            platform::MsgBox(titular.isEmpty() ? d::kTomado : d::kTomadoPor.arg(titular), platform::vbCritical);
        else
            platform::MsgBox(
                QStringLiteral("No se puede reservar el contribuyente en el servidor de la instalación:\n%1")
                    .arg(why),
                platform::vbCritical);
        return;
    }

    const QString carpetaF22 = gCarpetaContribuyente + QStringLiteral("FORM22") + gAnioTributarioTxt.right(2);
    // A replace of the F22 folder (a transfer) cut short may have left the user's own set aside: it
    // comes back before anything makes the folder, which would otherwise be taken for the new set.
    // Now that the lock is held no other session can be part way through a replace of it.
    if (QString why; !files::recoverReplacedFolder(carpetaF22, &why) && !files::folderExists(carpetaF22)) {
        admin::CerrarContribuyenteActual();
        platform::MsgBox(
            QStringLiteral("No se pudo recuperar la carpeta del F22 del contribuyente:\n%1").arg(why),
            platform::vbCritical);
        return;
    }
    const bool carpetaF22Nueva = !files::folderExists(carpetaF22);
    files::makeFolder(carpetaF22);
    files::makePrivate(carpetaF22);
    gCarpetaDatosF22 = carpetaF22 + QStringLiteral("\\");

    setCursor(Qt::WaitCursor);
    QString tablaForm22 = CatalogoDbf.NombreTabla[30];
    if (tablaForm22.isEmpty()) tablaForm22 = QStringLiteral("form22");
    // Files copied now hold no user data yet: when the database among them cannot be opened it came
    // from a bad template, and this opening's copies are removed so that the next one copies again.
    const QStringList antes = files::listFiles(carpetaF22);
    const bool baseNueva = !files::fileExists(store::rutaBaseF22());
    bool copiada = false;
    if (!ExisteArchivoDir(carpetaF22 + QStringLiteral("\\") + tablaForm22 + QStringLiteral(".dbf"))) {
        QString error;
        if (!CopiarPlantillasF22(&error)) {
            // Nothing half made stays behind: the F22 folder holds what it held, and the folders and
            // the lock table this opening made go again, so the next opening starts from the beginning.
            unsetCursor();
            const QString carpeta = files::nativePath(gCarpetaContribuyente);
            admin::CerrarContribuyenteActual();
            if (carpetaF22Nueva) QDir().rmdir(files::nativePath(carpetaF22));
            if (carpetaNueva) {
                files::removeFile(tablaBloqueo);
                QDir().rmdir(carpeta);
            }
            platform::MsgBox(
                QStringLiteral("No se pudieron copiar los archivos en blanco del F22 en la carpeta "
                               "del contribuyente:\n%1")
                    .arg(error),
                platform::vbCritical);
            return;
        }
        copiada = baseNueva;
    }
    // Tables made by an older version that hold nothing yet get the fields this one reads.
    store::completarCamposTablas(gCarpetaBase + QStringLiteral("NEW\\FORM22") + gAnioTributarioTxt.right(2),
                                 carpetaF22);
    const bool baseAbierta = ActualizarEstructuraF22();
    unsetCursor();
    if (!baseAbierta && copiada) {
        CerrarBaseF22();
        CerrarTablasContribuyente();
        for (const QString& f : files::listFiles(carpetaF22))
            if (!antes.contains(f)) files::removeFile(carpetaF22 + QStringLiteral("\\") + f);
    }
    if (!baseAbierta) {
        // The upgrade has shown why; a taxpayer whose F22 database cannot be opened is not opened.
        admin::CerrarContribuyenteActual();
        return;
    }
    // Who holds the lock table, beside it, once the opening can no longer fail (a refused opening leaves
    // nothing in the folder): the console lists it (a desk that ends leaves it behind, and it counts only
    // while the table is held).
    admin::console::anotarTitularBloqueo(gCarpetaContribuyente, gLoginUsuario);

    if (d::link.setCaption)
        d::link.setCaption(QStringLiteral("QN-Form 22") + QStringLiteral(" / ") + gNombreCorto +
                           QStringLiteral(" / RUT: ") + texto.mid(30, 12) + QStringLiteral(" / ") +
                           gVersionTxt);

    gTributaComoPersona = TributaComoPersona(gRutCarpeta);
    MarcarCodigo68();

    if (ExistenDatosImportar(AlternarFormatoRut(gRutContribFijo).left(8), 7, 0)) {
        frmImportacion importacion(this);
        importacion.Show(vbModal);
    }

    gRegimenTransparente = 0;
    if (d::link.enableMnuACP) d::link.enableMnuACP(ValorMonto(gRutCarpeta) < 50000000);
    if (d::link.refillSections) d::link.refillSections();
    Unload();
}
