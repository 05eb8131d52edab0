// The wages line, its credits and the summary of certificates: what they show and store, and their
// pictures.
#include <gtest/gtest.h>

#include "SueldosFixture.h"
#include "engine/CertificadosSueldos.h"
#include "store/GlobalF22.h"
#include "support/EscriturasTrasPasada.h"
#include "worksheets/wages/Dbx029.h"
#include "worksheets/wages/Dbx030.h"
#include "worksheets/wages/Dbx031.h"
#include "worksheets/wages/HojasCreditoSueldos.h"

namespace resumen_test {

using namespace wages_test;

// Checks the wages worksheets with the sheets opened directly instead of from a page. A test first
// puts details, globals or EDA15 rows in place, because the sheets take their figures from them
// when shown; it then compares boxes and captions, closes the sheet and reads the store again. How
// a sheet is closed matters: on the wages line the button named Cancel stores, while Escape does
// not. EDA15 holds the certificates beside rows numbered 000, +00 and -00, which carry no
// certificate number and which the summary's tests fill by hand.
class ResumenTest : public SueldosTest {};

// With one employer the transfers stay at 0 although a reliquidation tax of 777 is stored. On
// closing, code 1098 takes the updated income, 1050000, and not the 1000000 that the first box
// shows. The difference of -500 is shown in parentheses and keeps its sign in the store.
TEST_F(ResumenTest, WagesLineShowsTheStoredTotalsAndTheTransfersOfOneEmployer) {
    guardar("RSRTAIMP09", 28, "1000000");
    guardar("RSIMPACT09", 28, "13000");
    guardar("RSRTAACT09", 28, "1050000");
    guardar("RSDIFIMP09", 28, "-500");
    guardar("REIMPRET09", 28, "777");
    guardar("NSUELDOS09", 25, "1");
    worksheets::Dbx029 h;
    h.Show();
    EXPECT_EQ(h.caja(0)->Text(), "1.000.000");
    EXPECT_EQ(h.caja(2)->Text(), "(500)");
    EXPECT_EQ(h.Tr09_54->Caption(), "0 ");
    EXPECT_EQ(h.Tr09_56->Caption(), "0 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx029"))));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(codigo(1098), 1050000);
    EXPECT_EQ(detalle("TR09_54", 25), 0);
    EXPECT_EQ(detalle("RSDIFIMP09", 28), -500);
}

// By keys: the summary opens on its typed box, so the first Enter moves on instead of closing; Escape
// on "Renta Imponible" (a box any other key opens the certificates from) opens nothing and closes the
// window as its close box does, storing nothing.
TEST_F(ResumenTest, KeysOpenOnTheTypedBoxAndEscapeBacksOut) {
    guardar("RELIQUI029", 28, "2000");
    guardar("NSUELDOS09", 25, "1");
    worksheets::Dbx029 h;
    h.Show();
    testsupport::FormDriver d(h);
    ASSERT_EQ(d.focused(), h.ImpRelMensual);
    d.typeText(QStringLiteral("2500"));
    d.pressEnter();
    EXPECT_TRUE(h.Loaded()) << "Enter moves on";
    // The bound of 20 tabs makes an unreachable box fail the assertion below instead of looping
    // forever.
    for (int i = 0; i < 20 && d.focused() != h.caja(0); ++i) d.pressTab();
    ASSERT_EQ(d.focused(), h.caja(0));
    d.pressEscape();
    EXPECT_TRUE(svc.modalForms().isEmpty()) << "no certificates opened";
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(detalle("RELIQUI029", 28), 2000) << "the close box stores nothing";
}

