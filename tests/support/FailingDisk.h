#pragma once
// Disks that fail on purpose, to test that a failed write keeps the earlier file and says why.
//
//     testsupport::SmallDisk disk(env.tempPath("disco"), 256);
//     if (!disk.available()) GTEST_SKIP() << disk.why();
//     disk.fill();   // from now on no byte fits: ENOSPC
//
//     QString r = testsupport::inChildWithFileLimit(100, [] { ...; return QString(...); });
#include <QString>
#include <functional>

namespace testsupport {

// A tmpfs of `kilobytes` mounted on `folder` (made when missing) for the life of the object.
// available() is false when the machine does not allow the mount (not root, no mount rights).
class SmallDisk {
public:
    SmallDisk(const QString& folder, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool available() const { return mounted_; }
    QString why() const { return why_; }
    QString path() const { return folder_; }
    // Writes a filler file until the disk has no byte left; empty() removes it.
    void fill();
    void empty();
    // Mounts the disk again read-only: from now on every write fails with EROFS. False when it could not.
    bool makeReadOnly();

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
};

// Runs fn in a forked child whose files may not grow past limitBytes, with SIGXFSZ ignored so that
// such a write fails with EFBIG instead of ending the child. Answers the text fn returned, or a text
// beginning "child:" when the child did not end normally.
QString inChildWithFileLimit(long long limitBytes, const std::function<QString()>& fn);

}  // namespace testsupport
