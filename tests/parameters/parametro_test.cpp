// Tax parameter values: the period queries, the saves and the failure path.
#include "parameters/Parametro.h"

#include "admin/AdminFixture.h"

namespace admintest {
namespace {

// Replaces the table's contents with a small fixed set of rows around 2021. They are inserted in
// the order listed, so their ids rise in that order, and tests that take the first row or the
// lowest id depend on it: a new row belongs at the end.
class ParametroTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        exec("DELETE FROM ADM_PARAMETRO");
        // IPC of Oct-Dec 2020 and Jan, Nov, Dec 2021; UTM of Dec 2020, Jan and Dec 2021, Jan 2022; a factor
        // of month 0; the UTM of January 2013.
        const double rows[][4] = {{3, 2020, 10, 100},   {3, 2020, 11, 101},  {3, 2020, 12, 102},
                                  {3, 2021, 1, 103},    {3, 2021, 11, 110},  {3, 2021, 12, 111},
                                  {2, 2020, 12, 51000}, {2, 2021, 1, 51029}, {2, 2021, 12, 54171},
                                  {2, 2022, 1, 54442},  {4, 2021, 0, 1.066}, {2, 2013, 1, 40085}};
        for (const auto& r : rows)
            exec(
                "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, "
                "?, 1)",
                {r[0], r[1], r[2], r[3]});
    }
    // Writes each item as type:year-month, such as 3:2021-11, in the list's own order, so that one
    // comparison covers both which rows were read and how they were ordered.
    static QStringList periods(const ListParametro& l) {
        QStringList out;
        for (const Parametro& p : l)
            out << QStringLiteral("%1:%2-%3").arg(p.ID_TPA).arg(p.PAR_ANIO).arg(p.PAR_MES);
        return out;
    }
};

