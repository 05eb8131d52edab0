// Record sets: their columns and the lookup of a field by name, the cells read from SQLite's rows, the
// storage pool the cells of gone record sets are kept in, and a row handed to its reader as it is read.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/db/Db.h"
#include "platform/db/DbInternal.h"

namespace platform::db {
namespace dbimpl {

// The storage of record sets that have gone, kept for the next ones: a read of many rows then writes
// into memory it already has instead of faulting in fresh pages each time.
// Never destroyed: a record set kept in a global may go after every other static of the process.
std::mutex& dataPoolMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<Recordset::Data*>& dataPool() {
    static auto* p = new std::vector<Recordset::Data*>;
    return *p;
}
constexpr size_t kPooledData = 4;
constexpr size_t kPooledCells = 1 << 18;

std::shared_ptr<Recordset::Data> newData() {
    Recordset::Data* d = nullptr;
    {
        std::lock_guard<std::mutex> lock(dataPoolMutex());
        if (!dataPool().empty()) {
            d = dataPool().back();
            dataPool().pop_back();
        }
    }
    if (!d) d = new Recordset::Data;
    return std::shared_ptr<Recordset::Data>(d, [](Recordset::Data* gone) {
        gone->texts.clear();
        gone->blobs.clear();
        if (gone->cells.capacity() <= kPooledCells) {
            gone->cells.clear();
            std::lock_guard<std::mutex> lock(dataPoolMutex());
            if (dataPool().size() < kPooledData) {
                dataPool().push_back(gone);
                return;
            }
        }
        delete gone;
    });
}

// A number is read from the column's value, found once: a read of many rows of amounts asks SQLite
// once per field instead of twice. The connection is used by one thread at a time. The cell is
// filled for a number and made Null otherwise; the answer is SQLite's type of the value.
int numberCell(sqlite3_stmt* st, int i, Recordset::Cell& c) {
    sqlite3_value* v = sqlite3_column_value(st, i);
    const int tipo = sqlite3_value_type(v);
    c.type = Recordset::Cell::Null;
    if (tipo == SQLITE_INTEGER) {
        c.type = Recordset::Cell::Integer;
        c.integer = qint64(sqlite3_value_int64(v));
    } else if (tipo == SQLITE_FLOAT) {
        c.type = Recordset::Cell::Real;
        c.real = sqlite3_value_double(v);
    }
    return tipo;
}

// What a cell of a record set's rows reads as.
QVariant varianteDe(const Recordset::Cell& c, const Recordset::Data& data) {
    switch (c.type) {
        case Recordset::Cell::Integer:
            return QVariant(qlonglong(c.integer));
        case Recordset::Cell::Real:
            return QVariant(c.real);
        case Recordset::Cell::Text:
            return QVariant(data.texts[size_t(c.item)]);
        case Recordset::Cell::Blob:
            return QVariant(data.blobs[size_t(c.item)]);
        case Recordset::Cell::Null:
        default:
            // Null: a valid variant whose isNull() is true, distinct from 0 and "".
            return QVariant(QMetaType::fromType<QString>());
    }
}

Recordset::Cell columnCell(sqlite3_stmt* st, int i, Recordset::Data& data) {
    Recordset::Cell c;
    switch (numberCell(st, i, c)) {
        case SQLITE_TEXT: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            c.type = Recordset::Cell::Text;
            c.item = qsizetype(data.texts.size());
            data.texts.push_back(QString::fromUtf8(t, sqlite3_column_bytes(st, i)));
            break;
        }
        case SQLITE_BLOB: {
            const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
            c.type = Recordset::Cell::Blob;
            c.item = qsizetype(data.blobs.size());
            data.blobs.push_back(QByteArray(b, sqlite3_column_bytes(st, i)));
            break;
        }
        default:
            break;  // Null
    }
    return c;
}

// columnCell for a statement read row after row: a text equal, byte for byte, to the last one its
// column gave shares that string (the same characters) instead of being converted and stored anew.
Recordset::Cell columnCellRepeated(sqlite3_stmt* st, int i, Recordset::Data& data, LastTexts& last) {
    if (sqlite3_column_type(st, i) != SQLITE_TEXT) return columnCell(st, i, data);  // a number, a blob or Null
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    const int n = sqlite3_column_bytes(st, i);
    std::string& antes = last.bytes[size_t(i)];
    qsizetype& item = last.item[size_t(i)];
    Recordset::Cell c;
    c.type = Recordset::Cell::Text;
    c.item = qsizetype(data.texts.size());
    if (item >= 0 && antes.size() == size_t(n) && (n == 0 || std::memcmp(antes.data(), t, size_t(n)) == 0)) {
        data.texts.push_back(data.texts[size_t(item)]);
    } else {
        data.texts.push_back(QString::fromUtf8(t, n));
        antes.assign(t, size_t(n));
    }
    item = c.item;
    return c;
}

}  // namespace dbimpl

