/*
 * Computes the totals that feed the credit and income lines, from the EDA00 and EDA06 rows, the
 * EDAXX2018 sums of IDU "02" and a few detail values. The three procedures work on reference
 * arguments, some adding to what the caller passed and others replacing it, so the entry values
 * matter. The functions in engine wrap them: they start from zeroed structs and return the results
 * by name. Table sums go through engine::guardado, with the table they depend on and a key, while
 * detail values are read on every call.
 */
#include "engine/SumasREAFEC.h"

#include <array>
#include <utility>

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasHojas.h"
#include "store/DetailValues.h"

namespace sumas_reafec_detail {

// Selector 0 (C1 + C2 + C3 + C4) and selector 2 (C5 + C6) of the dividend rows of one kind.
std::pair<double, double> gravadoYExento(const char* tipo) {
    std::array<double, 18> r{};
    SumaEDAXX2018PorTipo(QStringLiteral("02"), engine::nombreFijo(tipo), r);
    return {r[0], r[1] + r[2]};
}

// The column summed over the EDA00 rows of kind 'REAFEC' (the statement's comparison ignores case,
// as the column's collation does).
double sumaReafec(const QString& columna) {
    static engine::Guardado<double> guardados;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    return engine::guardado(guardados, {kEda00}, {columna}, [&] {
        double s = 0;
        // The statement selects OTRO01 alone, so columna can only be a spelling of that name;
        // summing another column means adding it to the select. With no 'REAFEC' row the sum stays
        // 0.
        for (platform::db::Recordset rs = engine::consulta(
                 QStringLiteral("select OTRO01 from EDA00 where tivalmes = ?"), {QStringLiteral("REAFEC")});
             !rs.eof(); rs.moveNext())
            s += engine::campo(rs, columna);
        return s;
    });
}

}  // namespace sumas_reafec_detail

// Only s1 accumulates. Entering with s1 = 100 and rows adding 50 leaves s1 = 150, and s7 carries
// that 150 too, so s7 must be computed last. The positions cross: s3 is taxable and s4 exempt, but
// s5 is exempt and s6 taxable.
void SumaRentasREAFEC(double& s1, double& s2, double& s3, double& s4, double& s5, double& s6, double& s7) {
    (void)s2;
    s1 += sumas_reafec_detail::sumaReafec(QStringLiteral("Otro01"));
    const auto [divGravado, divExento] = sumas_reafec_detail::gravadoYExento("DIV");
    const auto [fmGravado, fmExento] = sumas_reafec_detail::gravadoYExento("FM");
    s4 = divExento;
    s3 = divGravado;
    s6 = fmGravado;
    s5 = fmExento;
    s7 = s1 + s4 + s3 + s6 + s5;
}

