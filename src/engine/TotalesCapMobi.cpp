#include "engine/TotalesCapMobi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/ImpuestoUnicoArt21.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesDividendos.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace totales_cap_mobi {

template <class... T>
void ceros(T&... r) {
    ((r = 0), ...);
}

// December UTM of the income year.
double utm() { return store::utmMensual(12); }

// While CalculaTotalesCapMobi or resultadosCapitales runs the instruments, the taxpayer's conditions are
// read once: nothing in between changes the codes they come from. Outside them every instrument reads
// them itself.
struct CondicionesUnaVez {
    CondicionesUnaVez() : previa(activa) { activa = this; }
    ~CondicionesUnaVez() { activa = previa; }
    CondicionesUnaVez(const CondicionesUnaVez&) = delete;
    CondicionesUnaVez& operator=(const CondicionesUnaVez&) = delete;
    std::optional<bool> valor;
    CondicionesUnaVez* previa;
    static inline CondicionesUnaVez* activa = nullptr;
};

// No business income, no additional tax, no code 68.
bool exencionPosible() {
    const auto leer = [] { return !ExistenRentasEmpresa() && !gImpuestoAdicional && !gMarcaCodigo68; };
    CondicionesUnaVez* c = CondicionesUnaVez::activa;
    if (!c) return leer();
    if (!c->valor) c->valor = leer();
    return *c->valor;
}

// An instrument is exempt when its net amount stays within its limit in UTM and the taxpayer has no
// business income and is neither under the additional tax nor marked in code 68.
bool exento(double neto, double limiteUtm) { return neto <= limiteUtm * utm() && exencionPosible(); }

void guardaTotal(const QString& nombre, double monto) {
    engine::guardarDetalle(nombre, 4, store::textoSinDecimales(ValorMonto(monto)));
}

struct Sumas {
    double positivos = 0, negativos = 0, credito = 0;
};

int clave(const char* tabla) { return platform::db::tableKey(QString::fromLatin1(tabla)); }

// Sums of NETPOSIT, NETNEGAT and a third column (or 0), in that order, over the rows a statement
// selects; a Null reads 0.
Sumas sumas(const QString& sql, const QVariantList& valores = {}) {
    const platform::db::Recordset rs = engine::consulta(sql, valores);
    Sumas s;
    if (rs.eof()) return s;
    s.positivos = engine::numero(rs, 0);
    s.negativos = engine::numero(rs, 1);
    s.credito = engine::numero(rs, 2);
    return s;
}
// The instruments' sums are asked for many times a pass (each computation runs again for every total
// that shows it): each is kept with the mark of the one table it reads, and read again only after that
// table was written.
// The certificates' walk also adds what their worksheet shows (engine::sumasCertificados), so that the
// worksheet opened after a pass takes them instead of reading every row again.
struct SumasEda26 {
    Sumas s;
    engine::SumasCertificados hoja{};
};
engine::Guardado<SumasEda26>& guardadoEda26() {
    static engine::Guardado<SumasEda26> guardado;
    return guardado;
}
int eda26() {
    static const int kEda26 = clave("EDA26");
    return kEda26;
}
// One read of EDA26: sum(NETPOSIT) and sum(NETNEGAT) over the rows in their stored order, as a plain
// sum over the table adds them, and the worksheet's four sums after them.
const SumasEda26& leerEda26() {
    return engine::guardado(guardadoEda26(), {eda26()}, {}, [] {
        const platform::db::Recordset rs = engine::consulta(engine::sqlSumasCertificados());
        SumasEda26 r;
        if (rs.eof()) return r;
        r.s.positivos = engine::numero(rs, 0);
        r.s.negativos = engine::numero(rs, 1);
        for (int i = 0; i < 4; ++i) r.hoja[size_t(i)] = rs.fieldNumber(2 + i).value_or(0.0);
        return r;
    });
}
Sumas sumasEda26() { return leerEda26().s; }
Sumas sumasFondos(bool linea34) {
    static engine::Guardado<Sumas> guardados[2];
    static const int kEdaFondo = clave("EDAFONDO");
    return engine::guardado(guardados[linea34 ? 1 : 0], {kEdaFondo}, {linea34}, [linea34] {
        return linea34
                   ? sumas(QStringLiteral(
                         "select sum(NETPOSIT), sum(NETNEGAT), sum(CREDGLOB) from EDAFONDO where LINEA = '34'"))
                   : sumas(QStringLiteral(
                         "select sum(NETPOSIT), sum(NETNEGAT), sum(CREDGLOB) from EDAFONDO where LINEA = '12'"));
    });
}
// R_POS and R_NEG of the first EDA63 row (the investment account), none without rows.
std::optional<std::pair<double, double>> cuentaInversion() {
    static engine::Guardado<std::optional<std::pair<double, double>>> guardado;
    static const int kEda63 = clave("EDA63");
    return engine::guardado(guardado, {kEda63}, {}, []() -> std::optional<std::pair<double, double>> {
        const platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select R_POS, R_NEG from EDA63 limit 1"));
        if (rs.eof()) return std::nullopt;
        return std::pair(engine::numero(rs, 0), engine::numero(rs, 1));
    });
}
// The APV (EDA "43") or savings-account (EDA "42") withdrawals.
Sumas sumasEda42(const QString& eda) {
    static engine::Guardado<Sumas> guardados[2];
    static const int kEda42 = clave("EDA42");
    return engine::guardado(guardados[eda == u"43" ? 1 : 0], {kEda42}, {eda}, [&eda] {
        return sumas(QStringLiteral("select sum(NETPOSIT), sum(NETNEGAT), 0 from EDA42 where EDA = ?"), {eda});
    });
}

