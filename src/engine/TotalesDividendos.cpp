#include "engine/TotalesDividendos.h"

#include <array>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/RentasExentas.h"
#include "engine/SumasHojas.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace totales_dividendos_detail {

// The combinations of the EDAXX2018 column sums the totals here add (TotalEDAXX2018Caso by selector)
// of the dividend rows (IDU 02: all, "DIV" and "FM") and the withdrawal rows (IDU 01), and the sums of
// the dividend rows by column. A pass asks for them dozens of times: they are worked out once while
// EDAXX2018 is not written.
struct Totales2018 {
    std::array<double, 19> d{}, w{}, div{}, fm{};
    std::array<double, 18> sumas02{};
};

const Totales2018& totales2018() {
    static engine::Guardado<Totales2018> guardados;
    static const int kEdaxx2018 = platform::db::tableKey(QStringLiteral("EDAXX2018"));
    return engine::guardado(guardados, {kEdaxx2018}, {}, [] {
        Totales2018 t;
        const QString idu02 = QStringLiteral("02"), idu01 = QStringLiteral("01");
        const QString div = QStringLiteral("DIV"), fm = QStringLiteral("FM");
        for (int s = 0; s < 19; ++s) {
            t.d[size_t(s)] = TotalEDAXX2018Caso(idu02, QString(), s);
            t.w[size_t(s)] = TotalEDAXX2018Caso(idu01, QString(), s);
            t.div[size_t(s)] = TotalEDAXX2018Caso(idu02, div, s);
            t.fm[size_t(s)] = TotalEDAXX2018Caso(idu02, fm, s);
        }
        SumaEDAXX2018PorTipo(idu02, QString(), t.sumas02);
        return t;
    });
}

double X(engine::ItemExento item) { return engine::rentasExentas(item).exento; }

}  // namespace totales_dividendos_detail

double TotalDividendosOpcion(int opcion) {
    static const int kSelector[] = {3, 4, 6, 7};
    if (opcion < 0 || opcion > 3) return 0;
    const size_t selector = size_t(kSelector[opcion]);
    const auto& t = totales_dividendos_detail::totales2018();
    double total = t.div[selector] + t.fm[selector];
    if (opcion == 0) {
        total += engine::rentasExentas(engine::ItemExento::FondosMutuos).creditosConDevolucion;
    }
    return total;
}

void CalcRentasCapMobiliarias(bool exento) {
    namespace d = totales_dividendos_detail;
    using d::X;
    // Nothing here writes EDAXX2018: its totals stand for the whole call.
    const d::Totales2018& t = d::totales2018();
    const auto D = [&t](int selector) { return t.d[size_t(selector)]; };
    const auto W = [&t](int selector) { return t.w[size_t(selector)]; };
    using engine::guardarCodigo;
    const double otros = ValorMonto(engine::detalleTexto(QStringLiteral("otros_lin8"), 27));
    double exentas = otros + W(2) + D(2);
    exentas += X(engine::ItemExento::ExcedenteLibreDisposicion);
    const double credito1105 = W(12) + D(12);
    // The limit is inclusive: dividends of exactly 20 December UTM are exempt.
    const bool exencion = exento;
    double c1633 = 0, c1634 = 0, c606 = 0;
    if (exencion) {
        for (double c : {105.0, 1027.0, 1026.0, 1594.0, 1595.0, 601.0}) guardarCodigo(c, 0);
        guardarCodigo(1105, D(7) + credito1105);
        exentas += t.sumas02[0];
        c1633 = W(11) + D(11) + D(9);
        c1634 = W(13) + D(13) + D(17);
        c606 = W(14) + D(14) + D(8);
    } else {
        guardarCodigo(105, D(0));
        guardarCodigo(1027, D(8));
        guardarCodigo(1026, D(7));
        guardarCodigo(1105, credito1105);
        guardarCodigo(1594, D(9));
        guardarCodigo(1595, D(17));
        c1633 = W(11) + D(11);
        c1634 = W(13) + D(13);
        c606 = W(14) + D(14);
    }
    // "07 Fondos Mutuos", "07 Enaj. de Acc y/o DS" (no amount: it adds 0), "07 Depósitos y Otros C.Mob.",
    // "07 Retiro  CAV (cta 2)" and "07 Retiro APV, Art 42 bis inc 2º LIR", in that order.
    using engine::ItemExento;
    for (ItemExento item : {ItemExento::FondosMutuos, ItemExento::SinMonto, ItemExento::Depositos,
                            ItemExento::RetiroCav, ItemExento::RetiroApv})
        exentas += X(item);
    guardarCodigo(1633, c1633);
    guardarCodigo(1634, c1634);
    guardarCodigo(606, c606);
    guardarCodigo(152, exentas);
    if (gTributaComoPersona == 0 || gMarcaCodigo68 || gImpuestoAdicional)
        for (double c : {606.0, 152.0, 1105.0, 1633.0, 1634.0}) guardarCodigo(c, 0);
}
