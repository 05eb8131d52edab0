#include "transfer/MontosTraspaso.h"

#include <QRegularExpression>
#include <cmath>

#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace transfer {

namespace {

// A value of a record as a message shows it: Null as "Null", a text or blob between double quotes, a
// number as it reads.
QString valorGuardado(const platform::db::Recordset& rs, int campo) {
    if (rs.fieldIsNull(campo)) return QStringLiteral("Null");
    if (const std::optional<double> n = rs.fieldNumber(campo)) {
        if (std::isfinite(*n) && *n == std::trunc(*n) && std::fabs(*n) < 1e18)
            return QString::number(qint64(*n));
        return QString::number(*n, 'g', 17);
    }
    const QVariant v = rs.field(campo);
    const QString texto =
        v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

}  // namespace

std::optional<double> montoCampo(const platform::db::Recordset& rs, int campo) {
    if (const std::optional<double> n = rs.fieldNumber(campo)) return store::esMonto(*n) ? n : std::nullopt;
    const QVariant v = rs.field(campo);
    if (v.isNull() || v.typeId() != QMetaType::QString) return std::nullopt;
    return store::leerMonto(v.toString());
}

double montoRegistro(const platform::db::Recordset& rs, int campo, const QString& donde) {
    if (rs.fieldIsNull(campo)) return 0;
    if (const std::optional<double> v = montoCampo(rs, campo)) return *v;
    const QVariant v = rs.field(campo);
    // The bytes of a blob may spell a number, yet no reader takes it as one: it is no number, however
    // long (store::queNoEsMonto would call a short one a number of too many digits).
    if (v.typeId() == QMetaType::QByteArray)
        throw platform::basic::RuntimeError(13, QStringLiteral("%1 contiene un valor no numérico: %2")
                                                    .arg(donde, QString::fromUtf8(v.toByteArray())));
    throw platform::basic::RuntimeError(13, store::motivoNoNumerico(donde, v.toString()));
}

int mesRegistro(const platform::db::Recordset& rs, int campo, int desde, int hasta, const QString& donde) {
    std::optional<double> mes = rs.fieldNumber(campo);
    if (!mes && !rs.fieldIsNull(campo)) {
        const QVariant v = rs.field(campo);
        if (v.typeId() == QMetaType::QString) mes = store::montoEntero(v.toString());
    }
    if (mes && *mes == std::trunc(*mes) && *mes >= desde && *mes <= hasta) return int(*mes);
    throw platform::basic::RuntimeError(
        13, QStringLiteral("%1 contiene un mes inválido: %2").arg(donde, valorGuardado(rs, campo)));
}

double montoDbf(const QString& texto, const QString& donde) {
    QString t = texto;
    t.replace(QChar(0), QLatin1Char(' '));
    t = t.trimmed();
    if (t.isEmpty()) return 0;
    // dBase writes a number with a point whatever the regional settings, and fills a field with
    // asterisks when the number does not fit it: only plain decimals are numbers here.
    static const QRegularExpression kDecimal(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const bool decimal = kDecimal.match(t).hasMatch();
    if (decimal) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok && store::esMonto(v)) return v + 0.0;
    }
    // The regional reading would take "1,5" for a number: this field's own rule says what it is.
    throw platform::basic::RuntimeError(13, QStringLiteral("%1 contiene %2: %3")
                                                .arg(donde,
                                                     decimal ? QStringLiteral("un monto de más de 15 dígitos")
                                                             : QStringLiteral("un valor no numérico"),
                                                     t));
}

}  // namespace transfer
