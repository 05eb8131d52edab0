/*
 * Nets stored gains, losses and deductions into the result codes, reading back codes it has just
 * stored.
 */
#include "engine/Codigos636a643.h"

#include <initializer_list>

#include "engine/AccesoMotor.h"

namespace codigos636_detail {

using engine::suma;

}  // namespace codigos636_detail

void CalcCod972y643() {
    using codigos636_detail::suma;
    using engine::codigo;
    // Cleared before the sum below, which has 851 among its terms and would otherwise take in an
    // earlier amount.
    engine::guardarCodigo(851, 0);
    const double s =
        suma({628, 629, 651, 851}) - suma({630, 631, 632, 633, 635, 852, 853, 897, 941, 966, 967, 968, 969});
    engine::guardarCodigo(972, s + suma({638, 639, 926, 970, 971}) -
                                   suma({634, 637, 640, 641, 642, 807, 827, 927, 928, 929, 1000}));
    engine::guardarCodigo(2221, codigo(972) - codigo(973));
    // Needs the 2221 stored just above; 2222 to 2225 enter as they stand at the call.
    engine::guardarCodigo(643, codigo(2221) + codigo(2222) + codigo(2224) - codigo(2223) - codigo(2225));
    engine::guardarCodigo(636, s);
}
