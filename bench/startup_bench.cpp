// The program from its start to its main window on screen, on a fresh installation root whose one
// taxpayer holds the fully populated return (state.range(0) rows in each worksheet table): the program
// itself is started, as scripts/time-startup does (QNF22_STARTUP_PROBE: the splash's work without its
// wait, the taxpayer dialog opening its first taxpayer), and the time is its own count from the start of
// main to the main window on screen; proceso_ms is the whole process, its close sequence included. The
// same installation moved to a PostgreSQL server the run starts is started beside it, in turns.
// Goal: 300 ms with 10.000 rows, on a quiet machine (the start's one cold pass is most of it), with one
// taxpayer in the administration or an office's 10.000 (state.range(1)).
//
// The first opening of a new taxpayer on a fresh root: its folder and lock table made, the blank F22
// set copied from the installation, its database brought to the current structure. Goal: 100 ms on a
// quiet machine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "BenchRoot.h"
#include "OficinaEnServidor.h"
#include "admin/Qn.h"
#include "admin/console/Consola.h"
#include "admin/forms/FrmContrib.h"
#include "engine/RecalculoF22.h"
#include "platform/db/Db.h"
#include "platform/forms/Controls.h"
#include "shell/InstallRoot.h"
#include "store/Global.h"

namespace startup_bench {

// A fresh installation root made from install/ with one taxpayer (RUT 12.345.678-5) of the product,
// as scripts/time-startup makes it; the program pointed at it.
class RaizNueva {
public:
    // otros: taxpayers of the product beside the one of the return, assigned to the administrator, whose
    // RUTs come after its own (the taxpayer dialog's first row stays the return's taxpayer).
    explicit RaizNueva(int otros = 0) {
        raiz_ = dir_.path() + QStringLiteral("/root");
        qputenv("QNF22_ROOT", raiz_.toLocal8Bit());
        qputenv("QNF22_WINDIR", (dir_.path() + QStringLiteral("/win")).toLocal8Bit());
        platform::setServices(&silencio_);
        gAnioTributario = admin::kVersionMayor;
        QString error;
        ok_ = shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), raiz_,
                                        shell::install::SetupOptions{}, &error);
        if (!ok_) {
            qWarning("%s", qPrintable(error));
            return;
        }
        QString salida;
        QTextStream out(&salida), err(&salida);
        ok_ = admin::console::ejecutar({"--add-taxpayer", "--rut", "12.345.678-5", "--nombre", "Juan",
                                        "--paterno", "Pérez", "--direccion", "Calle Uno", "--comuna",
                                        "Santiago", "--region", "13", "--tipo", "7", "--user", "admin"},
                                       out, err) == 0;
        if (!ok_) qWarning("%s", qPrintable(salida));
        if (ok_ && otros > 0) ok_ = agregarOtros(otros);
        benchsupport::productoF22SinUsuario();
    }
    ~RaizNueva() {
        admin::CerrarContribuyenteActual();
        benchsupport::restaurarSilencio();
    }
    bool ok() const { return ok_; }
    QString raiz() const { return raiz_; }
    QString carpetaContribuyente() const { return raiz_ + QStringLiteral("/RUTS/12345678"); }
    // Opens the taxpayer as the taxpayer dialog does; true when it opened.
    static bool abrir() {
        FrmContrib f;
        f.txtRut->setText(QStringLiteral("12345678"));
        if (f.List1->ListCount() < 1) return false;
        f.List1->setListIndex(0);
        f.OK_Click();
        return !f.Loaded() && gConexionF22.isOpen();
    }

