#pragma once
// A desk's hold on a taxpayer when the installation is on a server: one user at a time works on a
// taxpayer. The hold is a session advisory lock of the server, taken on a connection the desk keeps
// open while the taxpayer is open; the server drops it with that connection, so a desk that closes
// the taxpayer, ends, is killed or loses the network holds nothing (no row is written to be deleted
// later). The connection carries the desk's user name (its application_name), by which a second desk
// learns who holds the taxpayer. On files the taxpayer's lock table is the hold, and this one takes
// nothing.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct pg_conn;

namespace platform::db {

class Connection;

class ReservaContribuyente {
public:
    enum class Resultado { Tomada, Ocupada, Fallo };

    ReservaContribuyente();
    ~ReservaContribuyente();
    ReservaContribuyente(const ReservaContribuyente&) = delete;
    ReservaContribuyente& operator=(const ReservaContribuyente&) = delete;

    // Takes the hold on the taxpayer whose return database is `rutaBase`, for the user `usuario`.
    // Tomada at once on files (or for a path that is not on the server); Ocupada when another desk
    // holds it (titular() names its user); Fallo when the server could not be asked (error() says why).
    // A hold taken before is let go first.
    Resultado tomar(const QString& rutaBase, const QString& usuario);
    // Lets the hold go; its connection is kept, holding nothing, for the process's next hold (a dead
    // desk holds nothing: the server drops its locks with its connections). Nothing when none is held.
    void soltar();
    // After the desk lost its connections to the server (the network dropped, the server restarted):
    // the hold's own connection, when gone, is made again and the hold taken again. Tomada while held
    // (and when nothing was held); Ocupada when another desk took the taxpayer meanwhile (titular()
    // names it: this desk must not write there); Fallo when the server cannot be asked yet.
    Resultado reafirmar();
    // Whether the hold's own connection may have been ended by the server while the desk's other
    // connections stayed (an administrator ended it, the server's process died), or was lost before and
    // not taken again.
    bool enDuda() const;
    bool tomada() const { return conexion_ != nullptr; }
    // A hold was taken and not let go, whether or not the server still keeps it (a lost connection).
    bool reservado() const { return !esquema_.isEmpty(); }
    // Whether `esquema` is one of the databases of the taxpayer held.
    bool abarca(const QString& esquema) const { return !prefijo_.isEmpty() && esquema.startsWith(prefijo_); }
    QString titular() const { return titular_; }
    QString error() const { return error_; }

private:
    // Takes the hold of esquema_ for usuario_ on the process's spare connection or a new one.
    Resultado intentar();

    pg_conn* conexion_ = nullptr;
    QString titular_, error_;
    QString esquema_, usuario_;  // what was taken, to take it again
    QString prefijo_;            // the schemas of the taxpayer's databases begin so
};

// Called by a session of the server that connects again after its connection was lost: every hold of
// this process on the taxpayer whose database is `esquema` is made sure of (reafirmar). Empty when
// the session may go on; else why it must not write (another desk holds the taxpayer, or the hold
// could not be taken again).
QString reafirmarReservas(const QString& esquema);
// Whether a hold of this process on the taxpayer whose database is `esquema` is in doubt (enDuda): then
// a session working there makes sure of it (reafirmarReservas) before its next statement. A look at the
// holds' sockets, without a round trip.
bool reservasEnDuda(const QString& esquema);

// Whether the server sent something on a connection that asked nothing (an idle one): between
// statements that is only the server ending it. A look at its socket, without a round trip.
bool conexionConAviso(pg_conn* c);

// Which of the databases `esquemas` (each a schema of the installation's server, named as a desk names
// the return database it takes its hold on) another desk holds now: each held one with its holder's user
// (empty when its desk gave none). One statement on `c`, a connection to that server; false with the
// cause in *error when it could not be asked.
bool reservasAjenas(Connection& c, const QStringList& esquemas, QHash<QString, QString>* titulares, QString* error);

// Connects to the installation's server and back: empty when it answers, else libpq's cause. When it
// answers, *direccion gets the host (or socket folder) and port it reached, *base the database, *rol
// the role it works as and *version the version of the installation's schema it records (0: none).
QString problemaServidor(const QString& conninfo, QString* direccion = nullptr, QString* base = nullptr,
                         QString* rol = nullptr, int* version = nullptr);
// Begins problemaServidor's check of `conninfo` on a thread of its own: the next problemaServidor of the
// same conninfo waits for that check and answers what it found, instead of connecting again.
void anticiparComprobacion(const QString& conninfo);
// Leaves a check begun ahead and not taken (its connection, when it answers, is kept for the next hold as
// the check's always is).
void olvidarComprobacionAnticipada();

// Brings the numbering of every autonumber column of a schema past the highest value its rows hold:
// rows written with their own ids (a seed, the first user) leave the server's numbering behind, and
// the next row numbered by the server would take an id in use. False with libpq's cause in *error.
bool alinearNumeracion(const QString& conninfo, const QString& esquema, QString* error = nullptr);

// The application_name that carries a desk's user name, and back (the name may hold any character;
// the server keeps printable ASCII of at most 63 bytes).
QByteArray nombreAplicacion(const QString& usuario);
QString usuarioDeAplicacion(const QByteArray& nombre);


// A taxpayer held at a desk, as the server's own locks and sessions show it (the console's list of holds).
struct ReservaVista {
    QString esquema;     // the return database held (the schema the desk took its hold on)
    QString usuario;     // the desk's user, from its connection's name (empty when it gave none)
    QString puesto;      // the desk's address as the server sees it ("local": a Unix socket)
    QDateTime desde;     // when the hold was taken (the start of the hold's statement)
    qint64 proceso = 0;  // the server process of the hold's connection
};
// Every hold on a taxpayer's database of the installation on the server `conninfo` names, by schema.
// A role that is neither the desks' own nor a member of pg_read_all_stats sees no address nor time of
// another role's sessions (they stay empty). False with libpq's cause in *error.
bool reservasDelServidor(const QString& conninfo, QList<ReservaVista>* reservas, QString* error);
// Ends the server process `proceso` (pg_terminate_backend) when it still holds a taxpayer's hold of this
// installation: the server drops its locks with it. False with the cause in *error (the process holds no
// hold any more, or the role may not end it: it needs to be the desk's role or a member of
// pg_signal_backend).
bool terminarReserva(const QString& conninfo, qint64 proceso, QString* error);

}  // namespace platform::db
