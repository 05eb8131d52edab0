#pragma once
// The two record tables of the upload file: which F22 code fills which record slot. The slot of a code
// decides where its record stands in the file, so these tables are part of the file format.

#include <span>

namespace filing {

// How a row's record is made.
enum class TipoRegistro : unsigned char {
    kNumerico,    // the code's value, read back from the store's amount text
    kRedondeado,  // the same, first rounded to whole units, halves to the even neighbour
    kIdentidad,   // a record of the taxpayer's identification, not a code's value
};

struct FilaRegistro {
    short slot;
    short codigo;  // the record code: the F22 code whose value is read (or the identification record's)
    TipoRegistro tipo = TipoRegistro::kNumerico;
};

// The first block: 318 numeric rows.
std::span<const FilaRegistro> TablaBloque1();
// The second block: the four identification records (0014 activity in slot 273, 0650 accountant in
// 277, 0003 taxpayer in 278, 0903 representative in 279) and 716 codes, 720 rows in slot order.
std::span<const FilaRegistro> TablaBloque2();

// Reloads the taxpayer's header and fills the slots of the first block from the code store. A value
// that does not read as a number, or that does not fit the record, throws ErrorGeneracion
// (ArchivoUpload.h), as a header that cannot be read does. The boxes and IDPC lines of another regime
// than the taxpayer's (CodigosRegimen.h) are left out, in both blocks: kept, not filed.
void CargaRegistrosBloque1();
// Reloads the taxpayer's header and fills the identification records and the slots of the second block.
// Throws as the first block does, and when the activity code does not read as a number.
void CargaRegistrosBloque2();

}  // namespace filing
