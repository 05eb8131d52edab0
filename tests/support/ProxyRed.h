#pragma once
// A network of the tests' own between a desk and a server: a TCP proxy on 127.0.0.1 that forwards
// every connection made to it to one address, and can delay what passes, freeze (nothing passes, every
// connection stays open: a network that hangs with the link up) or lose its connections toward the
// server without a word (a desk whose machine went away: only the server's own probes find it gone).
//
//     testsupport::ProxyRed red(QStringLiteral("127.0.0.1"), servidor.puerto());
//     red.demorar(10);          // every byte reaches the other side 10 ms later (a round trip: 20 ms)
//     red.congelar(true);       // nothing passes; false: what waited passes again
//
// One thread of its own with a poll loop; what it reads while frozen waits in memory.
#include <QString>
#include <memory>

namespace testsupport {

class ProxyRed {
public:
    // Listens on a free port of 127.0.0.1 and forwards to hostDestino:puertoDestino (TCP).
    ProxyRed(const QString& hostDestino, int puertoDestino);
    ~ProxyRed();
    ProxyRed(const ProxyRed&) = delete;
    ProxyRed& operator=(const ProxyRed&) = delete;

    // Whether it listens (else razon() says why).
    bool activo() const;
    QString razon() const;
    // The port it listens on.
    int puerto() const;

    // Each byte passes `ms` milliseconds after it was read, either way (0: at once).
    void demorar(int ms);
    // Frozen, nothing passes either way and nothing is closed; thawed, what waited passes, in order.
    void congelar(bool congelada);
    // The connections open through it now.
    int conexiones() const;
    // Closes its side of every connection toward the server without sending anything (neither the end
    // of the connection nor a reset): the server finds it gone only when it probes it. The desk's side
    // is closed (the desk went away). False where the system does not allow it (it needs CAP_NET_ADMIN).
    bool perderEnSilencio();

    struct Estado;

private:
    std::unique_ptr<Estado> e_;
};

}  // namespace testsupport
