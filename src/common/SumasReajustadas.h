#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/Db.h"

// The month sums of a summary of many rows, read in one statement as numbers (no value made per field):
// each of twelve amount columns summed over the rows a filter selects, in the rows' order, every
// amount taken absolute and, in the historic rows (TVALOR trimmed "H"), readjusted with its month's
// factor exactly as ActualizarValor does, any other row added as stored. A field that is a text is read
// as the row walk reads it.
using MesesReajustados = std::array<double, 12>;

struct ConsultaMeses {
    QString tabla;                    // a plain table name
    QString filtro;                   // the WHERE condition ("" none), its values in `valores`
    QVariantList valores;
    std::vector<QStringList> grupos;  // twelve month columns each (January first), summed apart
    bool reajustar = true;            // false: every row added as stored (absolute)
    QString columnaTValor = QStringLiteral("TVALOR");
    // Rows whose item (trimmed) is `itemAparte` are not summed: the last of them is given apart.
    QString columnaItem, itemAparte;
};

struct SumasMeses {
    std::vector<MesesReajustados> meses;  // one array per group
    std::vector<double> porFilas;         // per group: each row's twelve months added, then the rows
    std::vector<MesesReajustados> aparte;  // per group: the last row of itemAparte (zeros without one)
    int filas = 0;                        // the rows summed
};

// Empty when the statement failed (the connection's error cleared).
std::optional<SumasMeses> sumasMesesReajustadas(platform::db::Connection& cn, const ConsultaMeses& consulta);
// Whether TVALOR marks a historic row as the summaries read it (trimmed, exactly "H").
inline bool valorHistorico(const QString& tValor) { return tValor.trimmed() == u"H"; }
// The twelve column names PREFIJO01..PREFIJO12.
QStringList columnasMes(const QString& prefijo);

// The rows of `tabla` under `filtro` (its values in `valores`) among n identities (rowid), in no
// particular order: the rowid, then `campos`. A few hundred are looked up by rowid; more are read in
// one pass of the filter (the caller keeps those it asked for). Closed on failure.
platform::db::Recordset filasPorIdentidad(platform::db::Connection& cn, const QString& tabla, const QString& campos,
                                          const QString& filtro, QVariantList valores, const qint64* ids, int n);
