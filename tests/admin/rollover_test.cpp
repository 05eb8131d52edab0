// The yearly roll-over of the administration catalogues.
#include <QFile>

#include "admin/AdminFixture.h"
#include "admin/Qn.h"
#include "admin/RollOverAnual.h"

namespace admintest {
namespace {

// The previous years' rows: products of 2020 (codes 1, 2 and 9), communes and activities of 2020,
// taxpayers linked to the products with their constants, a user's rights, and a taxpayer with Null
// commune and activity listed before the others.
class RollOverTest : public AdminFixture {
protected:
    // The base set-up runs first, because exec writes to the administration database that the base
    // fixture provides. The ids are given by hand so that later rows can refer to them: link (10,
    // 40) joins taxpayer 10 to product code 1 of 2020.
    void SetUp() override {
        AdminFixture::SetUp();
        // The installation seeds products of 2022, and a year that already has products gets none
        // carried into it. Left in place, they would keep codes 2 and 9 of 2020 from arriving
        // where the tests look for them.
        exec("DELETE FROM ADM_PRODUCTO");
        exec("DELETE FROM ADM_PROD_POR_USUARIO");
        exec("DELETE FROM ADM_COMUNA");
        exec(
            "INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) "
            "VALUES "
            "(40, 1, 'QN-Formulario 22', 1, 2020), (41, 2, 'QN-VOZ', 1, 2020), (42, 9, 'Viejo', 1, 2020)");
        // Ids 40001 here and 40000 below are above 32767, so an id squeezed into a signed 16-bit
        // integer on its way would no longer match.
        exec(
            "INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
            "VALUES "
            "(1, 16, '13101', 'SANTIAGO', 2020, 1), (2, 16, '13119', 'MAIPÚ', 2020, 1), (40001, 5, '04101', "
            "'LA SERENA', 2020, 1)");
        exec(
            "INSERT INTO ADM_ACTIVIDAD (ID_ACTIV, ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) VALUES "
            "(1, '011101', 2020, 'Cultivo', 1), (2, '620100', 2020, 'Programación', 1)");
        // Home and postal communes differ on purpose: taxpayer 10 has 1 and 2, taxpayer 40000 has
        // 40001 and 1. Swapping the two columns would therefore change the expected names.
        exec(
            "INSERT INTO ADM_NCONTRIB (ID_CONTRIB, NC_ESTADO, NC_RUT, ID_COMUNA, ID_COMUNA_POSTAL, ID_ACTIV) "
            "VALUES "
            "(5, 1, '5-5', NULL, NULL, NULL), (10, 1, '10-8', 1, 2, 2), (40000, 2, '40000-1', 40001, 1, 1)");
        exec(
            "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES "
            "(10, 40, 2020), (10, 41, 2020), (40000, 40, 2020), (10, 42, 2020)");
        // Each taxpayer holds a representative under one product only: 10 under product 40, and
        // 40000 under product 41, to which it is not even linked.
        exec(
            "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
            "CONST_CP_TIPO) "
            "VALUES (10, 40, 'ESTADO', 'TERMINADO', 'STRING'), (10, 40, 'REPRESENTANTE', '7', 'INTEGER'), "
            "(40000, 41, 'REPRESENTANTE', '8', 'INTEGER'), (10, 0, 'IGC_ESP', '1', 'INTEGER')");
        exec("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (1, 40), (1, 41), (3, 42)");
    }
    QStringList products() {
        return rows("SELECT PROD_ANIO, PROD_CODIGO FROM ADM_PRODUCTO ORDER BY PROD_ANIO, PROD_CODIGO");
    }
    // Carried products get their ids from the database, so tests find them by year and code
    // instead of by a fixed number.
    qint64 productId(int anio, int codigo) {
        return scalar("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = ? AND PROD_CODIGO = ?",
                      {anio, codigo})
            .toLongLong();
    }
};

// Only 2020 has rows at the start. The expected list holds all three codes for 2021 as well as
// 2022, so the year in between is filled and not skipped.
TEST_F(RollOverTest, CarriesEveryYearUpToTheTaxYear) {
    admin::RollOverAnual();
    EXPECT_EQ(products(), (QStringList{"2020|1", "2020|2", "2020|9", "2021|1", "2021|2", "2021|9", "2022|1",
                                       "2022|2", "2022|9"}));
    EXPECT_EQ(LeeMarcaActualizacion("QN21R001"), "SI");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2022").toInt(), 3);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_ACTIVIDAD WHERE ACT_ANIO = 2022").toInt(), 2);

