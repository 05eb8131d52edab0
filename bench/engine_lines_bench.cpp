// The line computations that go over many worksheet rows: the sales summary over 1,000 sale rows
// (goal: at most 5 ms) and the fee totals over 500 fee rows (goal: at most 10 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "BenchRoot.h"
#include "engine/ResultadoEnajenaciones.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine_lines_bench {

// Builds a throwaway taxpayer database with its global settings, fills one table with generated
// rows and times the engine routine that computes over them. Each benchmark creates its own
// Contribuyente, inserts through filas and reports "no database" if any of that fails. The rows
// reach the routines only through the global connection and the global values, so the object has
// to stay alive for the whole timing loop.
struct Contribuyente {
    QTemporaryDir dir;
    benchsupport::QuietServices silencio;
    bool ok = false;
    Contribuyente() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        platform::setServices(&silencio);
        gAnioTributarioTxt = QStringLiteral("2022");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gUtmMensual.fill(54171);
        gFactorActualizacion.fill(1.01);
        gValorUta = 650052;
        // Derived from the line before, so the order matters: 15 * 650052 = 9750780.
        gTopeQuinceUta = 15 * gValorUta;
        ok = benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("12345678"));
    }
    ~Contribuyente() {
        // The base is closed here because dir, a member, deletes its folder only after this body
        // has ended.
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        benchsupport::restaurarSilencio();
    }
    bool filas(int n, const QString& sql, const std::function<QVariantList(int)>& valores) {
        bool bien = ok && gConexionF22.beginTrans();
        for (int i = 0; bien && i < n; ++i) bien = gConexionF22.execute(sql, valores(i)) >= 0;
        // commitTrans stands first so that it is called even after an insert has failed; bien then
        // still turns the result to false.
        return gConexionF22.commitTrans() && bien;
    }
};

void ResultadoEnajenaciones1000Filas(benchmark::State& state) {
    Contribuyente c;
    const bool bien =
        c.filas(1000,
                QStringLiteral(
                    "insert into ENAJENACIONES (LINEA, TENAJ, RELA, VMMVALOR, MVCP, MVCDAS) values (9, ?, ?, "
                    "?, ?, ?)"),
                [](int i) {
                    // Row i = 8 gives 8 % 6 = 2, "NO" for an even i, (1 - 3) * 1000 = -2000, then
                    // 8 and 16. The third value runs from -3000 to 3000, so losses, zeros and
                    // gains all occur.
                    return QVariantList{i % 6, i % 2 ? QStringLiteral("SI") : QStringLiteral("NO"),
                                        (i % 7 - 3) * 1000.0, i * 1.0, i * 2.0};
                });
    if (!bien) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) CalcResultadoEnajenaciones();
}
BENCHMARK(ResultadoEnajenaciones1000Filas)->Unit(benchmark::kMillisecond);

void TotalizaHonorarios500Filas(benchmark::State& state) {
    Contribuyente c;
    QString columnas, marcas;
    for (int m = 1; m <= 12; ++m) {
        // Both %1 take the same two-digit month, so m = 3 adds RENTA03 and IMPUES03. The two marks
        // added below must keep pace with these two columns.
        columnas += QStringLiteral(", RENTA%1, IMPUES%1").arg(m, 2, 10, QLatin1Char('0'));
        marcas += QStringLiteral(", ?, ?");
    }
    const bool bien =
        c.filas(500,
                QStringLiteral("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, TVALOR") + columnas +
                    QStringLiteral(") values ('EMP5', ?, ?, ?") + marcas + QStringLiteral(")"),
                [](int i) {
                    QVariantList v{QString::number(i % 1000).rightJustified(3, QLatin1Char('0')),
                                   i % 3 ? QStringLiteral("1") : QStringLiteral("2"),
                                   i % 2 ? QStringLiteral("H") : QStringLiteral("A")};
                    // Income before tax, month by month, in the order of the column list: 3 + 24 =
                    // 27 values for 27 marks. December gets 1200000 and 120000.
                    for (int m = 1; m <= 12; ++m) v << 100000.0 * m << 10000.0 * m;
                    return v;
                });
    if (!bien) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) TotalizaHonorariosEDA11();
}
BENCHMARK(TotalizaHonorarios500Filas)->Unit(benchmark::kMillisecond);

}  // namespace engine_lines_bench
