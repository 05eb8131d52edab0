#pragma once
// An opened taxpayer with its detail values seeded, the family's worksheets registered, and the
// helpers the tests share: a click as the user makes it, a PNG path, codes and details of the store.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Controls.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/share_sales/RegistroEnajenaciones.h"

namespace share_sales_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/share_sales");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class Enajenaciones : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasEnajenaciones();
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        uta_ = gValorUta;
    }
    void TearDown() override {
        gValorUta = uta_;
        gLineaActual = -1;
        gCodigoActual = -1;
    }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    static void detalle(const char* nombre, int grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static QString detalle(const char* nombre, int grupo) {
        return TraerDetalle(QString::fromLatin1(nombre), grupo);
    }

    QString db() const { return f22.f22Path(); }
    // A stored line-9 sale: type, party, readjusted price, gain and amount received.
    void venta(int tipo, const char* rela, double vPrecio, double vmmValor, double montoP = 0) const {
        testsupport::execSql(db(),
                             QStringLiteral("INSERT INTO ENAJENACIONES (LINEA, TENAJ, RELA, FEC, VPRECIO, VMMVALOR, "
                                            "MONTOP) VALUES (9, ?, ?, '15/03/2021', ?, ?, ?)"),
                             {tipo, QString::fromLatin1(rela), vPrecio, vmmValor, montoP});
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
    double uta_ = 0;
};

}  // namespace share_sales_test
