#pragma once
// An opened taxpayer taxed as a person with fixed readjustment factors (months 1 to 6: 1.1, the rest
// 1.0) and a fixed presumed-expenses cap, the fee worksheets registered, and helpers for the EDA11
// fee rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "engine/ResumenSueldosHonorarios.h"
#include "platform/forms/Controls.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/professional_fees/RegistroHonorarios.h"

namespace professional_fees_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/professional_fees");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class HonorariosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        gTributaComoPersona = 1;
        gLineaActual = 7;
        gCodigoActual = 110;
        gMontoLineaActual.clear();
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
    }
public:
    QString db() const { return f22.f22Path(); }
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
    static double detalle(const char* nombre) { return ValorMonto(TraerDetalle(QString::fromLatin1(nombre), 25)); }
    static void guardar(const char* nombre, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), 25, QString::fromLatin1(valor), 1));
    }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }

protected:
    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
    double tope_ = 0;
};

}  // namespace professional_fees_test
