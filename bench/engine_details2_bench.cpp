// The line details of the exempt income, the credit sums, the art. 56/63 credits and debits and the
// additional tax on a fully populated return: 50 rows in every table they read and every detail they
// read non-zero, each procedure measured inside one transaction as the pass runs them.
// Goal: each procedure 2 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "engine/Codigos2223y2224.h"
#include "engine/ContabilidadSimplificada.h"
#include "engine/CreditoPresunta.h"
#include "engine/CreditoProporcional.h"
#include "engine/CreditosArt56.h"
#include "engine/CreditosIDPC.h"
#include "engine/CreditosIPE.h"
#include "engine/GananciaCapital.h"
#include "engine/ImpuestoAdicional.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/RentasExentas.h"
#include "engine/SumasCreditos.h"
#include "engine/SumasREAFEC.h"
#include "engine/TotalesCapMobi.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace engine_details2_bench {

// Fixture shared by all the benchmarks: a temporary folder, the services used during the run, the
// taxpayer globals and a filled F22 database. The database is reached through the global
// gConexionF22, so only one instance may be alive at a time. Members are destroyed after the
// destructor body, which means the database is closed while its folder and the services object
// still exist.
struct Declaracion {
    QTemporaryDir dir;
    benchsupport::QuietServices silencio;
    bool ok = false;

