#pragma once
// A statement of a database file read on a thread of its own, through a read-only connection of its
// own, while the thread that started it writes what it reads: each row is taken on the reading thread
// into plain values (no connection, no global of the program touched there) and the values go to the
// writer in batches through a short queue, so that reading and writing take about the longer of the two
// instead of their sum.
//
// The connection is opened (and closed) on the writer's thread, so that the program's own open, which
// may look at the installation's settings, runs where it always runs; only a file is read so (a server's
// answer comes whole, and nothing would overlap). The reading thread uses nothing of the db layer but
// that connection: its statements, marks and errors are its own, and the layer's shared tables (table
// keys, the connection registry, the stamp counter) are guarded or atomic.
#include <sqlite3.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/Db.h"

namespace transfer {

template <typename Item>
class LecturaEnHilo {
public:
    using Lote = std::vector<Item>;
    // Called on the reading thread for each row: adds what it takes of the row to the batch; false gives
    // the reading up (a row it cannot take as it stands: the writer then reads the statement its own way).
    using PorFila = std::function<bool(const platform::db::QueryRow&, Lote&)>;
    // Called on the reading thread once every row was taken: what the rows left for the batch (a last
    // group of rows).
    using AlFinal = std::function<void(Lote&)>;

    // Rows handed over at a time, and batches the queue holds before the reader waits for the writer:
    // enough that the hand-over is a small part of a batch's work, few enough that a batch is still in the
    // processor's cache when the writer takes it.
    static constexpr size_t kFilasPorLote = 256;
    static constexpr size_t kLotesEnCola = 8;

    // Opens the file for reading and starts reading the statement; empezada() is false (nothing runs)
    // when the file cannot be opened or is not a file. lotes: the batches the queue holds (a reading the
    // writer takes only once it ended, of a few rows, is given room for all of them).
    LecturaEnHilo(const QString& ruta, QString sql, PorFila porFila, AlFinal alFinal = {},
                  size_t lotes = kLotesEnCola)
        : sql_(std::move(sql)), porFila_(std::move(porFila)), alFinal_(std::move(alFinal)), lotes_(lotes),
          cn_(std::make_unique<platform::db::Connection>()) {
        if (!cn_->open(ruta, platform::db::Connection::OpenMode::ReadOnly) || cn_->isServer() || !cn_->handle()) {
            cn_.reset();
            return;
        }
        hilo_ = std::thread([this] { leer(); });
    }
    ~LecturaEnHilo() { detener(); }
    LecturaEnHilo(const LecturaEnHilo&) = delete;
    LecturaEnHilo& operator=(const LecturaEnHilo&) = delete;

    bool empezada() const { return cn_ != nullptr; }

    // The next batch, waiting for it; false once no batch is left (then terminar() tells how it ended).
    bool siguiente(Lote& lote) {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return !cola_.empty() || fin_; });
        if (cola_.empty()) return false;
        lote = std::move(cola_.front());
        cola_.pop_front();
        cv_.notify_all();
        return true;
    }

    // The reading ended (the thread joined, the connection closed): true when every row was read, taken
    // and handed over, false when the statement failed, a row was given up, or the reading was stopped.
    bool terminar() {
        detener();
        return completa_ && cola_.empty();
    }

    // Stops the reading where it is (a write that failed) and joins the thread; what was not taken is
    // dropped.
    void detener() {
        {
            std::lock_guard<std::mutex> l(m_);
            parar_ = true;
        }
        cv_.notify_all();
        if (hilo_.joinable()) hilo_.join();
        cn_.reset();
    }

private:
    // The reading thread.
    void leer() {
        Lote lote;
        lote.reserve(kFilasPorLote);
        bool sigue = true;
        const bool leido = cn_->queryRows(sql_, {}, [&](const platform::db::QueryRow& r) {
            if (!sigue) return;
            try {
                sigue = porFila_(r, lote) && (lote.size() < kFilasPorLote || entregar(lote));
            } catch (...) {
                sigue = false;
            }
            // The statement stops at its next step instead of going through the rest of the rows.
            if (!sigue) sqlite3_interrupt(cn_->handle());
        });
        if (leido && sigue) {
            try {
                if (alFinal_) alFinal_(lote);
                sigue = lote.empty() || entregar(lote);
            } catch (...) {
                sigue = false;
            }
        }
        std::lock_guard<std::mutex> l(m_);
        completa_ = leido && sigue;
        fin_ = true;
        cv_.notify_all();
    }

    // A batch into the queue, waiting while it is full; false when the writer stopped the reading.
    bool entregar(Lote& lote) {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return cola_.size() < lotes_ || parar_; });
        if (parar_) return false;
        cola_.push_back(std::move(lote));
        cv_.notify_all();
        lote = Lote();
        lote.reserve(kFilasPorLote);
        return true;
    }

    const QString sql_;
    const PorFila porFila_;
    const AlFinal alFinal_;
    const size_t lotes_;
    std::unique_ptr<platform::db::Connection> cn_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Lote> cola_;
    bool fin_ = false, parar_ = false, completa_ = false;
    std::thread hilo_;
};

}  // namespace transfer
