/*
 * Builds the notice windows in code and keeps the switch that turns some of them off. A notice
 * with a check box derives from AvisoConCasilla, which writes NO under the key INFO of its own
 * section in CONFIG.INI, and AvisoHabilitado reads that key back. AvisoSimple and MsgContrib store
 * nothing. InstalaAvisos registers the function that opens a notice by its name, so it has to run
 * before other code asks for one that way.
 */
#include "shell/Avisos.h"

#include <QApplication>
#include <QStyle>

#include "common/CR_PRINT.h"
#include "common/GLFRM32.h"
#include "platform/files/Files.h"
#include "platform/ini/Ini.h"
#include "shell/GlobalProcs.h"
#include "store/Global.h"
#include "worksheets/net_saving/FrmMsg1APV.h"

namespace shell::avisos {

const QString kCasilla = QStringLiteral("¿ Desea que este mensaje no aparezca nuevamente ?");
const QString kSenor = QStringLiteral("Señor Usuario :");

// The picture comes from the application's current style, so its look follows the desktop theme.
QPixmap icono(QStyle::StandardPixmap cual) {
    return QApplication::style()->standardIcon(cual).pixmap(32, 32);
}

// The box is fixed by the caller: a longer text wraps inside it, and needs a larger height there
// and the controls below moved down.
platform::forms::Label* etiqueta(QWidget* padre, const QString& texto, int left, int top, int width,
                                 int height) {
    auto* l = new platform::forms::Label(padre);
    l->setWordWrap(true);
    l->setCaption(texto);
    l->Move(left, top, width, height);
    return l;
}

}  // namespace shell::avisos

// The file sits in a CONFIG folder beside the program's folder: from C:\QN\Bin the path leads to
// C:\QN\CONFIG\CONFIG.INI.
QString RutaConfigIni() {
    return platform::files::programFolder().trimmed() + QStringLiteral("\\..\\CONFIG\\CONFIG.INI");
}

// A missing file, section or key yields the default SI, so a notice is on until it is switched
// off. The size 3 leaves room for two characters and the terminator, just enough for SI or NO. The
// comparison is case-sensitive, so a hand-written "si" counts as off.
bool AvisoHabilitado(const QString& seccion) {
    return platform::ini::GetPrivateProfileString(seccion, QStringLiteral("INFO"), QStringLiteral("SI"), 3,
                                                  RutaConfigIni()) == QLatin1String("SI");
}

// --- Notices with the check box ---

AvisoConCasilla::AvisoConCasilla(const QString& nombre, const QString& titulo, const QString& texto,
                                 const QString& nota, const QString& prefijo, bool porContribuyente,
                                 QWidget* owner)
    : Form(owner), prefijo_(prefijo), porContribuyente_(porContribuyente) {
    using namespace platform::forms;
    namespace d = shell::avisos;
    setObjectName(nombre);
    setCaption(titulo);
    setWidth(6900);
    // The extra 900 of height is the height of the note label; the check box and button move down
    // by the same amount, from 2280 to 3180. These figures must change together.
    setHeight(nota.isEmpty() ? 3600 : 4500);
    imgIcono = new Image(this);
    imgIcono->Move(240, 240, 480, 480);
    imgIcono->setPicture(d::icono(QStyle::SP_MessageBoxInformation));
    lblEncabezado = d::etiqueta(this, d::kSenor, 960, 240, 5600, 285);
    lblEncabezado->setFontBold(true);
    lblTexto = d::etiqueta(this, texto, 960, 600, 5600, 1500);
    lblNota = d::etiqueta(this, nota, 960, 2160, 5600, 900);
    // The label is created even without a note and then hidden, so lblNota is a valid pointer in
    // both layouts.
    lblNota->setVisible(!nota.isEmpty());
    const int abajo = nota.isEmpty() ? 2280 : 3180;
    chkMsg = new CheckBox(this);
    chkMsg->setObjectName(QStringLiteral("chkMsg"));
    chkMsg->setCaption(d::kCasilla);
    chkMsg->Move(240, abajo, 4800, 300);
    // The box starts clear, so accepting without touching it leaves the notice on.
    chkMsg->setValue(0);
    YES = new CommandButton(this);
    YES->setObjectName(QStringLiteral("YES"));
    YES->setCaption(QStringLiteral("Aceptar"));
    YES->Move(5280, abajo - 60, 1215, 420);
    YES->Click = [this] { YES_Click(); };
}

