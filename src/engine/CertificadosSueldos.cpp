#include "engine/CertificadosSueldos.h"

#include <array>
#include <cmath>
#include <optional>

#include <QHash>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FilasEscritas.h"
#include "engine/RebajasAPV.h"
#include "store/GlobalF22.h"

namespace certificados_sueldos_detail {

int eda15() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDA15"));
    return clave;
}

// The last walk and what it was read under: EDA15's mark and the readjustment factors.
engine::Guardado<engine::TotalesCertificados> gTotales;

// One certificate as the walk reads it: whether it holds historic amounts, and by month (index 0 for
// January) RENIMPO, IMPRETE, MAYOR and PRESTA, each of those brought to the other kind (readjusted when
// the certificate holds historic amounts, brought back to its month otherwise), and the determined tax.
struct Certificado {
    bool historico = false;
    std::array<std::array<double, 4>, 12> v{};
    std::array<std::array<double, 4>, 12> otro{};
    std::array<double, 12> determinado{};
};

// The factors of the twelve months as the readjustment takes them now.
using Factores = std::array<double, 12>;
Factores factoresAhora() {
    Factores f{};
    for (int m = 0; m < 12; ++m) f[size_t(m)] = store::factorActualizacion(m);
    return f;
}

// The amounts of the other kind under the factors given.
void convertir(Certificado& c, const Factores& factores) {
    for (size_t m = 0; m < 12; ++m)
        for (size_t f = 0; f < 4; ++f) {
            const double a = std::fabs(c.v[m][f]);
            c.otro[m][f] = a == 0                 ? 0
                           : c.historico ? ActualizarConFactor(a, factores[m])
                                                  : DesactualizarConFactor(a, factores[m]);
        }
}

// The certificates' rows, kept row by row (after a write only the rows written are read again), and
// the factors their amounts of the other kind were computed under.
engine::filas_escritas::Filas<Certificado> gFilas;
Factores gFactoresFilas{};

// A row read month after month as the year's sums have always been added (so that a damaged amount is
// met where it always was).
Certificado leerFila(const platform::db::Recordset& rs) {
    Certificado c;
    c.historico = rs.field(0).toString() == u"H";
    for (int m = 1; m <= 12; ++m) {
        for (int f = 0; f < 4; ++f) c.v[size_t(m - 1)][size_t(f)] = engine::numero(rs, 12 * f + m);
        // The determined tax as a plain number (a text read regionally, never stopping the walk).
        const std::optional<double> numeroDeterminado = rs.fieldNumber(48 + m);
        c.determinado[size_t(m - 1)] = numeroDeterminado        ? *numeroDeterminado
                                       : rs.fieldIsNull(48 + m) ? 0
                                                                : engine::numero(rs.field(48 + m));
    }
    convertir(c, gFactoresFilas);
    return c;
}

// The certificates' amounts added to both kinds of totals, row after row and month after month. The
// totals are held apart from the rows while they are added: nothing written to one can be a row's.
void sumar(engine::TotalesCertificados& s, std::span<const Certificado> filas) {
    auto historicoMes = s.historicoMes;
    auto cuentaMes = s.cuentaMes;
    int certificados = s.certificados + int(filas.size());
    double rentaH = s.rentaH, rentaA = s.rentaA, retenidoH = s.retenidoH, retenidoA = s.retenidoA;
    double mayorH = s.mayorH, mayorA = s.mayorA, prestamoA = s.prestamoA;
    double diferencia = s.diferencia, rentaDetalle = s.rentaDetalle, retenidoDetalle = s.retenidoDetalle;
    for (const Certificado& c : filas)
        for (int m = 1; m <= 12; ++m) {
            const std::array<double, 4>& v = c.v[size_t(m - 1)];
            const std::array<double, 4>& otro = c.otro[size_t(m - 1)];
            // Each amount as it stands, historic and readjusted.
            std::array<double, 4> hist{}, act{};
            for (int f = 0; f < 4; ++f) {
                const double a = std::fabs(v[size_t(f)]);
                hist[size_t(f)] = c.historico ? a : otro[size_t(f)];
                act[size_t(f)] = c.historico ? otro[size_t(f)] : a;
                historicoMes[size_t(f)][size_t(m)] += hist[size_t(f)];
            }
            if (v[0] != 0) ++cuentaMes[size_t(m)];
            rentaH += hist[0];
            rentaA += act[0];
            retenidoH += hist[1];
            retenidoA += act[1];
            mayorH += hist[2];
            mayorA += act[2];
            prestamoA += act[3];
            const double determinado = c.determinado[size_t(m - 1)];
            if (determinado != -1) {
                diferencia += std::max(0.0, std::fabs(determinado) - std::fabs(v[1]));
                rentaDetalle += v[0];
                retenidoDetalle += v[1];
            }
        }
    s.historicoMes = historicoMes;
    s.cuentaMes = cuentaMes;
    s.certificados = certificados;
    s.rentaH = rentaH;
    s.rentaA = rentaA;
    s.retenidoH = retenidoH;
    s.retenidoA = retenidoA;
    s.mayorH = mayorH;
    s.mayorA = mayorA;
    s.prestamoA = prestamoA;
    s.diferencia = diferencia;
    s.rentaDetalle = rentaDetalle;
    s.retenidoDetalle = retenidoDetalle;
}

