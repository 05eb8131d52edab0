#include "platform/db/CausaConexion.h"

#include <initializer_list>

namespace platform::db {

QString causaConexion(const QString& mensajeLibpq) {
    struct Caso {
        std::initializer_list<const char*> dice;  // any of them, without regard to case
        const char* significa;
    };
    // The first that matches: a refused password before the generic "connection failed", a server
    // that closed the connection before the address it was reached at.
    static const Caso casos[] = {
        {{"password authentication failed"},
         "El servidor rechazó la contraseña del rol: revise la del archivo de contraseñas de PostgreSQL "
         "(~/.pgpass), del archivo de servicios o de PGPASSWORD."},
        {{"no password supplied"},
         "El servidor pide una contraseña y este puesto no tiene ninguna para ese rol: va en el archivo de "
         "contraseñas de PostgreSQL (~/.pgpass), en el archivo de servicios o en PGPASSWORD."},
        {{"no pg_hba.conf entry"},
         "Las reglas del servidor (pg_hba.conf) no admiten conexiones de este puesto con ese rol a esa base."},
        {{"terminating connection due to administrator command", "server closed the connection unexpectedly",
          "the database system is shutting down"},
         "El servidor cerró la conexión: se detuvo o lo reinició su administrador."},
        {{"the database system is starting up", "the database system is in recovery mode"},
         "El servidor está iniciándose: vuelva a intentarlo en unos momentos."},
        {{"too many clients already", "too many connections", "remaining connection slots are reserved"},
         "El servidor no admite más conexiones por ahora."},
        {{"could not translate host name", "name or service not known", "temporary failure in name resolution"},
         "No se encuentra el equipo del servidor por su nombre."},
        {{"timeout expired", "connection timed out", "sin respuesta en"}, "El servidor no respondió a tiempo."},
        {{"definition of service"}, "El servicio nombrado no está en el archivo de servicios de PostgreSQL."},
        {{"connection refused", "no such file or directory", "is the server running",
          "no route to host", "network is unreachable"},
         "El servidor no está en marcha o no acepta conexiones en esa dirección."},
    };
    const QString m = mensajeLibpq;
    auto tiene = [&](const char* t) { return m.contains(QLatin1String(t), Qt::CaseInsensitive); };
    // A database or a role that is not there: libpq names it between quotes.
    if (tiene("does not exist")) {
        if (tiene("role \"")) return QStringLiteral("El rol no existe en el servidor.");
        if (tiene("database \"")) return QStringLiteral("La base de datos no existe en el servidor.");
    }
    for (const Caso& c : casos) {
        for (const char* d : c.dice)
            if (tiene(d)) return QString::fromUtf8(c.significa);
    }
    return {};
}

}  // namespace platform::db