// The combinations of the IDU 02 (dividends) sums of EDAXX2018 the certificates and the dividends use.
enum Dividendo { D0, D1, D2, D3, D4, D6, D18, Div0, Div1, Div2, kDividendos };
double dividendos(const char* tipo, int selector) {
    return TotalEDAXX2018Caso(QStringLiteral("02"), engine::nombreFijo(tipo), selector);
}
const std::array<double, kDividendos>& dividendos() {
    static engine::Guardado<std::array<double, kDividendos>> guardado;
    static const int kEdaxx2018 = clave("EDAXX2018");
    return engine::guardado(guardado, {kEdaxx2018}, {}, [] {
        std::array<double, kDividendos> d{};
        d[D0] = dividendos("", 0);
        d[D6] = dividendos("", 6);
        d[D18] = dividendos("", 18);
        d[D1] = dividendos("", 1);
        d[D4] = dividendos("", 4);
        d[D3] = dividendos("", 3);
        d[D2] = dividendos("", 2);
        d[Div1] = dividendos("DIV", 1);
        d[Div2] = dividendos("DIV", 2);
        d[Div0] = dividendos("DIV", 0);
        return d;
    });
}

// The two line-55 amounts (first-category tax without full accounting).
double montosLinea55() {
    return engine::detalle(QStringLiteral("ORC_MARS01112001"), 12) +
           engine::detalle(QStringLiteral("ORC_MAXBIIDPC"), 12);
}

// The common shape of the APV and savings-account withdrawals (EDA42 by its EDA).
void totalEda42(const QString& eda, const QString& detalle, double& gravado, double& exentoTotal) {
    ceros(gravado, exentoTotal);
    const Sumas s = sumasEda42(eda);
    if (exento(s.positivos - s.negativos, 30)) {
        exentoTotal = s.positivos;
        guardaTotal(detalle, 0);
    } else {
        gravado = s.positivos;
        guardaTotal(detalle, s.positivos);
    }
}

}  // namespace totales_cap_mobi

