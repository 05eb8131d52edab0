/*
 * Holds a single shared pointer that the setter overwrites and the getter returns; the table
 * behind it is neither copied nor freed.
 */
#include "transfer/OrigenesTraspaso.h"

namespace transfer {
namespace {
const OrigenesTraspaso* gOrigenes = nullptr;
}

void setOrigenesTraspaso(const OrigenesTraspaso* origenes) { gOrigenes = origenes; }
const OrigenesTraspaso* origenesTraspaso() { return gOrigenes; }

QString origenNoDisponible(const QString& producto) {
    return QStringLiteral("- El traspaso desde %1 no está disponible en esta versión.").arg(producto);
}

}  // namespace transfer
