// The taxpayer record's operations, its holding sessions and its per-year relations.
#include "TaxpayersFixture.h"
#include "admin/Contribuyente.h"

using namespace taxtest;

namespace {

using RecordTest = TaxpayersFixture;

// The row inserted by hand with id 5000000000 pushes the next generated id to 5000000001. That is
// above 2^32 (4294967296), so an id cut to 32 bits would come back as 705032705 and the comparison
// below would fail.
TEST_F(RecordTest, NewTaxpayerGetsTheInsertedRowsIdIn64Bits) {
    // Ids beyond 32 bits: the new row's id is the one the insert got.
    exec(
        "INSERT INTO ADM_NCONTRIB (ID_CONTRIB, NC_ESTADO, NC_RUT, NC_NOMCORTO) VALUES (5000000000, 2, '1-9', "
        "'X')");
    Contribuyente c;
    c.NC_ESTADO = 1;
    c.NC_RUT = "12345678-5";
    c.NC_NOMCORTO = "comercial del pacífico limitada";  // 31 characters
    c.ID_TIPOREGIM = 3;
    ASSERT_TRUE(c.Guardar());
    EXPECT_EQ(c.ID_CONTRIB, 5000000001LL);
    // The insert cuts the name to 25 characters: the 23 of "COMERCIAL DEL PACÍFICO " with its
    // trailing blank, then "LI". The count is in characters, not bytes: Í takes two bytes in
    // UTF-8, so a cut at 25 bytes would lose the final I.
    EXPECT_EQ(scalar("SELECT NC_NOMCORTO FROM ADM_NCONTRIB WHERE ID_CONTRIB = 5000000001").toString(),
              "COMERCIAL DEL PACÍFICO LI");
    // Saved active: the regime of the tax year is stored, the only administrator gets the taxpayer.
    EXPECT_EQ(rows("SELECT ID_TIPOREGIM, RN_ANIO FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = 5000000001"),
              QStringList{"3|2022"});
    const QStringList asignado = rows(
        "SELECT ID_USUARIO, ADM_ID_USUARIO FROM ADM_USUARIO_NCONTRIB WHERE ID_CONTRIB = "
        "5000000001");
    ASSERT_EQ(asignado.size(), 1);
    // An update keeps the whole short name, in upper case; a second save assigns nobody again.
    c.NC_NOMCORTO = "comercial del pacífico limitada";
    // The first save left the new id in c, so this call takes the update path, which doesn't
    // shorten the name. The field is set again beforehand because it could hold the shortened
    // text.
    ASSERT_TRUE(c.Guardar());
    EXPECT_EQ(c.NC_NOMCORTO, "COMERCIAL DEL PACÍFICO LIMITADA");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_CONTRIB = 5000000001").toInt(), 1);
}

TEST_F(RecordTest, SaveAssignsTheSoleAdministratorAndStoresTheRegimeOfActiveTaxpayers) {
    // The seed holds one administrator (id 1). Every account of type 2 counts, whatever its state.
    struct Case {
        // otrosAdmins is how many administrators are added to the seeded one before the save.
        // asignaciones and regimenes are the row counts expected afterwards for the new taxpayer.
        const char* rut;
        int estado;
        int otrosAdmins;
        int asignaciones, regimenes;
    } cases[] = {
        {"20000001-8", 1, 0, 1, 1},  // the sole administrator gets it
        {"20000002-6", 1, 1, 0, 1},  // two administrators (one inactive): nobody
        {"20000003-4", 2, 0, 0, 0},  // not active: neither assignment nor regime
    };
    for (const Case& k : cases) {
        for (int i = 0; i < k.otrosAdmins; ++i)
            exec("INSERT INTO ADM_USUARIO (ID_TIPOUSR, USR_ESTADO, USR_LOGIN) VALUES (2, 0, ?)",
                 {QStringLiteral("adm%1").arg(i)});
        Contribuyente c;
        c.NC_ESTADO = k.estado;
        c.NC_RUT = k.rut;
        c.NC_NOMCORTO = "nuevo";
        c.ID_TIPOREGIM = 2;
        ASSERT_TRUE(c.Guardar()) << k.rut;
        ASSERT_GT(c.ID_CONTRIB, 0);
        EXPECT_EQ(c.NC_NOMCORTO, "NUEVO") << k.rut;  // reloaded in every case
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_CONTRIB = ?", {c.ID_CONTRIB}).toInt(),
            k.asignaciones)
            << k.rut;
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? AND RN_ANIO = 2022",
                         {c.ID_CONTRIB})
                      .toInt(),
                  k.regimenes)
            << k.rut;
        // Removes the administrators added for this case, so the next one starts with a sole
        // administrator again. Otherwise the third case would also find two, and its 0 assignments
        // would no longer show that the state 2 is what prevents them.
        exec("DELETE FROM ADM_USUARIO WHERE ID_USUARIO NOT IN (1, 90)");
    }
}