void CalculaTotalGananciaCap(double& r1, double& r2, double& r3, double& r4) {
    namespace t = totales_cap_mobi;
    (void)r4;
    t::ceros(r1, r2, r3);
    // No worksheet feeds gains of this instrument yet: both amounts are nil.
    const double positivos = 0, negativos = 0;
    if (t::exento(positivos - negativos, 20)) {
        r2 = positivos;
    } else {
        r1 = positivos;
        r3 = ValorMonto(0.25 * positivos);
        QString presuntas;
        SumaRentasPresuntas(presuntas);
        if (presuntas == u"EXENTO      ") r3 = 0;
    }
    t::guardaTotal(QStringLiteral("TotalGananciaCap"), r1);
}

void CalculaTotalFondosMut(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                           double& r8) {
    namespace t = totales_cap_mobi;
    t::ceros(r1, r2, r7, r8);
    const t::Sumas linea12 = t::sumasFondos(false);
    double positivos = linea12.positivos, negativos = linea12.negativos;
    if (engine::detalleTexto(QStringLiteral("NUMAP19"), 26) == u"N") {
        if (const auto cuenta = t::cuentaInversion()) {
            positivos += ValorMonto(cuenta->first);
            negativos += ValorMonto(cuenta->second);
        }
    }
    const t::Sumas linea34 = t::sumasFondos(true);
    positivos += linea34.positivos;
    negativos += linea34.negativos;
    r7 += linea34.credito;
    if (t::exento(positivos - negativos, 30)) {
        r2 = positivos;
        t::guardaTotal(QStringLiteral("TotalFondosMut"), 0);
        r8 = r7;
        r7 = 0;
        r4 = linea12.credito;
        r5 = linea34.credito;
    } else {
        r1 = positivos;
        t::guardaTotal(QStringLiteral("TotalFondosMut"), positivos);
        r3 = linea12.credito;
        r6 = linea34.credito;
    }
}

void CalculaTotalAPV(double& r1, double& r2) {
    totales_cap_mobi::totalEda42(QStringLiteral("43"), QStringLiteral("TotalAPV"), r1, r2);
}

void CalculaTotalAhorroVol(double& r1, double& r2) {
    totales_cap_mobi::totalEda42(QStringLiteral("42"), QStringLiteral("TotalAhorrovol"), r1, r2);
}

void CalculaTotalELD(double& r1, double& r2) {
    namespace t = totales_cap_mobi;
    t::ceros(r1, r2);
    static engine::Guardado<std::array<double, 3>> guardados;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    const auto [retiros, gravados, opcion] = engine::guardado(guardados, {kEda00}, {}, [] {
        std::array<double, 3> s{};
        for (platform::db::Recordset rs = engine::consulta(
                 QStringLiteral("select MES02, MES03, MES04, MES06 from EDA00 where TIVALMES = 'REXE07'"));
             !rs.eof(); rs.moveNext()) {
            s[0] += engine::numero(rs, 1) + engine::numero(rs, 2);
            s[1] = engine::numero(rs, 0);
            s[2] = engine::numero(rs, 3);
        }
        return s;
    });
    const double limite = std::fabs(t::utm()) * (opcion == 1 ? 200 : 800);
    if (retiros < limite) {
        r2 = retiros;
        r1 = gravados;
    } else {
        r1 = std::max(0.0, retiros - limite + gravados);
        r2 = limite;
    }
    t::guardaTotal(QStringLiteral("TotalELD"), r1);
}

void CalculaTotalCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6, double& r7,
                         double& r8, double& r9) {
    namespace t = totales_cap_mobi;
    t::ceros(r1, r2, r7, r8);
    const t::Sumas s = t::sumasEda26();
    const auto& d = t::dividendos();
    const double d0 = d[t::D0], d1 = d[t::D1];
    r7 = d1;  // the same selector once more
    r8 = 0;
    const double d4 = d[t::D4], d3 = d[t::D3], d2 = d[t::D2];
    const double linea55 = t::montosLinea55();
    if (engine::exencionArt57()) {
        r2 = s.positivos + d0 + d2;
        t::guardaTotal(QStringLiteral("TotalCapMobi"), s.positivos + d0 + d2);
        r8 += r7;
        r7 = 0;
        r6 = d4;
        r4 = d3;
    } else {
        r2 = d2;
        r1 = s.positivos + linea55;
        t::guardaTotal(QStringLiteral("TotalCapMobi"), s.positivos + linea55);
        r5 = d4;
        r3 = d3;
    }
    r9 = s.positivos + linea55;
}

