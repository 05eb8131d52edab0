/*
 * Produces the F22 on paper, as an HTML copy or both, and keeps the small state around that work.
 * ImprimeF22 first sends the chosen page to a launcher; for the HTML modes it then copies the
 * template to an intermediate, runs both launchers, fills the report form and has it write the
 * final copy. ModoSalidaImpresion turns the dialog's boxes into the mode ImprimeF22 takes. The
 * page choice and the paper measurements are globals, so they must be set before ImprimeF22 or
 * VerificaPapel runs.
 */
#include "print/hkprt.h"

#include "common/GLQN32.h"
#include "platform/files/Files.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Services.h"
#include "print/FRM22.h"
#include "print/ImpVrdAr.h"
#include "print/PrtMenu.h"
#include "print/PrtWin.h"
#include "print/prtImpre.h"
#include "print/prtQN.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

int gTipoDocImpresion = 0;

namespace print {

namespace hkprt_detail {

QString programa() { return platform::files::programFolder().trimmed(); }
QString rut8() { return AlternarFormatoRut(gRutContribFijo).left(8); }
// A commercial year of 2023 gives 2024, so the template is f222024.htm and the copy's name ends in
// .F22.2024.htm.
QString anio() { return QString::number(gAnioComercial + 1); }

}  // namespace hkprt_detail
using namespace hkprt_detail;

QString carpetaHtmlF22() { return programa() + QStringLiteral("\\..\\Ruts\\") + rut8() + QStringLiteral("\\F22_HTML"); }

QString plantillaHtmlF22() {
    return programa() + QStringLiteral("\\..\\PAR\\") + QStringLiteral("f22") + anio() + QStringLiteral(".htm");
}

QString archivoHtmlF22() {
    return carpetaHtmlF22() + QLatin1Char('\\') + rut8() + QStringLiteral(".F22.") + anio() + QStringLiteral(".htm");
}

bool ImprimeF22(const QString& entrada, int modo) {
    (void)entrada;
    const LanzadoresF22& lanza = lanzadoresF22();
    if ((modo == kSalidaImpresion || modo == kSalidaImpresionYHtml) && gImprimeFormulario == 1) {
        // Front pages 1, 3 and 5, back pages 2, 4 and 6; the other documents print nothing here.
        const int codigo = gOpcionImpresionF22;
        if (codigo >= 1 && codigo <= 6) {
            // The clock lives only in this block, so the pointer is back to the default before the
            // HTML work starts, and also if the launcher throws. Code 3 is odd and goes to the
            // front launcher, code 4 to the back one.
            RelojImpresion reloj;
            (codigo % 2 ? lanza.anverso : lanza.reverso)(codigo, false);
        }
    }
    if (modo != kSalidaImpresionYHtml && modo != kSalidaHtml) return true;
    const QString intermedio = carpetaHtmlF22() + QLatin1Char('\\') + rut8() + QStringLiteral(".htm");
    platform::files::makeFolders(carpetaHtmlF22());
    // A leftover from an earlier run has to go first: without a template nothing would replace it,
    // and GeneraPlano would find the old text.
    platform::files::removeFile(intermedio);
    // Without a template GeneraPlano writes nothing and says nothing. A template that cannot be copied
    // (a folder that cannot be made or written, a full disk) is said as for the copy itself, which is
    // then not written: the earlier one stays.
    QString error;
    if (platform::files::fileExists(plantillaHtmlF22()) &&
        !platform::files::copyFile(plantillaHtmlF22(), intermedio, true, &error)) {
        platform::MsgBox(platform::files::nativePath(archivoHtmlF22()) + QLatin1Char('\n') + error,
                         platform::vbCritical);
        return false;
    }
    lanza.anverso(gOpcionImpresionF22, true);
    lanza.reverso(gOpcionImpresionF22, true);
    gFRM22().LlenarForm();
    // The result is held so that the intermediate is removed whether or not the copy was written.
    const bool escrita = gFRM22().GeneraPlano(intermedio, archivoHtmlF22());
    platform::files::removeFile(intermedio);
    return escrita;
}

std::optional<int> ModoSalidaImpresion(const platform::forms::CheckBox& imprimir,
                                       const platform::forms::CheckBox& html) {
    if (!imprimir.Visible()) return kSalidaImpresion;
    const bool papel = imprimir.Value() == 1, copia = html.Value() == 1;
    if (!papel && !copia) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("Debe definir una opción de Salida."), platform::vbInformation);
        return std::nullopt;
    }
    return papel ? (copia ? kSalidaImpresionYHtml : kSalidaImpresion) : kSalidaHtml;
}

RelojImpresion::RelojImpresion() { platform::forms::Screen::setMousePointer(platform::forms::vbHourglass); }
RelojImpresion::~RelojImpresion() { platform::forms::Screen::setMousePointer(platform::forms::vbDefault); }

void reiniciarImpresion() {
    liberarPrtMenu();
    liberarPrtImpre();
    liberarFRM22();
    ponerLanzadoresF22({});
    gOpcionImpresionF22 = gImprimeFormulario = gTipoDocImpresion = 0;
    gEsFormularioF2514 = gOrientacionVertical = false;
    gImpresoraActual.clear();
    reiniciarPagina();
    gOrientacionImpresion = gMargenSupF22 = gMargenIzqF22 = gMargenSupRevF22 = gMargenIzqRevF22 = gTipoImpresora = 0;
}

void CuentaPagina() { ++gPaginaActual; }

int VerificaPapel() {
    // Paper is judged before orientation, so a sheet wrong in both reports the paper code. With
    // gEsFormularioF2514 set, a length of 33 gives kRequiereCarta; with it clear, 27 gives
    // kRequiereOficio.
    const float largo = gAreaImpresion.Largo;
    if (gEsFormularioF2514 && largo > 28) return kRequiereCarta;
    if (!gEsFormularioF2514 && largo < 28) return kRequiereOficio;
    const bool vertical = gAreaImpresion.Orientacion == 1;
    if (gOrientacionVertical && !vertical) return kRequiereVertical;
    if (!gOrientacionVertical && vertical) return kRequiereHorizontal;
    return kImpresoraLista;
}

int RetornaFalso() { return 0; }
int RetornaVerdadero() { return -1; }
void AsignaUno(int& valor) { valor = 1; }
void ConteoPaginas(int& a, int& b, int& c) { a = b = c = 0; }
void ProcesoVacio(QObject*) {}

}  // namespace print
