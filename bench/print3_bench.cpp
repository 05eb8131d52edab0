// The calibration's area test sheet drawn into a PDF file (goal: at most 100 ms) and the layout
// adjuster's load of a report with 200 coded fields (goal: at most 300 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/printing/PainterPrinter.h"
#include "print/PreviewCFG.h"
#include "print/PrtWin.h"
#include "print/prtConfig.h"

namespace print3bench {

// Times two print tasks, each with its files in a temporary directory removed when the function
// ends. The first puts a PDF printer in the global current-printer slot, prepares and draws a page
// on each pass, then restores the former printer. The second writes one layout file up front and,
// with the clock paused, builds a new adjuster and a form whose code names match the layout's
// fields before calling carga.
void BM_AreaTestSheetToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    auto anterior = platform::printing::setCurrent(
        std::make_unique<platform::printing::PdfPrinter>(dir.filePath(QStringLiteral("hoja.pdf"))));
    for (auto _ : state) {
        QString impresora;
        // SkipWithError does not leave the function. The break ends the loop yet still reaches the
        // restore below, which a return would bypass.
        if (print::PreparaPagina(impresora, {}) != 0) {
            state.SkipWithError("no page");
            break;
        }
        print::DibujaHojaArea();
    }
    platform::printing::setCurrent(std::move(anterior));
}
BENCHMARK(BM_AreaTestSheetToPdf)->Unit(benchmark::kMillisecond);

void BM_AdjusterLoadsTwoHundredCodes(benchmark::State& state) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("codigos.rpt"));
    QByteArray diseno = "QNRPT 1\nPAGE legal portrait margins=567,567,567,567\nSECTION HEADER\nSECTION Datos\n";
    // Lays the fields out in four columns and fifty rows: i = 5 gives C_6 at x=2500 y=300, and i =
    // 199 gives C_200 at x=7500 y=14700.
    for (int i = 0; i < 200; ++i)
        diseno += QStringLiteral("FIELD C_%1 x=%2 y=%3 w=1500 h=240 font=\"Arial\",9 align=right color=#000000 "
                                 "fill=none\n")
                      .arg(i + 1)
                      .arg((i % 4) * 2500)
                      .arg((i / 4) * 300)
                      .toUtf8();
    QFile f(ruta);
    // Comparing the byte count catches a short write as well as a failed one.
    if (!f.open(QIODevice::WriteOnly) || f.write(diseno) != diseno.size()) {
        state.SkipWithError("no layout");
        return;
    }
    // Closing flushes the buffered text, so carga finds the whole layout on disk.
    f.close();
    for (auto _ : state) {
        state.PauseTiming();
        QWidget host;
        // Owned by host through the Qt parent link, so it needs no delete of its own.
        auto* p = new print::PreviewCFG(&host);
        auto formato = std::make_shared<print::Formulario>();
        formato->Fuente = QStringLiteral("Arial");
        for (int i = 0; i < 200; ++i)
            formato->Codigos->Add(QStringLiteral("Código %1").arg(i + 1), QStringLiteral("C_%1").arg(i + 1), -1, -1,
                                  QString::number(i * 1000), 1, true);
        p->Formu = formato;
        p->ReportPath = ruta;
        p->SectionIndex = 1;
        state.ResumeTiming();
        p->carga();
    }
}
BENCHMARK(BM_AdjusterLoadsTwoHundredCodes)->Unit(benchmark::kMillisecond);

}  // namespace print3bench
