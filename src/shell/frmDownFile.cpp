/*
 * Opens links through the desktop and shows the notice of a new version. Both link routines write
 * a small HTML file and ask programaAsociado who handles it; AbreEnlaceNavegador then opens the
 * link and deletes the file, while BuscaNavegador only reports the program. The lookup can be
 * replaced through setProgramaAsociado, and the replacement stays in force until it is reset.
 */
#include "shell/frmDownFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>

#include "admin/Qn.h"
#include "store/ActParam.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "store/Global.h"

QString gVersionDisponible;

namespace shell {

namespace downfile {

// A local static is built on first use, so the lookup can be set or read whatever the order in
// which globals are initialised. An empty function means the default lookup.
ProgramaAsociado& buscador() {
    static ProgramaAsociado b;
    return b;
}

// Writes the lookup's placeholder line: the text as a quoted string, CR LF.
bool escribeTemporal(const QString& ruta) {
    return platform::files::writeWholeFile(ruta, QByteArrayLiteral("\"<HTML> <\\HTML>\"\r\n"));
}

bool tieneEsquema(const QString& enlace) {
    // At least two characters must precede the colon, so a drive letter such as "C:" is not read
    // as a scheme, while "mailto:" is.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return esquema.match(enlace.trimmed()).hasMatch();
}

}  // namespace downfile

void setProgramaAsociado(ProgramaAsociado b) { downfile::buscador() = std::move(b); }

// The result tells whether a link can be opened, and by default is the path of xdg-open, not of
// the browser itself.
QString programaAsociado(const QString& archivo) {
    if (downfile::buscador()) return downfile::buscador()(archivo);
    // An installed lookup is asked before this test, so it also gets files that don't exist.
    if (!platform::files::fileExists(archivo)) return {};
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (abridor.isEmpty()) return {};
    // The opener reports success once it has started, also when the desktop has no program for the
    // file's type and nothing opens: the desktop's association is asked first.
    const QString consulta = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime the association can't be asked, and the opener is returned as it is.
    if (consulta.isEmpty()) return abridor;
    QProcess p;
    p.start(consulta, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // This is also false when the query could not start. The second wait lets the killed process
    // end before its QProcess is destroyed.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return abridor;  // no answer: the opener is tried and reports for itself
    }
    // Empty output means that no program is associated with HTML files.
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().isEmpty() ? QString() : abridor;
}

QString rutaTemporalNavegador(bool reducir) {
    // A program folder that ends in a backslash gives a doubled one here, which reducir makes
    // single.
    const QString ruta = platform::files::programFolder() + QStringLiteral("\\temphtm.HTM");
    return reducir ? store::collapseBackslashes(ruta) : ruta;
}

void AbreEnlaceNavegador(const QString& enlace, ModoEnlace modo, bool reducir) {
    const QString temporal = rutaTemporalNavegador(reducir);
    // The file must exist before the lookup, since the default one answers "" for a missing file.
    downfile::escribeTemporal(temporal);
    const QString navegador = programaAsociado(temporal).trimmed();
    if (navegador.isEmpty()) {
        platform::MsgBox(QStringLiteral("Could not find associated Browser"), platform::vbExclamation,
                         QStringLiteral("Browser Not Found"));
    } else {
        // A browser takes an address without a scheme as a web address; the desktop would take it for
        // a file name.
        const QString destino = (modo == ModoEnlace::Navegador && !downfile::tieneEsquema(enlace))
                                    ? QStringLiteral("http://") + enlace.trimmed()
                                    : enlace;
        // The desktop opens the target; navegador only decided whether to try.
        if (!platform::services().openDocument(destino))
            platform::MsgBox(QStringLiteral("Web Page not Opened"), platform::vbExclamation,
                             QStringLiteral("URL Failed"));
    }
    // Placed after both branches, so the file goes away also when no browser was found or the
    // opening failed.
    platform::files::removeFile(temporal);
}

}  // namespace shell

bool BuscaNavegador(QString& ruta) {
    // Cleared first, so the caller holds an empty path whenever the result is false.
    ruta.clear();
    const QString temporal = shell::rutaTemporalNavegador(true);
    shell::downfile::escribeTemporal(temporal);
    const QString encontrado = shell::programaAsociado(temporal).trimmed();
    if (encontrado.isEmpty()) return false;
    ruta = encontrado;
    return true;
}

frmDownFile::frmDownFile(QWidget* owner) : Form(owner) {
    using namespace platform::forms;
    setObjectName(QStringLiteral("frmDownFile"));
    setWidth(7200);
    setHeight(5400);
    Picture = new PictureBox(this);
    Picture->Move(240, 240, 960, 960);
    Picture->setPicture(QApplication::style()->standardIcon(QStyle::SP_ArrowDown).pixmap(48, 48));
    for (int i = 0; i < 2; ++i) {
        auto* l = lblTitulo.add(i, new Label(this));
        // Both texts are longer than one line of the label and need wrapping.
        l->setWordWrap(true);
    }
    lblTitulo(0).Move(1440, 240, 5500, 2700);
    lblTitulo(1).Move(1440, 3000, 5500, 600);
    lblWebDescarga = new Label(this);
    lblWebDescarga->setObjectName(QStringLiteral("lblWebDescarga"));
    lblWebDescarga->Move(1440, 3720, 5500, 300);
    lblWebDescarga->setFontUnderline(true);
    lblWebDescarga->setForeColor(0xFF0000);
    lblWebDescarga->setCursor(Qt::PointingHandCursor);
    lblWebDescarga->Click = [this] { lblWebDescarga_Click(); };
    cmdAceptar = new CommandButton(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setCaption(QStringLiteral("Aceptar"));
    cmdAceptar->Move(5640, 4320, 1215, 420);
    cmdAceptar->Click = [this] { cmdAceptar_Click(); };
}

// Reads gVersionDisponible and gUrlDescarga once, on loading, so both must hold their values
// before the form is shown.
void frmDownFile::Form_Load() {
    const QString cr = QStringLiteral("\r");
    setCaption(admin::kTituloPrograma);
    lblTitulo(0).setCaption(
        QStringLiteral(
            "Se ha detectado que existe una nueva versión para este producto, la cual ya está disponible "
            "para ser bajada. La versión disponible es la v") +
        gVersionDisponible + cr + cr +
        QStringLiteral(
            "Desde el sitio Web que se indica a continuación, Usted deberá bajar e instalar la última "
            "versión del producto.") +
        cr + cr +
        QStringLiteral("Recuerde que, las actualizaciones no sólo están disponibles para corregir incidentes "
                       "detectados, sino que además para incluir funcionalidades nuevas y optimizaciones."));
    lblTitulo(1).setCaption(QStringLiteral("Recuerde además, cerrar su aplicación ") +
                            admin::kTituloPrograma +
                            QStringLiteral(" en el instante que realice la actualización."));
    lblWebDescarga->setCaption(gUrlDescarga);
}

// The address comes from the caption, so what opens is what the user sees. The default mode
// applies: an address without a scheme gets the http one.
void frmDownFile::lblWebDescarga_Click() { shell::AbreEnlaceNavegador(lblWebDescarga->Caption()); }

void shell::reiniciarDescarga() {
    gVersionDisponible.clear();
    // The empty function makes programaAsociado use the desktop again.
    setProgramaAsociado({});
}