TEST_F(ResumenTest, MonthlyReliquidationTaxIsStoredOnlyAsAnAmount) {
    struct Case {
        const char* name;
        const char* texto;
        double guardado;
    };
    const Case cases[] = {
        {"an amount is stored", "2.500", 2500},
        {"text that is not an amount keeps the stored tax", "abc", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored anew for each case: the first one leaves 2500 behind, and the second must start
        // from 2000 to show that "abc" keeps the earlier amount.
        guardar("RELIQUI029", 28, "2000");
        guardar("NSUELDOS09", 25, "1");
        worksheets::Dbx029 h;
        h.Show();
        EXPECT_EQ(h.ImpRelMensual->Text(), "2.000");
        // The save's own reading of the box, with the focus away from it (left by Tab, the box's
        // leave step would give back "2.000" itself).
        testsupport::FormDriver d(h);
        d.focus(*h.boton(QStringLiteral("Cancel")));
        h.ImpRelMensual->setText(QString::fromLatin1(c.texto));
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_FALSE(h.Loaded());
        EXPECT_EQ(detalle("RELIQUI029", 28), c.guardado);
    }
}

TEST_F(ResumenTest, CancelInTheCertificatesChangesNothing) {
    guardar("RSRTAIMP09", 28, "1000");
    guardar("NSUELDOS09", 25, "1");
    empleador("001", "Empresa Uno");
    worksheets::Dbx029 h;
    h.Show();
    // Hiding the window ends the modal without its OK, so the summary must take over no totals and
    // store no reliquidation detail.
    svc.expectModal<QWidget>([](QWidget& w) { w.hide(); });
    testsupport::FormDriver d(h);
    d.doubleClick(*h.caja(0));
    EXPECT_EQ(h.caja(0)->Text(), "1.000");
    EXPECT_EQ(detalle("RERTAIMP09", 28), 0);
    h.Unload();
}

TEST_F(ResumenTest, CreditClosedTwiceStoresTheSame162) {
    guardar("RSIMPACT09", 28, "13000");
    guardar("RELIQUI029", 28, "2000");
    // Code 104 is what lets the reliquidation into the credit: 13000 + 2000 gives 15000. The next
    // test leaves it out and gets 13000.
    ASSERT_TRUE(GuardarCodigo(104, 1, 5));
    // The second round opens with 162 already stored. The total has to be built again from the
    // details; adding to the stored code would give 30000.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        worksheets::Dbx048 h;
        h.Show();
        EXPECT_EQ(h.Total->Caption(), "15.000 ");
        if (vez == 0) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx048"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(codigo(162), 15000);
    }
}

TEST_F(ResumenTest, CreditWithoutOtherIncomeLeavesTheReliquidationOut) {
    guardar("RSIMPACT09", 28, "13000");
    guardar("RELIQUI029", 28, "2000");
    worksheets::Dbx048 h;
    h.Show();
    // The 2000 is stored, yet its box stays blank and the total leaves it out, because no code 104
    // was saved.
    EXPECT_EQ(h.caja(1)->Text(), "");
    EXPECT_EQ(h.Total->Caption(), "13.000 ");
    h.Unload();
}

TEST_F(ResumenTest, RebatesShowTR0955AndAreGreyForANonPerson) {
    guardar("TR09_55", 25, "4321");
    for (int persona : {1, 0}) {
        SCOPED_TRACE(persona);
        // Set before the sheet is built and shown, as it decides whether the box is enabled. The
        // amount is shown and survives the closing in both cases, so a grey box must not lose the
        // stored 4321.
        gTributaComoPersona = persona;
        worksheets::Dbx068 h;
        h.Show();
        EXPECT_EQ(h.caja(0)->Text(), "4.321");
        EXPECT_EQ(h.caja(0)->isEnabled(), persona == 1);
        if (persona) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx068"))));
        }
        clic(h.boton(QStringLiteral("Cancel")));
        EXPECT_EQ(detalle("TR09_55", 25), 4321);
    }
}

TEST_F(ResumenTest, SummaryNoticeOnceAndTheMarksRowRewritten) {
    gRelRentaImponible = 3000;
    // A determined tax of -1 stands for no amount and shows as an empty caption. The row has no
    // certificate number, so the count of certificates stays at 0.
    sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, RENIMPO03, IMPDETE03, IMPRETE03) "
                       "VALUES ('EMP7', '000', 3000, -1, 0)"));
    worksheets::Dbx031 h;
    h.Show();
    EXPECT_EQ(h.RImpon(2).Caption(), "3.000 ");
    EXPECT_EQ(h.ImpDet(2).Caption(), "");
    EXPECT_EQ(h.NCerts->Caption(), "0 ");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx031"))));
    // One notice is expected for the two clicks that follow: the first change of a mark gives it
    // and the second passes in silence.
    svc.expectMessage(platform::vbOK, QStringLiteral("se reflejará sólo al cerrar"));
    h.Rel_Click(0);
    h.Rel_Click(1);
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    // No -00 row existed before the sheet opened; closing must leave exactly one.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDA15 WHERE NUMITEM = '-00'")), QStringList{"1"});
}

// Stands in for the certificates: OK leaves the reliquidation totals it is given, as a save does.
class CertificadosDePrueba : public HojaDePrueba<ResultadoCertificadosSueldos> {
public:
    explicit CertificadosDePrueba(QWidget* owner = nullptr) : HojaDePrueba(hoja(), owner) {}
    // Static, so the constructor can call it before the base is built. The local declaration is
    // made on the first call and lasts until the program ends, which keeps the returned reference
    // valid.
    static const DeclaracionHoja& hoja() {
        static const DeclaracionHoja h = declaracion("Dbx030", "Sueldos, Pensiones, etc.");
        return h;
    }
};