    // The globals are set before the database is created and filled, so that code run by either
    // step finds them in place. The && skips llenar when the creation fails, and ok stays false if
    // either step does; the benchmarks test it before touching the connection.
    Declaracion() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        platform::setServices(&silencio);
        gAnioTributarioTxt = QStringLiteral("2022");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gTipoContribuyente = 6;
        gTipoRegimen = 1;
        // Every element gets the same value, so a result does not depend on which one a procedure
        // reads.
        gUtmMensual.fill(54171);
        gValorUta = 650052;
        ok = benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("12345678")) && llenar();
    }
    ~Declaracion() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        benchsupport::restaurarSilencio();
    }
    // Only a negative result counts as failure. An update that matches no row returns zero and
    // still passes, so a misspelt NOMBRE in llenar would not turn ok false.
    static bool ejecutar(const QString& sql, const QVariantList& p = {}) {
        return gConexionF22.execute(sql, p) >= 0;
    }

    // Fills every table in one transaction, which spares a commit per insert. The flag bien
    // latches: after the first failure each && skips its statement, the loops run on without
    // effect, and the final result is false.
    bool llenar() {
        if (!gConexionF22.beginTrans()) return false;
        bool bien = true;
        // The + 1 keeps every code non-zero even when the remainder is 0: code 97 gets 1, code 96
        // gets 96001 and code 104 gets 7001.
        for (int c = 1; c <= 2300; ++c) bien = bien && GuardarCodigo(c, 1, (c % 97) * 1000 + 1);
        // The details read outside the seeded catalogue, as a template database would hold them.
        const std::pair<int, const char*> extra[] = {{11, "TOTAL_CREDSD"},  {11, "TOTAL_IPE"},
                                                     {0, "TOTRETDIVIF"},    {0, "SALDORESERVA"},
                                                     {8, "CIDPCCredUtl18"}, {8, "CIDPCCredUtl19"}};
        // These must be added before the update below, which has no where clause and so gives them
        // their value along with the rest.
        for (const auto& [g, n] : extra) bien = bien && AgregarDetalleCod(g, QString::fromLatin1(n));
        bien = bien && ejecutar(QStringLiteral("update DetalleCod set VALOR = '1000'"));
        // The two exceptions have to follow the general update, which would otherwise overwrite
        // them with 1000.
        bien = bien && ejecutar(QStringLiteral("update DetalleCod set VALOR = 'N' where NOMBRE = 'NUMAP19'"));
        bien =
            bien &&
            ejecutar(QStringLiteral("update DetalleCod set VALOR = '1' where NOMBRE = 'UTILIZAFRANQUICIA'"));
        // NUMITEM runs from 000 to 049, padded to three digits so that text order equals numeric
        // order.
        for (int i = 0; i < 50; ++i) {
            const QVariant n = QString::number(i).rightJustified(3, QLatin1Char('0'));
            // Seven rows per item, 350 in all. CODIGOF22 alternates with the parity of i and RUT
            // is '1' on every third item, so all four pairings occur: item 0 has NOAGR with 1,
            // item 1 AGRIC with NO, item 2 NOAGR with NO, item 3 AGRIC with 1.
            for (const char* idu : {"04", "05", "07", "49", "EX", "RA", "RD"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDAXX (IDU, NUMITEM, CODIGOF22, RUT, RENTAC, "
                                               "RENTAP, PORCREDI, MONCREDI, MONCREDISD, MONIPE, OTRO1) "
                                               "values (?, ?, ?, ?, 1, 2, 3, 4, 5, 6, 7)"),
                                {QString::fromLatin1(idu), n,
                                 i % 2 ? QStringLiteral("AGRIC") : QStringLiteral("NOAGR"),
                                 i % 3 ? QStringLiteral("NO") : QStringLiteral("1")});
            // Three rows per item, 150 in all. DIV and FM share IDU 02 and the same NUMITEM, so
            // only TIPO1 tells them apart.
            for (const char* tipo : {"", "DIV", "FM"}) {
                QString cols, marcas;
                QVariantList v{QString::fromLatin1(*tipo ? "02" : "01"), n, QString::fromLatin1(tipo)};
                // Column names, placeholders and values grow in step, because binding is by
                // position: three fixed values plus C1 to C21 make 24. Each column holds its own
                // number, C7 being 7.
                for (int k = 1; k <= 21; ++k) {
                    cols += QStringLiteral(", C%1").arg(k);
                    marcas += QStringLiteral(", ?");
                    v << k;
                }
                bien =
                    bien && ejecutar(QStringLiteral("insert into EDAXX2018 (IDU, NUMITEM, TIPO1") + cols +
                                         QStringLiteral(") values (?, ?, ?") + marcas + QStringLiteral(")"),
                                     v);
            }
            for (const char* tipo : {"REAFEC", "RETEXE", "REXE07"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, MES03, MES04, MES06, "
                                               "OTRO00, OTRO01, CREDSINDEV) values (?, ?, 1, 2, 1, 3, 4, 5)"),
                                {QString::fromLatin1(tipo), n});
            bien = bien &&
                   ejecutar(QStringLiteral("insert into EDA06 (IDU, NUMITEM, MONCREDI, CREDSINDEV) values "
                                           "('05', ?, 1, 2)"),
                            {n});
            for (const char* linea : {"12", "34"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDAFONDO (LINEA, NUMITEM, NETPOSIT, NETNEGAT, "
                                               "CREDGLOB) values (?, ?, 10, 1, 2)"),
                                {QString::fromLatin1(linea), n});
            bien =
                bien &&
                ejecutar(QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values (?, 10, 1)"),
                         {n});
            // Both sets live in table EDA42 under the same NUMITEM values; the EDA column
            // separates them.
            for (const char* eda : {"42", "43"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDA42 (NUMITEM, NETPOSIT, NETNEGAT, EDA) values "
                                               "(?, 10, 1, ?)"),
                                {n, QString::fromLatin1(eda)});
            bien =
                bien &&
                ejecutar(QStringLiteral("insert into EDA63 (NUMITEM, R_POS, R_NEG) values (?, 10, 1)"), {n});
        }
        // The commit comes first in the expression so that it is attempted even after a failed
        // insert. With the operands swapped, a failure would leave the transaction open on the
        // shared connection.
        return gConexionF22.commitTrans() && bien;
    }
};

// The local static is built on the first call, when a benchmark first runs, and not at program
// start. The costly fill therefore happens once, and not at all if a filter selects none of these
// benchmarks.
Declaracion& declaracion() {
    static Declaracion d;
    return d;
}

// Times f alone: fixture, beginTrans and rollback lie outside the loop. The library may call this
// function several times with different iteration counts, so each call opens and closes its own
// transaction. Within a call, iterations share it, and each sees what the earlier ones wrote.
template <class F>
void Procedimiento(benchmark::State& state, F f) {
    Declaracion& d = declaracion();
    // When ok is false, beginTrans is not even tried. The early return also keeps the rollback
    // from running without a transaction.
    if (!d.ok || !gConexionF22.beginTrans()) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) f();
    // Discards whatever f wrote, so the next benchmark starts from the rows llenar committed.
    gConexionF22.rollbackTrans();
}

