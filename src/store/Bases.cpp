#include "store/Bases.h"

#include <cerrno>

#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"

bool CopiarPlantillasF22(QString* error) {
    namespace files = platform::files;
    const QString yy = gAnioTributarioTxt.mid(2, 2);
    const QString origen = gCarpetaBase + QStringLiteral("NEW\\FORM22") + yy;
    const QString destino = gCarpetaContribuyente + QStringLiteral("FORM22") + yy;
    if (!files::folderExists(gCarpetaContribuyente) && !files::makeFolders(gCarpetaContribuyente)) {
        if (error) *error = files::failureText(errno, files::nativePath(gCarpetaContribuyente));
        return false;
    }
    // A transfer cut short may have left the taxpayer's own folder aside: it comes back before the
    // blank set could take its place. Without it back the opening stops here.
    if (QString why; !files::recoverReplacedFolder(destino, &why) && !files::folderExists(destino)) {
        if (error) *error = why;
        return false;
    }
    // The copies are the taxpayer's files: their owner reads and writes them, whatever the template's
    // mode. They reach the folder all together or not at all.
    if (files::copyMissingFiles(origen, destino, 0600, error) < 0) return false;
    files::makePrivate(destino);
    return true;
}

void CerrarTablasContribuyente() { CerrarTablasXBase(); }