// With two employers the reliquidation's income and tax, 100 and 50, pass to the transfers, unlike
// with a single one. The difference of -500 is carried as 0, while its own detail stays at -500.
TEST_F(ResumenTest, SeveralEmployersCarryTheReliquidationButNotANegativeDifference) {
    guardar("NSUELDOS09", 25, "2");
    guardar("RSDIFIMP09", 28, "-500");
    guardar("RERTAIMP09", 28, "100");
    guardar("REIMPRET09", 28, "50");
    worksheets::Dbx029 h;
    h.Show();
    EXPECT_EQ(h.Tr09_54->Caption(), "100 ");
    EXPECT_EQ(h.Tr09_55->Caption(), "50 ");
    EXPECT_EQ(h.Tr09_56->Caption(), "0 ");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(detalle("RSDIFIMP09", 28), -500);
    EXPECT_EQ(detalle("TR09_56", 25), 0);
}

TEST_F(ResumenTest, TaxEqualToIncomeAsksAndYesReopensWithTheTwoDetailsAlreadyStored) {
    registrarHoja<CertificadosDePrueba>(QStringLiteral("Dbx030"));
    guardar("NSUELDOS09", 25, "1");
    worksheets::Dbx029 h;
    h.Show();
    // The expectations are queued in the order the windows appear: certificates, question,
    // certificates again. Income and tax are both 1000, so equality is enough to raise the
    // question even though its text says greater.
    svc.expectModal<CertificadosDePrueba>([](CertificadosDePrueba& c) {
        gRelRentaImponible = 1000;
        gRelImpuestoRetenido = 1000;
        gRelRentaActualizada = 1100;
        gRelRentaImponibleDetalle = 11;
        gRelImpuestoRetenidoDetalle = 22;
        c.pulsar(QStringLiteral("Ok"));
    });
    svc.expectMessage(platform::vbYes, QStringLiteral("El Impuesto Retenido es mayor que la Renta Imponible."));
    svc.expectModal<CertificadosDePrueba>([](CertificadosDePrueba& c) { c.pulsar(QStringLiteral("Cancel")); });
    testsupport::FormDriver d(h);
    d.doubleClick(*h.caja(4));
    EXPECT_EQ(h.caja(0)->Text(), "1.000");
    // The two details are stored before the question is asked, so cancelling the second opening
    // does not undo them. The line's own totals are only on screen: the box shows 1.000 while
    // RSRTAIMP09 and code 1098 remain 0 until the summary is closed with a save.
    EXPECT_EQ(detalle("RERTAIMP09", 28), 11);
    EXPECT_EQ(detalle("REIMPRET09", 28), 22);
    EXPECT_EQ(detalle("RSRTAIMP09", 28), 0);
    EXPECT_EQ(codigo(1098), 0);
    h.Unload();
    registrarHoja<worksheets::Dbx030>(QStringLiteral("Dbx030"));
}

TEST_F(ResumenTest, ASaveWithoutEmployersAfterWagesIsRefusedAndTheWindowStays) {
    guardar("NSUELDOS09", 25, "1");
    worksheets::Dbx029 h;
    h.Show();
    // The count drops to 0 only after the window has opened with one employer, which is the state
    // the save must refuse. The window stays loaded and code 1098 gets no amount.
    guardar("NSUELDOS09", 25, "0");
    svc.expectMessage(platform::vbOK, QStringLiteral("debe eliminar todos los sueldos"));
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_TRUE(h.Loaded());
    EXPECT_TRUE(TraerCodigo(1098).isEmpty() || codigo(1098) == 0);
    h.Unload();
}

