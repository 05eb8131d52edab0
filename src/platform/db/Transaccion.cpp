/*
 * Nests guards over one connection's transaction. They share a flag in condenadas, keyed by the
 * connection's address: the outermost guard adds it, a joined one that rolls back sets it, and the
 * outermost reads and removes it when it ends. terminada_ lets each guard end only once.
 */
#include "platform/db/Transaccion.h"

#include <QHash>

namespace platform::db {
namespace transaccion_detail {

// Per connection with an open guarded transaction: whether a joined guard gave up on it.
QHash<const Connection*, bool>& condenadas() {
    static QHash<const Connection*, bool> c;
    return c;
}

}  // namespace transaccion_detail

Transaccion::Transaccion(Connection& cn) : cn_(cn) {
    if (cn_.inTransaction()) {
        unida_ = true;
        abierta_ = true;
        return;
    }
    abierta_ = cn_.beginTrans();
    if (abierta_) transaccion_detail::condenadas().insert(&cn_, false);
}

Transaccion::~Transaccion() {
    // After a commit, even a failed one, terminada_ is set and nothing is undone twice.
    if (abierta_ && !terminada_) rollback();
}

bool Transaccion::commit() {
    if (!abierta_ || terminada_) return false;
    terminada_ = true;
    auto& condenadas = transaccion_detail::condenadas();
    if (unida_) return cn_.inTransaction() && !condenadas.value(&cn_, false);
    const bool condenada = condenadas.value(&cn_, false);
    // Removed before COMMIT or ROLLBACK, whatever their result, so that no mark outlives this
    // guard's transaction.
    condenadas.remove(&cn_);
    if (condenada) {
        if (cn_.inTransaction()) cn_.rollbackTrans();
        return false;
    }
    if (cn_.commitTrans()) return true;
    // ROLLBACK clears the connection's error: keep COMMIT's for the caller's message.
    error_ = cn_.errorDescription();
    if (cn_.inTransaction()) cn_.rollbackTrans();
    return false;
}

void Transaccion::rollback() {
    if (!abierta_ || terminada_) return;
    terminada_ = true;
    auto& condenadas = transaccion_detail::condenadas();
    if (unida_) {
        if (condenadas.contains(&cn_)) condenadas[&cn_] = true;
        return;
    }
    condenadas.remove(&cn_);
    if (cn_.inTransaction()) cn_.rollbackTrans();
}

}  // namespace platform::db
