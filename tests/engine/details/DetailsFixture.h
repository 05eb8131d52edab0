#pragma once
// An opened taxpayer with a fresh F22 database and fixed year parameters: December UTM 50,000 (every
// month 50,000 except where a test changes it), UTA 600,000, 15 UTA 9,000,000, closing UF 30,000 and a
// readjustment factor that falls month by month (January 1.06 .. December 1.005), so that a month
// moved to another column shows. A person of type 1, no regime, no flags; messages fail the test
// unless scripted.
#include <gtest/gtest.h>

#include <cmath>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/PersonaSinRegimen.h"

namespace detailstest {

inline constexpr double kUtm = 50000;
inline constexpr double kUta = 600000;
inline constexpr double kUf = 30000;

// Factor of month m (1..12): 1.06 in January down to 1.005 in December.
inline double factorMes(int m) { return 1.06 - (m - 1) * 0.005; }
// The readjusted whole amount of v in month m, as the readjustment rounds.
inline double reajuste(double v, int m) { return std::floor(v * factorMes(m) + 0.500001); }

struct DetailsTest : ::testing::Test, testsupport::CodigosF22 {
    testsupport::F22Fixture f;
    void SetUp() override {
        testsupport::personaSinRegimen(1);
        gUfMensual.fill(kUf);
        gUfCierre = kUf;
        gTopeQuinceUta = 15 * kUta;
        gUltimoTramoIgc = 7;
        for (int m = 1; m <= 12; ++m) store::factorActualizacion(m - 1) = factorMes(m);
        ASSERT_TRUE(store::asegurarConexionF22());
    }
    static QString detTexto(const QString& nombre, double grupo) { return TraerDetalle(nombre, grupo); }
    static double detNum(const QString& nombre, double grupo) {
        return ValorMonto(TraerDetalle(nombre, grupo));
    }
    // Sets a detail value that the database seeds; fails when the name is not in the group.
    static void det(const QString& nombre, double grupo, const QString& v) {
        ASSERT_TRUE(GuardarDetalle(nombre, grupo, v, 1));
        ASSERT_EQ(gRegistrosAfectados, 1) << nombre.toStdString() << " in group " << grupo;
    }
    static void det(const QString& nombre, double grupo, double v) {
        det(nombre, grupo, QString::number(v, 'f', 0));
    }
    // One value of a row that a query yields (a Null as an invalid QVariant).
    static QVariant valor(const QString& s, const QVariantList& p = {}) {
        const platform::db::Recordset rs = gConexionF22.query(s, p);
        EXPECT_TRUE(rs.isOpen()) << gConexionF22.errorDescription().toStdString();
        if (!rs.isOpen() || rs.eof()) return {};
        return rs.field(0);
    }
    static double numero(const QString& s, const QVariantList& p = {}) { return valor(s, p).toDouble(); }
    // A column of a line of the monthly rebate table.
    static double eda31(int linea, const QString& columna) {
        return numero(QStringLiteral("select %1 from EDA31 where TIPO = '31' and LINEA = ?").arg(columna),
                      {linea});
    }
};

}  // namespace detailstest
