#pragma once
// What the grid's files share: which column kinds hold an amount, and the pattern amounts are shown in.
#include <QString>

#include "platform/basic/Basic.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets::grilla_detail {

inline bool esMonto(TipoColumna t) {
    return t == TipoColumna::Monto || t == TipoColumna::MontoAlAceptar || t == TipoColumna::MontoSinChequeo ||
           t == TipoColumna::MontoSoloLectura || t == TipoColumna::Calculada || t == TipoColumna::Digitos;
}

inline const QString kAmount = QString::fromUtf16(platform::basic::kAmountPattern);

}  // namespace worksheets::grilla_detail
