#include "transfer/MontosTraspaso.h"

#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace transfer {

std::optional<double> montoCampo(const platform::db::Recordset& rs, int campo) {
    if (const std::optional<double> n = rs.fieldNumber(campo)) return store::esMonto(*n) ? n : std::nullopt;
    const QVariant v = rs.field(campo);
    if (v.isNull() || v.typeId() != QMetaType::QString) return std::nullopt;
    return store::leerMonto(v.toString());
}

double montoRegistro(const platform::db::Recordset& rs, int campo, const QString& donde) {
    if (rs.fieldIsNull(campo)) return 0;
    if (const std::optional<double> v = montoCampo(rs, campo)) return *v;
    throw platform::basic::RuntimeError(13, store::motivoNoNumerico(donde, rs.field(campo).toString()));
}

}  // namespace transfer
