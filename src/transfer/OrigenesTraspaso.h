#pragma once
// The entry points of the origin products of a transfer answer through this table while the origin
// readers are not built in: each answers "not available", False or 0 unless a test installs its own
// answer here. One table for every origin, so that a test sets up a whole scenario in one place.
#include <QString>
#include <functional>

namespace transfer {

struct OrigenesTraspaso {
    // Availability of an origin for the destination taxpayer: (destination, RUT, message, folder).
    using Disponible = std::function<bool(int destino, const QString& rut, QString& mensaje, QString& carpeta)>;
    Disponible disponibleCertificados, disponibleZor, disponibleVrd, disponibleTlv, disponibleF29;
    std::function<bool(const QString& rut, QString& mensaje)> validaContribuyenteFut;
    // Whether the origin holds data of a detail.
    std::function<bool(int destino, int detalle, const QString& rut)> cargaEmpresasCert, existenDatosF29,
        existenDatosTlv;
    std::function<bool(int destino, int detalle, const QString& carpeta)> existenDatosZor;
    std::function<bool(int destino, int detalle)> existeDatoVrd;
    // The loaders: a certificates detail (1..8), a ZOR detail with its folder, a Meridal detail.
    std::function<void(int detalle)> cargaCertificados;
    std::function<void(int detalle, const QString& carpeta)> traspasaZor;
    std::function<void(int detalle)> traspasaF29;
    std::function<void(QString& informe)> traspasaDestinoCertificados;
};

// The table in force (not owned); nullptr: every origin answers "not available".
void setOrigenesTraspaso(const OrigenesTraspaso* origenes);
const OrigenesTraspaso* origenesTraspaso();

// The text an origin that cannot be read gives for the wizard's message.
QString origenNoDisponible(const QString& producto);

}  // namespace transfer
