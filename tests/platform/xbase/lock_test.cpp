#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "XbaseTestSupport.h"
#include "support/TestEnv.h"

using namespace platform::xbase;

namespace xbase_lock_test {

// A second process that opens the table in a mode, reports its work area through a pipe, then waits
// for 'c' (close the area and report again) or for its end.
class Holder {
public:
    Holder(const QString& path, int mode) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            const char area = char(sx_Use(path, "PROTF22A", mode, 2));
            (void)!::write(up[1], &area, 1);
            char command = 0;
            while (::read(down[0], &command, 1) == 1) {
                if (command == 'c') {
                    sx_Close();
                    (void)!::write(up[1], "c", 1);
                }
            }
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        from_ = up[0];
        to_ = down[1];
        char area = 0;
        if (::read(from_, &area, 1) == 1) area_ = area;
    }
    ~Holder() {
        if (pid_ > 0) {
            ::close(to_);  // the child leaves when its pipe closes
            ::waitpid(pid_, nullptr, 0);
        }
        if (from_ >= 0) ::close(from_);
    }
    int area() const { return area_; }
    bool closeArea() {
        char reply = 0;
        return ::write(to_, "c", 1) == 1 && ::read(from_, &reply, 1) == 1 && reply == 'c';
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
        ::close(to_);
    }

private:
    pid_t pid_ = -1;
    int from_ = -1, to_ = -1, area_ = -1;
};

class XbaseLock : public ::testing::Test {
protected:
    void SetUp() override { xbasetest::makeTable(file, {{"MARCA", 'C', 1, 0}}, {}); }
    void TearDown() override { sx_CloseAll(); }
    bool opens(int mode) {
        const int area = sx_Use(file, "PROTF22A", mode, 2);
        if (area > 0) sx_Close();
        return area > 0;
    }
    testsupport::TestEnv env;
    QString file = env.tempPath("PROTF22.DBF");
};

}  // namespace xbase_lock_test

using xbase_lock_test::Holder;
using xbase_lock_test::XbaseLock;

// Exclusive (2) and read-only (1) opens refuse each other; two read-only opens share the table. The
// same holds for a second open in this process.
TEST_F(XbaseLock, ModesRefuseEachOther) {
    struct Case {
        int held, wanted;
        bool opens;
    };
    const Case cases[] = {{OpenExclusive, OpenExclusive, false},
                          {OpenExclusive, OpenReadOnly, false},
                          {OpenReadOnly, OpenExclusive, false},
                          {OpenReadOnly, OpenReadOnly, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " then " << c.wanted);
        {
            Holder other(file, c.held);
            ASSERT_GE(other.area(), 1);
            EXPECT_EQ(opens(c.wanted), c.opens);
        }
        const int mine = sx_Use(file, "PROTF22A", c.held, 2);
        ASSERT_GE(mine, 1);
        EXPECT_EQ(opens(c.wanted), c.opens);
        {
            Holder other(file, c.wanted);
            EXPECT_EQ(other.area() >= 1, c.opens);
        }
        sx_Select(mine);
        sx_Close();
    }
}

// Whether a table is held is told without taking it; a close of every area can spare one, which keeps
// its lock.
TEST_F(XbaseLock, InUseIsToldAndOneAreaCanOutliveTheCloseOfAll) {
    EXPECT_FALSE(tableInUse(file));
    EXPECT_FALSE(tableInUse(env.tempPath("missing.dbf")));
    {
        Holder other(file, OpenReadOnly);
        ASSERT_GE(other.area(), 1);
        EXPECT_TRUE(tableInUse(file));
    }
    EXPECT_FALSE(tableInUse(file));
    const QString otra = env.tempPath("OTRA.DBF");
    xbasetest::makeTable(otra, {{"MARCA", 'C', 1, 0}}, {});
    const int bloqueo = sx_Use(file, "PROTF22A", OpenExclusive, 2);
    ASSERT_GE(sx_Use(otra, "OTRA", OpenExclusive, 2), 1);
    EXPECT_TRUE(tableInUse(file));
    EXPECT_EQ(sx_WorkArea("protf22a"), bloqueo);
    EXPECT_EQ(sx_WorkArea("NADA"), 0);
    closeAllExcept(bloqueo);
    EXPECT_EQ(currentArea(), 0);
    EXPECT_TRUE(tableInUse(file));
    EXPECT_FALSE(tableInUse(otra));
    closeAllExcept(0);
    EXPECT_FALSE(tableInUse(file));
}

// The lock goes when the holder closes its area, and when the holder dies.
TEST_F(XbaseLock, ReleasedOnCloseAndOnHolderDeath) {
    {
        Holder other(file, OpenExclusive);
        ASSERT_GE(other.area(), 1);
        EXPECT_FALSE(opens(OpenExclusive));
        ASSERT_TRUE(other.closeArea());
        EXPECT_TRUE(opens(OpenExclusive));
    }
    Holder other(file, OpenExclusive);
    ASSERT_GE(other.area(), 1);
    EXPECT_FALSE(opens(OpenReadOnly));
    other.kill();
    EXPECT_TRUE(opens(OpenExclusive));
}