TEST_F(ResumenTest, SummaryRoundingGoesToTheEarlierGreatestMonthAndNeedsEveryTaxedMonthMarked) {
    struct Case {
        const char* name;
        bool marcados;
        const char *rimpActMarzo, *impActMarzo;
    };
    const Case cases[] = {
        {"unmarked taxed months: the tax column is not rounded", false, "1.001 ", "100 "},
        {"every taxed month marked: both columns rounded", true, "1.001 ", "101 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA15"));
        for (const char* cert : {"000001", "000002"})
            sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03, RENIMPO04) "
                               "VALUES ('EMP7', '001', '%1', 500, 500)")
                    .arg(QString::fromLatin1(cert)));
        for (const char* item : {"000", "+00"})
            sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, RENIMPO03, RENIMPO04, IMPDETE03, IMPDETE04, "
                               "IMPRETE03, IMPRETE04) VALUES ('EMP7', '%1', 1000, 1000, -1, -1, 100, 100)")
                    .arg(QString::fromLatin1(item)));
        // A single arg call replaces both uses of %1, so March and April are always marked or
        // unmarked together. A mark is stored as -1 and read back from the control as 1.
        sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, IMPDETE03, IMPDETE04) VALUES ('EMP7', '-00', %1, %1)")
                .arg(c.marcados ? -1 : 0));
        gRelRentaActualizada = 2001;
        gRelDiferenciaImpuesto = 0;
        gRelImpuestoActualizado = 201;
        worksheets::Dbx031 h;
        h.Show();
        EXPECT_EQ(h.Rel(2).Value(), c.marcados ? 1 : 0);
        EXPECT_EQ(h.RImpAct(2).Caption(), c.rimpActMarzo);
        EXPECT_EQ(h.RImpAct(3).Caption(), "1.000 ");
        EXPECT_EQ(h.ImpAct(2).Caption(), c.impActMarzo);
        EXPECT_EQ(h.TotImpDet->Caption(), " ");
        EXPECT_EQ(h.NCerts->Caption(), "2 ");
        h.Unload();
    }
}

// Opened after the pass, the summary counts the certificates (in all and by month with taxable income:
// two or more enable the month's mark) as the certificates stand: from the walk the pass keeps, reading
// none of them, while nobody wrote EDA15; as read anew after a write by this program or another. Null,
// negative and fractional incomes count as a read counts them.
TEST_F(ResumenTest, AfterThePassTheSummaryCountsTheCertificatesAsTheyStand) {
    struct Apertura {
        QString certificados;
        QString meses;  // each month's mark enabled (1) or not (0)
        bool leyoCertificados = false;
    };
    const auto abrir = [] {
        Apertura a;
        // Notes whether any statement run while the sheet opens selects rows by their certificate
        // number, which is how a fresh read of the certificates shows itself.
        gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) {
            a.leyoCertificados = a.leyoCertificados || r.text.contains(QLatin1String("NUMCERTI IS NOT NULL"));
        });
        worksheets::Dbx031 h;
        h.Show();
        // The observer holds a reference to the local result, so it must be removed before the
        // lambda returns.
        gConexionF22.setStatementObserver({});
        a.certificados = h.NCerts->Caption();
        for (int m = 0; m < 12; ++m) a.meses += h.Rel(m).isEnabled() ? u'1' : u'0';
        h.Unload();
        return a;
    };
    const QString nuevo = QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO04, RENIMPO07) "
                                         "VALUES ('EMP7', '002', '000009', 10, 0.5)");
    for (const auto& c : testsupport::escriturasTrasPasada(db(), nuevo)) {
        SCOPED_TRACE(c.nombre);
        sql(QStringLiteral("DELETE FROM EDA15"));
        // Any income other than null counts here, negative ones too. March has 500 and 700, and
        // June -1 and 2.5, so both reach two certificates and are enabled. April has only -500 and
        // July only 0.25, so they are not. The extra certificate brings 10 to April and 0.5 to
        // July, which enables these as well.
        sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, RENIMPO03, RENIMPO04, RENIMPO06, RENIMPO07) "
                           "VALUES ('EMP7', '001', '000001', 500, -500, -1, 0.25), "
                           "('EMP7', '001', '000002', 700, NULL, 2.5, NULL)"));
        sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM) VALUES ('EMP7', '000'), ('EMP7', '+00'), "
                           "('EMP7', '-00')"));
        // The pass has to run before the write, so that the walk it keeps is already there to be
        // reused or found out of date.
        ASSERT_NO_THROW(engine::totalesCertificados());
        c.escribir();
        const Apertura a = abrir();
        EXPECT_EQ(a.certificados, c.escribe ? "3 " : "2 ");
        EXPECT_EQ(a.meses, c.escribe ? "001101100000" : "001001000000");
        EXPECT_EQ(a.leyoCertificados, c.escribe);
        // Opens the sheet again with the caches off, to compare the kept walk with a plain read of
        // the same rows. The switch outlives the call, so it is turned back on before the next
        // case.
        store::setCachesActivas(false);
        const Apertura leida = abrir();
        store::setCachesActivas(true);
        EXPECT_EQ(leida.certificados, a.certificados);
        EXPECT_EQ(leida.meses, a.meses);
    }
}

}  // namespace resumen_test
