#pragma once
// The common shape of the administration data classes. A record class holds one row as public
// members named after its columns; a list class holds its records in `mCol`, a Coleccion, and passes
// Add / Item / Count / Remove / iteration through to it. Every operation opens its own connection to
// the administration database (Operacion), binds its values as parameters, and on any failure shows
// the error's description in a critical message box and answers false (0 for a count or an id).
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/db/Db.h"

namespace admin {

// A failure inside an operation: what the message box shows.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    const QString& description() const { return description_; }

private:
    QString description_;
};

// The server refused a statement of a save because another desk's transaction touched the same rows
// (a serialization failure, a deadlock): nothing of the save's transaction is kept, and running it again
// from the start reads anew. Thrown instead of Error only while a save runs under conReintentos
// (GuardarCambios.h), which runs it again; never shown.
struct Concurrencia {};

// Whether the saves of this thread now run under conReintentos: a refusal for a concurrent transaction
// is then thrown as Concurrencia (not shown). Kept by ReintentoEnCurso.
bool reintentoEnCurso();
class ReintentoEnCurso {
public:
    ReintentoEnCurso();
    ~ReintentoEnCurso();
    ReintentoEnCurso(const ReintentoEnCurso&) = delete;
    ReintentoEnCurso& operator=(const ReintentoEnCurso&) = delete;
};

// The collection's duplicate-key error, as a list query reports it.
inline const QString kClaveDuplicada =
    QStringLiteral("Esta clave ya está asociada con un elemento de esta colección");

// The collection of a list class: records in insertion order, each optionally under a text key.
// Keys compare without regard to case, as the collections of the original platform did. Positions
// count from 1.
template <class T>
class Coleccion {
public:
    // Adds a record; with a non-empty key that is already present the record is not added and the
    // call answers nullptr (the collection's duplicate-key error).
    T* Add(std::unique_ptr<T> item, const QString& key = QString()) {
        if (!key.isEmpty()) {
            const QString k = fold(key);
            if (index_.contains(k)) return nullptr;
            index_.insert(k, item.get());
        }
        items_.push_back({std::move(item), key});
        return items_.back().item.get();
    }
    // The record at a position (1 = first) or under a key; nullptr when there is none.
    T* Item(int position) const {
        if (position < 1 || position > int(items_.size())) return nullptr;
        return items_[size_t(position - 1)].item.get();
    }
    T* Item(const QString& key) const { return index_.value(fold(key), nullptr); }
    T* Item(const char* key) const { return Item(QString::fromUtf8(key)); }
    bool contains(const QString& key) const { return index_.contains(fold(key)); }
    int Count() const { return int(items_.size()); }
    // Removes the record at a position or under a key; false when there is none.
    bool Remove(int position) {
        if (position < 1 || position > int(items_.size())) return false;
        auto it = items_.begin() + (position - 1);
        if (!it->key.isEmpty()) index_.remove(fold(it->key));
        items_.erase(it);
        return true;
    }
    bool Remove(const QString& key) {
        T* target = Item(key);
        if (!target) return false;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].item.get() == target) return Remove(int(i) + 1);
        return false;
    }

    // Iteration yields the records (T&) in insertion order.
    struct Entry {
        std::unique_ptr<T> item;
        QString key;
    };
    class iterator {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        explicit iterator(Base it) : it_(it) {}
        T& operator*() const { return *it_->item; }
        T* operator->() const { return it_->item.get(); }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        bool operator==(const iterator& o) const { return it_ == o.it_; }
        bool operator!=(const iterator& o) const { return it_ != o.it_; }

    private:
        Base it_;
    };
    iterator begin() const { return iterator(items_.cbegin()); }
    iterator end() const { return iterator(items_.cend()); }

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }
    std::vector<Entry> items_;
    QHash<QString, T*> index_;
};

// The members every list class passes through to its collection.
template <class T>
class Lista {
public:
    Coleccion<T> mCol;

    T* Item(int position) const { return mCol.Item(position); }
    T* Item(const QString& key) const { return mCol.Item(key); }
    T* Item(const char* key) const { return mCol.Item(key); }
    int Count() const { return mCol.Count(); }
    bool Remove(int position) { return mCol.Remove(position); }
    bool Remove(const QString& key) { return mCol.Remove(key); }
    auto begin() const { return mCol.begin(); }
    auto end() const { return mCol.end(); }
};

