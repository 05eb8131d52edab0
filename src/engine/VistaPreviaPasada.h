#pragma once
// What a pass would compute over figures not stored yet (what a page's boxes hold while they are typed, or
// what was stored since the last pass kept its figures), worked out without storing anything: the steps of
// the pass that follow the changed codes and detail values (by the steps' own declarations,
// DeclaracionesPasos.h) run in the pass's order over a layer in memory (store::CapaEnMemoria), the rows
// they write to the worksheet tables in a transaction that is rolled back, their messages and notices
// silenced, their questions answered No. A page's totals follow its boxes so, by the pass's own rules.
//
// Reads what the steps read; writes nothing that outlives the call.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/DeclaracionesPasos.h"
#include "store/VigilanciaF22.h"

namespace engine {

// What changed: codes and detail values (stored already, or put into the layer by the preview's own
// guardar, which the preview watches).
struct CambiosPasada {
    std::set<double> codigos;
    std::set<DetalleDeclarado> detalles;
    bool vacio() const { return codigos.empty() && detalles.empty(); }
};

// The places in pasos of the steps that follow a change: those that read or write what changed or what a
// step so chosen before them writes; and of these only those whose figures lead to one of the codes
// buscados (all of them when buscados is empty). In the pass's order.
std::vector<size_t> pasosTrasCambio(const std::vector<PasoDeclarado>& pasos, const CambiosPasada& cambios,
                                    const std::set<double>& buscados);

// The codes a page shows that move with a change of codigo: those of buscados that a step following it
// writes.
std::set<double> totalesQueMueve(double codigo, const std::set<double>& buscados);

// The figures of the codes buscados that the steps following the change write, as the pass would store
// them: guardar (may be empty) stores the typed figures first, into the layer (its stores are the change,
// with cambios). Nothing when nothing follows; nullopt when the preview cannot run (a pass or a
// transaction is open, the return has no database) or a step failed (the page shows what it shows).
std::optional<std::map<double, double>> vistaPreviaPasada(const std::function<void()>& guardar,
                                                          const CambiosPasada& cambios,
                                                          const std::set<double>& buscados);

// Notes, while it stands, the codes and detail values stored outside a pass (a worksheet's save, a page's
// leave) as changes no pass has followed yet; a pass that keeps its figures follows them all. The observer
// that stood before it is back when it goes.
class AnotarCambiosSinPasada : public store::ObservadorF22 {
public:
    AnotarCambiosSinPasada();
    ~AnotarCambiosSinPasada() override;
    AnotarCambiosSinPasada(const AnotarCambiosSinPasada&) = delete;
    AnotarCambiosSinPasada& operator=(const AnotarCambiosSinPasada&) = delete;
    void codigoLeido(double codigo) override;
    void codigoGuardado(double codigo, double valor) override;
    void detalleLeido(const QString& nombre, double grupo) override;
    void detalleGuardado(const QString& nombre, double grupo) override;

private:
    store::ObservadorF22* previo_;
};
// The changes noted since the last pass that kept its figures.
CambiosPasada cambiosSinPasada();

}  // namespace engine
