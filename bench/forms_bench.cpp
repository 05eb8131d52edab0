// The flex grid: filling a worksheet-sized grid, moving its current cell and drawing a screenful of
// amounts. Goals: filling 500 rows of 10 columns 50 ms, a move of the current cell 100 µs, a screenful of
// amounts drawn 20 ms, a form of 100 controls shown 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"

namespace {

using platform::forms::FlexGrid;

// 500 rows x 10 columns, grown one row at a time as the worksheets load them (one empty entry row
// always at the end), each cell written by position.
void BM_FlexGridFill500x10(benchmark::State& state) {
    for (auto _ : state) {
        FlexGrid g;
        g.resize(800, 400);
        g.setCols(10);
        g.setFixedRows(1);
        g.setRows(2);
        for (int k = 0; k < 500; ++k) {
            const int r = 1 + k;
            g.setRows(r + 2);
            for (int c = 0; c < 10; ++c) g.setTextMatrix(r, c, QString::number(r * 1000 + c));
        }
        benchmark::DoNotOptimize(g.TextMatrix(500, 9));
    }
}
BENCHMARK(BM_FlexGridFill500x10)->Unit(benchmark::kMillisecond);

// Moving the current cell as the helpers do (Col, Row, RowSel, ColSel) and reading it.
void BM_FlexGridMoveCurrentCell(benchmark::State& state) {
    FlexGrid g;
    g.resize(800, 400);
    g.setCols(10);
    g.setRows(502);
    int i = 0;
    for (auto _ : state) {
        const int r = 1 + (i * 37) % 500, c = 1 + i % 9;
        g.setCol(c);
        g.setRow(r);
        g.setRowSel(r);
        g.setColSel(c);
        benchmark::DoNotOptimize(g.Text());
        ++i;
    }
}
BENCHMARK(BM_FlexGridMoveCurrentCell)->Unit(benchmark::kMicrosecond);

// A screenful of a worksheet grid drawn again (as a typed cell or a move of the focus draws it): 30
// rows of 10 amount columns, each amount of its own, half of them too wide for their column (drawn
// condensed) and half fitting.
void BM_FlexGridDrawAmounts(benchmark::State& state) {
    FlexGrid g;
    g.resize(1000, 520);
    g.setCols(11);
    g.setRows(32);
    g.setColWidth(-1, 1455);
    for (int c = 1; c < 11; ++c) {
        g.setColAlignment(c, platform::forms::flexAlignRightCenter);
        for (int r = 1; r < 32; ++r)
            g.setTextMatrix(r, c,
                            c % 2 ? QStringLiteral("(987.654.321.%1.%2)").arg(r * 7 + 100).arg(c * 11 + 100)
                                  : QStringLiteral("1.%1.%2").arg(r + 100).arg(c + 100));
    }
    QImage dibujo(g.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        g.render(&dibujo);
        benchmark::DoNotOptimize(dibujo.bits());
    }
}
BENCHMARK(BM_FlexGridDrawAmounts)->Unit(benchmark::kMillisecond);

// A form of 100 controls (text boxes and their labels, as a page of amount boxes), created and shown.
void BM_FormWith100ControlsShown(benchmark::State& state) {
    using namespace platform::forms;
    for (auto _ : state) {
        Form f;
        f.Move(0, 0, 12000, 9000);
        for (int i = 0; i < 50; ++i) {
            auto* lbl = new Label(&f);
            lbl->setCaption(QStringLiteral("Línea %1").arg(i));
            lbl->Move(120 + (i / 25) * 6000, 120 + (i % 25) * 330, 3000, 300);
            auto* box = new TextBox(&f);
            box->setText(QStringLiteral("0"));
            box->Move(3200 + (i / 25) * 6000, 120 + (i % 25) * 330, 1500, 300);
        }
        f.Show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f.isVisible());
    }
}
BENCHMARK(BM_FormWith100ControlsShown)->Unit(benchmark::kMillisecond);

}  // namespace
