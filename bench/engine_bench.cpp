// The recalculation on a fully populated return: one full pass, and one grid sum over 500 rows.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "engine/RecalculoF22.h"
#include "engine/ResultadoDeclaracion.h"
#include "engine/SumasHojas.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"

namespace engine_bench {

struct Declaracion {
    QTemporaryDir dir;
    benchsupport::QuietServices silencio;
    bool ok = false;
    Declaracion() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        platform::setServices(&silencio);
        gAnioTributarioTxt = QStringLiteral("2022");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gTipoContribuyente = 7;
        gUtmMensual.fill(54171);
        gValorUta = 650052;
        ok = benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("12345678"));
    }
    ~Declaracion() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        platform::setServices(nullptr);
    }
    bool ejecutar(const QString& sql, const QVariantList& p = {}) {
        return gConexionF22.execute(sql, p) >= 0;
    }
    // Every code of the form and every detail value present, 200 rows in each worksheet table.
    bool llenar() {
        if (!ok || !gConexionF22.beginTrans()) return false;
        bool bien = true;
        for (int c = 1; c <= 2300; ++c) bien = bien && GuardarCodigo(c, 1, (c % 97) * 1000 + 1);
        bien = bien && ejecutar(QStringLiteral("update DetalleCod set VALOR = '1000'"));
        for (int i = 0; i < 200; ++i) {
            const QVariant n = QString::number(i).rightJustified(3, QLatin1Char('0'));
            for (const char* idu : {"RA", "EX", "RD", "49", "03"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDAXX (IDU, NUMITEM, RENTAC, RENTAP, PORCREDI, "
                                               "MONCREDI, MONCREDISD, MONIPE, OTRO1, OTRO2, OTRO3, OTRO4, "
                                               "OTRO5) values (?, ?, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)"),
                                {QString::fromLatin1(idu), n});
            for (const char* idu : {"01", "02", "24"})
                bien =
                    bien &&
                    ejecutar(QStringLiteral("insert into EDAXX2018 (IDU, NUMITEM, TIPO1, CODIGOF22, C1, C3, "
                                            "C5, C7, C9, C11, C13, C15, C17, C19, C21) values (?, ?, "
                                            "'DIV', '1791', 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21)"),
                             {QString::fromLatin1(idu), n});
            bien = bien &&
                   ejecutar(QStringLiteral("insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, DETALLE) values "
                                           "('EMP5', ?, '1', 0)"),
                            {n});
            bien =
                bien &&
                ejecutar(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03) values "
                                        "('EMP7', ?, 'C', 1000)"),
                         {n});
            bien = bien && ejecutar(QStringLiteral(
                               "insert into EDA21 (IDU, TIPOPROP, AVALUO) values ('04', 'PROP', 5)"));
            bien = bien && ejecutar(QStringLiteral("insert into EDA31 (TIPO, LINEA) values ('99', ?)"), {i});
        }
        return gConexionF22.commitTrans() && bien;
    }
};

// One full pass on a return with every code, every detail value and 200 rows in each worksheet table.
// Goal: 50 ms (the pass runs after every change the user makes).
void RecalculoCompleto(benchmark::State& state) {
    Declaracion d;
    if (!d.llenar()) {
        state.SkipWithError("no database");
        return;
    }
    // The pass must run to its last step: a failing statement or the line-4 stop would end it early.
    QString ultimo;
    engine::setObservadorPasos([&ultimo](const QString& paso) { ultimo = paso; });
    RecalculoF22(true, true);
    engine::setObservadorPasos({});
    if (ultimo != engine::pasosRecalculo().last()) {
        state.SkipWithError("the pass ended before its last step");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(RecalculoF22(true, true));
}
BENCHMARK(RecalculoCompleto)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same pass when the user has just changed a debit of the global tax (code 1017) before each one:
// the balance the result lines read moves, so every pass runs them a second time. Goal: 50 ms.
void RecalculoCompletoConSaldoMovido(benchmark::State& state) {
    Declaracion d;
    if (!d.llenar()) {
        state.SkipWithError("no database");
        return;
    }
    int repeticiones = 0;
    engine::setObservadorPasos([&repeticiones](const QString& paso) {
        if (paso == QLatin1String("CalcCod31")) ++repeticiones;
    });
    double debito = 0;
    for (auto _ : state) {
        debito = debito == 0 ? 5000000 : 0;
        GuardarCodigo(1017, 1, debito);
        benchmark::DoNotOptimize(RecalculoF22(true, true));
    }
    engine::setObservadorPasos({});
    // Code 31 is computed twice in each pass that ran the result lines again.
    state.counters["repeticiones"] =
        benchmark::Counter(double(repeticiones) / double(state.iterations()), benchmark::Counter::kDefaults);
}
BENCHMARK(RecalculoCompletoConSaldoMovido)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void SumaGrilla500Filas(benchmark::State& state) {
    Declaracion d;
    bool bien = d.ok && gConexionF22.beginTrans();
    for (int i = 0; bien && i < 500; ++i)
        bien =
            d.ejecutar(QStringLiteral("insert into EDAXX2018 (IDU, TIPO1, C7, C8, C11, C12, C16, C17) values "
                                      "('02', ?, 7, 8, 11, 12, 16, 17)"),
                       {i % 2 ? QStringLiteral("DIV") : QStringLiteral("FM")});
    if (!bien || !gConexionF22.commitTrans()) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(TotalEDAXX2018Caso(QStringLiteral("02"), QString(), 1));
}
BENCHMARK(SumaGrilla500Filas)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The result lines on a full return with 200 companies that made credits available (EDA19), inside
// one transaction as in the pass.
void CalcCod58y305Con200Filas(benchmark::State& state) {
    Declaracion d;
    bool bien = d.llenar() && gConexionF22.beginTrans();
    for (int i = 0; bien && i < 200; ++i)
        bien = d.ejecutar(
            QStringLiteral("insert into EDA19 (CORRELAT, RUTEMSOC, NOMEMPRE, MONTO) values (?, ?, ?, ?)"),
            {QString::number(i).rightJustified(3, QLatin1Char('0')), QStringLiteral("76000000"),
             QStringLiteral("Sociedad"), 1000 + i});
    if (!bien) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) CalcCod58y305();
    gConexionF22.rollbackTrans();
}
BENCHMARK(CalcCod58y305Con200Filas)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace engine_bench