// The section is put together at each call from the current gRutCarpeta, with no separator: prefix
// INFOL6 and folder 123 give INFOL6123. Code that asks AvisoHabilitado must build the same text
// with the same folder current, or it reads another taxpayer's switch.
QString AvisoConCasilla::Seccion() const { return porContribuyente_ ? prefijo_ + gRutCarpeta : prefijo_; }

void AvisoConCasilla::Form_Load() { CentrarFormulario(*this, 0); }

void AvisoConCasilla::YES_Click() {
    // The result of the write is not looked at: a folder that cannot be written leaves the notice on.
    if (chkMsg->Value() == 1)
        platform::ini::WritePrivateProfileString(Seccion(), QStringLiteral("INFO"), QStringLiteral("NO"),
                                                 RutaConfigIni());
    // Unloading comes last so that the check box is read while the form is still loaded.
    Unload();
}

// Passes a note, so it takes the taller layout. The switch is kept per taxpayer: silencing it for
// one leaves it on for the others.
Msg1::Msg1(QWidget* owner)
    : AvisoConCasilla(
          QStringLiteral("Msg1"), QStringLiteral("Advertencia"),
          QStringLiteral(
              "Si registra un valor en el código 776 \"Diferencia Depreciación Normal/Acelerada\" debe "
              "existir necesariamente un valor en el código 226 \"Retiros o Distribuciones\" y/o código "
              "275 \"Retiros Presuntos\"."),
          QStringLiteral("Ver Circular Nº 65 de fecha 25.09.2001 y Oficio Nº 2275 de fecha 29.04.2003; ambos "
                         "emanados por el SII."),
          QStringLiteral("INFOREC82004"), true, owner) {}

// The empty note selects the short layout, 3600 high.
Msg2::Msg2(QWidget* owner)
    : AvisoConCasilla(
          QStringLiteral("Msg2"), QStringLiteral("Advertencia"),
          QStringLiteral("Este código debe ser utilizado por los contribuyentes del Art. 42 N°2 "
                         "\"Trabajadores Independientes\" para ingresar sus Ahorros Previsionales "
                         "Voluntarios (APV) efectuados en forma directa en una Institución. "),
          QString(), QStringLiteral("INFOL6"), true, owner) {}

// Has its own prefix, so silencing Msg2 for a taxpayer does not silence this one.
Msg3::Msg3(QWidget* owner)
    : AvisoConCasilla(
          QStringLiteral("Msg3"), QStringLiteral("Advertencia"),
          QStringLiteral("Este código debe ser utilizado por los contribuyentes del Art. 42 N°1 "
                         "\"Trabajadores Dependientes\" para ingresar sus Ahorros Previsionales "
                         "Voluntarios (APV) efectuados en forma directa en una Institución o a través "
                         "de descuento por el empleador."),
          QString(), QStringLiteral("INFOL16C765"), true, owner) {}

// With porContribuyente false the section is the bare prefix, so one tick silences the notice for
// all taxpayers. The prefix is the storage key: changing it would bring the notice back for users
// who had switched it off.
Msg4::Msg4(QWidget* owner)
    : AvisoConCasilla(
          QStringLiteral("Msg4"), QStringLiteral("Información Operación Renta 2004"),
          QStringLiteral(
              "Para imprimir el formulario Pre Impreso sugerimos separar cuidadosamente la \"Copia: "
              "Contribuyente\" de la Declaración (No debe desprenderla por la línea prepicada). Una vez "
              "finalizado el proceso de impresión del formulario, debe adherir la \"Copia: "
              "Contribuyente\" al original para poder presentarla en las Instituciones Autorizadas."),
          QStringLiteral(
              "Recuerde que el Servicio de Impuestos Internos tiene como Meta País la presentación del "
              "100% de las Declaraciones de Impuestos por Medio de Internet"),
          QStringLiteral("RENTA2005IMP"), false, owner) {}

// The prefix is joined to the taxpayer's folder, so each taxpayer's notice is silenced separately.
MsgCodAct::MsgCodAct(QWidget* owner)
    : AvisoConCasilla(
          QStringLiteral("MsgCodAct"), QStringLiteral("Información "),
          QStringLiteral("Debido a que el SII, a partir del 08 de Agosto de 2005, modificó la "
                         "clasificación de actividades económicas, es necesario que Usted verifique la "
                         "actividad económica que tiene asignada para este contribuyente, de modo de "
                         "elegir el adecuado."),
          QString(), QStringLiteral("VRDCODACT"), true, owner) {}

// --- Plain notices ---

