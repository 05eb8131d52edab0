#pragma once
// Paths as the program builds them (backslashes, "..", any letter case) and the few file operations
// it needs. Every file access of the program goes through nativePath(), so names that differ only in
// case (RUTS/Ruts, .DBF/.dbf) reach one file, as they did on the platform the data comes from.
#include <QString>
#include <QStringList>

namespace platform::files {

// Turns a Windows-style path into a native one: "\" becomes "/", "." and ".." are folded, and each
// component that exists is replaced by its spelling on disk when it differs only in case. Components
// that do not exist keep the spelling given (a new file gets the name the program gives it).
QString nativePath(const QString& path);

bool fileExists(const QString& path);    // an ordinary file
bool folderExists(const QString& path);  // a folder
// The first folder on the way from `base` down to `path` that leads outside `base`: a symbolic link to
// a place that is not below `base` (or to nothing there). Folders of the way that do not exist yet end
// the walk. Empty when the whole way stays inside, or `path` is not below `base`. Any form the program
// builds; the answer is native. Whatever such a folder holds is not the program's to write or delete.
QString folderLeadingOutside(const QString& base, const QString& path);
// Creates one folder (its parent must exist), like MkDir. False when it cannot be made.
bool makeFolder(const QString& path);
// Creates a folder and every missing parent.
bool makeFolders(const QString& path);
// Bare names of the ordinary, non-hidden files of a folder, sorted without regard to case.
QStringList listFiles(const QString& folder);
// A database that SQLite holds open in this process is never opened by a descriptor of our own: closing
// that descriptor would drop every lock the process holds on the file (POSIX locks belong to the
// process, not to the descriptor), and the next program to close the database would take it for unused
// and remove its log, with what this process writes after. The database layer (its connections register
// it) copies such a file through SQLite: given the source and a new, empty file, it answers NotOpen when
// no connection of this process holds the source (the file is then copied byte for byte), else Copied
// with the committed rows in the new file, or Failed with *error.
enum class OpenDatabaseCopy { NotOpen, Copied, Failed };
using OpenDatabaseCopier = OpenDatabaseCopy (*)(const QString& from, const QString& to, QString* error);
void setOpenDatabaseCopier(OpenDatabaseCopier copier);
// Copies one file through a FileWriter: an existing target is replaced only by a whole copy. With
// overwrite false an existing target is kept and the call answers true. A database open in this
// process is copied through SQLite (see setOpenDatabaseCopier). On failure *error (when given) says why.
bool copyFile(const QString& from, const QString& to, bool overwrite, QString* error = nullptr);
// Copies every listed file of a folder into an existing folder, skipping SQLite's "-wal", "-shm"
// and "-journal" side files; returns the number of files copied, or -1 when either folder is
// missing or a copy fails (the files copied before stay).
int copyFolderFiles(const QString& from, const QString& to, bool overwrite);
// Copies into the folder `to` every listed file of the folder `from` whose name `to` lacks (names
// compared without regard to case; a file already there is never replaced; SQLite's side files are
// skipped), all or nothing. The copies
// are made in a new folder beside `to`, put on the disk by one flush for them all, and only then take
// their place: the whole folder by one rename when `to` is missing or empty, else each file by a link
// that never replaces. Each folder is listed once, however many files it holds. Every copy gets
// `fileMode`. `to`'s parent must exist. Answers the number of files copied, or -1 when something
// failed: `to` is then as it was, nothing of the copies stays, and *error says why.
int copyMissingFiles(const QString& from, const QString& to, unsigned fileMode, QString* error = nullptr);
bool removeFile(const QString& path);
// Replaces the listed files of the folder `to` by copies of the listed files of the folders `from`,
// all or nothing: the copies are made in a new folder beside `to` (a file that an earlier folder of
// `from` gave is kept; SQLite's side files are skipped), which takes the place of `to` only when
// every copy succeeded. What the list does not show in `to` (hidden files, subfolders) moves into the
// new folder. `to` is made when missing. On failure `to` is left as it was and *error says why.
bool replaceFolderFiles(const QStringList& from, const QString& to, QString* error = nullptr);
// Brings back the folder `to` after a replace cut short (the program killed part way): a lone
// `to.anterior` becomes `to` again, and so does one beside an empty `to` (a replace never leaves its new
// folder empty); beside a `to` that holds files, what only `to.anterior` holds (hidden files,
// subfolders) moves into `to` and it goes. A `to.anterior` that is a symbolic link goes as a link,
// nothing it points to read or touched. True when nothing is left over; false, with *error saying why
// and the leftover kept, otherwise. replaceFolderFiles runs it first; an opening of such a folder runs
// it before anything looks at or makes `to`. A leftover `to.nuevo` that is a link is likewise removed
// as a link by replaceFolderFiles and copyMissingFiles.
bool recoverReplacedFolder(const QString& to, QString* error = nullptr);

// The "Windows folder" and the "system folder" are one directory: $QNF22_WINDIR, default
// ~/.config/qnf22. It holds Kestrim.ini and QUILLON.INI.
QString windowsFolder();
QString systemFolder();
// The installation root R: $QNF22_ROOT, else Key1 of section Key of Kestrim.ini in the Windows folder,
// else ~/.local/share/qnf22. Native form, no trailing separator.
QString installRoot();
// The program's folder (App.Path): R/BIN, whatever folder the executable runs from.
QString programFolder();

}  // namespace platform::files
