#pragma once
// The text a step stores for a figure, made again only when the figure changed since the last store at
// the same place: the pass stores the same figures again and again, and making their texts would cost
// an allocation each time. Hacer must be a function of the number alone (no regional setting read).
#include <QString>
#include <bit>
#include <cstdint>

namespace engine {

template <QString (*Hacer)(double)>
class TextoDeMonto {
public:
    const QString& operator()(double valor) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(valor);
        if (!hecho_ || bits != bits_) {
            texto_ = Hacer(valor);
            bits_ = bits;
            hecho_ = true;
        }
        return texto_;
    }

private:
    bool hecho_ = false;
    std::uint64_t bits_ = 0;
    QString texto_;
};

}  // namespace engine
