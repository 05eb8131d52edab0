#include "engine/Recuadro22.h"

#include <cmath>
#include <initializer_list>

#include "common/Conv32.h"
#include "engine/AccesoMotor.h"

namespace recuadro22_detail {

using engine::suma;

}  // namespace recuadro22_detail

void CalcRec22Transparencia() {
    using recuadro22_detail::suma;
    const double s1 = suma({1011, 1012, 1184, 1185, 1362, 1369});
    // 1610 takes the 1608 of this run, not the one stored before it.
    const double s2 = s1 + suma({1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1609, 1819});
    // 1619 belongs to the box but to none of its totals.
    const double s3 = suma({1611, 1612, 1613, 1614, 1615, 1616, 1617, 1618, 1620, 1621, 1622, 1623, 1624,
                            1625, 1626, 1627, 1628, 1820});
    engine::guardarCodigo(1608, ValorMonto(s1));
    engine::guardarCodigo(1610, ValorMonto(s2));
    engine::guardarCodigo(1629, ValorMonto(s3));
    engine::guardarCodigo(1630, ValorMonto(s2 - std::fabs(s3)));
}

void CalcCod1066() {
    using engine::codigo;
    // Stored as it comes: a negative total is kept.
    engine::guardarCodigo(1066, codigo(938) + codigo(949) + codigo(1158) - codigo(950));
}
