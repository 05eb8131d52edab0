#include "engine/RentasExentas.h"

#include <array>
#include <cmath>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/FuncionesF22.h"
#include "engine/SumasHojas.h"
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

void fondosMutuos(double& r1, double& r3) {
    Neto neto;
    sumarNeto(neto, QStringLiteral("select NETPOSIT, NETNEGAT from EDAFONDO where LINEA = ?"),
              {QStringLiteral("12")});
    double credito = 0;
    platform::db::Recordset linea34 =
        engine::consulta(QStringLiteral("select NETPOSIT, NETNEGAT, CREDGLOB from EDAFONDO where LINEA = ?"),
                         {QStringLiteral("34")});
    const engine::Columna positivo(linea34, QStringLiteral("NETPOSIT")),
        negativo(linea34, QStringLiteral("NETNEGAT")), credglob(linea34, QStringLiteral("CREDGLOB"));
    for (; !linea34.eof(); linea34.moveNext()) {
        neto.positivo += positivo(linea34);
        neto.negativo += negativo(linea34);
        credito += credglob(linea34);
    }
    if (engine::detalleTexto(QStringLiteral("NUMAP19"), 26) == u"N") {
        platform::db::Recordset rs =
            engine::consulta(QStringLiteral("select R_Pos from EDA63 Order by NUMITEM limit 1"));
        if (!rs.eof()) neto.positivo += Redondear(engine::campo(rs, QStringLiteral("R_Pos")), 0);
    }
    if (neto.positivo - neto.negativo <= 30 * utm() && !ExistenRentasEmpresa()) {
        r1 = neto.positivo;
        r3 = credito;
    }
}

double depositos() {
    Neto neto;
    sumarNeto(neto, QStringLiteral("select NETPOSIT, NETNEGAT from EDA26"));
    const Fondos f;
    const double dividendos = f.selector(0) + f.selector(6) + f.selector(18) + f.selector(1);
    if (neto.positivo - neto.negativo + dividendos <= 20 * utm() && !ExistenRentasEmpresa())
        return neto.positivo;
    return 0;
}

double cuenta42(const char* eda) {
    Neto neto;
    sumarNeto(neto, QStringLiteral("select NETPOSIT, NETNEGAT from EDA42 where EDA = ?"),
              {QString::fromLatin1(eda)});
    if (neto.positivo - neto.negativo <= 30 * utm() && !ExistenRentasEmpresa()) return neto.positivo;
    return 0;
}

}  // namespace rentas_exentas_detail

void CalculaRentasExentas(const QString& item, double& r1, double& r2, double& r3, double& r4, double& r5,
                          double& r6) {
    namespace d = rentas_exentas_detail;
    r1 = r2 = r3 = r4 = r5 = r6 = 0;
    // The labels are the worksheet's own row texts, compared exactly.
    if (item == u"02 Dividendos" || item == u"07 Ben. Fdos Ley 20.712") {
        d::dividendos(r1, r2, r3, r4, r5, r6);
    } else if (item == QStringLiteral("07 Excedente Libre Disposición")) {
        r1 = d::excedenteLibreDisposicion();
    } else if (item == u"02 Dividendos EX" || item == u"07 Ben. Fdos Ley 20.712 EX") {
        // These rows only label the worksheet; no amount of theirs reaches the results.
    } else if (item == u"07 Fondos Mutuos") {
        d::fondosMutuos(r1, r3);
    } else if (item == u"07 Enaj. de Acc y/o DS") {
        // The share sales have no exempt amount of their own here: always 0.
    } else if (item == QStringLiteral("07 Depósitos y Otros C.Mob.")) {
        r1 = d::depositos();
    } else if (item == u"07 Retiro  CAV (cta 2)") {
        r1 = d::cuenta42("42");
    } else if (item == QStringLiteral("07 Retiro APV, Art 42 bis inc 2º LIR")) {
        r1 = d::cuenta42("43");
    }
}

namespace engine {

RentasExentas rentasExentas(const QString& item) {
    RentasExentas r;
    double siempreCero = 0;
    CalculaRentasExentas(item, r.exento, r.creditos, r.creditosConDevolucion, r.creditosSinDevolucion,
                         siempreCero, r.creditoTasaArt21);
    return r;
}

}  // namespace engine
