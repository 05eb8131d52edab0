/*
 * Stores a report's codes in order and finds them by position or by key. Codes and keys sit in two
 * vectors where the same index means the same code, so Add and Remove change both together. Item
 * and Remove go through posicion, which checks the index and throws before anything is touched.
 */
#include "print/ListCod.h"

#include <algorithm>
#include <stdexcept>

namespace print {

ListCod::Codigo ListCod::Add(const QString& Nombre, const QString& NomParam, double Izq, double Arriba,
                             const QString& Valor, qint16 Tipo, bool Visible, const QString& sKey) {
    if (!sKey.isEmpty() && std::find(claves_.begin(), claves_.end(), sKey) != claves_.end())
        throw std::invalid_argument("This key is already associated with an element of this collection");
    auto c = std::make_shared<codigo>();
    c->Nombre = Nombre;
    c->NomParam = NomParam;
    c->Izq = Izq;
    c->Arriba = Arriba;
    c->Valor = Valor;
    c->Tipo = Tipo;
    c->Visible = Visible;
    codigos_.push_back(c);
    claves_.push_back(sKey);
    return c;
}

size_t ListCod::posicion(const Indice& i) const {
    if (const int* n = std::get_if<int>(&i)) {
        if (*n < 1 || *n > Count()) throw std::out_of_range("Invalid procedure call or argument");
        return size_t(*n - 1);
    }
    const QString& clave = std::get<QString>(i);
    // An empty key is treated as unknown: codes added without one hold an empty string in claves_,
    // and a plain search would hand out the first of them.
    const auto it = clave.isEmpty() ? claves_.end() : std::find(claves_.begin(), claves_.end(), clave);
    if (it == claves_.end()) throw std::out_of_range("Invalid procedure call or argument");
    return size_t(it - claves_.begin());
}

ListCod::Codigo ListCod::Item(const Indice& vntIndexKey) const { return codigos_[posicion(vntIndexKey)]; }

void ListCod::Remove(const Indice& vntIndexKey) {
    const size_t p = posicion(vntIndexKey);
    codigos_.erase(codigos_.begin() + std::ptrdiff_t(p));
    claves_.erase(claves_.begin() + std::ptrdiff_t(p));
}

}  // namespace print
