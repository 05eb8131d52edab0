/*
 * Keeps open DBF tables as numbered work areas and runs cursor calls on them. sx_Use locks a
 * table, reads it whole into memory and makes its area current; later calls reach that area
 * through the shared Engine, so a table must be opened or selected first. Moving changes pos, a
 * place in the controlling order, and recordAt turns it into a record number for reading the data.
 * Orders live in memory, so sx_Pack builds them again once records have shifted. sx_Delete and
 * sx_Pack write records to disk before changing them in memory. Failures are reported through
 * fail().
 */
#include "platform/xbase/Xbase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "platform/xbase/Dbf.h"
#include "platform/xbase/Index.h"

namespace platform::xbase {

namespace engine_detail {

// A file descriptor closed with its owner; closing it releases the open-file-description lock.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Copying is ruled out because two owners would close the same descriptor, and the first close
    // would drop the lock under the second.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_ = -1;
};

// One index order: the record numbers (0-based) sorted by key, ties in record order.
struct Order {
    QString path;
    KeyExpression key;
    std::vector<int> records;
    std::vector<QByteArray> keys;  // parallel to records
    // The inverse of records: keys C, A, B in file order give records {1, 2, 0} and positions {2,
    // 0, 1}. Both must be rebuilt together.
    std::vector<int> positions;    // record number -> position in this order
};

// One open table with its cursor. Destroying it closes the file and so releases the lock; the
// orders go with it.
struct WorkArea {
    std::unique_ptr<FileHandle> file;
    QString path;
    QString alias;
    int mode = 0;
    QByteArray data;  // the whole file, kept in step with the disk
    DbfLayout layout;
    QHash<QString, int> fieldByName;  // upper-case name -> field index
    std::vector<std::unique_ptr<Order>> orders;
    int order = 0;   // 0 = record order, else 1-based index into orders
    qint64 pos = 0;  // position in the controlling order; == recordCount at the end
    bool hideDeleted = false;

