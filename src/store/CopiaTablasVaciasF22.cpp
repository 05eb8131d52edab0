#include "store/CopiaTablasVaciasF22.h"

#include "platform/files/Files.h"
#include "store/GlobalF22.h"

bool CopiaTablasVaciasF22() {
    namespace files = platform::files;
    // Without a folder the names would resolve against the process's working folder.
    if (gCarpetaDatosF22.isEmpty()) return false;
    const QString origen = gCarpetaDatosF22 + QStringLiteral("..\\..\\..\\NEW\\FORM2209");
    if (!files::folderExists(origen)) return false;
    bool ok = true;
    for (const QString& f : files::listFiles(origen)) {
        // copyFile keeps an existing target (its name matched without regard to case).
        if (!files::copyFile(origen + QStringLiteral("\\") + f, gCarpetaDatosF22 + f, false)) ok = false;
    }
    return ok;
}
