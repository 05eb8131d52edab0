// The report layers. A 300-field legal layout read, filled and exported to PDF: at most 150 ms.
// Twenty-five one-page PDF files joined into one: at most 300 ms.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/printing/PainterPrinter.h"
#include "platform/reports/JoinPdf.h"
#include "platform/reports/Report.h"

namespace reportsbench {

// Times two independent steps on files in a temporary folder that goes away with each benchmark.
// The first fills and exports a report whose layout text fieldsLayout builds; the second joins PDF
// files it has printed itself. Both prepare their input before the timed loop, write to the same
// output path in every round, and stop with SkipWithError at the first failure they detect.
QByteArray fieldsLayout() {
    QByteArray text =
        "QNRPT 1\nPAGE legal portrait margins=567,567,567,567\nSECTION HEADER\n"
        "TEXT x=0 y=0 w=6000 h=300 font=\"Arial\",10,bold align=left color=#000000 \"Formulario 22\"\n"
        "SECTION Cuerpo\n";
    // Three columns of 100 rows: field i stands in column i % 3 and row i / 3. The last one, 299,
    // is C_1299 at x 7200 and y 18810.
    for (int i = 0; i < 300; ++i) {
        text +=
            QStringLiteral(
                "FIELD C_%1 x=%2 y=%3 w=1800 h=190 font=\"Arial\",8 align=right color=#000000 fill=#FFFFFF\n")
                .arg(1000 + i)
                .arg((i % 3) * 3600)
                .arg((i / 3) * 190)
                .toUtf8();
    }
    return text;
}

void BM_ReportReadFillExport(benchmark::State& state) {
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("F22.rpt"));
    QFile f(layout);
    if (!f.open(QIODevice::WriteOnly) || f.write(fieldsLayout()) < 0) {
        state.SkipWithError("cannot write the layout");
        return;
    }
    // Closing writes out what QFile still holds in its buffer, before OpenReport reads the same
    // path.
    f.close();
    const QString pdf = dir.filePath(QStringLiteral("F22.pdf"));
    for (auto _ : state) {
        platform::reports::Application app;
        auto report = app.OpenReport(layout, 1);
        if (!report) {
            state.SkipWithError(app.errorString().toUtf8().constData());
            return;
        }
        int n = 0;
        // n is raised before use, so the 300 values run from 1235678 to 1567867, all different and
        // seven digits long.
        for (auto& p : report->ParameterFields()) p.SetCurrentValue(QString::number(1234567 + 1111 * ++n));
        report->exportOptions() = {pdf, platform::reports::DestinationDiskFile, platform::reports::FormatPdf};
        if (!report->Export(false)) {
            state.SkipWithError(report->errorString().toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(BM_ReportReadFillExport)->Unit(benchmark::kMillisecond);

void BM_JoinPdf(benchmark::State& state) {
    QTemporaryDir dir;
    QStringList parts;
    for (int i = 0; i < 25; ++i) {
        parts << dir.filePath(QStringLiteral("parte%1.pdf").arg(i));
        platform::printing::PdfPrinter pdf(parts.back());
        pdf.setPaperSize(platform::printing::PaperLegal);
        for (int line = 0; line < 60; ++line) {
            pdf.setCurrentX(1000);
            pdf.setCurrentY(800 + line * 300);
            pdf.Print(QStringLiteral("Parte %1, línea %2: 1.234.567").arg(i).arg(line));
        }
        if (!pdf.EndDoc()) {
            state.SkipWithError("cannot write a part");
            return;
        }
    }
    // This name is none of the parteN.pdf names, so a round never overwrites its own input.
    const QString out = dir.filePath(QStringLiteral("F22.pdf"));
    for (auto _ : state) {
        QString error;
        if (!platform::reports::joinPdf(parts, out, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
}
BENCHMARK(BM_JoinPdf)->Unit(benchmark::kMillisecond);

}  // namespace reportsbench
