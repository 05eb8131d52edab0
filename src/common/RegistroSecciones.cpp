/*
 * Holds the section factories in a map keyed by number, next to one redraw callback. Both sit in
 * function-local statics built at first use, so a registration made during static initialisation
 * still finds them ready.
 */
#include "common/RegistroSecciones.h"

#include <map>

namespace shell::registroseccionesdetail {
std::map<int, FabricaSeccion>& fabricas() {
    static std::map<int, FabricaSeccion> m;
    return m;
}
std::function<void(platform::forms::Form&)>& redibujoForm22_5() {
    static std::function<void(platform::forms::Form&)> f;
    return f;
}
}  // namespace shell::registroseccionesdetail

namespace shell {

void registrarSeccion(int numero, FabricaSeccion fabrica) {
    registroseccionesdetail::fabricas()[numero] = std::move(fabrica);
}

// An unknown number gives an empty function, to be tested before it is called; find is used
// because operator[] would insert an entry.
FabricaSeccion fabricaSeccion(int numero) {
    const auto& m = registroseccionesdetail::fabricas();
    const auto it = m.find(numero);
    return it == m.end() ? FabricaSeccion() : it->second;
}

void setTvForm22_5(std::function<void(platform::forms::Form&)> redibujo) {
    registroseccionesdetail::redibujoForm22_5() = std::move(redibujo);
}

const std::function<void(platform::forms::Form&)>& tvForm22_5() {
    return registroseccionesdetail::redibujoForm22_5();
}

void reiniciarRegistroSecciones() {
    registroseccionesdetail::fabricas().clear();
    registroseccionesdetail::redibujoForm22_5() = {};
}

}  // namespace shell
