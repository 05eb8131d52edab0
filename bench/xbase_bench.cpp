// DBF tables: opening a 10,000-record table with one index (goal: at most 50 ms), a seek (at most
// 5 µs) and a skip through all 10,000 records (at most 10 ms).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"

namespace xbasebench {

using namespace platform::xbase;

constexpr int kRecords = 10000;

// A table of 10,000 records keyed by an 8-character RUT, made on first use.
class Table {
public:
    static Table& get() {
        static Table t;
        return t;
    }
    QString table, index;
    bool ok = false;

private:
    Table() {
        table = dir_.path() + "/CONTRIB.DBF";
        index = dir_.path() + "/CONTRIB.idx";
        const QList<FieldDef> fields{{"RUT", 'C', 8, 0}, {"NOMBRE", 'C', 40, 0}, {"MONTO", 'N', 15, 0}};
        QList<QVariantList> rows;
        // The largest product is 9999 * 7919 = 79182081, below the modulus and within int, so no
        // two rows share a key. Row 1 gets "00007919", padded to the field's 8 characters.
        for (int i = 0; i < kRecords; ++i)
            rows.append({QStringLiteral("%1").arg((i * 7919) % 100000000, 8, 10, QLatin1Char('0')),
                         QStringLiteral("Contribuyente %1").arg(i), double(i) * 1000});
        QString error;
        // Each step runs only if the one before it succeeded, and the index is written last, when
        // the rows it covers are in the table.
        ok = createTable(table, fields, &error) && appendRecords(table, rows, &error) &&
             writeIndexFile(index, QStringLiteral("RUT"), &error);
    }
    QTemporaryDir dir_;
};

void BM_OpenTableWithIndex(benchmark::State& state) {
    Table& t = Table::get();
    if (!t.ok) return state.SkipWithError("table not made");
    // Closing inside the loop makes each iteration start with nothing open, so the time covers the
    // whole open and close.
    for (auto _ : state) {
        sx_Use(t.table, QStringLiteral("CONTRIB"), 1, 0);
        sx_SetOrder(sx_IndexOpen(t.index));
        benchmark::DoNotOptimize(sx_Eof());
        sx_CloseAll();
    }
}
BENCHMARK(BM_OpenTableWithIndex)->Unit(benchmark::kMillisecond);

void BM_Seek(benchmark::State& state) {
    Table& t = Table::get();
    if (!t.ok) return state.SkipWithError("table not made");
    sx_Use(t.table, QStringLiteral("CONTRIB"), 1, 0);
    sx_SetOrder(sx_IndexOpen(t.index));
    int i = 0;
    for (auto _ : state) {
        const QString key = QStringLiteral("%1").arg((i * 7919) % 100000000, 8, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(sx_Seek(key));
        // 37 shares no factor with 10000, so the seeks reach every record before one repeats, in
        // jumps rather than in key order, and each key sought is in the table.
        i = (i + 37) % kRecords;
    }
    sx_CloseAll();
}
BENCHMARK(BM_Seek)->Unit(benchmark::kMicrosecond);

void BM_SkipThroughTable(benchmark::State& state) {
    Table& t = Table::get();
    if (!t.ok) return state.SkipWithError("table not made");
    sx_Use(t.table, QStringLiteral("CONTRIB"), 1, 0);
    sx_SetOrder(sx_IndexOpen(t.index));
    // One iteration is a full pass, so the reported time is for the whole table, not for one skip.
    for (auto _ : state) {
        int n = 0;
        for (sx_GoTop(); !sx_Eof(); sx_Skip(1)) ++n;
        benchmark::DoNotOptimize(n);
    }
    sx_CloseAll();
}
BENCHMARK(BM_SkipThroughTable)->Unit(benchmark::kMillisecond);

}  // namespace xbasebench
