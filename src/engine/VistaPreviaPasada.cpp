/*
 * Works out what the steps of a pass would store after a change by running those steps over a
 * memory layer inside a transaction, reading the codes asked for while the layer stands, and
 * letting both go. The surroundings of the run (messages, observer, pass flag, savings selector)
 * are held by small guard objects, so the order in which they are declared decides the order in
 * which everything is put back. Beside that, it keeps one program-wide set of the changes stored
 * outside a pass. The observer fills the set, alDia empties it once a pass has kept its figures,
 * and callers get a copy they can give to the preview as its cambios.
 */
#include "engine/VistaPreviaPasada.h"

#include <cmath>

#include "common/Conv32.h"
#include "engine/AvisosPasada.h"
#include "engine/LineasCreditoAhorro.h"
#include "engine/PasadaEnCurso.h"
#include "engine/RecalculoF22.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "store/VigilanciaF22.h"

namespace vista_previa_detail {

// Says nothing and asks nothing: a preview runs at every key typed.
class Silencio : public platform::ForwardingServices {
public:
    // The base takes the services standing at this moment before this object replaces them; next()
    // is then what the destructor puts back.
    Silencio() : ForwardingServices(platform::services()) { platform::setServices(this); }
    ~Silencio() override { platform::setServices(&next()); }
    Silencio(const Silencio&) = delete;
    Silencio& operator=(const Silencio&) = delete;
    int msgBox(const QString&, int style, const QString&) override {
        // The low three bits of a style are its buttons and the icon lies above them:
        // vbExclamation (48) gives 48 & 7 = 0, an OK-only box, while vbYesNo (4) is answered No.
        return (style & 7) == platform::vbOKOnly ? platform::vbOK : platform::vbNo;
    }
    void beep() override {}
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    void showModal(QWidget*) override {}
    void sendKeys(const QString&) override {}
    void setBusy(bool) override {}
};

// Notes what the preview's own stores change (its reads and the steps' stores are not the change).
class Cambios : public store::ObservadorF22 {
public:
    // The observer that stood before is kept only to be put back: no call is passed on to it, so
    // it hears nothing of the preview's stores.
    explicit Cambios(engine::CambiosPasada& c) : c_(c), previo_(store::observadorF22()) {
        store::setObservadorF22(this);
    }
    ~Cambios() override { store::setObservadorF22(previo_); }
    Cambios(const Cambios&) = delete;
    Cambios& operator=(const Cambios&) = delete;
    bool anotar = true;
    void codigoLeido(double) override {}
    void codigoGuardado(double codigo, double) override {
        if (anotar) c_.codigos.insert(codigo);
    }
    void detalleLeido(const QString&, double) override {}
    void detalleGuardado(const QString& nombre, double grupo) override {
        // Upper case makes one entry of a name stored in different spellings;
        // AnotarCambiosSinPasada writes its names the same way.
        if (anotar) c_.detalles.insert({nombre.toUpper(), grupo});
    }

private:
    engine::CambiosPasada& c_;
    store::ObservadorF22* previo_;
};

// While the preview runs: a pass's notices and missing parameters go nowhere, the steps behave as inside a
// pass (no pass can start from inside), and the savings selector is put back.
class ComoEnPasada {
public:
    ComoEnPasada() : selector_(gSelectorAhorro) {
        engine::setDiferirAviso([](std::function<void()>) {});
        engine::setAnotarFaltante([](const QString&) {});
        engine::pasada_detail::gEnCurso = true;
    }
    // Going back to false is right because vistaPreviaPasada returns before making this object
    // when a pass is running.
    ~ComoEnPasada() {
        engine::pasada_detail::gEnCurso = false;
        engine::setDiferirAviso({});
        engine::setAnotarFaltante({});
        gSelectorAhorro = selector_;
    }
    ComoEnPasada(const ComoEnPasada&) = delete;
    ComoEnPasada& operator=(const ComoEnPasada&) = delete;

private:
    double selector_;
};

// The changes no pass has followed, and the count of kept passes when the first of them was noted.
engine::CambiosPasada gSinPasada;
unsigned long gPasadasAlAnotar = 0;

// Drops the set when the count of kept passes has moved since its first change: noted at 4, found
// at 5, all of it has been followed. It must run before a new change is added, or the new one
// would join a set still counted from 4 and be dropped with it.
void alDia() {
    if (gSinPasada.vacio()) return;
    if (engine::pasadasGuardadasTotales() != gPasadasAlAnotar) gSinPasada = {};
}

}  // namespace vista_previa_detail

