#pragma once
// Stamping of the upload file. The tax authority's stamping library is not available on this platform:
// in its place the same call checks the file's structure and answers with the library's result codes
// (0 success, 1 malformed, 2 missing, 5 read-only, 3 unreadable). It never invents a stamp and never
// alters the file, so it also says whether a stamp was applied.

#include <QByteArray>
#include <functional>

namespace platform::stamping {

struct Resultado {
    qint16 codigo = 0;      // the library's 16-bit result: 0 success
    bool timbrado = false;  // a stamp was applied to the file
};

// The call: the file's path followed by one blank, as Windows-1252 bytes.
Resultado nuc_sii(const QByteArray& rutaAnsi);

// Tests and installations with a real stamper replace the check; an empty function restores it.
using Timbrador = std::function<Resultado(const QByteArray& rutaAnsi)>;
void setTimbrador(Timbrador timbrador);

// Back to the run's start: the stamping's own check.
void reiniciarStamping();

}  // namespace platform::stamping
