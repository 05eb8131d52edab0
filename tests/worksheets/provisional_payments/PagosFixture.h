#pragma once
// An opened taxpayer with its detail values seeded and the provisional-payment worksheets registered;
// the windows they open (fees, wages, pension savings, certificates) stand in as a plain window whose
// test scripts what the user does there.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/GlobalF22Mensual.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Controls.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/TasaIdpc.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/provisional_payments/RegistroPagosProvisionales.h"

namespace pagos_test {

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/provisional_payments");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

// The window a worksheet opens, as a plain window: its name tells which was opened.
inline const worksheets::DeclaracionHoja kHojaHija{.nombre = "Hija", .caption = "Hija", .lugar = {0, 0, 3000, 2000}};
class HojaHija : public worksheets::Hoja {
public:
    explicit HojaHija(QWidget* owner = nullptr) : Hoja(kHojaHija, owner) {}
};

class Pagos : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SembrarDetalleCod());
        worksheets::registrarHojasPagosProvisionales();
        for (const char* n : {"Dbx017", "Dbx029", "Dbx145", "Dbx103"})
            pages::registrarHoja(QString::fromLatin1(n), [n](QWidget* owner, const pages::Propiedades&) {
                auto h = std::make_unique<HojaHija>(owner);
                h->setObjectName(QString::fromLatin1(n));
                return std::unique_ptr<platform::forms::Form>(std::move(h));
            });
        gTributaComoPersona = 1;
        gImpuestoAdicional = false;
        gMarcaCodigo68 = false;
        gTipoContribuyente = 1;
        gRegimenIdpc = 0;
        gMontoLineaActual.clear();
        gVarianteHoja.clear();
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
        gCampoCalculadora = nullptr;
    }
    QString db() const { return f22.f22Path(); }
    void sql(const QString& s, const QVariantList& p = {}) const { testsupport::execSql(db(), s, p); }
    QStringList filas(const QString& s) const { return testsupport::rowsSql(db(), s); }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }
    static void guardar(double c, double v) { ASSERT_TRUE(GuardarCodigo(c, 1, v)); }
    static void detalle(const char* nombre, int grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromUtf8(valor), 1));
    }
    static QString detalle(const char* nombre, int grupo) { return TraerDetalle(QString::fromLatin1(nombre), grupo); }
    static void linea(int l, int c) {
        gLineaActual = l;
        gCodigoActual = c;
    }

    testsupport::F22Fixture f22;
    testsupport::ScriptedServices& svc = f22.services;
};

}  // namespace pagos_test