TEST_F(ParametroTest, PeriodQueries) {
    using Query = void (ListParametro::*)(int, int);
    // One row for each call of a period query. A zero year or type drops that filter, as in the
    // cases for 0 with IPC and 2021 with 0, but ParametrosAnioTipo with both at zero returns
    // nothing. ParXAnioTipoy2Ant adds November and December of the year before, and
    // ParXAnioTipoy1Pos adds January of the year after.
    struct Case {
        const char* name;
        Query query;
        int anio, tipo;
        QStringList expected;  // in order, or sorted when the query imposes none
        bool ordered;
    } cases[] = {
        {"AnioTipo 2021 IPC",
         &ListParametro::ParametrosAnioTipo,
         2021,
         3,
         {"3:2021-1", "3:2021-11", "3:2021-12"},
         true},
        {"AnioTipo 0 0", &ListParametro::ParametrosAnioTipo, 0, 0, {}, true},
        {"AnioTipo 0 IPC",
         &ListParametro::ParametrosAnioTipo,
         0,
         3,
         {"3:2020-10", "3:2020-11", "3:2020-12", "3:2021-1", "3:2021-11", "3:2021-12"},
         true},
        {"AnioTipo 2021 all",
         &ListParametro::ParametrosAnioTipo,
         2021,
         0,
         {"2:2021-1", "2:2021-12", "3:2021-1", "3:2021-11", "3:2021-12", "4:2021-0"},
         true},
        {"OctNovDic 2021 IPC",
         &ListParametro::ParIPCOCTNOVDICAnt,
         2021,
         3,
         {"3:2020-10", "3:2020-11", "3:2020-12"},
         true},
        {"DicAnt 2021 UTM", &ListParametro::ParUTMDICAnt, 2021, 2, {"2:2020-12"}, false},
        {"Dic 2021 UTM", &ListParametro::ParUTMDIC, 2021, 2, {"2:2021-12"}, false},
        {"Dic 0 UTM: every UTM",
         &ListParametro::ParUTMDIC,
         0,
         2,
         {"2:2013-1", "2:2020-12", "2:2021-1", "2:2021-12", "2:2022-1"},
         false},
        {"Dic 2021 all", &ListParametro::ParUTMDIC, 2021, 0, {"2:2021-12", "3:2021-12"}, false},
        {"y2Ant 2021 IPC",
         &ListParametro::ParXAnioTipoy2Ant,
         2021,
         3,
         {"3:2020-11", "3:2020-12", "3:2021-1", "3:2021-11", "3:2021-12"},
         true},
        {"y1Pos 2021 UTM",
         &ListParametro::ParXAnioTipoy1Pos,
         2021,
         2,
         {"2:2021-1", "2:2021-12", "2:2022-1"},
         true},
    };
    for (const auto& c : cases) {
        // A new list for each case, because a query adds to the items already there.
        ListParametro l;
        (l.*c.query)(c.anio, c.tipo);
        QStringList got = periods(l), expected = c.expected;
        // The order is free here, so both sides are sorted before they are compared.
        if (!c.ordered) {
            got.sort();
            expected.sort();
        }
        EXPECT_EQ(got, expected) << c.name;
    }
    // An empty result is an answer and not a failure, so it shows nothing.
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(ParametroTest, ListsKeyItemsByIdAndSkipRowsAlreadyPresent) {
    ListParametro l;
    // Reads three rows: January, November and December of 2021. The repeated query adds none, and
    // the last one brings only November and December of 2020, which makes five.
    l.ParametrosAnioTipo(2021, 3);
    l.ParametrosAnioTipo(2021, 3);
    l.ParXAnioTipoy2Ant(2021, 3);
    EXPECT_EQ(l.Count(), 5);
    // A number is a position counted from 1, while a text is the row's id used as a key. Both must
    // lead to the same object.
    const Parametro* first = l.Item(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(l.Item(QString::number(first->ID_PAR)), first);
    EXPECT_TRUE(svc.messages().empty());
}

// The row holds 40085 for January 2013 while the list gives 40005. The replacement is made as the
// list is read, and the row stays as it was, so Traer by id still returns the stored value.
TEST_F(ParametroTest, UtmOfEarly2013ShowsAsFixedValueInListsOnly) {
    ListParametro l;
    l.ParametrosAnioTipo(2013, 2);
    ASSERT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Item(1)->PAR_Valor, 40005);
    Parametro p;
    p.ID_PAR = l.Item(1)->ID_PAR;
    ASSERT_TRUE(p.Traer());
    EXPECT_EQ(p.PAR_Valor, 40085);
}

TEST_F(ParametroTest, SavesFollowTheMonthRule) {
    // Month 0 is written for types 4 and 6 but skipped for types 1 and 2; type 6 also accepts
    // month -1.
    struct Case {
        int tpa, mes;
        bool writes;
    } cases[] = {{2, 0, false}, {1, 0, false}, {4, 0, true}, {6, 0, true},
                 {6, -1, true}, {2, 5, true},  {1, 12, true}};
    for (const auto& c : cases) {
        // The rule must hold on both ways of saving, Guardar and Actualizar.
        for (bool byKey : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.tpa).arg(c.mes).arg(byKey).toStdString());
            // Empties the table so that the count below can be just 0 or 1, and so that Actualizar
            // finds no earlier row for the period.
            exec("DELETE FROM ADM_PARAMETRO");
            Parametro p;
            p.ID_TPA = c.tpa;
            p.PAR_ANIO = 2022;
            p.PAR_MES = c.mes;
            p.PAR_Valor = 1.5;
            p.PAR_REAL = 0;
            // A skipped save also returns true. A caller can tell it from a written one by the id,
            // which is above zero only when a row was stored.
            EXPECT_TRUE(byKey ? p.Actualizar() : p.Guardar());
            EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO").toInt(), c.writes ? 1 : 0);
            EXPECT_EQ(p.ID_PAR > 0, c.writes);
        }
    }
}

