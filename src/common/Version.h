#pragma once
// The program's title and version as its version information gives them: the major version is the
// tax year (2022), then minor and revision. The build's version numbers carry the tax year in two
// digits (22.x.y).
#include <QString>

namespace shell {
inline const QString kTituloPrograma = QStringLiteral("QN-Formulario 22");
inline constexpr int versionMayor() {
#ifdef QNF22_VERSION_MAJOR
    return QNF22_VERSION_MAJOR < 100 ? 2000 + QNF22_VERSION_MAJOR : QNF22_VERSION_MAJOR;
#else
    return 2022;
#endif
}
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
