#pragma once
// An opened taxpayer taxed as a person with its detail values seeded, the family registered, and the
// helpers its tests share: a click as the user makes it, stored rows and codes, the PNG path.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/WorksheetLook.h"
#include "common/GlobalF22Mensual.h"
#include "platform/forms/Controls.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/company_grids/RegistroEmpresas.h"

namespace empresas_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/company_grids");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class EmpresasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gTipoContribuyente = 1;
        gLineaActual = -1;
        gCodigoActual = -1;
        worksheets::registrarHojasEmpresas();
    }
    QString db() const { return f22.f22Path(); }
    QStringList filas(const QString& sql) const { return testsupport::rowsSql(db(), sql); }
    void sql(const QString& s) const { testsupport::execSql(db(), s); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static QString detalle(const char* nombre, int grupo) {
        return TraerDetalle(QString::fromLatin1(nombre), grupo);
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

}  // namespace empresas_test
