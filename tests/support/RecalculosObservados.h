#pragma once
// The recalculations the pages, box forms and worksheets ask for, recorded as (forzado, mensajes) in
// the order they were asked, so that a test can tell whether a change recalculated the return and how.
#include <optional>
#include <utility>
#include <vector>

#include "pages/Recalculo.h"

namespace testsupport {

using Recalculos = std::vector<std::pair<bool, bool>>;  // forzado, mensajes

// How many of them were forced (run even with automatic recalculation off).
inline int forzados(const Recalculos& recalculos) {
    int n = 0;
    for (const auto& [forzado, mensajes] : recalculos) n += forzado ? 1 : 0;
    return n;
}

// Observes every recalculation into destino while it lives and takes the observer away when it goes,
// so that no later test records into a vector that is gone.
class ObservadorRecalculos {
public:
    explicit ObservadorRecalculos(Recalculos& destino) {
        pages::setObservadorRecalculo([&destino](bool f, bool m) { destino.emplace_back(f, m); });
    }
    ~ObservadorRecalculos() { pages::setObservadorRecalculo({}); }
    ObservadorRecalculos(const ObservadorRecalculos&) = delete;
    ObservadorRecalculos& operator=(const ObservadorRecalculos&) = delete;
};

// A family's fixture with the recalculations observed from the end of its SetUp to the start of its
// TearDown: what the family's own set-up recalculates is not what the test watches.
template <class Base>
class ConRecalculos : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        observador_.emplace(recalculos);
    }
    void TearDown() override {
        observador_.reset();
        Base::TearDown();
    }

    Recalculos recalculos;

private:
    std::optional<ObservadorRecalculos> observador_;
};

}  // namespace testsupport
