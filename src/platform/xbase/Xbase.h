#pragma once
// The xBase engine calls the program makes, by their exported names, over real DBF files.
//
// Work areas are numbered from 1; the last opened or selected area is the current one, and every call
// without an area acts on it. An index file (.idx or .cdx) names the key expression of one order, in our
// own small text format; the order itself is built in memory when the index is opened and again after
// a pack or a reindex. Open mode 2 (exclusive) holds an open-file-description write lock on the table
// and open mode 1 (read-only) a read lock, so each refuses the other, in another process as in this one,
// until the area is closed or the holder dies. Nothing is written to a table opened read-only.
//
// A failing call records its description (lastError). While the error hook is switched on, the failure
// is also raised: takeRaisedError() hands it to the caller that trapped it.
#include <QString>

namespace platform::xbase {

enum OpenMode : int { OpenReadOnly = 1, OpenExclusive = 2 };

// Opens a table; returns the new work area (1 or more, and it becomes current), or 0 when the table
// cannot be opened (missing, held by another open, corrupt, unknown mode). The driver is not used: every
// table is read as dBase III / FoxPro.
int sx_Use(const QString& path, const QString& alias, int openMode, int driver);
// Makes an area current; returns the area that was current. An area that is not open leaves no
// current area.
int sx_Select(int area);
void sx_Close();     // closes the current area (its lock goes); no area is current afterwards
void sx_CloseAll();  // closes every area
// Closes every area but one (0 or an area that is not open: every area); the kept area stays open
// and holds its lock. No area is current afterwards.
void closeAllExcept(int keep);
// Whether another open holds the table (an exclusive or read-only open, here or in another process):
// its lock is tried and given back at once. A missing or unreadable file is not held.
bool tableInUse(const QString& path);
// The area open under this alias (compared without regard to case), 0 when none.
int sx_WorkArea(const QString& alias);
// Opens an index on the current table and makes it the controlling order; returns its handle (1 or
// more), or 0 when the file is missing, not ours, or names a field the table lacks.
int sx_IndexOpen(const QString& path);
// Makes an index the controlling order (0 = record order), keeping the current record; returns the
// previous order.
int sx_SetOrder(int handle);
// Nonzero: records marked deleted are hidden from positioning, seeking and skipping in the current area.
void sx_SetDeleted(int hide);
void sx_GoTop();
void sx_Skip(int count);  // moves by count visible records; past the last one is the end
int sx_Eof();             // -1 when there is no current record, else 0
long sx_RecNo();          // the current record's number in the file (from 1), 0 when there is none
// Positions on the first record (in the controlling order) whose key begins with the text and returns
// -1; otherwise goes to the end and returns 0.
int sx_Seek(const QString& key);
// The field's text as stored, padded to its width ("" for an unknown field; blanks at the end).
QString sx_GetString(const QString& field);
double sx_GetDouble(const QString& field);  // the field's number (0 when blank)
void sx_Delete();                           // marks the current record deleted
// Removes the deleted records of the current table (exclusive open only), rebuilds its orders and goes
// to the first record.
void sx_Pack();
void sx_Reindex();  // rebuilds the orders of the current table
// -1 switches the error hook on (failures are raised to the caller), 0 switches it off.
void sx_SetErrorHook(int on);

int currentArea();    // the current work area, 0 when none
QString lastError();  // description of the last failure
// True, with its description, when a call failed while the hook was on; the error is then cleared.
// Switching the hook on also clears it.
bool takeRaisedError(QString* description = nullptr);

// Back to the run's start: every area closed, no error kept, the hook off.
void reiniciarXbase();

}  // namespace platform::xbase