TEST_F(ParametroTest, GuardarAndActualizarBindTheRowTheyWrote) {
    // Under the Chilean setting a decimal comma never reaches the database.
    Parametro p;
    p.ID_TPA = 1;
    p.PAR_ANIO = 2022;
    p.PAR_MES = 3;
    p.PAR_Valor = 31727.74;
    p.PAR_REAL = 0;
    // The object has no id yet, so Guardar inserts a row and takes over its id; the next call,
    // with the id set, updates that same row.
    ASSERT_TRUE(p.Guardar());
    ASSERT_GT(p.ID_PAR, 0);
    EXPECT_EQ(scalar("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_PAR = ?", {p.ID_PAR}).toDouble(),
              31727.74);
    // Update by id.
    p.PAR_Valor = 1.5;
    ASSERT_TRUE(p.Guardar());
    EXPECT_EQ(scalar("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_PAR = ?", {p.ID_PAR}).toDouble(), 1.5);
    // Actualizar finds the row by period whatever its own id says, and updates the first of duplicates.
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2022, 3, 9, "
        "1)");
    // An object without an id of its own, aimed at a period that now has two rows. Actualizar must
    // choose the one with the lower id and leave the second at 9.
    Parametro q;
    q.ID_TPA = 1;
    q.PAR_ANIO = 2022;
    q.PAR_MES = 3;
    q.PAR_Valor = 2.25;
    q.PAR_REAL = 1;
    ASSERT_TRUE(q.Actualizar());
    EXPECT_EQ(q.ID_PAR, p.ID_PAR);
    EXPECT_EQ(rows("SELECT PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 1 ORDER BY ID_PAR"),
              (QStringList{"2.25|1", "9|1"}));
}

TEST_F(ParametroTest, EveryWriterStoresTheValueInFifteenSignificantDigits) {
    // A computed factor reaches the table as the 15-digit text of the double, and an object reloaded
    // after its save holds that value, not the unrounded one.
    struct Case {
        // The value given and the 15-digit value expected back. In 1234567.891234567 seven digits
        // stand before the point, which leaves eight after it: 1234567.89123457. The sum 0.1 + 0.2
        // loses its binary tail and becomes 0.3.
        double value;
        double stored;
    } cases[] = {{1.0 / 3, 0.333333333333333},
                 {1234567.891234567, 1234567.89123457},
                 {0.1 + 0.2, 0.3},
                 {1.5, 1.5},
                 {54171, 54171}};
    // Each value gets its own month, so a case never finds the row of an earlier one.
    int mes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ++mes;
        // Reads back the value of one type for the current month. The writers below use types 1, 2
        // and 3, which keeps their rows apart within the same month.
        auto stored = [&](int tipo) {
            return scalar(
                       "SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = 2040 AND PAR_MES "
                       "= ?",
                       {tipo, mes})
                .toDouble();
        };
        Parametro g;
        g.ID_TPA = 1;
        g.PAR_ANIO = 2040;
        g.PAR_MES = mes;
        g.PAR_Valor = c.value;
        ASSERT_TRUE(g.Guardar());
        EXPECT_EQ(stored(1), c.stored);
        EXPECT_EQ(g.PAR_Valor, c.stored);
        Parametro a;
        a.ID_TPA = 2;
        a.PAR_ANIO = 2040;
        a.PAR_MES = mes;
        a.PAR_Valor = c.value;
        ASSERT_TRUE(a.Actualizar());
        EXPECT_EQ(stored(2), c.stored);
        EXPECT_EQ(a.PAR_Valor, c.stored);
        // This writer takes the period and value as arguments, so an empty object is enough. The
        // first call inserts, as no row of type 3 exists for the month.
        ASSERT_TRUE(Parametro().GuardarParametroTipoMesAnio(2040, 3, mes, c.value));
        EXPECT_EQ(stored(3), c.stored);
        ASSERT_TRUE(Parametro().GuardarParametroTipoMesAnio(2040, 3, mes, c.value));  // the update
        EXPECT_EQ(stored(3), c.stored);
    }
    // Thirteen values, for months 0 to 12.
    std::vector<double> values(13, 2.0 / 3);
    for (int pass = 0; pass < 2; ++pass) {  // insert, then update
        ASSERT_TRUE(Parametro().GuardarUTMFACTOR(2041, 4, values));
        // DISTINCT folds the rows into one line only if they hold the same value, so a single
        // month stored with other digits would fail here.
        EXPECT_EQ(rows("SELECT DISTINCT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_ANIO = 2041"),
                  QStringList{"0.666666666666667"});
    }
}