size_t Recordset::Columns::fold(QStringView name) {
    size_t h = 1469598103934665603ULL;
    for (const QChar c : name) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u = char16_t(u + 32);
        else if (u >= 0x80)
            u = c.toCaseFolded().unicode();
        h = (h ^ u) * 1099511628211ULL;
    }
    return h;
}

Recordset::Columns::Columns(QStringList n, QStringList t, QStringList o)
    : names(std::move(n)), tables(std::move(t)), origins(std::move(o)) {
    static std::atomic<quint64> next{1};
    id = next.fetch_add(1, std::memory_order_relaxed);
    folded.reserve(size_t(names.size()));
    for (const QString& name : std::as_const(names)) {
        folded.push_back(fold(name));
        for (const QChar c : name)
            if (c.isSurrogate()) distinct = false;
    }
    for (size_t i = 0; i < folded.size() && distinct; ++i)
        for (size_t j = 0; j < i; ++j)
            if (folded[i] == folded[j]) {
                distinct = false;
                break;
            }
}

void Recordset::setData(std::shared_ptr<const Columns> columns, std::shared_ptr<const Data> data) {
    columns_ = std::move(columns);
    const size_t n = size_t(fieldCount());
    data_ = std::move(data);
    rows_ = n == 0 || !data_ ? 0 : data_->cells.size() / n;
    pos_ = 0;
    open_ = true;
    fieldError_ = false;
}

QString Recordset::fieldName(int index) const {
    return (index >= 0 && index < fieldCount()) ? columns_->names[index] : QString();
}

QString Recordset::fieldTable(int index) const {
    return (index >= 0 && index < fieldCount() && index < columns_->tables.size()) ? columns_->tables[index]
                                                                                   : QString();
}

QString Recordset::fieldColumn(int index) const {
    return (index >= 0 && index < fieldCount() && index < columns_->origins.size()) ? columns_->origins[index]
                                                                                    : QString();
}

namespace {
// Two names alike without regard to case, as compare() finds them: letters of ASCII folded here, the
// comparison of any other character left to compare().
bool sameNoCase(QStringView a, QStringView b) {
    if (a.size() == b.size()) {
        for (qsizetype k = 0; k < a.size(); ++k) {
            char16_t x = a[k].unicode(), y = b[k].unicode();
            if (x >= 0x80 || y >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
            if (x >= u'A' && x <= u'Z') x = char16_t(x + 32);
            if (y >= u'A' && y <= u'Z') y = char16_t(y + 32);
            if (x != y) return false;
        }
        return true;
    }
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
}  // namespace

int Recordset::fieldIndex(const QString& name) const {
    if (!columns_) return -1;
    const QStringList& names = columns_->names;
    // The name as the statement spells it, among names that differ without regard to case: no folding.
    if (columns_->distinct)
        for (int i = 0; i < names.size(); ++i)
            if (names[i].size() == name.size() && names[i] == name) return i;
    // A name with characters beyond the first plane is folded by compare() alone.
    bool plano = true;
    for (const QChar c : name)
        if (c.isSurrogate()) plano = false;
    const size_t h = plano ? Columns::fold(name) : 0;
    // The name as the statement spells it is found by plain equality, before the folded comparison.
    for (int i = 0; i < names.size(); ++i)
        if ((!plano || columns_->folded[size_t(i)] == h) &&
            (names[i] == name || sameNoCase(names[i], name)))
            return i;
    return -1;
}

bool Recordset::hasField(const QString& name) const { return fieldIndex(name) >= 0; }

QVariant Recordset::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i >= 0) return field(i);
    fieldError_ = true;
    return {};
}

