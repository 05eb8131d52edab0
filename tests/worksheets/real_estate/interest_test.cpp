// The mortgage interest worksheet: opening without rows, totalised entry, a negative month, the
// clearing button, an institution no longer listed, and the way from the page through Dbx187.
#include <gtest/gtest.h>

#include "BienesRaicesFixture.h"
#include "pages/Form22_2_2018.h"
#include "support/CadenaTab.h"
#include "support/RecorridoTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/real_estate/Dbx175.h"
#include "worksheets/real_estate/HojasRebajaHipotecaria.h"

namespace interest_test {

using namespace real_estate_test;
using worksheets::Dbx127;
using worksheets::Dbx175;
using worksheets::montoDe;

class Intereses : public Hipotecas {
protected:
    Intereses() : Hipotecas(750) {}
    void fila(const char* item, const char* certificado, double enero, double diciembre,
              int detalle = 1) const {
        sql(QStringLiteral(
                "INSERT INTO EDA37 (NUMITEM, NUMCERTI, LINEA, DETALLE, MES01, MES12) VALUES (?, ?, 37, ?, "
                "?, ?)"),
            {QString::fromLatin1(item), QString::fromLatin1(certificado), detalle, enero, diciembre});
    }
    QString guardada(const char* item, const char* columnas) const {
        return testsupport::rowsSql(db(),
                                    QStringLiteral("SELECT %1 FROM EDA37 WHERE LINEA = 37 AND NUMITEM = '%2'")
                                        .arg(QString::fromLatin1(columnas), QString::fromLatin1(item)))
            .join(u';');
    }
};

TEST_F(Intereses, NoRowsAskForTheInstitutionAndANewOneStartsTotalised) {
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione la institución antes de ingresar datos."));
    elegirEnLista("002", "Banco Dos");
    Dbx175 h;
    h.Load();
    ASSERT_TRUE(h.Loaded());
    EXPECT_EQ(h.Company->Text(), "Banco Dos");
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<");
    testsupport::FormDriver d(h);
    d.enter(*h.Hist(11), QStringLiteral("800"));
    testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx175_totalizado")));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(guardada("002", "DETALLE, MES01, MES11, MES12"), "0|0|0|800");

    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione la institución"));
    svc.expectModal<Dbx127>([](Dbx127& l) { l.pulsar(QStringLiteral("Cancel")); });
    sql(QStringLiteral("DELETE FROM EDA37"));
    Dbx175 vacia;
    vacia.Load();
    EXPECT_FALSE(vacia.Loaded()) << "the list cancelled closes it";
}

TEST_F(Intereses, MonthlyEntryNegativeAndClearing) {
    fila("001", "C-9", 100, 0);
    Dbx175 h;
    h.Load();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle >>>");
    EXPECT_EQ(h.Certif()->Text(), "C-9");
    EXPECT_EQ(h.Act(0)->Caption(), "111 ");
    EXPECT_EQ(h.TotAct->Caption(), "111 ");
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("primero debe dejar todos los valores mensuales en CERO"));
    h.cmdDetalle_Click();
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle >>>");
    d.focus(*h.Hist(2));
    h.Hist(2)->setText(QStringLiteral("(5.000)"));
    svc.expectMessage();
    d.focus(*h.Hist(3));
    EXPECT_EQ(svc.messages().back().text, "El valor NO puede ser negativo.");
    EXPECT_EQ(h.Hist(2)->Text(), "");
    testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx175")));
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
    h.BtElim_Click();
    EXPECT_EQ(guardada("001", "MES01"), "100") << "nothing stored until the save";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(guardada("001", "NUMCERTI, DETALLE, MES01, MES02, MES06, MES12"), "|1|0|0|0|0");
}