TEST_F(RecordTest, UpdatesThatLeaveTheTypeAlone) {
    const qint64 id = addTaxpayer("20000004-2", "TIPO");
    // The row holds type 4 while the records saved below carry 9, so reading 4 afterwards proves
    // that the save left the column alone.
    exec("UPDATE ADM_NCONTRIB SET ID_TIPOCONTRIB = 4 WHERE ID_CONTRIB = ?", {id});
    // Saving in the tax year 2021, or replacing, keeps the row's type; replacing neither stores the
    // regime nor reloads the record.
    gAnioTributario = 2021;
    Contribuyente c;
    c.ID_CONTRIB = id;
    c.NC_ESTADO = 1;
    c.NC_RUT = "20000004-2";
    c.NC_NOMCORTO = "tipo";
    c.ID_TIPOCONTRIB = 9;
    ASSERT_TRUE(c.Guardar());
    // The global tax year has to be back at 2022 before the replacement: that half of the test
    // shows that GuardarRemplazar keeps the type even in a year other than 2021, and Traer at the
    // end looks up the type of 2022.
    gAnioTributario = 2022;
    EXPECT_EQ(scalar("SELECT ID_TIPOCONTRIB FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}).toInt(), 4);
    Contribuyente r;
    r.ID_CONTRIB = id;
    r.NC_ESTADO = 1;
    r.NC_RUT = "20000004-2";
    r.NC_NOMCORTO = "otro";
    r.ID_TIPOCONTRIB = 9;
    // A regime other than 0, so the missing regime row checked below comes from the replacement
    // itself and not from there being no value to store.
    r.ID_TIPOREGIM = 3;
    ASSERT_TRUE(r.GuardarRemplazar());
    // The field stays in lower case while the table gets "OTRO": the conversion happens on the way
    // to the row, and only a reload would bring it back into the record.
    EXPECT_EQ(r.NC_NOMCORTO, "otro");
    EXPECT_EQ(rows("SELECT ID_TIPOCONTRIB, NC_NOMCORTO FROM ADM_NCONTRIB WHERE ID_CONTRIB = ?", {id}),
              QStringList{"4|OTRO"});
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? AND RN_ANIO = 2022", {id}).toInt(),
        0);
    // With the type of 2022 recorded per year, that is the type Traer gives.
    exec("INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (6, ?, 2022)",
         {id});
    Contribuyente t;
    t.ID_CONTRIB = id;
    // The type recorded for the year wins over the one in the taxpayer's own row: 6 is returned,
    // although ADM_NCONTRIB still says 4.
    ASSERT_TRUE(t.Traer());
    EXPECT_EQ(t.ID_TIPOCONTRIB, 6);
}

TEST_F(RecordTest, TraerOfAMissingRowStillReadsTheYearsRegimeAndType) {
    exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (5, 999999, 2022)");
    Contribuyente c;
    c.ID_CONTRIB = 999999;
    c.ID_TIPOCONTRIB = 7;
    c.NC_NOMCORTO = "antes";
    // A false result doesn't mean the record is untouched. The regime comes from the year's table
    // (5), the type falls from 7 to 0 because the year has no type row, and the short name keeps
    // its earlier value. A missing row isn't reported to the user either.
    EXPECT_FALSE(c.Traer());
    EXPECT_EQ(c.ID_TIPOREGIM, 5);
    EXPECT_EQ(c.ID_TIPOCONTRIB, 0);
    EXPECT_EQ(c.NC_NOMCORTO, "antes");
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(RecordTest, TextsAreBoundValues) {
    Contribuyente c;
    c.NC_ESTADO = 1;
    c.NC_RUT = "7654321-K";
    c.NC_NOMCORTO = "O'HIGGINS";
    c.NC_CALLE = "Av. O'Higgins 1234'; DROP TABLE ADM_NCONTRIB; --";
    ASSERT_TRUE(c.Guardar());
    EXPECT_TRUE(svc.messages().empty());
    Contribuyente r;
    r.ID_CONTRIB = c.ID_CONTRIB;
    ASSERT_TRUE(r.Traer());
    EXPECT_EQ(r.NC_CALLE, c.NC_CALLE);
    // The name is found although it is stored in upper case and asked for in lower case. The
    // second argument is the id to leave out of the search, and 0 leaves out nobody.
    EXPECT_TRUE(r.ExisteNomCorto("o'higgins", 0));
    EXPECT_FALSE(r.ExisteNomCorto("o'higgins", c.ID_CONTRIB));  // itself is no duplicate
    // Bound as a value, this text is only compared with the stored RUTs and matches none. Pasted
    // into the statement, its quotes would end the literal and the OR would hold for every row.
    EXPECT_FALSE(r.Existe("' OR ''='", 0));
    EXPECT_TRUE(r.Existe("7654321-K", 0));
    EXPECT_FALSE(r.Existe("   ", 0));
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(RecordTest, ExistenceTestsAndTheReservedTaxpayer) {
    const qint64 borrado = addTaxpayer("11111111-1", "BORRADO", 2);
    Contribuyente c;
    EXPECT_FALSE(c.Existe("11111111-1", 0));      // a deleted taxpayer is no duplicate by RUT
    EXPECT_TRUE(c.ExisteNomCorto("borrado", 0));  // but is by short name
    // Broader than the name suggests: a taxpayer in state 2 still counts as existing here. The id
    // 2589 is refused even though it has a row, as the query on its state below shows.
    EXPECT_TRUE(c.ExisteActivo(borrado));
    EXPECT_FALSE(c.ExisteActivo(2589));
    // Eliminar reports success and the row remains in the table with state 2, so relations that
    // refer to the id keep their target.
    EXPECT_TRUE(c.Eliminar(2589));
    EXPECT_EQ(scalar("SELECT NC_ESTADO FROM ADM_NCONTRIB WHERE ID_CONTRIB = 2589").toInt(), 2);
    c.ID_CONTRIB = 0;
    EXPECT_FALSE(c.Traer());
    EXPECT_TRUE(c.ADDProd(borrado, 74, 2022));
    // Adding the same product, taxpayer and year twice returns false and leaves a single row, so
    // the result tells a new relation from one already there.
    EXPECT_FALSE(c.ADDProd(borrado, 74, 2022));
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND ID_PROD = 74", {borrado})
            .toInt(),
        1);
    EXPECT_TRUE(c.DELProd(borrado, 74, 2022));
    // Deleting is repeatable: the second call finds nothing to remove and still returns true. The
    // result therefore doesn't say whether a row was there.
    EXPECT_TRUE(c.DELProd(borrado, 74, 2022));
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND ID_PROD = 74", {borrado})
            .toInt(),
        0);
}

TEST_F(RecordTest, HoldingSessions) {
    Contribuyente c;
    qint64 s1 = 0, s2 = 0, holder = -1;
    // Product 0 is refused, and the output id stays 0, so the caller has no session to close.
    EXPECT_FALSE(c.AbrirTomaXUsrProd(0, 3, 41, s1));
    EXPECT_EQ(s1, 0);
    ASSERT_TRUE(c.AbrirTomaXUsrProd(71, 3, 41, s1));
    // A second opening by the same user isn't rejected or merged with the first: it adds another
    // row with a higher id.
    ASSERT_TRUE(c.AbrirTomaXUsrProd(71, 3, 41, s2));
    EXPECT_GT(s2, s1);
    // holder starts at -1 so that the 0 checked next proves the method writes it even when nobody
    // else holds the taxpayer.
    EXPECT_FALSE(c.TomadoXUsrProd(71, 3, 41, holder));  // the caller's own rows never count
    EXPECT_EQ(holder, 0);
    // The same question asked for user 4 finds the sessions of user 3 and returns that user's id,
    // not the session's.
    EXPECT_TRUE(c.TomadoXUsrProd(71, 4, 41, holder));
    EXPECT_EQ(holder, 3);
    qint64 otro = 0;
    ASSERT_TRUE(c.AbrirTomaXUsrProd(74, 3, 41, otro));
    // One call closes both open sessions of product 71, setting state 0 and an end time, while the
    // session of product 74 stays at state 1 with no end. The last column of the query is 1 when
    // the end time is null.
    c.Cerrar2TomaXUsrProd(71, 3);
    EXPECT_EQ(rows("SELECT ID_PROD, UCP_ESTADO, UCP_TERMINO IS NULL FROM ADM_NCONTRIB_SESION ORDER BY "
                   "ID_SESION_UCP"),
              (QStringList{"71|0|0", "71|0|0", "74|1|1"}));
    EXPECT_TRUE(c.CerrarTomaXUsrProd(otro));
    EXPECT_FALSE(c.CerrarTomaXUsrProd(0));
}

TEST_F(RecordTest, MonthlyHistoryMoveIsOneTransaction) {
    Contribuyente c;
    qint64 s = 0;
    ASSERT_TRUE(c.AbrirTomaXUsrProd(71, 3, 41, s));
    // s is overwritten on purpose of the count alone: the test needs two open rows, not their ids.
    // Neither is closed, so the move also has to take sessions still in progress.
    ASSERT_TRUE(c.AbrirTomaXUsrProd(71, 4, 42, s));
    // The month update fails: nothing has moved.
    exec("CREATE TRIGGER no_mes BEFORE UPDATE ON ADM_CONSTANTE BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    // The expected message is registered before the call that raises it. Its text is the one given
    // to RAISE in the trigger, so the database's error must reach the user.
    svc.expectMessage(platform::vbOK, "bloqueado");
    EXPECT_FALSE(c.PasarHistSesContr(7));
    EXPECT_EQ(svc.messages().at(0).icon(), platform::vbCritical);
    // Both sessions are still in place, the history is empty and the recorded month is still 1. If
    // the move were committed apart from the month, a failure here would leave the rows in the
    // history under a month never recorded.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION_HISTORICO").toInt(), 0);
    EXPECT_EQ(scalar("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 3").toString(), "1");
    // Without the fault every row moves and the month is recorded.
    exec("DROP TRIGGER no_mes");
    EXPECT_TRUE(c.PasarHistSesContr(12));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_NCONTRIB_SESION_HISTORICO").toInt(), 2);
    EXPECT_EQ(scalar("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 3").toString(), "12");
}

// Gives one taxpayer relation rows for 2017, 2018, 2019 and 2021, with none for 2020. Values
// encode their source: year * 10 plus a digit per table, so 20183 is the comuna of 2018, while the
// regime is the year's last digit, 1 for 2021. The taxpayer's own row holds quite different
// numbers, which tells the two sources apart.
struct PerYearTest : TaxpayersFixture {
    qint64 id = 0;
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it must be called explicitly, and before
        // the inserts that rely on the fixture.
        TaxpayersFixture::SetUp();
        exec(
            "INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, NC_RUT, "
            "NC_NOMCORTO, "
            "ID_REGION_POSTAL, ID_COMUNA_POSTAL) VALUES (9, 99, 999, 8, 1, '1-9', 'FILA', 6, 66)");
        // The insert gave no id, so the new row got one above those present and MAX finds it.
        // Another taxpayer inserted in between would break this.
        id = scalar("SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB").toLongLong();
        for (int anio : {2017, 2018, 2019, 2021}) {
            exec("INSERT INTO ADM_ACTIVIDAD_CONTRIB (ID_CONTRIB, ID_ACTIV, ANIO) VALUES (?, ?, ?)",
                 {id, anio * 10 + 1, anio});
            exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (?, ?, ?)",
                 {anio % 10, id, anio});
            exec("INSERT INTO ADM_REGION_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, ?, ?)",
                 {id, anio * 10 + 2, anio});
            exec("INSERT INTO ADM_COMUNA_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, ?, ?)",
                 {id, anio * 10 + 3, anio});
            exec("INSERT INTO ADM_COMUNAP_CONTRIB (ID_CONTRIB, ID_COMUNA, ANIO) VALUES (?, ?, ?)",
                 {id, anio * 10 + 4, anio});
            exec("INSERT INTO ADM_REGIONP_CONTRIB (ID_CONTRIB, ID_REGION, ANIO) VALUES (?, ?, ?)",
                 {id, anio * 10 + 5, anio});
            exec(
                "INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (?, ?, ?)",
                {anio * 10 + 6, id, anio});
        }
    }
};

