#pragma once
// The program's version: major (the tax year, 2022), minor and revision.
#include <QString>

#include "admin/Qn.h"

namespace shell {
inline int versionMayor() { return admin::kVersionMayor; }
#ifdef QNF22_VERSION_MINOR
inline int versionMenor() { return QNF22_VERSION_MINOR; }
inline int versionRevision() { return QNF22_VERSION_PATCH; }
#else
inline int versionMenor() { return 0; }
inline int versionRevision() { return 1; }
#endif
// major & "." & minor & "." & revision ("2022.0.1").
inline QString versionTexto() {
    return QStringLiteral("%1.%2.%3").arg(versionMayor()).arg(versionMenor()).arg(versionRevision());
}
}  // namespace shell
