// The identification page on an administration fixture (RUTs, representative, activity, reloads),
// and the taxpayer lookups by RUT.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

#include "admin/Actividad.h"
#include "admin/console/Consola.h"
#include "pages/Form22_9.h"
#include "pages/PaginasFixture.h"
#include "platform/db/Db.h"
#include "store/Global.h"
#include "support/GridDriver.h"
#include "transfer/BusquedasTraspaso.h"

namespace {

// Fills an administration database with a taxpayer, loads the identification page over it and
// compares the text of its boxes. The helpers write by SQL on a connection of their own, so an
// open page learns nothing of a change until it is made to reload. gIdContribuyente and
// gIdProducto are the shared state that selects whose data is shown, and they must be set before
// the page is filled. Most tests fill it by calling TvForm22_9_V2 directly; the first display test
// goes through activation, a background click and the button instead. The last test needs no page
// and checks the lookups by RUT.
class Identification : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        // The INSERT in representante() writes the same 71 as its ID_PROD, so the two must change
        // together.
        gIdProducto = 71;
    }
    // An ASSERT that fails in here ends only this helper: the test is marked failed but its next
    // lines still run. A statement that touches no row is accepted, since just a negative result
    // counts as failure.
    void exec(const QString& sql, const QVariantList& valores) {
        platform::db::Connection cn;
        ASSERT_TRUE(cn.open(f22.env.root() + "/PAR/BD_QN_ADMIN.mdb"));
        ASSERT_GE(cn.execute(sql, valores), 0);
    }
    // The constant is kept as text even though its type column says INTEGER, which is why the
    // value is passed as a string.
    void representante(qint64 id, const QString& valor) {
        exec(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                            "CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, 71, 'REPRESENTANTE', ?, 'INTEGER')"),
             {id, valor});
    }
    // Alters the stored row without telling any page, which lets a test distinguish a reload from
    // text left on screen.
    void contador(qint64 id, const QString& rut) {
        exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_RUTCONT = ? WHERE ID_CONTRIB = ?"), {rut, id});
    }
};

TEST_F(Identification, RutsAsShown) {
    struct Case {
        const char* guardado;
        const char* mostrado;
    };
    // The number before the dash is filled with zeros to eight digits and then grouped: 1234567-8
    // becomes 01.234.567-8, while 12345678-K only gains its dots.
    for (const Case& c : {Case{"12345678-K", "12.345.678-K"}, Case{"1234567-8", "01.234.567-8"}}) {
        SCOPED_TRACE(c.guardado);
        EXPECT_EQ(Form22_9::rutMostrado(QString::fromLatin1(c.guardado)), c.mostrado);
    }
}

TEST_F(Identification, ShowsTheTaxpayerAndReloads) {
    const qint64 id = abrirContribuyente(QStringLiteral("12345678-5"), 1, 0);
    contador(id, QStringLiteral("1234567-8"));
    Form22_9 p;
    p.Load();
    EXPECT_EQ(p.caja("NC_PATERNO").Text(), "");  // filled on activation
    p.Form_Activate();
    EXPECT_EQ(p.caja("NC_NOMBRE").Text(), "Juan");
    EXPECT_EQ(p.caja("NC_RUTCONT").Text(), "01.234.567-8");
    EXPECT_EQ(p.caja("NC_RUTREP").Text(), "");
    EXPECT_TRUE(p.caja("NC_NOMBRE").Locked());
    // A change made elsewhere shows after a click on the background, and not on a redraw request.
    contador(id, QStringLiteral(" "));
    p.ReCa_Change();
    EXPECT_EQ(p.caja("NC_RUTCONT").Text(), "01.234.567-8");
    p.Form_MouseUp();
    // The stored single blank is shown as an empty box, so this passes only if the page has read
    // the row again.
    EXPECT_EQ(p.caja("NC_RUTCONT").Text(), "");
    // "Actualizar" reloads the page even when the console cannot be started.
    contador(id, QStringLiteral("12345678-K"));
    // The answer is queued before the click because the message comes up while the click is still
    // being handled.
    svc.expectMessage(platform::vbOK, "No se encontró el archivo QNAdmCtr22EXT.EXE");
    testsupport::FormDriver d(p);
    d.click(*p.btnActualizar);
    EXPECT_EQ(p.caja("NC_RUTCONT").Text(), "12.345.678-K");
}

