#include "engine/CodigosRegimen.h"

#include <QString>
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "engine/CodigosRecuadros.h"
#include "engine/TablasRecuadros.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace codigos_regimen_detail {

// The regimes whose return carries each business-regime box. Art. 14 G (regime 7) fills boxes 12, 8 and
// 14 in its own dialog and taxes box 12's base on line 53; boxes 13, 15 and 16 are art. 14 A's alone,
// boxes 17 to 21 Pro Pyme's alone. Boxes 7 and 8 are every business regime's, and no piece.
inline constexpr int k14A[] = {1};
inline constexpr int k14AY14G[] = {1, 7};
inline constexpr int kProPyme[] = {2};
inline constexpr int kTransparente[] = {3};

struct RegimenesRecuadro {
    int numero;
    std::span<const int> regimenes;
};
inline constexpr RegimenesRecuadro kRegimenesRecuadros[] = {
    {12, k14AY14G}, {13, k14A},     {14, k14AY14G}, {15, k14A},     {16, k14A},          {17, kProPyme},
    {18, kProPyme}, {19, kProPyme}, {20, kProPyme}, {21, kProPyme}, {22, kTransparente}, {23, kTransparente},
};

std::span<const int> regimenesDe(int numero) {
    for (const RegimenesRecuadro& r : kRegimenesRecuadros)
        if (r.numero == numero) return r.regimenes;
    return {};
}

// The IDPC lines (base, credits, tax) and their regime, from the lines' own table.
struct Linea {
    std::array<int, 3> codigos;
    int regimen;
    QByteArray nombre;
};

struct Piezas {
    std::vector<Linea> lineas;
    std::vector<QByteArray> nombresRecuadros;
    std::vector<boxes::PiezaRegimen> piezas;
};

const Piezas& piezas() {
    static const Piezas p = [] {
        Piezas out;
        // Reserved first: the pieces point into these vectors.
        out.lineas.reserve(std::size(boxes::kLineasIDPC));
        out.nombresRecuadros.reserve(boxes::codigosRecuadros().size());
        std::vector<boxes::LineasIDPC> lineas(std::begin(boxes::kLineasIDPC), std::end(boxes::kLineasIDPC));
        std::sort(lineas.begin(), lineas.end(),
                  [](const auto& a, const auto& b) { return a.linea < b.linea; });
        for (const boxes::LineasIDPC& l : lineas)
            out.lineas.push_back({{l.base, l.creditos, l.impuesto},
                                  l.regimen,
                                  QStringLiteral("línea %1").arg(l.linea).toUtf8()});
        for (const Linea& l : out.lineas)
            out.piezas.push_back({l.nombre.constData(), {&l.regimen, 1}, l.codigos});
        for (const boxes::CodigosRecuadro& r : boxes::codigosRecuadros()) {
            out.nombresRecuadros.push_back(QStringLiteral("recuadro N° %1").arg(r.numero).toUtf8());
            out.piezas.push_back({out.nombresRecuadros.back().constData(), regimenesDe(r.numero), r.codigos});
        }
        return out;
    }();
    return p;
}

bool contiene(std::span<const int> lista, int valor) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}
// A piece's codes are sorted: the boxes' by their table, each line's as base, credits and tax run.
bool tieneCodigo(std::span<const int> codigos, int codigo) {
    return std::binary_search(codigos.begin(), codigos.end(), codigo);
}

// A piece's name in the pass's notice ("línea 52 (códigos 1109, 1111 y 1113)", "recuadro N° 12"), made once
// per piece: the pass names them at every run while they hold amounts.
const QString& nombreEnAviso(const boxes::PiezaRegimen& p) {
    static std::unordered_map<const char*, QString> nombres;
    const auto [it, nuevo] = nombres.try_emplace(p.nombre);
    if (nuevo) {
        QString nombre = QString::fromUtf8(p.nombre);
        if (nombre.startsWith(QStringLiteral("línea")))
            nombre += QStringLiteral(" (códigos %1, %2 y %3)")
                          .arg(p.codigos[0])
                          .arg(p.codigos[1])
                          .arg(p.codigos[2]);
        it->second = nombre;
    }
    return it->second;
}

}  // namespace codigos_regimen_detail

