// The selection lists of the taxpayer dialog: the limit of 50 and its notice, the display rows and
// their status, the quick search (RUT with or without dots, short name, text taken literally), the
// whole list, and who is listed.
#include "TaxpayersFixture.h"
#include "admin/AdminData.h"
#include "admin/QN_Glob.h"
#include "common/BtnZK.h"
#include "platform/forms/Controls.h"

using namespace taxtest;

namespace {

struct ListsTest : TaxpayersFixture {
    QStringList rowsOf(const platform::forms::ListBox& l) {
        QStringList out;
        for (int i = 0; i < l.ListCount(); ++i) out << l.List(i);
        return out;
    }
};

TEST_F(ListsTest, FirstFillingStopsAtFiftyAndShowsTheNotice) {
    struct Case {
        int taxpayers;
        int rows;
        bool notice;
    } cases[] = {{50, 50, false}, {51, 50, true}, {3, 3, false}};
    for (const Case& c : cases) {
        exec("DELETE FROM ADM_PROD_POR_NCONTRIB");
        addMany(c.taxpayers);
        FrmContrib f;
        f.Load();
        EXPECT_EQ(f.List1->ListCount(), c.rows) << c.taxpayers;
        EXPECT_EQ(f.List2->ListCount(), c.rows) << c.taxpayers;
        EXPECT_EQ(!f.LblMsg->isHidden(), c.notice) << c.taxpayers;
        EXPECT_EQ(!f.Command1->isHidden(), c.notice) << c.taxpayers;
        EXPECT_EQ(f.List1->ListIndex(), 0);  // nothing open: the first row is selected
        exec("DELETE FROM ADM_NCONTRIB WHERE ID_CONTRIB <> 2589");
    }
}

TEST_F(ListsTest, RowsShowNameRutAndStatus) {
    const qint64 a = addTaxpayer("1234567-8", "COMERCIAL LOS ANDES LIMITADA Y COMPAÑIA");  // cut to 30
    const qint64 b = addTaxpayer("12345678-5", "JUAN");
    const qint64 c = addTaxpayer("22222222-2", "PEDRO");
    setEstado(b, kProducto, "TERMINADO");
    setEstado(c, 0, "IMPRESO");
    setEstado(c, kProducto, "Terminado");  // the product's own value wins over product 0's
    FrmContrib f;
    f.Load();
    ASSERT_EQ(f.List1->ListCount(), 3);
    EXPECT_EQ(rowsOf(*f.List1),
              (QStringList{"COMERCIAL LOS ANDES LIMITADA Y01.234.567-8       En Proceso\t",
                           "JUAN                          12.345.678-5       TERMINADO\t",
                           "PEDRO                         22.222.222-2       Terminado\t"}));
    EXPECT_EQ(rowsOf(*f.List2), (QStringList{"01.234.567-8", "12.345.678-5", "22.222.222-2"}));
    EXPECT_EQ(f.List1->ItemData(0), a);
    EXPECT_EQ(f.List2->ItemData(1), b);
    // One taxpayer at a time gives the same status as the list.
    EXPECT_EQ(EstadoContribuyente(a), "En Proceso\t");
    EXPECT_EQ(EstadoContribuyente(b), "TERMINADO\t");
    EXPECT_EQ(EstadoContribuyente(c), "Terminado\t");
}

TEST_F(ListsTest, OnlyActiveTaxpayersOfTheProductYearAndUser) {
    addTaxpayer("11111111-1", "ACTIVO");
    addTaxpayer("33333333-3", "ELIMINADO", 2);
    addTaxpayer("44444444-4", "OTRO PRODUCTO", 1, 74);
    addTaxpayer("55555555-5", "OTRO AÑO", 1, kProducto, 2021);
    exec("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES (2589, 71, 2022)");
    exec(
        "UPDATE ADM_NCONTRIB SET NC_ESTADO = 1, NC_RUT = '66666666-6', NC_NOMCORTO = 'RESERVADO' WHERE "
        "ID_CONTRIB = 2589");
    {
        FrmContrib f;
        f.Load();
        ASSERT_EQ(f.List1->ListCount(), 1);
        EXPECT_TRUE(f.List1->List(0).startsWith("ACTIVO"));
    }
    // A logged-in user sees only the taxpayers assigned to him.
    const qint64 mio = addTaxpayer("77777777-7", "ASIGNADO");
    exec("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (5, ?, 5)", {mio});
    gLoginUsuario = "pedro";
    gIdUsuario = 5;
    FrmContrib f;
    f.Load();
    ASSERT_EQ(f.List1->ListCount(), 1);
    EXPECT_TRUE(f.List1->List(0).startsWith("ASIGNADO"));
}

TEST_F(ListsTest, NoTaxpayerBeepsAndWarns) {
    svc.expectMessage(platform::vbOK,
                      "No hay Contribuyentes asignados a este Usuario. Use el Administrador para hacerlo.");
    FrmContrib f;
    f.Load();
    EXPECT_EQ(f.List1->ListCount(), 0);
    EXPECT_EQ(svc.beeps(), 1);
    EXPECT_EQ(svc.messages().at(0).icon(), platform::vbExclamation);
}

TEST_F(ListsTest, QuickSearchByRutPrefixOrAnyPartOfTheShortName) {
    addTaxpayer("12345678-5", "ALFA");
    addTaxpayer("12349999-1", "BETA");
    addTaxpayer("45123456-7", "ALMACEN 12.3");
    addTaxpayer("9876543-2", "O'HIGGINS");
    addTaxpayer("8765432-1", "50% DESCUENTO");
    addTaxpayer("8765431-1", "50X DESCUENTO");
    addTaxpayer("8765430-1", "A_B");
    addTaxpayer("8765429-1", "AXB");
    FrmContrib f;
    f.Load();
    struct Case {
        QString typed;
        QStringList ruts;  // List2, in RUT order
    } cases[] = {
        {"12.345", {"12.345.678-5"}},  // dots removed: RUTs beginning with 12345
        {"1234", {"12.345.678-5", "12.349.999-1"}},
        {"al", {"45.123.456-7", "12.345.678-5"}},  // short names, without regard to case
        {"o'h", {"09.876.543-2"}},                 // a quote is a character like any other
        {"'", {"09.876.543-2"}},
        {"' OR ''='", {}},
        {"higgins", {"09.876.543-2"}},  // any part of the short name: a surname
        {"descuento", {"08.765.431-1", "08.765.432-1"}},
        {"50%", {"08.765.432-1"}},  // % and _ are literal
        {"a_", {"08.765.430-1"}},
        {"zz", {}},
    };
    for (const Case& c : cases) {
        svc.clearRecord();
        f.txtRut->setText(c.typed);  // Change runs the search
        QStringList got = rowsOf(*f.List2);
        QStringList want = c.ruts;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.typed.toStdString();
        EXPECT_EQ(f.List1->ListCount(), c.ruts.size());
        EXPECT_EQ(f.List1->ListIndex(), c.ruts.size() == 1 ? 0 : -1)
            << "one row left is chosen, several none";
        EXPECT_EQ(f.mFilaActual, -1);
        EXPECT_EQ(svc.beeps(), c.ruts.isEmpty() ? 1 : 0) << c.typed.toStdString();
        EXPECT_TRUE(svc.messages().empty()) << c.typed.toStdString();
    }
}

TEST_F(ListsTest, SearchNoticeFollowsTheCount) {
    addMany(60);
    FrmContrib f;
    f.Load();
    // Without a login the button follows the count; the notice is hidden once rows were found.
    f.txtRut->setText("1000");
    EXPECT_EQ(f.List1->ListCount(), 50);
    EXPECT_FALSE(f.Command1->isHidden());
    EXPECT_TRUE(f.LblMsg->isHidden());
    f.txtRut->setText("1000005");
    EXPECT_EQ(f.List1->ListCount(), 10);  // 10000050 .. 10000059
    EXPECT_TRUE(f.Command1->isHidden());

    // With a login both follow the count.
    exec(
        "INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) "
        "SELECT 5, ID_CONTRIB, 5 FROM ADM_NCONTRIB WHERE ID_CONTRIB <> 2589");
    gLoginUsuario = "pedro";
    gIdUsuario = 5;
    f.txtRut->setText("10");
    EXPECT_EQ(f.List1->ListCount(), 50);
    EXPECT_FALSE(f.LblMsg->isHidden());
    EXPECT_FALSE(f.Command1->isHidden());
}

TEST_F(ListsTest, VerTodosListsEveryTaxpayerAfterConfirmation) {
    addMany(75);
    FrmContrib f;
    f.Load();
    ASSERT_EQ(f.List1->ListCount(), 50);
    svc.expectMessage(platform::vbNo, "Esta operación puede demorar. ¿Esta seguro de continuar?");
    f.Command1_Click();
    EXPECT_EQ(f.List1->ListCount(), 50);
    EXPECT_FALSE(f.Command1->isHidden());
    svc.expectMessage(platform::vbYes, "Esta operación puede demorar.");
    f.Command1_Click();
    EXPECT_EQ(f.List1->ListCount(), 75);
    EXPECT_EQ(f.List2->ListCount(), 75);
    EXPECT_TRUE(f.Command1->isHidden());
    EXPECT_TRUE(f.LblMsg->isHidden());
    EXPECT_EQ(f.List1->ListIndex(), -1);
    EXPECT_EQ(f.mFilaActual, -1);
    EXPECT_EQ(svc.messages().at(1).buttons(), platform::vbYesNo);
}

// A long whole list asks for its rows and their statuses in two statements however many rows it
// holds (each a round trip on a server), and every row, the last ones too, shows its status as the
// short list does: the product's own value before product 0's, the default where there is none.
TEST_F(ListsTest, VerTodosAsksForTheStatusesOnceHoweverLongTheList) {
    addMany(620);
    const auto id = [this](int i) {
        return scalar(QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = ?"),
                      {QStringLiteral("%1-1").arg(10000000 + i)})
            .toLongLong();
    };
    setEstado(id(3), kProducto, "TERMINADO");
    setEstado(id(555), 0, "IMPRESO");
    setEstado(id(555), kProducto, "Terminado");
    setEstado(id(600), 0, "IMPRESO");
    setEstado(id(610), 74, "TERMINADO");  // another product's
    FrmContrib f;
    f.Load();
    long sentencias = 0;
    admin::observarSentencias([&](const platform::db::StatementRun&) { ++sentencias; });
    svc.expectMessage(platform::vbYes, "Esta operación puede demorar.");
    f.Command1_Click();
    admin::observarSentencias({});
    ASSERT_EQ(f.List1->ListCount(), 620);
    EXPECT_EQ(sentencias, 2);
    const struct {
        int fila;
        const char* estado;
    } casos[] = {{3, "TERMINADO\t"}, {4, "En Proceso\t"}, {555, "Terminado\t"},
                 {600, "IMPRESO\t"}, {610, "En Proceso\t"}, {620, "En Proceso\t"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        const QString fila = f.List1->List(c.fila - 1);
        EXPECT_EQ(f.List1->ItemData(c.fila - 1), id(c.fila));
        EXPECT_EQ(fila.mid(49), QString::fromUtf8(c.estado));
        EXPECT_EQ(EstadoContribuyente(id(c.fila)), QString::fromUtf8(c.estado));
    }
}

TEST_F(ListsTest, LeeValorIniCutsAt99Characters) {
    const QString ini = env.root() + "/CONFIG/prueba.ini";
    ASSERT_TRUE(testsupport::writeFile(ini, "[S]\r\nCorta=hola\r\nLarga=" + QByteArray(150, 'x') + "\r\n"));
    EXPECT_EQ(LeeValorIni(ini, "S", "Corta").toString(), "hola");
    EXPECT_EQ(LeeValorIni(ini, "S", "Larga").toString(), QString(99, u'x'));
    EXPECT_EQ(LeeValorIni(ini, "S", "Falta").toString(), "");
}

}  // namespace