    const qint64 f22 = productId(2022, 1), voz = productId(2022, 2);
    // The four links of 2020 become four links of 2022 that point to the new product ids. The
    // expected order also relies on those ids rising with the product code, since the query sorts
    // by id.
    EXPECT_EQ(rows("SELECT ID_CONTRIB, ID_PROD FROM ADM_PROD_POR_NCONTRIB WHERE PPNC_ANIO = 2022 ORDER BY "
                   "ID_CONTRIB, ID_PROD"),
              (QStringList{QString("10|%1").arg(f22), QString("10|%1").arg(voz),
                           QString("10|%1").arg(productId(2022, 9)), QString("40000|%1").arg(f22)}));
    // User 1 had rights to codes 1 and 2 and user 3 to code 9, hence two rows for user 1 and one
    // for user 3.
    EXPECT_EQ(
        rows("SELECT ID_USUARIO FROM ADM_PROD_POR_USUARIO WHERE ID_PROD IN (?, ?, ?) ORDER BY ID_USUARIO",
             {f22, voz, productId(2022, 9)}),
        (QStringList{"1", "1", "3"}));
    // The constants of each product; those of product 0 stay where they are.
    EXPECT_EQ(rows("SELECT ID_CONTRIB, CONST_CP_NOMBRE, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE "
                   "ID_PROD = ? "
                   "ORDER BY ID_CONTRIB, CONST_CP_NOMBRE",
                   {f22}),
              (QStringList{"10|ESTADO|TERMINADO", "10|REPRESENTANTE|7", "40000|REPRESENTANTE|8"}));
    // A representative reaches products it was not stored under: the 7 of taxpayer 10 came from
    // code 1 and shows here under code 2, while the 8 of taxpayer 40000 went the other way.
    EXPECT_EQ(rows("SELECT ID_CONTRIB, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = ? "
                   "AND CONST_CP_NOMBRE = 'REPRESENTANTE' ORDER BY ID_CONTRIB",
                   {voz}),
              (QStringList{"10|7", "40000|8"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = 0").toInt(), 1);

    // Yearly relations by commune name and activity code; a taxpayer without commune or activity
    // gets none and does not stop the others.
    auto relation = [this](const char* table, const char* column, const char* catalogue, const char* name) {
        // The column named by %2 is used on both sides of the join, so a relation whose id is not
        // in the catalogue drops out of the result and shows up as a missing row.
        return rows(QStringLiteral("SELECT R.ID_CONTRIB, K.%4 FROM %1 AS R INNER JOIN %3 AS K ON R.%2 = K.%2 "
                                   "WHERE R.ANIO = 2022 ORDER BY R.ID_CONTRIB")
                        .arg(table, column, catalogue, name));
    };
    EXPECT_EQ(relation("ADM_COMUNA_CONTRIB", "ID_COMUNA", "ADM_COMUNA", "COM_NOMBRE"),
              (QStringList{"10|SANTIAGO", "40000|LA SERENA"}));
    // The postal relation keeps its commune in ID_COMUNA too, but its value comes from
    // ID_COMUNA_POSTAL: 2 gives MAIPÚ for taxpayer 10, and 1 gives SANTIAGO for 40000.
    EXPECT_EQ(relation("ADM_COMUNAP_CONTRIB", "ID_COMUNA", "ADM_COMUNA", "COM_NOMBRE"),
              (QStringList{"10|MAIPÚ", "40000|SANTIAGO"}));
    EXPECT_EQ(relation("ADM_ACTIVIDAD_CONTRIB", "ID_ACTIV", "ADM_ACTIVIDAD", "ACT_CODIGO"),
              (QStringList{"10|620100", "40000|011101"}));
    // The join above would also succeed with an activity id of 2020, because the codes repeat each
    // year. This count proves that both relations point to rows of 2022.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_ACTIVIDAD_CONTRIB WHERE ANIO = 2022 AND ID_ACTIV IN "
                     "(SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_ANIO = 2022)")
                  .toInt(),
              2);

    // A second pass adds nothing.
    const QStringList first = dump();
    // The first pass left the mark at SI, which would stop the second at once. Setting it to NO
    // makes the second pass really run over the filled tables.
    setMark("QN21R001", "NO");
    admin::RollOverAnual();
    EXPECT_EQ(dump(), first);
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(RollOverTest, GateAndNothingToDo) {
    struct Case {
        const char* name;
        const char* mark;
        const char* setup;
    } cases[] = {{"marked", "SI", nullptr},
                 {"no products", "NO", "DELETE FROM ADM_PRODUCTO"},
                 {"before 2008", nullptr, "UPDATE ADM_PRODUCTO SET PROD_ANIO = 2007"},
                 {"after the tax year", nullptr, "UPDATE ADM_PRODUCTO SET PROD_ANIO = 2023"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file clears the mark of the previous case, so a null mark means that the
        // key is absent.
        QFile::remove(configIni());
        if (c.mark) setMark("QN21R001", c.mark);
        if (c.setup) exec(c.setup);
        // Taken after the case's own statement, so that only changes made by the roll-over count
        // as a difference.
        const QStringList before = dump();
        admin::RollOverAnual();
        EXPECT_EQ(dump(), before);
        // A run with nothing to carry leaves the mark as it was: NO stays NO, and an absent mark
        // still reads as an empty string.
        EXPECT_EQ(LeeMarcaActualizacion("QN21R001"), c.mark ? c.mark : "");
    }
}

TEST_F(RollOverTest, ExistingRowsOfTheNewYearAreKept) {
    // 2021 has its products and a renamed commune; the taxpayer already holds a representative there.
    exec(
        "INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) VALUES "
        "(50, 1, 'QN-Formulario 22', 1, 2021)");
    exec(
        "INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) VALUES "
        "(16, '13101', 'SANTIAGO CENTRO', 2021, 1)");
    exec("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (10, 50, 2021)");
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) "
        "VALUES (10, 50, 'REPRESENTANTE', '9', 'INTEGER')");
    gAnioTributario = 2021;
    // The steps for one year are called directly, without the mark's gate. The catalogues come
    // first, because the relations look up communes and activities of 2021 that must already be
    // there.
    EXPECT_TRUE(admin::RollOverAnio(2021));
    admin::RelacionesAnio(2021);
    admin::RepresentantesAnio(2021);
    // Products of 2021 existed: code 2 and 9 are not created, so nothing is carried for them.
    EXPECT_EQ(products(), (QStringList{"2020|1", "2020|2", "2020|9", "2021|1"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_COMUNA WHERE COM_ANIO = 2021").toInt(), 1);
    // The representative 7 held under the product of 2020 does not replace the 9 already stored
    // for 2021, nor is it added beside it.
    EXPECT_EQ(
        rows("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 10 AND ID_PROD = 50 "
             "AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
        (QStringList{"9"}));
    // The commune has another name in 2021: no commune relation; the postal one neither (MAIPÚ is gone).
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_COMUNA_CONTRIB WHERE ANIO = 2021").toInt(), 0);
    // Activities had no rows for 2021, so they were carried and both taxpayers got a relation,
    // although the communes were left alone. Each catalogue is judged by its own rows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_ACTIVIDAD_CONTRIB WHERE ANIO = 2021").toInt(), 2);
}

TEST_F(RollOverTest, TheUpgradeOfAnotherMajorVersionRunsIt) {
    gAnioTributario = 2021;
    // No replacement for the roll-over is set here, so the real one runs: product code 1 appears
    // in 2021 and the mark becomes SI, without the gate raising its flag.
    admin::actualizaBDAdmin(2021);
    EXPECT_EQ(gRequiereAdministrador, 0);
    EXPECT_NE(productId(2021, 1), 0);
    EXPECT_EQ(LeeMarcaActualizacion("QN21R001"), "SI");
}

}  // namespace
}  // namespace admintest
