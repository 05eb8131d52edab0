#pragma once
// An opened taxpayer with its detail values seeded and the capital-income worksheets registered, and
// the helpers the tests share: a click as the user makes it, a PNG path, codes and details.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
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
#include "worksheets/capital_income/RegistroCapitales.h"
#include "worksheets/framework/Hoja.h"

namespace capital_income_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/capital_income");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

// Stands in for a worksheet of another family that these open by name; the test scripts what it
// stores while it is shown (svc.expectModal).
class HijaDePrueba : public worksheets::Hoja {
public:
    explicit HijaDePrueba(QWidget* owner = nullptr) : Hoja(kDeclaracion, owner) {}
    static inline const worksheets::DeclaracionHoja kDeclaracion{
        .nombre = "HijaDePrueba",
        .caption = "Hija",
        .lugar = {0, 0, 3000, 2000},
        .botones = {{"Ok", "Aceptar", {1500, 1400, 1215, 375}, worksheets::RolBoton::AceptarCierra}},
    };
};

class Capitales : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasCapitales();
        for (const char* n : {"Dbx255", "Dbx281", "Dbx282"})
            worksheets::registrarHoja<HijaDePrueba>(QString::fromLatin1(n));
        gLineaActual = 10;
        gCodigoActual = 1032;
        gMontoLineaActual.clear();
        // Every worksheet opened from another, by name, whether or not it is built.
        pages::setObservadorHojas([this](const QString& nombre, const pages::Propiedades& p) {
            abiertas << nombre;
            propiedades << p;
        });
    }
    void TearDown() override {
        pages::setObservadorHojas({});
        gLineaActual = -1;
        gCodigoActual = -1;
        gCampoCalculadora = nullptr;
    }
    QString db() const { return f22.f22Path(); }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    // Every stored code and detail value, to compare before and after a step.
    QStringList almacenado() const {
        return testsupport::rowsSql(db(), QStringLiteral("SELECT Cod, Valor FROM Tablacodigo ORDER BY Cod")) +
               testsupport::rowsSql(db(), QStringLiteral("SELECT IDDetalle, NOMBRE, Valor FROM DetalleCod "
                                                         "ORDER BY IDDetalle, NOMBRE"));
    }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static void guardar(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void detalle(const char* nombre, int grupo, const QString& valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, valor, 1));
    }
    static QString detalle(const char* nombre, int grupo) {
        return TraerDetalle(QString::fromLatin1(nombre), grupo);
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
    QStringList abiertas;
    QList<pages::Propiedades> propiedades;
};

}  // namespace capital_income_test
