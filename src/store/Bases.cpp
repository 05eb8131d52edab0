#include "store/Bases.h"

#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"

bool CopiarPlantillasF22() {
    namespace files = platform::files;
    const QString yy = gAnioTributarioTxt.mid(2, 2);
    const QString origen = gCarpetaBase + QStringLiteral("NEW\\FORM22") + yy;
    const QString destino = gCarpetaContribuyente + QStringLiteral("FORM22") + yy + QStringLiteral("\\");
    if (!files::folderExists(origen)) return false;
    if (!files::folderExists(destino) && !files::makeFolders(destino)) return false;
    for (const QString& f : files::listFiles(origen)) {
        if (files::fileExists(destino + f)) continue;
        if (!files::copyFile(origen + QStringLiteral("\\") + f, destino + f, false)) return false;
        // The copy is the taxpayer's file: its owner reads and writes it, whatever the template's mode.
        files::makePrivate(destino + f);
    }
    return true;
}

void CerrarTablasContribuyente() { CerrarTablasXBase(); }
