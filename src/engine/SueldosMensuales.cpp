#include "engine/SueldosMensuales.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/CertificadosSueldos.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/RebajasAPV.h"
#include "engine/Recuadro24Prestamos.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"

namespace sueldos_mensuales_detail {

// The four amount families of a month, in the order of their statements.
const char* const kFamilias[] = {"RENIMPO", "IMPRETE", "MAYOR", "PRESTA"};
using Totales = std::array<std::array<double, 13>, 4>;  // [family][month 1..12]

bool existeFila(const QString& numItem) {
    platform::db::Recordset rs = engine::filasResumenSueldos();
    return engine::siguienteFilaResumen(rs, numItem);
}

// The columns of a summary row, each in capitals, and where the fields of a row read whole ("select *")
// stand among them. The field names are those of the last row compared: they stay the same from one
// call to the next while the table is not altered, and are compared before the positions serve again.
struct Columnas {
    QStringList nombres;
    mutable QStringList campos;
    mutable std::vector<int> posicion;  // by field: its column, -1 none, -2 the row's key
};

// The columns a summary row is given: month by month the four families and IMPDETE.
const Columnas& columnasFila() {
    static const Columnas c = [] {
        Columnas r;
        for (int m = 1; m <= 12; ++m) {
            for (const char* familia : kFamilias) r.nombres << rebajas::columna(QLatin1String(familia), m);
            r.nombres << rebajas::columna(QStringLiteral("IMPDETE"), m);
        }
        return r;
    }();
    return c;
}
// IMPDETE of every month.
const Columnas& columnasDeterminado() {
    static const Columnas c = [] {
        Columnas r;
        for (int m = 1; m <= 12; ++m) r.nombres << rebajas::columna(QStringLiteral("IMPDETE"), m);
        return r;
    }();
    return c;
}
constexpr size_t kColumnasFila = 60;
using ValoresFila = std::array<double, kColumnasFila>;  // in the order of columnasFila()

ValoresFila valoresFila(const Totales& t, const std::array<double, 13>& determinado) {
    ValoresFila v{};
    size_t i = 0;
    for (size_t m = 1; m <= 12; ++m) {
        for (size_t f = 0; f < 4; ++f) v[i++] = t[f][m];
        v[i++] = determinado[m];
    }
    return v;
}

// Whether the summary row numItem is there once and already holds the values of the columns (and, with
// soloEsa, nothing else: every other column empty, as a row made anew). A pass that finds it so writes
// nothing, and EDA15 keeps what was read of it since.
bool filaIgual(const QString& numItem, const Columnas& columnas, const double* valores, bool soloEsa) {
    platform::db::Recordset rs = engine::filasResumenSueldos();
    if (!engine::siguienteFilaResumen(rs, numItem)) return false;
    platform::db::Recordset otra = rs;
    otra.moveNext();
    if (engine::siguienteFilaResumen(otra, numItem)) return false;
    bool mismos = columnas.campos.size() == rs.fieldCount();
    for (int i = 0; mismos && i < rs.fieldCount(); ++i) mismos = rs.fieldName(i) == columnas.campos[i];
    if (!mismos) {
        columnas.campos.clear();
        columnas.posicion.clear();
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString nombre = rs.fieldName(i);
            const QString mayusculas = nombre.toUpper();
            columnas.campos << nombre;
            // A row on the server carries its rowid as a column of its own: never one of the row's values.
            columnas.posicion.push_back(mayusculas == u"TIPOITEM" || mayusculas == u"NUMITEM" || mayusculas == u"ROWID"
                                            ? -2
                                            : int(columnas.nombres.indexOf(mayusculas)));
        }
    }
    int vistas = 0;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const int c = columnas.posicion[size_t(i)];
        if (c == -2) continue;
        if (c < 0) {
            if (soloEsa && !rs.fieldIsNull(i)) return false;
            continue;
        }
        const std::optional<double> x = rs.fieldNumber(i);
        if (!x || *x != valores[c]) return false;
        ++vistas;
    }
    return vistas == columnas.nombres.size();
}

