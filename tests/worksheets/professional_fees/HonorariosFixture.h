#pragma once
// An opened taxpayer taxed as a person with fixed readjustment factors (months 1 to 6: 1.1, the rest
// 1.0) and a fixed presumed-expenses cap, the fee worksheets registered, and helpers for the EDA11
// fee rows.
#include <QString>

#include "engine/ResumenSueldosHonorarios.h"
#include "support/HojasFixture.h"
#include "worksheets/professional_fees/RegistroHonorarios.h"

namespace professional_fees_test {

inline QString pngPath(const QString& name) {
    return testsupport::pngHoja(QStringLiteral("worksheets/professional_fees"), name);
}
using testsupport::clic;

class HonorariosTest : public testsupport::HojasTest {
protected:
    void SetUp() override {
        HojasTest::SetUp();
        gLineaActual = 7;
        gCodigoActual = 110;
        gRutCarpeta = QStringLiteral("12345678");
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = m >= 0 && m < 6 ? 1.1 : 1.0;
        tope_ = gTopeQuinceUta;
        gTopeQuinceUta = 9000000;
        gHayGastosEfectivos = 0;
        gTotalGastosEfectivos = 0;
        gDepreciacionGastos = 0;
        worksheets::registrarHojasHonorarios();
    }
    void TearDown() override {
        gTopeQuinceUta = tope_;
        gLineaActual = -1;
        gCodigoActual = -1;
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
        OlvidaTotalSociedadesProfesionales();
        HojasTest::TearDown();
    }

public:
    // A fee row of EDA11: the same income and tax in every month.
    void fila(const char* variante, const char* numItem, const char* tValor, int renta, int impuesto) const {
        QString cols = QStringLiteral("TIPOITEM, NUMITEM, VARIANTE, TVALOR");
        QString marcas = QStringLiteral("?, ?, ?, ?");
        QVariantList p{QStringLiteral("EMP5"), QString::fromLatin1(numItem), QString::fromLatin1(variante),
                       QString::fromLatin1(tValor)};
        for (int m = 1; m <= 12; ++m) {
            cols += QStringLiteral(", RENTA%1, IMPUES%1").arg(m, 2, 10, QLatin1Char('0'));
            marcas += QStringLiteral(", ?, ?");
            p << renta << impuesto;
        }
        testsupport::execSql(db(), QStringLiteral("INSERT INTO EDA11 (%1) VALUES (%2)").arg(cols, marcas), p);
    }
    static double detalle(const char* nombre) { return ValorMonto(HojasTest::detalle(nombre, 25)); }
    static void guardar(const char* nombre, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), 25, QString::fromLatin1(valor), 1));
    }

protected:
    double tope_ = 0;
};

}  // namespace professional_fees_test