// The same without business income: every dividend test then sums the dividend rows as well.
template <class F>
void SinRentasEmpresa(benchmark::State& state, F f) {
    Declaracion& d = declaracion();
    if (!d.ok || !gConexionF22.beginTrans()) {
        state.SkipWithError("no database");
        return;
    }
    // Zeroed after beginTrans and before timing, so the writes are not measured and the rollback
    // brings back the filled values, for example 7001 in code 104.
    for (double c : {104, 106, 108, 110, 955, 1032, 1104, 1632}) GuardarCodigo(c, 1, 0);
    for (auto _ : state) f();
    gConexionF22.rollbackTrans();
}

// The lambda captures nothing, so a body can use only globals such as r. Commas in the body must
// stay inside parentheses, or the preprocessor would split it into extra macro arguments.
#define DETALLE_BENCH(nombre, cuerpo) \
    BENCHMARK_CAPTURE(Procedimiento, nombre, [] { cuerpo; })->Unit(benchmark::kMicrosecond)

// Scratch arguments for the calls, global so that the captureless lambdas reach them. Twelve is
// what CalculaTotalIPE, the longest list, needs. They start at zero and nothing resets them
// between iterations or benchmarks; the rollback does not touch them.
double r[12];

// DoNotOptimize keeps the returned value in use, so the compiler cannot drop the call as having no
// effect.
DETALLE_BENCH(CalcCredPrimeraCatPresunta, benchmark::DoNotOptimize(CalcCredPrimeraCatPresunta()));
// The same procedure is registered twice, here and below, because the text argument selects what
// is calculated; each text gets its own timing.
DETALLE_BENCH(CalculaRentasExentas_FondosMutuos,
              CalculaRentasExentas(QStringLiteral("07 Fondos Mutuos"), r[0], r[1], r[2], r[3], r[4], r[5]));
DETALLE_BENCH(CalculaRentasExentas_Depositos,
              CalculaRentasExentas(QStringLiteral("07 Depósitos y Otros C.Mob."), r[0], r[1], r[2], r[3],
                                   r[4], r[5]));
DETALLE_BENCH(CargaBaseCreditoProporcional,
              CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]));
DETALLE_BENCH(SumaRentasREAFEC, SumaRentasREAFEC(r[0], r[1], r[2], r[3], r[4], r[5], r[6]));
DETALLE_BENCH(CalculaTotalCredSD,
              CalculaTotalCredSD(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9]));
DETALLE_BENCH(CalculaTotalIPE,
              CalculaTotalIPE(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]));
DETALLE_BENCH(CalculaDetalleGananciaCapital, CalculaDetalleGananciaCapital());
DETALLE_BENCH(CalculaCreditoArt56N5, CalculaCreditoArt56N5());
DETALLE_BENCH(CalculaCreditoArt56N4, CalculaCreditoArt56N4());
DETALLE_BENCH(CalculaDebitoArt63Linea, CalculaDebitoArt63Linea());
DETALLE_BENCH(CalculaDebitoArt56Final,
              CalculaDebitoArt56Final(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10]));
