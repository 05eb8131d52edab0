// The fee certificates and receipts over 200 stored EDA11 rows of 200 payers: the certificates
// worksheet and the receipts worksheet opened within 150 ms and saved within 100 ms, the two
// summaries opened within 150 ms, each entry rule of a month within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "engine/Recuadro24Prestamos.h"
#include "store/GlobalF22.h"
#include "worksheets/professional_fees/Dbx017.h"
#include "worksheets/professional_fees/Dbx020.h"
#include "worksheets/professional_fees/Dbx086.h"
#include "worksheets/professional_fees/Dbx089.h"
#include "worksheets/professional_fees/Dbx108.h"

namespace fee_certificates_bench {

using namespace worksheets;

// Stores fee rows with their payers, then times opening and saving the worksheets that work on
// them, and single entry rules on an open one. The filler is handed to the bench support as a
// template argument, and BaseF22 adds the global values on top of it. The worksheet benchmarks
// differ only in the window class they name; the summaries also need a property set before they
// are shown.
void filas() {
    // Goes ahead of the inserts, whose column list includes PRESTA01 to PRESTA12.
    AgregaCamposPresta();
    QString columnas = QStringLiteral("TIPOITEM, NUMITEM, VARIANTE, DETALLE, TVALOR, NUMCERTI");
    // Only NUMITEM and NUMCERTI are bound; the other values, the monthly amounts included, are
    // literals in the statement and equal in every row.
    QString marcas = QStringLiteral("'EMP5', ?, '1', 1, 'H', ?");
    for (int m = 1; m <= 12; ++m) {
        columnas += QStringLiteral(", RENTA%1, IMPUES%1, PRESTA%1").arg(m, 2, 10, QLatin1Char('0'));
        marcas += QStringLiteral(", 100000, 11500, 3000");
    }
    // Both ends are included, so the items run from 000 to 200. The same item text goes into both
    // tables and ties a fee row to its payer.
    for (int i = 0; i <= 200; ++i) {
        const QString item = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        gConexionF22.execute(
            QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA, RUTEMPRE) VALUES ('EMP5', ?, ?, "
                           "'123456785')"),
            {item, QStringLiteral("Pagador %1").arg(i)});
        gConexionF22.execute(QStringLiteral("INSERT INTO EDA11 (%1) VALUES (%2)").arg(columnas, marcas),
                             {item, QString::number(i)});
    }
}

class BaseF22 : public benchsupport::BaseConFilas<filas> {
public:
    BaseF22() {
        gVarianteCertificadosHonorarios = QStringLiteral("1");
        // Starts at -1, so 14 factors are set, those for -1 and 0 included. A factor of 1 leaves
        // an amount it multiplies unchanged.
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
    }
};

// Name replaces the template's own text in the report and is what a benchmark filter matches.
BENCHMARK(benchsupport::abrirHoja<BaseF22, Dbx020>)->Name("AbrirDbx020_200")->Unit(benchmark::kMillisecond);
BENCHMARK(benchsupport::guardarHoja<BaseF22, Dbx020>)->Name("GuardarDbx020_200")->Unit(benchmark::kMillisecond);
BENCHMARK(benchsupport::abrirHoja<BaseF22, Dbx108>)->Name("AbrirDbx108_200")->Unit(benchmark::kMillisecond);
BENCHMARK(benchsupport::guardarHoja<BaseF22, Dbx108>)->Name("GuardarDbx108_200")->Unit(benchmark::kMillisecond);
BENCHMARK(benchsupport::abrirHoja<BaseF22, Dbx017>)->Name("AbrirDbx017_200")->Unit(benchmark::kMillisecond);

template <class W>
void abrirResumen(benchmark::State& state, const char* propiedad, const QVariant& valor) {
    benchsupport::enBase<BaseF22>(state, [&] {
        // A new window on each call, so nothing loaded by the previous one is reused.
        W h;
        h.setPropiedades({{QString::fromLatin1(propiedad), valor}});
        h.Show();
        benchmark::DoNotOptimize(h.isVisible());
        h.Unload();
    });
}
// "1" is the VARIANTE that filas stores in its rows.
void BM_AbrirDbx086_200(benchmark::State& state) { abrirResumen<Dbx086>(state, "Variante", QStringLiteral("1")); }
BENCHMARK(BM_AbrirDbx086_200)->Unit(benchmark::kMillisecond);
void BM_AbrirDbx089_200(benchmark::State& state) { abrirResumen<Dbx089>(state, "Tipo", 3); }
BENCHMARK(BM_AbrirDbx089_200)->Unit(benchmark::kMillisecond);

// One entry rule of the month boxes, run on a month of the payer on screen.
void reglaMes(benchmark::State& state, void (Dbx020::*regla)(int)) {
    // The three boxes are written again on each call, so the rule meets the same text every time;
    // this writing is part of what the lambda costs. The amounts keep the proportions of the
    // stored rows: 115.000 and 30.000 on 1.000.000, as 11500 and 3000 on 100000.
    benchsupport::enHojaAbierta<BaseF22, Dbx020>(state, [regla](Dbx020& h) {
        h.Renta(2).setText(QStringLiteral("1.000.000"));
        h.Impu(2).setText(QStringLiteral("115.000"));
        h.Presta(2).setText(QStringLiteral("30.000"));
        (h.*regla)(2);
    });
}
BENCHMARK_CAPTURE(reglaMes, Renta, &Dbx020::Renta_LostFocus)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reglaMes, Impu, &Dbx020::Impu_LostFocus)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reglaMes, Presta, &Dbx020::Presta_LostFocus)->Unit(benchmark::kMicrosecond);

void BM_ReglaRentaBoletas(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx108>(state, [](Dbx108& h) {
        // The box index and the line number passed to CalcLine108 are the same 11; the line is
        // computed before the whole sheet.
        h.Renta[11]->setText(QStringLiteral("1.000.000"));
        h.CalcLine108(11);
        h.Calc();
    });
}
BENCHMARK(BM_ReglaRentaBoletas)->Unit(benchmark::kMicrosecond);

}  // namespace fee_certificates_bench
