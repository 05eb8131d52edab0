#pragma once
// Shared writers of three worksheet tables of the taxpayer's F22 database: the property-tax
// installments (EDA07), the monthly rows of the net-saving detail (Detalle_57Bis) and the sales of one
// F22 line (ENAJENACIONES). Each opens the shared connection when it is closed and shows a database
// failure in a message box (once per cause).
#include <QString>

// Stores one installment: inserts it (PAGADA "S") when no row has the eight keys, else updates that
// row. True when the statement changed at least one row.
bool GuardarCuotaEda07(const QString& idu, const QString& tipoProp, const QString& numItem,
                       const QString& pagada, const QString& correlat, int anoCuota, int numCuota,
                       int anoPago, int mesPago, double monto);
// Creates the entry (campo "NumItem": valor is the item number) or sets column campo of an existing
// entry to the number in valor (valor receives the number's text; empty means 0). False when the
// database failed, campo is not a column of the table or valor is not a number.
bool GuardarDetalle57Bis(const QString& idEntrada, const QString& numItem, const QString& tipoItem,
                         const QString& campo, QString& valor);
// Deletes the entry (every row with the three keys).
bool EliminarDetalle57Bis(const QString& idEntrada, const QString& numItem, const QString& tipoItem);
// Deletes the sales rows of an F22 line; for line 11 only those of tab 11.
bool EliminarEnajenacionesLinea(int linea);
