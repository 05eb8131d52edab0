/*
 * Works out the debit and the credit of the net saving from stored details and codes, and stores
 * the results back. The two Calc procedures are the entry points and each reads its inputs afresh
 * from the store. The credit one goes through local helpers that choose between the general base
 * (code 170) and the wages alone, and these call the engine functions that hold the arithmetic for
 * ceiling and average rate. Ceilings and exemptions scale with gValorUta, so it must be set before
 * either runs.
 */
#include "engine/AhorroNeto.h"

#include <cmath>

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/ProcedimientosApoyo.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace ahorro_neto_detail {

using engine::anulado;

QString texto(double monto) { return platform::basic::CStr(monto); }

// The ceiling of the credit: 30 % of the taxable base (of the wages alone without other income), up to
// 65 UTA.
double tope(bool otrasRentas) {
    const double base = otrasRentas ? engine::codigo(170) : engine::detalle(QStringLiteral("RSRTAACT09"), 28);
    return engine::topeAhorroNeto(base).monto;
}

// The taxpayer's average rate of the global tax, in percent with one decimal.
double tasaMedia(bool otrasRentas) {
    using engine::codigo;
    if (otrasRentas) return engine::tasaPromedioConOtrasRentas(codigo(157), codigo(170));
    return engine::tasaPromedioSinOtrasRentas(engine::detalle(QStringLiteral("RSRTAACT09"), 28),
                                              engine::detalle(QStringLiteral("RSIMPACT09"), 28) != 0);
}

}  // namespace ahorro_neto_detail

// The flag tells which limit applied, true for the UTA one, also on a tie. With gValorUta at 100
// the fixed limit is 6500: a base of 10000 gives 3000 and false, one of 30000 gives 6500 and true.
engine::TopeAhorroNeto engine::topeAhorroNeto(double base) {
    const double treintaPorCiento = base * 0.3, uta = 65 * gValorUta;
    if (uta > treintaPorCiento) return {treintaPorCiento, false};
    return {uta, true};
}

double engine::tasaPromedioConOtrasRentas(double impuesto157, double base170) {
    // The zero base is tested first because the base is the divisor below.
    if (base170 == 0 || (impuesto157 == 0 && base170 <= 10 * gValorUta)) return 0;
    return Redondear(impuesto157 / base170 * 100, 1);
}

// The tax is recomputed here from the wages; hayImpuesto only decides whether there is a rate at
// all.
double engine::tasaPromedioSinOtrasRentas(double baseSueldos, bool hayImpuesto) {
    if (!hayImpuesto || baseSueldos == 0) return 0;
    return Redondear(ImpuestoGlobalComplementario(baseSueldos, gValorUta) / baseSueldos * 100, 1);
}

void CalcAhorroNetoNegativo() {
    using ahorro_neto_detail::texto;
    using engine::detalle;
    using engine::guardarDetalle;
    const double limite = 10 * gValorUta;
    const double negativo = detalle(QStringLiteral("AHOneg16"), 30);
    const double antiguas = detalle(QStringLiteral("valor14"), 25);
    const double desahorro = detalle(QStringLiteral("CAHODES09"), 25);
    const double tasa = detalle(QStringLiteral("CATASA09"), 25);
    double debitoAntiguas = 0;
    // Only the excess over 10 UTA is charged: with a limit of 1000, an amount of 1500 and a rate
    // of 10, the debit is 50.
    if (antiguas > 0 && std::fabs(antiguas) >= limite)
        debitoAntiguas = Redondear((std::fabs(antiguas) - limite) * (tasa / 100), 0);
    double debitoNuevas = 0;
    if (desahorro >= 0) {
        const bool exento = engine::detalleTexto(QStringLiteral("NUMAP19"), 26).trimmed().toUpper() == u"S";
        const double exencion = exento ? 10 * gValorUta : 0;
        // The exemption is taken from both withdrawals together, and the floor at 0 stops it from
        // producing a negative debit. 800 plus 500 less an exemption of 1000 leaves 300, hence a
        // debit of 45.
        double y = std::fabs(desahorro) + negativo - exencion;
        if (y < 0) y = 0;
        debitoNuevas = Redondear(y * 15 / 100, 0);
        guardarDetalle(QStringLiteral("CACDTODE09"), 25, texto(debitoNuevas));
    }
    if (antiguas < 0) guardarDetalle(QStringLiteral("CACDTODE09"), 25, texto(debitoAntiguas));
    engine::guardarCodigo(201, debitoNuevas + debitoAntiguas);
    if (ahorro_neto_detail::anulado()) engine::guardarCodigo(201, 0);
    guardarDetalle(QStringLiteral("VALOR15"), 25, texto(debitoNuevas));
    engine::guardarCodigo(704, negativo + desahorro);
}

void CalcCreditoAhorroNeto() {
    using ahorro_neto_detail::tope;
    using engine::detalle;
    const double antiguas = detalle(QStringLiteral("VALOR10"), 25);
    const double positivo = detalle(QStringLiteral("AHOpos16"), 30);
    const double acreditado = detalle(QStringLiteral("CREDAHO09"), 25);
    const bool otrasRentas = engine::empleadores().otrasRentas;
    double usado = 0, techo = 0, c1 = 0, c2 = 0, b2 = 0, resto = 0;
    bool huboAntiguas = false;
    // An empty detail reads 0 and so enters this block, which sets the ceiling; only a negative
    // amount skips it.
    if (antiguas >= 0) {
        huboAntiguas = true;
        techo = tope(otrasRentas);
        const double a = MinimoDeDos(antiguas, techo);
        const double r = ahorro_neto_detail::tasaMedia(otrasRentas);
        c1 = r / 100 * a;
        usado = a;
        // With a rate of 0 the old investments earn no credit, so the whole amount counts as left
        // over and takes nothing from the ceiling of the credited saving below.
        resto = r == 0 ? antiguas : antiguas - a;
    }
    if (acreditado >= 0) {
        techo = tope(otrasRentas);
        // Ceiling 1000, old investments 300, credited saving 900: with a rate above 0, 300 is
        // taken and b2 is 700; with a rate of 0, nothing is taken and b2 is 900. In that second
        // case usado reaches 1200, which is why libre needs its floor.
        const double tomado = (huboAntiguas ? antiguas : 0) - resto;
        b2 = MinimoDeDos(acreditado, techo - tomado);
        c2 = 0.15 * b2;
        usado += b2;
    }
    // What the old investments and the credited saving left of the ceiling; never below 0, so that
    // they cannot make the new saving's credit negative.
    double libre = techo - usado;
    if (libre < 0) libre = 0;
    const double m = positivo < libre ? positivo : libre;
    const double c3 = Redondear(0.15 * m, 0);
    engine::guardarCodigo(174, c2 + c1 + c3);
    engine::guardarDetalle(QStringLiteral("VALOR11"), 25, ahorro_neto_detail::texto(b2));
    if (ahorro_neto_detail::anulado()) {
        engine::guardarCodigo(174, 0);
        engine::guardarDetalle(QStringLiteral("VALOR11"), 25, QStringLiteral("0"));
        engine::guardarCodigo(701, 0);
        engine::guardarCodigo(702, 0);
        engine::guardarCodigo(703, 0);
    } else {
        const double c701 = Redondear(positivo + acreditado, 0);
        const double c702 = Redondear(b2 + m, 0);
        engine::guardarCodigo(701, c701);
        engine::guardarCodigo(702, c702);
        // Reads both codes back from the store, so they must be saved first.
        engine::guardarCodigo(703, engine::codigo(701) - engine::codigo(702));
    }
}
