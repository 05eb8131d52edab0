#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <random>

#include "XbaseTestSupport.h"
#include "platform/xbase/Dbf.h"
#include "support/TestEnv.h"

using namespace platform::xbase;
using xbasetest::makeTable;
using xbasetest::walk;

namespace xbase_test {

class Xbase : public ::testing::Test {
protected:
    void TearDown() override { sx_CloseAll(); }
    QString path(const QString& name) const { return env.tempPath(name); }
    testsupport::TestEnv env;
};

// The worksheet-item shape the transfers delete from: kind, item number and an amount.
const QList<FieldDef> kItemFields = {{"TIPOITEM", 'C', 4, 0}, {"NUMITEM", 'C', 3, 0}, {"MONTO", 'N', 12, 0}};
const QList<QVariantList> kItemRows = {
    {"EMP2", "001", 10}, {"EMP1", "002", 20}, {"EMP1", "001", 30}, {"LI07", "001", 40}, {"EMP1", "003", 50}};

}  // namespace xbase_test

using xbase_test::kItemFields;
using xbase_test::kItemRows;
using xbase_test::Xbase;

// Values written here read back the same through dbfread and through the engine; text is
// Windows-1252 and numbers carry a point whatever the regional settings (the fixture sets es_CL).
TEST_F(Xbase, WrittenTableReadsBackInDbfread) {
    const QString file = path("valores.dbf");
    makeTable(file,
              {{"NOMBRE", 'C', 20, 0},
               {"MONTO", 'N', 12, 2},
               {"CANT", 'N', 5, 0},
               {"TASA", 'F', 12, 4},
               {"FECHA", 'D', 8, 0},
               {"ACTIVO", 'L', 1, 0}},
              {{QString::fromUtf8("Ñandú café “€”"), -1234.56, 42, 0.1234, QDate(2022, 4, 30), true},
               {QString(), QVariant(), QVariant(), QVariant(), QVariant(), false}});
    const QJsonDocument doc = xbasetest::dbfread(
        file,
        QStringLiteral(
            "t = DBF(path, encoding='cp1252', char_decode_errors='strict')\n"
            "print(json.dumps({'fields': [[f.name, f.type, f.length, f.decimal_count] for f in t.fields],\n"
            "                  'rows': [dict(r) for r in t]}, default=str))\n"));
    const QJsonArray fields = doc[QStringLiteral("fields")].toArray();
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[1].toArray()[0].toString(), "MONTO");
    EXPECT_EQ(fields[1].toArray()[1].toString(), "N");
    EXPECT_EQ(fields[1].toArray()[3].toInt(), 2);
    const QJsonArray rows = doc[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject r0 = rows[0].toObject();
    EXPECT_EQ(r0["NOMBRE"].toString(), QString::fromUtf8("Ñandú café “€”"));
    EXPECT_DOUBLE_EQ(r0["MONTO"].toDouble(), -1234.56);
    EXPECT_EQ(r0["CANT"].toInt(), 42);
    EXPECT_DOUBLE_EQ(r0["TASA"].toDouble(), 0.1234);
    EXPECT_EQ(r0["FECHA"].toString(), "2022-04-30");
    EXPECT_TRUE(r0["ACTIVO"].toBool());
    const QJsonObject r1 = rows[1].toObject();
    EXPECT_EQ(r1["NOMBRE"].toString(), "");
    EXPECT_TRUE(r1["MONTO"].isNull());
    EXPECT_TRUE(r1["FECHA"].isNull());
    EXPECT_FALSE(r1["ACTIVO"].toBool());

    ASSERT_GE(sx_Use(file, "AVAL", OpenReadOnly, 2), 1);
    sx_GoTop();
    EXPECT_EQ(sx_GetString("nombre"), QString::fromUtf8("Ñandú café “€”").leftJustified(20));
    EXPECT_EQ(sx_GetString("MONTO"), "    -1234.56");
    EXPECT_DOUBLE_EQ(sx_GetDouble("Monto"), -1234.56);
    EXPECT_DOUBLE_EQ(sx_GetDouble("TASA"), 0.1234);
    EXPECT_EQ(sx_GetString("FECHA"), "20220430");
    EXPECT_EQ(sx_GetString("ACTIVO"), "T");
    sx_Skip(1);
    EXPECT_DOUBLE_EQ(sx_GetDouble("MONTO"), 0);
    EXPECT_EQ(sx_GetString("MONTO"), QString(12, ' '));
    sx_Skip(1);
    EXPECT_EQ(sx_Eof(), -1);
}

