#include "engine/RentasExentas.h"

#include <array>
#include <cmath>
#include <cstring>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasHojas.h"
#include "engine/TotalesCapMobi.h"
#include "store/GlobalF22.h"

namespace rentas_exentas_detail {

// The column sums of the fund-benefit rows, read once per item; Ck is c(k).
struct Fondos {
    std::array<double, 18> r{};
    Fondos() { SumaEDAXX2018PorTipo(QStringLiteral("02"), QStringLiteral("FM"), r); }
    double c(int k) const { return r[size_t(k - 4)]; }
    // The grid's combinations of these sums, by selector.
    double selector(int n) const {
        switch (n) {
            case 0:
                return r[0];
            case 1:
                return c(7) + c(8) + c(11) + c(12) + c(16) + c(17);
            case 2:
                return c(5) + c(6);
            case 3:
                return c(8) + c(10) + c(12) + c(17);
            case 4:
                return c(7) + c(11) + c(16);
            case 5:
                return c(21);
            case 6:
                return c(15) + c(20);
            case 18:
                return c(9) + c(10);
            default:
                return 0;
        }
    }
};

struct Neto {
    double positivo = 0;
    double negativo = 0;
};

// NETPOSIT and NETNEGAT added over the rows of a statement (a Null counts 0).
void sumarNeto(Neto& neto, const QString& sql, const QVariantList& params = {}) {
    platform::db::Recordset rs = engine::consulta(sql, params);
    const engine::Columna positivo(rs, QStringLiteral("NETPOSIT")), negativo(rs, QStringLiteral("NETNEGAT"));
    for (; !rs.eof(); rs.moveNext()) {
        neto.positivo += positivo(rs);
        neto.negativo += negativo(rs);
    }
}

double utm() { return store::utmMensual(12); }

void dividendos(double& r1, double& r2, double& r3, double& r4, double& r5, double& r6) {
    const Fondos f;
    r1 = f.selector(2);
    r2 = f.selector(1);
    r3 = f.selector(3);
    r4 = f.selector(4);
    r5 = 0;
    r6 = f.selector(5);
}

double excedenteLibreDisposicion() {
    static engine::Guardado<std::pair<double, double>> guardados;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    const auto [suma, opcion] = engine::guardado(guardados, {kEda00}, {}, [] {
        double s = 0, o = 0;
        for (platform::db::Recordset rs =
                 engine::consulta(QStringLiteral("select MES03, MES04, MES06 from EDA00 where tivalmes  = ?"),
                                  {QStringLiteral("REXE07")});
             !rs.eof(); rs.moveNext()) {
            s += engine::campo(rs, QStringLiteral("MES03")) + engine::campo(rs, QStringLiteral("MES04"));
            o = engine::campo(rs, QStringLiteral("MES06"));
        }
        return std::pair<double, double>{s, o};
    });
    // The worksheet's option 1 caps the exempt part at 200 UTM, option 2 at 800.
    const double limite = std::fabs(utm()) * (opcion == 1 ? 200 : 800);
    return suma < limite ? suma : limite;
}

int clave(const char* tabla) { return platform::db::tableKey(QString::fromLatin1(tabla)); }

// What the mutual funds' rows add up to: their net positive and negative results and the line-34
// credit, with the first EDA63 positive result when the worksheet's answer NUMAP19 is "N".
struct NetoFondos {
    Neto neto;
    double credito = 0;
};

void fondosMutuos(double& r1, double& r3) {
    const bool conEda63 = engine::detalleTexto(QStringLiteral("NUMAP19"), 26) == u"N";
    // The rows are walked again only after one of the tables was written; each answer of NUMAP19 has a
    // result of its own.
    static engine::Guardado<NetoFondos> guardados[2];
    static const int kEdafondo = clave("EDAFONDO"), kEda63 = clave("EDA63");
    const NetoFondos& f = engine::guardado(guardados[conEda63 ? 1 : 0], {kEdafondo, kEda63}, {}, [conEda63] {
        NetoFondos r;
        Neto& neto = r.neto;
        sumarNeto(neto, QStringLiteral("select NETPOSIT, NETNEGAT from EDAFONDO where LINEA = ?"),
                  {QStringLiteral("12")});
        platform::db::Recordset linea34 = engine::consulta(
            QStringLiteral("select NETPOSIT, NETNEGAT, CREDGLOB from EDAFONDO where LINEA = ?"),
            {QStringLiteral("34")});
        const engine::Columna positivo(linea34, QStringLiteral("NETPOSIT")),
            negativo(linea34, QStringLiteral("NETNEGAT")), credglob(linea34, QStringLiteral("CREDGLOB"));
        for (; !linea34.eof(); linea34.moveNext()) {
            neto.positivo += positivo(linea34);
            neto.negativo += negativo(linea34);
            r.credito += credglob(linea34);
        }
        if (conEda63) {
            platform::db::Recordset rs =
                engine::consulta(QStringLiteral("select R_Pos from EDA63 Order by NUMITEM limit 1"));
            if (!rs.eof()) neto.positivo += Redondear(engine::campo(rs, QStringLiteral("R_Pos")), 0);
        }
        return r;
    });
    if (f.neto.positivo - f.neto.negativo <= 30 * utm() && !ExistenRentasEmpresa()) {
        r1 = f.neto.positivo;
        r3 = f.credito;
    }
}

// The deposits' positive results, exempt only when art. 57 exempts all the capital income of art. 20
// N°2 together: the test that decides whether they are taxed in line 7 (code 155).
double depositos() {
    if (!engine::exencionArt57()) return 0;
    static engine::Guardado<Neto> guardados;
    static const int kEda26 = clave("EDA26");
    return engine::guardado(guardados, {kEda26}, {}, [] {
               Neto neto;
               sumarNeto(neto, QStringLiteral("select NETPOSIT, NETNEGAT from EDA26"));
               return neto;
           }).positivo;
}

// The withdrawals of one kind of EDA42 rows ("42" the CAV account 2, "43" the APV of art. 42 bis).
double cuenta42(const char* eda) {
    static engine::Guardado<Neto> cav, apv;
    static const int kEda42 = clave("EDA42");
    const bool esCav = std::strcmp(eda, "42") == 0;
    const Neto& neto = engine::guardado(esCav ? cav : apv, {kEda42}, {}, [eda] {
        Neto neto;
        sumarNeto(neto, QStringLiteral("select NETPOSIT, NETNEGAT from EDA42 where EDA = ?"),
                  {QString::fromLatin1(eda)});
        return neto;
    });
    if (neto.positivo - neto.negativo <= 30 * utm() && !ExistenRentasEmpresa()) return neto.positivo;
    return 0;
}

}  // namespace rentas_exentas_detail

