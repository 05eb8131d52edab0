// The print menu's outputs: the HTML copy of a return whose every code holds an amount (goal: at most
// 300 ms), and the front page through the menu's report control into a PDF file (goal: at most 300 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "BenchRoot.h"
#include "platform/files/Files.h"
#include "platform/printing/PainterPrinter.h"
#include "print/ImpVrdAr.h"
#include "print/PaginasControl.h"
#include "print/hkprt.h"

namespace print2bench {

// A taxpayer with codes 1 to 2300 stored, refund data, and the shipped template and layouts in its root;
// made on first use, true when it could be.
bool contribuyente() {
    static benchsupport::BaseF22Hojas base([] {
        for (int c = 1; c <= 2300; ++c) GuardarCodigo(c, 1, (c % 7 == 0 ? -1 : 1) * ((c % 97) * 1000003.0 + 1));
        GuardarCodigoTexto(QStringLiteral("301"), 2, QStringLiteral("Banco del Estado"));
        GuardarCodigoTexto(QStringLiteral("306"), 2, QStringLiteral("123456789"));
        GuardarCodigoTexto(QStringLiteral("TipoCuenta"), 2, QStringLiteral("C"));
    });
    static const bool ok = [] {
        QDir().mkpath(platform::files::installRoot() + "/BIN");
        gRutContribFijo = QStringLiteral("12.345.678-5");
        gRutContribuyente = gRutContribFijo;
        gAnioComercial = 2021;
        return base.ok() &&
               benchsupport::copiaParametros({"f222022.htm", "F22_Anverso_2021.rpt", "F22_Reverso_2021.rpt"});
    }();
    return ok;
}

void BM_PrintHtmlCopy(benchmark::State& state) {
    if (!contribuyente()) {
        state.SkipWithError("no taxpayer");
        return;
    }
    const QString copy = platform::files::nativePath(print::archivoHtmlF22());
    for (auto _ : state) {
        QFile::remove(copy);
        print::ImprimeF22(QString(), print::kSalidaHtml);
    }
    if (!QFile::exists(copy)) state.SkipWithError("no HTML copy written");
}
BENCHMARK(BM_PrintHtmlCopy)->Unit(benchmark::kMillisecond);

void BM_PrintFrontPageThroughTheControl(benchmark::State& state) {
    if (!contribuyente()) {
        state.SkipWithError("no taxpayer");
        return;
    }
    const QString pdf = platform::files::installRoot() + "/anverso.pdf";
    auto previous = platform::printing::setCurrent(nullptr);
    for (auto _ : state) {
        platform::printing::setCurrent(std::make_unique<platform::printing::PdfPrinter>(pdf));
        print::ImprimeAnversoF22();
    }
    platform::printing::setCurrent(std::move(previous));
    if (!QFile::exists(pdf)) state.SkipWithError("no PDF written");
}
BENCHMARK(BM_PrintFrontPageThroughTheControl)->Unit(benchmark::kMillisecond);

}  // namespace print2bench