// A FoxPro table written by another program (version 0x30 with its backlink area, a memo field) opens;
// the memo reads as empty text.
TEST_F(Xbase, ReadsForeignFoxProTable) {
    const QString file = path("fox.dbf");
    QProcess p;
    p.start("/usr/bin/python3", {"-c", R"(
import struct, sys
fields = [(b'CRUT', b'C', 10, 0), (b'MONTO', b'N', 8, 2), (b'NOTA', b'M', 4, 0)]
reclen = 1 + sum(f[2] for f in fields)
hdrlen = 32 + 32 * len(fields) + 1 + 263
out = struct.pack('<BBBBIHH', 0x30, 122, 4, 30, 2, hdrlen, reclen) + b'\0' * 20
for name, t, l, d in fields:
    out += name.ljust(11, b'\0') + t + b'\0' * 4 + bytes([l, d]) + b'\0' * 14
out += b'\r' + b'\0' * 263
out += b' ' + 'Peñalolén'.encode('cp1252').ljust(10) + b'  123.45' + b'\0' * 4
out += b'*' + b'borrado   ' + b'    1.00' + b'\0' * 4
open(sys.argv[1], 'wb').write(out + b'\x1a')
)",
                                 file});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_GE(sx_Use(file, "AFOX", OpenReadOnly, 2), 1) << lastError().toStdString();
    sx_SetDeleted(-1);
    EXPECT_EQ(walk("CRUT"), QStringList{QString::fromUtf8("Peñalolén")});
    sx_GoTop();
    EXPECT_DOUBLE_EQ(sx_GetDouble("MONTO"), 123.45);
    EXPECT_EQ(sx_GetString("NOTA"), "");
}

