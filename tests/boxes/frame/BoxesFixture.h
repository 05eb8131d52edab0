#pragma once
// An opened taxpayer with a fresh F22 database for the regime boxes: regime, taxpayer type, UTA and the
// start-of-year readjustment factor set per test, and short helpers over codes and group-8 details.
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/EstadoAlmacen.h"
#include "support/F22Fixture.h"
#include "support/Printers.h"

namespace boxes_test {

using Codigos = std::vector<std::pair<int, double>>;
using Detalles = std::vector<std::pair<const char*, double>>;

class BoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        gTipoRegimen = 1;
        gTipoContribuyente = 1;
        gValorUta = 1'000'000;
        store::factorActualizacion(-1) = 1;
    }

    // Every code removed and every group-8 detail back to "0", as a taxpayer freshly opened.
    static void limpiar() {
        ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo")), 0);
        ASSERT_GE(
            gConexionF22.execute(QStringLiteral("update DetalleCod set Valor = '0' where IDDetalle = 8")), 0);
    }
    static void poner(const Codigos& codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v)) << c;
    }
    static void poner(const Detalles& detalles) {
        for (const auto& [k, v] : detalles)
            ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(k), 8, platform::basic::CStr(v), 1)) << k;
    }
    // Donations enough for every donation credit of box 8, which is used up to half its donation.
    static void donaciones() { poner(Codigos{{994, 1e9}, {986, 1e9}, {987, 1e9}, {988, 1e9}, {792, 1e9}}); }
    static double codigo(int c) { return ValorMonto(TraerCodigo(c)); }
    static double detalle(const char* k) { return ValorMonto(TraerDetalle(QString::fromUtf8(k), 8)); }
    static QString detalleTexto(const char* k) { return TraerDetalle(QString::fromUtf8(k), 8); }
    // The stored value of a code, or nothing when the code has no row.
    static std::optional<double> almacenado(int c) {
        platform::db::Recordset rs = gConexionF22.query(
            QStringLiteral("select valor from Tablacodigo where Cod = ?"), {QString::number(c)});
        if (!rs.isOpen() || rs.eof()) return std::nullopt;
        return rs.field(0).toDouble();
    }
    static void esperar(const Codigos& codigos) {
        for (const auto& [c, v] : codigos) EXPECT_EQ(codigo(c), v) << "code " << c;
    }
    static void esperar(const Detalles& detalles) {
        for (const auto& [k, v] : detalles) EXPECT_EQ(detalle(k), v) << "detail " << k;
    }
    // Every code row and every group-8 detail, as text, for comparing two states of the store.
    static QStringList estado() { return testsupport::estadoAlmacen(8); }

    testsupport::F22Fixture f22;
};

}  // namespace boxes_test
