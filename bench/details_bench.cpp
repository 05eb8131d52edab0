// The line details on a fully populated return: 50 rows in every worksheet table they read, every
// detail value and code non-zero. Each runs inside one open transaction, as the recalculation runs it;
// the capital-income total counts the eight instruments it runs.
// Goal: each line detail 2 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "engine/AyudasMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/CreditoIngresoDiferido.h"
#include "engine/NormalizaFecha.h"
#include "engine/RebajaDFL2.h"
#include "engine/RebajaIntereses.h"
#include "engine/RebajasAPV.h"
#include "engine/Recuadro1Honorarios.h"
#include "engine/RetirosAPV.h"
#include "engine/SueldosMensuales.h"
#include "engine/TotalesCapMobi.h"
#include "engine/TotalesDividendos.h"
#include "parameters/ImpuestoGlobal.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace details_bench {

// The month columns prefijo<desde>..prefijo<hasta> as a list and as that many bound markers.
QString columnas(const char* prefijo, int desde, int hasta) {
    QStringList c;
    // Both ends are included and the number is padded to two digits, so ("MES", 0, 13) gives the
    // 14 names MES00 to MES13.
    for (int i = desde; i <= hasta; ++i)
        c << QStringLiteral("%1%2").arg(QLatin1String(prefijo)).arg(i, 2, 10, QLatin1Char('0'));
    return c.join(u", ");
}

