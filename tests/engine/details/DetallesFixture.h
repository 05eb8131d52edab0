#pragma once
// An opened person of type 1 without regime and with fixed parameters (December UTM 50,000, so 20 UTM
// = 1,000,000 and 30 UTM = 1,500,000; UTA 600,000; factors 1), for the line details. Detail values
// outside the seeded catalogue are added before they are written, as a template database would hold
// them.
#include <gtest/gtest.h>

#include <map>

#include "common/Conv32.h"
#include "common/GlobalF22Mensual.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "support/PersonaSinRegimen.h"

namespace detalles2 {

struct DetallesTest : ::testing::Test, testsupport::CodigosF22 {
    testsupport::F22Fixture f;
    void SetUp() override {
        testsupport::personaSinRegimen(1);
        gRutCarpeta = QStringLiteral("12345678");
    }
    static void det(const QString& nombre, double grupo, const QString& v) {
        ASSERT_TRUE(AgregarDetalleCod(int(grupo), nombre));
        ASSERT_TRUE(GuardarDetalle(nombre, grupo, v, 1));
    }
    static void det(const QString& nombre, double grupo, double v) {
        det(nombre, grupo, QString::number(v, 'f', 0));
    }
    static double leeDet(const QString& nombre, double grupo) {
        return ValorMonto(TraerDetalle(nombre, grupo));
    }
    // One EDAXX2018 row with the given columns (k -> Ck); the others Null.
    static void fila2018(const QString& idu, const QString& tipo, const std::map<int, double>& c,
                         const QString& numitem = QStringLiteral("001")) {
        QString columnas, marcas;
        QVariantList valores{idu, tipo, numitem};
        for (const auto& [k, v] : c) {
            columnas += QStringLiteral(", C%1").arg(k);
            marcas += QStringLiteral(", ?");
            valores << v;
        }
        sql("insert into EDAXX2018 (IDU, TIPO1, NUMITEM" + columnas + ") values (?, ?, ?" + marcas + ")",
            valores);
    }
    static void filaEdaxx(const QString& idu, const QString& codigo, const QString& rut, double rentac,
                          double moncredi, double moncredisd, double monipe) {
        sql("insert into EDAXX (IDU, CODIGOF22, RUT, RENTAC, MONCREDI, MONCREDISD, MONIPE) values (?, ?, ?, "
            "?, ?, ?, "
            "?)",
            {idu, codigo, rut, rentac, moncredi, moncredisd, monipe});
    }
    // Taxable business income: TieneRentasAfectas sees code 104.
    static void conRentasEmpresa() { pon(104, 1); }
};

}  // namespace detalles2
