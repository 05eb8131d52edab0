/*
 * Forwards TCP connections through one thread that owns the sockets while it runs. Each pass of
 * correr waits in poll, accepts new connections, reads what arrived into queues stamped with a due
 * time, and writes what is due to the other side. The public methods change the shared state under
 * the mutex m, and those that need the thread at once wake it by writing to a pipe. Losing the
 * connections is a request the thread carries out itself, while the caller waits on a condition
 * variable for the answer.
 */
#include "support/ProxyRed.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

using Reloj = std::chrono::steady_clock;

// What was read from one side, to pass to the other at `cuando`.
struct Tramo {
    // A steady clock, so that a change of the system's time neither holds data back nor releases
    // it early.
    Reloj::time_point cuando;
    QByteArray datos;
};

// One connection through the proxy: the desk's side and the server's.
struct Par {
    // -1 means closed. A pair leaves the list once both descriptors are -1.
    int puesto = -1, servidor = -1;
    std::deque<Tramo> haciaServidor, haciaPuesto;
    // Set when a side has ended or failed. It is then no longer polled for reading, since an ended
    // socket always reads as ready and the loop would spin, but its queued data can still be on
    // the way.
    bool finPuesto = false, finServidor = false;
};

void sinEspera(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

struct ProxyRed::Estado {
    mutable std::mutex m;
    std::condition_variable cv;
    std::thread hilo;
    // Atomic because the destructor sets it without taking m.
    std::atomic<bool> fin{false};
    int escucha = -1;
    // The pipe that interrupts poll: the thread reads end 0, avisar writes end 1.
    int despertar[2] = {-1, -1};
    sockaddr_in destino{};
    QString razon;
    int puerto = 0;
    int demora = 0;
    bool congelada = false;
    std::vector<Par> pares;
    bool pedidoPerder = false;
    int perdidos = -1;  // the answer to pedidoPerder: -1 none yet, 0 refused, 1 done

    // The byte stays in the pipe until it is read, so a wake-up sent just before the thread enters
    // poll is not lost. The write result can be ignored: a full pipe already holds a wake-up.
    void avisar() {
        const char c = 1;
        [[maybe_unused]] const ssize_t n = ::write(despertar[1], &c, 1);
    }

    // Reads what a side has; false when it ended.
    static bool leer(int fd, std::deque<Tramo>& hacia, Reloj::time_point cuando) {
        char buf[65536];
        while (true) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) {
                hacia.push_back({cuando, QByteArray(buf, int(n))});
                continue;
            }
            // Nothing more for now, the usual way out. A 0 from recv (orderly end) or another
            // error falls through to false.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (n < 0 && errno == EINTR) continue;
            return false;
        }
    }

    // Writes what is due toward a side; false when the side is gone.
    static bool escribir(int fd, std::deque<Tramo>& hacia, Reloj::time_point ahora) {
        // Only the front is looked at, so the order of the bytes holds even if the delay was
        // shortened and a later piece is due sooner.
        while (!hacia.empty() && hacia.front().cuando <= ahora) {
            QByteArray& d = hacia.front().datos;
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // would end the test process.
            const ssize_t n = ::send(fd, d.constData(), size_t(d.size()), MSG_NOSIGNAL);
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            // The socket took only part: of 1000 bytes with 600 taken, the last 400 stay at the
            // front, still due, and poll waits for room.
            if (n < d.size()) {
                d.remove(0, n);
                return true;
            }
            hacia.pop_front();
        }
        return true;
    }

    static void cerrar(Par& p) {
        if (p.puesto >= 0) ::close(p.puesto);
        if (p.servidor >= 0) ::close(p.servidor);
        p.puesto = p.servidor = -1;
    }

    void aceptar() {
        while (true) {
            const int c = ::accept4(escucha, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            // The listening socket does not block, so this ends the loop when no connection is
            // waiting.
            if (c < 0) return;
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            // Connected while still blocking, so the outcome is known here; sinEspera comes after.
            // If the server refuses, the desk sees its accepted connection closed.
            if (s < 0 || ::connect(s, reinterpret_cast<const sockaddr*>(&destino), sizeof destino) != 0) {
                if (s >= 0) ::close(s);
                ::close(c);
                continue;
            }
            sinEspera(s);
            // Without TCP_NODELAY the system could hold small writes back and add its own wait to
            // the delay asked for.
            const int uno = 1;
            ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &uno, sizeof uno);
            Par p;
            p.puesto = c;
            p.servidor = s;
            pares.push_back(std::move(p));
        }
    }

    // Runs on the proxy's thread with m held. Where repair mode is refused the pair stays open and
    // the answer becomes 0, while the remaining pairs are still tried. With no connections the
    // answer is 1.
    void perder() {
        bool ok = true;
        for (Par& p : pares) {
            if (p.servidor < 0) continue;
            // In repair mode the system closes the socket without a segment to the other side.
            const int uno = 1;
            if (::setsockopt(p.servidor, IPPROTO_TCP, TCP_REPAIR, &uno, sizeof uno) != 0) {
                ok = false;
                continue;
            }
            ::close(p.servidor);
            p.servidor = -1;
            p.haciaServidor.clear();
            // The desk's side ends as it would on the desk's own machine, going away.
            if (p.puesto >= 0) ::close(p.puesto);
            p.puesto = -1;
        }
        perdidos = ok ? 1 : 0;
        pedidoPerder = false;
        cv.notify_all();
    }

    void correr() {
        std::unique_lock<std::mutex> l(m);
        while (!fin) {
            std::vector<pollfd> fds{{despertar[0], POLLIN, 0}, {escucha, POLLIN, 0}};
            // -1 waits without limit, until a socket is ready or avisar writes to the pipe.
            int espera = -1;
            const auto ahora = Reloj::now();
            for (const Par& p : pares) {
                if (p.puesto >= 0 && !p.finPuesto) fds.push_back({p.puesto, POLLIN, 0});
                if (p.servidor >= 0 && !p.finServidor) fds.push_back({p.servidor, POLLIN, 0});
                // While frozen, queued data sets neither a timeout nor a wait for room; reading
                // goes on.
                if (congelada) continue;
                for (const auto* hacia : {&p.haciaServidor, &p.haciaPuesto}) {
                    if (hacia->empty()) continue;
                    // Rounded up: 0.4 ms left becomes 1, where rounding down would give 0 and make
                    // the data look due too early.
                    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(hacia->front().cuando - ahora).count();
                    // Due now: its side is waited for until it takes it.
                    const int fd = hacia == &p.haciaServidor ? p.servidor : p.puesto;
                    if (ms <= 0 && fd >= 0) fds.push_back({fd, POLLOUT, 0});
                    const int hasta = ms <= 0 ? 0 : int(ms);
                    if (ms > 0 && (espera < 0 || hasta < espera)) espera = hasta;
                }
            }
            // Released only during poll, so the public methods can change the state meanwhile; the
            // list of pairs changes only on this thread.
            l.unlock();
            ::poll(fds.data(), fds.size(), espera);
            l.lock();
            char basura[64];
            // Empties the pipe, so that several wake-ups cost one pass.
            while (::read(despertar[0], basura, sizeof basura) > 0) {
            }
            if (fin) break;
            if (pedidoPerder) perder();
            aceptar();
            // One due time for all that is read in this pass. A new delay applies to later reads;
            // what is queued keeps its time.
            const auto cuando = Reloj::now() + std::chrono::milliseconds(demora);
            for (Par& p : pares) {
                if (p.puesto >= 0 && !p.finPuesto && !leer(p.puesto, p.haciaServidor, cuando)) p.finPuesto = true;
                if (p.servidor >= 0 && !p.finServidor && !leer(p.servidor, p.haciaPuesto, cuando)) p.finServidor = true;
                if (congelada) continue;
                const auto ya = Reloj::now();
                if (p.servidor >= 0 && !escribir(p.servidor, p.haciaServidor, ya)) p.finServidor = true;
                if (p.puesto >= 0 && !escribir(p.puesto, p.haciaPuesto, ya)) p.finPuesto = true;
                // A side that ended ends the other once what it sent has passed.
                if ((p.finPuesto && p.haciaServidor.empty()) || (p.finServidor && p.servidor >= 0 && p.haciaPuesto.empty()))
                    cerrar(p);
            }
            std::erase_if(pares, [](const Par& p) { return p.puesto < 0 && p.servidor < 0; });
        }
        for (Par& p : pares) cerrar(p);
        pares.clear();
    }
};