void CalculaTotalCredSD(double& c1, double& c2, double& c3, double& c4, double& c5, double& c6, double& c7,
                        double& c8, double& c9, double& c10) {
    (void)c3;
    (void)c4;
    (void)c7;
    (void)c8;
    // Each added alone and then to the caller's amount, as the rows were: the same sums, kept.
    static engine::Guardado<std::array<double, 4>> eda00;
    static const int kEda00 = platform::db::tableKey(QStringLiteral("EDA00"));
    // The entry amounts form the key because the sum starts from them: a result kept for other
    // entry values would carry those values into this caller's totals.
    const std::array<double, 4>& r00 = engine::guardado(eda00, {kEda00}, {c1, c2, c9, c10}, [&] {
        std::array<double, 4> r{c1, c2, c9, c10};
        for (platform::db::Recordset rs =
                 engine::consulta(QStringLiteral("select TIVALMES, OTRO00, CREDSINDEV from EDA00"));
             !rs.eof(); rs.moveNext()) {
            const QString tipo = rs.field(QStringLiteral("TIVALMES")).toString();
            // This comparison is exact, unlike the statement in sumaReafec: a row spelt 'reafec'
            // counts there but is skipped here.
            if (tipo == u"REAFEC") {
                r[0] += engine::campo(rs, QStringLiteral("otro00"));
                r[1] += engine::campo(rs, QStringLiteral("credsindev"));
            } else if (tipo == u"RETEXE") {
                r[2] += engine::campo(rs, QStringLiteral("otro00"));
                r[3] += engine::campo(rs, QStringLiteral("credsindev"));
            }
        }
        return r;
    });
    c1 = r00[0], c2 = r00[1], c9 = r00[2], c10 = r00[3];
    static engine::Guardado<std::array<double, 2>> eda06;
    static const int kEda06 = platform::db::tableKey(QStringLiteral("EDA06"));
    const std::array<double, 2>& r06 = engine::guardado(eda06, {kEda06}, {c5, c6}, [&] {
        std::array<double, 2> r{c5, c6};
        for (platform::db::Recordset rs =
                 engine::consulta(QStringLiteral("select IDU, MONCREDI, CREDSINDEV from EDA06"));
             !rs.eof(); rs.moveNext()) {
            if (rs.field(QStringLiteral("idu")).toString() != u"05") continue;
            r[0] += engine::campo(rs, QStringLiteral("MonCREDI"));
            r[1] += engine::campo(rs, QStringLiteral("credsindev"));
        }
        return r;
    });
    c5 = r06[0], c6 = r06[1];
    // Added outside the kept sum, which is tied to EDA06 alone and would not follow a change in
    // this detail value. With c5 = 0 on entry, rows adding 300 and a detail of 50, c5 ends at 350;
    // passing that 350 in again would give 700.
    c5 += engine::detalle(QStringLiteral("TOTAL_CREDSD"), TraerIdDetalleCodigo(QStringLiteral("959")));
}

void CalculaTotalIPE(double& i1, double& i2, double& i3, double& i4, double& i5, double& i6, double& i7,
                     double& i8, double& i9, double& i10, double& i11, double& i12) {
    (void)i2, (void)i3, (void)i4, (void)i5, (void)i6, (void)i7, (void)i9, (void)i10, (void)i11;
    i1 += sumas_reafec_detail::sumaReafec(QStringLiteral("otro01"));
    // Rounded to no decimals here; i1 and i12 keep whatever decimals their sources have.
    i8 = Redondear(engine::detalle(QStringLiteral("DETLINEA6"), TraerIdDetalleCodigo(QStringLiteral("110"))),
                   0);
    i12 = engine::detalle(QStringLiteral("TOTAL_IPE"), TraerIdDetalleCodigo(QStringLiteral("959")));
}

namespace engine {

RentasREAFEC rentasREAFEC() {
    RentasREAFEC r;
    double sinUso = 0;
    // The arguments follow the crossed order of s3 to s6: taxable then exempt for dividends,
    // exempt then taxable for funds. All are double references, so the compiler would not notice a
    // swap.
    SumaRentasREAFEC(r.reafec, sinUso, r.dividendosAfectos, r.dividendosExentos, r.fondosExentos,
                     r.fondosAfectos, r.total);
    return r;
}

TotalCredSD totalCredSD() {
    TotalCredSD r;
    // One variable can stand for all four unused outputs because the procedure neither reads nor
    // writes them. If it began to use them, they would overwrite each other here.
    double sinUso = 0;
    CalculaTotalCredSD(r.montoReafec, r.creditoSinDevolucionReafec, sinUso, sinUso, r.creditoSociedades,
                       r.creditoSinDevolucionSociedades, sinUso, sinUso, r.montoRetexe,
                       r.creditoSinDevolucionRetexe);
    return r;
}

TotalIPE totalIPE() {
    // The zero defaults matter for reafec, which is added to; lineaSeis and totalIpe are replaced
    // whatever they held.
    TotalIPE r;
    double sinUso = 0;
    CalculaTotalIPE(r.reafec, sinUso, sinUso, sinUso, sinUso, sinUso, sinUso, r.lineaSeis, sinUso, sinUso,
                    sinUso, r.totalIpe);
    return r;
}

}  // namespace engine
