// The wage certificates of one employer with 200 stored certificates: the worksheet opened within
// 150 ms, a certificate saved with both wage totals rerun within 100 ms, the summary of certificates
// opened within 150 ms, each entry rule of a month within 1 ms.
#include <benchmark/benchmark.h>

#include "BenchRoot.h"
#include "engine/Recuadro24Prestamos.h"
#include "engine/SueldosMensuales.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Mensual.h"
#include "worksheets/wages/Dbx030.h"
#include "worksheets/wages/Dbx031.h"

namespace wages_bench {

using namespace worksheets;

// Measures opening, saving and editing wage certificates against a seeded F22. This function
// writes the employer and its certificates, then totals them, which has to come last to take in
// every row; BaseF22 takes it as its seeding step and adds the monthly values. The benchmarks hand
// that base to shared helpers, which either run a lambda on it or pass the lambda a worksheet.
void filas() {
    AgregaCamposPresta();
    gConexionF22.execute(
        QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES ('EMP7', '001', 'Uno')"));
    for (int i = 1; i <= 200; ++i) {
        FilaMes f;
        f.meses.assign(4, MesesFamilia{});
        // Only the first of the four families gets amounts, and they differ by certificate: 100001
        // a month in the first, 100200 in the last.
        for (int m = 0; m < 12; ++m) f.meses[0][size_t(m)] = 100000 + i;
        escribirFilaMes(
            gConexionF22, kFilaCertificadoSueldo,
            {QStringLiteral("EMP7"), QStringLiteral("001"), numeroCertificadoSeis(QString::number(i))}, f);
    }
    TotalizaSueldosMensuales();
}

class BaseF22 : public benchsupport::BaseConFilas<filas> {
public:
    BaseF22() {
        gUltimoTramoIgc = 7;
        for (int k = 1; k <= 13; ++k) store::utmMensual(k) = 50000;
        // A factor of 1.0 leaves any amount multiplied by it unchanged; the index starts at -1,
        // below January.
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
    }
};

void BM_AbrirDbx030_200(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(
        state,
        [] {
            Dbx030 h;
            h.Show();
            // Read before Unload, while the list is still filled; a count other than 200 returns
            // false.
            const bool listados = h.Certif->ListCount() == 200;
            h.Unload();
            return listados;
        },
        "certificates not listed");
}
BENCHMARK(BM_AbrirDbx030_200)->Unit(benchmark::kMillisecond);

void BM_GuardarCertificado_200(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx030>(
        state, [](Dbx030& h) { return h.GrDbx030(); }, "save failed");
}
BENCHMARK(BM_GuardarCertificado_200)->Unit(benchmark::kMillisecond);

void BM_AbrirDbx031_200(benchmark::State& state) {
    benchsupport::enBase<BaseF22>(state, [] {
        Dbx031 h;
        h.Show();
        benchmark::DoNotOptimize(h.NCerts->Caption());
        h.Unload();
    });
}
BENCHMARK(BM_AbrirDbx031_200)->Unit(benchmark::kMillisecond);

void BM_ReglaRentaMes(benchmark::State& state) {
    benchsupport::enHojaAbierta<BaseF22, Dbx030>(state, [](Dbx030& h) {
        // Setting the text, marking the change and calling the handler directly replace typing and
        // leaving the field.
        h.RImpon(2).setText(QStringLiteral("1.000.000"));
        h.marcarCambio();
        h.RImpon_LostFocus(2);
    });
}
BENCHMARK(BM_ReglaRentaMes)->Unit(benchmark::kMicrosecond);

}  // namespace wages_bench
