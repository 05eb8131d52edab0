#pragma once
// An opened taxpayer taxed as a person with its detail values seeded, and the helpers the worksheet
// tests share: a click as the user makes it, stored rows, codes and details, the PNG path of a window.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Controls.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace testsupport {

// build/test-output/<area>/<name>.png, the folder made when missing.
inline QString pngHoja(const QString& area, const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/") + area;
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

// A click on an enabled button, as the user makes it.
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
    QStringList filas(const QString& sql) const { return rowsSql(db(), sql); }
    void sql(const QString& s) const { execSql(db(), s); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static QString detalle(const char* nombre, int grupo) {
        return TraerDetalle(QString::fromLatin1(nombre), grupo);
    }
    // A grid cell typed as the user types it and accepted with Tick.
    template <class H>
    static void escribir(FormDriver& d, H& h, int fila, int col, const QString& texto) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
        d.typeText(texto);
        clic(h.Tick);
    }

    F22Fixture f22;
    ScriptedServices& svc = f22.services;
};

}  // namespace testsupport
