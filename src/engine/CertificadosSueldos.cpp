#include "engine/CertificadosSueldos.h"

#include <array>
#include <cmath>
#include <optional>

#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/RebajasAPV.h"
#include "store/GlobalF22.h"

namespace certificados_sueldos_detail {

int eda15() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDA15"));
    return clave;
}

// The last walk and what it was read under: EDA15's mark and the readjustment factors.
engine::Guardado<engine::TotalesCertificados> gTotales;

// The certificates walked once, row after row and month after month as the year's sums have always
// been added (so that a damaged amount is met where it always was), each amount added to both kinds
// of totals.
engine::TotalesCertificados leer() {
    engine::TotalesCertificados s;
    // Rows stored before the loan columns existed have none to read.
    s.conPrestamos = gConexionF22.hasColumn(QStringLiteral("EDA15"), QStringLiteral("PRESTA01"));
    QStringList columnas{QStringLiteral("TVALOR")};
    for (const char* familia : {"RENIMPO", "IMPRETE", "MAYOR", "PRESTA", "IMPDETE"})
        for (int m = 1; m <= 12; ++m)
            columnas << (s.conPrestamos || qstrcmp(familia, "PRESTA") != 0
                             ? rebajas::columna(QLatin1String(familia), m)
                             : QStringLiteral("NULL"));
    // No certificate among the summary rows (nor without a number): read with them, as their writes
    // compare the number.
    s.resumenAparte = true;
    {
        const platform::db::Recordset resumen = engine::filasResumenSueldos();
        const int numCerti = resumen.fieldIndex(QStringLiteral("NUMCERTI"));
        for (platform::db::Recordset rs = resumen; !rs.eof() && s.resumenAparte; rs.moveNext())
            if (numCerti < 0 || !rs.fieldIsNull(numCerti)) s.resumenAparte = false;
    }
    for (platform::db::Recordset rs = engine::consulta(
             QStringLiteral("select %1 from EDA15 where TIPOITEM = 'EMP7' and NUMCERTI IS NOT NULL")
                 .arg(columnas.join(u", ")));
         !rs.eof(); rs.moveNext()) {
        const bool historico = rs.field(0).toString() == u"H";
        for (int m = 1; m <= 12; ++m) {
            // RENIMPO, IMPRETE, MAYOR and PRESTA of the month.
            std::array<double, 4> v{};
            for (int f = 0; f < 4; ++f) v[size_t(f)] = engine::numero(rs, 12 * f + m);
            // Each amount as it stands, historic (brought back to its month when the certificate holds
            // it readjusted) and readjusted.
            std::array<double, 4> hist{}, act{};
            for (int f = 0; f < 4; ++f) {
                const double a = std::fabs(v[size_t(f)]);
                if (historico) {
                    hist[size_t(f)] = a;
                    act[size_t(f)] = a == 0 ? 0 : ActualizarValor(a, m - 1);
                } else {
                    hist[size_t(f)] = a == 0 ? 0 : DesactualizarValor(a, m - 1);
                    act[size_t(f)] = a;
                }
                s.historicoMes[size_t(f)][size_t(m)] += hist[size_t(f)];
            }
            if (v[0] != 0) ++s.cuentaMes[size_t(m)];
            s.rentaH += hist[0];
            s.rentaA += act[0];
            s.retenidoH += hist[1];
            s.retenidoA += act[1];
            s.mayorH += hist[2];
            s.mayorA += act[2];
            s.prestamoA += act[3];
            // The determined tax as a plain number (a text read regionally, never stopping the walk).
            const std::optional<double> numeroDeterminado = rs.fieldNumber(48 + m);
            const double determinado = numeroDeterminado        ? *numeroDeterminado
                                       : rs.fieldIsNull(48 + m) ? 0
                                                                : engine::numero(rs.field(48 + m));
            if (determinado != -1) {
                s.diferencia += std::max(0.0, std::fabs(determinado) - std::fabs(v[1]));
                s.rentaDetalle += v[0];
                s.retenidoDetalle += v[1];
            }
        }
    }
    return s;
}

}  // namespace certificados_sueldos_detail

namespace engine {

platform::db::Recordset filasResumenSueldos() {
    return consulta(
        QStringLiteral("select * from EDA15 where TIPOITEM = 'EMP7' and (NUMITEM IN ('000', '+00', '-00') "
                       "or NUMITEM IS NULL)"));
}

bool siguienteFilaResumen(platform::db::Recordset& rs, const QString& numItem) {
    const int i = rs.fieldIndex(QStringLiteral("NUMITEM"));
    for (; !rs.eof(); rs.moveNext())
        if (i >= 0 && !rs.fieldIsNull(i) && rs.field(i).toString() == numItem) return true;
    return false;
}

bool sano(const TotalesCertificados& t) {
    for (const double x : {t.rentaH, t.retenidoH, t.mayorH, t.rentaA, t.retenidoA, t.mayorA, t.prestamoA,
                           t.diferencia, t.rentaDetalle, t.retenidoDetalle})
        if (!std::isfinite(x)) return false;
    for (const auto& mes : t.historicoMes)
        for (const double x : mes)
            if (!std::isfinite(x)) return false;
    for (const int n : t.cuentaMes)
        if (n < 0) return false;
    return true;
}

const TotalesCertificados& totalesCertificados() {
    namespace d = certificados_sueldos_detail;
    return guardadoEnArchivo(d::gTotales, QStringLiteral("certificados de sueldos"), {d::eda15()},
                             factoresActualizacion(), d::leer);
}

long long escribirResumenSueldos(const QString& sql, const QVariantList& params) {
    namespace d = certificados_sueldos_detail;
    asegurarConexion();
    // Nobody else committed since (the connection's own mark), EDA15 stood as the totals were read.
    const quint64 epoca = gConexionF22.tableMark(-1);
    const std::vector<quint64> antes = marcasDe({d::eda15()});
    const bool vigentes =
        !antes.empty() && d::gTotales.marcas == antes && d::gTotales.resultado.resumenAparte;
    const long long n = ejecutar(sql, params);
    // EDA15's mark is taken before the own mark is compared: a commit landing between the two looks then
    // keeps nothing, where the other order would keep the totals under a mark taken after that commit.
    const std::vector<quint64> despues = marcasDe({d::eda15()});
    if (!vigentes || gConexionF22.tableMark(-1) != epoca) return n;
    // A row made anew takes the columns' defaults: it must not be a certificate.
    if (sql.startsWith(QLatin1String("insert"), Qt::CaseInsensitive)) {
        const platform::db::Recordset rs =
            gConexionF22.query(QStringLiteral("select NUMCERTI IS NULL from EDA15 where rowid = ?"),
                               {gConexionF22.lastInsertId()});
        if (!rs.isOpen() || rs.eof() || rs.fieldNumber(0).value_or(0) != 1) return n;
    }
    d::gTotales.marcas = despues;
    return n;
}

}  // namespace engine

void TotalizaCertificadosSueldos(bool aviso) {
    (void)aviso;
    const engine::TotalesCertificados& s = engine::totalesCertificados();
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
