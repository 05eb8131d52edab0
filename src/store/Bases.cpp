#include "store/Bases.h"

#include <cerrno>

#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/db/ReservaContribuyente.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/files/Privado.h"
#include "store/F22Schema.h"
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
    // On the installation's server the return database is a schema, not a file of the folder: a
    // taxpayer opened for the first time gets a blank one (the opening holds the taxpayer, so no
    // other desk makes it at the same time).
    const QString base = store::rutaBaseF22();
    if (!platform::db::esquemaDe(base).isEmpty()) {
        platform::db::Connection cn;
        if (!cn.open(base) &&
            (!store::createBlankF22Database(base, error) ||
             !platform::db::alinearNumeracion(platform::db::conninfoServidor(), platform::db::esquemaDe(base), error)))
            return false;
    }
    return true;
}

void CerrarTablasContribuyente() { CerrarTablasXBase(); }
