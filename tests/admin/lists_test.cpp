// The taxpayer lists and the constants per taxpayer and product.
#include <QFile>

#include "admin/AdminFixture.h"
#include "admin/Constante_CP.h"
#include "admin/ListContribuyente.h"

namespace admintest {
namespace {

// Rows go into the fixture's database by plain SQL, and the list and constant classes then read
// them back, so what they return is checked against known data and not against their own writes.
// The helpers add the rows, and population() builds from them one set of taxpayers in which each
// oddity sits where a wrong filter would show it. A list reads the database when its query method
// is called, so the rows and the tax year must be in place before that. Two tests end by deleting
// the database file, and nothing after that point can count on stored data.
class ListsTest : public AdminFixture {
protected:
    // The values are bound in the column order of the statement, which is not the order of the
    // parameters: the short name goes in before the name and surname. tipoColumna fills the type
    // column of the taxpayer's own row, which the lists are expected to ignore in favour of the
    // per-year table.
    void taxpayer(qint64 id, int estado, const QString& rut, const QString& nombre, const QString& paterno,
                  const QString& corto, int tipoColumna = 1) {
        exec(
            "INSERT INTO ADM_NCONTRIB (ID_CONTRIB, ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, "
            "NC_ESTADO, NC_RUT, "
            "NC_NOMCORTO, NC_NOMBRE, NC_PATERNO, NC_MATERNO, NC_NOMFANTA, ID_REGION_POSTAL, "
            "ID_COMUNA_POSTAL) "
            "VALUES (?, ?, 0, 0, 0, ?, ?, ?, ?, ?, '', ?, 0, 0)",
            {id, tipoColumna, estado, rut, corto, nombre, paterno, QStringLiteral("Fantasía ") + corto});
    }
    // One row per year, so the same taxpayer and product may be linked more than once; the
    // duplicate key check in TaxpayerQueries depends on that.
    void link(qint64 id, qint64 prod, int anio) {
        exec("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (?, ?, ?)",
             {id, prod, anio});
    }
    void assign(qint64 user, qint64 id) {
        exec("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (?, ?, 1)",
             {user, id});
    }
    // No ID_CONST_CP is given: the database numbers the row itself.
    void constante(qint64 contrib, qint64 prod, const QString& nombre, const QString& valor,
                   const QString& tipo) {
        exec(
            "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
            "CONST_CP_TIPO) VALUES (?, ?, ?, ?, ?)",
            {contrib, prod, nombre, valor, tipo});
    }
    // Five taxpayers: 3 deleted, 40000 beyond 16 bits; the reserved 2589 of the seed rows.
    void population() {
        // The column says type 7 while the per-year table below says 4, so a list that read the
        // column would be caught.
        taxpayer(1, 1, "11111111-1", "Ana", "Pérez", "ANA PEREZ", 7);
        // The percent sign here and the underscore in B_OBRIEN are LIKE wildcards, and the
        // apostrophe in O'Brien would end an SQL literal; the searches must take them as plain
        // text.
        taxpayer(2, 1, "22222222-2", "Ñuño", "Álvarez", "NUNO 100%");
        taxpayer(3, 2, "33333333-3", "Borrada", "Díaz", "BORRADA");
        taxpayer(40000, 1, "5555555-5", "Beatriz", "O'Brien", "B_OBRIEN");
        taxpayer(4, 0, "4444444-4", "Carla", "Soto", "CARLA");
        // Made live, and linked and assigned below like the others, so that its reserved id is the
        // one reason left for the lists to leave it out.
        exec("UPDATE ADM_NCONTRIB SET NC_ESTADO = 1 WHERE ID_CONTRIB = 2589");
        for (qint64 id : {1, 2, 3, 40000, 2589}) link(id, 71, 2022);
        link(1, 60, 2021);
        // The second year of taxpayer 1 under product 71: a query with a year meets it once, a
        // query without one meets it twice.
        link(1, 71, 2021);
        for (qint64 id : {1, 2, 40000, 2589}) assign(1, id);
        assign(5, 1);
        // Taxpayer 1 has two types in 2022, where the first, 4, must win over 8, and a type of
        // 2021 that must not be taken.
        exec(
            "INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (4, 1, 2022), "
            "(8, 1, 2022), (2, 1, 2021), (6, 40000, 2022)");
        exec(
            "INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (3, 1, 2022), (NULL, 2, "
            "2022), "
            "(9, 40000, 2021)");
    }
};

// Keeps the order of the list, so comparing with the expected ids also checks the sorting.
QStringList listedIds(const ListContribuyente& l) {
    QStringList out;
    for (const Contribuyente& c : l) out << QString::number(c.ID_CONTRIB);
    return out;
}

TEST_F(ListsTest, TaxpayerQueries) {
    population();
    struct Case {
        const char* name;
        std::function<void(ListContribuyente&)> query;
        QStringList expected;
    };
    // The expected ids are in list order. By name it is Ana, Beatriz, Carla, Ñuño, so Ñ sorts
    // after the plain letters here. By RUT the order is that of text, not of numbers: 11111111-1
    // comes before 4444444-4, giving 1, 2, 4, 40000. State -1 drops the state filter, which lets
    // the deleted taxpayer 3 in but still not 2589.
    const std::vector<Case> cases = {
        {"all live, by name", [](auto& l) { l.Contribuyentes(); }, {"1", "40000", "4", "2"}},
        {"by RUT", [](auto& l) { l.Contribuyentes("*", "22222222-2", "RUT", "NC_RUT"); }, {"2"}},
        {"rut in lower case searches names",
         [](auto& l) { l.Contribuyentes("*", "22222222-2", "rut", "NC_RUT"); },
         {}},
        {"name search, non-ASCII", [](auto& l) { l.Contribuyentes("", "ñuñ", "", ""); }, {"2"}},
        {"surname search", [](auto& l) { l.Contribuyentes("", "o'b", "", ""); }, {"40000"}},
        {"% taken literally", [](auto& l) { l.Contribuyentes("", "%", "", ""); }, {}},
        {"blank condition",
         [](auto& l) { l.Contribuyentes("", "   ", "RUT", " NC_RUT "); },
         {"1", "2", "4", "40000"}},
        {"deleted", [](auto& l) { l.ContribuyentesEliminados(); }, {"3"}},
        {"by id, deleted too", [](auto& l) { l.ContribuyenteID(3); }, {"3"}},
        {"reserved id", [](auto& l) { l.ContribuyenteID(2589); }, {}},
        {"product, year, state", [](auto& l) { l.ContribuyenteProd(71, 2022, 1); }, {"1", "2", "40000"}},
        {"product, every state",
         [](auto& l) { l.ContribuyenteProd(71, 2022, -1); },
         {"1", "2", "3", "40000"}},
        {"product 0", [](auto& l) { l.ContribuyenteProd(0, 2022, 1); }, {}},
        {"product assigned to users",
         [](auto& l) { l.ContribuyenteProd2(71, 74, 75, 2022, 1); },
         {"1", "2", "40000"}},
        {"product2 with product 0", [](auto& l) { l.ContribuyenteProd2(0, 74, 75, 2022, 1); }, {}},
        {"user", [](auto& l) { l.ContribuyenteUsr(1, -1); }, {"1", "40000", "2"}},
        {"user, not assigned", [](auto& l) { l.ContribuyenteUsr_SinAsig(5); }, {"40000", "2"}},
        {"product and user", [](auto& l) { l.ContribuyenteProdUsr(71, 2022, 1); }, {"1", "2", "40000"}},
        {"product and user 0", [](auto& l) { l.ContribuyenteProdUsr(71, 2022, 0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list per case, so no item of an earlier query can count towards this one.
        ListContribuyente l;
        c.query(l);
        EXPECT_EQ(listedIds(l), c.expected);
    }
    // Taxpayers 1, 2, 4 and 40000: state 0 counts as live, while the deleted 3 and the reserved
    // 2589 do not count.
    EXPECT_EQ(ListContribuyente().Total_Contribuyentes(), 4);

    // Type and regime of the tax year, from the per-year tables (the first row), never the column.
    ListContribuyente l;
    l.Contribuyentes();
    // A text argument is the item's key, here the taxpayer's id, and not its position.
    EXPECT_EQ(l.Item("1")->ID_TIPOCONTRIB, 4);
    EXPECT_EQ(l.Item("1")->ID_TIPOREGIM, 3);
    // No row in the per-year table gives 0, although the column of this taxpayer holds the
    // helper's default, 1.
    EXPECT_EQ(l.Item("2")->ID_TIPOCONTRIB, 0);
    EXPECT_EQ(l.Item("2")->ID_TIPOREGIM, 0);  // Null
    EXPECT_EQ(l.Item("40000")->ID_TIPOCONTRIB, 6);
    EXPECT_EQ(l.Item("40000")->ID_TIPOREGIM, 0);  // only of 2021
    EXPECT_EQ(l.Item("40000")->NC_NOMFANTA, "Fantasía B_OBRIEN");
    EXPECT_EQ(l.Item("40000")->NC_PATERNO, "O'Brien");

    // A taxpayer linked in two years, listed without a year, stops the fill with the duplicate key.
    svc.expectMessage(platform::vbOK, admin::kClaveDuplicada);
    ListContribuyente dup;
    // Year 0 and state -1 filter nothing, so taxpayer 1 arrives for 2022 and again for 2021. The
    // copy added before the clash stays in the list.
    dup.ContribuyenteProd(71, 0, -1);
    EXPECT_FALSE(dup.Item("1") == nullptr);
}

TEST_F(ListsTest, QuickSearchWritesFormattedLinesAndTakesTheTextLiterally) {
    population();
    struct Lines {
        // Takes the place of the list control on a form: AddItem is what the search needs of it.
        QStringList items;
        void AddItem(const QString& s) { items << s; }
    };
    // The RUT is padded and dotted, 5555555-5 becoming 05.555.555-5, and the short name is filled
    // with blanks. The text 5555 matches the RUT as stored, since the dotted form never has four
    // fives in a row. A lone % or _ finds nothing even though two short names contain them, so a
    // match inside the name is not expected either.
    struct Case {
        QString bsq;
        QStringList expected;
    } cases[] = {
        {"",
         {"11.111.111-1ANA PEREZ                     ", "22.222.222-2NUNO 100%                     ",
          "05.555.555-5B_OBRIEN                      "}},
        {"nuno 100%", {"22.222.222-2NUNO 100%                     "}},
        {"5555", {"05.555.555-5B_OBRIEN                      "}},
        {"%", {}},
        {"_", {}},
    };
    for (const auto& c : cases) {
        Lines control;
        ListContribuyente l;
        l.ContribuyenteProd_Bsq(71, 2022, 1, c.bsq, control);
        // Both sides are sorted because the order of the lines is not what is being checked.
        control.items.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(control.items, expected) << c.bsq.toStdString();
        // The lines go straight to the control; the list itself stays empty.
        EXPECT_EQ(l.Count(), 0);
    }
}

TEST_F(ListsTest, LongListsReadTypeAndRegimeOfEveryItem) {
    // Every third taxpayer gets no type row, and the even ones get their regime in 2021 instead of
    // 2022. For i = 8 the type is 8 % 7 = 1 and the regime 0, its row being of 2021; for i = 9 the
    // type is 0 for want of a row and the regime 9 % 5 = 4.
    for (int i = 1; i <= 40; ++i) {
        taxpayer(100 + i, 1, QString::number(1000000 + i) + "-1", "N" + QString::number(100 + i), "", "");
        if (i % 3)
            exec(
                "INSERT INTO ADM_TIPOCONTRIB_NCONTRIB (ID_TIPOCONTRIB, ID_CONTRIB, RN_ANIO) VALUES (?, ?, "
                "2022)",
                {i % 7, 100 + i});
        exec("INSERT INTO ADM_REG_NCONTRIB (ID_TIPOREGIM, ID_CONTRIB, RN_ANIO) VALUES (?, ?, ?)",
             {i % 5, 100 + i, i % 2 ? 2022 : 2021});
    }
    ListContribuyente l;
    l.Contribuyentes();
    ASSERT_EQ(l.Count(), 40);
    for (const Contribuyente& c : l) {
        // The number is recovered from the id, so the check does not depend on the order of the
        // list.
        const int i = int(c.ID_CONTRIB - 100);
        EXPECT_EQ(c.ID_TIPOCONTRIB, i % 3 ? i % 7 : 0) << i;
        EXPECT_EQ(c.ID_TIPOREGIM, i % 2 ? i % 5 : 0) << i;
        // The same values through the item-by-item look-ups.
        EXPECT_EQ(l.TipoContribuyenteRela(c.ID_CONTRIB, 2022), c.ID_TIPOCONTRIB);
        EXPECT_EQ(l.Regimen(c.ID_CONTRIB, 2022), c.ID_TIPOREGIM);
    }
    // Before 2021 there is no type, before 2018 no regime.
    gAnioTributario = 2017;
    // Contribuyentes() takes no year, so the global one has to be changed before this fill.
    ListContribuyente old;
    old.Contribuyentes();
    for (const Contribuyente& c : old) EXPECT_EQ(c.ID_TIPOCONTRIB + c.ID_TIPOREGIM, 0);
}

TEST_F(ListsTest, ConstantsTypedByComoTipo) {
    // The comma is the decimal sign and the dot groups thousands. Halves round to the even
    // neighbour: 2,5 gives 2 and 3,5 gives 4. Whole numbers reach past 32 bits, but one too long
    // for 64 is a conversion error. Type words are matched in capitals, so integer in lower case
    // is an unknown type.
    struct Case {
        const char* tipo;
        const char* valor;
        QVariant expected;  // invalid: conversion error
    } cases[] = {{"INTEGER", "12", qlonglong(12)},
                 {"INTEGER", "2,5", qlonglong(2)},
                 {"INTEGER", "3,5", qlonglong(4)},
                 {"INTEGER", "40000", qlonglong(40000)},  // ids past 16 bits
                 {"INTEGER", "5000000000", qlonglong(5000000000)},
                 {"INTEGER", "99999999999999999999999", QVariant()},
                 {"INTEGER", "abc", QVariant()},
                 {"STRING", "Terminado", "Terminado"},
                 {"DOUBLE", "1.234,5", 1234.5},
                 {"DOUBLE", "x", QVariant()},
                 {"DATE", "31/12/2021", QDateTime(QDate(2021, 12, 31), QTime(0, 0))},
                 {"integer", "12", QString()},
                 {"", "12", QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.valor);
        Constante_CP k;
        k.Const_CP_Tipo = c.tipo;
        k.Const_CP_Valor = c.valor;
        bool ok = false;
        const QVariant v = k.ComoTipo(&ok);
        // An unknown type is no error: a QVariant holding an empty QString is still valid, so ok
        // is expected true there and false just for the invalid ones.
        EXPECT_EQ(ok, c.expected.isValid());
        EXPECT_EQ(v, c.expected);
    }
}

TEST_F(ListsTest, ConstantsOfATaxpayerAndProduct) {
    constante(50, 71, "ESTADO", "TERMINADO", "STRING");
    constante(50, 0, "IGC_ESP", "1", "INTEGER");
    constante(50, 0, "ESTADO", "IMPRESO", "STRING");  // the same name under product 0
    constante(50, 71, "REPRESENTANTE", "4", "INTEGER");
    constante(50, 74, "MESINI_ACT", "3", "INTEGER");
    constante(51, 0, "IGC_ESP", "0", "INTEGER");

    // Constants under product 0 hold for the other products too, unless the product has its own of
    // the same name. For 71 its own ESTADO, TERMINADO, hides IMPRESO; 74 has none and shows
    // IMPRESO. Taxpayer 0 and a negative product answer false with an empty list.
    struct Case {
        qint64 contrib, prod;
        bool result;
        QStringList expected;  // name=value|product, in name order
    } cases[] = {{50, 71, true, {"ESTADO=TERMINADO|71", "IGC_ESP=1|0", "REPRESENTANTE=4|71"}},
                 {50, 0, true, {"ESTADO=IMPRESO|0", "IGC_ESP=1|0"}},
                 {50, 74, true, {"ESTADO=IMPRESO|0", "IGC_ESP=1|0", "MESINI_ACT=3|74"}},
                 {0, 71, false, {}},
                 {50, -1, false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contrib * 100 + c.prod);
        ListConstante_CP l;
        EXPECT_EQ(l.Constantes_Contrib_Prod(c.contrib, c.prod), c.result);
        QStringList got;
        for (const Constante_CP& k : l)
            got << k.CONST_CP_NOMBRE + "=" + k.Const_CP_Valor + "|" + QString::number(k.ID_PROD);
        EXPECT_EQ(got, c.expected);
    }
    ListConstante_CP l;
    l.Constantes_Contrib_Prod(50, 71);
    ASSERT_NE(l.Item("REPRESENTANTE"), nullptr);
    EXPECT_EQ(l.Item("REPRESENTANTE")->ComoTipo().toInt(), 4);
    // A number is a position counted from 1: IGC_ESP follows ESTADO in name order.
    EXPECT_EQ(l.Item(2)->CONST_CP_NOMBRE, "IGC_ESP");
    EXPECT_EQ(l.Item("NADA"), nullptr);

    // The second argument is the constant's name, and no product is asked for: MESINI_ACT is found
    // under 74 and IGC_ESP under 0.
    EXPECT_TRUE(ListConstante_CP().Constantes_Contri_Tipo(50, "MESINI_ACT"));
    EXPECT_TRUE(ListConstante_CP().Constantes_Contri_Tipo(50, "IGC_ESP"));
    EXPECT_FALSE(ListConstante_CP().Constantes_Contri_Tipo(51, "ESTADO"));

    exec(
        "INSERT INTO \"ADM_CTRL_CIERRE_AÑO\" (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, ANIO) "
        "VALUES "
        "(50, 71, 'CIERRE', 'x', 2022), (50, 71, 'ABIERTO', 'y', 2022), (50, 71, 'OTRO', 'z', 2021)");
    ListConstante_CP cierre;
    EXPECT_TRUE(cierre.Constantes_Contrib_Prod2(50, 71, 2022));
    ASSERT_EQ(cierre.Count(), 2);
    EXPECT_EQ(cierre.Item(1)->CONST_CP_NOMBRE, "ABIERTO");
    // The insert above gives no type, and "0" is no type word ComoTipo knows, hence the empty text
    // below although a value is stored.
    EXPECT_EQ(cierre.Item(1)->Const_CP_Tipo, "0");
    EXPECT_EQ(cierre.Item(1)->ComoTipo(), QVariant(QString()));

    // A failing query shows nothing and answers false.
    ASSERT_TRUE(QFile::remove(dbPath()));
    ListConstante_CP failed;
    EXPECT_FALSE(failed.Constantes_Contrib_Prod(50, 71));
    EXPECT_TRUE(svc.messages().empty());
}

TEST_F(ListsTest, ConstantWrites) {
    auto stored = [this] {
        // Ordered by the row's own number, so the rows come in the order they were inserted.
        return rows(
            "SELECT ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO "
            "FROM ADM_CONSTANTE_CONTRIB_PROD ORDER BY ID_CONST_CP");
    };
    Constante_CP k;
    // Actualizar finds its row by taxpayer, product and name: the first call inserts it, the
    // second changes its value alone, and the apostrophe must come through whole.
    EXPECT_TRUE(k.Actualizar(60, 71, "ESTADO", "EN PROCESO", "STRING"));
    EXPECT_TRUE(k.Actualizar(60, 71, "ESTADO", "d'Terminado", "INTEGER"));  // the type word stays
    EXPECT_TRUE(k.Actualizar(60, 0, "ESTADO", "X", "STRING"));              // product 0 is another row
    EXPECT_EQ(stored(), (QStringList{"60|71|ESTADO|d'Terminado|STRING", "60|0|ESTADO|X|STRING"}));
    EXPECT_EQ(k.ID_CONST_CP, 0);  // the record is not touched

    Constante_CP e;
    // Product 0 has an ESTADO of its own by now, X, which must not be the one read.
    ASSERT_TRUE(e.TraerESTADO(60, 71));
    EXPECT_EQ(e.Const_CP_Valor, "d'Terminado");

    Constante_CP g;
    g.ID_CONTRIB = 61;
    g.ID_PROD = 71;
    g.CONST_CP_NOMBRE = "estado";
    g.Const_CP_Valor = "1";
    g.Const_CP_Tipo = "string";
    // With its id still 0 the record is inserted and takes the number of the new row; that number
    // makes the next Guardar an update of the same row.
    ASSERT_TRUE(g.Guardar());
    EXPECT_EQ(
        g.ID_CONST_CP,
        scalar("SELECT ID_CONST_CP FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 61").toLongLong());
    EXPECT_EQ(g.CONST_CP_NOMBRE, "estado");  // inserted unchanged
    g.Const_CP_Valor = "2";
    ASSERT_TRUE(g.Guardar());
    EXPECT_EQ(g.CONST_CP_NOMBRE, "ESTADO");  // the update writes capitals
    EXPECT_EQ(g.Const_CP_Tipo, "STRING");

    Constante_CP t;
    t.ID_CONST_CP = 9999;
    t.CONST_CP_NOMBRE = "igual";
    // An id with no row answers false and leaves the fields as they were.
    EXPECT_FALSE(t.Traer());
    EXPECT_EQ(t.CONST_CP_NOMBRE, "igual");
    ASSERT_TRUE(QFile::remove(dbPath()));
    EXPECT_FALSE(Constante_CP().Traer());  // id 0: no database access, no message
}

}  // namespace
}  // namespace admintest
