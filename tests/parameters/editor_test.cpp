// The parameters window and its editor: the load of each tab, the saving of the IPC tab with the
// series derived from it, what leaving or closing each tab saves, the locked derived tabs, the
// bracket tabs working on the editor's own tables, and a picture of every tab.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include "PreparacionDialogos.h"
#include "admin/AdminFixture.h"
#include "parameters/ActParamInicio.h"
#include "parameters/ImpuestoGlobal.h"
#include "parameters/Param95NEW.h"
#include "parameters/ParamControlVRD21.h"
#include "platform/forms/TabStrip.h"
#include "support/FormDriver.h"
#include "support/Printers.h"

namespace admintest {
namespace {

class EditorTest : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        platform::basic::setClock([] { return QDateTime(QDate(2022, 3, 15), QTime(10, 0)); });
        ASSERT_NO_FATAL_FAILURE(prepararTablasIgc(env.root()));
        CargarTablaIgcAnio(2020);
    }
    void TearDown() override { platform::basic::setClock(nullptr); }

    void par(int tipo, int anio, int mes, double valor) {
        exec(
            "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (?, ?, ?, ?, "
            "1)",
            {tipo, anio, mes, valor});
    }
    QString valor(int tipo, int anio, int mes) {
        return rows("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?",
                    {tipo, anio, mes})
            .join(u',');
    }
    QStringList serie(int tipo, int anio) {
        return rows(
            "SELECT PAR_MES || '=' || printf('%.15g', PAR_VALOR) FROM ADM_PARAMETRO WHERE ID_TPA = ? AND "
            "PAR_ANIO = ? "
            "ORDER BY PAR_MES",
            {tipo, anio});
    }
    QStringList parametrosYConstantes() {
        return rows("SELECT * FROM ADM_PARAMETRO ORDER BY ID_PAR") +
               rows("SELECT * FROM ADM_CONSTANTE ORDER BY ID_CONST");
    }
    // A year 2015 easy to follow: IPC 100 in October to December 2014 and 100 + m in month m of 2015,
    // December 2014 UTM 40000.
    void sembrar2015() {
        for (int m = 10; m <= 12; ++m) par(3, 2014, m, 100);
        par(2, 2014, 12, 40000);
        for (int m = 1; m <= 12; ++m) par(3, 2015, m, 100 + m);
    }
    // The parameters window shown, with its driver and its editor (bound as w, d and c).
    struct Ventana {
        Param95NEW w;
        testsupport::FormDriver d{(w.Show(), w)};
        ParamControlVRD21& c = *w.ParamControlVRD181;
    };
    static void seleccionarAnio(testsupport::FormDriver& d, ParamControlVRD21& c, int anio) {
        d.select(*c.cmbAnio, anio - 2008);
    }
    static void pestana(ParamControlVRD21& c, const QString& caption) {
        for (int i = 1; i <= c.TabGeneral->Count(); ++i)
            if (c.TabGeneral->TabCaption(i) == caption) {
                c.TabGeneral->setSelectedIndex(i);
                testsupport::FormDriver::settle();
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
};

// Opening the window stores the IPC months, the factors and the UTM series of the tax year, which
// its activation and first display save; it then shows the income year whose values the return uses,
// 2021 for tax year 2022 (the tax year has no values of its own yet).
TEST_F(EditorTest, OpeningRewritesTheDerivedValuesOfTheYearShown) {
    for (int m = 10; m <= 12; ++m) par(3, 2021, m, 100);
    par(2, 2021, 12, 50000);
    for (int m = 1; m <= 11; ++m) par(3, 2022, m, 100 + m);

    Ventana v;
    auto& [w, d, c] = v;
    EXPECT_EQ(c.cmbAnio->ListCount(), 15);
    EXPECT_EQ(c.cmbAnio->Text(), "2021");
    EXPECT_EQ(c.anio(), 2021);
    EXPECT_EQ(c.PAR_Valor(10).Text(), "100,00");
    EXPECT_EQ(c.PAR_Valor(9).Text(), "0");
    EXPECT_EQ(c.TabGeneral->SelectedCaption(), "IPC");
    EXPECT_EQ(c.Titulo_IGC->Caption(), "Impuesto Global Complementario - Año Trbutario 2022");
    EXPECT_FALSE(c.cmbMesIni->isVisible());
    // The blue title band runs across the whole window.
    EXPECT_EQ(c.TitParam->mapTo(&w, QPoint(0, 0)).x(), 0);
    EXPECT_EQ(c.TitParam->width(), w.width());

    EXPECT_EQ(valor(3, 2022, 12), "");  // a month without a value is not stored as 0
    EXPECT_EQ(valor(4, 2022, 0), "1.11");
    EXPECT_EQ(valor(4, 2022, 2), "1.099");
    EXPECT_EQ(valor(2, 2022, 1), "50000");
    EXPECT_EQ(valor(2, 2022, 3), "50500");
    EXPECT_GT(c.uta(), 0);
    EXPECT_TRUE(svc.messages().empty());
    w.Unload();
}

TEST_F(EditorTest, SavingIpcDerivesFactorsUtmUtaAndTheNextYear) {
    sembrar2015();
    par(2, 2016, 1, 1);
    par(2, 2016, 2, 1);
    par(2, 2016, 3, 7);

    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    EXPECT_EQ(c.PAR_Valor(11).Text(), "111,00");
    d.enter(c.PAR_Valor(11), "115");
    EXPECT_EQ(c.PAR_Valor(11).Text(), "115,00");
    pestana(c, "UF");

    EXPECT_EQ(valor(3, 2015, 11), "115");
    EXPECT_EQ(serie(4, 2015),
              QStringList({"0=1.15", "1=1.15", "2=1.139", "3=1.127", "4=1.117", "5=1.106", "6=1.095",
                           "7=1.085", "8=1.075", "9=1.065", "10=1.055", "11=1.045", "12=1"}));
    EXPECT_EQ(serie(2, 2015),
              QStringList({"1=40000", "2=40000", "3=40400", "4=40804", "5=41212", "6=41624", "7=42040",
                           "8=42460", "9=42842", "10=43228", "11=43617", "12=44010"}));
    EXPECT_EQ(c.uta(), 12 * 44010.0);
    EXPECT_EQ(serie(2, 2016), QStringList({"1=45990", "2=44794", "3=7"}));
    EXPECT_TRUE(svc.messages().empty());
    w.Unload();
}

// Another desk stores an IPC month while the tab is open: the save of this tab writes the months its
// user changed, keeps the other desk's month, and a month both changed is refused (said, naming the
// month and the other desk's value) before anything is written, the series derived from it included.
TEST_F(EditorTest, ASaveKeepsWhatAnotherDeskChangedMeanwhile) {
    struct Caso {
        const char* nombre;
        int mesOtro;
        double valorOtro;
        const char* rechazo;  // nullptr: saved
        const char* noviembre;
    } casos[] = {
        {"another month", 3, 150, nullptr, "115"},
        {"the same month", 11, 120, "el valor de IPC de noviembre de 2015 a \"120\"", "120"},
        {"the month deleted meanwhile", 11, 0, nullptr, "115"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        exec("DELETE FROM ADM_PARAMETRO");
        sembrar2015();
        Ventana v;
        auto& [w, d, c] = v;
        seleccionarAnio(d, c, 2015);
        if (k.valorOtro > 0)
            exec("UPDATE ADM_PARAMETRO SET PAR_VALOR = ? WHERE ID_TPA = 3 AND PAR_ANIO = 2015 AND PAR_MES = ?",
                 {k.valorOtro, k.mesOtro});
        else
            exec("DELETE FROM ADM_PARAMETRO WHERE ID_TPA = 3 AND PAR_ANIO = 2015 AND PAR_MES = 11");
        const QStringList antes = parametrosYConstantes();
        svc.clearRecord();
        if (k.rechazo) svc.expectMessage(platform::vbOK, QString::fromUtf8(k.rechazo));
        d.enter(c.PAR_Valor(11), "115");
        pestana(c, "UF");
        EXPECT_EQ(valor(3, 2015, 11), QString::fromUtf8(k.noviembre));
        if (k.rechazo) {
            EXPECT_EQ(parametrosYConstantes(), antes);
        } else {
            EXPECT_TRUE(svc.messages().empty());
            if (k.valorOtro > 0) EXPECT_EQ(valor(3, 2015, k.mesOtro), "150");
        }
        w.Unload();
    }
}

TEST_F(EditorTest, DivisionByZeroOfTheNextYearStopsBeforeTheUtmSeries) {
    sembrar2015();
    par(2, 2016, 1, 1);
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    d.enter(c.PAR_Valor(10), "0");
    svc.expectMessage(platform::vbOK, "División por cero");
    pestana(c, "UF");
    ASSERT_EQ(svc.messages().size(), 1u);
    EXPECT_EQ(svc.messages()[0].icon(), platform::vbCritical);
    EXPECT_EQ(valor(3, 2015, 10), "0");     // the months were written before the failure
    EXPECT_EQ(valor(4, 2015, 0), "1.11");   // and the factors
    EXPECT_TRUE(serie(2, 2015).isEmpty());  // the UTM series was not
    EXPECT_EQ(valor(2, 2016, 1), "1");
    w.Unload();
}

// Leaving or closing the bracket tab writes nothing: no monthly rows of type 0, no constant.
TEST_F(EditorTest, TheIgcTabSavesNothingWhenLeftOrClosed) {
    sembrar2015();
    Ventana v;
    auto& [w, d, c] = v;
    pestana(c, "IGC");
    const QStringList antes = parametrosYConstantes();
    seleccionarAnio(d, c, 2015);  // loads every type of the year into the month boxes
    d.enter(c.PAR_Valor(14), "2,5");
    EXPECT_EQ(c.PAR_Valor(14).Text(), "2,5");
    EXPECT_TRUE(c.cambios());
    pestana(c, "IPC");
    pestana(c, "IGC");
    d.enter(c.PAR_Valor(14), "3");
    w.Unload();
    EXPECT_EQ(parametrosYConstantes(), antes);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 0").toInt(), 0);
}

TEST_F(EditorTest, DerivedTabsAreLockedAndTheirEditsNeverSaved) {
    sembrar2015();
    par(4, 2015, 6, 1.2);
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    struct Caso {
        const char* tab;
        bool bloqueado;
        bool mes0;
    } casos[] = {{"IPC", false, false}, {"UF", false, false}, {"UTM", true, false}, {"FACTOR", true, true}};
    for (const auto& k : casos) {
        pestana(c, k.tab);
        for (int m = 1; m <= 12; ++m) EXPECT_EQ(c.PAR_Valor(m).Locked(), k.bloqueado) << k.tab << " " << m;
        EXPECT_EQ(c.PAR_Valor(0).isVisible(), k.mes0) << k.tab;
        EXPECT_EQ(c.lblExeAnterior->isVisible(), k.mes0) << k.tab;
        if (k.mes0) {
            EXPECT_TRUE(c.PAR_Valor(0).Locked());
        }
    }
    // A text put into a locked box by any means is not stored when the tab is closed.
    const QString guardado = valor(4, 2015, 6);
    c.PAR_Valor(6).setText("9,999");
    EXPECT_TRUE(c.cambios());
    w.Unload();
    EXPECT_EQ(valor(4, 2015, 6), guardado);
}

// Looking is not editing: after a seeded start, changing the year and the tab, and moving the focus
// through the boxes without typing, leaves every stored value as it was (no month of a year with
// gaps becomes 0, no IPC row of 0 appears).
TEST_F(EditorTest, BrowsingWithoutTypingStoresNothing) {
    exec("DELETE FROM ADM_PARAMETRO");
    ASSERT_TRUE(ActualizaParametrosInicio());
    const QStringList sembrado = rows("SELECT * FROM ADM_PARAMETRO ORDER BY ID_PAR");
    struct Caso {
        const char* nombre;
        int anio;
        std::vector<const char*> pestanas;
        bool foco;  // the focus walks through the twelve month boxes on each tab
    } casos[] = {
        {"2020, IPC then UF", 2020, {"UF"}, false},
        {"2020, every tab", 2020, {"UTM", "FACTOR", "VAR IPC", "IGC", "IGC Especial", "IPC", "UF"}, false},
        {"2020, focus through the boxes", 2020, {"IPC", "UF", "IPC"}, true},
        {"2017, a year without IPC", 2017, {"UF", "IPC", "UTM"}, true},
        {"2021, IPC then UF", 2021, {"UF", "IPC", "FACTOR"}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        {
            Ventana v;
            auto& [w, d, c] = v;
            seleccionarAnio(d, c, k.anio);
            EXPECT_FALSE(c.cambios());
            for (const char* t : k.pestanas) {
                pestana(c, t);
                if (k.foco && c.frmParametro->isVisible()) {
                    for (int m = 1; m <= 12; ++m) c.PAR_Valor(m).SetFocus();
                    c.PAR_Valor(1).SetFocus();
                    testsupport::FormDriver::settle();
                }
                EXPECT_FALSE(c.cambios()) << t;
            }
            seleccionarAnio(d, c, 2019);
            pestana(c, "UF");
            w.Unload();
        }
        EXPECT_EQ(rows("SELECT * FROM ADM_PARAMETRO ORDER BY ID_PAR"), sembrado);
        EXPECT_TRUE(svc.messages().empty());
    }
}

// After a fresh start the editor shows the income year's derived values: December's UTM and the UTA
// of the tax year with its bracket table in pesos.
TEST_F(EditorTest, FreshStartShowsTheIncomeYear) {
    exec("DELETE FROM ADM_PARAMETRO");
    ASSERT_TRUE(ActualizaParametrosInicio());
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2021);
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/parameters");
    QDir().mkpath(carpeta);
    pestana(c, "UTM");
    EXPECT_EQ(c.PAR_Valor(1).Text(), "50.978");
    EXPECT_EQ(c.PAR_Valor(12).Text(), "54.171");
    EXPECT_TRUE(w.grab().save(carpeta + "/editor_2021_utm.png"));
    pestana(c, "IGC");
    EXPECT_EQ(c.PAR_Valor(15).Text(), "650.052");
    EXPECT_EQ(c.RotH(1).Caption(), "8.775.702,00");  // 13.5 UTA
    EXPECT_EQ(c.Titulo_IGC->Caption(), "Impuesto Global Complementario - Año Trbutario 2022");
    EXPECT_TRUE(w.grab().save(carpeta + "/editor_2021_igc.png"));
    EXPECT_TRUE(svc.messages().empty());
    w.Unload();
}

// Rows stored under a month outside 1..12 (by an older on-line update) are left out of every tab.
TEST_F(EditorTest, RowsOutsideTheTwelveMonthsAreIgnored) {
    sembrar2015();
    par(1, 2015, 13, 99999);
    par(3, 2015, 13, 150);
    par(3, 2015, 14, 151);
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    for (const char* t : {"UF", "IPC", "VAR IPC", "FACTOR", "IGC"}) pestana(c, t);
    EXPECT_EQ(c.PAR_Valor(13).Text(), "20.086.180");  // the rebate cap, not the stray row
    EXPECT_EQ(valor(3, 2015, 12), "112");
    EXPECT_TRUE(svc.messages().empty());
    w.Unload();
}

// Value boxes: a letter is swallowed and a point types a comma; a month box is normalised when left,
// a rejected text is not reported twice; the percentage box takes 0 to 100 with one decimal and a
// refused one sends the user back to the "IGC" tab, also from a monthly tab.
TEST_F(EditorTest, ValueEntryAndThePercentageBox) {
    sembrar2015();
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    pestana(c, "UF");
    d.type(c.PAR_Valor(3), "1a2.5");
    EXPECT_EQ(c.PAR_Valor(3).Text(), "12,5");
    d.pressTab();
    EXPECT_EQ(c.PAR_Valor(3).Text(), "12,50");

    svc.expectMessage(platform::vbOK, "Número inválido.");
    d.enter(c.PAR_Valor(4), "1,2,3");
    EXPECT_EQ(d.focused(), &c.PAR_Valor(4));
    d.pressTab();  // the same text again: no second message
    EXPECT_EQ(c.PAR_Valor(4).Text(), "1,2,3");
    d.enter(c.PAR_Valor(4), "7");
    EXPECT_EQ(c.PAR_Valor(4).Text(), "7,00");

    pestana(c, "IGC");
    struct Caso {
        const char* tecleado;
        const char* queda;
        bool rechazado;
    } casos[] = {
        {"", "0,0", false}, {"100", "100,0", false}, {"4.24", "4,2", false}, {"100.5", "100,5", true}};
    for (const Caso& k : casos) {
        if (k.rechazado) svc.expectMessage(platform::vbOK, "El porcentaje no puede ser mayor a 100");
        c.PAR_Valor(14).setText(QString());
        d.type(c.PAR_Valor(14), k.tecleado, false);
        d.pressTab();
        EXPECT_EQ(c.PAR_Valor(14).Text(), k.queda) << k.tecleado;
        EXPECT_EQ(c.TabGeneral->SelectedCaption(), "IGC") << k.tecleado;
    }
    // With 100,5 standing, a monthly tab is refused as well.
    svc.expectMessage(platform::vbOK, "El porcentaje no puede ser mayor a 100");
    pestana(c, "UF");
    EXPECT_EQ(c.TabGeneral->SelectedCaption(), "IGC");
    EXPECT_EQ(svc.messages().size(), 3u);
    d.enter(c.PAR_Valor(14), "1");
    pestana(c, "UF");
    EXPECT_EQ(c.TabGeneral->SelectedCaption(), "UF");
    w.Unload();
}

// The activity period kept in the regime product's constants: only a whole month 1 to 12 is taken; a
// fraction is not rounded into the next month, and the period keeps its default end instead.
TEST_F(EditorTest, ActivityPeriodMonthsThatAreNoWholeMonthAreNotTaken) {
    struct Case {
        const char* inicio;
        const char* fin;
        int mesIni, mesFin;
    } cases[] = {
        {"4", "10", 4, 10},   {"3,5", "10", 1, 10}, {"4", "10,5", 4, 12},
        {"0,5", "12", 1, 12}, {"4", "13", 4, 12},   {"4,0", "9", 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inicio) + " " + c.fin);
        exec("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 7");
        for (const auto& [nombre, valor] :
             {std::pair{"MESINI_ACT", c.inicio}, std::pair{"MESFIN_ACT", c.fin}})
            exec(
                "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
                "CONST_CP_TIPO) VALUES (7, 3, ?, ?, 'INTEGER')",
                {nombre, valor});
        ParamControlVRD21 ctl;
        ctl.Codigo_Producto = 5;
        ctl.ID_Contribuyente = 7;
        ctl.ID_Producto = 3;
        ctl.ActivarControl();
        EXPECT_EQ(ctl.MesINI_Act, c.mesIni);
        EXPECT_EQ(ctl.MesFIN_Act, c.mesFin);
    }
}

// The regime product (code 5): the activity period of the taxpayer is read at activation, the
// factors go to type 6 with 1 before the first month of activity, an out-of-order period is refused
// with the message of the list just changed, and closing stores the period.
TEST_F(EditorTest, ActivityPeriodOfTheRegimeProduct) {
    for (int m = 10; m <= 12; ++m) par(3, 2021, m, 100);
    for (int m = 1; m <= 11; ++m) par(3, 2022, m, 100 + m);
    auto periodo = [&](const char* nombre, const char* valor) {
        exec(
            "INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, "
            "CONST_CP_TIPO) VALUES (7, 3, ?, ?, 'INTEGER')",
            {nombre, valor});
    };
    periodo("MESINI_ACT", "4");
    periodo("MESFIN_ACT", "10");
    QString guardado;
    {
        ParamControlVRD21 c;
        c.Codigo_Producto = 5;
        c.ID_Contribuyente = 7;
        c.ID_Producto = 3;
        c.ActivarControl();
        EXPECT_EQ(c.MesINI_Act, 4);
        EXPECT_EQ(c.MesFIN_Act, 10);
        EXPECT_EQ(c.cmbMesIni->ListIndex(), 3);
        EXPECT_EQ(c.cmbMesFin->ListIndex(), 9);
        // Base: the IPC of the month before the last month of activity (September, 109).
        EXPECT_EQ(serie(6, 2022).mid(0, 6), QStringList({"0=1", "1=1", "2=1", "3=1", "4=1.058", "5=1.048"}));
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 4 AND PAR_ANIO = 2022").toInt(),
                  0);

        c.show();
        testsupport::FormDriver d(c);
        svc.expectMessage(platform::vbOK, "El Mes de Término de actividad debe ser mayor al Mes de Inicio.");
        d.select(*c.cmbMesFin, 1);
        EXPECT_EQ(c.cmbMesFin->ListIndex(), 9);
        EXPECT_EQ(c.MesFIN_Act, 10);
        svc.expectMessage(platform::vbOK,
                          "El Mes de Inicio de actividad debe ser inferior al Mes de Término.");
        d.select(*c.cmbMesIni, 11);
        EXPECT_EQ(c.cmbMesIni->ListIndex(), 3);
        d.select(*c.cmbMesIni, 9);  // equal months are accepted
        EXPECT_EQ(c.MesINI_Act, 10);
        EXPECT_EQ(svc.messages().size(), 2u);
        for (const auto& m : svc.messages()) EXPECT_EQ(m.title, "Período de Actividad");
        c.UserControl_Terminate();
        guardado = rows(
                       "SELECT CONST_CP_NOMBRE || '=' || CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD "
                       "WHERE ID_CONTRIB = 7 AND ID_PROD = 3 ORDER BY CONST_CP_NOMBRE")
                       .join(u',');
    }
    EXPECT_EQ(guardado, "MESFIN_ACT=10,MESINI_ACT=10");
}

TEST_F(EditorTest, UfEditsAreStoredWhenTheWindowCloses) {
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    pestana(c, "UF");
    EXPECT_EQ(c.PAR_Valor(3).Text(), "0");
    d.enter(c.PAR_Valor(3), "24622.781");  // the point is typed as a comma
    EXPECT_EQ(c.PAR_Valor(3).Text(), "24622,78");
    w.cmdCerrar_Click();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(valor(1, 2015, 3), "24622.78");
    EXPECT_EQ(serie(1, 2015).size(), 1);  // the months showing 0 without a value got no row
}

TEST_F(EditorTest, EachMonthlyTabLoadsItsValues) {
    sembrar2015();
    par(1, 2015, 3, 24622.78);
    par(2, 2015, 12, 44010);
    par(4, 2015, 0, 0.95);
    par(4, 2015, 6, 1.0004);
    Ventana v;
    auto& [w, d, c] = v;
    // The year is changed on a tab that is not saved when left, so that the stored values stay.
    pestana(c, "FACTOR");
    seleccionarAnio(d, c, 2015);
    struct Caso {
        const char* tab;
        int caja;
        const char* texto;
    } casos[] = {
        {"FACTOR", 0, "1,000"},  // stored below 1, shown as 1
        {"FACTOR", 6, "1,000"}, {"UTM", 12, "44.010"}, {"UF", 3, "24622,78"},
        {"UF", 4, "0"},         {"IPC", 5, "105,00"},  {"IPC", 12, "112,00"},
    };
    for (const auto& k : casos) {
        pestana(c, k.tab);
        EXPECT_EQ(c.PAR_Valor(k.caja).Text(), k.texto) << k.tab << " " << k.caja;
    }
    EXPECT_NE(c.ID_PAR(3).Text(), "0");
    EXPECT_EQ(valor(4, 2015, 0), "0.95");

    pestana(c, "VAR IPC");
    EXPECT_TRUE(c.frmVARIPC->isVisible());
    EXPECT_EQ(c.Titulo_Parametro->Caption(), "FACTORES DE ACTUALIZACIÓN");
    auto celda = [&](int mes, int col) { return (*c.txtMes[size_t(mes - 1)])(col).Caption(); };
    EXPECT_EQ(celda(12, 0), "1,110");  // P(11) 111 over P(-1) 100
    EXPECT_EQ(celda(12, 2), "1,099");  // 111 over P(1) 101
    EXPECT_EQ(celda(12, 12), "1,000");
    EXPECT_EQ(celda(5, 5), "1,000");
    EXPECT_EQ(celda(1, 2), "");
    EXPECT_EQ(c.txtMes[9]->Name(), "txtOCTU");
    w.Unload();
}

TEST_F(EditorTest, IgcTabOf2021ShowsTheYearTableInPesos) {
    par(2, 2021, 12, 50000);
    const TablaIgc anio = gTablaIgcAnio, sec = gTablaIgcSecundaria;
    Ventana v;
    auto& [w, d, c] = v;
    pestana(c, "IGC");
    seleccionarAnio(d, c, 2021);
    EXPECT_TRUE(c.frmOtros->isVisible());
    EXPECT_EQ(c.uta(), 600000);
    EXPECT_EQ(c.RotD(2).Caption(), "8.100.000,01");
    EXPECT_EQ(c.RotH(2).Caption(), "18.000.000,00");
    EXPECT_EQ(c.RotT(2).Caption(), "4,000%");
    EXPECT_EQ(c.RotR(2).Caption(), "324.000,00");
    EXPECT_EQ(c.RotD(8).Caption(), "186.000.000,01");
    EXPECT_EQ(c.RotH(8).Caption(), "y más");
    EXPECT_EQ(c.RotT(8).Caption(), "40,000%");
    EXPECT_EQ(c.RotR(8).Caption(), "23.292.000,00");
    EXPECT_TRUE(c.RotD(8).isVisible());
    EXPECT_EQ(c.PAR_Valor(15).Text(), "600.000");
    EXPECT_EQ(c.PAR_Valor(13).Text(), "20.086.180");
    EXPECT_EQ(c.PAR_Valor(14).Text(), "0");
    EXPECT_EQ(c.Titulo_IGC->Caption(), "Impuesto Global Complementario - Año Trbutario 2022");
    // The tables of the tax computation are not the editor's.
    EXPECT_EQ(gTablaIgcAnio.Limite, anio.Limite);
    EXPECT_EQ(gTablaIgcSecundaria.Limite, sec.Limite);
    EXPECT_EQ(c.tablaSecundaria().Limite[7], 310);
    EXPECT_TRUE(svc.messages().empty());
    w.Unload();
}

// Browsing 2017..2020 reads GlobalComp.ini into the editor's tables only.
TEST_F(EditorTest, BrowsingTheSpecialYearsLeavesTheComputationTablesAlone) {
    QByteArray ini = testsupport::readFile(env.root() + "/BIN/GlobalComp.ini");
    ini.replace("[RANGO2019]\r\nR0=0\r\nR1=13,5", "[RANGO2019]\r\nR0=0\r\nR1=14");
    ASSERT_TRUE(testsupport::writeFile(env.root() + "/BIN/GlobalComp.ini", ini));
    par(2, 2018, 12, 40000);
    const TablaIgc principal = gTablaIgcPrincipal, secundaria = gTablaIgcSecundaria, anio = gTablaIgcAnio;

    Ventana v;
    auto& [w, d, c] = v;
    pestana(c, "IGC");
    seleccionarAnio(d, c, 2018);
    EXPECT_EQ(c.RotH(1).Caption(), "6.720.000,00");  // 14 UTA of 480,000
    EXPECT_EQ(c.RotH(7).Caption(), "y más");
    EXPECT_FALSE(c.RotD(8).isVisible());
    EXPECT_EQ(c.tablaPrincipal().Limite[1], 14);
    seleccionarAnio(d, c, 2017);
    pestana(c, "IGC Especial");
    EXPECT_EQ(c.Label76->Caption(),
              "Tabla Especial IGC, según art. 52 Bis LIR para autoridades, Año Tributario 2022");
    EXPECT_EQ(c.RotD_E(7).Caption(), platform::basic::Format(150 * c.uta() + 0.01, u"#,##0.00"));
    EXPECT_EQ(c.RotT_E(7).Caption(), "40,000%");
    EXPECT_EQ(c.tablaPrincipal().Limite[1], 13.5);
    w.Unload();

    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(gTablaIgcPrincipal.Limite[i], principal.Limite[i]) << i;
        EXPECT_EQ(gTablaIgcSecundaria.Limite[i], secundaria.Limite[i]) << i;
        EXPECT_EQ(gTablaIgcAnio.Limite[i], anio.Limite[i]) << i;
    }
    EXPECT_EQ(ImpuestoGlobalComplementario(50 * 600000.0, 600000), 1356000);
}