namespace engine {

ItemExento itemExento(const QString& item) {
    // The labels are the worksheet's own row texts, compared exactly.
    if (item == u"02 Dividendos" || item == u"07 Ben. Fdos Ley 20.712") return ItemExento::Dividendos;
    if (item == QStringLiteral("07 Excedente Libre Disposición"))
        return ItemExento::ExcedenteLibreDisposicion;
    if (item == u"07 Fondos Mutuos") return ItemExento::FondosMutuos;
    if (item == QStringLiteral("07 Depósitos y Otros C.Mob.")) return ItemExento::Depositos;
    if (item == u"07 Retiro  CAV (cta 2)") return ItemExento::RetiroCav;
    if (item == QStringLiteral("07 Retiro APV, Art 42 bis inc 2º LIR")) return ItemExento::RetiroApv;
    // "02 Dividendos EX" and "07 Ben. Fdos Ley 20.712 EX" only label the worksheet, and the share sales
    // ("07 Enaj. de Acc y/o DS") have no exempt amount of their own here: no amount of theirs reaches
    // the results.
    return ItemExento::SinMonto;
}

RentasExentas rentasExentas(ItemExento item) {
    namespace d = rentas_exentas_detail;
    RentasExentas r;
    switch (item) {
        case ItemExento::Dividendos: {
            double siempreCero = 0;
            d::dividendos(r.exento, r.creditos, r.creditosConDevolucion, r.creditosSinDevolucion, siempreCero,
                          r.creditoTasaArt21);
            break;
        }
        case ItemExento::ExcedenteLibreDisposicion:
            r.exento = d::excedenteLibreDisposicion();
            break;
        case ItemExento::FondosMutuos:
            d::fondosMutuos(r.exento, r.creditosConDevolucion);
            break;
        case ItemExento::Depositos:
            r.exento = d::depositos();
            break;
        case ItemExento::RetiroCav:
            r.exento = d::cuenta42("42");
            break;
        case ItemExento::RetiroApv:
            r.exento = d::cuenta42("43");
            break;
        case ItemExento::SinMonto:
            break;
    }
    return r;
}

RentasExentas rentasExentas(const QString& item) { return rentasExentas(itemExento(item)); }

}  // namespace engine

void CalculaRentasExentas(const QString& item, double& r1, double& r2, double& r3, double& r4, double& r5,
                          double& r6) {
    const engine::RentasExentas r = engine::rentasExentas(item);
    r1 = r.exento;
    r2 = r.creditos;
    r3 = r.creditosConDevolucion;
    r4 = r.creditosSinDevolucion;
    r5 = 0;
    r6 = r.creditoTasaArt21;
}
