#pragma once
// The one way the program writes a file. The new content goes to a hidden temporary file beside the
// target, unbuffered, every write checked; commit() flushes it to the disk, checks that, and only
// then renames it over the target. Until that rename the earlier file is untouched, so any failure
// (a full disk, a file-size limit, a folder that cannot be written) leaves it byte for byte as it
// was, and the writer hands back why, in words the user can read.
#include <QByteArray>
#include <QString>

namespace platform::files {

// The reason a file operation failed, for the user: "No queda espacio en el disco" for a full disk
// or quota, a Spanish text for the other usual causes, the system's own text otherwise; followed by
// ": " and the path.
QString failureText(int systemError, const QString& path);

class FileWriter {
public:
    // path in any form the program builds (see nativePath). Nothing is touched until open().
    explicit FileWriter(const QString& path);
    // A temporary file that was not committed is removed.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The permissions a new file gets when the target does not exist yet (a copy keeps its
    // source's); by default those of any new file. Called before open().
    void setNewFileMode(unsigned mode) { newMode_ = int(mode & 07777); }
    // Creates the temporary file beside the target (the target's folder must exist). A target that
    // exists gives its permissions to the new file.
    bool open();
    // Writes every byte or fails; after a failure every later call fails too.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Flushes the temporary file to the disk and closes it: it is whole from then on and may be read
    // and checked at temporaryPath() before it replaces the target.
    bool finish();
    // finish() when not done yet, then renames the temporary file over the target. False (the earlier
    // file kept, the temporary file removed) when any step fails.
    bool commit();
    // Removes the temporary file; the target is left as it was.
    void cancel();

    QString targetPath() const { return target_; }        // native
    QString temporaryPath() const { return temporary_; }  // native; empty before open()
    // Why the writer failed (failureText), empty while nothing failed.
    QString errorString() const { return error_; }
    int systemError() const { return errno_; }

private:
    bool fail(int systemError);
    void closeAndRemove();

    QString target_;
    QString temporary_;
    int fd_ = -1;
    int newMode_ = -1;
    int errno_ = 0;
    QString error_;
};

// Removes the temporary files that writers of `target` left beside it when their program was killed
// before commit() or cancel() (hidden, named after the target). Only for a target that no other writer
// can be writing meanwhile (its caller holds the lock that keeps others out): a live writer's temporary
// file would go too.
void removeAbandonedTemporaries(const QString& target);

// A hidden folder of its own beside a target file, for the pieces the target is made from (the parts
// a PDF is joined from), so that the target's folder shows nothing half made. The folder goes with
// everything in it when the object ends, however the work ended. One left behind by a program that was
// killed is removed by the next one opened beside the same target: each holds a lock on its folder while
// it lives, and a folder whose lock can be taken has no owner any more.
class TemporaryFolder {
public:
    // target in any form the program builds; nothing is touched until open().
    explicit TemporaryFolder(const QString& target);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes the folder in the target's folder (which must exist). False with errorString() when it
    // cannot be made.
    bool open();
    QString path() const { return path_; }  // native; empty before open()
    QString errorString() const { return error_; }

private:
    QString target_;
    QString path_;
    QString error_;
    int lock_ = -1;
};

// Removes the folders that TemporaryFolders of `target` left beside it when their program was killed,
// as TemporaryFolder::open does first: a folder still in use stays, and a link by such a name goes as a
// link, what it points to untouched. For a target now written without pieces, whose earlier runs made
// them.
void removeAbandonedTemporaryFolders(const QString& target);

// Writes the whole file through a FileWriter. False (with the reason in *error) on any failure; the
// earlier file is then unchanged.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace platform::files
