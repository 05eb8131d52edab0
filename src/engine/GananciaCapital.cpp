#include "engine/GananciaCapital.h"

#include <array>
#include <cmath>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/AyudasMotor.h"
#include "engine/TextoDeMonto.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace ganancia_capital_detail {

double d23(const QString& nombre) { return engine::detalle(nombre, 23); }
double d12(const QString& nombre) { return engine::detalle(nombre, 12); }

void copiar(const QString& destino, const QString& origen) {
    engine::guardarDetalle(destino, 23, engine::detalleTexto(origen, 12).trimmed());
}

using TextoEntero = engine::TextoDeMonto<store::textoSinDecimales>;

void guardarDetalle23(const QString& nombre, double valor, TextoEntero& texto) {
    engine::guardarDetalle(nombre, 23, texto(Redondear(valor, 0)));
}

using Conjunto = engine::ColumnaRecuadro2;
constexpr const auto& kCodigos = engine::kCodigosRecuadro2;

// The names of the first twelve amounts of one sale kind of the real-estate worksheet ("13" or "23").
using NombresConjunto = std::array<QString, 12>;
NombresConjunto nombresConjunto(const char* s) {
    static const char* const kRaices[] = {"DETL11PEN",   "DETL11CDA",  "DETL11MEJ",    "DETL11MMV",
                                          "DETL118UF",   "DETL11MVAI", "DETL11SINSS",  "DETL11RP",
                                          "DETL11SRDPT", "DETL11MVA",  "DETL11MVAIGC", "DETL11MVIUS"};
    NombresConjunto n;
    for (size_t i = 0; i < n.size(); ++i) n[i] = QLatin1String(kRaices[i]) + QLatin1String(s);
    return n;
}

// The thirteen amounts of one sale kind (the last left 0).
Conjunto conjunto(const engine::LectorDetalle& d, const NombresConjunto& nombres) {
    Conjunto c{};
    for (size_t i = 0; i < nombres.size(); ++i) c[i] = d(nombres[i], 23);
    return c;
}

// A kind is present when its amounts weigh anything: the absolute values of the first twelve and
// the income of earlier years' sales with its sign.
double peso(const Conjunto& c) {
    double p = c[12];
    for (size_t i = 0; i < 12; ++i) p += std::fabs(c[i]);
    return p;
}

}  // namespace ganancia_capital_detail

namespace engine {

std::array<ColumnaRecuadro2, 2> columnasRecuadro2(const LectorDetalle& d) {
    namespace g = ganancia_capital_detail;
    const double igcoia12 = d(QStringLiteral("DETL11IGCOIA12"), 23);
    const double ius1012 = d(QStringLiteral("DETL11IUS1012"), 23);
    static const g::NombresConjunto kUno = g::nombresConjunto("13");
    static const g::NombresConjunto kDos = g::nombresConjunto("23");
    ColumnaRecuadro2 uno = g::conjunto(d, kUno);
    uno[9] += igcoia12;
    uno[11] += ius1012;
    uno[12] = ius1012 + igcoia12;
    ColumnaRecuadro2 dos = g::conjunto(d, kDos);
    dos[12] = d(QStringLiteral("DETL11IGCOIA22"), 23);
    return {uno, dos};
}

double totalEnajenacionesInmuebles(const LectorDetalle& d) {
    const auto v23 = [&](const QString& n) { return d(n, 23); };
    const double ra1 = v23(QStringLiteral("DETL11MV11")) == 0 ? v23(QStringLiteral("DETL11RA1")) : 0;
    return ra1 + v23(QStringLiteral("DETL11RA4")) + v23(QStringLiteral("DETL11RA5")) +
           v23(QStringLiteral("DETL11RB1")) + v23(QStringLiteral("DETL11RB4")) +
           v23(QStringLiteral("DETL11RB5")) + v23(QStringLiteral("DETL11RC1")) +
           d(QStringLiteral("ORC_MVEBRSCH"), 12) + v23(QStringLiteral("DETL11IGCOIA12")) +
           v23(QStringLiteral("DETL11IGCOIA22"));
}

}  // namespace engine

