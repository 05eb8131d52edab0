#include "engine/CreditosIGC.h"

#include <unordered_map>

#include <cmath>
#include <initializer_list>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/Credito608.h"
#include "engine/CreditoIngresoDiferido.h"
#include "engine/CreditoProporcional.h"
#include "engine/CreditosIDPC.h"
#include "engine/CreditosIPE.h"
#include "engine/ResultadoDeclaracion.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace creditos_igc_detail {

using engine::suma;

// The group of the detail values that keep the declared donations.
constexpr double kGrupoDonaciones = 46;

// The name of each code's declared amount, made once: the pass asks for it at every run.
const QString& nombreDeclarado(int codigo) {
    static std::unordered_map<int, QString> nombres;
    const auto [it, nuevo] = nombres.try_emplace(codigo);
    if (nuevo) it->second = QStringLiteral("DECLARADO%1").arg(codigo);
    return it->second;
}

bool esDonacion(int codigo) { return codigo == 752 || codigo == 867 || codigo == 609 || codigo == 607; }

using engine::anulado;

using engine::guardarAnulable;

}  // namespace creditos_igc_detail

void CalcCod135() {
    using creditos_igc_detail::suma;
    using engine::detalle;
    const double base = std::fabs(detalle(QStringLiteral("Retiro24"), 31)) +
                        std::fabs(detalle(QStringLiteral("Divide24"), 31)) +
                        std::fabs(detalle(QStringLiteral("ConSim24"), 31)) +
                        std::fabs(detalle(QStringLiteral("RA14A"), 31));
    const double rentas = suma({104, 105, 106, 108, 955, 1632, 110, 155, 152, 1032, 1104, 161, 749, 1771});
    double credito = 0;
    if (rentas != 0) {
        const double tasa = Redondear(engine::codigo(157) / rentas, 3);
        credito = Redondear(tasa * base / 2, 0);
    }
    creditos_igc_detail::guardarAnulable(135, credito);
}

void CalcCod136() {
    using creditos_igc_detail::suma;
    using engine::codigo;
    const engine::BaseCreditoProporcional b = engine::baseCreditoProporcional();
    // The exempt withdrawals and dividends and the capital gains' lower value stay out of this line.
    const double x = codigo(606) + std::fabs(b.rentasExentas) + codigo(1105) -
                     std::fabs(b.capitalesNegativos) - std::fabs(b.menorValorFondosMutuos) -
                     std::fabs(b.rentaNegativaAhorro) - std::fabs(b.rentaNegativaApv);
    const double exento = x < 0 ? 0 : x;
    const double impuesto = codigo(157);
    const double base = codigo(170);
    const double tasa = base != 0 ? Redondear(impuesto / base, 3) : 0;
    double credito = impuesto != 0 && base != 0 ? Redondear(tasa * exento, 0) : 0;
    // Wages alone carry no exempt income that the global tax could credit.
    if (suma({104, 105, 106, 108, 955, 1632, 110, 155, 1032, 1104, 166}) == 0 && codigo(161) > 0) credito = 0;
    if (creditos_igc_detail::anulado()) credito = 0;
    // Stored once, as it ends: a figure stored and then cleared would be written twice in every pass.
    engine::guardarCodigo(136, credito);
}

void CalcCod162() {
    creditos_igc_detail::guardarAnulable(162, engine::detalle(QStringLiteral("RSIMPACT09"), 28));
}

void CalcCod176() {
    engine::creditoTasaArt21();  // stores code 176
}

void CalcCod607() {
    const bool anulado = creditos_igc_detail::anulado();
    engine::aplicarTopeDonacion(607, anulado);
    engine::aplicarTopeDonacion(609, anulado);
}

void CalcCod610() {
    const double v = engine::creditoConDevolucion().total;
    if (creditos_igc_detail::anulado())
        engine::guardarCodigo(610, 0);
    else
        engine::guardarCodigo(610, gTributaComoPersona != 0 ? v : 0);
}

void CalcCod304() {
    // The education credit reduces only the tax it is set against, now that the tax is known.
    TopeCod895();
    const double diezPorCiento = Redondear(engine::codigo(106) * 0.1, 0);
    engine::guardarCodigo(910, gImpuestoAdicional ? 0 : diezPorCiento);
    engine::guardarCodigo(913, gImpuestoAdicional ? diezPorCiento : 0);
    if (gMarcaCodigo68) {
        engine::guardarCodigo(913, 0);
        engine::guardarCodigo(910, 0);
    }
    // Stores code 1639 among its codes, which the credits below take in.
    CalculaCreditoIngresoDiferido();
    engine::guardarCodigo(304, engine::saldoIGC([](double cod) { return engine::codigo(cod); }));
    CalcCod58y305();
}

void CalcCod31() {
    const double saldo = engine::codigo(304);
    creditos_igc_detail::guardarAnulable(31, saldo >= 0 ? saldo : 0);
}

namespace engine {

int donacionDelCredito(int codigoCredito) {
    for (const DonacionRecuadro8& d : kDonacionesRecuadro8)
        if (d.credito == codigoCredito) return d.donacion;
    return 0;
}

double topeDonacion(int cod, double base170) {
    if (const int donacion = donacionDelCredito(cod)) {
        const double mitad = Redondear(codigo(donacion) * kParteCreditoDonacion, 0);
        return mitad > 0 ? mitad : 0;
    }
    if (!creditos_igc_detail::esDonacion(cod)) return 0;
    const double utm = store::utmMensual(12) * 160;
    if (cod == 867) return utm;
    const double base = base170 * 0.1;
    return base < utm ? base : utm;
}

double creditoDonacion(double declarado, double tope) {
    if (!(declarado > 0)) return 0;
    return declarado < tope ? declarado : tope;
}

double saldoIGC(const std::function<double(double)>& monto) {
    static constexpr double kDebitos[] = {157, 1017, 1033, 1034, 201, 1035, 910};
    static constexpr double kCreditos[] = {1036, 1101, 135, 136,  176, 752, 608, 895,  867,  609,  1018,
                                           162,  174,  610, 1107, 746, 866, 607, 1636, 1637, 1638, 1639};
    double debitos = 0;
    for (double cod : kDebitos) debitos += monto(cod);
    double creditos = 0;
    for (double cod : kCreditos) creditos += monto(cod);
    return debitos - creditos;
}

double donacionDeclarada(int cod) {
    namespace d = creditos_igc_detail;
    const double declarado = detalle(d::nombreDeclarado(cod), d::kGrupoDonaciones);
    // A return from before the declared amounts were kept holds what was typed in the code alone.
    return declarado != 0 ? declarado : codigo(cod);
}

void aplicarTopeDonacion(int cod, bool anulada) {
    namespace d = creditos_igc_detail;
    const double declarado = donacionDeclarada(cod);
    if (detalle(d::nombreDeclarado(cod), d::kGrupoDonaciones) != declarado)
        guardarDetalle(d::nombreDeclarado(cod), d::kGrupoDonaciones, QString::number(declarado, 'f', 0));
    guardarCodigo(cod, anulada ? 0 : creditoDonacion(declarado, topeDonacion(cod, codigo(170))));
}

bool declararDonacion(int cod, double monto) {
    namespace d = creditos_igc_detail;
    if (monto < 0) return false;
    QString texto = QString::number(monto, 'f', 0);
    return GuardarDetalle(d::nombreDeclarado(cod), d::kGrupoDonaciones, texto, 1) &&
           GuardarCodigo(cod, 1, creditoDonacion(monto, topeDonacion(cod, ValorMonto(TraerCodigo(170)))));
}

}  // namespace engine
