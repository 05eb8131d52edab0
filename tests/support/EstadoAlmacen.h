#pragma once
// The code store as text, for comparing two states of it: every code row, then the details (of one
// group, or of all).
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

}  // namespace testsupport