    qint64 count() const { return layout.recordCount; }
    const char* record(qint64 recno) const {
        return data.constData() + layout.headerLength + recno * layout.recordLength;
    }
    bool deleted(qint64 recno) const { return *record(recno) == '*'; }
    // Expects p below count(): the end position has no record behind it, so callers test for the
    // end first.
    qint64 recordAt(qint64 p) const { return order == 0 ? p : orders[size_t(order - 1)]->records[size_t(p)]; }
    qint64 positionOf(qint64 recno) const {
        return order == 0 ? recno : orders[size_t(order - 1)]->positions[size_t(recno)];
    }
    // Moves forward from pos to the first visible record (or the end).
    void settleForward() {
        while (pos < count() && hideDeleted && deleted(recordAt(pos))) ++pos;
    }
};

struct Engine {
    std::map<int, std::unique_ptr<WorkArea>> areas;
    int current = 0;
    bool hook = false;
    QString lastError;
    bool raised = false;
    QString raisedText;
};

// Areas 1 to 250 can be open together; sx_Use hands out the lowest free number, so a closed area's
// number is used again.
constexpr int kMaxAreas = 250;

// Built on first use and shared by every call. No mutex is taken, so the calls belong on one
// thread.
Engine& engine() {
    static Engine e;
    return e;
}

// Records the failure and returns normally; nothing is thrown, so each caller must still return
// its own failure value. With the hook on, a second failure before takeRaisedError replaces the
// text of the first.
void fail(const QString& text) {
    Engine& e = engine();
    e.lastError = text;
    if (e.hook) {
        e.raised = true;
        e.raisedText = text;
    }
}

// Finds the current area or reports a failure that names the calling function. The pointer is good
// until that area is closed.
WorkArea* currentArea(const char* call) {
    Engine& e = engine();
    auto it = e.areas.find(e.current);
    if (it == e.areas.end()) {
        fail(QStringLiteral("%1: no hay una tabla abierta en el área de trabajo actual")
                 .arg(QLatin1String(call)));
        return nullptr;
    }
    return it->second.get();
}

// Joins the key fields at their full stored width, padding included. Fields 4 and 6 bytes wide
// always give a 10-byte key, so the second field starts at byte 4 in every key and plain byte
// comparison sorts field by field.
QByteArray recordKey(const WorkArea& a, const KeyExpression& key, qint64 recno) {
    QByteArray k;
    k.reserve(key.length);
    const char* r = a.record(recno);
    for (int f : key.fields) k.append(r + a.layout.offsets[f], a.layout.fields[f].length);
    return k;
}

void buildOrder(const WorkArea& a, Order& o) {
    const qint64 n = a.count();
    std::vector<QByteArray> keys(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i) keys[size_t(i)] = recordKey(a, o.key, i);
    o.records.resize(size_t(n));
    for (qint64 i = 0; i < n; ++i) o.records[size_t(i)] = int(i);
    // The sort is stable and starts from file order, so records with equal keys stay in file order
    // and sx_Seek meets the earliest one first.
    std::stable_sort(o.records.begin(), o.records.end(),
                     [&](int x, int y) { return keys[size_t(x)] < keys[size_t(y)]; });
    o.keys.resize(size_t(n));
    o.positions.resize(size_t(n));
    for (qint64 p = 0; p < n; ++p) {
        const int r = o.records[size_t(p)];
        // Each key is moved out just once, because records holds every record number exactly once.
        o.keys[size_t(p)] = std::move(keys[size_t(r)]);
        o.positions[size_t(r)] = int(p);
    }
}

void rebuildOrders(WorkArea& a) {
    for (auto& o : a.orders) buildOrder(a, *o);
}

// Writes at an absolute offset without using the descriptor's file position. Fewer bytes written
// than asked for counts as a failure.
bool writeAt(WorkArea& a, qint64 offset, const char* bytes, qint64 length) {
    if (::pwrite(a.file->get(), bytes, size_t(length), off_t(offset)) != length) {
        fail(QStringLiteral("Error escribiendo '%1': %2")
                 .arg(a.path, QString::fromLocal8Bit(strerror(errno))));
        return false;
    }
    return true;
}

bool writable(WorkArea& a, const char* call) {
    if (a.mode == OpenExclusive) return true;
    fail(QStringLiteral("%1: la tabla '%2' está abierta sólo para lectura").arg(QLatin1String(call), a.path));
    return false;
}

// Looks the name up trimmed and in upper case, so " rut " finds RUT. The failure text keeps the
// name as the caller gave it.
int fieldIndex(const WorkArea& a, const QString& name, const char* call) {
    const int i = a.fieldByName.value(name.trimmed().toUpper(), -1);
    if (i < 0)
        fail(QStringLiteral("%1: campo '%2' no existe en '%3'").arg(QLatin1String(call), name, a.path));
    return i;
}

}  // namespace engine_detail

using namespace engine_detail;