void CalculaTotalDivExt(double& r1, double& r2, double& r3) {
    (void)r2;
    (void)r3;
    // No worksheet feeds foreign dividends into these totals.
    r1 = 0;
    totales_cap_mobi::guardaTotal(QStringLiteral("TotalDivExt"), 0);
}

void CalculaDividendosCapMobi(double& r1, double& r2, double& r3, double& r4, double& r5) {
    namespace t = totales_cap_mobi;
    const auto& d = t::dividendos();
    const double a = d[t::Div1];
    const double b = d[t::Div2];
    const double c = d[t::Div0];
    if (engine::exencionArt57()) {
        r2 = a + b;
        r4 = c;
        r5 = c;
    } else {
        r3 = c;
        r4 = 0;
        r1 = a;
        r2 = b;
    }
}

void CalculaTotalesCapMobi(double& gravado, double& exento) {
    namespace t = totales_cap_mobi;
    t::CondicionesUnaVez condiciones;
    // TR07_97 is stored once, as it ends: nothing the totals read looks at it, and a zero stored first
    // would be one more write per pass.
    const engine::ResultadosCapitales r = engine::resultadosCapitales();
    const double otrosLinea8 = engine::detalle(QStringLiteral("otros_lin8"), 27);
    const double linea55 = t::montosLinea55();
    t::guardaTotal(QStringLiteral("TR07_97"), r.fondosMutuos.creditoGlobalAfecto + r.gananciaCapital.credito +
                                                  0.25 * linea55 + r.dividendosExtranjeros.credito);
    CalcRentasCapMobiliarias(engine::exencionArt57());
    gravado = r.fondosMutuos.gravado + r.gananciaCapital.gravado + r.apv.gravado +
              r.excedenteLibreDisposicion.gravado + r.ahorroVoluntario.gravado +
              r.capitalesMobiliarios.gravado + r.dividendosExtranjeros.gravado +
              engine::detalle(QStringLiteral("TOTALENAJENACION"), 4);
    exento = r.fondosMutuos.exento + r.gananciaCapital.exento + r.apv.exento +
             r.excedenteLibreDisposicion.exento + r.ahorroVoluntario.exento + r.capitalesMobiliarios.exento +
             r.dividendos.exentos + otrosLinea8;
}

namespace engine {

double capitalesArt57() {
    namespace t = totales_cap_mobi;
    const t::Sumas s = t::sumasEda26();
    const auto& d = t::dividendos();
    return s.positivos - s.negativos + d[t::D0] + d[t::D1] + d[t::D6] + d[t::D18];
}

bool exencionArt57() { return totales_cap_mobi::exento(capitalesArt57(), 20); }

ResultadosCapitales resultadosCapitales() {
    // The eight computations store details of their own group only, never a code the taxpayer's
    // conditions come from: those are read once for all of them.
    totales_cap_mobi::CondicionesUnaVez condiciones;
    ResultadosCapitales r;
    double sinUso = 0;  // the outputs no computation assigns
    auto& g = r.gananciaCapital;
    CalculaTotalGananciaCap(g.gravado, g.exento, g.credito, sinUso);
    auto& f = r.fondosMutuos;
    CalculaTotalFondosMut(f.gravado, f.exento, f.creditoLinea12Afecto, f.creditoLinea12Exento,
                          f.creditoLinea34Exento, f.creditoLinea34Afecto, f.creditoGlobalAfecto,
                          f.creditoGlobalExento);
    CalculaTotalAPV(r.apv.gravado, r.apv.exento);
    CalculaTotalAhorroVol(r.ahorroVoluntario.gravado, r.ahorroVoluntario.exento);
    CalculaTotalELD(r.excedenteLibreDisposicion.gravado, r.excedenteLibreDisposicion.exento);
    auto& c = r.capitalesMobiliarios;
    CalculaTotalCapMobi(c.gravado, c.exento, c.creditosC8C10C12C17Afectos, c.creditosC8C10C12C17Exentos,
                        c.creditosC7C11C16Afectos, c.creditosC7C11C16Exentos, c.creditosAfectos,
                        c.creditosExentos, c.totalCertificados);
    auto& x = r.dividendosExtranjeros;
    CalculaTotalDivExt(x.gravado, sinUso, x.credito);
    auto& d = r.dividendos;
    CalculaDividendosCapMobi(d.creditosAfectos, d.otros, d.afectos, d.exentos, d.exentosResultado);
    return r;
}

}  // namespace engine

