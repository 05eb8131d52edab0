/*
 * Works out the results of real-estate sales from the rows of ENAJENACIONES and stores them as
 * details and, at the end, as form codes. Calculos12 spreads the net gain of a group over its
 * gaining rows and splits each part into received and pending. TotalesRecuadro2 and LlenaTab13 add
 * up the columns it wrote, so they need it to have run first, and GuardaDatosFinales turns the
 * stored details into codes. The first three read their rows before opening a transaction and
 * return false without committing when a step fails.
 */
#include "worksheets/share_sales/CalculoInmuebles.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "common/Gl32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/GananciaCapital.h"
#include "platform/basic/Basic.h"
#include "platform/db/Transaccion.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/ConjuntoFilas.h"
#include "worksheets/framework/Hoja.h"

namespace worksheets::inmuebles_detail {

// The two keys are filled in leer with a fixed 11 and the group; updates find their row by ID.
const ConjuntoFilas kFilas{.tabla = "ENAJENACIONES", .claves = {"LINEA", "TAB"}, .orden = "ID", .id = "ID"};

// Filled by position in leer, so the order of these fields, of the column names and of the v(k)
// calls must change together. The field percibido comes from the column PORSMVC.
struct Fila {
    QVariant id;
    double vPrecio = 0, vCosto = 0, mejor1 = 0, vmmValor = 0, percibido = 0, mvmVal = 0, mvaCom = 0, mvComP = 0,
           mvComDas = 0;
};

// The group's rows, a null read as 0; false when the query failed.
bool leer(platform::db::Connection& cn, int grupo, std::vector<Fila>& filas) {
    std::vector<FilaGuardada> leidas;
    if (!leerFilas(cn, kFilas, {11, grupo},
                   {"VPRECIO", "VCOSTO", "MEJOR1", "VMMVALOR", "PORSMVC", "MVMVAL", "MVACOM", "MVCOMP", "MVCOMDAS"},
                   leidas))
        return false;
    // Cleared only after a successful read, so a failed query leaves the caller's rows as they
    // were.
    filas.clear();
    for (const FilaGuardada& f : leidas) {
        const auto v = [&](int k) { return f.valores.value(k).toDouble(); };
        filas.push_back({f.id, v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8)});
    }
    return true;
}

// Stores every amount without decimals under the one detail group: 1234.7 is kept as "1235". A
// figure read back later is therefore the rounded one.
bool guardar(const char* clave, double valor) {
    return GuardarDetalle(QString::fromLatin1(clave), inmuebles::kGrupoDetalle, QString::number(valor, 'f', 0), 1);
}

// Ties to even, as the sale's received parts are rounded.
double par(double x, int n) { return platform::basic::Round(x, n); }

// The share, in percent with two decimals, of a gain in the group's gains.
double participacion(double ganancia, double p) { return Redondear(Redondear(ganancia / p, 4) * 100, 2); }

// The received amount as a percentage of the readjusted price; none for a price of 0.
double porcentajeRecibido(double percibido, double vPrecio) {
    return vPrecio == 0 ? 0 : percibido / vPrecio * 100;
}

}  // namespace worksheets::inmuebles_detail