// The connection of one operation: opened on CadenaConexionAdmin() when the object is made, closed
// when it goes out of scope (on the failure path too). Inside a Transaccion of this thread the
// operation runs on the transaction's connection instead. Where the installation is on a server, the
// operations of the program's main thread share one connection kept open between them (each connection
// opened there is a server process and a round trip); each statement outside a transaction still reads
// what every desk committed before it. Every call throws Error on failure.
class Operacion {
public:
    Operacion();
    ~Operacion();
    Operacion(const Operacion&) = delete;
    Operacion& operator=(const Operacion&) = delete;

    // Runs a statement with bound values; the rows it changed.
    long long execute(const QString& sql, const QVariantList& params = {});
    platform::db::Recordset query(const QString& sql, const QVariantList& params = {});
    // The id the database gave the row this connection inserted last.
    qint64 lastInsertId() const;
    platform::db::Connection& connection() { return *cn_; }

private:
    std::unique_ptr<platform::db::Connection> propia_;
    platform::db::Connection* cn_ = nullptr;
    bool compartida_ = false;
};

// A transaction that the data classes' operations join: while it lives, every Operacion of this
// thread runs on its connection, so a record and its relations are written all or nothing. It
// begins with the write lock taken (BEGIN IMMEDIATE), so a check for an existing row and the insert
// after it cannot interleave with another process's. Not committed, it rolls back when it goes out
// of scope; a process killed inside it leaves nothing written.
class Transaccion {
public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // False when the transaction could not begin (the database cannot be opened or is locked);
    // error() says why. Nothing has been shown.
    bool ok() const { return ok_; }
    const QString& error() const { return error_; }
    // Commits when every operation inside succeeded (no failure was reported since it began);
    // otherwise, or when the commit fails, rolls back and answers false (error() says why).
    bool confirmar();
    void deshacer();

    // The transaction of this thread; nullptr when none.
    static Transaccion* actual();
    platform::db::Connection& connection() { return cn_; }

private:
    platform::db::Connection cn_;
    Transaccion* anterior_ = nullptr;
    bool ok_ = false;
    int fallasAlComenzar_ = 0;
    QString error_;
};

// How many failures the data classes have reported in this thread so far (each shown in a message
// box). A caller compares it before and after a call to tell "not found" from "could not read".
int fallas();

// Told each statement the administration database's connections of the data classes run (Operacion,
// Transaccion) in this thread, after it ran: what a list or a save costs in statements, each a round
// trip where the installation is on a server (tests and benchmarks count them; empty: nobody).
void observarSentencias(platform::db::Connection::StatementObserver observador);

// Field readers of the data classes. A text goes through ValorSinNulo (Null gives ""); a number must
// not be Null (the conversion's error, as the original runtime raised it).
QString texto(const platform::db::Recordset& rs, const QString& field);
qint64 entero(const platform::db::Recordset& rs, const QString& field);
double doble(const platform::db::Recordset& rs, const QString& field);

// The failure path: the error's description in a message box with the critical icon, an OK button
// and the program's title.
void mostrarError(const QString& description);

// One operation with that failure path: opens an Operacion, runs body(op) and answers what it answers;
// on an Error shows its description and answers the value-initialised result (false, 0, nothing).
template <class F>
auto enOperacion(F&& body) -> std::invoke_result_t<F&, Operacion&> {
    using R = std::invoke_result_t<F&, Operacion&>;
    try {
        Operacion op;
        return body(op);
    } catch (const Error& e) {
        mostrarError(e.description());
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

// Loads the first row a query yields into a record through copyRow(rs, record). The record changes
// only when every field was read; false (record untouched) when there is no row or on failure.
template <class T, class Copy>
bool cargarFila(T& record, const QString& sql, const QVariantList& params, Copy&& copyRow) {
    return enOperacion([&](Operacion& op) {
        auto rs = op.query(sql, params);
        if (rs.eof()) return false;
        T row = record;
        copyRow(rs, row);
        record = row;
        return true;
    });
}

}  // namespace admin
