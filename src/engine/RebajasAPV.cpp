#include "engine/RebajasAPV.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "common/Conv32.h"
#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/AvisosPasada.h"
#include "engine/ProcedimientosApoyo.h"
#include "engine/Recuadro1Honorarios.h"
#include "platform/forms/Services.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace rebajas {

QString columna(const QString& prefijo, int n) {
    if (n < 0 || n > 99) return prefijo + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    QString c;
    c.reserve(prefijo.size() + 2);
    c += prefijo;
    c += QChar(u'0' + n / 10);
    c += QChar(u'0' + n % 10);
    return c;
}

double topeApv(double uf) { return 600 * uf; }

double reajustado(double v, int mes) { return v == 0 ? 0 : ActualizarValor(v, mes - 1); }

bool existeLinea(int linea) {
    return !engine::consulta(QStringLiteral("select LINEA from EDA31 where TIPO = '31' AND LINEA = ?"),
                             {linea})
                .eof();
}

ColumnasLinea::ColumnasLinea(QStringList c) : columnas(std::move(c)) {
    QStringList asignaciones;
    for (const QString& x : std::as_const(columnas)) asignaciones << x + QStringLiteral(" = ?");
    select = QStringLiteral("select %1 from EDA31 where TIPO = '31' AND LINEA = ?").arg(columnas.join(u", "));
    update =
        QStringLiteral("Update EDA31 set %1 where TIPO = '31' AND LINEA = ?").arg(asignaciones.join(u", "));
}

QStringList porMes(std::initializer_list<const char*> prefijos, std::initializer_list<const char*> otras) {
    QStringList c;
    for (int m = 1; m <= 12; ++m)
        for (const char* p : prefijos) c << columna(QLatin1String(p), m);
    for (const char* o : otras) c << QLatin1String(o);
    return c;
}

void escribeLinea(int linea, const ColumnasLinea& columnas, const QVariantList& valores) {
    // Rows that already hold the values are not written again: EDA31 keeps what was read of it.
    const platform::db::Recordset rs = engine::consulta(columnas.select, {linea});
    bool iguales = true;
    for (platform::db::Recordset r = rs; iguales && !r.eof(); r.moveNext())
        for (int i = 0; iguales && i < columnas.columnas.size(); ++i) {
            const std::optional<double> x = r.fieldNumber(i);
            const QVariant& v = valores[i];
            iguales = x &&
                      (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                       v.typeId() == QMetaType::LongLong) &&
                      *x == v.toDouble();
        }
    if (iguales) return;
    QVariantList todos = valores;
    todos << linea;
    engine::ejecutar(columnas.update, todos);
}

QString selectEda00(const QStringList& columnas) {
    return QStringLiteral("select %1 from EDA00 where TIVALMES = ? AND coalesce(NUMITEM, '') <> '-01'")
        .arg(columnas.join(u", "));
}

}  // namespace rebajas

