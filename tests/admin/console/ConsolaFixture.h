#pragma once
// The administration fixture with the console's command line: run() runs one, and out and err keep what
// it printed.
#include <QStringList>
#include <QTextStream>

#include "admin/AdminFixture.h"
#include "admin/console/Consola.h"

namespace admintest {

class ConsolaFixture : public AdminFixture {
protected:
    int run(const QStringList& args) {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        const int rc = admin::console::ejecutar(args, o, e);
        o.flush();
        e.flush();
        return rc;
    }

    QString out, err;
};

}  // namespace admintest