// Orders, seeks, hidden deleted records and pack, in the shapes the transfers use them.
TEST_F(Xbase, OrderSeekDeleteAndPack) {
    const QString file = path("eda01.dbf"), index = path("eda01_01.idx");
    makeTable(file, kItemFields, kItemRows, index, "TipoItem + NumItem");
    const int area = sx_Use(file, "ALIAS34", OpenExclusive, 2);
    ASSERT_GE(area, 1);
    const int handle = sx_IndexOpen(index);
    ASSERT_GE(handle, 1);
    EXPECT_EQ(walk("MONTO"), QStringList({"30", "20", "50", "10", "40"}));  // opening makes it the order
    sx_SetDeleted(-1);
    sx_SetOrder(0);
    EXPECT_EQ(walk("MONTO"), QStringList({"10", "20", "30", "40", "50"}));
    sx_SetOrder(handle);

    struct SeekCase {
        const char* key;
        int found;
        const char* monto;  // of the record found ("" at the end)
    };
    const SeekCase cases[] = {
        {"EMP1", -1, "30"}, {"EMP1002", -1, "20"}, {"EMP1002XYZ", -1, "20"},  // cut to the key's width
        {"EMP", -1, "30"},  {"EMP3", 0, ""},       {"", -1, "30"},
        {"ZZZZ", 0, ""},    {"LI07001", -1, "40"}, {"li07", 0, ""},  // keys compare as stored
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(sx_Seek(c.key), c.found);
        EXPECT_EQ(sx_Eof(), c.found ? 0 : -1);
        EXPECT_EQ(sx_GetString("MONTO").trimmed(), c.monto);
    }

    // Seek and run: delete every EMP1 record, skipping one after each.
    ASSERT_EQ(sx_Seek("EMP1"), -1);
    int deleted = 0;
    while (!sx_Eof() && sx_GetString("TipoItem") == "EMP1") {
        sx_Delete();
        sx_Skip(1);
        ++deleted;
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(sx_Seek("EMP1"), 0);
    EXPECT_EQ(walk("MONTO"), QStringList({"10", "40"}));
    sx_SetDeleted(0);
    EXPECT_EQ(walk("MONTO").size(), 5);
    sx_SetDeleted(-1);

    const QJsonDocument before =
        xbasetest::dbfread(file, "t = DBF(path)\nprint(json.dumps([len(t), len(t.deleted)]))\n");
    EXPECT_EQ(before.array(), QJsonArray({2, 3}));

    sx_Pack();
    EXPECT_EQ(sx_GetString("MONTO").trimmed(), "10");  // at the top of the order after a pack
    EXPECT_EQ(sx_Seek("LI07"), -1);
    EXPECT_EQ(sx_GetString("MONTO").trimmed(), "40");
    sx_SetDeleted(0);
    EXPECT_EQ(walk("MONTO"), QStringList({"10", "40"}));
    const QJsonDocument after = xbasetest::dbfread(
        file, "t = DBF(path)\nprint(json.dumps([len(t), len(t.deleted), [r['MONTO'] for r in t]]))\n");
    EXPECT_EQ(after.array(), QJsonArray({2, 0, QJsonArray({10, 40})}));
    EXPECT_EQ(QFileInfo(file).size(), 32 * 4 + 1 + 2 * 20 + 1);
}

// Changing the order keeps the current record; reindex keeps it too.
TEST_F(Xbase, OrderChangeKeepsCurrentRecord) {
    const QString file = path("t.dbf"), index = path("t.idx");
    makeTable(file, kItemFields, kItemRows, index, "NUMITEM");
    ASSERT_GE(sx_Use(file, "A", OpenExclusive, 2), 1);
    const int handle = sx_IndexOpen(index);
    sx_SetOrder(0);
    sx_GoTop();
    sx_Skip(3);  // record 4: LI07 001 40
    EXPECT_EQ(sx_SetOrder(handle), 0);
    EXPECT_EQ(sx_GetString("MONTO").trimmed(), "40");
    sx_Skip(1);  // next 001 in key order ... then 002
    EXPECT_EQ(sx_GetString("MONTO").trimmed(), "20");
    sx_Reindex();
    EXPECT_EQ(sx_GetString("MONTO").trimmed(), "20");
    sx_Skip(-1);
    EXPECT_EQ(sx_GetString("MONTO").trimmed(), "40");
}

// Work areas are numbered, the last opened or selected is current, and a closed one leaves no current area.
TEST_F(Xbase, WorkAreas) {
    makeTable(path("a.dbf"), kItemFields, {kItemRows[0]});
    makeTable(path("b.dbf"), kItemFields, {kItemRows[1]});
    const int a = sx_Use(path("a.dbf"), "AA", OpenExclusive, 2);
    const int b = sx_Use(path("b.dbf"), "AB", OpenExclusive, 2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(currentArea(), b);
    sx_GoTop();
    EXPECT_EQ(sx_GetString("NUMITEM"), "002");
    EXPECT_EQ(sx_Select(a), b);
    sx_GoTop();
    EXPECT_EQ(sx_GetString("NUMITEM"), "001");
    sx_Close();
    EXPECT_EQ(currentArea(), 0);
    EXPECT_EQ(sx_Eof(), -1);  // calls without a current area fail quietly
    EXPECT_EQ(sx_GetString("NUMITEM"), "");
    sx_Close();
    sx_Select(a);  // closed: no current area
    EXPECT_EQ(currentArea(), 0);
    EXPECT_EQ(sx_Use(path("a.dbf"), "AA", OpenExclusive, 2), a);  // the free number is used again
    sx_CloseAll();
    EXPECT_EQ(currentArea(), 0);
    EXPECT_GE(sx_Use(path("b.dbf"), "AB", OpenExclusive, 2), 1);  // close-all released every lock
}

// Paths as the program builds them: backslashes, ".." and any letter case reach the file.
TEST_F(Xbase, WindowsPathsResolveWithoutRegardToCase) {
    QDir().mkpath(env.root() + "/PAR");
    QDir().mkpath(env.root() + "/BIN");
    makeTable(env.root() + "/PAR/PROTF22.DBF", {{"MARCA", 'C', 1, 0}}, {});
    makeTable(env.root() + "/PAR/Items.dbf", kItemFields, kItemRows, env.root() + "/PAR/ITEMS_01.IDX",
              "TIPOITEM");
    EXPECT_GE(sx_Use(env.root() + "/BIN\\..\\par\\protf22.dbf", "PROTF22A", OpenExclusive, 2), 1);
    EXPECT_GE(sx_Use(env.root() + "\\Bin\\..\\PAR\\ITEMS.DBF", "AITEMS", OpenReadOnly, 2), 1);
    EXPECT_GE(sx_IndexOpen(env.root() + "/bin/../Par/items_01.idx"), 1);
    EXPECT_EQ(sx_Seek("LI07"), -1);
}

// Bad tables and indexes give a failed open with a description, never a crash; with the hook on the
// failure is raised to the caller.
TEST_F(Xbase, OpenFailures) {
    const QString good = path("good.dbf");
    makeTable(good, kItemFields, kItemRows);
    const QByteArray bytes = testsupport::readFile(good);
    auto patched = [&](int at, QByteArray with) { return QByteArray(bytes).replace(at, with.size(), with); };
    struct Case {
        const char* name;
        QByteArray content;  // empty: the file is not written
        int mode;
    };
    const Case cases[] = {
        {"missing", {}, OpenExclusive},
        {"empty", QByteArray(1, '\0'), OpenExclusive},
        {"truncated header", bytes.left(40), OpenExclusive},
        {"unknown version", patched(0, QByteArray(1, '\x07')), OpenExclusive},
        {"unknown field type", patched(32 + 11, "Q"), OpenExclusive},
        {"count above size", patched(4, QByteArray("\x09\0\0\0", 4)), OpenExclusive},
        {"count below size", patched(4, QByteArray("\x02\0\0\0", 4)), OpenExclusive},
        {"huge count", patched(4, QByteArray("\xff\xff\xff\x7f", 4)), OpenReadOnly},
        {"record length wrong", patched(10, QByteArray("\x30\0", 2)), OpenExclusive},
        {"no terminator", patched(32 * 4, "X"), OpenExclusive},
        {"header length past end", patched(8, QByteArray("\xff\x7f", 2)), OpenExclusive},
        {"open mode 0", bytes, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("bad%1.dbf").arg(n++));
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(testsupport::writeFile(file, c.content));
        }
        sx_SetErrorHook(-1);
        EXPECT_EQ(sx_Use(file, "X", c.mode, 2), 0);
        sx_SetErrorHook(0);
        QString raised;
        EXPECT_TRUE(takeRaisedError(&raised));
        EXPECT_FALSE(raised.isEmpty());
        EXPECT_EQ(currentArea(), 0);
        EXPECT_EQ(testsupport::readFile(file), c.content);
    }
    EXPECT_FALSE(takeRaisedError());

    // Indexes: missing, not in our format, naming a field the table lacks.
    testsupport::writeFile(path("foreign.idx"), QByteArray(512, '\0'));
    testsupport::writeFile(path("nofield.idx"), "QNF22 INDEX\r\nKEY=TIPOITEM+RUT\r\n");
    ASSERT_GE(sx_Use(good, "G", OpenExclusive, 2), 1);
    for (const char* index : {"missing.idx", "foreign.idx", "nofield.idx"}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(sx_IndexOpen(path(index)), 0);
        EXPECT_FALSE(lastError().isEmpty());
    }
    EXPECT_EQ(sx_Seek("EMP1"), 0);  // no order: nothing found
    EXPECT_EQ(sx_Eof(), -1);
    // With the hook off nothing is raised.
    EXPECT_FALSE(takeRaisedError());
}

// Nothing is written to a table opened read-only.
TEST_F(Xbase, ReadOnlyTableIsNeverWritten) {
    const QString file = path("ro.dbf");
    makeTable(file, kItemFields, kItemRows);
    const QByteArray before = testsupport::readFile(file);
    ASSERT_GE(sx_Use(file, "RO", OpenReadOnly, 2), 1);
    sx_GoTop();
    sx_Delete();
    EXPECT_FALSE(lastError().isEmpty());
    sx_Pack();
    sx_SetDeleted(-1);
    EXPECT_EQ(walk("MONTO").size(), 5);
    sx_Close();
    EXPECT_EQ(testsupport::readFile(file), before);
}

// Random byte mutations and truncations of a small table and its index: every open either fails
// with a description or gives records that read without going past the data.
TEST_F(Xbase, MutatedTablesNeverCrash) {
    const QString good = path("m.dbf"), index = path("m.idx");
    makeTable(good, kItemFields, kItemRows, index, "TIPOITEM+NUMITEM");
    const QByteArray original = testsupport::readFile(good);
    std::mt19937 random(2022);
    const QString file = path("mut.dbf");
    int opened = 0;
    for (int round = 0; round < 800; ++round) {
        QByteArray bytes = original;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // Most edits hit the header, where the layout is decided.
            const int limit = (random() % 4) ? 32 * 4 + 1 : int(bytes.size());
            bytes[int(random() % unsigned(limit))] = char(random() % 256);
        }
        if (random() % 8 == 0) bytes.truncate(int(random() % unsigned(bytes.size())));
        ASSERT_TRUE(testsupport::writeFile(file, bytes));
        const int area = sx_Use(file, "M", round % 2 ? OpenReadOnly : OpenExclusive, 2);
        if (area < 1) {
            EXPECT_FALSE(lastError().isEmpty());
            continue;
        }
        ++opened;
        sx_IndexOpen(index);
        sx_SetDeleted(round % 3 == 0 ? -1 : 0);
        sx_GoTop();
        for (int guard = 0; !sx_Eof() && guard < 100; ++guard) {
            for (const char* f : {"TIPOITEM", "NUMITEM", "MONTO"}) {
                sx_GetString(f);
                sx_GetDouble(f);
            }
            sx_Skip(1);
        }
        sx_Seek("EMP1");
        if (round % 5 == 0) sx_Pack();
        sx_Close();
    }
    EXPECT_GT(opened, 100) << "too few mutations open: the test would not reach the record reads";
}

