#include "engine/LineaSueldos.h"

#include <algorithm>

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CreditosIPE.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "engine/TotalesCapMobi.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"

namespace linea_sueldos_detail {

// What the pass makes of line 12's sum once the APV rebate c765 is known.
enum class Destino { Suma, RentaActualizada, Fuera };

// The employers and the months without a settled tax are read before the rebate is worked out, as the
// pass does.
Destino destino(const engine::Empleadores& e, bool mesSinImpuesto, double c765) {
    using engine::codigo;
    const bool persona = gTributaComoPersona != 0;
    if (e.variosEmpleadores && !e.unEmpleador && !e.otrasRentas && !mesSinImpuesto &&
        codigo(740) == 0 && codigo(750) == 0 && codigo(822) == 0 &&
        engine::detalle(QStringLiteral("RSRTAACT09"), 28) > 0 && codigo(152) >= 0)
        return Destino::Fuera;  // several employers with their tax settled month by month
    if (!persona || gImpuestoAdicional || gMarcaCodigo68) return Destino::Fuera;
    if (e.unEmpleador && !e.variosEmpleadores && !e.otrasRentas && c765 > 0) return Destino::RentaActualizada;
    return Destino::Suma;
}

}  // namespace linea_sueldos_detail

double engine::sumaSueldos(double c1030) { return c1030 + codigo(1098); }

void CalcLineaSueldos() {
    using linea_sueldos_detail::Destino;
    const bool mesSinImpuesto = HayMesSinImpuestoDeterminado();
    const engine::Empleadores e = engine::empleadores();
    CalculaRebajaDepositosAPV(false);
    const bool persona = gTributaComoPersona != 0;
    engine::guardarCodigo(54, persona ? engine::detalle(QStringLiteral("IMPMAYOR09"), 28) : 0);
    switch (linea_sueldos_detail::destino(e, mesSinImpuesto, engine::codigo(765))) {
        case Destino::Fuera:
            engine::guardarCodigo(161, 0);
            for (const char* d : {"TR09_54", "TR09_55", "TR09_56"})
                engine::guardarDetalle(d, 25, QStringLiteral("0"));
            break;
        case Destino::RentaActualizada:
            engine::guardarCodigo(161, engine::detalle(QStringLiteral("RSRTAACT09"), 28));
            break;
        case Destino::Suma:
            // The sum the attributed income stored stands.
            break;
    }
}

void CalcCod159y749() {
    engine::incrementoIDPC();  // stores code 159
    CalcRentasCapMobiliarias(engine::exencionArt57());
    if (gTributaComoPersona == 0) engine::guardarCodigo(159, 0);
    engine::incrementoIPE();  // stores code 748
    engine::guardarCodigo(749, engine::codigo(748) + engine::codigo(159));
}
