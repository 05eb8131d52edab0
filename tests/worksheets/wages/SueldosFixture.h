#pragma once
// An opened taxpayer taxed as a person with a fixed March UTM and unit readjustment factors, the
// wage worksheets registered and an employers list that hands back the employer it is told to.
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
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Resultado.h"
#include "worksheets/wages/Sueldos.h"

namespace wages_test {

using namespace worksheets;

inline QString pngPath(const QString& name) {
    const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/worksheets/wages");
    QDir().mkpath(dir);
    return dir + u'/' + name + QStringLiteral(".png");
}

// A disabled button raises nothing, as with a real click, so a test that depends on the click must
// check its effect. A null button ends only this helper, and the calling test goes on with a
// recorded failure.
inline void clic(platform::forms::ControlBase* boton) {
    ASSERT_NE(boton, nullptr);
    if (boton->Enabled()) platform::forms::raiseEvent(boton->Click);
}

// A stand-in child: Ok closes accepted with the result it holds, Cancel closes.
template <class R>
class HojaDePrueba : public HojaCajas, public ConResultado<R> {
public:
    HojaDePrueba(const DeclaracionHoja& hoja, QWidget* owner) : HojaCajas(hoja, sinCajas(), owner) {}
    static DeclaracionHoja declaracion(const char* nombre, const char* caption) {
        return {.nombre = nombre,
                .caption = caption,
                .lugar = {0, 0, 4000, 2000},
                .botones = {{"Ok", "Aceptar", {1200, 1200, 1215, 375}, RolBoton::AceptarCierra},
                            {"Cancel", "Cancelar", {2520, 1200, 1215, 375}, RolBoton::Cancelar}}};
    }

private:
    static const DeclaracionCajas& sinCajas() {
        // Static, so the reference passed to the base class outlives the constructor.
        static const DeclaracionCajas c{{}};
        return c;
    }
};

// The employers list: hands back the row it is told to choose.
class ListaEmpresas : public HojaDePrueba<ResultadoDbx099> {
public:
    explicit ListaEmpresas(QWidget* owner = nullptr) : HojaDePrueba(hoja(), owner) {}
    static const DeclaracionHoja& hoja() {
        static const DeclaracionHoja h = declaracion("Dbx099", "Empresas");
        return h;
    }
};

// A round value that keeps the tax brackets easy to follow: 1.000.000 pesos are 20 UTM.
constexpr double kUtmMarzo = 50000;

class SueldosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on codes that were not seeded.
        ASSERT_TRUE(SembrarDetalleCod());
        gTributaComoPersona = 1;
        gLineaActual = 12;
        gCodigoActual = 1098;
        gMontoLineaActual.clear();
        // With every factor at 1 the readjusted amounts equal the typed ones. A test of the
        // readjustment sets its own factor after SetUp and before opening the window; index 2 is
        // March.
        for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.0;
        for (int k = 1; k <= 13; ++k) store::utmMensual(k) = kUtmMarzo;
        gUltimoTramoIgc = 7;  // the brackets of the year, as the year parameters set them
        registrarHojasSueldos();
    }
    // The calculator writes to the last month box focused, so the target is cleared and does not
    // pass to the next test.
    void TearDown() override { gCampoCalculadora = nullptr; }
    QString db() const { return f22.f22Path(); }
    QStringList filas(const QString& sql) const { return testsupport::rowsSql(db(), sql); }
    void sql(const QString& s) const { testsupport::execSql(db(), s); }
    // The employer is stored under EMP7 and its item number, the same pair by which the
    // certificate rows in EDA15 are found.
    void empleador(const char* item, const char* nombre) const {
        testsupport::execSql(db(), QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES (?, ?, ?)"),
                             {QStringLiteral("EMP7"), QString::fromLatin1(item), QString::fromUtf8(nombre)});
    }
    static double detalle(const char* nombre, double grupo) {
        return ValorMonto(TraerDetalle(QString::fromLatin1(nombre), grupo));
    }
    static void guardar(const char* nombre, double grupo, const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::fromLatin1(valor), 1));
    }
    static double codigo(double c) { return ValorMonto(TraerCodigo(c)); }

    testsupport::F22Fixture f22;
    // Declared after f22 because members are built in that order and this reference points into
    // it.
    testsupport::ScriptedServices& svc = f22.services;
};

}  // namespace wages_test
