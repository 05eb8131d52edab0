#pragma once
// Reads of one table kept while nobody writes it: what a window read of many rows (its list, its
// totals) is taken again, without reading a row, by the next opening on the same rows. Each read is kept
// with the table's mark (platform::db::Connection::tableMark) it was read under, which moves at every
// write of the table by this program through any connection, by another program on the same file, a
// rolled-back transaction, the table made anew, and on a server by any desk: a read is found only while
// the table's mark is still the one it was read under, on the same connection, for the same key (what
// selects and shapes the rows: the statement, its values, what is summed).
//
//     static store::LecturasGuardadas<Lectura> guardadas;
//     std::shared_ptr<const Lectura> l = guardadas.leer(cn, tabla, clave, [&] { return leer(cn); });
#include <QString>
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/Db.h"
#include "store/GlobalF22.h"

namespace store {

template <class T>
class LecturasGuardadas {
public:
    // At most `limite` reads are kept, the last one kept first.
    explicit LecturasGuardadas(size_t limite = 1) : limite_(limite) {}

    // The mark a read of the table taken now is kept under: 0 while the caches are off
    // (store::cachesActivas) or the connection is closed, and then nothing is found nor kept.
    static quint64 marca(const platform::db::Connection& cn, int tabla) {
        return cachesActivas() ? cn.tableMark(tabla) : 0;
    }

    // The read kept for the key, taken under this mark of the table; nothing otherwise.
    std::shared_ptr<const T> buscar(const platform::db::Connection& cn, int tabla, quint64 marca,
                                    const QString& clave) const {
        if (marca == 0) return nullptr;
        for (const Guardada& g : guardadas_)
            if (g.cn == &cn && g.tabla == tabla && g.marca == marca && g.clave == clave) return g.leida;
        return nullptr;
    }

    // After a read of the key begun under `marca` (nothing: it failed): the key's earlier read is of no
    // further use, and the new one is kept under that mark, taken before the read (a write while it was
    // read moved the mark, so such a read is never found), and only while the mark still stands.
    void guardar(const platform::db::Connection& cn, int tabla, quint64 marca, const QString& clave,
                 std::shared_ptr<const T> leida) {
        std::erase_if(guardadas_,
                      [&](const Guardada& g) { return g.cn == &cn && g.tabla == tabla && g.clave == clave; });
        if (!leida || marca == 0 || cn.tableMark(tabla) != marca || limite_ == 0) return;
        guardadas_.insert(guardadas_.begin(), Guardada{&cn, tabla, marca, clave, std::move(leida)});
        if (guardadas_.size() > limite_) guardadas_.resize(limite_);
    }

    // The kept read of the key while the table stands, else what `lee` reads (a
    // std::shared_ptr<const T>, nothing when the read failed), kept as guardar keeps it.
    template <class F>
    std::shared_ptr<const T> leer(const platform::db::Connection& cn, int tabla, const QString& clave, F lee) {
        const quint64 m = marca(cn, tabla);
        if (std::shared_ptr<const T> g = buscar(cn, tabla, m, clave)) return g;
        std::shared_ptr<const T> leida = lee();
        guardar(cn, tabla, m, clave, leida);
        return leida;
    }

private:
    struct Guardada {
        const platform::db::Connection* cn;
        int tabla;
        quint64 marca;
        QString clave;
        std::shared_ptr<const T> leida;
    };
    size_t limite_;
    std::vector<Guardada> guardadas_;
};

}  // namespace store