namespace rebajas_apv_detail {

using Meses = std::array<double, 13>;  // element m = month m (1..12); element 0 unused

// The absolute sums, month by month, of the columns prefijo<desde>..prefijo<desde + 11> of the rows
// of a kind (the deposit-date row left out): month 1 is column desde. The months MES01..MES12 are
// walked with every row of the kind in the rows' order, the deposit-date row too, so that the same
// walk keeps the kind's yearly list by institution (engine::DepositosAnuales) for the window that
// shows it.
struct MesesYLista {
    Meses meses{};
    std::shared_ptr<const engine::DepositosAnuales> lista;
};
std::map<QString, engine::Guardado<MesesYLista>>& listasGuardadas() {
    static std::map<QString, engine::Guardado<MesesYLista>> guardados;
    return guardados;
}
int eda00() {
    static const int clave = platform::db::tableKey(QStringLiteral("EDA00"));
    return clave;
}

MesesYLista mesesConLista(const QString& tipo) {
    static const QString sql = [] {
        QStringList columnas;
        for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(QStringLiteral("MES"), m);
        // Whether the row counts in the sums, as a number on either store (a server answers a comparison
        // with a boolean).
        return QStringLiteral("select NUMITEM, NUMCERTI, CASE WHEN coalesce(NUMITEM, '') <> '-01' THEN 1 ELSE 0 END, "
                              "%1 from EDA00 where TIVALMES = ? ORDER BY rowid")
            .arg(columnas.join(u", "));
    }();
    MesesYLista r;
    auto lista = std::make_shared<engine::DepositosAnuales>();
    const platform::db::Recordset rs = engine::consulta(sql, {tipo});
    lista->filas.reserve(size_t(rs.rows()));
    for (platform::db::Recordset f = rs; !f.eof(); f.moveNext()) {
        lista->hubo = true;
        // The sums the rebates take, of the rows but the deposit-date row, as their own reads give them.
        if (f.fieldNumber(2).value_or(0) != 0)
            for (int m = 1; m <= 12; ++m) r.meses[size_t(m)] += std::fabs(engine::numero(f, 2 + m));
        const double monto = engine::montoAnualDepositos(f, 3);
        if (monto <= 0) continue;
        lista->total += monto;
        lista->filas.push_back({f.field(0).toString().trimmed(), f.field(1).toString().trimmed(), monto});
    }
    r.lista = std::move(lista);
    return r;
}

Meses sumaMeses(const QString& tipo, const QString& prefijo, int desde) {
    static const int kEda00 = eda00();
    if (prefijo == QLatin1String("MES") && desde == 1)
        return engine::guardado(listasGuardadas()[tipo], {kEda00}, {}, [&] { return mesesConLista(tipo); }).meses;
    // One kept sum per kind and columns: a pass asks for several.
    static std::map<std::tuple<QString, QString, int>, engine::Guardado<Meses>> guardados;
    return engine::guardado(guardados[std::tuple(tipo, prefijo, desde)], {kEda00}, {}, [&] {
        QStringList columnas;
        for (int m = 1; m <= 12; ++m) columnas << rebajas::columna(prefijo, desde + m - 1);
        Meses s{};
        for (platform::db::Recordset rs = engine::consulta(rebajas::selectEda00(columnas), {tipo}); !rs.eof();
             rs.moveNext())
            for (int m = 1; m <= 12; ++m) s[size_t(m)] += std::fabs(engine::numero(rs, m - 1));
        return s;
    });
}

double total(const Meses& s) {
    double t = 0;
    for (int m = 1; m <= 12; ++m) t += s[size_t(m)];
    return t;
}

QString texto(double v) { return store::textoSinDecimales(ValorMonto(v)); }

// The deposits of the dependent worker's APV (line 2 of EDA31, written when it holds other values): what
// was deposited and what may be rebated, 0 both without line 2.
struct DepositosAPV {
    double totDiv = 0;
    double totReb = 0;
};

DepositosAPV depositosAPV() {
    const Meses h = sumaMeses(QStringLiteral("REAPCV"), QStringLiteral("MES"), 1);
    const Meses r = sumaMeses(QStringLiteral("APCVOL"), QStringLiteral("MES"), 1);
    CreaFilasEDA31();
    DepositosAPV t;
    if (rebajas::existeLinea(2)) {
        t.totDiv = total(h);
        t.totReb = total(r);
        static const rebajas::ColumnasLinea columnas(rebajas::porMes({"HMes", "REB"}, {"TOTDIV", "TOTREB"}));
        QVariantList valores;
        valores.reserve(26);
        for (int m = 1; m <= 12; ++m) valores << h[size_t(m)] << r[size_t(m)];
        valores << t.totDiv << t.totReb;
        rebajas::escribeLinea(2, columnas, valores);
    }
    return t;
}

// The independent worker's APV: what the dependent worker's deposits already used of the ceiling (line 2
// as it stands), the compulsory and the voluntary deposits, and the total of line 1 (written when it
// holds other values; 0 without line 1).
struct DepositosIndependiente {
    double usado = 0;
    double obligatorio = 0;
    double voluntario = 0;
    double t1 = 0;
};

DepositosIndependiente depositosIndependiente() {
    CreaFilasEDA31();
    DepositosIndependiente t;
    {
        static const QStringList columnas = rebajas::porMes({"HMES", "REB"});
        static const QString sql =
            QStringLiteral("select %1 from EDA31 where TIPO = '31' AND LINEA = 2").arg(columnas.join(u", "));
        const platform::db::Recordset rs = engine::consulta(sql);
        if (!rs.eof())
            for (int i = 0; i < columnas.size(); ++i) t.usado += engine::numero(rs, i);
    }
    {
        static const QString sql = [] {
            QStringList columnas;
            for (int j = 0; j <= 11; ++j) columnas << rebajas::columna(QStringLiteral("MES"), j);
            return QStringLiteral("select %1 from EDA00 where TIVALMES = 'APVOBL' AND NUMITEM = '-00'")
                .arg(columnas.join(u", "));
        }();
        for (platform::db::Recordset rs = engine::consulta(sql); !rs.eof(); rs.moveNext())
            for (int j = 0; j <= 11; ++j) t.obligatorio += std::fabs(engine::numero(rs, j));
    }
    const Meses v = sumaMeses(QStringLiteral("APVOLU"), QStringLiteral("MES"), 0);
    t.voluntario = total(v);
    if (rebajas::existeLinea(1)) {
        static const rebajas::ColumnasLinea columnas(rebajas::porMes({"HMes", "REB"}, {"TOTDIV", "TOTREB"}));
        QVariantList valores;
        valores.reserve(26);
        for (int m = 1; m <= 12; ++m) valores << v[size_t(m)] << 0.0;
        t.t1 = t.voluntario;
        valores << t.t1 << 0.0;
        rebajas::escribeLinea(1, columnas, valores);
    }
    return t;
}

// The opening of the taxpayer in which the notice on the APV ceiling was shown (-1: none yet).
int gAperturaAvisada = -1;

}  // namespace rebajas_apv_detail