// A month's readjusted amount and the totals follow each key; the leave shows the same.
TEST_F(Intereses, TheReadjustedMonthFollowsEachKey) {
    fila("001", "C-9", 100, 0);
    Dbx175 h;
    h.Load();
    testsupport::FormDriver d(h);
    ASSERT_EQ(montoDe(*h.TotAct), 111);
    d.focus(*h.Hist(1));
    // February as typed after each key, and readjusted (1,10).
    const double historicos[] = {2, 20, 200}, actualizados[] = {2, 22, 220};
    testsupport::teclaATecla(d, QStringLiteral("200"), [&](int k) {
        EXPECT_EQ(montoDe(*h.Act(1)), actualizados[k]);
        EXPECT_EQ(montoDe(*h.TotHist), 100 + historicos[k]);
        EXPECT_EQ(montoDe(*h.TotAct), 111 + actualizados[k]);
    });
    EXPECT_TRUE(svc.messages().empty());
    EXPECT_EQ(guardada("001", "MES02"), "NULL") << "nothing stored while typing";
    d.focus(*h.cmdDetalle);
    EXPECT_EQ(h.Act(1)->Caption(), "220 ");
    EXPECT_EQ(montoDe(*h.TotAct), 331);
}

// A save with no institution set asks for an institution (the list is of institutions, not of
// companies), then opens the list; the one chosen is loaded and nothing is stored for none.
TEST_F(Intereses, ASaveWithoutAnInstitutionAsksForAnInstitution) {
    fila("001", "C-9", 100, 0);
    Dbx175 h;
    h.Load();
    testsupport::FormDriver d(h);
    h.institucion.item.clear();
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione la Institución con la cual desea trabajar"));
    elegirEnLista("002", "Banco Dos");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(svc.messageTexts().join(u'|').toStdString(),
              "Seleccione la Institución con la cual desea trabajar antes de ingresar los datos.");
    EXPECT_TRUE(h.Loaded());
    EXPECT_EQ(h.institucion.item, "002");
    EXPECT_EQ(h.Company->Text(), "Banco Dos");
    EXPECT_EQ(guardada("002", "NUMITEM"), "");
}

TEST_F(Intereses, AnInstitutionNoLongerListedKeepsItsRow) {
    fila("007", "X", 300, 0);
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione la institución"));
    elegirEnLista("001", "Banco Uno");
    Dbx175 h;
    h.Load();
    EXPECT_EQ(h.Company->Text(), "Banco Uno");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(guardada("007", "NUMCERTI, MES01"), "X|300");
    EXPECT_EQ(guardada("001", "DETALLE, MES12"), "0|0");
}

// A totalised row shows its year's amount alone, whatever its other months hold.
TEST_F(Intereses, TotalisedRowShowsTheYearAlone) {
    fila("001", "C-1", 100, 800, 0);
    Dbx175 h;
    h.Load();
    EXPECT_EQ(h.cmdDetalle->Caption(), "Detalle <<<");
    EXPECT_EQ(h.Hist(0)->Text(), "");
    EXPECT_EQ(h.Act(0)->Caption(), "");
    EXPECT_EQ(h.Hist(11)->Text(), "800");
    EXPECT_EQ(h.Act(11)->Caption(), "800 ");
    EXPECT_EQ(h.TotAct->Caption(), "800 ");
}

// The institution's name is picked, never typed: a typed key is refused with a beep and opens
// nothing; Enter opens the list (the institution shown saved first); Tab reaches it after Aceptar,
// before the pick button and the switch.
TEST_F(Intereses, InstitutionNameOpensTheListAndTakesNoTyping) {
    fila("001", "C-9", 100, 0);
    Dbx175 h;
    h.Load();
    testsupport::FormDriver d(h);
    elegirEnLista("002", "Banco Dos");
    d.focus(*h.Company);
    const QString antes = h.Company->Text();
    d.typeText(QStringLiteral("800000"));
    EXPECT_EQ(h.Company->Text(), antes) << "the keys typed nothing and opened nothing";
    EXPECT_EQ(h.institucion.item, "001");
    d.pressEnter();
    EXPECT_EQ(h.Company->Text(), "Banco Dos");
    EXPECT_EQ(h.institucion.item, "002");
    EXPECT_EQ(guardada("001", "NUMCERTI, MES01"), "C-9|100");

    d.focus(*h.boton(QStringLiteral("Ok")));
    const QWidget* esperados[] = {h.Company, h.Empre, h.cmdDetalle};
    for (const QWidget* w : esperados) {
        d.pressTab();
        EXPECT_EQ(d.focused(), w) << w->objectName().toStdString();
    }
}

