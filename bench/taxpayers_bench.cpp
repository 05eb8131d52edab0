// The taxpayer dialog on 5,000 taxpayers: one quick-search keystroke (count and up to 50 rows with
// their status; goal at most 100 ms), "Ver Todos" (goal at most 1 s), and opening a taxpayer whose
// folder and F22 database are up to date (goal at most 300 ms).
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "BenchRoot.h"
#include "admin/forms/FrmContrib.h"
#include "platform/db/Db.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "shell/InstallRoot.h"
#include "store/modTraBd.h"

namespace taxpayersbench {

// An installation root with 5,000 taxpayers of the product, a status constant for every tenth.
class Root {
public:
    static Root& get() {
        static Root r;
        return r;
    }
    // Points the program at this root (other benchmarks point it elsewhere).
    void use() {
        qputenv("QNF22_ROOT", root_.toLocal8Bit());
        qputenv("QNF22_WINDIR", (dir_.path() + "/win").toLocal8Bit());
        platform::setServices(&services_);
        benchsupport::productoF22SinUsuario();
    }
    bool ok = false;

private:
    Root() {
        root_ = dir_.path() + "/root";
        qputenv("QNF22_WINDIR", (dir_.path() + "/win").toLocal8Bit());
        QString error;
        ok = shell::install::setupRoot(
            QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../install"), root_,
            shell::install::SetupOptions{}, &error);
        if (!ok) return;
        platform::db::Connection cn;
        ok = cn.open(root_ + "/PAR/BD_QN_ADMIN.mdb") && cn.beginTrans();
        for (int i = 1; i <= 5000 && ok; ++i) {
            ok = cn.execute(QStringLiteral(
                                "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
                                "NC_ESTADO, NC_RUT, NC_NOMCORTO) VALUES (0, 0, 0, 0, 1, ?, ?)"),
                            {QStringLiteral("%1-1").arg(10000000 + i * 7),
                             QStringLiteral("CONTRIBUYENTE %1").arg(i)}) >= 0;
            const qint64 id = cn.lastInsertId();
            ok = ok && cn.execute(QStringLiteral(
                                      "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) "
                                      "VALUES (?, 71, 2022)"),
                                  {id}) >= 0;
            if (i % 10 == 0)
                ok = ok &&
                     cn.execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                               "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES "
                                               "(?, 71, 'ESTADO', 'TERMINADO', 'STRING')"),
                                {id}) >= 0;
        }
        ok = ok && cn.commitTrans();
    }
    QTemporaryDir dir_;
    QString root_;
    benchsupport::QuietServices services_{platform::vbYes};
};

void BM_QuickSearchKeystroke(benchmark::State& state) {
    Root& r = Root::get();
    if (!r.ok) return state.SkipWithError("no installation root");
    r.use();
    FrmContrib f;
    const QString texts[] = {"1", "10", "100", "C", "CONTRIBUYENTE 4"};
    size_t k = 0;
    for (auto _ : state) {
        f.txtRut->setText(texts[k++ % std::size(texts)]);
        benchmark::DoNotOptimize(f.List1->ListCount());
    }
    benchsupport::restaurarSilencio();
}
BENCHMARK(BM_QuickSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_VerTodos(benchmark::State& state) {
    Root& r = Root::get();
    if (!r.ok) return state.SkipWithError("no installation root");
    r.use();
    FrmContrib f;
    for (auto _ : state) {
        f.Command1_Click();
        if (f.List1->ListCount() != 5000) state.SkipWithError("not every taxpayer listed");
    }
    benchsupport::restaurarSilencio();
}
BENCHMARK(BM_VerTodos)->Unit(benchmark::kMillisecond);

// Choosing an up-to-date taxpayer (its folder, lock table and F22 database made by a first opening)
// in the dialog and opening it; the release of the previous opening is part of each one.
void BM_OpenUpToDateTaxpayer(benchmark::State& state) {
    Root& r = Root::get();
    if (!r.ok) return state.SkipWithError("no installation root");
    r.use();
    auto openFirst = [] {
        FrmContrib f;
        f.txtRut->setText("10000007");
        f.List1->setListIndex(0);
        f.OK_Click();
        return !f.Loaded();
    };
    if (!openFirst()) return state.SkipWithError("the taxpayer did not open");
    for (auto _ : state) {
        if (!openFirst()) state.SkipWithError("the taxpayer did not open");
    }
    admin::CerrarContribuyenteActual();
    benchsupport::restaurarSilencio();
}
BENCHMARK(BM_OpenUpToDateTaxpayer)->Unit(benchmark::kMillisecond);

}  // namespace taxpayersbench