int sx_Use(const QString& path, const QString& alias, int openMode, int /*driver*/) {
    Engine& e = engine();
    // Cleared before anything can fail, so after a failed open no area is current and later calls
    // cannot act on the previously selected table by mistake.
    e.current = 0;
    if (openMode != OpenReadOnly && openMode != OpenExclusive) {
        fail(QStringLiteral("Modo de apertura no válido: %1").arg(openMode));
        return 0;
    }
    int area = 1;
    while (area <= kMaxAreas && e.areas.count(area)) ++area;
    if (area > kMaxAreas) {
        fail(QStringLiteral("No quedan áreas de trabajo libres"));
        return 0;
    }
    const QString native = resolvePath(path);
    const QByteArray encoded = QFile::encodeName(native);
    const int fd = ::open(encoded.constData(), (openMode == OpenExclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) {
        fail(QStringLiteral("Error abriendo '%1': %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
        return 0;
    }
    auto a = std::make_unique<WorkArea>();
    // From here the area owns the descriptor, so every early return below closes it and drops any
    // lock already taken.
    a->file = std::make_unique<FileHandle>(fd);
    // Zeroed fields matter: a start and length of 0 cover the whole file however long it grows,
    // and open-file-description locks require l_pid to be 0.
    struct flock lock {};
    lock.l_type = openMode == OpenExclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    // Does not wait: a conflicting lock fails at once. It is taken before the size and contents
    // are read, so another user of these locks cannot change the table between those steps.
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        fail(QStringLiteral("Error abriendo '%1': la tabla está en uso").arg(path));
        return 0;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fail(QStringLiteral("Error abriendo '%1': no es un archivo").arg(path));
        return 0;
    }
    a->data.resize(qsizetype(st.st_size));
    qint64 done = 0;
    // pread may return less than was asked for, so reading goes on until the size from fstat is
    // reached. Getting 0 bytes early means the file became shorter, and that fails too.
    while (done < st.st_size) {
        const ssize_t n = ::pread(fd, a->data.data() + done, size_t(st.st_size - done), off_t(done));
        if (n <= 0) {
            fail(QStringLiteral("Error leyendo '%1'").arg(path));
            return 0;
        }
        done += n;
    }
    QString error;
    if (!parseDbf(a->data, &a->layout, &error)) {
        fail(QStringLiteral("Error abriendo '%1': %2").arg(path, error));
        return 0;
    }
    for (int i = 0; i < a->layout.fields.size(); ++i) a->fieldByName.insert(a->layout.fields[i].name, i);
    a->path = native;
    a->alias = alias;
    a->mode = openMode;
    // The area is registered after everything has succeeded, so a half-opened table never appears
    // in the map.
    e.areas[area] = std::move(a);
    e.current = area;
    return area;
}

int sx_Select(int area) {
    Engine& e = engine();
    const int previous = e.current;
    e.current = e.areas.count(area) ? area : 0;
    return previous;
}

void sx_Close() {
    Engine& e = engine();
    e.areas.erase(e.current);
    e.current = 0;
}

void sx_CloseAll() {
    Engine& e = engine();
    e.areas.clear();
    e.current = 0;
}

// erase returns the next iterator, which keeps the loop valid while areas are being removed.
void closeAllExcept(int keep) {
    Engine& e = engine();
    for (auto it = e.areas.begin(); it != e.areas.end();)
        it = it->first == keep ? std::next(it) : e.areas.erase(it);
    e.current = 0;
}

// F_OFD_GETLK asks whether a write lock could be placed and places none; l_type comes back as
// F_UNLCK when nothing conflicts. The fresh open has its own file description, so a lock held by
// one of this process's own areas shows up as well.
bool tableInUse(const QString& path) {
    const int fd = ::open(QFile::encodeName(resolvePath(path)).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    FileHandle closer(fd);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

int sx_WorkArea(const QString& alias) {
    for (const auto& [area, a] : engine().areas)
        if (a->alias.compare(alias, Qt::CaseInsensitive) == 0) return area;
    return 0;
}

// Opening a path that is already open in this area selects the existing order and returns its
// handle. Orders are appended and never removed while the area is open, so a handle stays valid
// until the table is closed.
int sx_IndexOpen(const QString& path) {
    WorkArea* a = currentArea("sx_IndexOpen");
    if (!a) return 0;
    const QString native = resolvePath(path);
    for (size_t i = 0; i < a->orders.size(); ++i)
        if (a->orders[i]->path == native) {
            sx_SetOrder(int(i) + 1);
            return int(i) + 1;
        }
    QFile f(native);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Error abriendo el índice '%1'").arg(path));
        return 0;
    }
    QString expression, error;
    auto o = std::make_unique<Order>();
    if (!parseIndexFile(f.read(64 * 1024), &expression, &error) ||
        !compileKey(expression, a->layout, &o->key, &error)) {
        fail(QStringLiteral("Error abriendo el índice '%1': %2").arg(path, error));
        return 0;
    }
    o->path = native;
    buildOrder(*a, *o);
    a->orders.push_back(std::move(o));
    const int handle = int(a->orders.size());
    sx_SetOrder(handle);
    return handle;
}

int sx_SetOrder(int handle) {
    WorkArea* a = currentArea("sx_SetOrder");
    if (!a) return 0;
    const int previous = a->order;
    if (handle < 0 || handle > int(a->orders.size())) {
        fail(QStringLiteral("sx_SetOrder: orden %1 no existe").arg(handle));
        return previous;
    }
    // The position is translated through the record number so the same record stays current.
    // Standing on record 0, a change from record order to an order with records {1, 2, 0} moves
    // pos from 0 to 2. The end position equals count() in every order and needs no translation.
    if (a->pos < a->count()) {
        const qint64 recno = a->recordAt(a->pos);
        a->order = handle;
        a->pos = a->positionOf(recno);
    } else {
        a->order = handle;
    }
    return previous;
}

// Does not move the cursor: a deleted current record stays current until the next positioning
// call.
void sx_SetDeleted(int hide) {
    if (WorkArea* a = currentArea("sx_SetDeleted")) a->hideDeleted = hide != 0;
}

void sx_GoTop() {
    if (WorkArea* a = currentArea("sx_GoTop")) {
        a->pos = 0;
        a->settleForward();
    }
}

void sx_Skip(int count) {
    WorkArea* a = currentArea("sx_Skip");
    if (!a) return;
    if (count >= 0) {
        // Each step lands on a visible record. From position 0 with position 1 deleted and hidden,
        // sx_Skip(1) goes to 1 and settles on 2.
        for (int i = 0; i < count && a->pos < a->count(); ++i) {
            ++a->pos;
            a->settleForward();
        }
        return;
    }
    // Backwards: stop on the first visible record.
    for (int i = 0; i < -count; ++i) {
        // From the end of a 5-record table this starts at position 4. When no visible record lies
        // before the cursor, pos is left alone, so moving back never goes past the first one.
        qint64 p = std::min(a->pos, a->count()) - 1;
        while (p >= 0 && a->hideDeleted && a->deleted(a->recordAt(p))) --p;
        if (p < 0) break;
        a->pos = p;
    }
}

// With no current area it answers -1 as well, so a loop that runs until the end stops instead of
// spinning.
int sx_Eof() {
    WorkArea* a = currentArea("sx_Eof");
    return (!a || a->pos >= a->count()) ? -1 : 0;
}

long sx_RecNo() {
    WorkArea* a = currentArea("sx_RecNo");
    if (!a || a->pos >= a->count()) return 0;
    return long(a->recordAt(a->pos)) + 1;
}

int sx_Seek(const QString& key) {
    WorkArea* a = currentArea("sx_Seek");
    if (!a) return 0;
    if (a->order == 0) {
        fail(QStringLiteral("sx_Seek: la tabla '%1' no tiene un índice activo").arg(a->path));
        a->pos = a->count();
        return 0;
    }
    const Order& o = *a->orders[size_t(a->order - 1)];
    // A key longer than the index key is compared on the index key's width.
    const QByteArray wanted = encodeText(key).left(o.key.length);
    // Keys are sorted, so those sharing a prefix lie together and lower_bound finds the first.
    // With keys AB1, AB2, B1 and the text AB it lands on AB1; if that record is hidden, the loop
    // goes on to AB2 and stops at B1.
    auto it = std::lower_bound(o.keys.begin(), o.keys.end(), wanted);
    qint64 p = it - o.keys.begin();
    const qint64 n = a->count();
    while (p < n && o.keys[size_t(p)].startsWith(wanted)) {
        if (!(a->hideDeleted && a->deleted(o.records[size_t(p)]))) {
            a->pos = p;
            return -1;
        }
        ++p;
    }
    a->pos = n;
    return 0;
}

QString sx_GetString(const QString& field) {
    WorkArea* a = currentArea("sx_GetString");
    if (!a) return {};
    const int i = fieldIndex(*a, field, "sx_GetString");
    if (i < 0) return {};
    const FieldDef& f = a->layout.fields[i];
    // Memo fields give an empty string, even at the end, where other fields give blanks of their
    // width.
    if (f.type == 'M') return {};
    if (a->pos >= a->count()) return QString(f.length, QLatin1Char(' '));  // the blank record at the end
    return decodeText(a->record(a->recordAt(a->pos)) + a->layout.offsets[i], f.length);
}

double sx_GetDouble(const QString& field) {
    WorkArea* a = currentArea("sx_GetDouble");
    if (!a) return 0;
    const int i = fieldIndex(*a, field, "sx_GetDouble");
    if (i < 0 || a->pos >= a->count()) return 0;
    const FieldDef& f = a->layout.fields[i];
    // These types give 0 without parsing; character fields do go through parseNumber.
    if (f.type == 'D' || f.type == 'L' || f.type == 'M') return 0;
    return parseNumber(a->record(a->recordAt(a->pos)) + a->layout.offsets[i], f.length);
}

void sx_Delete() {
    WorkArea* a = currentArea("sx_Delete");
    if (!a || !writable(*a, "sx_Delete")) return;
    if (a->pos >= a->count()) {
        fail(QStringLiteral("sx_Delete: no hay registro actual"));
        return;
    }
    const qint64 recno = a->recordAt(a->pos);
    const qint64 offset = a->layout.headerLength + recno * a->layout.recordLength;
    if (!writeAt(*a, offset, "*", 1)) return;
    // Memory changes after the disk write has succeeded, so a failed write leaves the record
    // unmarked here. Orders need no rebuild: the record keeps its place and key, and the mark is
    // what hides it.
    a->data[offset] = '*';
    stampHeader(a->data.data(), a->count());
    writeAt(*a, 0, a->data.constData(), 8);
}

void sx_Pack() {
    WorkArea* a = currentArea("sx_Pack");
    if (!a || !writable(*a, "sx_Pack")) return;
    const DbfLayout& l = a->layout;
    QByteArray packed = a->data.left(l.headerLength);
    qint64 kept = 0;
    for (qint64 r = 0; r < a->count(); ++r)
        if (!a->deleted(r)) {
            packed.append(a->record(r), l.recordLength);
            ++kept;
        }
    packed.append(char(0x1A));
    stampHeader(packed.data(), kept);
    // The table is rewritten in place: the lock belongs to this open file and must not change.
    if (!writeAt(*a, 0, packed.constData(), packed.size())) return;
    if (::ftruncate(a->file->get(), off_t(packed.size())) != 0) {
        fail(QStringLiteral("Error acortando '%1'").arg(a->path));
        return;
    }
    // Memory is replaced once both the write and the truncation have succeeded. recordCount must
    // be set before rebuildOrders, which sizes its arrays from count(): with 2 of 5 records
    // deleted it drops to 3.
    a->data = packed;
    a->layout.recordCount = kept;
    rebuildOrders(*a);
    a->pos = 0;
    a->settleForward();
}

void sx_Reindex() {
    WorkArea* a = currentArea("sx_Reindex");
    if (!a) return;
    // The record number is saved first because the rebuild may give that record another position.
    // Keys come from the table data in memory; neither the table nor the index files are read
    // again.
    const qint64 recno = a->pos < a->count() ? a->recordAt(a->pos) : -1;
    rebuildOrders(*a);
    a->pos = recno < 0 ? a->count() : a->positionOf(recno);
}

// Switching the hook off leaves an already raised error waiting for takeRaisedError.
void sx_SetErrorHook(int on) {
    Engine& e = engine();
    e.hook = on != 0;
    if (e.hook) {
        e.raised = false;
        e.raisedText.clear();
    }
}

int currentArea() { return engine().current; }

QString lastError() { return engine().lastError; }

// Clears the raised error but not lastError, which keeps its text.
bool takeRaisedError(QString* description) {
    Engine& e = engine();
    const bool raised = e.raised;
    if (description) *description = raised ? e.raisedText : QString();
    e.raised = false;
    e.raisedText.clear();
    return raised;
}

void reiniciarXbase() {
    sx_CloseAll();
    engine() = Engine{};
}

}  // namespace platform::xbase
