#pragma once
// An opened taxpayer with its detail values seeded and the presumed-income worksheets registered,
// with the helpers the tests share: a click as the user makes it, a PNG path, codes, details and
// rows of the store, a cell typed and accepted.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/Grid.h"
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

namespace presumed_income_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/presumed_income");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

inline QString caption(const platform::forms::Label* l) { return l ? l->Caption() : QStringLiteral("<none>"); }

class Listas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasRentaPresunta();
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gTipoContribuyente = 1;
        gTasaIdpcTexto = QStringLiteral("25,0 ");
        gLineaActual = 54;
        gCodigoActual = 188;
        gMontoLineaActual.clear();
        gVarianteHoja.clear();
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        gCampoCalculadora = nullptr;
        gVarianteHoja.clear();
    }
    QString db() const { return f22.f22Path(); }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    QString filas(const char* s) const { return testsupport::rowsSql(db(), QString::fromUtf8(s)).join(u';'); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static void guardar(std::initializer_list<std::pair<double, double>> codigos) {
        for (const auto& [c, v] : codigos) ASSERT_TRUE(GuardarCodigo(c, 1, v));
    }
    static void detalle(const char* nombre, const char* valor, int grupo = 24) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static QString detalle(const char* nombre, int grupo = 24) {
        return TraerDetalle(QString::fromLatin1(nombre), grupo);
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

}  // namespace presumed_income_test
