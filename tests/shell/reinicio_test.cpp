// The run's reset: what one session leaves behind in the modules (an open taxpayer and its
// connection, the tax year, a registered window, hooks, remembered answers, a single-instance
// window) is back at the program's start value afterwards, so tests sharing a process start alike.
#include "platform/basic/Reinicio.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "store/TasaIdpc.h"
#include "filing/GeneracionUpload.h"
#include "parameters/FrmCalIGC.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "platform/xbase/Xbase.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/F22Fixture.h"
#include "worksheets/net_saving/FrmMsg1APV.h"

namespace {

TEST(ReinicioCorrida, ASessionsLeftoversGoBackToTheStartValues) {
    testsupport::F22Fixture f22;
    ASSERT_TRUE(AbrirBaseF22());
    gAnioTributario = 2021;
    gAnioTributarioTxt = QStringLiteral("2021");
    gSeccionF22 = 4;
    gTasaIdpc = 27;
    gValorUta = 600000;
    gLineaActual = 7;
    gNoMostrarAvisoApv = true;
    filing::gTipoEnvio = 2;
    pages::registrarHoja(QStringLiteral("Dbx001"), [](QWidget*, const pages::Propiedades&) {
        return std::unique_ptr<platform::forms::Form>();
    });
    int observados = 0;
    pages::setObservadorHojas([&observados](const QString&, const pages::Propiedades&) { ++observados; });
    platform::basic::setClock([] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); });
    const QPointer<FrmCalIGC> calculadora = new FrmCalIGC;

    platform::reiniciarEstadoCorrida();

    EXPECT_FALSE(gConexionF22.isOpen());
    EXPECT_TRUE(gCadenaConexionF22.isEmpty());
    EXPECT_EQ(gIdContribuyente, 0);
    EXPECT_TRUE(gCarpetaContribuyente.isEmpty());
    EXPECT_EQ(gAnioTributario, 2022);
    EXPECT_EQ(gAnioTributarioTxt, "2022");
    EXPECT_EQ(gSeccionF22, -1);
    EXPECT_EQ(gCodFormImpresion, "F22");
    EXPECT_EQ(gDuracionPresentacion, 5);
    EXPECT_EQ(gTasaIdpc, 0);
    EXPECT_EQ(gValorUta, 0);
    EXPECT_EQ(gLineaActual, -1);
    EXPECT_FALSE(gNoMostrarAvisoApv);
    EXPECT_EQ(filing::gTipoEnvio, 0);
    EXPECT_FALSE(pages::hojaRegistrada(QStringLiteral("Dbx001")));
    EXPECT_NE(platform::basic::Now().date().year(), 2000);
    EXPECT_TRUE(calculadora.isNull());
    EXPECT_EQ(FrmCalIGC::abierta(), nullptr);
    EXPECT_EQ(&platform::services(), &platform::qtServices());
    // The services the fixture installed are its own again: the opening below says its window is
    // missing, and the fixture's closing needs them.
    platform::setServices(&f22.services);
    f22.services.expectMessage(platform::vbOK,
                               QStringLiteral("Hoja de trabajo no disponible en esta versión."));
    pages::abrirHoja(QStringLiteral("Dbx001"), nullptr);
    EXPECT_EQ(observados, 0);
}

}  // namespace
