#pragma once
// The upload file: the record slots the two record tables fill, the record writers, the assembly of
// records into 90-character lines, and the writer of AuxArc2.txt with its stamping call.
//
// Every text goes through TextoArchivo before it is cut to its width, so a width counts the bytes
// written: one Windows-1252 byte per character.

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <stdexcept>

#include "filing/GeneracionUpload.h"

namespace filing {

inline constexpr int kSlotsUpload = 1041;  // slots 0 to 1040
inline constexpr int kLineasUpload = 151;  // detail lines 0 to 150: 604 records at most
inline constexpr int kLargoRegistro = 20;  // code (4), sign or blank (1), value (15)
inline constexpr int kLargoLinea = 90;

// A generation that cannot be completed: a value that is not a number or does not fit its record, more
// records than the file's lines hold, a file that cannot be written. Nothing is written then.
class ErrorGeneracion : public std::runtime_error {
public:
    explicit ErrorGeneracion(const QString& detalle) : std::runtime_error(detalle.toStdString()) {}
};

// A text as the file writes it: composed (NFC, so "E" + combining acute is one "É"), each line break
// a blank, every other control character removed, and each character the code page does not have
// (an emoji included) one "?". When a "?" was written, campo is added to the fields of
// CamposConSustitucion.
QString TextoArchivo(const QString& texto, const QString& campo);
// The fields of the current generation that lost a character to "?", in file order, each once.
const QStringList& CamposConSustitucion();
// What the generation says of those fields once the file is written.
QString TextoSustitucion(const QStringList& campos);

// One record per slot, or 20 blanks when the slot is empty.
extern std::array<QString, kSlotsUpload> gRegistrosUpload;
// Sets every slot to blanks and forgets the fields of the last generation.
void LimpiaRegistrosUpload();

// "+" when valor > 0, "*" when valor = 0, "-" when valor < 0.
QString SignoMonto(double valor);
// Stores the numeric record code, sign and the absolute value in 15 digits in the slot. A zero amount
// leaves the slot as it was unless forzar is not 0 (then it is written with "+"). An amount of more
// than 15 digits, or a slot outside 0..1040, throws ErrorGeneracion.
void RegistroNumerico(int slot, const QString& codigo, double valor, int forzar);
// Stores code, a blank and the trimmed text right-aligned in 15 characters filled with "0" (a longer
// text keeps its last 15). A blank text stores nothing.
void RegistroTexto(int slot, const QString& codigo, const QString& texto);

// Everything the file carries besides the slots: the taxpayer's identification (as the header
// reload leaves it), the bank data, the flags and the two rate texts from the code store.
struct DatosArchivoUpload {
    QString anio;         // tax year, "2022"
    QString rut;          // the taxpayer's RUT in display form
    QChar tipoEnvio;      // 'O' original, 'R' rectifying
    bool persona = true;  // taxed as a person (surnames and names) or as an entity (one name)
    QString paterno, materno, nombres;
    QString calle, numero, depto, ciudad;
    int idComuna = 0;
    QString comuna;  // the commune's name as stored
    QString telefono, giro, correo;
    int idRegion = 0;
    QString codigoRegion;        // the number the region's name begins with
    QString banco;               // code 301 as stored
    QString cuenta;              // code 306
    QString tipoCuenta;          // key TipoCuenta
    std::map<int, bool> marcas;  // codes 68, 69, 72, 73, 95, 616, 786, 788, 805, 813: value 1
    QString texto1191, texto1192;
};

// A code of the code store by its key, as the generation reads it: a read that fails throws
// ErrorGeneracion naming the code.
QString TextoCodigoUpload(const QString& clave);
// A bank-data key of the code store (301 bank, 306 account, TipoCuenta): the store answers "0" for a
// key it does not hold, which means nothing was given. *ok (when given) is false when the read failed.
QString TextoBancario(const QString& clave, bool* ok = nullptr);

// Reloads the taxpayer's header, throwing ErrorGeneracion when it cannot be read.
void CargaCabeceraUpload();
// Reloads the taxpayer's header and reads the identification, bank data, flags and texts. A read
// that fails throws ErrorGeneracion: a file is never written from data that could not be read.
DatosArchivoUpload LeeDatosArchivoUpload();
// The file's lines, header first, from the data and the slots (gRegistrosUpload). More records than
// the detail lines hold throw ErrorGeneracion.
QStringList LineasArchivoUpload(const DatosArchivoUpload& datos);
// The commune's name as written: the full form of the abbreviated names.
QString NombreComunaUpload(const QString& comuna);

// Builds the lines from the data read and writes them to a temporary file beside the upload file; the stamping check
// runs on that file, and only a file it accepts replaces the earlier one. Names the fields that lost
// a character, then shows the stamping outcome, in "Archivos de Upload". Throws ErrorGeneracion
// (the earlier file untouched) when the file cannot be written.
DesenlaceUpload EscribeArchivoUpload(const DatosArchivoUpload& datos);

// Back to the run's start: no records in the slots, no field substituted.
void reiniciarArchivoUpload();
}  // namespace filing
