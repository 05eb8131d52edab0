#include "support/F22Fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "admin/AdminDatabase.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "store/CodeLocations.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"

namespace testsupport {

F22Fixture::F22Fixture(Database db) {
    platform::basic::resetRegionalSettings();
    gAnioTributario = 2022;
    gAnioTributarioTxt = QStringLiteral("2022");
    gPaginaF22Actual.clear();
    store::olvidarUbicaciones();  // no page form has loaded yet
    gRutCarpeta = QStringLiteral("12345678");
    gIdContribuyente = 1;
    gCarpetaContribuyente = env.root() + QStringLiteral("\\RUTS\\12345678\\");
    QDir().mkpath(QFileInfo(f22Path()).absolutePath());
    if (db == Database::None) return;
    createBlank();
    if (db == Database::Upgraded) {
        EXPECT_TRUE(ActualizarEstructuraF22());
    }
}

void F22Fixture::createAdmin() {
    QString error;
    ASSERT_TRUE(QDir().mkpath(env.root() + "/PAR"));
    ASSERT_TRUE(admin::createAdminDatabase(env.root() + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error))
        << error.toStdString();
}

void F22Fixture::loadFreshParameters() {
    ASSERT_TRUE(QDir().mkpath(env.root() + "/CONFIG"));
    if (!platform::db::databaseExists(env.root() + "/PAR/BD_QN_ADMIN.mdb")) {
        createAdmin();
    }
    ASSERT_TRUE(ActualizaParametrosInicio());
    CargarParametrosAnuales();
}

void F22Fixture::removeDecemberUf() {
    execSql(env.root() + "/PAR/BD_QN_ADMIN.mdb",
            "DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 1 AND PAR_ANIO = 2021 AND PAR_MES = 12");
    gUfMensual.fill(0);  // the load keeps what a month without a row held
    CargarParametrosAnuales();
    ASSERT_EQ(store::ufMensual(12), 0);
}

F22Fixture::~F22Fixture() {
    CerrarBaseF22();
    CerrarBaseVrd();
    gCarpetaContribuyente.clear();
    gIdContribuyente = 0;
    gPaginaF22Actual.clear();
    platform::basic::resetRegionalSettings();
}

QString F22Fixture::f22Path() const { return platform::files::nativePath(store::rutaBaseF22()); }

void F22Fixture::createBlank() {
    QString error;
    ASSERT_TRUE(store::createBlankF22Database(store::rutaBaseF22(), &error)) << error.toStdString();
}

void F22Fixture::reabrir() {
    CerrarBaseF22();
    ASSERT_TRUE(AbrirBaseF22());
}

}  // namespace testsupport