TEST_F(PerYearTest, TraerXAnioReadsTheRelationsOfItsYears) {
    // Each column gives the value expected after loading that year. The sources change by year:
    // regime and region come from their tables from 2018, the postal region from 2019, and the
    // type in 2021 but not in 2020. Where a table is consulted and has no row, the result is 0 and
    // not the value of the taxpayer's row: 2020 gives activity 0, not 99.
    struct Case {
        int anio;
        qint64 activ, regim, region, comuna, comunaP, regionP, tipo;
    } cases[] = {
        {2017, 20171, 77, 8, 20173, 20174, 6,
         9},  // regime untouched (77), region, postal region, type from the row
        {2018, 20181, 8, 20182, 20183, 20184, 6, 9},          // regime and region from their tables
        {2019, 20191, 9, 20192, 20193, 20194, 20195, 9},      // postal region too
        {2021, 20211, 1, 20212, 20213, 20214, 20215, 20216},  // and the type
        {2020, 0, 0, 0, 0, 0, 0, 9},                          // no relation rows: 0
    };
    for (const Case& c : cases) {
        Contribuyente k;
        k.ID_CONTRIB = id;
        // A marker no table contains: it survives in 2017, where the regime isn't read, and
        // becomes 0 in 2020, where it is read but not found.
        k.ID_TIPOREGIM = 77;
        ASSERT_TRUE(k.TraerXAnio(c.anio));
        EXPECT_EQ(k.ID_ACTIV, c.activ) << c.anio;
        EXPECT_EQ(k.ID_TIPOREGIM, c.regim) << c.anio;
        EXPECT_EQ(k.ID_REGION, c.region) << c.anio;
        EXPECT_EQ(k.ID_COMUNA, c.comuna) << c.anio;
        EXPECT_EQ(k.ID_COMUNA_POSTAL, c.comunaP) << c.anio;
        EXPECT_EQ(k.ID_REGION_POSTAL, c.regionP) << c.anio;
        EXPECT_EQ(k.ID_TIPOCONTRIB, c.tipo) << c.anio;
        EXPECT_EQ(k.NC_NOMCORTO, "FILA");
    }
    Contribuyente none;
    EXPECT_FALSE(none.TraerXAnio(2022));
    none.ID_CONTRIB = 123456;
    // Unlike Traer, this returns true for an id without a row, so its result can't serve as an
    // existence test. Only an id left unset makes it fail.
    EXPECT_TRUE(none.TraerXAnio(2022));
    EXPECT_EQ(none.NC_NOMCORTO, "");
}

