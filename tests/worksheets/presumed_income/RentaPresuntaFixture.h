#pragma once
// An opened taxpayer with its detail values seeded and the presumed-income worksheets registered,
// with the helpers their tests share.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Grid.h"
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
#include "worksheets/presumed_income/RegistroRentaPresunta.h"
#include "worksheets/real_estate/RegistroBienesRaices.h"

namespace renta_presunta_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/presumed_income");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

class RentaPresunta : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasBienesRaices();
        worksheets::registrarHojasRentaPresunta();
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gTipoContribuyente = 1;
        gAnioTributario = 2022;
        gAnioComercial = 2021;
        gTasaIdpcTexto = QStringLiteral("25,0 ");
        gLineaActual = 4;
        gCodigoActual = 108;
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
    }
    QString db() const { return f22.f22Path(); }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    QString filas(const QString& consulta) const { return testsupport::rowsSql(db(), consulta).join(u';'); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static void guardar(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void ponerDetalle(const char* nombre, double valor, int grupo = 24) {
        ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(nombre), grupo, QString::number(valor, 'f', 0), 1));
    }
    static double detalle(const char* nombre, int grupo = 24) {
        return ValorMonto(TraerDetalle(QString::fromUtf8(nombre), grupo));
    }

    // A cell typed as the user types it and accepted with Tick.
    template <class H>
    static void escribir(testsupport::FormDriver& d, H& h, int fila, int col, const QString& texto) {
        IrACeldaGrilla(*h.GrPartic, fila, col);
        d.focus(*h.GrPartic);
        d.typeText(texto);
        clic(h.Tick);
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

}  // namespace renta_presunta_test
