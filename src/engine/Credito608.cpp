#include "engine/Credito608.h"

#include <QStringList>

#include <initializer_list>
#include <optional>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/PasadaEnCurso.h"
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

namespace {
// What the children's rows give under the family income measured: kept while EDAGASEDU, the income
// and the UF stand.
struct Hijos {
    double credito = 0, pedido = 0;
    int hijos = 0, sobreTope = 0;
};
}  // namespace

double montoHijoEducacion(double uf, bool usoComun) { return Redondear((usoComun ? 2.2 : 4.4) * uf, 0); }

std::optional<CreditoEducacion> creditoEducacion() {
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
    // Each child's amount to the peso, as the worksheet shows it beside the child: the total is the sum
    // of what is shown, with one rounding.
    const double completo = montoHijoEducacion(uf, false);
    const double mitad = montoHijoEducacion(uf, true);
    const double tope = 792 * uf;
    static Guardado<Hijos> guardados;
    static const int kEdaGasEdu = platform::db::tableKey(QStringLiteral("EDAGASEDU"));
    const Hijos h = guardado(guardados, {kEdaGasEdu}, {y, uf}, [&] {
        Hijos r;
        for (; !rs.eof(); rs.moveNext()) {
            ++r.hijos;
            const double monto = campo(rs, QStringLiteral("usocom1")) == 1 ? mitad : completo;
            r.pedido += monto;
            if (tope >= y + campo(rs, QStringLiteral("ing1")))
                r.credito += monto;
            else
                ++r.sobreTope;
        }
        return r;
    });
    CreditoEducacion c;
    c.hijos = h.hijos;
    c.hijosSobreTope = h.sobreTope;
    c.ingreso = y;
    c.tope792Uf = Redondear(tope, 0);
    c.completo = h.credito;
    c.pedido = h.pedido;
    return c;
}

std::optional<double> creditoEducacionCompleto() {
    const std::optional<CreditoEducacion> c = creditoEducacion();
    if (!c) return std::nullopt;
    return c->completo;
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

double creditoEducacionTopado(double credito) {
    if (!(credito > 0)) return credito;
    const std::optional<double> tope = topeCreditoEducacion();
    // Without the December UF the credit could not be measured: the pass already stored 0 and failed.
    return tope && credito > *tope ? *tope : credito;
}

QString motivoTopeEducacion() {
    // Without the December UF nothing can be told, and the pass already says what is missing.
    const std::optional<double> uf = ufAnioComercial(12);
    if (!uf) return {};
    using platform::basic::Format;
    using platform::basic::kAmountPattern;
    const auto pesos = [](double v) { return QStringLiteral("$ ") + Format(v, kAmountPattern); };
    try {
        const std::optional<CreditoEducacion> c = creditoEducacion();
        if (!c || c->hijos == 0) return {};
        QStringList partes;
        if (c->hijosSobreTope == c->hijos)
            return QStringLiteral(
                       "Los ingresos del grupo familiar superan las 792 UF (%1; los del contribuyente son %2): no "
                       "hay crédito por gastos en educación (Art. 55 ter).")
                .arg(pesos(c->tope792Uf), pesos(c->ingreso));
        if (c->hijosSobreTope > 0)
            partes << QStringLiteral(
                          "%1 de %2 hijos no dan crédito por gastos en educación (Art. 55 ter): con los ingresos "
                          "del cónyuge, los del grupo familiar superan las 792 UF (%3).")
                          .arg(c->hijosSobreTope)
                          .arg(c->hijos)
                          .arg(pesos(c->tope792Uf));
        const std::optional<double> tope = topeCreditoEducacion();
        if (tope && c->completo > *tope) {
            if (792 * *uf < ingresoCreditoEducacion())
                partes << QStringLiteral(
                              "Los ingresos superan las 792 UF (%1): no hay crédito por gastos en educación "
                              "(Art. 55 ter).")
                              .arg(pesos(c->tope792Uf));
            else if (*tope == 0)
                partes << QStringLiteral(
                              "Sin Impuesto Global Complementario ni Impuesto Único de Segunda Categoría contra "
                              "el cual imputarlo, el crédito por gastos en educación (Art. 55 ter) de %1 no se "
                              "usa: no se devuelve.")
                              .arg(pesos(c->completo));
            else
                partes << QStringLiteral(
                              "El crédito por gastos en educación (Art. 55 ter) de %1 se limita al impuesto "
                              "contra el cual se imputa: se usan %2 y quedan %3 sin usar, que no se devuelven.")
                              .arg(pesos(c->completo), pesos(*tope), pesos(c->completo - *tope));
        }
        return partes.join(u' ');
    } catch (const ErrorMotor&) {
        return {};
    }
}

}  // namespace engine

void CalcCod895() {
    const std::optional<double> credito = engine::creditoEducacionCompleto();
    // Within a pass the balance step that runs next limits the stored credit to the tax it is set
    // against, known by now: stored limited already, the credit is written once, not whole and then
    // limited in every pass.
    const double valor = credito ? *credito : 0;
    engine::guardarCodigo(895, engine::pasadaEnCurso() ? engine::creditoEducacionTopado(valor) : valor);
}

void TopeCod895() {
    const double credito = engine::codigo(895);
    if (!(credito > 0)) return;
    const double topado = engine::creditoEducacionTopado(credito);
    if (topado != credito) engine::guardarCodigo(895, topado);
}
