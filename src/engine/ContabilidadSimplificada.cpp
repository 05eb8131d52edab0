#include "engine/ContabilidadSimplificada.h"

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace contabilidad_simplificada_detail {

const char* const kL1 =
    "SELECT Sum(EDAXX.RENTAC) AS SumaDeRENTAC, EDAXX.IDU, Sum(EDAXX.MONCREDI) AS SumaDeMONCREDI, "
    "Sum(EDAXX.MONCREDISD) AS SumaDeMONCREDISD, Sum(EDAXX.MONIPE) AS SumaDeMONIPE ";
const char* const kL2 =
    "SELECT Sum(EDAXX.RENTAC) AS SumaDeRENTAC, EDAXX.IDU, EDAXX.CODIGOF22, Sum(EDAXX.MONCREDI) AS "
    "SumaDeMONCREDI, Sum(EDAXX.MONCREDISD) AS SumaDeMONCREDISD, Sum(EDAXX.MONIPE) AS SumaDeMONIPE ";
const char* const kL3 =
    "SELECT Sum(EDAXX.RENTAC) AS SumaDeRENTAC, EDAXX.IDU, EDAXX.CODIGOF22, EDAXX.RUT, Sum(EDAXX.MONCREDI) AS "
    "SumaDeMONCREDI, Sum(EDAXX.MONCREDISD) AS SumaDeMONCREDISD, Sum(EDAXX.MONIPE) AS SumaDeMONIPE ";
const char* const kL4 =
    "SELECT Sum(EDAXX.RENTAC) AS SumaDeRENTAC, EDAXX.IDU, EDAXX.RUT, Sum(EDAXX.MONCREDI) AS SumaDeMONCREDI, "
    "Sum(EDAXX.MONCREDISD) AS SumaDeMONCREDISD, Sum(EDAXX.MONIPE) AS SumaDeMONIPE ";

double d12(const QString& nombre) { return engine::detalle(nombre, 12); }

}  // namespace contabilidad_simplificada_detail

double SumaEDAXX49PorRut(int modo) {
    namespace d = contabilidad_simplificada_detail;
    const bool tipo67 = gTipoContribuyente == 6 || gTipoContribuyente == 7;
    // Each statement is put together once: a pass asks for them several times.
    static const QString kModo0 =
        QLatin1String(d::kL1) + QStringLiteral(" From EDAXX WHERE IDU = '49' GROUP BY EDAXX.IDU");
    static const QString kModo1Tipo67 =
        QLatin1String(d::kL2) + QStringLiteral(
                                    " From EDAXX WHERE IDU = '49' AND EDAXX.CODIGOF22 = 'AGRIC' GROUP BY "
                                    "EDAXX.IDU, EDAXX.CODIGOF22");
    static const QString kModo1 =
        QLatin1String(d::kL2) +
        QStringLiteral(" From EDAXX WHERE IDU = '49' GROUP BY EDAXX.IDU, EDAXX.CODIGOF22");
    static const QString kModo2Tipo67 =
        QLatin1String(d::kL3) + QStringLiteral(
                                    " From EDAXX WHERE IDU = '49' AND EDAXX.CODIGOF22 = 'AGRIC' AND "
                                    "EDAXX.RUT = 'NO' GROUP BY EDAXX.IDU, EDAXX.CODIGOF22, EDAXX.RUT");
    static const QString kModo2 =
        QLatin1String(d::kL4) +
        QStringLiteral(" From EDAXX WHERE IDU = '49' AND EDAXX.RUT = 'NO' GROUP BY EDAXX.IDU, EDAXX.RUT");
    const QString* sql = nullptr;
    switch (modo) {
        case 0:
            if (!tipo67) return 0;
            // The rows are chosen before they are grouped (WHERE, not HAVING over every group): the same
            // groups, read through the table's index.
            sql = &kModo0;
            break;
        case 1:
            // For other types the first group the database returns is taken, as the worksheet always did.
            sql = tipo67 ? &kModo1Tipo67 : &kModo1;
            break;
        case 2:
            sql = tipo67 ? &kModo2Tipo67 : &kModo2;
            break;
        default:
            return 0;
    }
    platform::db::Recordset rs = engine::consulta(*sql);
    if (rs.eof()) return 0;
    if (modo == 2)
        return engine::campo(rs, QStringLiteral("SumaDeMONCREDISD")) +
               engine::campo(rs, QStringLiteral("SumaDeMONIPE"));
    return engine::campo(rs, QStringLiteral("SumaDeRENTAC"));
}

double CalculaDS344Simplificada() {
    namespace d = contabilidad_simplificada_detail;
    const double a = Redondear(
        MaximoDeDos(0, d::d12(QStringLiteral("DS344IASA")) - d::d12(QStringLiteral("DS344EYR"))) * 0.25, 0);
    const double m = MaximoDeDos(
        0, a - MinimoDeDos(d::d12(QStringLiteral("DS344CAÑO")) + d::d12(QStringLiteral("DS344CENTRE")), a));
    const double b = Redondear(SumaEDAXX49PorRut(1) * 0.25, 0);
    const double v = MaximoDeDos(0, b - MinimoDeDos(SumaEDAXX49PorRut(2), b));
    return v + m;
}
