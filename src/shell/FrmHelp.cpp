#include "shell/FrmHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>

#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/files/Files.h"

namespace shell::frmhelp {

bool& ventanaAbierta() {
    static bool abierta = false;
    return abierta;
}

// The F1 filter InstalaAyuda puts on the application.
QPointer<QObject>& filtroF1() {
    static QPointer<QObject> filtro;
    return filtro;
}

// F1 anywhere in the program asks for help at the line the user is on.
class TeclaAyuda final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 &&
            o->isWidgetType()) {
            if (const auto ayuda = platform::helpHandler()) ayuda(QApplication::focusWidget());
            return true;
        }
        return false;
    }
};

// A topic's page: an address or an absolute path as stored; any other name is a file of the help folder
// (the folder the page is opened from).
QString destinoTema(const QString& url, const QString& carpeta) {
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    const QString u = url.trimmed();
    if (u.isEmpty() || u.startsWith(QLatin1Char('/')) || u.startsWith(QLatin1Char('\\')) ||
        esquema.match(u).hasMatch())
        return u;
    return carpeta + u;
}

}  // namespace shell::frmhelp

QNHelpCtrl::QNHelpCtrl(QWidget* parent) : QWidget(parent) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("QNHelpCtrl"));
    lblTemas = new Label(this);
    lblTemas->setCaption(QStringLiteral("Seleccione el Tema de Ayuda:"));
    lblTemas->Move(120, 120, 5400, 255);
    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->Move(120, 420, 5400, 2820);
    List1->setTabIndex(0);
    List1->Click = [this] { List1_Click(); };
    lblBuscar = new Label(this);
    lblBuscar->setCaption(QStringLiteral("Ingrese Línea a Buscar"));
    lblBuscar->Move(120, 3360, 5400, 255);
    TxtKey = new TextBox(this);
    TxtKey->setObjectName(QStringLiteral("TxtKey"));
    TxtKey->Move(120, 3660, 4080, 315);
    TxtKey->setTabIndex(1);
    Command1 = new CommandButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setCaption(QStringLiteral("Aceptar"));
    Command1->Move(4320, 3630, 1200, 375);
    Command1->setTabIndex(2);
    Command1->Click = [this] { Command1_Click(); };
}

void QNHelpCtrl::CargaTemasKey() {
    Temas.TraerKey();
    if (Temas.Count() > 0) LlenarLista();
}

void QNHelpCtrl::CargaTemasDesc() {
    Temas.TraerDesc(TxtKey->Text());
    if (Temas.Count() > 0) LlenarLista();
}

void QNHelpCtrl::LlenarLista() {
    List1->Clear();
    for (const auto& tema : Temas.temas()) {
        List1->AddItem(tema->Titulo);
        List1->setItemData(List1->NewIndex(), tema->ID);
    }
}

void QNHelpCtrl::List1_Click() {
    const QString carpeta = CarpetaAyuda() + Temas.Producto + Temas.Anio + QStringLiteral("\\");
    if (List1->ListCount() == 0) return;
    int elegido = -1;
    for (int i = 0; i < List1->ListCount() && elegido < 0; ++i)
        if (List1->Selected(i)) elegido = i;
    if (elegido < 0) return;
    Tema tema;
    tema.ID = qint16(List1->ItemData(elegido));
    tema.Traer();
    // The shell's answer is not looked at: a page that cannot be opened shows nothing.
    const QString destino = shell::frmhelp::destinoTema(tema.URL, carpeta);
    if (!destino.isEmpty()) platform::services().openDocument(destino);
}

FrmHelp::FrmHelp(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("FrmHelp"));
    setCaption(QStringLiteral("Temas de Ayuda"));
    setWidth(5790);
    setHeight(4650);
    QNayuda = new QNHelpCtrl(this);
    QNayuda->setObjectName(QStringLiteral("QNayuda"));
    QNayuda->setGeometry(0, 0, platform::forms::toPixels(ScaleWidth()),
                         platform::forms::toPixels(ScaleHeight()));
}

void FrmHelp::Form_Load() {
    // Centred on the window it was asked from (its owner: a section's main window, not the section,
    // whose place is inside that window), as the program's other windows open; on the screen without one.
    if (const auto* duena = dynamic_cast<const platform::forms::Form*>(parentWidget()); duena && duena->isVisible())
        Move(duena->Left() + (duena->Width() - Width()) / 2, duena->Top() + (duena->Height() - Height()) / 2);
    else
        CentrarFormulario(*this, 2);
    QNayuda->Temas.Producto = QStringLiteral("VRD");
    QNayuda->Temas.Anio = QStringLiteral("2022");
    QNayuda->Temas.Key = gClaveAyuda;
}

void FrmHelp::Form_Resize() {
    QNayuda->setGeometry(0, 0, platform::forms::toPixels(ScaleWidth()),
                         platform::forms::toPixels(ScaleHeight()));
}

void MuestraFrmHelp() {
    bool& abierta = shell::frmhelp::ventanaAbierta();
    if (abierta) return;  // F1 inside the window itself
    abierta = true;
    // Owned by the window it was asked from, it stays on top of it under any window manager, which
    // also leaves it where the program placed it, as it does every dialog.
    platform::forms::Form* activa = platform::forms::ActiveForm();
    FrmHelp ventana(activa ? activa->window() : nullptr);
    ventana.Load();
    ventana.QNayuda->CargaTemasKey();
    ventana.Show(platform::forms::vbModal);
    if (ventana.Loaded()) ventana.Unload();
    abierta = false;
}

namespace shell {
void InstalaAyuda() {
    setVentanaAyudaLinea(MuestraFrmHelp);
    platform::setHelpHandler([](QWidget*) { AyudaLineaActual(); });
    if (auto* app = QCoreApplication::instance()) {
        QPointer<QObject>& filtro = frmhelp::filtroF1();
        if (!filtro) {
            filtro = new frmhelp::TeclaAyuda(app);
            app->installEventFilter(filtro);
        }
    }
}
}  // namespace shell

void shell::reiniciarAyuda() {
    frmhelp::ventanaAbierta() = false;
    delete frmhelp::filtroF1().data();
}
