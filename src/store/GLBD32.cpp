/*
 * Opens DBF tables and their indexes from the PAR folder beside the program folder through the
 * xbase engine. Both table entry points share one single-attempt routine, which returns a work
 * area or a failure value and separately flags that the program was ended. An index is opened
 * after its table, since it attaches to the current one.
 */
#include "store/GLBD32.h"

#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/modTraBd.h"

namespace glbd32 {

// The path climbs out of the program folder: with C:\APP\BIN, USUARIOS and .dbf it gives
// C:\APP\BIN\..\PAR\USUARIOS.dbf.
QString rutaPar(const QString& nombre, const QString& extension) {
    return platform::files::programFolder().trimmed() + QStringLiteral("\\..\\") + QStringLiteral("PAR\\") +
           nombre + extension;
}

// One attempt; *terminado tells the retry loop that the program was ended.
int abrirTablaPar(const QString& nombre, int modo, bool* terminado) {
    using namespace platform::xbase;
    const QString path = rutaPar(nombre, QStringLiteral(".dbf"));
    if (!platform::files::fileExists(path)) {
        const QString texto = QStringLiteral("Error: Archivo '") + path + QStringLiteral("' no encontrado");
        platform::MsgBox(texto, platform::vbOKOnly);
        store::terminarPrograma(texto);
        // The -1 below also stands for an engine error, which is worth retrying; only this flag
        // keeps the loop from repeating the message up to 50 times.
        if (terminado) *terminado = true;
        return -1;
    }
    sx_SetErrorHook(-1);
    const int area = sx_Use(path, QStringLiteral("A") + nombre, modo, 2);
    sx_SetErrorHook(0);
    if (takeRaisedError()) return -1;
    if (area > 0) {
        // Deleted records are hidden before moving to the top, so the first current record is not
        // a deleted one.
        sx_SetDeleted(-1);
        sx_GoTop();
    }
    return area;
}

}  // namespace glbd32

int AbrirTablaParReintentando(const QString& nombre, int modo) {
    platform::services().setBusy(true);
    int area = 0;
    bool terminado = false;
    for (int intento = 0; intento < 50; ++intento) {
        area = glbd32::abrirTablaPar(nombre, modo, &terminado);
        // Both 0 and -1 lead to another attempt, without a pause.
        if (area > 0 || terminado) break;
    }
    platform::services().setBusy(false);
    return area;
}

int AbrirTablaPar(const QString& nombre, int modo) { return glbd32::abrirTablaPar(nombre, modo, nullptr); }

int AbrirIndicePar(const QString& nombre) {
    const QString path = glbd32::rutaPar(nombre, QStringLiteral(".idx"));
    if (!platform::files::fileExists(path)) {
        platform::MsgBox(QStringLiteral("Error: Archivo '") + path + QStringLiteral("' no encontrado"),
                         platform::vbOKOnly);
        return -1;
    }
    const int handle = platform::xbase::sx_IndexOpen(path);
    if (handle < 1) {
        const QString texto = QStringLiteral("Error abriendo '") + path + QStringLiteral("'");
        platform::Beep();
        platform::MsgBox(texto, platform::vbOKOnly);
        store::terminarPrograma(texto);
        return -1;
    }
    return handle;
}
