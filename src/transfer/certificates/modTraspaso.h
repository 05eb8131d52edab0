#pragma once
// The transfer whose destination is the open taxpayer's F22: a clearing pass over every origin and
// detail of gProdDestino, a loading pass over the same model, then the fees and wages summaries and
// two dependent totals. The full recalculation is left to the caller.
//
// Everything written into the F22 database, from the clearing pass to the end of the summaries, is one
// transaction: a failure anywhere shows "Error Traspaso: " with the description (textoErrorTraspaso), and
// nothing of the transfer is kept there (records of the F22 DBF tables deleted before the failure stay
// deleted: the xBase tables have no transaction). The F29 rows of details 37 and 38 of a legal entity
// are neither cleared nor loaded: that taxpayer keeps what it had.
#include <QString>

namespace transfer {

// Always assigns the result text: "El traspaso terminó exitosamente." or
// "Ha ocurrido algún error y no pudo hacerse el traspaso.".
void TraspasaDestinoF22(QString& informe);

// What follows "Error Traspaso: ": the error's description, which names the record or the statement
// that stopped the transfer; the bare number only when there is no description.
QString textoErrorTraspaso(int numero, const QString& descripcion);

}  // namespace transfer