private:
    bool agregarOtros(int otros) {
        platform::db::Connection cn;
        bool ok = cn.open(raiz_ + QStringLiteral("/PAR/BD_QN_ADMIN.mdb")) && cn.beginTrans();
        for (int i = 1; ok && i <= otros; ++i) {
            ok = cn.execute(QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, "
                                           "ID_REGION, NC_ESTADO, NC_RUT, NC_NOMCORTO, ID_REGION_POSTAL, "
                                           "ID_COMUNA_POSTAL) VALUES (7, 0, 0, 0, 1, ?, ?, 0, 0)"),
                            {QStringLiteral("%1-1").arg(20000000 + i), QStringLiteral("OTRO %1").arg(i)}) >= 0;
            const qint64 id = cn.lastInsertId();
            ok = ok &&
                 cn.execute(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) "
                                           "SELECT ?, ID_PROD, PPNC_ANIO FROM ADM_PROD_POR_NCONTRIB "
                                           "WHERE ID_CONTRIB = (SELECT MIN(ID_CONTRIB) FROM ADM_NCONTRIB "
                                           "WHERE NC_RUT = '12345678-5')"),
                            {id}) >= 0 &&
                 cn.execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, "
                                           "ADM_ID_USUARIO) VALUES (1, ?, 1)"),
                            {id}) >= 0;
            // Every tenth finished, as an office's statuses stand late in the season.
            if (ok && i % 10 == 0)
                ok = cn.execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                               "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES "
                                               "(?, 71, 'ESTADO', 'TERMINADO', 'STRING')"),
                                {id}) >= 0;
        }
        return ok && cn.commitTrans();
    }
    QTemporaryDir dir_;
    QString raiz_;
    benchsupport::QuietServices silencio_{platform::vbYes};
    bool ok_ = false;
};

