#pragma once
// The text a step stores for a figure, made again only when the figure changed since the last store at
// the same place: the pass stores the same figures again and again, and making their texts would cost
// an allocation each time. Hacer must be a function of the number alone (no regional setting read).
#include <QString>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/basic/Basic.h"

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

// A figure a step computes from a few numbers through the regional number texts (an amount written with
// the regional separators and read back), at one place of the pass: computed again only when one of the
// numbers (to the bit) or a regional separator (all those texts follow) changed since the last time.
// calcula must read nothing but those numbers and the separators.
class CifraRegional {
public:
    template <class F>
    double operator()(std::initializer_list<double> entradas, F calcula) {
        const platform::basic::RegionalSettings& r = platform::basic::regional();
        bool iguales =
            hecho_ && entradas.size() == bits_.size() && r.decimalSep == decimal_ && r.groupSep == grupo_;
        if (iguales) {
            size_t i = 0;
            for (const double e : entradas)
                iguales = iguales && std::bit_cast<std::uint64_t>(e) == bits_[i++];
        }
        if (iguales) return cifra_;
        cifra_ = calcula();
        bits_.clear();
        for (const double e : entradas) bits_.push_back(std::bit_cast<std::uint64_t>(e));
        decimal_ = r.decimalSep;
        grupo_ = r.groupSep;
        hecho_ = true;
        return cifra_;
    }

private:
    bool hecho_ = false;
    std::vector<std::uint64_t> bits_;
    QString decimal_, grupo_;
    double cifra_ = 0;
};

}  // namespace engine
