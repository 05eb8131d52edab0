#pragma once
// An opened taxpayer taxed as a person with its detail values seeded, and the helpers the worksheet
// tests share: a click as the user makes it, the PNG path of a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Controls.h"
#include "store/Global.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace attributed_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class HojasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gLineaActual = -1;
        gCodigoActual = -1;
        gMontoLineaActual.clear();
    }
    void TearDown() override { gCampoCalculadora = nullptr; }
    QString db() const { return f22.f22Path(); }
    QStringList filas(const QString& sql) const { return testsupport::rowsSql(db(), sql); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

}  // namespace attributed_test