void CalculaDetalleGananciaCapital() {
    namespace d = ganancia_capital_detail;
    const auto v23 = [](const QString& n) { return d::d23(n); };
    const engine::LectorDetalle lector = [](const QString& n, double g) { return engine::detalle(n, g); };
    static d::TextoEntero textoEnajenaciones, textoOrf;
    d::guardarDetalle23(QStringLiteral("ENAJBRCHILE"), engine::totalEnajenacionesInmuebles(lector),
                        textoEnajenaciones);
    const auto [uno, dos] = engine::columnasRecuadro2(lector);

    // The codes take the amounts of the kind present, else 0: all thirteen, 1114 too, so that a return
    // without sales does not keep the income of earlier years' sales that a former save or pass left in
    // it. Each code is stored once, with the value it ends with: nothing reads them in between, and a
    // zero stored first only to be overwritten would cost two writes per code and pass.
    const d::Conjunto* elegido = d::peso(uno) != 0 ? &uno : d::peso(dos) != 0 ? &dos : nullptr;
    for (size_t i = 0; i < d::kCodigos.size(); ++i)
        engine::guardarCodigo(d::kCodigos[i], elegido ? (*elegido)[i] : 0);

    d::copiar(QStringLiteral("DETL11P2RC1"), QStringLiteral("ORC_MVEPMDA"));
    d::copiar(QStringLiteral("DETL11P2RC12"), QStringLiteral("ORC_MVEBYDTD"));
    d::copiar(QStringLiteral("DETL11P2R33"), QStringLiteral("ORC_MVEADS"));
    d::copiar(QStringLiteral("DETL11P2R43"), QStringLiteral("ORC_MVEDV"));
    d::copiar(QStringLiteral("DETL11P2R53"), QStringLiteral("ORC_ORFCH"));

    double orf = 0;
    for (const QString& n :
         {QStringLiteral("DETL11P2RA1"), QStringLiteral("DETL11P2RA4"), QStringLiteral("DETL11P2RA4New"),
          QStringLiteral("DETL11P2RA5"), QStringLiteral("DETL11P2RB1"), QStringLiteral("DETL11P2RC1"),
          QStringLiteral("DETL11P2RA12"), QStringLiteral("DETL11P2RA42"), QStringLiteral("DETL11P2RA42New"),
          QStringLiteral("DETL11P2RA52"), QStringLiteral("DETL11P2RB12"), QStringLiteral("DETL11P2RC12"),
          QStringLiteral("DETL11P2R13"), QStringLiteral("DETL11P2R23"), QStringLiteral("DETL11P2R33"),
          QStringLiteral("DETL11P2R43"), QStringLiteral("DETL11P2R53")})
        orf += v23(n);
    d::guardarDetalle23(QStringLiteral("ORFCHILE"), orf, textoOrf);

    double c1031 = 0, c1032 = 0;
    if (gTipoContribuyente >= 1 && gTipoContribuyente <= 7) {
        // A fixed quarter of the line-55 sales, whatever the regime's first-category rate.
        c1031 =
            Redondear(0.25 * (d::d12(QStringLiteral("ORC_MVEBRSCH")) + d::d12(QStringLiteral("ORC_MVEADS")) +
                              d::d12(QStringLiteral("ORC_MVEPMDA")) + d::d12(QStringLiteral("ORC_MVEBYDTD")) +
                              d::d12(QStringLiteral("ORC_MVEDV")) + d::d12(QStringLiteral("ORC_ORFCH"))),
                      0);
        c1032 = v23(QStringLiteral("ORFCHILE")) + v23(QStringLiteral("ENAJBRCHILE"));
    }
    if (gTributaComoPersona == 0) c1031 = c1032 = 0;
    // A small type-7 taxpayer keeps the income of line 10 but not its credit. Both codes are stored once,
    // as they end.
    if (TipoContrib7BajoLimite()) c1031 = 0;
    engine::guardarCodigo(1031, c1031);
    engine::guardarCodigo(1032, c1032);
}