DETALLE_BENCH(CalculaDebitoArt56N3, CalculaDebitoArt56N3(r[0], r[1], r[2], r[3]));
DETALLE_BENCH(CalculaCodigo2223, CalculaCodigo2223());
DETALLE_BENCH(CalculaCodigo2224, CalculaCodigo2224());
DETALLE_BENCH(SumaCreditosRentasExentas, benchmark::DoNotOptimize(SumaCreditosRentasExentas(0)));
DETALLE_BENCH(CalculaCreditoIDPCSinDevolucion,
              CalculaCreditoIDPCSinDevolucion(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]));
DETALLE_BENCH(CalculaCreditoIDPCDevolucion, CalculaCreditoIDPCDevolucion(r[0], r[1], r[2], r[3], r[4], r[5],
                                                                         r[6], r[7], r[8], r[9], r[10]));
DETALLE_BENCH(CalculaIncrementoIDPC, CalculaIncrementoIDPC(r[0], r[1], r[2], r[3], r[4]));
DETALLE_BENCH(CalculaIncrementoIPE, CalculaIncrementoIPE(r[0], r[1], r[2], r[3], r[4]));
DETALLE_BENCH(CalculaCreditoIPE, CalculaCreditoIPE(r[0], r[1], r[2], r[3], r[4], r[5], r[6]));
DETALLE_BENCH(CalculaCreditoTasaArt21, CalculaCreditoTasaArt21(r[0], r[1], r[2], r[3]));
DETALLE_BENCH(CalculaImpuestoUnicoArt21, CalculaImpuestoUnicoArt21());
DETALLE_BENCH(CalculaImpuestoTerritorial,
              CalculaImpuestoTerritorial(r[0], r[1], r[2], r[3], r[4], r[5], r[6]));
DETALLE_BENCH(CalculaImpuestoAdicional,
              CalculaImpuestoAdicional(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10]));
DETALLE_BENCH(TraspasaDetalleIDPC25, TraspasaDetalleIDPC25());
DETALLE_BENCH(CalculaDS344Simplificada, benchmark::DoNotOptimize(CalculaDS344Simplificada()));

// Same shape as DETALLE_BENCH but run through SinRentasEmpresa. That function name prefixes the
// benchmark name, so a procedure can appear in both groups under the same label and be compared or
// filtered by group.
#define DETALLE_BENCH_EXENTO(nombre, cuerpo) \
    BENCHMARK_CAPTURE(SinRentasEmpresa, nombre, [] { cuerpo; })->Unit(benchmark::kMicrosecond)

// Each procedure from here on is also registered above with the same arguments, so the difference
// between the two timings comes from the zeroed codes.
DETALLE_BENCH_EXENTO(SumaCreditosRentasExentas, benchmark::DoNotOptimize(SumaCreditosRentasExentas(0)));
DETALLE_BENCH_EXENTO(CalculaCreditoIDPCSinDevolucion,
                     CalculaCreditoIDPCSinDevolucion(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]));
DETALLE_BENCH_EXENTO(CalculaCreditoIDPCDevolucion,
                     CalculaCreditoIDPCDevolucion(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9],
                                                  r[10]));
DETALLE_BENCH_EXENTO(CalculaIncrementoIDPC, CalculaIncrementoIDPC(r[0], r[1], r[2], r[3], r[4]));
DETALLE_BENCH_EXENTO(CalculaCreditoIPE, CalculaCreditoIPE(r[0], r[1], r[2], r[3], r[4], r[5], r[6]));
DETALLE_BENCH_EXENTO(CalculaCreditoTasaArt21, CalculaCreditoTasaArt21(r[0], r[1], r[2], r[3]));
DETALLE_BENCH_EXENTO(CalculaImpuestoAdicional, CalculaImpuestoAdicional(r[0], r[1], r[2], r[3], r[4], r[5],
                                                                        r[6], r[7], r[8], r[9], r[10]));
DETALLE_BENCH_EXENTO(CargaBaseCreditoProporcional,
                     CargaBaseCreditoProporcional(r[0], r[1], r[2], r[3], r[4], r[5], r[6]));

}  // namespace engine_details2_bench