// The installation's definitions make the parameter tables; a second run keeps what exists.
TEST_F(Xbase, CreateMissingTablesFromInstallDefinitions) {
    const QString source = QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/PAR");
    const QString par = env.root() + "/PAR";
    QString error;
    ASSERT_TRUE(createMissingTables(source, par, &error)) << error.toStdString();
    for (const char* name : {"PROTF22.DBF", "MSATB01.dbf", "PROPUSUA.dbf", "PROPU_01.idx", "USUARIOS.dbf"})
        EXPECT_TRUE(QFile::exists(par + "/" + name)) << name;
    const QJsonDocument doc = xbasetest::dbfread(
        par + "/PROPUSUA.dbf", "t = DBF(path)\nprint(json.dumps([t.field_names, len(t)]))\n");
    EXPECT_EQ(doc.array(),
              QJsonArray({QJsonArray({"USUARIO", "F29", "CER", "F22", "FUT", "P01", "P02"}), 0}));

    // User rights: the user name padded to 8 characters is sought through PROPU_01.
    ASSERT_TRUE(appendRecords(
        par + "/PROPUSUA.dbf",
        {{"PEDRO", "X", "X", "X", "X", "X", "X"}, {"ANA", " ", " ", " ", "X", " ", " "}}, &error));
    ASSERT_TRUE(createMissingTables(source, par, &error)) << error.toStdString();
    ASSERT_GE(sx_Use(par + "\\propusua.dbf", "APROPUSUA", OpenReadOnly, 2), 1);
    ASSERT_GE(sx_IndexOpen(par + "\\PROPU_01.idx"), 1);
    EXPECT_EQ(sx_Seek(QString("ANA").leftJustified(8, ' ', true)), -1);
    EXPECT_EQ(sx_GetString("F22"), " ");
    EXPECT_EQ(sx_GetString("Fut"), "X");
    EXPECT_EQ(sx_Seek(QString("PEDRITO_LARGO").leftJustified(8, ' ', true)), 0);

    // A malformed definition stops everything before anything is written.
    testsupport::writeFile(env.tempPath("defs/A.def"), "TABLE A.dbf\nFIELD CODIGO,C,4,0\n");
    testsupport::writeFile(env.tempPath("defs/B.def"), "TABLE B.dbf\nFIELD MONTO,X,4,0\n");
    EXPECT_FALSE(createMissingTables(env.tempPath("defs"), env.tempPath("out"), &error));
    EXPECT_TRUE(error.contains("B.def"));
    EXPECT_FALSE(QFile::exists(env.tempPath("out/A.dbf")));
}

