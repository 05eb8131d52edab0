#pragma once
// What watches the reads and stores of the return's codes and detail values, and a layer in memory over
// them.
//
// The observer is told every read and every store of a code (TraerCodigo, TraerCodigoTexto, the amount
// reads, GuardarCodigo, GuardarCodigoTexto) and of a detail value (TraerDetalle, montoDetalle,
// GuardarDetalle): the pass holds each of its steps to the codes it declares it reads and writes.
//
// The layer keeps in memory what is stored while it stands, and the reads find it there first: a
// computation runs over figures the user is still typing without writing anything into the return (a
// page's totals follow its boxes so). Taken down, it forgets all it kept.
//
// With neither, every read and store costs one test of a flag more.
#include <QString>

namespace store {

class ObservadorF22 {
public:
    virtual ~ObservadorF22() = default;
    // A code given by its number (a code stored or read by a key that is no number is not told), and the
    // number stored (NaN for a text).
    virtual void codigoLeido(double codigo) = 0;
    virtual void codigoGuardado(double codigo, double valor) = 0;
    virtual void detalleLeido(const QString& nombre, double grupo) = 0;
    virtual void detalleGuardado(const QString& nombre, double grupo) = 0;
};

// The observer (nullptr: none).
void setObservadorF22(ObservadorF22* observador);
ObservadorF22* observadorF22();

// While one stands, the stores of codes and detail values go to memory, never to the database, and
// their reads find what it keeps before the database's. One at a time.
class CapaEnMemoria {
public:
    CapaEnMemoria();
    ~CapaEnMemoria();
    CapaEnMemoria(const CapaEnMemoria&) = delete;
    CapaEnMemoria& operator=(const CapaEnMemoria&) = delete;
};
// Whether a layer stands.
bool capaEnMemoria();

}  // namespace store

namespace global_f22 {
// Whether an observer or a layer stands: the reads and stores that find it set take the long way.
extern bool gVigilado;
// The codes' and the detail values' layers put up (empty) or taken down (forgotten).
void capaCodigos(bool activa);
}  // namespace global_f22
namespace detail_values {
void capaDetalles(bool activa);
}  // namespace detail_values