engine::filas_escritas::Suma<engine::TotalesCertificados> gSuma;

// Whether every amount the certificate adds is whole, its sizes added to cota.
bool entera(const Certificado& c, double& cota) {
    bool e = true;
    for (size_t m = 0; m < 12; ++m) {
        for (size_t f = 0; f < 4; ++f) {
            const double a = std::fabs(c.v[m][f]), o = c.otro[m][f];
            e = e && a == std::trunc(a) && o == std::trunc(o);
            cota += a + o;
        }
        // RENIMPO and IMPRETE added as they stand, and the difference with the determined tax.
        cota += std::fabs(c.v[m][0]) + std::fabs(c.v[m][1]);
        if (c.determinado[m] != -1) {
            const double d = std::max(0.0, std::fabs(c.determinado[m]) - std::fabs(c.v[m][1]));
            e = e && d == std::trunc(d);
            cota += d;
        }
    }
    return e;
}

// The certificates walked row after row, each amount added to both kinds of totals.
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
    // The loan columns read or not: another statement, other rows.
    static bool leidasConPrestamos = false;
    if (leidasConPrestamos != s.conPrestamos) gFilas = {};
    leidasConPrestamos = s.conPrestamos;
    // The rows kept were converted under other factors: converted again, the rows read converted under
    // these.
    const Factores factores = factoresAhora();
    if (factores != gFactoresFilas) {
        gFactoresFilas = factores;
        for (Certificado& c : gFilas.filas) convertir(c, factores);
        gSuma.exacta = false;
    }
    engine::filas_escritas::Cambios<Certificado> cambios;
    const std::vector<Certificado>& filas = engine::filas_escritas::alDia(
        gFilas, QStringLiteral("EDA15"),
        QStringLiteral("select %1, rowid from EDA15 where TIPOITEM = 'EMP7' and NUMCERTI IS NOT NULL")
            .arg(columnas.join(u", ")),
        {}, leerFila, &cambios);
    engine::TotalesCertificados t = engine::filas_escritas::sumaAlDia(
        gSuma, filas, cambios, sumar, entera,
        [](engine::TotalesCertificados& a, const engine::TotalesCertificados& b) {
            engine::cadaSuma(a, b, [](auto& x, auto y) { x -= y; });
        });
    t.conPrestamos = s.conPrestamos;
    t.resumenAparte = s.resumenAparte;
    return t;
}

}  // namespace certificados_sueldos_detail

