/*
 * Turns the income year's bracket table into peso texts and computes the tax of a base by reading
 * those texts back, so the tax rests on the same rounded figures that the user sees. CalculaIGC
 * loads the tables, checks the UTA and rebuilds gTablaIgcPesos through LlenaTablaIGC on each call
 * before it looks for the bracket.
 */
#include "parameters/CalculoIGC.h"

#include "admin/Qn.h"
#include "common/Gl32.h"
#include "parameters/FrmCalIGC.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"

std::array<std::array<QString, 4>, 8> gTablaIgcPesos;

namespace parameters::calculoigcdetail {
// A text of the table read back as the number it shows.
double numero(const QString& texto) { return platform::basic::readRegionalNumber(texto).value_or(0); }
}  // namespace parameters::calculoigcdetail

void LlenaTablaIGC() {
    using platform::basic::Format;
    CargarTablaIgcAnio(admin::kVersionMayor - 1);
    CargarTablaIgcPrincipal();
    const TablaIgc& t = gTablaIgcAnio;
    // The UTA as a number, whatever the number notation chosen in Config.ini: it never passes
    // through text, so the limits cannot be scaled by a separator read the other way.
    const double uta = gValorUta;
    for (int k = 0; k <= 7; ++k) {
        auto& fila = gTablaIgcPesos[size_t(k)];
        double desde = Redondear(uta * t.Limite[size_t(k)], 2);
        // One cent keeps neighbouring brackets apart: if row 1 ends at 8,100,000.00, row 2 starts
        // at 8,100,000.01.
        if (k > 0) desde += 0.01;
        fila[0] = Format(desde, u"#,##0.00");
        fila[1] =
            k == 7 ? QStringLiteral("-") : Format(Redondear(uta * t.Limite[size_t(k + 1)], 2), u"#,##0.00");
        fila[2] = Format(Redondear(t.Tasa[size_t(k)] * 100, 2), u"0.00");
        fila[3] = Format(Redondear(gValorUta * t.Rebaja[size_t(k)], 2), u"#,##0.00");
    }
}

double CalculaIGC(const double& x) {
    using parameters::calculoigcdetail::numero;
    CargarTablaIgcSecundaria();
    CargarTablaIgcPrincipal();
    // Must come before the search: with a UTA of 0 every limit would be 0 and any positive base
    // would land in row 7.
    if (gValorUta == 0) {
        platform::MsgBox(QStringLiteral("UTA = 0 imposible calcular el valor"), platform::vbInformation);
        return 0;
    }
    LlenaTablaIGC();
    int tramo = 0;
    // Goes down from the top and compares with the upper limit of the row below, so the "-" of row
    // 7 is never read. A base equal to a limit stays in the lower bracket.
    for (int r = 7; r >= 1; --r) {
        if (numero(gTablaIgcPesos[size_t(r - 1)][1]) < x) {
            tramo = r;
            break;
        }
    }
    if (tramo == 0) return 0;
    const double tasa = numero(gTablaIgcPesos[size_t(tramo)][2]);
    const double rebaja = numero(gTablaIgcPesos[size_t(tramo)][3]);
    if (FrmCalIGC* ventana = FrmCalIGC::abierta()) {
        // Affects the label only; the tax below uses the rate as read from the table.
        const int decimales = (tramo == 3 || tramo == 5 || tramo == 6 || tramo == 7) ? 3 : 0;
        ventana->LblTasa->setCaption(platform::basic::CStr(Redondear(tasa, decimales)));
        ventana->LblRebaja->setCaption(platform::basic::CStr(rebaja));
    }
    return x * (tasa / 100) - rebaja;
}

void parameters::reiniciarTablaIgcPesos() { gTablaIgcPesos = {}; }
