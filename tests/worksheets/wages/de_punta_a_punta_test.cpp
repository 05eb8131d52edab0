// From the pages as a user goes: page 1, line 12, into the wages summary and a new certificate,
// back to the page; page 3, code 162, the credit of the wages line.
#include <gtest/gtest.h>

#include "SueldosFixture.h"
#include "admin/AdminDatabase.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_3_2018.h"
#include "worksheets/wages/Dbx029.h"
#include "worksheets/wages/Dbx030.h"
#include "worksheets/wages/HojasCreditoSueldos.h"

namespace de_punta_a_punta_test {

using namespace wages_test;

// Drives the wages worksheets through the page windows that open them, then reads the database to
// see what was kept. On top of SueldosTest the fixture adds an employer, an administration
// database and a standing answer to notices. Each test queues the handler of a modal window before
// the double click that opens it, because the click returns only once that window has closed. The
// checks on details and codes therefore come after the click.
class DesdeLaPagina : public SueldosTest {
protected:
    void SetUp() override {
        SueldosTest::SetUp();
        registrarHoja<ListaEmpresas>(QStringLiteral("Dbx099"));
        empleador("001", "Empresa Uno");
        gLineaActual = -1;
        gCodigoActual = -1;
        QString error;
        ASSERT_TRUE(QDir().mkpath(f22.env.root() + "/PAR"));
        ASSERT_TRUE(admin::createAdminDatabase(f22.env.root() + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin", &error))
            << error.toStdString();
        gAnioTributario = 2022;
        gIdContribuyente = 0;
        svc.answerAllMessages(platform::vbOK);  // the recalculation's notices
    }
};

TEST_F(DesdeLaPagina, LineTwelveThroughANewCertificateStoresTheLine) {
    Form22_1_2021 p;
    p.Load();
    testsupport::FormDriver d(p);
    svc.expectModal<worksheets::Dbx029>([this](worksheets::Dbx029& resumen) {
        EXPECT_TRUE(testsupport::grabToPng(resumen, pngPath(QStringLiteral("Dbx029_pagina1"))));
        // Queued from inside the summary's handler, before the double click on caja(0), since the
        // certificates open and close within that click.
        svc.expectModal<worksheets::Dbx030>([this](worksheets::Dbx030& h) {
            testsupport::FormDriver c(h);
            svc.expectMessage(platform::vbYes, QStringLiteral("¿Quiere crear un nuevo certificado?"));
            // The question comes with the first digit (the focus then goes to January); the number
            // is completed in its box.
            c.type(*h.Certif, QStringLiteral("1"));
            c.focus(*h.Certif);
            h.Certif->lineEdit()->selectAll();
            c.typeText(QStringLiteral("12"));
            // Months count from 0, so index 2 is March. Only the income is typed; entering 1000000
            // fills the tax box with 13000, shown with a dot for thousands.
            c.enter(h.RImpon(2), QStringLiteral("1000000"));
            EXPECT_EQ(h.ImpRet(2).Text(), "13.000");
            clic(h.boton(QStringLiteral("Ok")));
        });
        testsupport::FormDriver r(resumen);
        r.doubleClick(*resumen.caja(0));
        EXPECT_EQ(resumen.caja(0)->Text(), "1.000.000");
        EXPECT_EQ(resumen.caja(1)->Text(), "13.000");
        // Despite its name, this button closes the summary through its storing path, which the
        // window's close box does not take.
        clic(resumen.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(resumen.Loaded());
    });
    d.doubleClick(p.linea(35));
    // The three rows without a certificate number sort first, as '+' and '-' come before the
    // digits. The typed 12 is kept padded to six digits under employer 001.
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMITEM, NUMCERTI, TVALOR FROM EDA15 WHERE TIPOITEM = 'EMP7' "
                                   "ORDER BY NUMITEM")),
              (QStringList{"+00|NULL|NULL", "-00|NULL|NULL", "000|NULL|NULL", "001|000012|H"}));
    EXPECT_EQ(detalle("NSUELDOS09", 25), 1);
    EXPECT_EQ(detalle("RSRTAIMP09", 28), 1000000);
    EXPECT_EQ(detalle("RSIMPRET09", 28), 13000);
    EXPECT_EQ(detalle("DETALLE", 28), 0);
    EXPECT_EQ(codigo(1098), 1000000);
    EXPECT_EQ(codigo(162), 13000);
}

TEST_F(DesdeLaPagina, CodeOneSixtyTwoFromPageThree) {
    // No reliquidation tax is stored, so the credit is this amount alone.
    guardar("RSIMPACT09", 28, "13000");
    Form22_3_2018 p;
    p.Load();
    testsupport::FormDriver d(p);
    svc.expectModal<worksheets::Dbx048>([](worksheets::Dbx048& h) {
        EXPECT_EQ(h.Caption(), "Crédito Impuesto Unico 2ª Categoría");
        EXPECT_EQ(h.Total->Caption(), "13.000 ");
        clic(h.boton(QStringLiteral("Cancel")));
    });
    d.doubleClick(p.linea(19));
    EXPECT_EQ(codigo(162), 13000);
}

}  // namespace de_punta_a_punta_test