// Writer errors: an existing table is never overwritten, a number that does not fit and a row of the
// wrong size leave the table as it was.
TEST_F(Xbase, WriterRefusesBadInput) {
    const QString file = path("w.dbf");
    makeTable(file, kItemFields, {kItemRows[0]});
    const QByteArray before = testsupport::readFile(file);
    QString error;
    EXPECT_FALSE(createTable(path("W.DBF"), kItemFields, &error));
    EXPECT_FALSE(appendRecords(file, {kItemRows[1], {"EMP1", "001", 1e15}}, &error));
    EXPECT_FALSE(appendRecords(file, {{"EMP1", "001"}}, &error));
    EXPECT_FALSE(createTable(path("x.dbf"), {{"1BAD", 'C', 4, 0}}, &error));
    EXPECT_FALSE(createTable(path("y.dbf"), {{"A", 'C', 4, 0}, {"a", 'N', 4, 0}}, &error));
    EXPECT_EQ(testsupport::readFile(file), before);
    EXPECT_FALSE(QFile::exists(path("x.dbf")));
}

// Text the code page lacks becomes "?"; values no reader could take back are refused, leaving the
// table as it was.
TEST_F(Xbase, WriterKeepsToWhatTheFormatCanHold) {
    const QList<FieldDef> fields = {{"NOMBRE", 'C', 20, 0}, {"MONTO", 'N', 12, 2}, {"FECHA", 'D', 8, 0}};
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        QVariantList row;
        bool accepted;
        const char* nombre;  // as dbfread reads it back
        const char* fecha;
    } cases[] = {
        {"text outside Windows-1252",
         {QString::fromUtf8("日本 € Ω ñ"), 1, QVariant()},
         true,
         "?? € ? ñ",
         "None"},
        {"regional date text", {"a", 1, "05-04-2022"}, true, "a", "2022-04-05"},
        {"stored date text", {"a", 1, "2022-04-05 00:00:00"}, true, "a", "2022-04-05"},
        {"blank date text", {"a", 1, "  "}, true, "a", "None"},
        {"NaN", {"a", std::numeric_limits<double>::quiet_NaN(), QVariant()}, false, "", ""},
        {"infinity", {"a", inf, QVariant()}, false, "", ""},
        {"minus infinity", {"a", -inf, QVariant()}, false, "", ""},
        {"date that does not exist", {"a", 1, "31-02-2022"}, false, "", ""},
        {"text that is no date", {"a", 1, "mañana"}, false, "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("t%1.dbf").arg(++n));
        makeTable(file, fields, {});
        QString error;
        EXPECT_EQ(appendRecords(file, {c.row}, &error), c.accepted) << error.toStdString();
        const QJsonDocument doc = xbasetest::dbfread(
            file, QStringLiteral("t = DBF(path, encoding='cp1252', char_decode_errors='strict')\n"
                                 "print(json.dumps([[r['NOMBRE'], str(r['FECHA'])] for r in t]))\n"));
        const QJsonArray rows = doc.array();
        if (!c.accepted) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(rows.size(), 0) << "nothing written";
            continue;
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].toArray()[0].toString(), QString::fromUtf8(c.nombre));
        EXPECT_EQ(rows[0].toArray()[1].toString(), c.fecha);
    }
}
