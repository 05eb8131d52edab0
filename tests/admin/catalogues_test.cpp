// The catalogues of the administration database: communes, activities, products, regions, taxpayer
// types and legal representatives.
#include <QFile>

#include "admin/Actividad.h"
#include "admin/AdminFixture.h"
#include "admin/Comuna.h"
#include "admin/Producto.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "admin/TipoContribuyente.h"

namespace admintest {
namespace {

// Gives each test a fresh administration database whose commune table is emptied, so the commune
// ids and counts expected below come from the test's own rows. The other catalogues keep what the
// setup seeded, and several expectations, such as product 71 and the 16 regions, rest on that
// seed.
class CataloguesTest : public AdminFixture {
protected:
    void SetUp() override {
        // The base setup must come first: it makes the database the delete works on and puts the
        // tax year back to 2022, which some tests change.
        AdminFixture::SetUp();
        exec("DELETE FROM ADM_COMUNA");
    }
    qint64 comuna(qint64 id, qint64 region, const QVariant& codigo, const QString& nombre, int anio,
                  int estado = 1) {
        exec(
            "INSERT INTO ADM_COMUNA (ID_COMUNA, ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, COM_ESTADO) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {id, region, codigo, nombre, anio, estado});
        return id;
    }
    // Gives no id, so the table numbers the rows in the order they are inserted. The activities
    // test counts on this when it expects ids 2 and 4.
    void actividadRow(const QString& codigo, int anio, const QString& desc) {
        exec(
            "INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, ACT_ESTADO) VALUES (?, ?, ?, "
            "1)",
            {codigo, anio, desc});
    }
    // Without the database file an operation that touched it would show a message (and fail the test).
    void removeDatabase() { ASSERT_TRUE(QFile::remove(dbPath())); }
};

TEST_F(CataloguesTest, CommunesByYearRegionNameAndCode) {
    // Santiago appears in two years under the same code, so a lookup that ignored the year could
    // return id 5 instead of 1.
    comuna(1, 16, "13101", "SANTIAGO", 2022);
    comuna(2, 16, "13119", "MAIPÚ", 2022);
    comuna(3, 5, "04101", "LA SERENA", 2022);
    comuna(40000, 16, "13120", "ÑUÑOA", 2022);  // an id beyond 16 bits
    comuna(5, 16, "13101", "SANTIAGO", 2021);
    comuna(6, 9, "16101", "O'HIGGINS", 2022);

    // A region of 0 or -1 lists the whole year, while year 0 lists nothing. Names come in Spanish
    // order: Ñ falls between M and O, where plain character codes would put ÑUÑOA after SANTIAGO.
    struct ListCase {
        int anio;
        qint64 region;
        QStringList expected;
    } lists[] = {{2022, 0, {"LA SERENA", "MAIPÚ", "ÑUÑOA", "O'HIGGINS", "SANTIAGO"}},
                 {2022, 16, {"MAIPÚ", "ÑUÑOA", "SANTIAGO"}},
                 {2022, 5, {"LA SERENA"}},
                 {2021, -1, {"SANTIAGO"}},
                 {0, 0, {}},
                 {2020, 0, {}}};
    for (const auto& c : lists) {
        SCOPED_TRACE(c.anio * 100 + c.region);
        ListComuna l;
        l.ComunasAnio(c.anio, c.region);
        QStringList got;
        for (const Comuna& k : l) got << k.COM_NOMBRE;
        EXPECT_EQ(got, c.expected);
    }
    ListComuna l;
    l.ComunasAnio(2022, 16);
    // A text argument is looked up as a key, here the commune id; a number is a position counted
    // from 1. Position 3 of MAIPÚ, ÑUÑOA, SANTIAGO is therefore Santiago, id 1.
    ASSERT_NE(l.Item("40000"), nullptr);
    EXPECT_EQ(l.Item("40000")->COM_NOMBRE, "ÑUÑOA");
    EXPECT_EQ(l.Item(3)->ID_COMUNA, 1);
    // The list leaves this field blank although the row of MAIPÚ has 13119 in its COM_CODIGO
    // column.
    EXPECT_TRUE(l.Item(1)->Com_Codigo.isEmpty());

    // The result is the commune id, picked by code and year together; 0 stands for an unknown or
    // blank code.
    struct CodeCase {
        QString codigo;
        int anio;
        qint64 expected;
    } codes[] = {
        {"13101", 2022, 1}, {"13101", 2021, 5}, {"13120", 2022, 40000}, {"99999", 2022, 0}, {"", 2022, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(ListComuna().ComunaPorCodigo(c.codigo, c.anio), c.expected) << c.codigo.toStdString();

    // A second query on the same list stops at its first commune already listed, with the
    // duplicate-key message: LA SERENA, ahead of it, stays.
    svc.expectMessage(platform::vbOK, admin::kClaveDuplicada);
    l.ComunasAnio(2022, 0);
    // The three communes of region 16 plus LA SERENA. MAIPÚ comes next by name, its key 2 is
    // taken, and the load ends there, so O'HIGGINS is not added.
    EXPECT_EQ(l.Count(), 4);
    EXPECT_EQ(l.Item(4)->COM_NOMBRE, "LA SERENA");
}

TEST_F(CataloguesTest, CommuneLoadsAndRegionMove) {
    // Three rows with one name and code: 8 differs from 7 by year and 9 by state, so each call
    // below shows which columns it selects on.
    comuna(7, 16, "13101", "SANTIAGO", 2022);
    comuna(8, 16, "13101", "SANTIAGO", 2021);
    comuna(9, 16, "13101", "SANTIAGO", 2022, 2);

    Comuna k;
    k.ID_COMUNA = 7;
    // A marker set before the load, to show that Traer leaves this field alone.
    k.Com_Codigo = "mío";
    ASSERT_TRUE(k.Traer());
    EXPECT_EQ(k.COM_NOMBRE, "SANTIAGO");
    EXPECT_EQ(k.COM_ANIO, 2022);
    EXPECT_EQ(k.Com_Codigo, "mío");  // never read from the table

    Comuna n;
    n.COM_NOMBRE = "santiago";
    n.COM_ANIO = 2021;  // plays no part: the tax year decides
    ASSERT_TRUE(n.TraerpPorNombre());
    EXPECT_EQ(n.ID_COMUNA, 7);
    // The same object is searched again with just the global year changed, and the result moves
    // from id 7 to id 8.
    gAnioTributario = 2021;
    ASSERT_TRUE(n.TraerpPorNombre());
    EXPECT_EQ(n.ID_COMUNA, 8);

    // No id is set: Modificar finds its rows by code, year and state and gives them the new
    // region. Row 8 fails on the year and row 9 on the state, so 7 alone moves from region 16 to
    // 3.
    Comuna m;
    m.ID_REGION = 3;
    m.Com_Codigo = "13101";
    m.COM_ANIO = 2022;
    m.COM_ESTADO = 1;
    EXPECT_TRUE(m.Modificar());
    EXPECT_EQ(rows("SELECT ID_COMUNA, ID_REGION FROM ADM_COMUNA ORDER BY ID_COMUNA"),
              (QStringList{"7|3", "8|16", "9|16"}));

    Comuna missing;
    missing.ID_COMUNA = 99;
    EXPECT_FALSE(missing.Traer());
    EXPECT_TRUE(missing.COM_NOMBRE.isEmpty());

    // Kept for the end because nothing after it can query the database. The calls below must
    // return on their zero or blank arguments before opening it.
    removeDatabase();
    Comuna none;
    EXPECT_FALSE(none.Traer());  // id 0: no database access, no message
    EXPECT_EQ(ListComuna().ComunaPorCodigo("", 2022), 0);
    ListComuna empty;
    empty.ComunasAnio(0, 0);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(CataloguesTest, ActivitiesSearchInsertAndDelete) {
    actividadRow("011101", 2022, "Cultivo de trigo");
    actividadRow("A2", 2022, "Crianza de ÑANDÚES y avestruces");
    actividadRow("a3", 2022, "Servicios de O'Higgins 100% digitales");
    actividadRow("011101", 2021, "Cultivo de trigo");

    // The search matches part of the description in any case, Ñ included, and turns to the code
    // when the description is blank. With both blank it finds nothing. A lone % acts as a wildcard
    // and brings all three rows of 2022, ordered Crianza, Cultivo, Servicios.
    struct Case {
        QString desc, code;
        QStringList expected;  // codes in description order
    } cases[] = {{"ñandú", "", {"A2"}},
                 {"CULTIVO", "x", {"011101"}},  // the description decides
                 {"o'higgins", "", {"a3"}},
                 {"100%", "", {"a3"}},
                 {"", "A3", {"a3"}},
                 {"", "", {}},
                 {"%", "", {"A2", "011101", "a3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc.toStdString() + "/" + c.code.toStdString());
        ListActividad l;
        l.ActividadesBusq(2022, c.desc, c.code);
        QStringList got;
        for (const actividad& a : l) got << a.ACT_CODIGO;
        EXPECT_EQ(got, c.expected);
    }
    ListActividad anio;
    anio.ActividadesAnio(2022);
    EXPECT_EQ(anio.Count(), 3);
    // Code 011101 exists in both years; the 2021 row was inserted fourth, hence id 4.
    EXPECT_EQ(ListActividad().ActividadPorCodigo("011101", 2021), 4);
    EXPECT_EQ(ListActividad().ActividadPorCodigo("nada", 2021), 0);

    actividad a;
    a.ID_ACTIV = 2;
    ASSERT_TRUE(a.Traer());
    EXPECT_EQ(a.ACT_DESCRIPCION, "Crianza de ÑANDÚES y avestruces");
    EXPECT_TRUE(a.Existe2019());

    actividad nueva;
    EXPECT_FALSE(nueva.GuardarActividad());  // no code: nothing written
    // The apostrophes in code and description check that values reach the table unchanged,
    // whatever they mean in SQL.
    nueva.ACT_CODIGO = "Z'9";
    nueva.ACT_ANIO = 2023;
    nueva.ACT_DESCRIPCION = "Comercio d'Ávila";
    EXPECT_TRUE(nueva.GuardarActividad());
    EXPECT_EQ(scalar("SELECT ACT_DESCRIPCION FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = 'Z''9'").toString(),
              "Comercio d'Ávila");

    // Elimna deletes by year alone and returns false when the year has no rows. Of five rows, the
    // three of 2022 go, leaving the 2021 one and the new one of 2023.
    actividad year;
    year.ACT_ANIO = 2020;
    EXPECT_FALSE(year.Elimna());
    year.ACT_ANIO = 2022;
    EXPECT_TRUE(year.Elimna());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_ACTIVIDAD").toInt(), 2);
}

TEST_F(CataloguesTest, ProductsLookupsLabelsAndSave) {
    // Products 76 and 50 share code 5 and the same stored description but differ in year, so the
    // labels expected below must depend on the year.
    exec(
        "INSERT INTO ADM_PRODUCTO (ID_PROD, PROD_CODIGO, PROD_DESCRIPCION, PROD_ESTADO, PROD_ANIO) VALUES "
        "(76, 5, 'Regímenes', 1, 2022), (77, 8, 'Otro', 1, 2022), (50, 5, 'Regímenes', 1, 2019)");
    exec(
        "INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (1, 74), (1, 75), (1, 76), (1, 77), "
        "(1, 50)");
    EXPECT_EQ(ListProducto().ProductoPorCodigo(1, 2022), 71);
    EXPECT_EQ(ListProducto().ProductoPorCodigo(1, 2021), 0);

    // Products 75 and 50 are linked to the user too but are expected to be left out. Product 76
    // shows a label in place of its stored description, while 77 keeps its own.
    ListProducto usr;
    usr.ProductosUsr(1);
    QStringList got;
    for (const Producto& p : usr) got << QString::number(p.ID_PROD) + ":" + p.PROD_DESCRIPCION;
    // Sorted as text so that the comparison does not depend on the order the list comes in.
    got.sort();
    EXPECT_EQ(got,
              (QStringList{"71:QN Ventrisa / Formulario 22", "74:QN-VOZ", "76:Régimen A y D", "77:Otro"}));

    exec(
        "INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (5, 50, 2019), (5, 71, "
        "2022), "
        "(5, 75, 2022)");
    // With a year, the list keeps to that year's links and product 50 gets its 2019 label. Year 0
    // takes the links of both years and leaves the stored description of 50 as it is.
    struct Case {
        int anio;
        QStringList expected;
    } cases[] = {{2019, {"50:Régimen A y B"}}, {0, {"50:Regímenes", "71:QN-Formulario 22"}}};
    for (const auto& c : cases) {
        ListProducto l;
        l.ProductosContrib(5, c.anio);
        QStringList g;
        for (const Producto& p : l) g << QString::number(p.ID_PROD) + ":" + p.PROD_DESCRIPCION;
        g.sort();
        EXPECT_EQ(g, c.expected) << c.anio;
    }

    Producto p;
    p.PROD_CODIGO = 9;
    p.PROD_DESCRIPCION = "Producto d'prueba";
    p.PROD_ESTADO = 1;
    p.PROD_ANIO = 2023;
    ASSERT_TRUE(p.Guardar());
    // Guardar fills in the id of the row it inserted, which the deletion below needs.
    EXPECT_EQ(p.ID_PROD, scalar("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_ANIO = 2023").toLongLong());
    EXPECT_EQ(p.PROD_DESCRIPCION, "Producto d'prueba");
    EXPECT_TRUE(p.Eliminar(p.ID_PROD));
    // Deleting an id that matches no row still counts as success; id 0, tried below without the
    // database, is refused.
    EXPECT_TRUE(p.Eliminar(9999));
    removeDatabase();
    EXPECT_FALSE(Producto().Traer());
    EXPECT_FALSE(p.Eliminar(0));
}

TEST_F(CataloguesTest, RegionsOfBothTables) {
    // Emptying this table shows which one a year reads: 2018 still finds region 13 as id 16,
    // whereas 2019 finds nothing until InsertaRegion2019 fills it.
    exec("DELETE FROM ADM_REGION2019");
    EXPECT_EQ(ListRegion().RegionPorCodigo(13, 2018), 16);
    EXPECT_EQ(ListRegion().RegionPorCodigo(13, 2019), 0);
    Region r;
    r.InsertaRegion2019(2019);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REGION2019 WHERE ANIO = 2019").toInt(), 16);
    r.InsertaRegion2019(2020);  // filled already: nothing more
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REGION2019").toInt(), 16);
    const qint64 santiago = ListRegion().RegionPorCodigo(13, 2022);
    Region t;
    t.ID_REGION = santiago;
    ASSERT_TRUE(t.Traer2019());
    EXPECT_EQ(t.REG_NOMBRE, "13 Metropolitana");

    ListRegion l;
    l.Regiones();
    ASSERT_EQ(l.Count(), 16);
    // The order is by region number, not by text, which would end the list with a name beginning
    // with 9.
    EXPECT_EQ(l.Item(1)->REG_NOMBRE, "1 Tarapacá");
    EXPECT_EQ(l.Item(16)->REG_NOMBRE, "16 Ñuble");
    // The list does not load the order number, so it stays 0 even for region 16.
    EXPECT_EQ(l.Item(16)->REG_ORDEN, 0);

    Region n;
    // A region without a name is refused. Once named it is saved and receives its id, which the
    // search by description then finds despite the different case.
    EXPECT_FALSE(n.Insertar(2022));
    n.REG_NOMBRE = "17 Región d'Prueba";
    n.REG_ORDEN = 17;
    ASSERT_TRUE(n.Insertar(2022));
    Region d;
    d.REG_NOMBRE = "17 región d'prueba";
    ASSERT_TRUE(d.TraerPorDes());
    EXPECT_EQ(d.ID_REGION, n.ID_REGION);

    // EliminarRegion picks its row by REG_ORDEN, with no id set, and touches ADM_REGION alone: the
    // row of ADM_REGION2019 survives.
    Region del;
    del.REG_ORDEN = 13;
    del.EliminarRegion();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REGION WHERE REG_ORDEN = 13").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REGION2019 WHERE REG_ORDEN = 13").toInt(), 1);
    removeDatabase();
    EXPECT_FALSE(Region().Traer2019());
}

TEST_F(CataloguesTest, TaxpayerTypesByYearAndPersonKind) {
    // This row is expected in the 2021 list and not in the 2020 or 2022 ones; its description puts
    // it first.
    exec(
        "INSERT INTO ADM_TIPO_CONTRIB2021 (ID_TIPOCONTRIB, TC_DESCRIPCION, TC_ESTADO, TC_PERSONA) "
        "VALUES (11, 'Aaa solo 2021', 1, 'N')");
    // The person kind is case-sensitive here: n does not give the same types as N. A kind of
    // blanks applies no filter, and 2020 then returns its ten types.
    struct Case {
        QString persona;
        int anio;
        QList<qint64> expected;  // ids, by description
    } cases[] = {{"N", 2022, {10, 7}},
                 {"N", 2021, {11, 10, 7}},
                 {"n", 2022, {7}},
                 {"  ", 2020, {5, 9, 6, 10, 8, 7, 1, 2, 3, 4}}};
    for (const auto& c : cases) {
        ListTipoContrib l;
        l.TiposContribXPersona(c.persona, c.anio);
        QList<qint64> got;
        for (const TipoContribuyente& t : l) got << t.ID_TIPOCONTRIB;
        EXPECT_EQ(got, c.expected) << c.persona.toStdString() << c.anio;
    }
    ListTipoContrib y2022, y2020;
    y2022.TiposContrib(2022);
    y2020.TiposContrib(2020);
    EXPECT_EQ(y2022.Count(), 11);
    EXPECT_EQ(y2020.Count(), 10);
    TipoContribuyente t;
    t.ID_TIPOCONTRIB = 11;
    EXPECT_FALSE(t.Traer());  // only ADM_TIPO_CONTRIB is read
    t.ID_TIPOCONTRIB = 7;
    ASSERT_TRUE(t.Traer());
    EXPECT_EQ(t.TC_DESCRIPCION, "Persona Natural");
}

TEST_F(CataloguesTest, LegalRepresentativesKeepTheConstantInStep) {
    // Gives one text per product, as product id and representative id, for instance 71|5 when
    // representative 5 is stored for product 71.
    auto representantes = [this] {
        return rows(
            "SELECT ID_PROD, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 30 "
            "AND CONST_CP_NOMBRE = 'REPRESENTANTE' ORDER BY ID_PROD");
    };
    // Product 74 starts with an outdated value, so the save has to replace an existing constant as
    // well as insert those of 71 and 75.
    exec(
        "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
        "CONST_CP_TIPO) "
        "VALUES (30, 74, 'REPRESENTANTE', '99', 'INTEGER')");
    Rep_Legal r;
    r.ID_CONTRIB = 30;
    r.REP_RUT = "12345678-K";
    r.REP_Nombre = "Bernardo";
    r.REP_Paterno = "O'Higgins";
    r.REP_ESTADO = 1;
    ASSERT_TRUE(r.Guardar());
    ASSERT_GT(r.ID_REP, 0);
    EXPECT_EQ(r.REP_Paterno, "O'Higgins");
    const QString id = QString::number(r.ID_REP);
    // The taxpayer's only representative: every product of the tax year with a code of 1 or more.
    EXPECT_EQ(representantes(), (QStringList{"71|" + id, "74|" + id, "75|" + id}));

    Rep_Legal x;
    x.REP_RUT = "12345678-k";
    ASSERT_TRUE(x.TraerXRUT());
    EXPECT_EQ(x.ID_REP, r.ID_REP);
    EXPECT_TRUE(x.Existe(30, r.ID_REP));
    // The representative passed in is not counted: the answer is 0 while he is alone and becomes 1
    // once the second one is saved.
    EXPECT_EQ(x.CuentaRLegalActivosAsignados(30, r.ID_REP), 0);

    // A second representative: the constants stay as they were.
    Rep_Legal s;
    s.ID_CONTRIB = 30;
    s.REP_RUT = "11111111-1";
    s.REP_Nombre = "Ana";
    s.REP_ESTADO = 1;
    ASSERT_TRUE(s.Guardar());
    EXPECT_EQ(representantes(), (QStringList{"71|" + id, "74|" + id, "75|" + id}));
    EXPECT_EQ(x.CuentaRLegalActivosAsignados(30, r.ID_REP), 1);

    ListRep_Legal l;
    l.Rep_LegalesContrib(30);
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.Item(1)->ID_REP, r.ID_REP);

    // An existing representative keeps its RUT.
    r.REP_RUT = "22222222-2";
    // The object already has an id, so Guardar updates that row and the object ends up with the
    // stored RUT again, while the new name is accepted.
    r.REP_Nombre = "Bernardo José";
    ASSERT_TRUE(r.Guardar());
    EXPECT_EQ(r.REP_RUT, "12345678-K");
    EXPECT_EQ(r.REP_Nombre, "Bernardo José");

    // Removing the link also removes the constants that named him; they are not handed over to the
    // second representative, who is still linked.
    EXPECT_TRUE(r.Eliminar(r.ID_REP, 30));
    EXPECT_TRUE(representantes().isEmpty());
    Rep_Legal gone;
    gone.ID_REP = r.ID_REP;
    EXPECT_FALSE(gone.Traer());  // its last link went: the representative too

    // The active representative of ADM_REP_CONTRIB_LEGAL.
    exec("INSERT INTO ADM_REP_CONTRIB_LEGAL (ID_REP, ID_CONTRIB, REP_ESTADO, ANIO) VALUES (?, 31, 1, 2022)",
         {s.ID_REP});
    // This lookup depends on ADM_REP_CONTRIB_LEGAL, which is why the row was inserted directly. A
    // taxpayer with no row there leaves the id at 0.
    Rep_Legal activo;
    activo.Rep_LegalContribActivo(31);
    EXPECT_EQ(activo.ID_REP, s.ID_REP);
    Rep_Legal nadie;
    nadie.Rep_LegalContribActivo(32);
    EXPECT_EQ(nadie.ID_REP, 0);
}

TEST_F(CataloguesTest, RepresentativeSaveIsAllOrNothing) {
    // The constants cannot be written: the save fails after its first statements.
    exec(
        "CREATE TRIGGER NoConst BEFORE INSERT ON ADM_CONSTANTE_CONTRIB_PROD BEGIN SELECT RAISE(ABORT, "
        "'bloqueado'); END");
    // Taxpayer 40 has no representative yet, so this save must write the constants and therefore
    // runs into the trigger.
    Rep_Legal r;
    r.ID_CONTRIB = 40;
    r.REP_RUT = "12345678-5";
    r.REP_ESTADO = 1;
    // Has to be announced before the save: the trigger's own text is what the user gets to see.
    svc.expectMessage(platform::vbOK, "bloqueado");
    EXPECT_FALSE(r.Guardar());
    // The rollback must reach the object as well as the tables. An id left here would make a later
    // Guardar treat the representative as an existing one.
    EXPECT_EQ(r.ID_REP, 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_LEGAL").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REP_CONTRIB").toInt(), 0);
    // Asserted rather than expected, because the next line reads the first message and needs it to
    // exist.
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
}

}  // namespace
}  // namespace admintest
