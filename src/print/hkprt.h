#pragma once
// The F22 print engine and the small helpers of the print dialog (module hkprt).
#include <QString>
#include <optional>

class QObject;

namespace platform::forms {
class CheckBox;
}

// The document family the print dialog lays itself out for: 8 the F22 (the print menu sets it).
extern int gTipoDocImpresion;

namespace print {

// Output modes of ImprimeF22.
constexpr int kSalidaImpresion = 0;
constexpr int kSalidaImpresionYHtml = 1;
constexpr int kSalidaHtml = 2;

// Prints the page gOpcionImpresionF22 names (modes 0 and 1, when gImprimeFormulario is 1: codes 1, 3,
// 5 through the front-page launcher, 2, 4, 6 through the back-page one, the others nothing) and then
// writes the HTML copy (modes 1 and 2): the yearly template f22<year>.htm of the parameters folder,
// filled, as Ruts\<rut8>\F22_HTML\<rut8>.F22.<year>.htm beside the program's folder. Any other mode does
// nothing. `entrada` (the print dialog's user-data entry) is not used. The hourglass shows while a page
// prints and the pointer is back to the default on every exit; an error of a launcher or of the report
// control reaches the caller.
// False when the HTML copy was asked for and not written: without a template silently; when the copy
// cannot be written (a folder that cannot be made or written, a full disk, a file-size limit) after a
// critical box with the copy's path and why. An earlier copy then stays as it was.
bool ImprimeF22(const QString& entrada, int modo);

// The output mode the two output boxes ask for: without a visible "Imprimir", printing alone. With
// neither box ticked, the beep and "Debe definir una opción de Salida." and nothing.
std::optional<int> ModoSalidaImpresion(const platform::forms::CheckBox& imprimir,
                                       const platform::forms::CheckBox& html);

// The HTML copy's files: its folder, the template and the final copy.
QString carpetaHtmlF22();
QString plantillaHtmlF22();
QString archivoHtmlF22();

// The print state back to the run's start: the menu and the HTML items let go, the settings and the
// choices cleared, the program's own page launchers.
void reiniciarImpresion();

// Shows the hourglass for its life; the default pointer comes back however the scope ends.
class RelojImpresion {
public:
    RelojImpresion();
    ~RelojImpresion();
    RelojImpresion(const RelojImpresion&) = delete;
    RelojImpresion& operator=(const RelojImpresion&) = delete;
};

// The page hook of the print primitives: counts one more page in gPaginaActual.
void CuentaPagina();
// The paper and orientation the last page set-up measured against what the print engine needs:
// 0, or -7 letter, -8 legal, -9 vertical, -11 horizontal required. A length of exactly 28 cm passes.
int VerificaPapel();

int RetornaFalso();
int RetornaVerdadero();
void AsignaUno(int& valor);
void ConteoPaginas(int& a, int& b, int& c);
void ProcesoVacio(QObject* lista);

}  // namespace print
