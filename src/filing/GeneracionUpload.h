#pragma once
// The upload file: one whole generation (record slots, the two record tables, the writer and the
// stamping check) and the path of the file it writes.

#include <QString>
#include <vector>

#include "engine/RevisionDeclaracion.h"

namespace filing {

// How one generation of the upload file ended. The generation shows its own messages (the stamping
// outcome, or the generation error); the caller only decides what the dialog does next.
enum class DesenlaceUpload {
    Timbrado,         // written, checked and stamped: the only outcome that may be sent
    NoTimbrado,       // written and checked, but no stamp could be applied here
    RechazadoTimbre,  // the stamping check returned a non-zero code
    FalloGeneracion,  // nothing written (bad code value, too many lines, file not writable)
};

// Kind of return chosen in the filing dialog, written into the header: the letter's code, 'O' an
// original return, 'R' a rectifying one; 0 until the dialog first sets it. Only 'R' writes "R".
inline constexpr int kEnvioOriginal = 'O';
inline constexpr int kEnvioRectificatoria = 'R';
extern int gTipoEnvio;

// RUTS/<rut8>/FORM2222/AuxArc2.txt of the open taxpayer, as the writer builds it.
QString rutaArchivoUpload();

// Clears the slots, runs both record tables and writes and stamps the file. Shows the stamping outcome
// in "Archivos de Upload", or the generation error (message 102 and its cause: the code and its value,
// the record over 15 digits, the path that could not be written and why) when no file could be
// written; an earlier file then stays as it was.
DesenlaceUpload GeneraArchivoUpload();

// What the generation refuses or warns of, found as it finds it but without writing: the record tables
// and the file's lines made from the return as it stands. A failure is an error that stops the
// filing, said as the generation says it (message 102 and its cause); fields that would lose a
// character are a warning, in the words the generation uses after writing. The slots are left empty.
std::vector<engine::Hallazgo> RevisaGeneracion();

}  // namespace filing
