#include "engine/SumasCreditos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CodigosRegimen.h"
#include "engine/FuncionesF22.h"
#include "engine/RentasExentas.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace sumas_creditos_detail {

double creditoArt21(const char* idu) {
    // Rows whose C21 never make the running total negative add up to it in any order: the sums the
    // pass already read give it without reading the rows again.
    if (const std::optional<double> suma = SumaC21SinSigno(QString::fromLatin1(idu))) return *suma;
    double total = 0;
    platform::db::Recordset rs =
        engine::consulta(QStringLiteral("select C21 from EDAXX2018 where IDU = ? order by NUMITEM asc"),
                         {QString::fromLatin1(idu)});
    const engine::Columna c21(rs, QStringLiteral("C21"));
    for (; !rs.eof(); rs.moveNext()) {
        total += c21(rs);
        if (total < 0) total = std::fabs(total);
    }
    return total;
}

}  // namespace sumas_creditos_detail

double SumaCreditoArt21Retiros() { return sumas_creditos_detail::creditoArt21("01"); }

double SumaCreditoArt21Dividendos() { return sumas_creditos_detail::creditoArt21("02"); }

double SumaCreditosIDU04(int selector) {
    platform::db::Recordset rs = engine::consulta(
        QStringLiteral("select sum(MONCREDI) as ConDer,sum(MONCREDISD) as SinDer from EDAXX where IDU = ?"),
        {QStringLiteral("04")});
    if (rs.eof()) return 0;
    return engine::campo(rs, selector != 0 ? QStringLiteral("SinDer") : QStringLiteral("ConDer"));
}

double SumaCreditosIDU05(int selector) {
    const auto d9 = [](const char* n) { return engine::detalle(n, 9); };
    double usados = 0, propio = 0;
    // The company's own IDPC of line 51 and the credits used against it count only where line 51 is the
    // taxpayer's line: a line of another regime is kept but neither counted nor filed.
    if (gTipoRegimen == 1 && !CodigoDeOtroRegimen(18)) {
        const double g = TraerIdDetalleCodigo(QStringLiteral("18"));
        for (const char* n : {"CIDPCCredUtl7", "CIDPCCredUtl18", "CIDPCCredUtl19"})
            usados += engine::detalle(n, g);
        propio = TasaIDPCRegimen() * engine::codigo(18) - usados;
    }
    platform::db::Recordset rs = engine::consulta(
        QStringLiteral("select sum(MONCREDI) as ConDer,sum(MONCREDISD) as SinDer,sum(MONIPE) as "
                       "CreIdp from EDAXX where IDU = ?"),
        {QStringLiteral("05")});
    const auto suma = [&](const char* n) {
        return rs.eof() ? 0.0 : engine::campo(rs, QString::fromLatin1(n));
    };
    switch (selector) {
        case 0:
            return suma("ConDer") + (d9("TRATCCD") + propio);
        case 1:
            return suma("SinDer") + (d9("TRATCSD") + usados);
        case 2:
            return suma("CreIdp") + (d9("RLICIPE") + d9("TRATCIPE"));
        default:
            return 0;
    }
}

double SumaCreditosIDU07(int selector) {
    platform::db::Recordset rs = engine::consulta(
        QStringLiteral("select sum(Rentac) as Monto ,sum(MONCREDI) as ConDer,sum(MONCREDISD) as SinDer,"
                       "sum(MONIPE) as CreIdp from EDAXX where IDU = ?"),
        {QStringLiteral("07")});
    const auto suma = [&](const char* n) {
        return rs.eof() ? 0.0 : engine::campo(rs, QString::fromLatin1(n));
    };
    const auto d10 = [](const char* n) { return engine::detalle(n, 10); };
    const auto d11 = [](const char* n) { return engine::detalle(n, 11); };
    static const char* const kColumna[] = {"ConDer", "SinDer", "CreIdp", "Monto"};
    const double v = selector >= 0 && selector <= 3 ? std::fabs(suma(kColumna[selector])) : 0;
    switch (selector) {
        case 0:
            return v + d10("IDPC25BASE") + d10("IDPC25");
        case 1:
            return v + d11("TPCSD");
        case 2:
            return v + d11("TPCIPE");
        case 3:
            return v + std::max(0.0, d10("BASEIMPONIBLE") + d10("MAYORVALOR"));
        default:
            return 0;
    }
}

namespace sumas_creditos_detail {

// The credits of the exempt dividends from the column sums of the dividend rows (IDU 02), kept while
// EDAXX2018 is not written.
std::array<double, 7> creditosDividendosExentos() {
    static engine::Guardado<std::array<double, 7>> guardados;
    static const int kEdaxx2018 = platform::db::tableKey(QStringLiteral("EDAXX2018"));
    return engine::guardado(guardados, {kEdaxx2018}, {}, [] {
        std::array<double, 18> r{};
        SumaEDAXX2018PorTipo(QStringLiteral("02"), QString(), r);
        const auto C = [&](int k) { return r[size_t(k - 4)]; };  // C5 .. C21
        return std::array<double, 7>{
            C(8) + C(12) + C(17), C(7) + C(11) + C(16), C(16), C(15) + C(20), C(11), C(12), C(21)};
    });
}

}  // namespace sumas_creditos_detail

double SumaCreditosRentasExentas(int selector) {
    std::array<double, 7> t{};
    const bool exentos = !gImpuestoAdicional && !gMarcaCodigo68 && !ExistenRentasEmpresa() &&
                         TotalDividendosIDU02() <= 20 * store::utmMensual(12);
    if (exentos) t = sumas_creditos_detail::creditosDividendosExentos();
    // "07 Fondos Mutuos", "07 Enaj. de Acc y/o DS" (no amounts), "07 Depósitos y Otros C.Mob.",
    // "07 Retiro  CAV (cta 2)" and "07 Retiro APV, Art 42 bis inc 2º LIR", in that order.
    using engine::ItemExento;
    for (ItemExento item : {ItemExento::FondosMutuos, ItemExento::SinMonto, ItemExento::Depositos,
                            ItemExento::RetiroCav, ItemExento::RetiroApv}) {
        const engine::RentasExentas r = engine::rentasExentas(item);
        t[0] += r.creditosConDevolucion;
        t[1] += r.creditosSinDevolucion;
        t[2] += r.creditoTasaArt21;
    }
    return selector >= 0 && selector <= 6 ? t[size_t(selector)] : 0;
}