ProxyRed::ProxyRed(const QString& hostDestino, int puertoDestino) : e_(std::make_unique<Estado>()) {
    e_->destino.sin_family = AF_INET;
    e_->destino.sin_port = htons(uint16_t(puertoDestino));
    if (::inet_pton(AF_INET, hostDestino.toLatin1().constData(), &e_->destino.sin_addr) != 1) {
        e_->razon = QStringLiteral("not an IPv4 address: ") + hostDestino;
        return;
    }
    e_->escucha = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port in a is left at 0, so the system picks a free one and getsockname reads it back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof a;
    if (e_->escucha < 0 || ::bind(e_->escucha, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(e_->escucha, 64) != 0 || ::getsockname(e_->escucha, reinterpret_cast<sockaddr*>(&a), &largo) != 0 ||
        ::pipe2(e_->despertar, O_NONBLOCK | O_CLOEXEC) != 0) {
        e_->razon = QStringLiteral("cannot listen on 127.0.0.1: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    e_->puerto = ntohs(a.sin_port);
    // Started last: razon and puerto are not written after this, so they are read without the
    // lock.
    e_->hilo = std::thread([e = e_.get()] { e->correr(); });
}

ProxyRed::~ProxyRed() {
    if (e_->hilo.joinable()) {
        e_->fin = true;
        e_->avisar();
        // Joined before the descriptors are closed, because the thread uses them until it returns.
        e_->hilo.join();
    }
    if (e_->escucha >= 0) ::close(e_->escucha);
    for (int fd : e_->despertar)
        if (fd >= 0) ::close(fd);
}

bool ProxyRed::activo() const { return e_->hilo.joinable(); }
QString ProxyRed::razon() const { return e_->razon; }
int ProxyRed::puerto() const { return e_->puerto; }

void ProxyRed::demorar(int ms) {
    std::lock_guard<std::mutex> l(e_->m);
    e_->demora = ms < 0 ? 0 : ms;
}

void ProxyRed::congelar(bool congelada) {
    {
        std::lock_guard<std::mutex> l(e_->m);
        e_->congelada = congelada;
    }
    // Needed on thawing: the thread may be in a poll without a time limit.
    e_->avisar();
}

int ProxyRed::conexiones() const {
    std::lock_guard<std::mutex> l(e_->m);
    return int(e_->pares.size());
}

bool ProxyRed::perderEnSilencio() {
    if (!activo()) return false;
    std::unique_lock<std::mutex> l(e_->m);
    // Clears an earlier answer, so that the wait ends only with the answer to this request. The
    // wait releases m, which the thread needs to run perder.
    e_->perdidos = -1;
    e_->pedidoPerder = true;
    e_->avisar();
    e_->cv.wait(l, [&] { return e_->perdidos >= 0; });
    return e_->perdidos == 1;
}

}  // namespace testsupport
