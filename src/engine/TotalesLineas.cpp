#include "engine/TotalesLineas.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditosIGC.h"
#include "engine/CreditosIPE.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace totales_lineas_detail {

// A taxpayer who pays the additional tax, or has code 68 marked, gets none of these credits.
bool impuestoAdicional() { return gMarcaCodigo68 || gImpuestoAdicional; }

}  // namespace totales_lineas_detail

void CalcCod43() {
    const double utm = std::fabs(store::utmMensual(12));
    if (engine::detalle(QStringLiteral("TipImp102"), 33) == 1) {
        // The annual tax by boat tier.
        double monto;
        switch (platform::basic::clampedInt(engine::detalle(QStringLiteral("ListUTA102"), 33))) {
            case 0:
                monto = utm / 2;
                break;
            case 1:
                monto = utm;
                break;
            case 2:
                monto = 2 * utm;
                break;
            default:
                return;
        }
        engine::guardarCodigo(43, Redondear(monto, 0));
        return;
    }
    const double tope = Redondear(2 * utm, 0);
    if (tope < engine::detalle(QStringLiteral("ImpProp102"), 33)) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("El impuesto proporcional no puede ser mayor a $ ") +
                platform::basic::Format(tope, platform::basic::kAmountPattern) + QLatin1Char('\n') +
                QStringLiteral("Se ajustará su valor al tope. Por favor revise si es necesario."),
            platform::vbExclamation);
        const double v = ValorMonto(platform::basic::CStr(tope));
        engine::guardarDetalle(QStringLiteral("ImpProp102"), 33,
                               v == 0 ? QStringLiteral("0") : store::textoSinDecimales(v));
        engine::guardarCodigo(43, tope);
    }
}

// Kept for the reliquidation worksheet, which runs it when it saves: there is nothing to compute.
void CalcRebajasReliquidacion() {}

void CalcCod611() { engine::guardarCodigo(611, engine::codigo(198) + engine::codigo(54)); }

void CalcCod746() {
    // The credit's routine would store its own figure of code 746, which this line replaces at once
    // (nothing reads it in between): the code is stored once, with the figure it ends with.
    const engine::CreditoIPE c = engine::creditoIPE(false);
    // The line counts the worksheet's rows: the IDU 05 and 07 parts and the other foreign income stay out.
    const double total = c.contabilidadSimplificada + c.retiros + c.dividendos +
                         engine::detalle(QStringLiteral("S_CREDIPE"), 40) + c.rentasExentas;
    engine::guardarCodigo(746, total < 0 || totales_lineas_detail::impuestoAdicional() ? 0 : total);
}

void CalcCod751() {
    if (totales_lineas_detail::impuestoAdicional()) {
        engine::guardarCodigo(740, 0);
        engine::guardarCodigo(750, 0);
    }
    engine::guardarCodigo(751, engine::codigo(750) + engine::codigo(740));
}

bool CalcCod755() {
    double saldo = Redondear(engine::codigo(753) * 0.35, 0) - engine::codigo(754);
    bool resultado = true;
    if (saldo < 0) {
        platform::Beep();
        platform::MsgBox(QStringLiteral("El Saldo no puede ser negativo en la Línea 46 Cód. 755"),
                         platform::vbExclamation);
        saldo = 0;
        resultado = false;
    }
    engine::guardarCodigo(755, saldo);
    return resultado;
}

void CalcCod752() {
    engine::aplicarTopeDonacion(752, totales_lineas_detail::impuestoAdicional());
    engine::aplicarTopeDonacion(867, false);
}

void CalcCod612() { engine::guardarCodigo(612, engine::codigo(83) + engine::codigo(173)); }
