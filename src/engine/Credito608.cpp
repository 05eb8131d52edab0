#include "engine/Credito608.h"

#include <initializer_list>
#include <optional>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace credito608_detail {

using engine::suma;

}  // namespace credito608_detail

void CalcCod608() {
    // Legal entities and additional-tax taxpayers do not get the credit; 50,000,000 itself is summed.
    if (ValorMonto(gRutCarpeta) > 50000000 || gMarcaCodigo68 || gImpuestoAdicional) {
        engine::guardarCodigo(608, 0);
        return;
    }
    // 1598 is not part of this credit.
    engine::guardarCodigo(608, credito608_detail::suma(
                                   {1592, 1593, 1594, 1595, 1596, 1597, 1599, 1633, 1634, 1635, 1721, 1781}));
}

void CalcCod895() {
    using credito608_detail::suma;
    using engine::codigo;
    const double x = suma({104, 105, 106, 108, 110, 155, 955, 959, 1029, 1032, 1104});
    const double y =
        x != 0 ? codigo(152) + x + codigo(161) + codigo(749) - codigo(765) : codigo(161) - codigo(765);
    double credito = 0;
    // One row per child; an empty income reads 0 and an empty use is not common use.
    platform::db::Recordset rs = engine::consulta(QStringLiteral("select ing1, usocom1 from EDAGASEDU"));
    // Children without the December UF: no credit can be measured, and the pass says why.
    const std::optional<double> ufDiciembre = rs.eof() ? std::optional<double>(0) : engine::ufDiciembre();
    if (!ufDiciembre) {
        engine::guardarCodigo(895, 0);
        return;
    }
    const double uf = *ufDiciembre;
    const double completo = 4.4 * uf;
    const double mitad = 4.4 * uf / 2;
    const double tope = 792 * uf;
    static engine::Guardado<double> guardados;
    static const int kEdaGasEdu = platform::db::tableKey(QStringLiteral("EDAGASEDU"));
    credito = engine::guardado(guardados, {kEdaGasEdu}, {y, uf}, [&] {
        double c = 0;
        for (; !rs.eof(); rs.moveNext()) {
            if (tope >= y + engine::campo(rs, QStringLiteral("ing1")))
                c += engine::campo(rs, QStringLiteral("usocom1")) == 1 ? mitad : completo;
        }
        return c;
    });
    engine::guardarCodigo(895, credito);
}
