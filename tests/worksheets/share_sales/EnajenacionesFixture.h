#pragma once
// The shared worksheet fixture with this family registered, the UTA restored, and the helpers of its
// tests: codes and details stored, a sale row stored, the PNG path.
#include <gtest/gtest.h>

#include <QString>

#include "common/Gl32.h"
#include "worksheets/framework/Grilla.h"
#include "support/HojasFixture.h"
#include "worksheets/share_sales/RegistroEnajenaciones.h"

namespace share_sales_test {

using testsupport::clic;

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/share_sales"), name);
}

// Types one cell of a grid and accepts it with Enter.
inline void celda(testsupport::FormDriver& d, worksheets::Grilla& g, int fila, int col, const QString& texto) {
    g.irACelda(fila, col);
    d.focus(*g.GrPartic);
    d.typeText(texto);
    d.pressEnter();
}
inline QString texto(const worksheets::Grilla& g, int fila, int col) {
    return g.GrPartic->TextMatrix(fila, col).trimmed();
}

class Enajenaciones : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        worksheets::registrarHojasEnajenaciones();
        uta_ = gValorUta;
    }
    void TearDown() override {
        gValorUta = uta_;
        gLineaActual = -1;
        gCodigoActual = -1;
        HojasTest::TearDown();
    }
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    using HojasTest::detalle;
    // A stored line-9 sale: type, party, readjusted price, gain and amount received.
    void venta(int tipo, const char* rela, double vPrecio, double vmmValor, double montoP = 0) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, RELA, FEC, VPRECIO, VMMVALOR, "
                                            "MONTOP) VALUES (9, ?, ?, '15/03/2021', ?, ?, ?)"),
                             {tipo, QString::fromLatin1(rela), vPrecio, vmmValor, montoP});
    }

    double uta_ = 0;
};

}  // namespace share_sales_test
