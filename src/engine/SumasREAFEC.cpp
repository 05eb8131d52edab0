#include "engine/SumasREAFEC.h"

#include "common/Gl32.h"
#include "engine/AccesoMotor.h"
#include "engine/SumasHojas.h"
#include "store/DetailValues.h"

namespace sumas_reafec_detail {

double caso(const char* tipo, int selector) {
    return TotalEDAXX2018Caso(QStringLiteral("02"), QString::fromLatin1(tipo), selector);
}

// The column summed over the EDA00 rows of kind 'REAFEC' (the statement's comparison ignores case,
// as the column's collation does).
double sumaReafec(const QString& columna) {
    double s = 0;
    for (platform::db::Recordset rs = engine::consulta(
             QStringLiteral("select * from EDA00 where tivalmes = ?"), {QStringLiteral("REAFEC")});
         !rs.eof(); rs.moveNext())
        s += engine::campo(rs, columna);
    return s;
}

}  // namespace sumas_reafec_detail

void SumaRentasREAFEC(double& s1, double& s2, double& s3, double& s4, double& s5, double& s6, double& s7) {
    using sumas_reafec_detail::caso;
    (void)s2;
    s1 += sumas_reafec_detail::sumaReafec(QStringLiteral("Otro01"));
    s4 = caso("DIV", 2);
    s3 = caso("DIV", 0);
    s6 = caso("FM", 0);
    s5 = caso("FM", 2);
    s7 = s1 + s4 + s3 + s6 + s5;
}

void CalculaTotalCredSD(double& c1, double& c2, double& c3, double& c4, double& c5, double& c6, double& c7,
                        double& c8, double& c9, double& c10) {
    (void)c3;
    (void)c4;
    (void)c7;
    (void)c8;
    for (platform::db::Recordset rs = engine::consulta(QStringLiteral("select * from EDA00")); !rs.eof();
         rs.moveNext()) {
        const QString tipo = rs.field(QStringLiteral("TIVALMES")).toString();
        if (tipo == u"REAFEC") {
            c1 += engine::campo(rs, QStringLiteral("otro00"));
            c2 += engine::campo(rs, QStringLiteral("credsindev"));
        } else if (tipo == u"RETEXE") {
            c9 += engine::campo(rs, QStringLiteral("otro00"));
            c10 += engine::campo(rs, QStringLiteral("credsindev"));
        }
    }
    for (platform::db::Recordset rs = engine::consulta(QStringLiteral("select * from EDA06")); !rs.eof();
         rs.moveNext()) {
        if (rs.field(QStringLiteral("idu")).toString() != u"05") continue;
        c5 += engine::campo(rs, QStringLiteral("MonCREDI"));
        c6 += engine::campo(rs, QStringLiteral("credsindev"));
    }
    c5 += engine::detalle(QStringLiteral("TOTAL_CREDSD"), TraerIdDetalleCodigo(QStringLiteral("959")));
}

void CalculaTotalIPE(double& i1, double& i2, double& i3, double& i4, double& i5, double& i6, double& i7,
                     double& i8, double& i9, double& i10, double& i11, double& i12) {
    (void)i2, (void)i3, (void)i4, (void)i5, (void)i6, (void)i7, (void)i9, (void)i10, (void)i11;
    i1 += sumas_reafec_detail::sumaReafec(QStringLiteral("otro01"));
    i8 = Redondear(engine::detalle(QStringLiteral("DETLINEA6"), TraerIdDetalleCodigo(QStringLiteral("110"))),
                   0);
    i12 = engine::detalle(QStringLiteral("TOTAL_IPE"), TraerIdDetalleCodigo(QStringLiteral("959")));
}