TEST_F(ParametroTest, NewRowIdIsTheConnectionsOwnNotTheTablesMaximum) {
    // Another writer's row lands between the INSERT and the reading of the id (a trigger stands in
    // for it): the object still binds to its own row.
    exec(
        "CREATE TRIGGER other_writer AFTER INSERT ON ADM_PARAMETRO WHEN NEW.PAR_ANIO = 2022 BEGIN "
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (5, 1999, 1, 0, "
        "0); END");
    for (bool byKey : {false, true}) {
        Parametro p;
        p.ID_TPA = 2;
        p.PAR_ANIO = 2022;
        // Different months, so that Actualizar finds no row of its period and has to insert as
        // Guardar does.
        p.PAR_MES = byKey ? 4 : 5;
        p.PAR_Valor = 55000;
        p.PAR_REAL = 1;
        ASSERT_TRUE(byKey ? p.Actualizar() : p.Guardar());
        // Had the object taken the highest id, it would be bound to the trigger's row and could
        // show year 1999 and type 5.
        EXPECT_EQ(p.PAR_ANIO, 2022);
        EXPECT_EQ(p.ID_TPA, 2);
        // The trigger's row came later and has the higher id; a smaller id here proves that the
        // two rows differ.
        EXPECT_LT(p.ID_PAR, scalar("SELECT MAX(ID_PAR) FROM ADM_PARAMETRO").toLongLong());
    }
}

TEST_F(ParametroTest, BulkAndSingleValueWriters) {
    std::vector<double> values(13);
    // The value tells the month, 1.03 for March, so a shift by one month would show.
    for (int m = 0; m <= 12; ++m) values[size_t(m)] = 1 + m / 100.0;
    Parametro p;
    // Two rows for the same month, with PAR_REAL at 0, to show what each writer does with
    // duplicates.
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2022, 3, 7, "
        "0)");
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (2, 2022, 3, 8, "
        "0)");
    // Type 2 skips month 0. Eleven months are inserted and the two rows of March are updated,
    // which makes the 13 counted below.
    ASSERT_TRUE(p.GuardarUTMFACTOR(2022, 2, values));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2022").toInt(),
              13);  // 1..12 + dup
    EXPECT_EQ(rows("SELECT PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2022 AND "
                   "PAR_MES = 3"),
              (QStringList{"1.03|0", "1.03|0"}));  // every duplicate updated, PAR_REAL kept
    // Type 6 does store month 0, unlike type 2 above.
    ASSERT_TRUE(p.GuardarUTMFACTOR(2022, 6, values));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 6 AND PAR_MES = 0").toInt(), 1);
    // A vector of 5 does not reach month 12. The subscript error is turned into a message and a
    // false result and does not leave the method as an exception.
    svc.expectMessage(platform::vbOK, "Subíndice");
    EXPECT_FALSE(p.GuardarUTMFACTOR(2023, 4, std::vector<double>(5, 1.0)));  // too short: reported
    EXPECT_EQ(svc.messages().size(), 1u);
    svc.clearRecord();

    QString error;
    // Unlike the bulk writer, this one updates just the first duplicate, so the second keeps 1.03.
    ASSERT_TRUE(p.GuardarParametroTipoMesAnio(2022, 2, 3, 99.5, &error));
    EXPECT_EQ(rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 2 AND PAR_ANIO = 2022 AND PAR_MES = 3 "
                   "ORDER BY ID_PAR"),
              (QStringList{"99.5", "1.03"}));
    // Type 1 with month 0 is stored here, though Guardar and Actualizar skip it. A new row gets
    // PAR_REAL 1.
    ASSERT_TRUE(p.GuardarParametroTipoMesAnio(2030, 1, 0, 1.5, &error));  // no month rule here
    EXPECT_EQ(rows("SELECT PAR_VALOR, PAR_REAL FROM ADM_PARAMETRO WHERE PAR_ANIO = 2030"),
              QStringList{"1.5|1"});
    // Takes the table away to force a failure. This writer hands the text back through its last
    // argument and shows no message itself.
    exec("DROP TABLE ADM_PARAMETRO");
    EXPECT_FALSE(p.GuardarParametroTipoMesAnio(2030, 1, 1, 1.5, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(svc.messages().empty());  // the caller decides what to show
}

TEST_F(ParametroTest, GuardsAndDeletion) {
    Parametro p;
    // Without an id there is nothing to read or delete: both calls return false and show no
    // message.
    EXPECT_FALSE(p.Traer());
    EXPECT_FALSE(p.Eliminar(0));
    // The lowest id belongs to the first row inserted, the IPC of October 2020, so deleting it
    // leaves December 2021 whole for the last check.
    const qint64 id = scalar("SELECT MIN(ID_PAR) FROM ADM_PARAMETRO").toLongLong();
    EXPECT_TRUE(p.Eliminar(id));
    p.ID_PAR = id;
    EXPECT_FALSE(p.Traer());
    p.PAR_ANIO = 2021;
    p.PAR_MES = 12;
    // The search goes by year and month alone. December 2021 has an IPC and a UTM row, and the IPC
    // row was inserted first.
    ASSERT_TRUE(p.TraerMesAnio());
    EXPECT_EQ(p.ID_TPA, 3);  // the first row of the month, of any type
    EXPECT_TRUE(svc.messages().empty());
}

// Two desks read a month's value and save later, one after the other: months each changed are both
// kept; a change of a value the other desk changed meanwhile is refused, naming the month and the other
// value, and nothing of it is written; a value left as read writes nothing over the other desk's.
TEST_F(ParametroTest, TwoDesksSavingOneMonthKeepEachOthersChanges) {
    // The cases run in order on one table, and each starts from what the earlier ones left.
    // January is 104 after the first case, and 105 after the third; this is why a saving 105 in "a
    // value left as read" changes nothing and the 107 of b stands. Moving or adding a case can
    // change the outcome of later ones.
    struct Case {
        const char* name;
        int mesA, mesB;  // IPC of 2021
        double valorA, valorB;
        bool porId;            // Guardar by the id read; else Actualizar by the period
        const char* refusal;   // nullptr: both kept
        const char* queda;     // the values of mesA|mesB after both
    } cases[] = {
        {"different months", 1, 11, 104, 112, false, nullptr, "104|112"},
        {"different months by id", 11, 12, 113, 114, true, nullptr, "113|114"},
        {"the same month", 1, 1, 106, 105, false, "el valor de IPC de enero de 2021 a \"105\"", "105|105"},
        {"the same month by id", 12, 12, 120, 121, true, "el valor de IPC de diciembre de 2021 a \"121\"",
         "121|121"},
        {"the same change", 11, 11, 115, 115, false, nullptr, "115|115"},
        {"a value left as read", 1, 1, 105, 107, false, nullptr, "107|107"},
        {"a month without a row", 5, 5, 121, 120, false, "el valor de IPC de mayo de 2021 a \"120\"", "120|120"},
    };
    // Stands for a desk opening a month: it reads the first row of the period or, when there is
    // none, prepares a new object for it.
    auto leer = [&](int mes) {
        Parametro p;
        p.ID_PAR = scalar("SELECT MIN(ID_PAR) FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO = 2021 AND "
                          "PAR_MES = ?",
                          {mes})
                       .toLongLong();
        if (!p.Traer()) {
            // Starts again from an empty object, so that nothing is left of the failed reading
            // before the period is set.
            p = Parametro();
            p.ID_TPA = 3;
            p.PAR_ANIO = 2021;
            p.PAR_MES = mes;
            // This marks the month as looked up and found empty, so that a row added meanwhile
            // counts as another desk's change. An object that never read anything behaves
            // differently: q in GuardarAndActualizarBindTheRowTheyWrote overwrites the stored
            // value without a refusal.
            p.valorLeido = QVariant();  // read: no row
        }
        return p;
    };
    // Joins the values of the month's rows with commas, so a save that added a second row would
    // show as two values.
    auto valor = [&](int mes) {
        return rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO = 2021 AND PAR_MES = ?",
                    {mes})
            .join(u',');
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.clearRecord();
        // Both desks read before either saves; the refusal depends on a holding the value from
        // before b wrote.
        Parametro a = leer(c.mesA), b = leer(c.mesB);
        if (c.porId) ASSERT_GT(a.ID_PAR, 0);
        a.PAR_Valor = c.valorA;
        b.PAR_Valor = c.valorB;
        // The second desk saves first and must succeed; the save of a further down is the one
        // under test.
        ASSERT_TRUE(c.porId ? b.Guardar() : b.Actualizar());
        // A copy of the whole table, not just of the month, to prove that a refused save left no
        // trace anywhere in it.
        const QStringList antes = rows("SELECT * FROM ADM_PARAMETRO ORDER BY ID_PAR");
        if (c.refusal) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.refusal));
        // By id or by period, the save returns true exactly when no refusal is expected.
        EXPECT_EQ(c.porId ? a.Guardar() : a.Actualizar(), c.refusal == nullptr);
        if (c.refusal) EXPECT_EQ(rows("SELECT * FROM ADM_PARAMETRO ORDER BY ID_PAR"), antes);
        EXPECT_EQ(valor(c.mesA) + u'|' + valor(c.mesB), QString::fromUtf8(c.queda));
    }
}

