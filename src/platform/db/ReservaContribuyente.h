#pragma once
// A desk's hold on a taxpayer when the installation is on a server: one user at a time works on a
// taxpayer. The hold is a session advisory lock of the server, taken on a connection the desk keeps
// open while the taxpayer is open; the server drops it with that connection, so a desk that closes
// the taxpayer, ends, is killed or loses the network holds nothing (no row is written to be deleted
// later). The connection carries the desk's user name (its application_name), by which a second desk
// learns who holds the taxpayer. On files the taxpayer's lock table is the hold, and this one takes
// nothing.
#include <QString>

struct pg_conn;

namespace platform::db {

class ReservaContribuyente {
public:
    enum class Resultado { Tomada, Ocupada, Fallo };

    ReservaContribuyente() = default;
    ~ReservaContribuyente();
    ReservaContribuyente(const ReservaContribuyente&) = delete;
    ReservaContribuyente& operator=(const ReservaContribuyente&) = delete;

    // Takes the hold on the taxpayer whose return database is `rutaBase`, for the user `usuario`.
    // Tomada at once on files (or for a path that is not on the server); Ocupada when another desk
    // holds it (titular() names its user); Fallo when the server could not be asked (error() says why).
    // A hold taken before is let go first.
    Resultado tomar(const QString& rutaBase, const QString& usuario);
    // Lets the hold go (closing its connection); nothing when none is held.
    void soltar();
    bool tomada() const { return conexion_ != nullptr; }
    QString titular() const { return titular_; }
    QString error() const { return error_; }

private:
    pg_conn* conexion_ = nullptr;
    QString titular_, error_;
};

// Connects to the installation's server and back: empty when it answers, else libpq's cause. When it
// answers, *direccion gets the host (or socket folder) and port it reached, *base the database, *rol
// the role it works as and *version the version of the installation's schema it records (0: none).
QString problemaServidor(const QString& conninfo, QString* direccion = nullptr, QString* base = nullptr,
                         QString* rol = nullptr, int* version = nullptr);

// Brings the numbering of every autonumber column of a schema past the highest value its rows hold:
// rows written with their own ids (a seed, the first user) leave the server's numbering behind, and
// the next row numbered by the server would take an id in use. False with libpq's cause in *error.
bool alinearNumeracion(const QString& conninfo, const QString& esquema, QString* error = nullptr);

// The application_name that carries a desk's user name, and back (the name may hold any character;
// the server keeps printable ASCII of at most 63 bytes).
QByteArray nombreAplicacion(const QString& usuario);
QString usuarioDeAplicacion(const QByteArray& nombre);

}  // namespace platform::db