AvisoSimple::AvisoSimple(const QString& nombre, const QString& texto, QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    namespace d = shell::avisos;
    // There is no check box and no section name, so nothing about this notice is remembered
    // between showings. The text label ends at 1140 and the button starts at 1320, which limits
    // how long a derived notice's text can be.
    setObjectName(nombre);
    setWidth(5400);
    setHeight(2400);
    imgIcono = new Image(this);
    imgIcono->Move(240, 240, 480, 480);
    imgIcono->setPicture(d::icono(QStyle::SP_MessageBoxWarning));
    lblTexto = d::etiqueta(this, texto, 960, 240, 4200, 900);
    YES = new CommandButton(this);
    YES->setObjectName(QStringLiteral("YES"));
    YES->setCaption(QStringLiteral("Aceptar"));
    YES->Move(2040, 1320, 1215, 420);
    YES->Click = [this] { YES_Click(); };
}

void AvisoSimple::Form_Load() {
    // Set at load, so a caption given in a derived constructor would be replaced.
    setCaption(QStringLiteral("QN-Form 22"));
    CentrarFormulario(*this, 2);
}

// Supplies only the object name and the text; layout, caption and button come from AvisoSimple.
Truco::Truco(QWidget* owner)
    : AvisoSimple(QStringLiteral("Truco"),
                  QStringLiteral("El código de actividad económica ingresado es inválido."), owner) {}

Truco2::Truco2(QWidget* owner)
    : AvisoSimple(
          QStringLiteral("Truco2"),
          QStringLiteral("Existen datos ingresados mensualmente. Elimínelos primero para poder ingresarlos "
                         "anualmente."),
          owner) {}

// --- The regime reminder ---

MsgContrib::MsgContrib(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    namespace d = shell::avisos;
    // Derives from Form directly because it needs a second button, and it offers no way to silence
    // it. The buttons share one row: YES ends at 4575 and CmdAdm runs from 4740 to 6555, inside
    // the width of 6900.
    setObjectName(QStringLiteral("MsgContrib"));
    setCaption(QStringLiteral("Información Operacion Renta 2021"));
    setWidth(6900);
    setHeight(3900);
    imgIcono = new Image(this);
    imgIcono->Move(240, 240, 480, 480);
    imgIcono->setPicture(d::icono(QStyle::SP_MessageBoxInformation));
    lblEncabezado = d::etiqueta(this, QStringLiteral("Recordatorio :"), 960, 240, 5600, 285);
    lblEncabezado->setFontBold(true);
    lblTexto = d::etiqueta(
        this,
        QStringLiteral(
            "Estimado cliente, le pedimos por favor que verifique que todos sus datos estén correctamente "
            "ingresados en QN Administrador para este RUT, sobre todo el régimen tributario adoptado a "
            "contar del 01.01.2020 debido a los cambios introducidos por la Ley n° 21.210. Si usted ya lo "
            "revisó, omita este mensaje por favor."),
        960, 600, 5600, 1800);
    YES = new CommandButton(this);
    YES->setObjectName(QStringLiteral("YES"));
    YES->setCaption(QStringLiteral("Aceptar"));
    YES->Move(3360, 2700, 1215, 420);
    YES->Click = [this] { YES_Click(); };
    CmdAdm = new CommandButton(this);
    CmdAdm->setObjectName(QStringLiteral("CmdAdm"));
    CmdAdm->setCaption(QStringLiteral("Ir a Administrador"));
    CmdAdm->Move(4740, 2700, 1815, 420);
    CmdAdm->Click = [this] { CmdAdm_Click(); };
}

void MsgContrib::Form_Load() { CentraFormulario(*this); }

void MsgContrib::CmdAdm_Click() {
    // No result is looked at, so the reminder closes once the call returns, whether or not the
    // console opened.
    AbrirConsolaAdministracion();
    Unload();
}

// The registered function returns false for a name it does not know. Only the three names tested
// here can be opened this way, so a new notice needs its own branch.
void InstalaAvisos() {
    platform::setNoticeOpener([](const QString& nombre) {
        if (nombre == QLatin1String("Msg1")) return MuestraAviso<Msg1>();
        if (nombre == QLatin1String("Msg2")) return MuestraAviso<Msg2>();
        if (nombre == QLatin1String("FrmMsg1APV")) {
            // A suppressed notice gives the same false as an unknown name, so the caller cannot
            // tell the two apart. This flag is a variable in memory, not an INFO key.
            if (gNoMostrarAvisoApv) return false;
            FrmMsg1APV aviso;
            aviso.Show(platform::forms::vbModal);
            // The modal Show returns only after the window is closed or hidden. The form may have
            // unloaded itself by then, so it is unloaded here only if still loaded, before the
            // local object is destroyed.
            if (aviso.Loaded()) aviso.Unload();
            return true;
        }
        return false;
    });
}
