// A record set as bytes and back: answers kept in a file outlive the program that read them, so the
// bytes say their own layout and are checked whole before a record set is made of them.
#include <QDataStream>
#include <QIODevice>

#include "platform/db/Db.h"

namespace platform::db {

namespace {
constexpr quint32 kLayout = 0x52530001;  // "RS", layout 1
// More cells than any answer worth keeping holds: a count beyond it is damage, not data.
constexpr quint64 kMaxCells = quint64(1) << 24;
}  // namespace

QByteArray Recordset::toBytes() const {
    QByteArray bytes;
    if (!open_) return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    const int n = fieldCount();
    out << kLayout << quint32(n);
    for (int i = 0; i < n; ++i)
        out << columns_->names[i] << columns_->tables.value(i) << columns_->origins.value(i);
    const quint64 cells = quint64(rows_) * quint64(n);
    out << cells;
    for (quint64 i = 0; i < cells; ++i) {
        const Cell& c = data_->cells[size_t(i)];
        out << quint8(c.type);
        switch (c.type) {
            case Cell::Integer:
                out << qint64(c.integer);
                break;
            case Cell::Real:
                out << c.real;
                break;
            case Cell::Text:
                out << data_->texts[size_t(c.item)];
                break;
            case Cell::Blob:
                out << data_->blobs[size_t(c.item)];
                break;
            case Cell::Null:
                break;
        }
    }
    return bytes;
}

Recordset Recordset::fromBytes(const QByteArray& bytes) {
    Recordset rs;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 layout = 0, n = 0;
    in >> layout >> n;
    if (in.status() != QDataStream::Ok || layout != kLayout || n == 0 || n > 4096) return rs;
    QStringList names, tables, origins;
    for (quint32 i = 0; i < n; ++i) {
        QString name, table, origin;
        in >> name >> table >> origin;
        names << name;
        tables << table;
        origins << origin;
    }
    quint64 cells = 0;
    in >> cells;
    if (in.status() != QDataStream::Ok || cells % n != 0 || cells > kMaxCells) return rs;
    // Every cell takes at least its kind's byte: a count the bytes left cannot hold is damage, refused
    // before the cells are made (a few damaged bytes would otherwise ask for hundreds of megabytes).
    const qint64 resto = qint64(bytes.size()) - (in.device() ? in.device()->pos() : qint64(bytes.size()));
    if (resto < 0 || cells > quint64(resto)) return rs;
    auto data = std::make_shared<Data>();
    data->cells.resize(size_t(cells));
    for (quint64 i = 0; i < cells && in.status() == QDataStream::Ok; ++i) {
        quint8 type = 0;
        in >> type;
        Cell& c = data->cells[size_t(i)];
        switch (type) {
            case Cell::Null:
                break;
            case Cell::Integer: {
                qint64 v = 0;
                in >> v;
                c.type = Cell::Integer;
                c.integer = v;
                break;
            }
            case Cell::Real: {
                double v = 0;
                in >> v;
                c.type = Cell::Real;
                c.real = v;
                break;
            }
            case Cell::Text: {
                QString t;
                in >> t;
                c.type = Cell::Text;
                c.item = qsizetype(data->texts.size());
                data->texts.push_back(std::move(t));
                break;
            }
            case Cell::Blob: {
                QByteArray b;
                in >> b;
                c.type = Cell::Blob;
                c.item = qsizetype(data->blobs.size());
                data->blobs.push_back(std::move(b));
                break;
            }
            default:
                return rs;
        }
    }
    if (in.status() != QDataStream::Ok || !in.atEnd()) return rs;
    rs.setData(std::make_shared<const Columns>(std::move(names), std::move(tables), std::move(origins)),
               std::move(data));
    return rs;
}

}  // namespace platform::db
