#pragma once
// The code store for comparing two states of it: as text, every code row, then the details (of one
// group, or of all); or reduced to one number per table where a comparison runs very often.
#include <sqlite3.h>

#include <QString>
#include <QStringList>
#include <optional>

#include "store/Global.h"

namespace testsupport {

inline QStringList estadoAlmacen(std::optional<int> grupo = std::nullopt) {
    QStringList out;
    for (platform::db::Recordset rs =
             gConexionF22.query(QStringLiteral("select Cod, valor from Tablacodigo order by Cod"));
         !rs.eof(); rs.moveNext())
        out << rs.field(0).toString() + QLatin1Char('=') + rs.field(1).toString();
    const QString detalles =
        QStringLiteral("select IDDetalle, NOMBRE, Valor from DetalleCod") +
        (grupo ? QStringLiteral(" where IDDetalle = %1").arg(*grupo) : QString()) +
        QStringLiteral(" order by IDDetalle, NOMBRE");
    for (platform::db::Recordset rs = gConexionF22.query(detalles); !rs.eof(); rs.moveNext())
        out << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString() + QLatin1Char('=') +
                   rs.field(2).toString();
    return out;
}

namespace estado_detail {

// An aggregate over rows of any values: the wrapping sum of a strong hash of each row, so the rows'
// order does not count and nothing is turned into text. Numbers count by their value (5 and 5.0 are
// one), a Null as an empty text, as estadoAlmacen reads them.
inline void huellaFila(sqlite3_context* ctx, int n, sqlite3_value** valores) {
    auto* total = static_cast<sqlite3_uint64*>(sqlite3_aggregate_context(ctx, sizeof(sqlite3_uint64)));
    if (!total) return;
    sqlite3_uint64 h = 1469598103934665603ull;
    const auto mezcla = [&h](const void* datos, int largo) {
        const auto* b = static_cast<const unsigned char*>(datos);
        for (int i = 0; i < largo; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    for (int i = 0; i < n; ++i) {
        const int tipo = sqlite3_value_type(valores[i]);
        const char marca = tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT ? 'n' : 't';
        mezcla(&marca, 1);
        if (marca == 'n') {
            const double v = sqlite3_value_double(valores[i]) + 0.0;
            mezcla(&v, int(sizeof v));
        } else if (tipo != SQLITE_NULL) {
            const unsigned char* texto = sqlite3_value_text(valores[i]);
            mezcla(texto, sqlite3_value_bytes(valores[i]));
            mezcla("", 1);  // where the text ends
        }
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    *total += h;
}

inline void huellaFinal(sqlite3_context* ctx) {
    auto* total = static_cast<sqlite3_uint64*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, total ? sqlite3_int64(*total) : 0);
}

}  // namespace estado_detail

// The whole store (every code row, every detail) reduced to one number per table: equal states give
// equal numbers, and a change of any row a different one but by a chance of one in 2^64. The rows are
// hashed where they lie, so a table of cases may take it before and after each of many keys.
inline QString huellaAlmacen() {
    sqlite3* h = gConexionF22.handle();
    if (!h) return {};
    sqlite3_create_function_v2(h, "huella_fila", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               &estado_detail::huellaFila, &estado_detail::huellaFinal, nullptr);
    platform::db::Recordset rs =
        gConexionF22.query(QStringLiteral("select (select huella_fila(Cod, valor) from Tablacodigo), "
                                          "(select huella_fila(IDDetalle, NOMBRE, Valor) from DetalleCod)"));
    return rs.eof() ? QString() : rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString();
}

}  // namespace testsupport
