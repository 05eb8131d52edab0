#pragma once
// The new-version notice with its download link, and the steps that open a link in the user's browser
// through a temporary file (shared with the About box and the HTML viewer).
#include <QString>
#include <functional>

#include "platform/forms/Forms.h"

// The version offered for download that the notice shows; its opener sets it.
extern QString gVersionDisponible;

namespace shell {
// The program associated with a file's type (the desktop's handler of ".htm" files), or "" when there
// is none or the file does not exist. By default the desktop opener (xdg-open) when it is installed
// and the desktop associates a program with HTML files; tests install their own lookup (nullptr
// restores the default).
using ProgramaAsociado = std::function<QString(const QString& archivo)>;
void setProgramaAsociado(ProgramaAsociado buscador);
QString programaAsociado(const QString& archivo);

// The temporary file of the browser lookup: the program folder followed by "\temphtm.HTM", with every
// doubled backslash made single when reducir is true.
QString rutaTemporalNavegador(bool reducir = true);

// How a link is handed on once a browser is known.
enum class ModoEnlace {
    Navegador,  // the browser found, verb "open", the link as its parameter
    Documento,  // the link handed to the desktop as a document (the About box's mail links)
};
// The browser-link steps: writes the temporary file, looks up the program associated with it ("Could
// not find associated Browser" / "Browser Not Found" when none), opens the link ("Web Page not Opened"
// / "URL Failed" when that fails) and always deletes the temporary file. An address handed to the
// browser without a scheme is an http address.
void AbreEnlaceNavegador(const QString& enlace, ModoEnlace modo = ModoEnlace::Navegador, bool reducir = true);
}  // namespace shell

// Writes the temporary file and looks up the program associated with it; true with its path in ruta
// when one is found. The temporary file stays in the program folder.
bool BuscaNavegador(QString& ruta);

class frmDownFile : public platform::forms::Form {
public:
    explicit frmDownFile(QWidget* owner = nullptr);

    platform::forms::ControlArray<platform::forms::Label> lblTitulo{QStringLiteral("lblTitulo")};
    platform::forms::Label* lblWebDescarga;
    platform::forms::CommandButton* cmdAceptar;
    platform::forms::PictureBox* Picture;

    void Form_Load() override;
    void lblWebDescarga_Click();
    void cmdAceptar_Click() { Unload(); }
};

namespace shell {
// Back to the run's start: no version offered, the desktop's own program lookup.
void reiniciarDescarga();
}  // namespace shell