// The fixture behind each benchmark here: it sets the process-wide globals the engine reads,
// creates a new taxpayer database and fills it, leaving the outcome in ok. Because the globals and
// gConexionF22 are shared by the whole process, only one instance may be alive at a time.
struct Declaracion {
    benchsupport::AdminRoot admin;  // the taxpayer's constants are read from it (the special tax table)
    QTemporaryDir dir;
    benchsupport::QuietServices silencio;
    bool ok = false;
    Declaracion() {
        platform::basic::setRegionalSettings(platform::basic::regionalSettingsFor(QStringLiteral("es_CL")));
        // The services pointer refers to a member, so it is valid only while this object lives.
        platform::setServices(&silencio);
        admin.activate();
        gIdContribuyente = 1;
        gAnioTributarioTxt = QStringLiteral("2022");
        gRutCarpeta = QStringLiteral("12345678");
        gTributaComoPersona = 1;
        gTipoContribuyente = 7;
        gAnioComercial = 2021;
        gUtmMensual.fill(54171);
        gValorUta = 650052;
        // 15 * 650052 = 9750780; it is derived from gValorUta, which must therefore be set first.
        gTopeQuinceUta = 15 * gValorUta;
        gUfCierre = 30991.74;
        gUltimoTramoIgc = 7;
        gFactorActualizacion.fill(1.03);
        // The tables are filled only if the new database was created; a failure in either leaves
        // ok false and enTransaccion skips the benchmark.
        ok = benchsupport::nuevaBaseF22(dir.path(), QStringLiteral("12345678")) && llenar();
    }
    // The body runs before the members are destroyed, so the database is closed while its
    // temporary folder still exists.
    ~Declaracion() {
        CerrarBaseF22();
        gCarpetaContribuyente.clear();
        benchsupport::restaurarSilencio();
    }
    // Only a negative result counts as failure: a statement that touches zero rows still returns
    // true, so an update that matches nothing goes unnoticed.
    bool ejecutar(const QString& sql, const QVariantList& p = {}) {
        return gConexionF22.execute(sql, p) >= 0;
    }
    // Fills everything in one transaction. bien is chained with &&, so after the first failure the
    // remaining statements are not run and the result is false.
    bool llenar() {
        if (!gConexionF22.beginTrans()) return false;
        bool bien = true;
        // The + 1 keeps the multiples of 97 from being zero: code 97 gets 0 * 1000 + 1 = 1, code
        // 96 gets 96001.
        for (int c = 1; c <= 2300; ++c) bien = bien && GuardarCodigo(c, 1, (c % 97) * 1000 + 1);
        bien = bien && ejecutar(QStringLiteral("update DetalleCod set VALOR = '1000'"));
        // Must come after the blanket update above, which would otherwise overwrite this 'N' with
        // '1000'.
        bien = bien && ejecutar(QStringLiteral("update DetalleCod set VALOR = 'N' where NOMBRE = 'NUMAP19'"));
        const QString mesesEda00 = columnas("MES", 0, 13) + QStringLiteral(", ") + columnas("PPM", 0, 13) +
                                   QStringLiteral(", ") + columnas("RETIRO", 0, 13);
        // One value for each name in mesesEda00: three prefixes of 14 columns make 42. Changing a
        // column range means changing this count too, or the insert no longer matches.
        const QString valoresEda00 = QStringList(42, QStringLiteral("4343")).join(u", ");
        const QString mesesEda15 = columnas("RENIMPO", 1, 12) + QStringLiteral(", ") +
                                   columnas("IMPRETE", 1, 12) + QStringLiteral(", ") +
                                   columnas("MAYOR", 1, 12) + QStringLiteral(", ") +
                                   columnas("IMPDETE", 1, 12);
        // Four prefixes of 12 columns make 48 values, paired with mesesEda15 in the same way.
        const QString valoresEda15 = QStringList(48, QStringLiteral("300000")).join(u", ");
        for (int i = 0; i < 50; ++i) {
            // Item numbers are text of three digits, "001" to "050".
            const QVariant n = QString::number(i + 1).rightJustified(3, QLatin1Char('0'));
            // Seven types for each item number give 350 rows in EDA00. The column and value lists
            // are pasted into the text; only the type and the number are bound.
            for (const char* tipo : {"REAPCV", "APCVOL", "APVOLU", "APVOBL", "DFL200", "RETAPV", "REXE07"})
                bien = bien && ejecutar(QStringLiteral("insert into EDA00 (TIVALMES, NUMITEM, CREDEX21, %1) "
                                                       "values (?, ?, 1, %2)")
                                            .arg(mesesEda00, valoresEda00),
                                        {QString::fromLatin1(tipo), n});
            bien =
                bien && ejecutar(QStringLiteral("insert into EDA37 (NUMITEM, LINEA, %1) values (?, 37, %2)")
                                     .arg(columnas("MES", 1, 12), QStringList(12, "50000").join(u", ")),
                                 {n});
            // The number is bound twice, as NUMITEM and as NUMCERTI. TVALOR alternates, "A" for
            // even i and "H" for odd, so there are 25 rows of each.
            bien =
                bien && ejecutar(QStringLiteral("insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, %1) "
                                                "values ('EMP7', ?, ?, ?, %2)")
                                     .arg(mesesEda15, valoresEda15),
                                 {n, n, i % 2 ? QStringLiteral("H") : QStringLiteral("A")});
            bien = bien &&
                   ejecutar(QStringLiteral("insert into EDA06 (IDU, NUMITEM, PORCREDI, MONCREDI, MONFINAL) "
                                           "values ('06', ?, 10, 20, 30)"),
                            {n});
            // Two rows per item number, one for each line, so EDAFONDO ends with 100 rows.
            for (const char* linea : {"12", "34"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDAFONDO (NUMITEM, LINEA, NETPOSIT, NETNEGAT, "
                                               "CREDGLOB) values (?, ?, 1000, 10, 5)"),
                                {n, QString::fromLatin1(linea)});
            bien =
                bien &&
                ejecutar(QStringLiteral("insert into EDA63 (NUMITEM, R_POS, R_NEG) values (?, 100, 1)"), {n});
            for (const char* eda : {"42", "43"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDA42 (NUMITEM, EDA, NETPOSIT, NETNEGAT) values "
                                               "(?, ?, 1000, 10)"),
                                {n, QString::fromLatin1(eda)});
            bien = bien &&
                   ejecutar(
                       QStringLiteral("insert into EDA26 (NUMITEM, NETPOSIT, NETNEGAT) values (?, 1000, 10)"),
                       {n});
            // Each IDU gets its own 50 rows, half "FM" and half "DIV", so both kinds are present
            // under both.
            for (const char* idu : {"01", "02"})
                bien = bien &&
                       ejecutar(QStringLiteral("insert into EDAXX2018 (IDU, NUMITEM, TIPO1, C1, C3, C5, C7, "
                                               "C9, C11, C13, C15, C17, C19, C21) values (?, ?, ?, 1, 3, 5, "
                                               "7, 9, 11, 13, 15, 17, 19, 21)"),
                                {QString::fromLatin1(idu), n,
                                 i % 2 ? QStringLiteral("DIV") : QStringLiteral("FM")});
        }
        // The commit stands first so that it runs even when an insert failed; with bien in front,
        // the && would skip it and leave the transaction open.
        return gConexionF22.commitTrans() && bien;
    }
};

// Builds and fills a fresh return on every call, outside the timed loop, then times f inside one
// transaction that is rolled back at the end. The library may call a benchmark function more than
// once while it settles the iteration count, so the filling can be repeated.
template <class F>
void enTransaccion(benchmark::State& state, F&& f) {
    Declaracion d;
    // The transaction is opened only if the return is complete, so the early exit has none to roll
    // back.
    if (!d.ok || !gConexionF22.beginTrans()) {
        state.SkipWithError("no database");
        return;
    }
    const RecuerdaIGCEspecial igcEspecial;  // as the pass holds it
    f();                                    // the first run adds the summary rows a taxpayer keeps afterwards
    for (auto _ : state) f();
    // Rolled back before d goes out of scope, since its destructor closes the database.
    gConexionF22.rollbackTrans();
}

// Variadic because the statements may hold commas of their own, as in CalculaTotalesCapMobi(g, e).
// They become the body of a lambda without captures, so they can use only globals and their own
// locals. The final semicolon is left to the caller.
#define DETALLE(nombre, ...)                       \
    void nombre(benchmark::State& state) {         \
        enTransaccion(state, [] { __VA_ARGS__; }); \
    }                                              \
    BENCHMARK(nombre)->Unit(benchmark::kMicrosecond)

// The calls whose result would otherwise be dropped pass it through DoNotOptimize, so that the
// compiler cannot discard the work; the others are run as plain statements.
DETALLE(RecuadroHonorarios, CalculaRecuadroHonorarios());
DETALLE(FechaNormalizada, benchmark::DoNotOptimize(NormalizaFecha(QStringLiteral("5/7/21"))));
DETALLE(RebajaDepositosAPV, CalculaRebajaDepositosAPV(false));
DETALLE(RebajaAPVHonorarios, CalculaRebajaAPVHonorarios(false));
DETALLE(RebajaDividendosDFL2, benchmark::DoNotOptimize(CalculaRebajaDividendosDFL2()));
DETALLE(RebajaInteresesHipotecarios, CalculaRebajaInteresesHipotecarios());
DETALLE(RetirosAPV, CalculaRetirosAPV());
DETALLE(ImpuestoRetirosAPV, CalculaImpuestoRetirosAPV());
DETALLE(SueldosMensuales, TotalizaSueldosMensuales());
DETALLE(CertificadosSueldos, TotalizaCertificadosSueldos(true));
DETALLE(CreditoIngresoDiferido, CalculaCreditoIngresoDiferido());
DETALLE(ExisteBase, benchmark::DoNotOptimize(ExisteBaseF22()));
DETALLE(Tipo7BajoLimite, benchmark::DoNotOptimize(TipoContrib7BajoLimite()));
DETALLE(SumaSociedadesHonorarios, benchmark::DoNotOptimize(SumaEDA06Honorarios(2)));
// Both totals are declared inside the body, so each run starts again from zero instead of carrying
// over the previous one's.
DETALLE(TotalesCapitalesMobiliarios, double g = 0; double e = 0; CalculaTotalesCapMobi(g, e);
        benchmark::DoNotOptimize(g));
// Its step 5 alone (the withdrawal and dividend codes), for comparison.
DETALLE(RentasCapMobiliariasPaso5, const bool exento = engine::exencionArt57();
        CalcRentasCapMobiliarias(exento); benchmark::DoNotOptimize(exento));
// One global complementary tax computation, which the monthly sole tax and the withdrawal tax run
// (it reads the taxpayer's constants from the administration database each time).
DETALLE(ImpuestoGlobalUnCalculo, benchmark::DoNotOptimize(ImpuestoGlobalComplementario(10000000, gValorUta)));

}  // namespace details_bench