// One update of every month of a summary row: the four families and IMPDETE.
void escribeFila(const QString& numItem, const Totales& t, const std::array<double, 13>& determinado) {
    const ValoresFila v = valoresFila(t, determinado);
    if (filaIgual(numItem, columnasFila(), v.data(), false)) return;
    static const QString sql = [] {
        QStringList asignaciones;
        for (const QString& c : columnasFila().nombres) asignaciones << c + QStringLiteral(" = ?");
        return QStringLiteral("Update EDA15 set %1 where TIPOITEM = 'EMP7' and NUMITEM = ?")
            .arg(asignaciones.join(u", "));
    }();
    QVariantList valores;
    valores.reserve(qsizetype(kColumnasFila) + 1);
    for (const double x : v) valores << x;
    valores << numItem;
    engine::escribirResumenSueldos(sql, valores);
}

// The month totals of the certificates and their count: from the walk the year's sums share
// (engine::totalesCertificados). When that walk stops at a damaged amount, this step walks the
// certificates itself, family after family, and so names the amount it always met first.
void certificados(Totales& historico, std::array<int, 13>& cuenta) {
    try {
        const engine::TotalesCertificados& t = engine::totalesCertificados();
        if (t.conPrestamos) {
            historico = t.historicoMes;
            cuenta = t.cuentaMes;
            return;
        }
    } catch (const engine::ErrorMotor&) {
        // Walked again below, to stop where this step stops.
    }
    QStringList columnas{QStringLiteral("TVALOR")};
    for (const char* familia : kFamilias)
        for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(QLatin1String(familia), m);
    for (platform::db::Recordset rs = engine::consulta(
             QStringLiteral("select %1 from EDA15 where TIPOITEM = 'EMP7' and NUMCERTI IS NOT NULL")
                 .arg(columnas.join(u", ")));
         !rs.eof(); rs.moveNext()) {
        const bool esHistorico = rs.field(0).toString() == u"H";
        for (int f = 0; f < 4; ++f)
            for (int m = 1; m <= 12; ++m) {
                const double v = std::fabs(engine::numero(rs, 1 + f * 12 + m - 1));
                if (f == 0 && v != 0) ++cuenta[size_t(m)];
                historico[size_t(f)][size_t(m)] += esHistorico || v == 0 ? v : DesactualizarValor(v, m - 1);
            }
    }
}

// What the step reads of EDA15 and makes of it before any tax is determined: whether the month-totals
// row "000" is there (without it nothing else was read), the months whose tax is marked determined on
// row "-00", the certificates' month totals as they stand and readjusted, and their count by month.
struct Lectura {
    bool hayTotales = false;
    std::array<int, 13> marca{};
    Totales historico{};
    Totales reajustado{};
    std::array<int, 13> cuenta{};
};

Lectura leer() {
    Lectura l;
    l.hayTotales = existeFila(QStringLiteral("000"));
    if (!l.hayTotales) return l;
    {
        platform::db::Recordset rs = engine::filasResumenSueldos();
        if (engine::siguienteFilaResumen(rs, QStringLiteral("-00")))
            for (int m = 1; m <= 12; ++m)
                l.marca[size_t(m)] =
                    platform::basic::clampedInt(engine::campo(rs, columnasDeterminado().nombres[m - 1]));
    }
    // The month totals are those of the certificates themselves (historic amounts; a readjusted
    // certificate is brought back to its month), so that the tax of each month is determined on
    // what the employers paid in it. Certificates with taxable income in each month are counted as
    // CuentaCertifSueldoMes counts them (the month-totals row exists by now), in the same reading.
    certificados(l.historico, l.cuenta);
    for (int m = 1; m <= 12; ++m)
        for (int f = 0; f < 4; ++f)
            l.reajustado[size_t(f)][size_t(m)] = ActualizarValor(l.historico[size_t(f)][size_t(m)], m - 1);
    return l;
}

// The reading is kept with EDA15's mark and the readjustment factors: from one pass to the next it is
// done again only after a wage row was written, by this program or another.
const Lectura& lectura() {
    static engine::Guardado<Lectura> guardado;
    static const int kEda15 = platform::db::tableKey(QStringLiteral("EDA15"));
    return engine::guardado(guardado, {kEda15}, engine::factoresActualizacion(), leer);
}

