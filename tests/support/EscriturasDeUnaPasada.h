#pragma once
// What one pass writes: each statement that writes, by its text and the last value bound (a code's
// number, a detail's name). A pass on a settled return writes nothing.
#include <QString>
#include <QStringList>

#include "engine/RecalculoF22.h"
#include "store/GlobalF22.h"

namespace testsupport {

inline QStringList escriturasDeUnaPasada() {
    QStringList escritas;
    gConexionF22.setStatementObserver([&escritas](const platform::db::StatementRun& run) {
        const QString t = run.text.trimmed().left(6).toLower();
        if (!run.writes.isEmpty() || t == u"update" || t == u"insert" || t == u"delete")
            escritas << run.text.left(40) + QStringLiteral(" ... ") +
                            (run.values.isEmpty() ? QString() : run.values.last().toString());
    });
    RecalculoF22(true, false);
    gConexionF22.setStatementObserver({});
    return escritas;
}

}  // namespace testsupport
