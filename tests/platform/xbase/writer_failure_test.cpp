// The table writer on a disk that fails: a full tmpfs and a file-size limit. The table, or the index,
// stays byte for byte as it was and the error says why.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "XbaseTestSupport.h"
#include "support/FailingDisk.h"
#include "support/TestEnv.h"

using namespace platform::xbase;

namespace {

// Makes the writer fail on real files and compares them with bytes kept from before. Each test
// first builds a sound table and reads it, and only then fills the disk or sets the limit; in
// another order the setup itself would fail. The error text is checked too, so a write refused for
// some other reason does not pass.
const QList<FieldDef> kFields = {{"NOMBRE", 'C', 30, 0}, {"MONTO", 'N', 12, 0}};

QList<QVariantList> filas(int n) {
    QList<QVariantList> rows;
    for (int i = 0; i < n; ++i) rows.append({QStringLiteral("FILA %1").arg(i), i * 100});
    return rows;
}

struct XbaseWriterFailure : ::testing::Test {
    testsupport::TestEnv env;
    void TearDown() override { sx_CloseAll(); }
};

TEST_F(XbaseWriterFailure, AFullDiskLeavesTablesAndIndexesAsTheyWere) {
    testsupport::SmallDisk disk(env.tempPath("disco"), 64);
    // Without the small disk the test is skipped, not failed.
    if (!disk.available()) GTEST_SKIP() << disk.why().toStdString();
    const QString table = disk.path() + "/ITEMS.DBF";
    const QString index = disk.path() + "/ITEMS.IDX";
    xbasetest::makeTable(table, kFields, filas(3), index, "NOMBRE");
    const QByteArray tableBefore = testsupport::readFile(table);
    const QByteArray indexBefore = testsupport::readFile(index);
    disk.fill();

    // The cases share one table and index, so each failure must leave them intact for the next. At
    // 43 bytes a record, 200 rows need 8600 bytes and one row 43; both appends must fail.
    struct Case {
        const char* name;
        std::function<bool(QString*)> write;
    } cases[] = {
        {"records appended", [&](QString* e) { return appendRecords(table, filas(200), e); }},
        {"one record appended", [&](QString* e) { return appendRecords(table, filas(1), e); }},
        {"index rewritten", [&](QString* e) { return writeIndexFile(index, "MONTO", e); }},
        {"new table", [&](QString* e) { return createTable(disk.path() + "/NUEVA.DBF", kFields, e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(c.write(&error));
        EXPECT_TRUE(error.contains("No queda espacio en el disco")) << error.toStdString();
        EXPECT_EQ(testsupport::readFile(table), tableBefore);
        EXPECT_EQ(testsupport::readFile(index), indexBefore);
        // A failed create must not leave a partly written file under the new name.
        EXPECT_FALSE(QFile::exists(disk.path() + "/NUEVA.DBF"));
    }
    // Mode 1 is read-only. The walk shows that the engine still reads the three rows.
    ASSERT_NE(sx_Use(table, QStringLiteral("ITEMS"), 1, 0), 0);
    EXPECT_EQ(xbasetest::walk("NOMBRE"), QStringList({"FILA 0", "FILA 1", "FILA 2"}));
}

TEST_F(XbaseWriterFailure, AFileSizeLimitLeavesTheTableAsItWas) {
    const QString table = env.tempPath("ITEMS.DBF");
    xbasetest::makeTable(table, kFields, filas(3));
    const QByteArray before = testsupport::readFile(table);
    // Room for one more record but not for two: the second one would be written halfway.
    const long long limit = before.size() + 50;
    // A record takes 43 bytes: 1 for the deletion mark, 30 for NOMBRE and 12 for MONTO. Two need
    // 86, more than the 50 spare. The child answers "ok" if the append succeeds, which then fails
    // the check on the error text.
    const QString answer = testsupport::inChildWithFileLimit(limit, [&] {
        QString error;
        return appendRecords(table, filas(2), &error) ? QStringLiteral("ok") : error;
    });
    EXPECT_TRUE(answer.contains("El archivo excede el tamaño que el sistema permite"))
        << answer.toStdString();
    EXPECT_EQ(testsupport::readFile(table), before);
}

}  // namespace
