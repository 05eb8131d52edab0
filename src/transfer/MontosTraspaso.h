#pragma once
// How every transfer reads an amount from another product's records: through the code store's one check
// (store::esMonto, store::leerMonto). A value that is no amount (not a number, not finite, more than 15
// integer digits) is never taken as it came: the accounting transfer lists its record as not transferred,
// the others stop and name the record. The months of those records are read the same way: a value that
// is not a whole month stops the transfer naming the record, rather than being taken as another month.
#include <QString>
#include <optional>

#include "platform/db/Db.h"

namespace transfer {

// A field of the current row as an amount: a number as the database holds it, a text by the regional
// reading; nothing for Null or for a value that is no amount.
std::optional<double> montoCampo(const platform::db::Recordset& rs, int campo);

// A field of the current row that must hold an amount: Null reads 0; a value that is no amount raises
// platform::basic::RuntimeError 13 whose text is store::motivoNoNumerico(donde, the value as the record
// holds it): "El campo ndBruto de ... contiene un valor no numérico: inf". A blob is no number, whatever
// its bytes spell.
double montoRegistro(const platform::db::Recordset& rs, int campo, const QString& donde);

// A field of the current row that must hold a month from desde to hasta: a whole number as the database
// holds it (an integer, a real without fraction, or a text of plain digits). Anything else (Null, a
// fraction, a word, an empty text, a number out of the range) raises platform::basic::RuntimeError 13
// "<donde> contiene un mes inválido: <the value as stored>", texts between quotes.
int mesRegistro(const platform::db::Recordset& rs, int campo, int desde, int hasta, const QString& donde);

// The text of a numeric field of a DBF record as an amount. An all-blank field is 0, the empty value of
// dBase; otherwise the text must be a plain decimal number (a sign, digits, a point, digits) of at most
// 15 integer digits. Anything else (letters, the asterisks of a number too wide for its field, a lone
// sign, a comma) raises platform::basic::RuntimeError 13 "<donde> contiene un valor no numérico: <the
// text without its blanks>" ("un monto de más de 15 dígitos" for a decimal too long).
double montoDbf(const QString& texto, const QString& donde);

}  // namespace transfer
