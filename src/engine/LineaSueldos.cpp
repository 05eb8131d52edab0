#include "engine/LineaSueldos.h"

#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditosIPE.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "engine/TotalesCapMobi.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"

void CalcLineaSueldos() {
    using engine::codigo;
    using engine::guardarCodigo;
    const bool mesSinImpuesto = HayMesSinImpuestoDeterminado();
    const engine::Empleadores e = engine::empleadores();
    CalculaRebajaDepositosAPV(false);
    const double c765 = codigo(765);

    const bool persona = gTributaComoPersona != 0;
    guardarCodigo(54, persona ? engine::detalle(QStringLiteral("IMPMAYOR09"), 28) : 0);
    const bool quitar = !persona || gImpuestoAdicional || gMarcaCodigo68;
    auto limpiar = [] {
        engine::guardarCodigo(161, 0);
        for (const char* d : {"TR09_54", "TR09_55", "TR09_56"})
            engine::guardarDetalle(d, 25, QStringLiteral("0"));
    };

    const double rentaActualizada = engine::detalle(QStringLiteral("RSRTAACT09"), 28);
    if (e.variosEmpleadores && !e.unEmpleador && !e.otrasRentas && !mesSinImpuesto && codigo(740) == 0 &&
        codigo(750) == 0 && codigo(822) == 0 && rentaActualizada > 0 && codigo(152) >= 0) {
        // Several employers with their tax settled month by month: the wages leave the return.
        limpiar();
    } else if (e.unEmpleador && !e.variosEmpleadores && !e.otrasRentas && c765 > 0) {
        guardarCodigo(161, rentaActualizada);
        if (quitar) limpiar();
    } else if (quitar) {
        limpiar();
    }
}

void CalcCod159y749() {
    engine::incrementoIDPC();  // stores code 159
    CalcRentasCapMobiliarias(engine::exencionArt57());
    if (gTributaComoPersona == 0) engine::guardarCodigo(159, 0);
    engine::incrementoIPE();  // stores code 748
    engine::guardarCodigo(749, engine::codigo(748) + engine::codigo(159));
}