// Writes the summary rows "000", "+00" and "-00" unless they already hold what they would be given.
// Returns nothing: kept, it only says that EDA15, under the marks kept, holds the rows the reading and
// the determined taxes make.
bool escribirFilas(const Lectura& l, int maximo, const std::array<double, 13>& determinado) {
    Totales historico = l.historico, reajustado = l.reajustado;
    std::array<double, 13> ceros{};
    if (maximo == 0) {
        historico = Totales{};
        reajustado = Totales{};
    }
    escribeFila(QStringLiteral("000"), historico, determinado);

    // The readjusted row is made anew, unless it already is what it would be made.
    if (!filaIgual(QStringLiteral("+00"), columnasFila(), valoresFila(reajustado, ceros).data(), true)) {
        engine::escribirResumenSueldos(
            QStringLiteral("delete from EDA15 where TIPOITEM = 'EMP7' and NUMITEM = '+00'"));
        engine::escribirResumenSueldos(
            QStringLiteral("Insert into EDA15 (TIPOITEM, NUMITEM) values ('EMP7', '+00')"));
        escribeFila(QStringLiteral("+00"), reajustado, ceros);
    }

    const std::array<double, 12> sinDeterminar{};
    if (maximo == 0 && !filaIgual(QStringLiteral("-00"), columnasDeterminado(), sinDeterminar.data(), true)) {
        engine::escribirResumenSueldos(
            QStringLiteral("delete from EDA15 where TIPOITEM = 'EMP7' and NUMITEM = '-00'"));
        engine::escribirResumenSueldos(
            QStringLiteral("Insert into EDA15 (TIPOITEM, NUMITEM) values ('EMP7', '-00')"));
        QStringList asignaciones;
        for (int m = 1; m <= 12; ++m)
            asignaciones << rebajas::columna(QStringLiteral("ImpDete"), m) + QStringLiteral(" = 0");
        engine::escribirResumenSueldos(
            QStringLiteral("Update EDA15 set %1 where TIPOITEM = 'EMP7' and NUMITEM = '-00'")
                .arg(asignaciones.join(u", ")));
    }
    return true;
}

}  // namespace sueldos_mensuales_detail

void TotalizaSueldosMensuales() {
    namespace d = sueldos_mensuales_detail;
    AgregaCamposPresta();
    const d::Lectura* l = &d::lectura();
    if (!l->hayTotales) {
        QStringList columnas{QStringLiteral("TIPOITEM"), QStringLiteral("NUMITEM")};
        for (const char* familia : {"RENIMPO", "IMPDETE", "IMPRETE", "MAYOR", "PRESTA"})
            for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(QLatin1String(familia), m);
        QStringList ceros(60, QStringLiteral("0"));
        engine::escribirResumenSueldos(QStringLiteral("insert into EDA15 (%1) values ('EMP7', '000', %2)")
                                           .arg(columnas.join(u", "), ceros.join(u", ")));
        l = &d::lectura();
    }

    int maximo = 0;
    for (int m = 1; m <= 12; ++m) maximo = std::max(maximo, l->cuenta[size_t(m)]);
    // The tax of a month is determined on every pass: it follows the UTM and the tax table as well.
    std::array<double, 13> determinado{};
    if (maximo != 0)
        for (int m = 1; m <= 12; ++m)
            determinado[size_t(m)] = l->marca[size_t(m)] != 0 || l->cuenta[size_t(m)] <= 1
                                         ? -1
                                         : CalcImpUnicoMes(l->historico[0][size_t(m)], m);

    // The rows are compared with what they would be given only after EDA15 was written, or when the
    // factors or a determined tax changed: besides the reading, those are all they are made of.
    static engine::Guardado<bool> filas;
    static const int kEda15 = platform::db::tableKey(QStringLiteral("EDA15"));
    QVariantList valores = engine::factoresActualizacion();
    valores.reserve(valores.size() + 12);
    for (int m = 1; m <= 12; ++m) valores << determinado[size_t(m)];
    engine::guardado(filas, {kEda15}, valores, [&] { return d::escribirFilas(*l, maximo, determinado); });
    engine::guardarDetalle(QStringLiteral("NSUELDOS09"), 25, QString::number(maximo));
}
