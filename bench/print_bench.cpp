// The F22's PDF export: "F22 Completo" on a taxpayer whose every printed code holds an amount, every
// part drawn into the one PDF of the return (goal: at most 200 ms); one box part, the largest (goal: at
// most 150 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "BenchRoot.h"
#include "admin/AdminDatabase.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/files/Files.h"
#include "platform/forms/Controls.h"
#include "print/CarpetaExport.h"
#include "print/FrmImpresion2021.h"
#include "print/ListasImpresion.h"

namespace printbench {

// A taxpayer with every code of every print list stored, and the shipped layouts in its root.
class Taxpayer {
public:
    static Taxpayer& get() {
        static Taxpayer t;
        return t;
    }
    bool ok() const { return ok_; }

private:
    Taxpayer()
        : base_([] {
              int n = 0;
              const auto store = [&n](const QStringList& names) {
                  for (const QString& name : names) {
                      bool isCode = false;
                      const int code = name.startsWith("C_") ? name.mid(2).toInt(&isCode) : 0;
                      if (!isCode) continue;
                      ++n;
                      GuardarCodigo(code, 1, (n % 7 == 0 ? -1 : 1) * (1000003.0 * n));
                  }
              };
              store(print::nombresAnverso());
              for (const auto& p : print::partesRecuadros()) store(p.nombres);
          }) {
        ok_ = base_.ok() &&
              benchsupport::copiaParametros(QDir(QNF22_SOURCE_DIR "/install/PAR").entryList({"*.rpt"}, QDir::Files));
        // The year's parameters, as a fresh root has them: the pass that precedes a print needs them,
        // and a print whose pass fails writes nothing.
        const QString root = platform::files::installRoot();
        QString error;
        QDir().mkpath(root + QStringLiteral("/CONFIG"));
        ok_ = ok_ &&
              admin::createAdminDatabase(root + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"), QStringLiteral("admin"),
                                         QStringLiteral("admin"), &error) &&
              ActualizaParametrosInicio() && CargarParametrosAnuales();
        if (!error.isEmpty()) qWarning("%s", qPrintable(error));
        gRutContribFijo = QStringLiteral("12.345.678-5");
    }
    benchsupport::BaseF22Hojas base_;
    bool ok_ = false;
};

void run(benchmark::State& state, const std::vector<int>& ticks) {
    if (!Taxpayer::get().ok()) {
        state.SkipWithError("no taxpayer");
        return;
    }
    benchsupport::QuietServices quiet;
    platform::setServices(&quiet);
    print::FrmImpresion2021 d;
    // Its load runs the pass a print needs kept whole (once, outside the measure).
    d.Show();
    for (int i : ticks) d.Check1[i]->setValue(1);
    const QString joined = platform::files::nativePath(print::carpetaExport() + "F22_2022.pdf");
    for (auto _ : state) {
        QFile::remove(joined);
        d.CmdImprimir_Click();
    }
    benchsupport::restaurarSilencio();
    // A run that ended at a failing step would be measured short.
    if (!QFile::exists(joined)) state.SkipWithError("the run wrote no F22_2022.pdf");
}

void BM_PrintCompleteReturn(benchmark::State& state) {
    std::vector<int> all(23);
    for (int i = 0; i < 23; ++i) all[i] = i;
    run(state, all);
}
BENCHMARK(BM_PrintCompleteReturn)->Unit(benchmark::kMillisecond);

void BM_PrintOneBoxPart(benchmark::State& state) { run(state, {16}); }
BENCHMARK(BM_PrintOneBoxPart)->Unit(benchmark::kMillisecond);

}  // namespace printbench