namespace engine {

std::vector<size_t> pasosTrasCambio(const std::vector<PasoDeclarado>& pasos, const CambiosPasada& cambios,
                                    const std::set<double>& buscados) {
    // A step that writes a typed code puts its own rule over it: it follows as a step that reads it does.
    return pasosQueSiguen(pasos, cambios.codigos, buscados, cambios.detalles);
}

// The code itself is left out even when a step rewrites it, as the caller already knows that it
// moves.
std::set<double> totalesQueMueve(double codigo, const std::set<double>& buscados) {
    const std::vector<PasoDeclarado>& pasos = pasosDeclarados();
    std::set<double> r;
    for (size_t i : pasosTrasCambio(pasos, {{codigo}, {}}, buscados))
        for (double c : pasos[i].escribe)
            if (buscados.contains(c) && c != codigo) r.insert(c);
    return r;
}

AnotarCambiosSinPasada::AnotarCambiosSinPasada() : previo_(store::observadorF22()) {
    store::setObservadorF22(this);
}
AnotarCambiosSinPasada::~AnotarCambiosSinPasada() {
    // If another observer has been set since, it stays where it is.
    if (store::observadorF22() == this) store::setObservadorF22(previo_);
}
void AnotarCambiosSinPasada::codigoLeido(double codigo) {
    if (previo_) previo_->codigoLeido(codigo);
}
void AnotarCambiosSinPasada::codigoGuardado(double codigo, double valor) {
    if (previo_) previo_->codigoGuardado(codigo, valor);
    // The earlier observer has been told by now; only the noting is skipped, since a pass follows
    // its own stores and those made over a memory layer are not the return's.
    if (pasadaEnCurso() || store::capaEnMemoria()) return;
    vista_previa_detail::alDia();
    if (vista_previa_detail::gSinPasada.vacio()) vista_previa_detail::gPasadasAlAnotar = pasadasGuardadasTotales();
    vista_previa_detail::gSinPasada.codigos.insert(codigo);
}
void AnotarCambiosSinPasada::detalleLeido(const QString& nombre, double grupo) {
    if (previo_) previo_->detalleLeido(nombre, grupo);
}
void AnotarCambiosSinPasada::detalleGuardado(const QString& nombre, double grupo) {
    if (previo_) previo_->detalleGuardado(nombre, grupo);
    if (pasadaEnCurso() || store::capaEnMemoria()) return;
    vista_previa_detail::alDia();
    if (vista_previa_detail::gSinPasada.vacio()) vista_previa_detail::gPasadasAlAnotar = pasadasGuardadasTotales();
    vista_previa_detail::gSinPasada.detalles.insert({nombre.toUpper(), grupo});
}

CambiosPasada cambiosSinPasada() {
    vista_previa_detail::alDia();
    return vista_previa_detail::gSinPasada;
}

std::optional<std::map<double, double>> vistaPreviaPasada(const std::function<void()>& guardar,
                                                          const CambiosPasada& cambios,
                                                          const std::set<double>& buscados) {
    namespace d = vista_previa_detail;
    if (pasadaEnCurso() || !store::existeBaseF22() || !store::asegurarConexionF22()) return std::nullopt;
    // A transaction already open belongs to someone else, and the rollback below would undo their
    // stores too.
    if (gConexionF22.inTransaction() || store::capaEnMemoria()) return std::nullopt;
    // The worksheet rows a step writes (summaries some steps keep in the tables) are undone with the rest.
    if (!gConexionF22.beginTrans()) return std::nullopt;
    // Declared before the other guards and so destroyed after them: the pass flag, the layer and
    // the services are put back first, then the rows are rolled back, on every way out.
    struct Deshacer {
        ~Deshacer() {
            if (gConexionF22.isOpen() && gConexionF22.inTransaction()) gConexionF22.rollbackTrans();
        }
    } deshacer;
    const d::Silencio silencio;
    const store::CapaEnMemoria capa;
    const d::ComoEnPasada comoEnPasada;
    CambiosPasada todos = cambios;
    std::map<double, double> r;
    try {
        {
            d::Cambios anotados(todos);
            if (guardar) guardar();
            anotados.anotar = false;
            // An empty map tells the caller that nothing changed; nullopt is kept for a preview
            // that could not run.
            if (todos.vacio()) return r;
            const std::vector<PasoDeclarado>& pasos = pasosDeclarados();
            const std::vector<size_t> lugares = pasosTrasCambio(pasos, todos, buscados);
            std::set<double> escritos;
            for (size_t i : lugares) escritos.insert(pasos[i].escribe.begin(), pasos[i].escribe.end());
            correrPasosSueltos(lugares);
            // Read while the layer still stands, as the figures go with it. A code that no chosen
            // step declares to write is left out, even if guardar stored it.
            for (double c : buscados)
                if (escritos.contains(c)) r[c] = ValorMonto(TraerCodigo(c));
        }
    } catch (...) {
        return std::nullopt;
    }
    return r;
}

}  // namespace engine