namespace engine {

platform::db::Recordset filasResumenSueldos() {
    // Through the index on NUMITEM, a look-up of the few rows (TIPOITEM's "+" keeps SQLite from walking
    // every certificate through its index instead), in the table's order.
    return consulta(
        QStringLiteral("select * from EDA15 where +TIPOITEM = 'EMP7' and (NUMITEM IN ('000', '+00', '-00') "
                       "or NUMITEM IS NULL) order by rowid"));
}

QString certificadoExcedido() {
    QStringList columnas{QStringLiteral("C.NUMCERTI"), QStringLiteral("C.TVALOR"),
                         QStringLiteral("(select E.NOMBRELA from EDA99 E where E.TRATMPRE = 'EMP7' and "
                                        "E.NUMITEM = C.NUMITEM limit 1)"),
                         QStringLiteral("C.NUMITEM")};
    constexpr int kPrimerMes = 4;
    for (const char* familia : {"RENIMPO", "IMPRETE", "MAYOR"})
        for (int m = 1; m <= 12; ++m)
            columnas << QStringLiteral("C.") + rebajas::columna(QLatin1String(familia), m);
    const platform::db::Recordset leidas = consulta(
        QStringLiteral(
            "select %1 from EDA15 C where C.TIPOITEM = 'EMP7' and C.NUMCERTI IS NOT NULL order by C.rowid")
            .arg(columnas.join(u", ")));
    const certificados_sueldos_detail::Factores factores = certificados_sueldos_detail::factoresAhora();
    std::array<double, 3> historico{}, actualizado{};
    // The wage worksheet shows one employer at a time, its certificates listed in the order they were
    // written (the rowid order read here): a certificate's row is its place among its employer's.
    QHash<QString, int> filasPorEmpleador;
    for (platform::db::Recordset rs = leidas; !rs.eof(); rs.moveNext()) {
        const int fila = ++filasPorEmpleador[rs.field(3).toString().trimmed().toUpper()];
        const bool h = rs.field(1).toString() == u"H";
        for (int m = 1; m <= 12; ++m)
            for (size_t f = 0; f < 3; ++f) {
                const double a = std::fabs(rs.fieldNumber(kPrimerMes + 12 * int(f) + m - 1).value_or(0));
                if (a == 0) continue;
                const double factor = factores[size_t(m - 1)];
                const double otro = factor == 0 ? a
                                    : h         ? ActualizarConFactor(a, factor)
                                                : DesactualizarConFactor(a, factor);
                historico[f] += h ? a : otro;
                actualizado[f] += h ? otro : a;
                if (store::esMonto(historico[f]) && store::esMonto(actualizado[f])) continue;
                QString texto = QStringLiteral("el certificado N° %1").arg(rs.field(0).toString().trimmed());
                if (const QString empleador = rs.field(2).toString().trimmed(); !empleador.isEmpty())
                    texto += QStringLiteral(" de ") + empleador;
                return texto + QStringLiteral(", fila %1 de la hoja de sueldos, mes %2, con %3")
                                   .arg(fila)
                                   .arg(m)
                                   .arg(textoMonto(a));
            }
    }
    return {};
}

bool siguienteFilaResumen(platform::db::Recordset& rs, const QString& numItem) {
    const int i = rs.fieldIndex(QStringLiteral("NUMITEM"));
    for (; !rs.eof(); rs.moveNext())
        if (i >= 0 && !rs.fieldIsNull(i) && rs.field(i).toString() == numItem) return true;
    return false;
}

bool sano(const TotalesCertificados& t) {
    bool bien = true;
    cadaSuma(t, t, [&bien](const auto& x, const auto&) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int>)
            bien = bien && x >= 0;
        else
            bien = bien && std::isfinite(x);
    });
    return bien;
}

const TotalesCertificados& totalesCertificados() {
    namespace d = certificados_sueldos_detail;
    return guardadoEnArchivo(d::gTotales, QStringLiteral("certificados de sueldos"), {d::eda15()},
                             factoresActualizacion(), d::leer);
}

const TotalesCertificados* totalesCertificadosGuardados() {
    namespace d = certificados_sueldos_detail;
    return vigente(d::gTotales, {d::eda15()}, factoresActualizacion()) ? &d::gTotales.resultado : nullptr;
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
    // A sum the return cannot carry would be refused at every read of the figures written from it, naming
    // those figures: it is refused here, naming the certificate it came from.
    for (double total : {s.rentaH, s.retenidoH, s.mayorH, s.rentaA, s.retenidoA, s.mayorA}) {
        if (store::esMonto(total)) continue;
        const QString fila = engine::certificadoExcedido();
        throw engine::ErrorMotor(
            QStringLiteral("Los certificados de sueldos llevan un monto del año a más de 15 dígitos, que la "
                           "declaración no puede llevar") +
            (fila.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + fila + QLatin1Char('.')));
    }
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
