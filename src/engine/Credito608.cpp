#include "engine/Credito608.h"

#include <initializer_list>
#include <optional>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditosIGC.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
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

namespace engine {

std::optional<double> creditoEducacionCompleto() {
    using credito608_detail::suma;
    const double x = suma({104, 105, 106, 108, 110, 155, 955, 959, 1029, 1032, 1104});
    const double y =
        x != 0 ? codigo(152) + x + codigo(161) + codigo(749) - codigo(765) : codigo(161) - codigo(765);
    // One row per child; an empty income reads 0 and an empty use is not common use.
    platform::db::Recordset rs = consulta(QStringLiteral("select ing1, usocom1 from EDAGASEDU"));
    // Children without the December UF: no credit can be measured, and the pass says why.
    const std::optional<double> ufDic = rs.eof() ? std::optional<double>(0) : ufDiciembre();
    if (!ufDic) return std::nullopt;
    const double uf = *ufDic;
    const double completo = 4.4 * uf;
    const double mitad = 4.4 * uf / 2;
    const double tope = 792 * uf;
    static Guardado<double> guardados;
    static const int kEdaGasEdu = platform::db::tableKey(QStringLiteral("EDAGASEDU"));
    return guardado(guardados, {kEdaGasEdu}, {y, uf}, [&] {
        double c = 0;
        for (; !rs.eof(); rs.moveNext()) {
            if (tope >= y + campo(rs, QStringLiteral("ing1")))
                c += campo(rs, QStringLiteral("usocom1")) == 1 ? mitad : completo;
        }
        return c;
    });
}

double impuestoCreditoEducacion() {
    // The global tax of a base not above 10 UTA is no tax to set the credit against.
    const double base = codigo(170);
    const double global = (base != 0 && !(base > 10 * gValorUta)) ? 0 : codigo(157);
    return global + codigo(162);
}

double ingresoCreditoEducacion() {
    double t = 0;
    for (double c : {104.0, 105.0, 106.0, 108.0, 110.0, 155.0, 159.0, 748.0}) t += codigo(c);
    if (ValorMonto(gRutCarpeta) < 50000000) t += codigo(109);
    if (t > 0) return t + codigo(152) + codigo(161) - codigo(765);
    if (t == 0) return codigo(161) - codigo(765);
    return 0;
}

std::optional<double> topeCreditoEducacion() {
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) return std::nullopt;
    if (792 * *uf < ingresoCreditoEducacion()) return 0.0;
    const double impuesto = impuestoCreditoEducacion();
    return impuesto > 0 ? impuesto : 0.0;
}

QString motivoTopeEducacion() {
    // Without the December UF nothing can be told, and the pass already says what is missing.
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) return {};
    try {
        const std::optional<double> completo = creditoEducacionCompleto();
        const std::optional<double> tope = topeCreditoEducacion();
        if (!completo || !tope || !(*completo > *tope)) return {};
        if (792 * *uf < ingresoCreditoEducacion())
            return QStringLiteral(
                "Los ingresos superan las 792 UF: no hay crédito por gastos en educación (Art. 55 ter).");
        if (*tope == 0)
            return QStringLiteral(
                "Sin Impuesto Global Complementario ni Impuesto Único de Segunda Categoría contra el cual "
                "imputarlo, el crédito por gastos en educación (Art. 55 ter) es 0.");
        return QStringLiteral(
                   "El crédito por gastos en educación (Art. 55 ter) se limita al impuesto contra el cual se "
                   "imputa: %1.")
            .arg(platform::basic::Format(*tope, platform::basic::kAmountPattern));
    } catch (const ErrorMotor&) {
        return {};
    }
}

}  // namespace engine

void CalcCod895() {
    const std::optional<double> credito = engine::creditoEducacionCompleto();
    engine::guardarCodigo(895, credito ? *credito : 0);
}

void TopeCod895() {
    const double credito = engine::codigo(895);
    if (!(credito > 0)) return;
    const double topado = engine::creditoEducacionTopado(credito);
    if (topado != credito) engine::guardarCodigo(895, topado);
}
