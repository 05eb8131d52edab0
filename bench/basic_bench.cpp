// The conversions every amount passes through; each should stay within about a microsecond.
#include <benchmark/benchmark.h>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"

namespace basic_bench {

namespace basic = platform::basic;

// The settings belong to the whole process, so each benchmark that depends on them sets them
// itself. Under es_CL the point groups thousands and the comma marks decimals.
void chilean() { basic::setRegionalSettings(basic::regionalSettingsFor(QStringLiteral("es_CL"))); }

void BM_FormatAmount(benchmark::State& state) {
    chilean();
    double x = -1234567.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basic::Format(x, basic::kAmountPattern));
        // The step of 1.25 is exact in binary, so the amounts vary without accumulating error; x
        // reaches zero after 987,654 steps and is positive from then on.
        x += 1.25;
    }
}
BENCHMARK(BM_FormatAmount);

void BM_RegionalReading(benchmark::State& state) {
    chilean();
    const QString text = QStringLiteral("(1.234.567,5)");
    for (auto _ : state) benchmark::DoNotOptimize(basic::readRegionalNumber(text));
}
BENCHMARK(BM_RegionalReading);

void BM_ValorMonto(benchmark::State& state) {
    chilean();
    const QString text = QStringLiteral("(1.234.567)");
    for (auto _ : state) benchmark::DoNotOptimize(ValorMonto(text));
}
BENCHMARK(BM_ValorMonto);

void BM_Redondear(benchmark::State& state) {
    // In binary 2.675 is stored slightly below its decimal value, which makes it an awkward case
    // for rounding to two decimals.
    double x = 2.675;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Redondear(x, 2));
        x += 0.001;
    }
}
BENCHMARK(BM_Redondear);

void BM_CStr(benchmark::State& state) {
    chilean();
    double x = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(basic::CStr(x));
        // Quarter steps alternate whole numbers with one and two decimals: 1234.5, 1234.75, 1235,
        // 1235.25.
        x += 0.25;
    }
}
BENCHMARK(BM_CStr);

void BM_ValidarRut(benchmark::State& state) {
    chilean();
    // The check digit is right by modulo 11: the weighted sum is 155, the remainder 1, and 11 - 1
    // = 10 is written k.
    const QString rut = QStringLiteral("8.765.432-k");
    QString formateado;
    for (auto _ : state) benchmark::DoNotOptimize(ValidarRut(rut, formateado));
}
BENCHMARK(BM_ValidarRut);

}  // namespace basic_bench
