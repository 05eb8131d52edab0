#include "engine/CertificadosSueldos.h"

#include <array>
#include <cmath>

#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/RebajasAPV.h"
#include "store/GlobalF22.h"

namespace certificados_sueldos_detail {

struct Sumas {
    double rentaH = 0, retenidoH = 0, mayorH = 0;
    double rentaA = 0, retenidoA = 0, mayorA = 0, prestamoA = 0;
    double diferencia = 0, rentaDetalle = 0, retenidoDetalle = 0;
};

// The last sums and what they were computed from: EDA15 as it stood (its mark) and the readjustment
// factors of the twelve months. A pass totals the certificates twice with nothing written between,
// and the next pass finds them again while no certificate was saved.
struct Calculadas {
    quint64 marca = 0;
    std::array<double, 12> factores{};
    Sumas s;
};
Calculadas gCalculadas;

std::array<double, 12> factores() {
    std::array<double, 12> f{};
    for (int m = 0; m < 12; ++m) f[size_t(m)] = store::factorActualizacion(m);
    return f;
}

Sumas sumar() {
    Sumas s;
    // Rows stored before the loan columns existed have none to read.
    const bool conPresta = gConexionF22.hasColumn(QStringLiteral("EDA15"), QStringLiteral("PRESTA01"));
    QStringList columnas{QStringLiteral("TVALOR")};
    for (const char* familia : {"RENIMPO", "IMPRETE", "MAYOR", "PRESTA", "IMPDETE"})
        for (int m = 1; m <= 12; ++m)
            columnas << (conPresta || qstrcmp(familia, "PRESTA") != 0
                             ? rebajas::columna(QLatin1String(familia), m)
                             : QStringLiteral("NULL"));
    for (platform::db::Recordset rs = engine::consulta(
             QStringLiteral("select %1 from EDA15 where TIPOITEM = 'EMP7' and NUMCERTI IS NOT NULL")
                 .arg(columnas.join(u", ")));
         !rs.eof(); rs.moveNext()) {
        const bool historico = rs.field(0).toString() == u"H";
        for (int m = 1; m <= 12; ++m) {
            const double renta = engine::numero(rs, m);
            const double retenido = engine::numero(rs, 12 + m);
            const double mayor = engine::numero(rs, 24 + m);
            const double prestamo = engine::numero(rs, 36 + m);
            const QVariant determinadoCampo = rs.field(48 + m);
            const auto par = [&](double v, double& hist, double* act) {
                const double a = std::fabs(v);
                if (historico) {
                    hist += a;
                    if (act) *act += a == 0 ? 0 : ActualizarValor(a, m - 1);
                } else {
                    hist += a == 0 ? 0 : DesactualizarValor(a, m - 1);
                    if (act) *act += a;
                }
            };
            double nada = 0;
            par(renta, s.rentaH, &s.rentaA);
            par(retenido, s.retenidoH, &s.retenidoA);
            par(mayor, s.mayorH, &s.mayorA);
            par(prestamo, nada, &s.prestamoA);
            const double determinado = engine::numero(determinadoCampo);
            if (determinado != -1) {
                s.diferencia += std::max(0.0, std::fabs(determinado) - std::fabs(retenido));
                s.rentaDetalle += renta;
                s.retenidoDetalle += retenido;
            }
        }
    }
    return s;
}

}  // namespace certificados_sueldos_detail

void TotalizaCertificadosSueldos(bool aviso) {
    (void)aviso;
    namespace d = certificados_sueldos_detail;
    engine::asegurarConexion();
    static const int kEda15 = platform::db::tableKey(QStringLiteral("EDA15"));
    const quint64 marca = store::cachesActivas() ? gConexionF22.tableMark(kEda15) : 0;
    const std::array<double, 12> factores = d::factores();
    if (marca == 0 || d::gCalculadas.marca != marca || d::gCalculadas.factores != factores) {
        d::gCalculadas = {};
        const d::Sumas s = d::sumar();
        // Only what was read under the mark still standing is kept (reading writes nothing here).
        if (marca != 0 && gConexionF22.tableMark(kEda15) == marca)
            d::gCalculadas = {marca, factores, s};
        else
            d::gCalculadas.s = s;
    }
    const d::Sumas& s = d::gCalculadas.s;
    gRelRentaImponible = s.rentaH;
    gRelImpuestoRetenido = s.retenidoH;
    gRelDiferenciaImpuesto = s.diferencia;
    gRelImpuestoActualizado = s.retenidoA;
    gRelRentaActualizada = s.rentaA;
    gRelMayorRetencion = s.mayorH;
    gRelImpuestoMayorRetencion = s.mayorA;
    gRelRentaImponibleDetalle = s.rentaDetalle;
    gRelImpuestoRetenidoDetalle = s.retenidoDetalle;
    engine::guardarCodigo(1789, s.prestamoA);
}
