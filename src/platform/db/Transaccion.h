#pragma once
// One transaction guard for every multi-statement save. The outermost guard on a connection begins
// the transaction; a guard made while one is open joins it, so a save can call routines that guard
// their own writes (GuardarCodigo, GuardarDetalle, a worksheet's extra tables) and all of it commits
// or rolls back as one. A guard that goes out of scope without commit rolls back; a joined guard that
// does so dooms the whole transaction: the outermost commit then rolls back and answers false.
//
//     platform::db::Transaccion t(gConexionF22);
//     const bool ok = t.abierta() && escribir() && t.commit();
#include "platform/db/Db.h"

namespace platform::db {

class Transaccion {
public:
    explicit Transaccion(Connection& cn);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    // False when the transaction could not begin (the connection keeps the error).
    bool abierta() const { return abierta_; }
    // Whether this guard joined a transaction already open on the connection.
    bool unida() const { return unida_; }
    // The outermost guard commits (false, rolled back, when a joined guard failed or COMMIT failed);
    // a joined guard only answers whether the transaction is still sound.
    bool commit();
    // Ends the transaction now without keeping anything (joined: dooms it).
    void rollback();
    // The description of a failed COMMIT ("" otherwise); the connection's own is gone after the
    // rollback that follows it.
    QString errorCommit() const { return error_; }

private:
    QString error_;
    Connection& cn_;
    bool abierta_ = false;
    bool unida_ = false;
    bool terminada_ = false;
};

}  // namespace platform::db
