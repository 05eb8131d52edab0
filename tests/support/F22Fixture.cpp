#include "support/F22Fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "admin/AdminDatabase.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ParametrosAnuales.h"
#include "platform/basic/Basic.h"
#include "platform/basic/Reinicio.h"
#include "platform/db/Almacen.h"
#include "platform/db/Db.h"
#include "platform/files/Files.h"
#include "store/CodeLocations.h"
#include "store/F22Schema.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/ServidorPostgres.h"

namespace testsupport {

namespace {

// The installation the run's server keeps made for each kind of fixture (ServidorPostgres::plantillaDeReceta).
QString recetaDe(F22Fixture::Database db) {
    switch (db) {
    case F22Fixture::Database::Upgraded: return QStringLiteral("f22");
    case F22Fixture::Database::Blank: return QStringLiteral("f22_blanca");
    case F22Fixture::Database::None: break;
    }
    return {};
}

// The taxpayer every fixture opens, below `root`.
void abrirContribuyente(const QString& root) {
    platform::basic::resetRegionalSettings();
    gAnioTributario = 2022;
    gAnioTributarioTxt = QStringLiteral("2022");
    gPaginaF22Actual.clear();
    store::olvidarUbicaciones();  // no page form has loaded yet
    gRutCarpeta = QStringLiteral("12345678");
    gIdContribuyente = 1;
    gCarpetaContribuyente = root + QStringLiteral("\\RUTS\\12345678\\");
    QDir().mkpath(QFileInfo(platform::files::nativePath(store::rutaBaseF22())).absolutePath());
}

}  // namespace

F22Fixture::F22Fixture(Database db) : env(QStringLiteral("es_CL.UTF-8"), recetaDe(db)) {
    abrirContribuyente(env.root());
    if (db == Database::None) return;
    // On the run's server the database comes made (copied from the one the run's start made as below);
    // the upgrade then runs as at every opening of the taxpayer, on a database that needs none.
    if (!env.deReceta()) createBlank();
    if (db == Database::Upgraded) {
        EXPECT_TRUE(ActualizarEstructuraF22());
    }
}

bool F22Fixture::prepararRecetas(ServidorPostgres& servidor, QString* error) {
    auto fallo = [error](const QString& texto) {
        if (error) *error = texto;
        return false;
    };
    const QString plantilla = servidor.plantilla(error);
    if (plantilla.isEmpty()) return false;
    // The administration database of the administration's fixture (tests/admin/AdminFixture.h), then the
    // fixture's returns.
    for (const QString& receta : {QStringLiteral("admin"), recetaDe(Database::Blank), recetaDe(Database::Upgraded)}) {
        const QString nombre = ServidorPostgres::nombreReceta(receta);
        if (!servidor.ejecutar({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nombre),
                                QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(nombre, plantilla)},
                               error))
            return false;
        {
            // What the fixture does on a database of its own, in a root of its own: the schemas' names come
            // from the paths below the root, the same in every test's root.
            QTemporaryDir dir;
            const QString root = dir.path() + QStringLiteral("/root");
            if (!dir.isValid() || !QDir().mkpath(root)) return fallo(QStringLiteral("no temporary folder"));
            ScriptedServices services;
            platform::db::usarServidor(root, servidor.conninfo(nombre));
            QString causa;
            bool hecha = false;
            if (receta == QLatin1String("admin")) {
                hecha = QDir().mkpath(root + QStringLiteral("/PAR")) &&
                        admin::createAdminDatabase(root + QStringLiteral("/PAR/BD_QN_ADMIN.mdb"), QStringLiteral("admin"),
                                                   QStringLiteral("admin"), &causa,
                                                   QStringLiteral(QNF22_SOURCE_DIR "/install/PAR"));
            } else {
                abrirContribuyente(root);
                hecha = store::createBlankF22Database(store::rutaBaseF22(), &causa);
                if (hecha && receta == recetaDe(Database::Upgraded)) hecha = ActualizarEstructuraF22();
            }
            for (const RecordedMessage& m : services.messages()) causa += QLatin1Char(' ') + m.text;
            CerrarBaseF22();
            CerrarBaseVrd();
            gCarpetaContribuyente.clear();
            gIdContribuyente = 0;
            // The sessions the program keeps for the next opening go too: a database is copied only
            // while nobody is connected to it.
            platform::reiniciarEstadoCorrida();
            platform::db::usarArchivos();
            if (!hecha) return fallo(nombre + QStringLiteral(": ") + causa.trimmed());
        }
        // Whatever session is left ends, and the marks of the ended sessions are folded into the schema's
        // own as a desk's opening folds them: a copy holds no row of a process that may be alive later.
        const QString sinSesiones = QStringLiteral(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1' AND pid <> pg_backend_pid();"
            "DO $$ BEGIN FOR i IN 1..1000 LOOP EXIT WHEN NOT EXISTS (SELECT FROM pg_stat_activity WHERE datname = '%1' "
            "AND pid <> pg_backend_pid()); PERFORM pg_sleep(0.01); END LOOP; END $$;")
                                        .arg(nombre);
        const QString juntar = QStringLiteral(
            "DO $$ DECLARE e text; BEGIN FOR e IN SELECT esquema FROM qnf22.marcas UNION SELECT esquema FROM "
            "qnf22.versiones LOOP PERFORM set_config('search_path', quote_ident(e), true); PERFORM "
            "qnf22.juntar_marcas(); END LOOP; END $$;");
        if (!servidor.psql(sinSesiones + juntar, nombre)) return fallo(nombre + QStringLiteral(": the marks were not folded"));
    }
    return true;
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
