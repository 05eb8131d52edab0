#pragma once
// How every transfer reads an amount from another product's records: through the code store's one check
// (store::esMonto, store::leerMonto). A value that is no amount (not a number, not finite, more than 15
// integer digits) is never taken as it came: the accounting transfer lists its record as not transferred,
// the others stop and name the record.
#include <QString>
#include <optional>

#include "platform/db/Db.h"

namespace transfer {

// A field of the current row as an amount: a number as the database holds it, a text by the regional
// reading; nothing for Null or for a value that is no amount.
std::optional<double> montoCampo(const platform::db::Recordset& rs, int campo);

// A field of the current row that must hold an amount: Null reads 0; a value that is no amount raises
// platform::basic::RuntimeError 13 whose text is store::motivoNoNumerico(donde, the value as the record
// holds it): "El campo ndBruto de ... contiene un valor no numérico: inf".
double montoRegistro(const platform::db::Recordset& rs, int campo, const QString& donde);

}  // namespace transfer
