/*
 * Reads, converts and writes the rows of ADM_CONSTANTE, each database access running inside an
 * admin::enOperacion callback. Traer and Constantes fill objects through the same copyRow, while
 * Actualizar works by name and leaves the object's own fields alone. Guardar works by ID_CONST and
 * then calls Traer, so the object ends up with the text the database holds.
 */
#include "parameters/Constante.h"

#include <cmath>

#include "platform/basic/Basic.h"

namespace parameters::constantedetail {
// Needs all four columns in the recordset, which is why its callers select every column.
void copyRow(const platform::db::Recordset& rs, Constante& c) {
    c.ID_CONST = admin::entero(rs, QStringLiteral("ID_CONST"));
    c.CONST_NOMBRE = admin::texto(rs, QStringLiteral("CONST_NOMBRE"));
    c.Const_Valor = admin::texto(rs, QStringLiteral("CONST_VALOR"));
    c.Const_Tipo = admin::texto(rs, QStringLiteral("CONST_TIPO"));
}
}  // namespace parameters::constantedetail

using namespace parameters::constantedetail;

bool Constante::Traer() {
    if (ID_CONST < 1) return false;
    return admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_CONSTANTE WHERE ID_CONST = ?"), {ID_CONST});
        // Without a row the fields keep what they held before the call.
        if (rs.eof()) return false;
        copyRow(rs, *this);
        return true;
    });
}

QVariant Constante::ComoTipo(bool* ok) const {
    if (ok) *ok = true;
    auto number = [&]() -> std::optional<double> { return platform::basic::readRegionalNumber(Const_Valor); };
    if (Const_Tipo == QStringLiteral("INTEGER") || Const_Tipo == QStringLiteral("DOUBLE")) {
        const auto n = number();
        if (!n) {
            if (ok) *ok = false;
            return {};
        }
        // Floor goes towards minus infinity: "INTEGER" turns 2.7 into 2 and -2.5 into -3.
        return Const_Tipo == QStringLiteral("INTEGER") ? std::floor(*n) : *n;
    }
    if (Const_Tipo == QStringLiteral("STRING")) return Const_Valor;
    if (Const_Tipo == QStringLiteral("DATE")) {
        const QDateTime d = platform::basic::CDate(Const_Valor);
        if (!d.isValid()) {
            if (ok) *ok = false;
            return {};
        }
        return d;
    }
    // An unknown type word is not a conversion error: *ok stays true.
    return QString();
}

bool Constante::Actualizar(const QString& nombre, const QString& valor, const QString& tipo) {
    return admin::enOperacion([&](admin::Operacion& op) {
        // The order matters when a name occurs more than once: only the first row, the one with
        // the lowest id, is updated.
        auto rs = op.query(
            QStringLiteral("SELECT ID_CONST FROM ADM_CONSTANTE WHERE CONST_NOMBRE = ? ORDER BY ID_CONST"),
            {nombre});
        if (rs.eof())
            op.execute(
                QStringLiteral(
                    "INSERT INTO ADM_CONSTANTE (CONST_NOMBRE, CONST_VALOR, CONST_TIPO) VALUES (?, ?, ?)"),
                {nombre, valor, tipo});
        else
            op.execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = ?"),
                       {valor, admin::entero(rs, QStringLiteral("ID_CONST"))});
        return true;
    });
}

bool Constante::Guardar() {
    if (ID_CONST != 0) {
        // The value goes in as a bare number with a point as decimal separator: "." are taken for
        // thousands separators and "," for the decimal comma (1.234,5 is 1234.5).
        QString text = Const_Valor;
        // The points must go before the comma is replaced, or the new decimal point would be
        // removed too and 1.234,5 would become 12345. A point is therefore never a decimal sign
        // here: "12.5" is written as 125, whereas ComoTipo reads by the regional settings.
        text.remove(u'.').replace(u',', u'.');
        bool isNumber = false;
        const double value = text.trimmed().toDouble(&isNumber);
        // An empty text also ends here, before anything is written.
        if (!isNumber) {
            admin::mostrarError(QStringLiteral("Error de sintaxis en la instrucción UPDATE."));
            return false;
        }
        // Below 9e15 a double holds each whole number exactly and the cast to qint64 cannot
        // overflow; larger values are bound as doubles.
        const bool hecho = admin::enOperacion([&](admin::Operacion& op) {
            // A whole number is stored as such ("42", not "42.0").
            const QVariant bound = (value == std::floor(value) && std::fabs(value) < 9e15)
                                       ? QVariant(qint64(value))
                                       : QVariant(value);
            op.execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = ?"),
                       {bound, ID_CONST});
            return true;
        });
        if (!hecho) return false;
    }
    // The answer stays true whatever the reload gives; a negative id is not reloaded.
    if (ID_CONST > 0) Traer();
    return true;
}

void ListConstante::Constantes() {
    admin::enOperacion([&](admin::Operacion& op) {
        auto rs = op.query(QStringLiteral("SELECT * FROM ADM_CONSTANTE ORDER BY ID_CONST"));
        for (; !rs.eof(); rs.moveNext()) {
            Constante row;
            copyRow(rs, row);
            // A null from Add is taken as a name already in the list. The exception ends the loop,
            // and the rows appended before it are not removed here.
            if (!Add(row.ID_CONST, row.CONST_NOMBRE, row.Const_Valor, row.Const_Tipo, row.CONST_NOMBRE))
                throw admin::Error(admin::kClaveDuplicada);
        }
    });
}

// The collection takes ownership of the new item; the returned pointer is only for access.
Constante* ListConstante::Add(qint64 ID_CONST, const QString& CONST_NOMBRE, const QString& Const_Valor,
                              const QString& Const_Tipo, const QString& sKey) {
    auto item = std::make_unique<Constante>();
    item->ID_CONST = ID_CONST;
    item->CONST_NOMBRE = CONST_NOMBRE;
    item->Const_Valor = Const_Valor;
    item->Const_Tipo = Const_Tipo;
    return mCol.Add(std::move(item), sKey);
}