TEST_F(ParametroTest, FailurePathKeepsTheRowsReadBefore) {
    // A Null in a numeric column stops the query at that row.
    exec("ALTER TABLE ADM_PARAMETRO RENAME TO OLD_PARAMETRO");
    // This table accepts a Null in PAR_VALOR, which the February row needs. January lies before it
    // and March after it.
    exec(
        "CREATE TABLE ADM_PARAMETRO (ID_PAR INTEGER PRIMARY KEY AUTOINCREMENT, ID_TPA INTEGER, PAR_ANIO "
        "INTEGER, "
        "PAR_MES INTEGER, PAR_VALOR DOUBLE, PAR_REAL INTEGER)");
    exec(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2021, 1, 1, "
        "1), "
        "(1, 2021, 2, NULL, 1), (1, 2021, 3, 3, 1)");
    // The message column separates the queries that show the error from ParametrosAnioTipo, which
    // stops at the same row but shows nothing.
    struct Case {
        const char* name;
        std::function<void(ListParametro&)> query;
        bool message;
    } cases[] = {
        {"Parametros", [](ListParametro& l) { l.Parametros(); }, true},
        {"ParXAnioTipoy2Ant", [](ListParametro& l) { l.ParXAnioTipoy2Ant(2021, 1); }, true},
        {"ParXAnioTipoy1Pos", [](ListParametro& l) { l.ParXAnioTipoy1Pos(2021, 1); }, true},
        {"ParametrosAnioTipo", [](ListParametro& l) { l.ParametrosAnioTipo(2021, 1); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        svc.clearRecord();
        if (c.message) svc.expectMessage(platform::vbOK, "Null");
        // A fresh list, so that the count below comes from this query alone.
        ListParametro l;
        c.query(l);
        // January was read before the Null and stays in the list; March, after it, is not reached.
        // A caller may therefore hold a partial list after a failure.
        EXPECT_EQ(l.Count(), 1);
        ASSERT_EQ(svc.messages().size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
        }
    }
    // A database that is gone: one message per operation attempted, a false result.
    ASSERT_TRUE(testsupport::quitarBase(dbPath()));
    svc.clearRecord();
    // Accepts any text, as the wording of a failed connection is not what is tested.
    svc.expectMessage(platform::vbOK);
    Parametro p;
    // Traer returns false without a message when there is no id, so one is set to make it go as
    // far as the database.
    p.ID_PAR = 1;
    EXPECT_FALSE(p.Traer());
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_FALSE(platform::db::Connection().open(dbPath()));  // nothing made it again
}

}  // namespace
}  // namespace admintest
