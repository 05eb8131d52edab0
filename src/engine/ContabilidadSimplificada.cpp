#include "engine/ContabilidadSimplificada.h"

#include <array>
#include <utility>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasHojas.h"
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
    enum { kModo0, kModo1Tipo67, kModo1, kModo2Tipo67, kModo2 };
    static const std::array<QString, 5> kTextos = [] {
        const std::pair<const char*, const char*> partes[] = {
            {d::kL1, " From EDAXX WHERE IDU = '49' GROUP BY EDAXX.IDU"},
            {d::kL2,
             " From EDAXX WHERE IDU = '49' AND EDAXX.CODIGOF22 = 'AGRIC' GROUP BY EDAXX.IDU, EDAXX.CODIGOF22"},
            {d::kL2, " From EDAXX WHERE IDU = '49' GROUP BY EDAXX.IDU, EDAXX.CODIGOF22"},
            {d::kL3,
             " From EDAXX WHERE IDU = '49' AND EDAXX.CODIGOF22 = 'AGRIC' AND EDAXX.RUT = 'NO' GROUP BY "
             "EDAXX.IDU, EDAXX.CODIGOF22, EDAXX.RUT"},
            {d::kL4, " From EDAXX WHERE IDU = '49' AND EDAXX.RUT = 'NO' GROUP BY EDAXX.IDU, EDAXX.RUT"},
        };
        std::array<QString, 5> t;
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = QLatin1String(partes[i].first) + QLatin1String(partes[i].second);
        return t;
    }();
    // Those of the rows' sums read at once, while the rows hold a single TIPO.
    const SumasEdaxx49* s = SumasEDAXX49();
    const QString* sql = nullptr;
    switch (modo) {
        case 0:
            if (!tipo67) return 0;
            if (s) return s->todas[0];
            // The rows are chosen before they are grouped (WHERE, not HAVING over every group): the same
            // groups, read through the table's index.
            sql = &kTextos[kModo0];
            break;
        case 1:
            // For other types the first group the database returns is taken, as the worksheet always did.
            if (s && tipo67) return s->rentaAgricola;
            // Rows of the two kinds only: the first group is "AGRIC" while there is one, else "NOAGR"
            // (0 without rows), as the statement's groups come in the order of CODIGOF22. Rows without
            // a kind only: one group, every row's.
            if (s && s->filas == s->filasAgricolas + s->filasNoAgricolas)
                return s->filasAgricolas > 0 ? s->rentaAgricola : s->noAgricola[0];
            if (s && s->filas == s->filasSinCodigo) return s->todas[0];
            sql = &kTextos[tipo67 ? kModo1Tipo67 : kModo1];
            break;
        case 2:
            if (s) return tipo67 ? s->agricolaSinRut[0] + s->agricolaSinRut[1] : s->sinRut[0] + s->sinRut[1];
            sql = &kTextos[tipo67 ? kModo2Tipo67 : kModo2];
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