namespace engine {

IncrementoIDPC incrementoIDPC() {
    // Every IDPC credit attached to taxable withdrawals or dividends: C7 .. C12, C16 and C17.
    const auto creditos = [](const char* idu) {
        std::array<double, 21> c{};
        SumaEDAXX2018Arreglo(engine::nombreFijo(idu), c);
        return c[6] + c[7] + c[8] + c[9] + c[10] + c[11] + c[15] + c[16];
    };
    IncrementoIDPC r;
    r.retiros = creditos("01");
    const bool dividendosExentos = exencionArt57();
    r.dividendos = dividendosExentos ? 0 : creditos("02");
    r.codigos = codigo(1105) + codigo(1633) + codigo(1634) + codigo(606);
    r.suma = r.retiros + r.dividendos + r.codigos;
    r.rebaja = 0;
    r.incremento = r.suma - MinimoDeDos(r.suma, r.rebaja);
    if (gTributaComoPersona == 0) r.incremento = 0;
    guardarCodigo(159, r.incremento);
    return r;
}

}  // namespace engine

double CalculaIncrementoIDPC(double& r1, double& r2, double& r3, double& r4, double& r5) {
    const engine::IncrementoIDPC r = engine::incrementoIDPC();
    r1 = r.retiros;
    r2 = r.dividendos;
    r3 = r.codigos;
    r4 = r.suma;
    r5 = r.rebaja;
    return r.incremento;
}

double TotalDividendosIDU02() { return engine::capitalesArt57(); }

namespace engine {

const QString& sqlSumasCertificados() {
    // The worksheet's sums: absolute amounts, time deposits (kind 1, as a number or as its text) apart
    // from every other kind, Null and a text that is no number counting 0. The rows are read in rowid
    // order by a subquery SQLite runs as it reads each row (its ORDER BY keeps it from being merged into
    // the sums), so each row's kind and amounts are worked out once, not once for every sum.
    static const QString kSql = QStringLiteral(R"sql(
        SELECT sum(NETPOSIT), sum(NETNEGAT),
               TOTAL(CASE WHEN deposito THEN ABS(positivo) END), TOTAL(CASE WHEN deposito THEN ABS(negativo) END),
               TOTAL(CASE WHEN deposito THEN NULL ELSE ABS(positivo) END),
               TOTAL(CASE WHEN deposito THEN NULL ELSE ABS(negativo) END)
        FROM (SELECT NETPOSIT, NETNEGAT,
                     CASE WHEN typeof(T_CAPMOB) IN ('integer', 'real') THEN T_CAPMOB = 1
                          ELSE TRIM(T_CAPMOB, ' ' || char(9, 10, 11, 12, 13)) = '1' COLLATE BINARY END AS deposito,
                     CASE WHEN typeof(NETPOSIT) IN ('integer', 'real') THEN NETPOSIT END AS positivo,
                     CASE WHEN typeof(NETNEGAT) IN ('integer', 'real') THEN NETNEGAT END AS negativo
              FROM EDA26 ORDER BY rowid))sql");
    return kSql;
}

const SumasCertificados* sumasCertificadosGuardadas() {
    const Guardado<totales_cap_mobi::SumasEda26>& g = totales_cap_mobi::guardadoEda26();
    return vigente(g, {totales_cap_mobi::eda26()}, {}) ? &g.resultado.hoja : nullptr;
}

}  // namespace engine
