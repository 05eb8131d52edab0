#pragma once
// One rule for every save on a database: its steps run as one transaction, and a failure anywhere in
// them keeps nothing of the save.
//
//     const bool ok = store::enUnaTransaccion(gConexionF22, [&] { return GuardarCodigo(a, 1, x); });
//
// The steps run inside one transaction (joining one already open on the connection, so a save can
// call routines that save their own rows). The save commits only when every step went in: a step
// that answers false, a store that fails inside the steps (a failure the store reports, even when a
// step goes on after it), a transaction that does not begin or a commit that fails roll the whole
// save back. Then the cause is said once, after the rollback, so no message waits with the database
// locked: the first failure the store reported, else the commit's or the connection's description.
// A step that refused with its own message leaves no cause behind, and nothing more is said. A save
// inside another says nothing itself: the outer one fails with it and says it.
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::db {
class Connection;
}
namespace guardado_detail {
class Vigilancia;
}

namespace store {

// True when the save committed.
bool enUnaTransaccion(platform::db::Connection& cn, const std::function<bool()>& pasos);

// The same on the open taxpayer's F22 database, opened first when it is closed (a failure to open it
// is said once and nothing runs).
bool enUnaTransaccion(const std::function<bool()>& pasos);

// Steps that answer nothing: only a store failing inside them, or the transaction itself, fails the save.
template <class F>
requires std::is_void_v<std::invoke_result_t<F&>>
bool enUnaTransaccion(platform::db::Connection& cn, F&& pasos) {
    return enUnaTransaccion(cn, std::function<bool()>([&pasos] {
                                pasos();
                                return true;
                            }));
}
template <class F>
requires std::is_void_v<std::invoke_result_t<F&>>
bool enUnaTransaccion(F&& pasos) {
    return enUnaTransaccion(std::function<bool()>([&pasos] {
        pasos();
        return true;
    }));
}

// While a save runs, a failure the store reports is kept for the save to say at its end: true when
// it was kept (the caller shows nothing now).
bool retenerFalla(const QString& descripcion);

// While it lives, what the store reports is kept as a save keeps it (retenerFalla), and saves inside it
// say nothing themselves: a step made of several (the program's closing) says at its end, once, what it
// could not do and the first cause, instead of a message for every part that met the same cause.
class FallasRetenidas {
public:
    FallasRetenidas();
    ~FallasRetenidas();
    FallasRetenidas(const FallasRetenidas&) = delete;
    FallasRetenidas& operator=(const FallasRetenidas&) = delete;

    bool hubo() const;
    // The first cause kept (empty: none).
    QString primera() const;
    // Whether one lives now: the administration's data classes keep their failures there too.
    static bool activas() { return activas_ > 0; }

private:
    std::unique_ptr<guardado_detail::Vigilancia> vigilancia_;
    static int activas_;
};

}  // namespace store