TEST_F(Intereses, FromThePageThroughTheRebateTotal) {
    gPaginaF22Actual = QStringLiteral("Form22_2");
    Form22_2_2018 p;
    p.Load();
    svc.expectModal<worksheets::Dbx187>([this](worksheets::Dbx187& t) {
        EXPECT_EQ(t.linea->Caption(), QStringLiteral("Estamos en la línea 19, Cód.  750"));
        testsupport::FormDriver dt(t);
        svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione la institución"));
        elegirEnLista("001", "Banco Uno");
        svc.expectModal<Dbx175>([](Dbx175& h) {
            testsupport::FormDriver d(h);
            h.cmdDetalle_Click();
            d.enter(*h.Hist(0), QStringLiteral("100"));
            clic(h.boton(QStringLiteral("Ok")));
        });
        dt.doubleClick(*t.TotAct());
        EXPECT_EQ(t.TotAct()->Text(), "111");
        svc.expectModal([](QWidget& w) {
            EXPECT_EQ(w.objectName(), QStringLiteral("Dbx128"));
            dynamic_cast<platform::forms::Form&>(w).Unload();
        });
        clic(t.cmdResumen);
        svc.expectMessage(platform::vbOK, QStringLiteral("Tope máximo de la rebaja"));
        clic(t.boton(QStringLiteral("Ok")));
    });
    p.linea_DblClick(6);
    EXPECT_EQ(guardada("001", "MES01"), "100");
}

// Tab walks the certificate, the months shown, Aceptar, the institution's name and its pick, then the
// switch, Eliminar and the calculator.
TEST_F(Intereses, TabOrderOfBothLayouts) {
    fila("001", "C", 0, 0, 0);
    for (const bool detalle : {false, true}) {
        SCOPED_TRACE(detalle ? "detail" : "totalised");
        Dbx175 h;
        h.Show();
        if (detalle) h.cmdDetalle_Click();
        testsupport::FormDriver(h).focus(*h.Certif());
        QStringList esperada{QStringLiteral("Certif")};
        for (int m = detalle ? 0 : 11; m < 12; ++m) esperada << QStringLiteral("Hist(%1)").arg(m);
        esperada << QStringLiteral("Ok") << QStringLiteral("Company") << QStringLiteral("Empre")
                 << QStringLiteral("cmdDetalle") << QStringLiteral("BtElim") << QStringLiteral("Calculadora");
        EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
    }
}

// Walked by Tab as the screen reads, the certificate goes on through the months shown (or the year's
// total) to Aceptar and the buttons, so that a typed certificate can be accepted by keys alone, and
// Shift+Tab from the first month (or the total) comes back to it; Enter in it leads to the months too.
TEST_F(Intereses, TabFromTheCertificateGoesThroughTheMonthsToAceptarAndEnterLeadsToTheMonths) {
    fila("001", "C", 0, 0, 0);
    for (const bool detalle : {false, true}) {
        SCOPED_TRACE(detalle ? "detail" : "totalised");
        Dbx175 h;
        testsupport::FormDriver d(h);
        if (detalle) h.cmdDetalle_Click();
        d.type(*h.Certif(), QStringLiteral("77"));
        const int meses = detalle ? 12 : 1;
        const QStringList camino = testsupport::recorridoTab(d, meses + 7);
        QStringList esperado;
        for (int m = 12 - meses; m < 12; ++m) esperado << QStringLiteral("Hist(%1)").arg(m);
        esperado << QStringLiteral("Ok") << QStringLiteral("Company") << QStringLiteral("Empre")
                 << QStringLiteral("cmdDetalle") << QStringLiteral("BtElim") << QStringLiteral("Calculadora")
                 << QStringLiteral("Certif");
        EXPECT_EQ(camino.join(u' ').toStdString(), esperado.join(u' ').toStdString());
        d.focus(*h.Hist(12 - meses));
        d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        EXPECT_EQ(d.focused(), h.Certif());
        d.type(*h.Certif(), QStringLiteral("78"));
        d.pressEnter();
        EXPECT_EQ(d.focused(), h.Hist(detalle ? 0 : 11));
        // Tab to Aceptar and Enter there stores the certificate typed.
        for (int i = 0; i < 20 && d.focused() != h.boton(QStringLiteral("Ok")); ++i) d.pressTab();
        ASSERT_EQ(d.focused(), h.boton(QStringLiteral("Ok")));
        d.pressEnter();
        EXPECT_FALSE(h.Loaded());
        EXPECT_EQ(guardada("001", "NUMCERTI"), "78");
    }
}

}  // namespace interest_test