// Every caption, box and the button stand apart on the page: none covers another (the button below the
// representative's name, not over its foot).
TEST_F(Identification, NoControlCoversAnother) {
    abrirContribuyente(QStringLiteral("12345678-5"), 1, 0);
    Form22_9 p;
    p.Load();
    QList<QWidget*> controles;
    // Only direct children are taken: their geometry is in the page's own coordinates, as the
    // overlap and containment checks below need. isHidden() tells of a control hidden by itself,
    // whether or not the page is on screen.
    for (QWidget* w : p.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w)) &&
            !w->isHidden())
            controles << w;
    // Without this floor the checks below would pass on an empty list.
    ASSERT_GT(controles.size(), 40);
    // A caption without an object name is reported by its text, so that a failure says which label
    // is meant.
    const auto nombre = [](QWidget* w) {
        auto* l = qobject_cast<QLabel*>(w);
        return w->objectName().isEmpty() && l ? l->text() : w->objectName();
    };
    EXPECT_EQ(testsupport::controlesQueSeTapan(controles, nombre).toStdString(), "");
    // The page holds them all.
    for (QWidget* w : controles)
        EXPECT_TRUE(p.rect().contains(w->geometry())) << w->objectName().toStdString();
}

// The constant decides first and the link second. The first two cases have a linked representative
// and still show nothing, because the constant is absent or 0. With the constant at 1 and nobody
// linked, the RUT is shown as zeros and the name as the two blanks that join its three empty
// parts.
TEST_F(Identification, RepresentativeByTheConstant) {
    struct Case {
        const char* name;
        const char* constante;  // nullptr: none
        bool vinculado;
        const char* rut;
        const char* nombre;
    };
    const Case cases[] = {
        {"no constant", nullptr, true, "", ""},
        {"constant 0", "0", true, "", ""},
        {"constant 1, linked", "1", true, "09.876.543-2", "Ana Rojas Díaz"},
        {"constant 1, none linked", "1", false, "00.000.000-0", "  "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both %1 take the same number, giving 30000001-1, then 30000002-2. A new taxpayer for
        // each case keeps the constant and link of the one before out of it.
        const qint64 id = abrirContribuyente(QStringLiteral("3000000%1-%1").arg(++n), 1, 0);
        if (c.constante) representante(id, QString::fromLatin1(c.constante));
        if (c.vinculado) {
            // Ids 101, 102 and so on keep the representatives of the cases apart, although they
            // share one RUT.
            exec(QStringLiteral(
                     "INSERT INTO ADM_REP_LEGAL (ID_REP, REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, "
                     "REP_ESTADO) VALUES (?, '9876543-2', 'Ana', 'Rojas', 'Díaz', 1)"),
                 {100 + n});
            exec(QStringLiteral("INSERT INTO ADM_REP_CONTRIB_LEGAL (ID_REP, ID_CONTRIB, REP_ESTADO, ANIO) "
                                "VALUES (?, ?, 1, 2022)"),
                 {100 + n, id});
        }
        Form22_9 p;
        p.Load();
        p.TvForm22_9_V2();
        EXPECT_EQ(p.caja("NC_RUTREP").Text(), c.rut);
        EXPECT_EQ(p.caja("NC_NOMREP").Text(), c.nombre);
    }
}

// The representative the administration console sets, changes and removes is the one the page shows.
TEST_F(Identification, RepresentativeTheConsoleSets) {
    // One taxpayer serves all the cases, and each starts from what the one before left, so their
    // order is part of the test: set, rename, replace, remove.
    const qint64 id = abrirContribuyente(QStringLiteral("76123456-0"), 4, 1);
    struct Case {
        const char* name;
        QStringList args;
        const char* rut;
        const char* nombre;
    };
    // The console takes the RUT with or without dots. "Luis Mora " ends in a blank because no
    // maternal name was given and the joining blank remains.
    const Case cases[] = {
        {"set",
         {"--set-representative", "--rut", "76.123.456-0", "--rut-representante", "12.345.678-5", "--nombre",
          "Ana María", "--paterno", "Rojas", "--materno", "Vidal"},
         "12.345.678-5",
         "Ana María Rojas Vidal"},
        {"names changed",
         {"--set-representative", "--rut", "76.123.456-0", "--rut-representante", "12345678-5", "--nombre",
          "Ana", "--paterno", "Rojas", "--materno", "Díaz"},
         "12.345.678-5",
         "Ana Rojas Díaz"},
        {"another one",
         {"--set-representative", "--rut", "76.123.456-0", "--rut-representante", "1.234.567-4", "--nombre",
          "Luis", "--paterno", "Mora"},
         "01.234.567-4",
         "Luis Mora "},
        {"removed", {"--remove-representative", "--rut", "76.123.456-0"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString out, err;
        QTextStream o(&out), e(&err);
        // The stream is flushed inside the failure message because its buffered text reaches err
        // only then.
        ASSERT_EQ(admin::console::ejecutar(c.args, o, e), 0) << (e.flush(), err.toStdString());
        // Set again for each case, so the page reads this taxpayer whatever the console run left
        // in the global.
        gIdContribuyente = id;
        Form22_9 p;
        p.Load();
        p.TvForm22_9_V2();
        EXPECT_EQ(p.caja("NC_RUTREP").Text(), c.rut);
        EXPECT_EQ(p.caja("NC_NOMREP").Text(), QString::fromUtf8(c.nombre));
    }
}

TEST_F(Identification, ActivityCodeAndDescription) {
    struct Case {
        const char* codigo;
        const char* activ;
    };
    // The code takes eight places before the description: 123456 is followed by two blanks, and
    // 123456789 loses its last digit. The separate code box shows it whole.
    const Case cases[] = {
        {"123456", "123456  Cultivo"},
        {"123456789", "12345678Cultivo"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        actividad a;
        a.ACT_CODIGO = QString::fromLatin1(c.codigo);
        a.ACT_ANIO = 2022;
        a.ACT_DESCRIPCION = QStringLiteral("Cultivo");
        a.ACT_ESTADO = 1;
        // The activity has to be stored before ActividadPorCodigo can find its id by code and
        // year.
        ASSERT_TRUE(a.GuardarActividad());
        const qint64 id = abrirContribuyente(QStringLiteral("4000000%1-%1").arg(++n), 1, 0);
        Contribuyente k;
        k.ID_CONTRIB = id;
        // The record is read for the year before it is saved, so that only its activity differs
        // from what was stored.
        ASSERT_TRUE(k.TraerXAnio(2022));
        k.ID_ACTIV = ListActividad().ActividadPorCodigo(a.ACT_CODIGO, 2022);
        k.GuardarRelacionesAnio(2022);
        Form22_9 p;
        p.Load();
        p.TvForm22_9_V2();
        EXPECT_EQ(p.caja("NC_ACTIV").Text(), c.activ);
        EXPECT_EQ(p.caja("NC_COD_ACTIV").Text(), c.codigo);
    }
    // No taxpayer: every box empty but the activity's six blanks.
    gIdContribuyente = 0;
    Form22_9 p;
    p.Load();
    p.TvForm22_9_V2();
    EXPECT_EQ(p.caja("NC_ACTIV").Text(), "      ");
    EXPECT_EQ(p.caja("NC_PATERNO").Text(), "");
}

// A row holding what a record's own reading refuses is read record by record, with that reading's
// message: a taxpayer whose own record cannot be read shows empty boxes (the opening clears its header
// then), a row it names that cannot be read leaves that row's boxes empty.
TEST_F(Identification, ValuesARecordRefusesAreReadRecordByRecord) {
    svc.answerAllMessages(platform::vbOK);
    struct Case {
        const char* name;
        const char* sql;  // run with the taxpayer's id
        const char* nombre;
        const char* activ;
    };
    const Case cases[] = {
        {"the activity of the year Null",
         "UPDATE ADM_ACTIVIDAD_CONTRIB SET ID_ACTIV = NULL WHERE ID_CONTRIB = ?", "", "      "},
        {"the activity's year Null",
         "UPDATE ADM_ACTIVIDAD SET ACT_ANIO = NULL WHERE ID_ACTIV IN (SELECT ID_ACTIV FROM "
         "ADM_ACTIVIDAD_CONTRIB WHERE ID_CONTRIB = ?)",
         "Juan", "      "},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        actividad a;
        // Each case has its own activity, 123451 and then 123452, so damage done to one cannot
        // reach the other.
        a.ACT_CODIGO = QStringLiteral("12345%1").arg(++n);
        a.ACT_ANIO = 2022;
        a.ACT_DESCRIPCION = QStringLiteral("Cultivo");
        a.ACT_ESTADO = 1;
        ASSERT_TRUE(a.GuardarActividad());
        const qint64 id = abrirContribuyente(QStringLiteral("5000000%1-%1").arg(n), 1, 0);
        Contribuyente k;
        k.ID_CONTRIB = id;
        ASSERT_TRUE(k.TraerXAnio(2022));
        k.ID_ACTIV = ListActividad().ActividadPorCodigo(a.ACT_CODIGO, 2022);
        k.GuardarRelacionesAnio(2022);
        // The Null goes in last: the activity is looked up by code and year above, and a row
        // without a year would not match 2022.
        exec(QString::fromUtf8(c.sql), {id});
        Form22_9 p;
        p.Load();
        // Loading may have shown messages of its own; only those that come after this count are
        // compared.
        const qsizetype antes = svc.messageTexts().size();
        p.TvForm22_9_V2();
        // The whole list is compared, so the message must come exactly once, not once for each box
        // left empty.
        EXPECT_EQ(svc.messageTexts().mid(antes), QStringList{QStringLiteral("Uso no válido de Null")});
        EXPECT_EQ(p.caja("NC_NOMBRE").Text(), c.nombre);
        EXPECT_EQ(p.caja("NC_ACTIV").Text(), c.activ);
        EXPECT_EQ(p.caja("NC_COD_ACTIV").Text(), "");
    }
}

TEST_F(Identification, TaxpayerLookupsByRut) {
    const qint64 id = abrirContribuyente(QStringLiteral("12345678-5"), 2, 0);
    EXPECT_EQ(IdContribuyentePorRut(QStringLiteral("12.345.678-5")), id);
    EXPECT_EQ(IdContribuyentePorRut(QStringLiteral("12345678-5")), id);
    EXPECT_EQ(ContribuyentePorRut(QStringLiteral("12.345.678-5")).ID_TIPOCONTRIB, 2);
    EXPECT_EQ(IdContribuyentePorRut(QStringLiteral("1-9")), 0);
    // Two live rows with the same RUT: the last in RUT order wins; a deleted one is not looked at.
    const qint64 segundo = abrirContribuyente(QStringLiteral("22222222-2"), 1, 0);
    const qint64 borrado = abrirContribuyente(QStringLiteral("33333333-3"), 1, 0);
    // The RUT is copied by SQL onto two taxpayers opened under other numbers, which leaves three
    // rows holding it.
    exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_RUT = '12345678-5' WHERE ID_CONTRIB IN (?, ?)"),
         {segundo, borrado});
    exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_ESTADO = 2 WHERE ID_CONTRIB = ?"), {borrado});
    // With a higher id for the second row, finding it below cannot be mistaken for finding the
    // first.
    ASSERT_GT(segundo, id);
    EXPECT_EQ(IdContribuyentePorRut(QStringLiteral("12.345.678-5")), segundo);
    // An unknown RUT gives a record with id 0, matching the 0 of the id lookup.
    EXPECT_EQ(ContribuyentePorRut(QStringLiteral("1-9")).ID_CONTRIB, 0);
    struct Case {
        short tipo;
        const char* letra;
    };
    // Type 3 has no letter although it lies within the range; 0, -1 and 10 try the values just
    // outside 1 to 9.
    const Case cases[] = {{1, "O"}, {2, "A"}, {3, ""},  {4, "C"}, {5, "C"}, {6, "O"},
                          {7, "I"}, {8, "O"}, {9, "O"}, {0, ""},  {-1, ""}, {10, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(LetraTipoContribuyente(c.tipo), c.letra);
    }
}

}  // namespace
