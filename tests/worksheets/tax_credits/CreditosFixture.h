#pragma once
// An opened taxpayer with its detail values seeded, the credit worksheets registered, and the
// helpers the tests share: a click as the user makes it, a PNG path, codes and rows of the store.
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
#include "worksheets/tax_credits/RegistroCreditos.h"

namespace tax_credits_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/tax_credits");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class Creditos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasCreditos();
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gLineaActual = 75;
        gCodigoActual = 82;
        gMontoLineaActual.clear();
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        gCampoCalculadora = nullptr;
    }
    QString db() const { return f22.f22Path(); }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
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

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

}  // namespace tax_credits_test