namespace worksheets::inmuebles {

namespace d = inmuebles_detail;

// Offsets losses against gains: n is the net of all rows, p the sum of the gains alone. Rows of
// 600, 300 and -300 give n = 600 and p = 900; the shares are 66.67 and 33.33 percent, and the
// parts 400 and 200. With a net loss every part is 0.
bool Calculos12(platform::db::Connection& cn, int grupo, int decision) {
    std::vector<d::Fila> filas;
    if (!d::leer(cn, grupo, filas)) return false;
    double p = 0, n = 0;
    for (const d::Fila& f : filas) {
        n += f.vmmValor;
        if (f.vmmValor > 0) p += f.vmmValor;
    }
    struct Parte {
        const d::Fila* fila;
        double share, comp;
    };
    std::vector<Parte> partes;
    double c = 0;
    for (const d::Fila& f : filas) {
        // Rows without a gain take no part and are not rewritten, so their computed columns may
        // hold older values; that is why the later sums skip them too. The test also ensures that
        // p is above 0 when it divides.
        if (f.vmmValor <= 0) continue;
        const double share = d::participacion(f.vmmValor, p);
        const double comp = Redondear(MaximoDeDos(0, share * n / 100), 0);
        // Keeps a pointer into filas, which must not grow or shrink while partes is in use.
        partes.push_back({&f, share, comp});
        c += comp;
    }
    platform::db::Transaccion t(cn);
    if (!t.abierta()) return false;
    std::vector<FilaGuardada> escritas;
    double r = 0, dif = 0;
    // The names must stay in the order of the values pushed into escritas in each branch.
    QStringList campos{"PORSMVCOM", "MVMVAL"};
    if (grupo == 11) {
        // Stored before the ceiling is computed, because the next statement reads this detail
        // back. With 600 stored and 200 in DETL11CINR12, the ceiling is 400.
        if (!d::guardar("DETL11MVC12", c)) return false;
        const double tope = MaximoDeDos(
            0, detalleOCero("DETL11MVC12", kGrupoDetalle) - detalleOCero("DETL11CINR12", kGrupoDetalle));
        if (!d::guardar("DETL11MVAI12", tope)) return false;
        campos << "MVACOM" << "MONPER" << "PORMPMP" << "MVCOMP" << "MVCOMDAS";
        for (const Parte& x : partes) {
            // The ceiling, not the row's own part, is shared out here: 400 at 66.67 percent gives
            // 267.
            const double mvaCom = d::par(tope * x.share / 100, 0);
            const double porc = Redondear(Redondear(d::porcentajeRecibido(x.fila->percibido, x.fila->vPrecio), 4), 2);
            const double mvComP = d::par(porc / 100 * mvaCom, 0);
            // Taken as the remainder, so received and pending always add up to the row's amount:
            // 25 percent of 267 gives 67 received and 200 pending.
            const double mvComDas = mvaCom - mvComP;
            r += mvComP;
            dif += mvComDas;
            escritas.push_back({x.fila->id, {}, {x.share, x.comp, mvaCom, x.fila->percibido, porc, mvComP, mvComDas}});
        }
    } else if (grupo == 12) {
        if (!d::guardar("DETL11MVC22", c)) return false;
        campos << "MONPER" << "PORMPMP" << "MVCOMP" << "MVCOMDAS";
        for (const Parte& x : partes) {
            // Group 12 splits the row's own part, with no ceiling. The received share keeps two
            // decimals until the end: 33.33 percent of 400 is 133.32, stored as 133 received and
            // 267 pending.
            const double porc = d::par(d::porcentajeRecibido(x.fila->percibido, x.fila->vPrecio), 2);
            const double cc = d::par(porc * x.comp / 100, 2);
            const double mvComP = d::par(cc, 0), mvComDas = d::par(x.comp - cc, 0);
            r += mvComP;
            dif += mvComDas;
            escritas.push_back({x.fila->id, {}, {x.share, x.comp, x.fila->percibido, porc, mvComP, mvComDas}});
        }
    } else {
        for (const Parte& x : partes) escritas.push_back({x.fila->id, {}, {x.share, x.comp}});
    }
    if (!actualizarFilasPorId(cn, d::kFilas, campos, escritas)) return false;
    if (grupo == 11) {
        // In group 11 only decision 2 clears the two totals, while in group 12 every decision
        // except 0 does. The columns of the rows are written in either case.
        const bool cero = decision == 2;
        if (!d::guardar("DETL11MVAP12", cero ? 0 : r) || !d::guardar("DETL11MVPT12", cero ? 0 : dif)) return false;
    } else if (grupo == 12) {
        const bool suma = decision == 0;
        if (!d::guardar("DETL11MVAP22", suma ? r : 0) || !d::guardar("DETL11MVPT22", suma ? dif : 0)) return false;
    }
    return t.commit();
}

bool TotalesRecuadro2(platform::db::Connection& cn, int grupo, int decision) {
    std::vector<d::Fila> filas;
    if (!d::leer(cn, grupo, filas)) return false;
    double p = 0, c = 0, m = 0, g = 0, r = 0;
    for (const d::Fila& f : filas) {
        p += f.vPrecio;
        c += f.vCosto;
        m += f.mejor1;
        g += f.vmmValor;
        // Prices, costs and gains are summed over all rows, losses included, but the received part
        // only over rows with a gain, the ones Calculos12 keeps current.
        if (f.vmmValor > 0) r += f.mvComP;
    }
    platform::db::Transaccion t(cn);
    if (!t.abierta()) return false;
    bool ok = true;
    // Once a store fails, ok stays false and the remaining ones are skipped, so the commit at the
    // end is not reached.
    const auto poner = [&ok](const char* clave, double v) { ok = ok && d::guardar(clave, v); };
    if (grupo == 11) {
        const double q = detalleOCero("DETL11CINR12", kGrupoDetalle);
        const double mvai = MaximoDeDos(0, g - q);
        poner("DETL11PEN13", p);
        poner("DETL11CDA13", c);
        poner("DETL11MEJ13", m);
        poner("DETL11MMV13", g);
        ok = ok && GuardarDetalle(QStringLiteral("DETL118UF13"), kGrupoDetalle,
                                  TraerDetalle(QStringLiteral("DETL11CINR12"), kGrupoDetalle), 1);
        poner("DETL11MVAI13", mvai);
        // The part of q that the gain did not use up: q = 800 with g = 500 leaves 300, and with g
        // = 900 leaves 0. A negative g leaves q whole; the plain difference would exceed it.
        poner("DETL11SINSS13", g < 0 ? q : MaximoDeDos(0, q - g));
        // The decision picks the destination: 0 sends the received part to DETL11MVA13 and 1 to
        // DETL11MVIUS13, while 2 clears the received and pending figures and puts the amount left
        // in DETL11MVAI12 by Calculos12 into DETL11MVAIGC13.
        poner("DETL11RP13", decision == 2 ? 0 : r);
        poner("DETL11SRDPT13", decision == 2 ? 0 : mvai - r);
        poner("DETL11MVA13", decision == 0 ? r : 0);
        poner("DETL11MVAIGC13", decision == 2 ? detalleOCero("DETL11MVAI12", kGrupoDetalle) : 0);
        poner("DETL11MVIUS13", decision == 1 ? r : 0);
    } else {
        // The second column deducts nothing from the gain. Here it is decision 1 that clears the
        // received and pending figures and moves the whole gain to DETL11MVAIGC23.
        const double mvai = ValorMonto(MaximoDeDos(0, g));
        const double rp = decision == 1 ? 0 : ValorMonto(r);
        poner("DETL11PEN23", p);
        poner("DETL11CDA23", c);
        poner("DETL11MEJ23", m);
        poner("DETL11MMV23", g);
        poner("DETL118UF23", 0);
        poner("DETL11MVAI23", mvai);
        poner("DETL11SINSS23", 0);
        poner("DETL11RP23", rp);
        poner("DETL11SRDPT23", decision == 1 ? 0 : MaximoDeDos(0, g) - rp);
        poner("DETL11MVA23", decision == 0 ? detalleOCero("DETL11IGCOIA22", kGrupoDetalle) + rp : 0);
        poner("DETL11MVAIGC23", decision == 1 ? mvai : 0);
    }
    return ok && t.commit();
}

// Stores the lines of blocks A to D and fills res for the screen. The decision passed in affects
// only what is shown; the stored figures follow the decisions kept in DETL11MV11 and DETL11MV21.
bool LlenaTab13(platform::db::Connection& cn, int decisionEnPantalla, Resumen& res) {
    std::vector<d::Fila> g11, g12, g13;
    if (!d::leer(cn, 11, g11) || !d::leer(cn, 12, g12) || !d::leer(cn, 13, g13)) return false;
    // Takes the column as a pointer to member, so one loop serves all the sums, and counts only
    // rows with a gain.
    const auto suma = [](const std::vector<d::Fila>& filas, double d::Fila::*campo) {
        double s = 0;
        for (const d::Fila& f : filas)
            if (f.vmmValor > 0) s += f.*campo;
        return s;
    };
    const bool ia = gImpuestoAdicional || gMarcaCodigo68;
    platform::db::Transaccion t(cn);
    if (!t.abierta()) return false;
    bool ok = true;
    const auto poner = [&ok](const char* clave, double v) { ok = ok && d::guardar(clave, v); };
    // Block A.
    const double ap = detalleOCero("DETL11MVAP12", kGrupoDetalle),
                 pt = detalleOCero("DETL11MVPT12", kGrupoDetalle);
    const double ra5 = detalleOCero("DETL11MV11", kGrupoDetalle) == 2 && ia ? suma(g11, &d::Fila::mvaCom) : 0;
    poner("DETL11RA1", ap);
    poner("DETL11RA2", pt);
    poner("DETL11RA3", pt + ap);
    poner("DETL11RA5", ra5);
    // Block B.
    const double d12 = detalleOCero("DETL11MV21", kGrupoDetalle);
    const double r12 = d12 == 0 ? suma(g12, &d::Fila::mvComP) : 0;
    const double e12 = d12 == 0 ? suma(g12, &d::Fila::mvComDas) : 0;
    const double rb5 = d12 != 0 && ia ? suma(g12, &d::Fila::vmmValor) : 0;
    poner("DETL11RB1", r12);
    poner("DETL11RB2", e12);
    poner("DETL11RB3", e12 + r12);
    poner("DETL11RB5", rb5);
    // Blocks C and D.
    const double rc1 = suma(g13, &d::Fila::mvmVal);
    // Only contributor types 6 and 7 bring in this amount, which comes from detail group 12 rather
    // than from the sales rows.
    const double rd1 =
        gTipoContribuyente == 6 || gTipoContribuyente == 7 ? detalleOCero("ORC_MVEBRSCH", 12) : 0;
    poner("DETL11RC1", rc1);
    poner("DETL11RD1", rd1);
    if (!ok || !t.commit()) return false;
    const bool percibida = decisionEnPantalla == 0;
    res.ra4 = detalleOCero("DETL11RA4", kGrupoDetalle);
    res.igcoia22 = detalleOCero("DETL11IGCOIA22", kGrupoDetalle);
    res.rb4 = detalleOCero("DETL11RB4", kGrupoDetalle);
    // The entries are matched by position. The first three show 0 unless the decision on screen is
    // 0, even though DETL11RA1 to DETL11RA3 were stored with their amounts.
    res.valor = {percibida ? ap : 0,
                 percibida ? pt : 0,
                 percibida ? pt + ap : 0,
                 detalleOCero("DETL11IGCOIA12", kGrupoDetalle),
                 ra5,
                 r12,
                 e12,
                 e12 + r12,
                 res.igcoia22,
                 rb5,
                 rc1,
                 rd1};
    return true;
}

// Reads nothing but stored details, through the reader handed to the engine, so the totals must be
// stored before it runs.
bool GuardaDatosFinales() {
    const engine::LectorDetalle lector = detalleOCero;
    if (!d::guardar("ENAJBRCHILE", engine::totalEnajenacionesInmuebles(lector))) return false;
    const auto columnas = engine::columnasRecuadro2(lector);
    const auto peso = [](const engine::ColumnaRecuadro2& c) {
        double s = 0;
        // Absolute values keep opposite entries from cancelling out: 100 and -100 weigh 200, so
        // the column counts as filled.
        for (size_t i = 0; i < 12; ++i) s += std::fabs(c[i]);
        return s;
    };
    // The first column wins whenever it has any amount; the second is used only when the first is
    // all zeros.
    const engine::ColumnaRecuadro2* elegida =
        peso(columnas[0]) != 0 ? &columnas[0] : peso(columnas[1]) != 0 ? &columnas[1] : nullptr;
    // With both columns empty the codes stay untouched, and that counts as success.
    if (!elegida) return true;
    for (size_t i = 0; i < engine::kCodigosRecuadro2.size(); ++i)
        if (!GuardarCodigo(engine::kCodigosRecuadro2[i], 1, (*elegida)[i])) return false;
    return true;
}

}  // namespace worksheets::inmuebles