void CalculaRebajaDepositosAPV(bool mostrarMensajes) {
    namespace d = rebajas_apv_detail;
    // Kept with the marks of the two tables it reads and writes: a pass runs it three times, and from one
    // pass to the next line 2 is compared again only after one of them was written. A run that wrote
    // line 2 (or made a missing line) keeps nothing: the next one finds the line as written.
    static engine::Guardado<d::DepositosAPV> guardado;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    static const int kEda31 = platform::db::tableKey(QStringLiteral("EDA31"));
    const auto [totDiv, totReb] = engine::guardado(guardado, {kEda00, kEda31}, {}, d::depositosAPV);
    if (mostrarMensajes) {
        platform::Beep();
        if (totDiv > 0 || totReb > 0) {
            platform::Beep();
            // Once per opening of the taxpayer, after the pass: the opening alone runs several passes.
            engine::alTerminarPasada([] {
                if (rebajas_apv_detail::gAperturaAvisada == store::aperturasF22()) return;
                if (platform::showNotice(QStringLiteral("FrmMsg1APV")))
                    rebajas_apv_detail::gAperturaAvisada = store::aperturasF22();
            });
        }
    }
    double holgura = rebajas::topeApv(gUfCierre) - totDiv;
    if (holgura < 0) holgura = 0;
    const double rebaja = holgura == 0 ? 0 : (totReb <= holgura ? totReb : holgura);
    // Whole pesos: a decimal point would be read back as a thousands separator under the regional
    // settings and multiply the amount.
    engine::guardarDetalle(QStringLiteral("Field4"), 25, d::texto(rebaja + totDiv));
    const double sueldos = engine::codigo(161);
    engine::guardarCodigo(765, rebaja >= sueldos ? Redondear(sueldos, 0) : Redondear(rebaja, 0));
    if (gImpuestoAdicional || gMarcaCodigo68) engine::guardarCodigo(765, 0);
}

void CalculaRebajaAPVHonorarios(bool mostrarMensajes) {
    namespace d = rebajas_apv_detail;
    // Kept with the marks of the two tables it reads and writes, as the dependent worker's line.
    static engine::Guardado<d::DepositosIndependiente> guardado;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    static const int kEda31 = platform::db::tableKey(QStringLiteral("EDA31"));
    const auto [usado, obligatorio, voluntario, t1] =
        engine::guardado(guardado, {kEda00, kEda31}, {}, d::depositosIndependiente);
    if (mostrarMensajes && t1 > 0) platform::Beep();
    engine::guardarDetalle(QStringLiteral("Field21"), 25, d::texto(obligatorio));
    double holgura = rebajas::topeApv(gUfCierre) - usado;
    if (holgura <= 0) holgura = 0;
    // Taken from the fee income, never beyond it (as 765 is never beyond the wages).
    const double rebaja =
        MinimoDeDos(holgura > voluntario ? voluntario : holgura, engine::rentaHonorariosAntesApv());
    const double antes = engine::detalle(QStringLiteral("Field3"), 25);
    engine::guardarDetalle(QStringLiteral("Field1"), 25, d::texto(rebaja));
    engine::guardarDetalle(QStringLiteral("Field2"), 25, d::texto(t1));
    engine::guardarDetalle(QStringLiteral("Field3"), 25, d::texto(Redondear(rebaja, 0)));
    // Box 1 (the net fees 467 and 618, the rebate 770) is computed with the fee summary, before this
    // step in the pass: it follows a rebate that moved now, so that one pass files what a second would.
    if (Redondear(rebaja, 0) != antes) CalculaRecuadroHonorarios();
}

void engine::reiniciarRebajasApv() { rebajas_apv_detail::gAperturaAvisada = -1; }

double engine::montoAnualDepositos(const platform::db::Recordset& rs, int primera) {
    double monto = 0;
    for (int m = 0; m < 12; ++m) {
        const int campo = primera + m;
        const std::optional<double> v = rs.fieldNumber(campo);
        monto += std::fabs(v ? *v : rs.fieldIsNull(campo) ? 0.0 : rs.field(campo).toDouble());
    }
    return monto;
}

std::shared_ptr<const engine::DepositosAnuales> engine::depositosAnualesGuardados(const QString& tivalmes) {
    namespace d = rebajas_apv_detail;
    auto& guardados = d::listasGuardadas();
    const auto g = guardados.find(tivalmes);
    if (g == guardados.end() || !g->second.resultado.lista || !vigente(g->second, {d::eda00()}, {})) return nullptr;
    return g->second.resultado.lista;
}
