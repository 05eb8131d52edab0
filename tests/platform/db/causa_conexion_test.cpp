// The plain words a desk leads with when the installation's server cannot be reached or drops the
// connection: libpq's own texts (as PostgreSQL 15's libpq writes them) mapped to the cause a user can act
// on, and nothing made up for a text it does not know.
#include <gtest/gtest.h>

#include "platform/db/CausaConexion.h"

namespace causa_conexion_test {

// Feeds libpq's error texts one after another to causaConexion and checks the Spanish sentence
// that comes back. Each case pairs a text with the beginning the sentence must have; an empty
// beginning means that no sentence may be given. The texts are literals, so no server is needed
// and no case depends on another. A new cause is added as one more pair, and the same loop checks
// it.
TEST(CausaConexion, LibpqsCausesInTheUsersWords) {
    const struct {
        const char* libpq;
        // Only the beginning is compared, so the rest of a sentence can be reworded without
        // touching the table, as long as it ends in a full stop and keeps out the word "failed".
        const char* empieza;  // "" when no sentence is given
    } casos[] = {
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5999\" failed: No such file or directory\n"
         "\tIs the server running locally and accepting connections on that socket?",
         "El servidor no está en marcha"},
        {"connection to server at \"db.oficina\" (10.0.0.5), port 5432 failed: Connection refused\n"
         "\tIs the server running on that host and accepting TCP/IP connections?",
         "El servidor no está en marcha"},
        {"could not translate host name \"db.ofcina\" to address: Name or service not known",
         "No se encuentra el equipo del servidor"},
        {"connection to server at \"10.0.0.5\", port 5432 failed: timeout expired", "El servidor no respondió"},
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  password authentication "
         "failed for user \"qnf22\"",
         "El servidor rechazó la contraseña"},
        {"connection to server at \"db\" (10.0.0.5), port 5432 failed: fe_sendauth: no password supplied",
         "El servidor pide una contraseña"},
        {"connection to server at \"db\" (10.0.0.5), port 5432 failed: FATAL:  no pg_hba.conf entry for host "
         "\"10.0.0.9\", user \"qnf22\", database \"qnf22\", no encryption",
         "Las reglas del servidor (pg_hba.conf)"},
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  database \"oficina\" does not "
         "exist",
         "La base de datos no existe"},
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  role \"desk\" does not exist",
         "El rol no existe"},
        {"FATAL:  terminating connection due to administrator command\nserver closed the connection "
         "unexpectedly\n\tThis probably means the server terminated abnormally",
         "El servidor cerró la conexión"},
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  the database system is "
         "starting up",
         "El servidor está iniciándose"},
        {"connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: FATAL:  sorry, too many clients "
         "already",
         "El servidor no admite más conexiones"},
        {"definition of service \"oficina\" not found", "El servicio nombrado no está"},
        {"SSL error: certificate verify failed", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        // The expectations below are shared by the whole table, so a failure would not tell which
        // text caused it without this trace.
        SCOPED_TRACE(c.libpq);
        const QString dicha = platform::db::causaConexion(QString::fromUtf8(c.libpq));
        // An empty beginning needs its own comparison: startsWith("") holds for any sentence, so
        // an invented cause would pass. The continue is needed too, since an empty answer has no
        // final full stop to find.
        if (*c.empieza == 0) {
            EXPECT_EQ(dicha, QString());
            continue;
        }
        EXPECT_TRUE(dicha.startsWith(QString::fromUtf8(c.empieza))) << dicha.toStdString();
        EXPECT_TRUE(dicha.endsWith(u'.')) << dicha.toStdString();
        // Said in the user's words, not libpq's.
        EXPECT_FALSE(dicha.contains(QLatin1String("failed"))) << dicha.toStdString();
    }
}

}  // namespace causa_conexion_test
