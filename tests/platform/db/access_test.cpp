// Databases the user cannot write, and copies of databases still open.
#include <grp.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "DbFixture.h"
#include "platform/files/Files.h"

namespace dbtest {

namespace access_detail {

struct ReadOnlyCase {
    const char* name;
    mode_t fileMode;
    mode_t folderMode;
    bool walMode;  // the file was left in WAL mode by an earlier writable open
    bool readOnly;
};

// Opens, reads and writes the database as the current user; answers what happened, one word each:
// "open|<rows>|<write: ok or the error number>|<whether the description says read-only>".
std::string tryDatabase(const QString& path) {
    platform::db::Connection c;
    if (!c.open(path)) return "closed:" + c.errorDescription().toStdString();
    const platform::db::Recordset rs = c.query("SELECT count(*) FROM t");
    const std::string rows = rs.isOpen() ? rs.field(0).toString().toStdString() : "error";
    const long long n = c.execute("INSERT INTO t VALUES ('nuevo')");
    const std::string write = n == 1 ? "ok" : std::to_string(c.errorNumber());
    const bool says = c.errorDescription().contains(QString::fromUtf8("sólo lectura"));
    return "open|" + rows + "|" + write + "|" + (says ? "read-only" : "-");
}

}  // namespace access_detail

TEST_F(DbFixture, ADatabaseTheUserCannotWriteOpensReadOnly) {
    using access_detail::ReadOnlyCase;
    const ReadOnlyCase cases[] = {
        {"file without write permission", 0444, 0777, false, true},
        {"folder without write permission", 0666, 0755, false, true},
        {"WAL file in a folder without write permission", 0666, 0755, true, true},
        {"file and folder writable", 0666, 0777, false, false},
    };
    // Root writes anything: the opens are tried as an ordinary user, in a child when the test is root.
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && !nobody) GTEST_SKIP() << "running as root and there is no user 'nobody' to become";

    QStringList paths;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ReadOnlyCase& c = cases[i];
        const QString folder = env.tempPath(QStringLiteral("ro%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/FORM2222.mdb";
        ASSERT_TRUE(platform::db::createDatabase(
            path, {"CREATE TABLE t (v TEXT COLLATE NOCASE)", "INSERT INTO t VALUES ('a'), ('b')"}));
        if (c.walMode) {
            platform::db::Connection w;
            ASSERT_TRUE(w.open(path));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.fileMode), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
        paths << path;
    }
    ASSERT_EQ(::chmod(QFile::encodeName(env.tempPath("")).constData(), 0755), 0);

    std::vector<std::string> results;
    if (geteuid() != 0) {
        for (const QString& p : paths) results.push_back(access_detail::tryDatabase(p));
    } else {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                ::setuid(nobody->pw_uid) != 0)
                ::_exit(3);
            std::string out;
            for (const QString& p : paths) out += access_detail::tryDatabase(p) + "\n";
            const bool written = ::write(fds[1], out.data(), out.size()) == ssize_t(out.size());
            ::_exit(written ? 0 : 4);
        }
        ::close(fds[1]);
        std::string all;
        char buffer[512];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) all.append(buffer, size_t(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "could not become 'nobody'";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with " << status;
        for (const QString& line : QString::fromStdString(all).split('\n', Qt::SkipEmptyParts))
            results.push_back(line.toStdString());
    }
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string expected =
            cases[i].readOnly ? "open|2|" + std::to_string(SQLITE_READONLY) + "|read-only" : "open|2|ok|-";
        EXPECT_EQ(results[i], expected);
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        ::chmod(QFile::encodeName(env.tempPath(QStringLiteral("ro%1").arg(i))).constData(), 0777);
}

TEST_F(DbFixture, ACopyOfAnOpenDatabaseHoldsItsLatestRows) {
    struct Case {
        const char* name;
        // Copies the source folder's database; answers the copy's path, or "" on failure.
        std::function<QString(const QString& from, const QString& to)> copy;
    } cases[] = {
        {"copyFile",
         [](const QString& from, const QString& to) {
             return platform::files::copyFile(from + "/FORM2222.mdb", to + "/copia.mdb", true)
                        ? to + "/copia.mdb"
                        : QString();
         }},
        {"copyFolderFiles",
         [](const QString& from, const QString& to) {
             return platform::files::copyFolderFiles(from, to, true) == 1 ? to + "/FORM2222.mdb" : QString();
         }},
        {"replaceDatabase",
         [](const QString& from, const QString& to) {
             const QString target = to + "/destino.mdb";
             platform::db::createDatabase(target, {"CREATE TABLE t (v TEXT)"});
             return platform::db::replaceDatabase(target, from + "/FORM2222.mdb") ? target : QString();
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString from = env.tempPath(QStringLiteral("origen%1").arg(++n));
        const QString to = env.tempPath(QStringLiteral("copia%1").arg(n));
        ASSERT_TRUE(QDir().mkpath(from) && QDir().mkpath(to));
        ASSERT_TRUE(platform::db::createDatabase(from + "/FORM2222.mdb", {"CREATE TABLE t (v INTEGER)"}));
        platform::db::Connection source;
        ASSERT_TRUE(source.open(from + "/FORM2222.mdb"));
        for (int i = 1; i <= 10; ++i) ASSERT_EQ(source.execute("INSERT INTO t VALUES (?)", {i}), 1);
        const QString copy = c.copy(from, to);
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_FALSE(QFile::exists(copy + "-wal"));
        platform::db::Connection reader;
        ASSERT_TRUE(reader.open(copy)) << reader.errorDescription().toStdString();
        const platform::db::Recordset rs = reader.query("SELECT count(*), sum(v) FROM t");
        ASSERT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.field(0).toInt(), 10);
        EXPECT_EQ(rs.field(1).toInt(), 55);
        EXPECT_TRUE(source.isOpen() || QString(c.name) == "replaceDatabase");
    }
}

}  // namespace dbtest