TEST_F(PerYearTest, ANullActivityFailsTheLoad) {
    // Nulls aren't treated alike: a null comuna loads as 0 and the call succeeds, while a null
    // activity makes the call return false with a critical message.
    exec("UPDATE ADM_ACTIVIDAD_CONTRIB SET ID_ACTIV = NULL WHERE ANIO = 2019");
    exec("UPDATE ADM_COMUNA_CONTRIB SET ID_COMUNA = NULL WHERE ANIO = 2018");
    Contribuyente k;
    k.ID_CONTRIB = id;
    ASSERT_TRUE(k.TraerXAnio(2018));
    EXPECT_EQ(k.ID_COMUNA, 0);
    svc.expectMessage(platform::vbOK);
    EXPECT_FALSE(k.TraerXAnio(2019));
    EXPECT_EQ(svc.messages().at(0).icon(), platform::vbCritical);
}

TEST_F(PerYearTest, WritersTouchOnlyTheirYear) {
    Contribuyente k;
    k.ID_CONTRIB = id;
    k.ID_ACTIV = 5;
    k.ID_COMUNA = 6;
    k.ID_COMUNA_POSTAL = 7;
    k.ID_REGION = 8;
    k.ID_REGION_POSTAL = 9;
    k.ID_TIPOREGIM = 4;
    k.ID_TIPOCONTRIB = 3;
    k.GuardarRelacionesAnioreemplazo(2022);
    // The regime of 2022 is written; the regimes of the other years are history and stay.
    EXPECT_EQ(rows("SELECT RN_ANIO, ID_TIPOREGIM FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? ORDER BY RN_ANIO",
                   {id}),
              (QStringList{"2017|7", "2018|8", "2019|9", "2021|1", "2022|4"}));
    // The replacement batch leaves out the type, although the record carries 3. The regime, by
    // contrast, was written for 2022.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_TIPOCONTRIB_NCONTRIB WHERE RN_ANIO = 2022").toInt(), 0);
    EXPECT_EQ(rows("SELECT ID_ACTIV FROM ADM_ACTIVIDAD_CONTRIB WHERE ID_CONTRIB = ? AND ANIO = 2022", {id}),
              QStringList{"5"});
    // An update replaces the year's value; a value of 0 writes nothing and still succeeds.
    k.ID_TIPOREGIM = 2;
    EXPECT_TRUE(k.GuardarRegimen(2021));
    k.ID_TIPOCONTRIB = 0;
    // True here means nothing went wrong, not that a row was stored.
    EXPECT_TRUE(k.GuardarTipoContri(2023));
    EXPECT_EQ(rows("SELECT RN_ANIO, ID_TIPOREGIM FROM ADM_REG_NCONTRIB WHERE ID_CONTRIB = ? ORDER BY RN_ANIO",
                   {id}),
              (QStringList{"2017|7", "2018|8", "2019|9", "2021|2", "2022|4"}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_TIPOCONTRIB_NCONTRIB WHERE RN_ANIO = 2023").toInt(), 0);
    // The full batch of 2018 writes five tables, of 2019 seven.
    Contribuyente n;
    n.ID_CONTRIB = 777;
    n.ID_ACTIV = n.ID_COMUNA = n.ID_COMUNA_POSTAL = n.ID_REGION = n.ID_REGION_POSTAL = n.ID_TIPOREGIM =
        n.ID_TIPOCONTRIB = 1;
    // Adds up the taxpayer's rows in the seven relation tables over all years, so the total
    // accumulates: 5 after 2018, then 5 + 7 = 12 after 2019.
    auto cuenta = [&] {
        int total = 0;
        for (const char* t :
             {"ADM_ACTIVIDAD_CONTRIB", "ADM_COMUNA_CONTRIB", "ADM_COMUNAP_CONTRIB", "ADM_REGION_CONTRIB",
              "ADM_REGIONP_CONTRIB", "ADM_REG_NCONTRIB", "ADM_TIPOCONTRIB_NCONTRIB"})
            total += scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CONTRIB = 777").arg(t)).toInt();
        return total;
    };
    n.GuardarRelacionesAnio(2018);
    EXPECT_EQ(cuenta(), 5);
    n.GuardarRelacionesAnio(2019);
    EXPECT_EQ(cuenta(), 12);
    // The relation rows written for 777 don't make it an active taxpayer: the count stays at 1.
    EXPECT_DOUBLE_EQ(n.NumContriActivos(), 1);  // the FILA row
}

}  // namespace
