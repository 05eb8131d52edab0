#pragma once
// The ways a table stands when a window opens after the pass read it: nobody wrote it since, this
// program wrote it (through its own connection), another program wrote it (a connection of its own on
// the file). A window that takes what the pass kept must read the rows again after either write.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QString>

#include "support/DbAccess.h"
#include "store/GlobalF22.h"

namespace testsupport {

struct EscrituraTrasPasada {
    const char* nombre;
    std::function<void()> escribir;
    bool escribe;
};

// The three, each writing `sentencia` (on the file db for another program).
inline std::vector<EscrituraTrasPasada> escriturasTrasPasada(const QString& db, const QString& sentencia) {
    return {{"nobody wrote", [] {}, false},
            {"this program wrote", [sentencia] { ASSERT_GE(gConexionF22.execute(sentencia), 0); }, true},
            {"another program wrote", [db, sentencia] { execSql(db, sentencia); }, true}};
}

}  // namespace testsupport