void PrimeraAperturaContribuyente(benchmark::State& state) {
    RaizNueva r;
    if (!r.ok()) return state.SkipWithError("no installation root");
    for (auto _ : state) {
        if (!RaizNueva::abrir()) {
            state.SkipWithError("the taxpayer did not open");
            break;
        }
        state.PauseTiming();
        admin::CerrarContribuyenteActual();
        QDir(r.carpetaContribuyente()).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(PrimeraAperturaContribuyente)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The program started on a root (QNF22_ROOT) until it printed its count to the main window: that count
// and the whole process's time, in milliseconds; nullopt (the benchmark skipped) when it did not get there.
struct Inicio {
    double ventana = 0;
    double proceso = 0;
    // The start's phases as the program marked their ends (startup-fase), each with its own duration.
    std::vector<std::pair<QString, double>> fases;
    // The round trips to the server of each phase (startup-vueltas; none on files).
    std::vector<std::pair<QString, double>> vueltas;
};
std::optional<Inicio> iniciar(benchmark::State& state, const QString& raiz) {
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QNF22_STARTUP_PROBE"), QStringLiteral("1"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("QNF22_ROOT"), raiz);
    static const QRegularExpression cuenta(QStringLiteral("^startup-ms (\\d+)$"),
                                           QRegularExpression::MultilineOption);
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer reloj;
    reloj.start();
    p.start(raiz + QStringLiteral("/BIN/QNF2222"), {});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        state.SkipWithError("the program did not end");
        return std::nullopt;
    }
    Inicio inicio;
    inicio.proceso = double(reloj.elapsed());
    const QString salida = QString::fromLocal8Bit(p.readAll());
    const QRegularExpressionMatch m = cuenta.match(salida);
    if (!m.hasMatch()) {
        qWarning("%s", qPrintable(salida));
        state.SkipWithError("the main window was not reached");
        return std::nullopt;
    }
    inicio.ventana = m.captured(1).toDouble();
    static const QRegularExpression fase(QStringLiteral("^startup-fase (\\S+) (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    double antes = 0;
    for (auto it = fase.globalMatch(salida); it.hasNext();) {
        const QRegularExpressionMatch f = it.next();
        const double fin = f.captured(2).toDouble();
        inicio.fases.emplace_back(f.captured(1), fin - antes);
        antes = fin;
    }
    inicio.fases.emplace_back(QStringLiteral("hasta-mostrarla"), inicio.ventana - antes);
    static const QRegularExpression vueltas(QStringLiteral("^startup-vueltas (\\S+) (\\d+)$"),
                                            QRegularExpression::MultilineOption);
    antes = 0;
    for (auto it = vueltas.globalMatch(salida); it.hasNext();) {
        const QRegularExpressionMatch v = it.next();
        const double hasta = v.captured(2).toDouble();
        inicio.vueltas.emplace_back(v.captured(1), hasta - antes);
        antes = hasta;
    }
    return inicio;
}

double mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The start on files and on the same installation moved to the run's server (bench/OficinaEnServidor.h),
// the two taking turns: archivos_ms and servidor_ms (medians of the program's own count to the main
// window), razon (server over files; goal at most 2), proceso_ms and proceso_servidor_ms (the whole
// process). QNF22_BENCH_SOLO=1: files alone. QNF22_BENCH_FASES=1: the median of each phase of the start
// (as the program marks them, shell::faseArranque) on each store, on standard error.
void InicioHastaVentanaPrincipal(benchmark::State& state) {
    RaizNueva r(int(state.range(1)) - 1);
    if (!r.ok()) return state.SkipWithError("no installation root");
    // The taxpayer's return filled in and computed once, as the user left it.
    if (!RaizNueva::abrir() || !testsupport::llenarDeclaracionCompleta(int(state.range(0)))) {
        return state.SkipWithError("the taxpayer's return could not be filled");
    }
    RecalculoF22(true, true);
    admin::CerrarContribuyenteActual();
    const bool solo = benchsupport::soloArchivos();
    QTemporaryDir otra;
    const QString enServidor = otra.path() + QStringLiteral("/root");
    QString conninfo, error;
    if (!solo && !benchsupport::copiaEnServidor(r.raiz(), enServidor, &conninfo, &error))
        return state.SkipWithError(qPrintable(QStringLiteral("no installation on the server: ") + error));
    const QStringList raices = solo ? QStringList{r.raiz()} : QStringList{r.raiz(), enServidor};
    for (const QString& raiz : raices) {
        const QString programa = raiz + QStringLiteral("/BIN/QNF2222");
        QFile::remove(programa);
        if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/QNF2222"), programa))
            return state.SkipWithError("no QNF2222 beside the benchmark program");
        QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    std::vector<double> ventana[2], procesos[2];
    // Each phase's durations on each side, in the program's order (QNF22_BENCH_FASES=1 prints their medians),
    // and its round trips to the server.
    std::vector<std::pair<QString, std::vector<double>>> fases[2], vueltas[2];
    int vuelta = 0;
    for (auto _ : state) {
        for (int k = 0; k < int(raices.size()); ++k) {
            const int lado = (k + vuelta) % int(raices.size());
            const std::optional<Inicio> i = iniciar(state, raices[lado]);
            if (!i) break;
            ventana[lado].push_back(i->ventana);
            procesos[lado].push_back(i->proceso);
            for (const auto& [de, a] : {std::pair{&i->fases, &fases[lado]}, std::pair{&i->vueltas, &vueltas[lado]}})
                for (const auto& [nombre, valor] : *de) {
                    auto f = std::find_if(a->begin(), a->end(), [&](const auto& x) { return x.first == nombre; });
                    if (f == a->end()) f = a->insert(a->end(), {nombre, {}});
                    f->second.push_back(valor);
                }
        }
        ++vuelta;
        if (state.error_occurred()) break;
        state.SetIterationTime(ventana[raices.size() - 1].back() / 1e3);
    }
    if (!procesos[0].empty()) {
        state.counters["archivos_ms"] = mediana(ventana[0]);
        state.counters["proceso_ms"] = mediana(procesos[0]);
    }
    if (!procesos[1].empty()) {
        state.counters["servidor_ms"] = mediana(ventana[1]);
        state.counters["proceso_servidor_ms"] = mediana(procesos[1]);
        state.counters["razon"] = mediana(ventana[1]) / std::max(mediana(ventana[0]), 1e-3);
    }
    if (qEnvironmentVariableIntValue("QNF22_BENCH_FASES") == 1) {
        std::fprintf(stderr, "%lld rows, %lld taxpayers: phase, median ms on files%s\n",
                     static_cast<long long>(state.range(0)), static_cast<long long>(state.range(1)),
                     procesos[1].empty() ? "" : " and on the server, the server's round trips");
        const auto de = [](const auto& lista, const QString& nombre) {
            return std::find_if(lista.begin(), lista.end(), [&](const auto& x) { return x.first == nombre; });
        };
        for (const auto& [nombre, ms] : fases[0]) {
            const auto s = de(fases[1], nombre);
            std::fprintf(stderr, "  %-22s %8.1f", qPrintable(nombre), mediana(ms));
            if (s != fases[1].end()) std::fprintf(stderr, " %8.1f", mediana(s->second));
            if (const auto v = de(vueltas[1], nombre); v != vueltas[1].end())
                std::fprintf(stderr, " %6.0f", mediana(v->second));
            std::fprintf(stderr, "\n");
        }
    }
}
BENCHMARK(InicioHastaVentanaPrincipal)
    ->Args({200, 1})
    ->Args({10000, 1})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace startup_bench
