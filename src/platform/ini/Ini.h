#pragma once
// The Windows profile (INI) calls with their Windows semantics: sections and keys matched without
// regard to case, defaults, the caller's buffer size (a buffer of n keeps n - 1 characters), quotes
// around a value removed, blanks around keys and values trimmed, comments and unrelated lines kept on
// write, the file created on first write (its folder is not), Windows-1252 bytes and CRLF line ends.
// Paths may be given in Windows form; they go through platform::files::nativePath. A bare file name
// (no folder) means that file in the Windows folder. Lines starting with ";" are comments.
#include <QString>
#include <QStringList>

namespace platform::ini {

// GetPrivateProfileString: the value of key in section, or def when the file, section or key is
// missing; cut to bufferSize - 1 characters.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& def,
                                int bufferSize, const QString& file);
// GetPrivateProfileInt: the leading decimal number of the value (optional sign); def when the key is
// missing or its value empty, 0 when the value does not start with a number.
int GetPrivateProfileInt(const QString& section, const QString& key, int def, const QString& file);
// WritePrivateProfileString: sets key = value in section (adding section and key when missing).
// A null key removes the whole section; a null value removes the key. False when the file cannot
// be written (for example its folder does not exist).
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);
// Why the last write of this thread failed, for the user (platform::files::failureText: "No queda
// espacio en el disco: <path>"...); empty after a write that succeeded. A failed write leaves the
// file as it was.
QString lastWriteError();
// The names of the keys of a section, in file order (GetPrivateProfileSection's keys).
QStringList sectionKeys(const QString& section, const QString& file);
// The names of the sections, in file order (GetPrivateProfileSectionNames).
QStringList sectionNames(const QString& file);
// Adds to the file `to` every key of `from` that `to` lacks (and its section when missing), with the
// value exactly as written in `from`; a key that `to` holds keeps its value. `to` is created as a copy
// of `from` (comments included) when missing. False when `from` cannot be read or `to` written.
bool mergeMissingKeys(const QString& from, const QString& to);

}  // namespace platform::ini