namespace boxes {

std::span<const PiezaRegimen> piezasRegimen() { return codigos_regimen_detail::piezas().piezas; }

bool codigoDeOtroRegimen(int codigo, int regimen) {
    using codigos_regimen_detail::contiene;
    using codigos_regimen_detail::tieneCodigo;
    // A code of two pieces (box 13's RAI is box 15's first balance) is another regime's only when
    // neither piece is the taxpayer's. The pass asks this of thousands of codes: the answer for each
    // code and regime is worked out once, from the pieces, for the codes and regimes of the pieces.
    // By code: bit r set when a piece holding the code is regime r's; bit 63 when any piece holds it.
    struct Tabla {
        std::vector<quint64> porCodigo;
    };
    constexpr quint64 kDePieza = quint64(1) << 63;
    static const Tabla tabla = [] {
        Tabla t;
        for (const PiezaRegimen& p : piezasRegimen())
            for (const int c : p.codigos) {
                if (c < 0 || c > 100000) continue;
                if (size_t(c) >= t.porCodigo.size()) t.porCodigo.resize(size_t(c) + 1, 0);
                quint64& m = t.porCodigo[size_t(c)];
                m |= kDePieza;
                for (const int r : p.regimenes)
                    if (r >= 0 && r < 63) m |= quint64(1) << r;
            }
        return t;
    }();
    if (codigo >= 0 && size_t(codigo) < tabla.porCodigo.size() && regimen >= 0 && regimen < 63) {
        const quint64 m = tabla.porCodigo[size_t(codigo)];
        return (m & kDePieza) && !(m & (quint64(1) << regimen));
    }
    // Codes and regimes beyond the table (none the pieces name) are looked up piece by piece.
    bool dePieza = false;
    for (const PiezaRegimen& p : piezasRegimen()) {
        if (!tieneCodigo(p.codigos, codigo)) continue;
        if (contiene(p.regimenes, regimen)) return false;
        dePieza = true;
    }
    return dePieza;
}

}  // namespace boxes

bool CodigoDeOtroRegimen(int codigo) { return boxes::codigoDeOtroRegimen(codigo, gTipoRegimen); }

QStringList PiezasOtroRegimenConMontos() {
    using codigos_regimen_detail::contiene;
    QStringList piezas;
    for (const boxes::PiezaRegimen& p : boxes::piezasRegimen()) {
        if (contiene(p.regimenes, gTipoRegimen)) continue;
        const bool conMonto = std::any_of(p.codigos.begin(), p.codigos.end(), [](int c) {
            if (!CodigoDeOtroRegimen(c)) return false;
            bool ok = true;
            return store::montoMostradoCodigo(c, &ok) != 0;
        });
        if (!conMonto) continue;
        piezas << codigos_regimen_detail::nombreEnAviso(p);
    }
    return piezas;
}

QString MotivoOtroRegimen(int codigo) {
    if (!CodigoDeOtroRegimen(codigo)) return {};
    for (const boxes::PiezaRegimen& p : boxes::piezasRegimen()) {
        if (!codigos_regimen_detail::tieneCodigo(p.codigos, codigo)) continue;
        const QString nombre = QString::fromUtf8(p.nombre);
        const QString articulo =
            nombre.startsWith(QStringLiteral("línea")) ? QStringLiteral("La") : QStringLiteral("El");
        return QStringLiteral(
                   "%1 %2 es de otro régimen tributario que el del contribuyente: su monto se "
                   "conserva, pero no se cuenta en la declaración.")
            .arg(articulo, nombre);
    }
    return {};
}
