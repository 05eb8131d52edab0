#include "engine/Recuadro24Prestamos.h"

#include <array>
#include <span>
#include <vector>

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FilasEscritas.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "store/GlobalF22.h"

namespace recuadro24_detail {

// The table's kept mark (Connection::tableMark) when its loan columns were last found there: while it
// stands (no write, no schema change, no other connection's commit) they are not looked for again.
void agregaCampos(const QString& tabla, int clave, quint64& vistas) {
    engine::asegurarConexion();
    const std::vector<quint64> marca = engine::marcasDe({clave});
    if (!marca.empty() && marca[0] == vistas) return;
    vistas = 0;
    if (!gConexionF22.hasColumn(tabla, QStringLiteral("PRESTA01"))) {
        for (int m = 1; m <= 12; ++m)
            engine::ejecutar(QStringLiteral("ALTER TABLE %1 ADD COLUMN PRESTA%2 DOUBLE")
                                 .arg(tabla)
                                 .arg(m, 2, 10, QLatin1Char('0')));
        return;
    }
    if (!marca.empty()) vistas = marca[0];
}

// One fee row of the first variant as its loans are read: DETALLE (at 26), and PRESTA01..12 after it
// when it is 1, PRESTA12 alone otherwise (a file of an older build without DETALLE reads it empty, as a
// row without it always read).
constexpr int kDetalle = 26;
struct FilaPrestamos {
    bool detalle = false;
    std::array<double, 12> presta{};
};

FilaPrestamos leerFila(const platform::db::Recordset& rs) {
    FilaPrestamos f;
    f.detalle = engine::numero(rs, kDetalle) == 1;
    if (f.detalle)
        for (int m = 1; m <= 12; ++m) f.presta[size_t(m - 1)] = engine::numero(rs, kDetalle + m);
    else
        f.presta[11] = engine::numero(rs, kDetalle + 12);
    return f;
}

// What a row adds to the loans: each month's loan readjusted, or the year's as it stands.
void sumar(double& honorarios, std::span<const FilaPrestamos> filas) {
    for (const FilaPrestamos& f : filas) {
        if (f.detalle) {
            for (int m = 1; m <= 12; ++m) {
                const double monto = f.presta[size_t(m - 1)];
                if (monto > 0) honorarios += ActualizarValor(monto, m - 1);
            }
        } else {
            honorarios += f.presta[11];
        }
    }
}

// Whether every amount the row adds is whole, their sizes added to cota.
bool entera(const FilaPrestamos& f, double& cota) {
    bool e = true;
    for (int m = 1; m <= 12; ++m) {
        const double monto = f.presta[size_t(m - 1)];
        const double v = !f.detalle ? (m == 12 ? monto : 0) : monto > 0 ? ActualizarValor(monto, m - 1) : 0;
        e = e && v == std::trunc(v);
        cota += std::fabs(v);
    }
    return e;
}

// The loans of the fee rows, kept row by row.
double prestamos() {
    static engine::filas_escritas::Filas<FilaPrestamos> filas;
    static engine::filas_escritas::Suma<double> suma;
    static QVariantList factores;
    if (engine::factoresActualizacion() != factores) {
        factores = engine::factoresActualizacion();
        suma.exacta = false;
    }
    engine::filas_escritas::Cambios<FilaPrestamos> cambios;
    const std::vector<FilaPrestamos>& leidas = engine::filas_escritas::alDia(
        filas, QStringLiteral("EDA11"), engine::sqlFilasHonorarios(QStringLiteral("1")),
        {QStringLiteral("EMP5"), QStringLiteral("1")}, leerFila, &cambios);
    return engine::filas_escritas::sumaAlDia(suma, leidas, cambios, sumar, entera,
                                             [](double& a, double b) { a -= b; });
}

}  // namespace recuadro24_detail

void AgregaCamposPresta() {
    static const int kEda11 = platform::db::tableKey(QStringLiteral("EDA11"));
    static const int kEda15 = platform::db::tableKey(QStringLiteral("EDA15"));
    static quint64 eda11 = 0, eda15 = 0;
    recuadro24_detail::agregaCampos(QStringLiteral("EDA11"), kEda11, eda11);
    recuadro24_detail::agregaCampos(QStringLiteral("EDA15"), kEda15, eda15);
}

double PrestamosHonorarios() {
    static engine::Guardado<double> guardados;
    static const int kEda11 = platform::db::tableKey(QStringLiteral("EDA11"));
    return engine::guardadoEnArchivo(guardados, QStringLiteral("préstamos de honorarios"), {kEda11},
                                     engine::factoresActualizacion(), recuadro24_detail::prestamos);
}

void CalcRecuadro24() {
    using engine::codigo;
    using engine::guardarCodigo;
    guardarCodigo(1784, engine::detalle(QStringLiteral("REC24_MANTIENESALDO"), 44) == 1
                            ? Redondear(codigo(170) * 0.05, 0)
                            : 0);
    guardarCodigo(1786, MinimoDeDos(codigo(1784), codigo(1785)));
    guardarCodigo(1788, MaximoDeDos(0, codigo(1786) - codigo(1787)));
    AgregaCamposPresta();

    guardarCodigo(1790, PrestamosHonorarios());

    const platform::db::Recordset pagos = engine::consulta(QStringLiteral(
        "select sum(c3) as S1791, sum(c5) as S2792 from EDAXX2018 where CODIGOF22 = '1791' and "
        "IDU = '24' group by CODIGOF22"));
    guardarCodigo(1791, pagos.eof() ? 0 : engine::campo(pagos, QStringLiteral("S1791")));
    guardarCodigo(1792, pagos.eof() ? 0 : engine::campo(pagos, QStringLiteral("S2792")));

    guardarCodigo(1793, codigo(1789) + codigo(1790) + codigo(1791) + codigo(1792));
    const double c1788 = codigo(1788);
    const double c1793 = codigo(1793);
    guardarCodigo(1794, c1793 < c1788 ? c1788 - c1793 : 0);
    guardarCodigo(1796, codigo(1794));
    guardarCodigo(1795, c1793 > c1788 ? MaximoDeDos(c1793 - c1788 - codigo(1797), 0) : 0);
}