QVariant Recordset::field(int index) const {
    if (eof() || index < 0 || index >= fieldCount()) {
        fieldError_ = true;
        return {};
    }
    fieldError_ = false;
    return dbimpl::varianteDe(data_->cells[pos_ * size_t(fieldCount()) + size_t(index)], *data_);
}

void QueryRow::cells(int from, int count, Recordset::Cell* out) const {
    if (rs_) {
        const Recordset::Cell* c = rs_->rowCells();
        std::copy(c + from, c + from + count, out);
        return;
    }
    for (int i = 0; i < count; ++i) {
        Recordset::Cell& c = out[i];
        const int tipo = dbimpl::numberCell(st_, from + i, c);
        if (tipo == SQLITE_TEXT) c.type = Recordset::Cell::Text;
        if (tipo == SQLITE_BLOB) c.type = Recordset::Cell::Blob;
    }
}

bool QueryRow::numbers(int from, int count, double* out) const {
    if (rs_) {
        const Recordset::Cell* c = rs_->rowCells() + from;
        for (int i = 0; i < count; ++i) {
            if (c[i].type == Recordset::Cell::Real)
                out[i] = c[i].real;
            else if (c[i].type == Recordset::Cell::Integer)
                out[i] = double(c[i].integer);
            else if (c[i].type == Recordset::Cell::Null)
                out[i] = 0.0;
            else
                return false;
        }
        return true;
    }
    // The value found once; SQLite gives a whole number's double as double(int64) does.
    for (int i = 0; i < count; ++i) {
        sqlite3_value* v = sqlite3_column_value(st_, from + i);
        const int tipo = sqlite3_value_type(v);
        if (tipo == SQLITE_FLOAT || tipo == SQLITE_INTEGER)
            out[i] = sqlite3_value_double(v);
        else if (tipo == SQLITE_NULL)
            out[i] = 0.0;
        else
            return false;
    }
    return true;
}

bool QueryRow::packedNumbers(int index, int count, double* out) const {
    if (rs_ || index < 0 || index >= n_ || count < 0) return false;
    // The field's value found once, as numbers() does.
    sqlite3_value* v = sqlite3_column_value(st_, index);
    if (sqlite3_value_type(v) != SQLITE_BLOB) return false;
    const void* b = sqlite3_value_blob(v);
    if (sqlite3_value_bytes(v) != int(sizeof(double)) * count) return false;
    if (count > 0) std::memcpy(out, b, sizeof(double) * size_t(count));
    return true;
}

QVariant QueryRow::field(int index) const {
    if (rs_) return rs_->field(index);
    if (index < 0 || index >= n_) return {};
    Recordset::Data data;
    return dbimpl::varianteDe(dbimpl::columnCell(st_, index, data), data);
}

QByteArrayView QueryRow::utf8(int index) const {
    if (index < 0 || index >= n_) return {};
    if (rs_) {
        const QVariant v = rs_->field(index);
        utf8_ = v.typeId() == QMetaType::QString && !v.isNull() ? v.toString().toUtf8() : QByteArray();
        return utf8_;
    }
    if (sqlite3_column_type(st_, index) != SQLITE_TEXT) return {};
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, index));
    return QByteArrayView(t, sqlite3_column_bytes(st_, index));
}

}  // namespace platform::db
