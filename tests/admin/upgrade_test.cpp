// The start-up upgrade of the administration database and its year gate.
#include "admin/AdminFixture.h"
#include "admin/Qn.h"
#include "parameters/ActParam.h"

namespace admintest {
namespace {

class UpgradeTest : public AdminFixture {
protected:
    void addRepresentante(qint64 contrib, qint64 prod, const QString& value) {
        exec(
            "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
            "CONST_CP_TIPO) VALUES (?, ?, 'REPRESENTANTE', ?, 'INTEGER')",
            {contrib, prod, value});
    }
};

TEST_F(UpgradeTest, SecondRunChangesNothing) {
    setMark("QN22R001", "SI");
    ActualizaBDAdmin();
    CreaTablaRepContribLegal();
    const QStringList first = dump();
    ActualizaBDAdmin();
    CreaTablaRepContribLegal();
    EXPECT_EQ(dump(), first);
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UpgradeTest, MissingTablesAreCreatedAndConfigCorreoGetsItsColumnAtTheNextStart) {
    setMark("QN22R001", "SI");
    for (const char* t : {"ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB", "ADM_ACTIVIDAD_CONTRIB", "UsoDDJJ",
                          "CONFIG_CORREO", "ADM_CTRL_CIERRE_AÑO", "ADM_REP_CONTRIB_LEGAL"})
        exec(QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromUtf8(t)));
    ActualizaBDAdmin();
    CreaTablaRepContribLegal();
    platform::db::Connection cn;
    ASSERT_TRUE(cn.open(dbPath()));
    for (const char* t : {"ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB", "ADM_ACTIVIDAD_CONTRIB", "UsoDDJJ",
                          "CONFIG_CORREO", "ADM_CTRL_CIERRE_AÑO", "ADM_REP_CONTRIB_LEGAL"})
        EXPECT_TRUE(cn.tables().contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(cn.hasColumn("CONFIG_CORREO", "RUT_EMP"));
    EXPECT_EQ(cn.columns("ADM_ACTIVIDAD_CONTRIB"),
              (QStringList{"ID_ADMAC", "ID_CONTRIB", "ID_ACTIV", "ANIO"}));
    cn.close();
    ActualizaBDAdmin();
    ASSERT_TRUE(cn.open(dbPath()));
    EXPECT_TRUE(cn.hasColumn("CONFIG_CORREO", "RUT_EMP"));
    cn.close();
    ActualizaBDAdmin();  // the column is there: nothing more, the gate still runs
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UpgradeTest, RepresentanteConstantsAreCleaned) {
    setMark("QN22R001", "SI");
    exec(
        "INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
        "VALUES (60, 1, 'QN-Formulario 22', 1, 2021)");
    addRepresentante(2600, 71, "3");  // kept: the lowest id of the tax year's product
    addRepresentante(2600, 71, "4");
    addRepresentante(2600, 71, "5");
    addRepresentante(2601, 71, "7");  // alone: kept
    addRepresentante(2600, 60, "8");  // another year's product: both stay
    addRepresentante(2600, 60, "9");
    addRepresentante(2600, 0, "1");  // product 0: gone, whatever the year
    addRepresentante(40000, 0, "2");
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR) "
        "VALUES (2600, 0, 'ESTADO', '1')");
    ActualizaBDAdmin();
    EXPECT_EQ(
        rows("SELECT ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD "
             "ORDER BY ID_CONST_CP"),
        (QStringList{"2600|71|REPRESENTANTE|3", "2601|71|REPRESENTANTE|7", "2600|60|REPRESENTANTE|8",
                     "2600|60|REPRESENTANTE|9", "2600|0|ESTADO|1"}));
}

TEST_F(UpgradeTest, YearGateNeedsTheMarkExactly) {
    struct Case {
        const char* value;  // nullptr: no key at all
        bool gate;
    } cases[] = {{nullptr, true}, {"", true}, {"si", true}, {"NO", true}, {"SI", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        QFile::remove(configIni());
        if (c.value) setMark("QN22R001", QString::fromUtf8(c.value));
        gRequiereAdministrador = 0;
        if (c.gate)
            svc.expectMessage(platform::vbOK,
                              "Antes de ingresar por primera vez al QN-Formulario 22 2022, "
                              "debe ingresar a QN-Administrador");
        svc.clearRecord();
        ActualizaBDAdmin();
        EXPECT_EQ(gRequiereAdministrador, c.gate ? 1 : 0);
        if (c.gate) {
            ASSERT_EQ(svc.messages().size(), 1u);
            EXPECT_EQ(svc.messages()[0].icon(), platform::vbInformation);
            EXPECT_EQ(svc.messages()[0].title, "QN-Formulario 22");
        }
    }
}

TEST_F(UpgradeTest, AnotherMajorVersionRollsOverInsteadOfTheGate) {
    int rolled = 0;
    admin::setYearlyRollOver([&rolled] { ++rolled; });
    admin::actualizaBDAdmin(2023);
    admin::setYearlyRollOver(nullptr);
    EXPECT_EQ(rolled, 1);
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(UpgradeTest, MissingOrForeignDatabaseGivesOneMessageAndEndsTheStart) {
    setMark("QN22R001", "SI");
    // Missing file.
    ASSERT_TRUE(QFile::remove(dbPath()));
    svc.expectMessage(platform::vbOK, "No se puede abrir la base de datos de administración");
    ActualizaBDAdmin();
    EXPECT_EQ(gRequiereAdministrador, 1);
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    EXPECT_FALSE(QFile::exists(dbPath()));  // never created by opening it
    // An empty SQLite file in its place.
    ASSERT_TRUE(platform::db::createDatabase(dbPath(), {"CREATE TABLE X (A INTEGER)"}));
    gRequiereAdministrador = 0;
    svc.clearRecord();
    svc.expectMessage(platform::vbOK, "no contiene las tablas de administración");
    ActualizaBDAdmin();
    EXPECT_EQ(gRequiereAdministrador, 1);
    EXPECT_EQ(svc.messages().size(), 1u);
}

TEST_F(UpgradeTest, TableTestIsExactAboutCase) {
    EXPECT_TRUE(ExisteTablaAdmin("UsoDDJJ"));
    EXPECT_FALSE(ExisteTablaAdmin("usoddjj"));
    EXPECT_TRUE(ExisteTablaAdmin("ADM_CTRL_CIERRE_AÑO"));
    EXPECT_FALSE(ExisteTablaAdmin("ADM_NADA"));
}

TEST_F(UpgradeTest, MarksAreReadAndWrittenInSectionQnact) {
    EXPECT_EQ(LeeMarcaActualizacion("QN21R001"), "");
    EXPECT_NE(GrabaMarcaActualizacion("QN21R001", "NO"), 0);
    EXPECT_EQ(LeeMarcaActualizacion("qn21r001"), "NO");
    EXPECT_EQ(platform::ini::GetPrivateProfileString("QNACT", "QN21R001", "", 100, configIni()), "NO");
    QDir(env.root() + "/CONFIG").removeRecursively();
    EXPECT_EQ(GrabaMarcaActualizacion("QN21R001", "SI"), 0);  // the folder is gone
}

}  // namespace
}  // namespace admintest