TEST_F(EditorTest, SpecialTableChoiceOfTheTaxpayer) {
    Ventana v;
    auto& [w, d, c] = v;
    gIdContribuyente = 7;
    EXPECT_EQ(c.FNBusca_IGC_ESPECIAL(), 0);
    pestana(c, "IGC Especial");
    c.ChkTBI->setValue(1);
    EXPECT_EQ(c.FNBusca_IGC_ESPECIAL(), 1);
    c.Graba_IGC_ESPECIAL(0);
    EXPECT_EQ(rows("SELECT CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = 7 AND "
                   "CONST_CP_NOMBRE = "
                   "'IGC_ESP'"),
              QStringList({"0"}));
    EXPECT_EQ(c.FNBusca_IGC_ESPECIAL(), 0);
    w.Unload();
}

TEST_F(EditorTest, PicturesOfEveryTab) {
    sembrar2015();
    par(2, 2015, 12, 44010);
    Ventana v;
    auto& [w, d, c] = v;
    seleccionarAnio(d, c, 2015);
    for (int i = 1; i <= c.TabGeneral->Count(); ++i) {
        c.TabGeneral->setSelectedIndex(i);
        testsupport::FormDriver::settle();
        const QImage img = w.grab().toImage();
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) colores.insert(img.pixel(x, y));
        EXPECT_GT(colores.size(), 3) << i;
        QString nombre = c.TabGeneral->TabCaption(i);
        nombre.replace(u' ', u'_');
        const QString dir = QStringLiteral(QNF22_BINARY_DIR "/test-output/parameters");
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/parametros_%1_%2.png").arg(i).arg(nombre);
        EXPECT_TRUE(img.save(path)) << path.toStdString();
    }
    w.Unload();
}

// By keys alone: Tab reaches "Cerrar" and Enter or Space closes the editor; Escape closes it too, as
// its close box does.
TEST_F(EditorTest, CerrarByKeys) {
    sembrar2015();
    struct Case {
        const char* name;
        int key;  // 0: Escape from where the editor opens
        const char* text;
    };
    const Case cases[] = {
        {"Enter on Cerrar", Qt::Key_Return, "\r"},
        {"Space on Cerrar", Qt::Key_Space, " "},
        {"Escape", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Param95NEW w;
        testsupport::FormDriver d(w);
        ASSERT_TRUE(w.Loaded());
        if (c.key) {
            for (int i = 0; i < 200 && d.focused() != w.cmdCerrar; ++i) d.pressTab();
            ASSERT_EQ(d.focused(), w.cmdCerrar);
            d.key(c.key, QString::fromLatin1(c.text));
        } else {
            d.pressEscape();
        }
        EXPECT_FALSE(w.Loaded());
        if (w.Loaded()) w.Unload();
    }
}

}  // namespace
}  // namespace admintest
