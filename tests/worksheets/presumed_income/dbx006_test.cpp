// The agricultural real estate of line 4: the months-weighted appraisal, each kind's income and
// credit, the checks of the save before anything is deleted, the summaries handed back and what
// line 4 takes from them.
#include "worksheets/presumed_income/Dbx006.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "RentaPresuntaFixture.h"
#include "common/Grid.h"
#include "platform/basic/Basic.h"
#include "worksheets/presumed_income/Dbx005.h"

namespace dbx006_test {

using namespace renta_presunta_test;
using namespace worksheets;

// Checks the agricultural real estate worksheet against rows stored in EDA04, one for each
// property, and in EDA21, one summary for each kind. List 0 shows the PROP rows and list 1 the
// ARRE rows. A test stores its rows, opens the form with abrir, edits cells and reads the labels;
// OK then checks both lists, writes both tables and leaves totals that resultadoAlCerrar gives to
// the opener. Paid contributions that do not match the summary raise a message during the opening,
// so a test that stores them also stores a matching summary or expects that message.
class Propiedades : public RentaPresunta {
protected:
    static void abrir(Dbx006& h) {
        // The property says which line's rows are wanted, so it has to be set before Show loads
        // them.
        h.setPropiedades({{QStringLiteral("gIduPropiedades"), QStringLiteral("04")}});
        h.Show();
    }
    // A stored property with four instalments (no reminder at save).
    void propiedad(const char* tipo, const char* item, const char* rol, const char* nombre, double avaluo,
                   double contribu = 0, double obligadas = 0, double meses = 12, double cuantos = 4) const {
        sql(QStringLiteral(
                "INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, CUANTOS, "
                "AVALUO, CONTRIBU, OBLIGADAS) VALUES ('04', ?, ?, ?, 'Talca', ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(item), QString::fromLatin1(rol),
             QString::fromLatin1(nombre), meses, cuantos, avaluo, contribu, obligadas});
    }
    // Only CON_AANTE gets an amount. With the other contribution columns at 0, it is the whole
    // figure that the opening compares with the paid contributions of the rows.
    void resumen(const char* tipo, double anteriores) const {
        sql(QStringLiteral(
                "INSERT INTO EDA21 (IDU, TIPOPROP, CON_AANTE, CON_94P94, CON_94P95, AVALUO, RENAFEC, CRED1A) "
                "VALUES ('04', ?, ?, 0, 0, 0, 0, 0)"),
            {QString::fromLatin1(tipo), anteriores});
    }
    QString propiedades() const {
        // The fixed order and the whole amounts make two readings comparable as plain text, before
        // and after a save.
        return filas(
            QStringLiteral("SELECT TIPOPROP, NUMITEM, NUMEROL, CAST(AVALUO AS INTEGER) FROM EDA04 "
                           "ORDER BY TIPOPROP, NUMITEM"));
    }
};

TEST_F(Propiedades, TheMonthsWeightedAppraisalAndTheKindsIncome) {
    Dbx006 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.windowTitle(), QStringLiteral("Bienes Raices"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 0), "") << "nothing stored, nothing typed";
    escribir(d, h, 1, 2, QStringLiteral("12-3"));
    // The item number appears once something is typed in the row.
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 0), "001");
    escribir(d, h, 1, 4, QStringLiteral("Fundo"));
    escribir(d, h, 1, 7, QStringLiteral("12000000"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 8), "12") << "blank months count as twelve";
    escribir(d, h, 1, 8, QStringLiteral("6"));
    // 12,000,000 for 6 of 12 months weighs 6,000,000.
    EXPECT_EQ(h.TotAval->Caption(), "6.000.000 ");
    // 13 is out of range and is replaced by 12, so the weighted appraisal returns to the full
    // 12,000,000. The income is 10% of it, 1,200,000, and the tax 25% of that, 300,000.
    escribir(d, h, 1, 8, QStringLiteral("13"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 8), "12") << "months outside 1 to 12";
    EXPECT_EQ(h.TotAval->Caption(), "12.000.000 ");
    EXPECT_EQ(h.RenAfec->Caption(), "1.200.000 ");
    EXPECT_EQ(h.RtaAfecta->Caption(), "300.000 ");
    EXPECT_EQ(h.TCredito->Caption(), "25,0 % Renta Afecta");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx006"))));
    // The lessee kind rebates no contributions.
    h.mostrarGrilla(1);
    escribir(d, h, 1, 4, QStringLiteral("Parcela"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Como arrendatario no rebaja contribuciones."));
    // Column 5 holds the paid contributions; in the lessee list a double click there gives the
    // message and opens no worksheet.
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 5);
    EXPECT_TRUE(svc.modalForms().isEmpty());
}

// The instalments each row counts sit in a column of width 0 right after the item: the cell current at
// the opening, after Enter at a row's end and after a change of list is the ROL, in view, with its
// text in the editor.
TEST_F(Propiedades, TheCurrentCellIsAlwaysOneThatShows) {
    propiedad("PROP", "001", "1-1", "Fundo", 10000000);
    propiedad("PROP", "002", "2-2", "Hijuela", 20000000);
    Dbx006 h;
    abrir(h);
    testsupport::FormDriver d(h);
    // If column 1 had a width, landing on column 2 would prove nothing about skipping hidden
    // cells.
    ASSERT_EQ(h.GrPartic->ColWidth(1), 0);
    EXPECT_EQ(h.GrPartic->Row(), 1);
    EXPECT_EQ(h.GrPartic->Col(), 2) << "the opening";
    EXPECT_EQ(h.GEdit->Text(), QStringLiteral("1-1"));
    EXPECT_TRUE(h.GEdit->Enabled());

    // Column 8, the months, is the last stop of a row, so Enter has to go on to the next row and
    // pass over its hidden column.
    IrACeldaGrilla(*h.GrPartic, 1, 8);
    d.focus(*h.GrPartic);
    d.pressEnter();
    EXPECT_EQ(h.GrPartic->Row(), 2);
    EXPECT_EQ(h.GrPartic->Col(), 2) << "Enter at the row's end";
    EXPECT_EQ(h.GEdit->Text(), QStringLiteral("2-2"));

    h.mostrarGrilla(1);
    EXPECT_EQ(h.GrPartic->Col(), 2) << "the lessee list, read now";
    h.mostrarGrilla(0);
    EXPECT_EQ(h.GrPartic->Col(), 2) << "the owner list again";
    h.Unload();
}

TEST_F(Propiedades, TheCreditLessTheObligatedContributions) {
    struct Case {
        const char* name;
        double obligadas;
        const char* credito;
        double cred1a;
    };
    // The credit is the tax less the obligated contributions and never falls below 0. An appraisal
    // of 10,000,000 gives an income of 1,000,000 and a tax of 250,000: less 300,000 it stays at 0,
    // less 100,000 it is 150,000.
    const Case cases[] = {
        {"obligated above the tax", 300000, "0 ", 0},
        {"obligated below the tax", 100000, "150.000 ", 150000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA04"));
        propiedad("PROP", "001", "1-1", "Fundo", 10000000, 0, c.obligadas);
        Dbx006 h;
        abrir(h);
        EXPECT_EQ(h.RenAfec->Caption(), "1.000.000 ");
        EXPECT_EQ(h.RtaAfecta->Caption(), "250.000 ");
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), textoMonto(c.obligadas)) << "the row shows its amount as one";
        EXPECT_EQ(h.Obligadas->Caption(), textoMontoEtiqueta(c.obligadas));
        EXPECT_EQ(h.Credito->Caption(), c.credito);
        clic(h.boton(QStringLiteral("OK")));
        EXPECT_FALSE(h.isVisible());
        const auto r = h.resultadoAlCerrar(h.Aceptada());
        EXPECT_TRUE(r.aceptado);
        // Index 0 of the totals is the PROP kind.
        EXPECT_EQ(r.gTotalesPropiedades[0].RENAFEC, 1000000);
        EXPECT_EQ(r.gTotalesPropiedades[0].CRED1A, c.cred1a);
        // Both kinds get a summary row, the lessee one with zeros although it has no property.
        EXPECT_EQ(filas(QStringLiteral(
                      "SELECT TIPOPROP, CAST(RENAFEC AS INTEGER), CAST(CRED1A AS INTEGER) FROM EDA21 "
                      "WHERE IDU = '04' ORDER BY TIPOPROP")),
                  QStringLiteral("ARRE|0|0;PROP|1000000|%1").arg(c.cred1a));
    }
}

TEST_F(Propiedades, TheSaveStopsBeforeAnythingIsDeleted) {
    struct Case {
        const char* name;
        double avaluo, contribu, obligadas;
        const char* rol;
        const char* mensaje;
        // A default, so that only the case of the other list has to name its kind.
        const char* tipo = "PROP";  // the list of the row refused
    };
    const Case cases[] = {
        {"paid without appraisal", 0, 100, 0, "1-1",
         "En la línea 2 hay contribuciones Pagadas y no se ha definido el avalúo."},
        {"obligated without appraisal", 0, 0, 100, "1-1",
         "En la línea 2 hay contribuciones Obligadas y no se ha definido el avalúo."},
        {"both without appraisal", 0, 100, 100, "1-1",
         "En la línea 2 hay contribuciones y no se ha definido el avalúo."},
        {"a role too long", 50, 0, 0, "123456789", "El Rol excede el largo permitido"},
        {"in the lessee's list, never shown", 0, 100, 0, "1-1",
         "En la línea 1 hay contribuciones Pagadas y no se ha definido el avalúo.", "ARRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA04"));
        sql(QStringLiteral("DELETE FROM EDA21"));
        propiedad("PROP", "001", "1-1", "Bueno", 100);
        propiedad(c.tipo, "002", c.rol, "Malo", c.avaluo, c.contribu, c.obligadas);
        // The summary equals the paid contributions, so that the opening does not add its own
        // message about an inconsistency.
        if (c.contribu != 0) resumen("PROP", c.contribu);
        // The later comparison with this text shows that the refused save neither deleted nor
        // changed a row, the valid one included.
        const QString antes = propiedades();
        Dbx006 h;
        abrir(h);
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        clic(h.boton(QStringLiteral("OK")));
        EXPECT_TRUE(h.isVisible());
        // The form moves to the list that holds the refused row, even if it was not the one on
        // screen.
        EXPECT_EQ(h.grillaActual(), QByteArray(c.tipo) == "ARRE" ? 1 : 0) << "the list of the row refused";
        EXPECT_EQ(propiedades(), antes);
        // The form is still open and not accepted, so an opener would take nothing from it.
        EXPECT_FALSE(h.resultadoAlCerrar(h.Aceptada()).aceptado);
        h.close();
    }
}

TEST_F(Propiedades, OtherKindsGoAndTheReminderOfTheFourInstalments) {
    // Two instalments out of four, which calls for the reminder at the save. The lessee row has
    // the default of four and is not mentioned.
    propiedad("PROP", "001", "1-1", "Fundo", 1200, 0, 0, 12, 2);
    propiedad("ARRE", "001", "2-2", "Parcela", 600);
    propiedad("HABI", "001", "3-3", "Casa", 900);
    Dbx006 h;
    abrir(h);
    svc.expectMessage(
        platform::vbOK,
        QStringLiteral("NO olvide declarar las 4 cuotas de Contribuciones Obligadas en la propiedad "
                       "'Fundo'."));
    clic(h.boton(QStringLiteral("OK")));
    EXPECT_FALSE(h.isVisible());
    // The reminder does not stop the save. The HABI row is gone because only the kinds of the two
    // lists are written back.
    EXPECT_EQ(propiedades(), "ARRE|001|2-2|600;PROP|001|1-1|1200");
}

TEST_F(Propiedades, ALoadedInconsistencyIsTold) {
    propiedad("PROP", "001", "1-1", "Fundo", 1200, 300);
    resumen("PROP", 100);
    // Expected before the form exists, because the message comes while the rows are loading.
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Hay una inconsistencia en la suma de las contribuciones."));
    Dbx006 h;
    abrir(h);
    // Both figures stay as stored: the label keeps the summary's 100 and the cell keeps the row's
    // 300, with neither corrected from the other.
    EXPECT_EQ(h.Contr[0]->Caption(), "100 ");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 5), "300");
}

// Deshacer puts the stored rows back over the first rows of both lists; further rows stay.
TEST_F(Propiedades, UndoRestoresTheStoredRows) {
    propiedad("PROP", "001", "1-1", "Fundo", 1200);
    propiedad("ARRE", "001", "2-2", "Parcela", 600);
    Dbx006 h;
    abrir(h);
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 4, QStringLiteral("Otro"));
    escribir(d, h, 1, 7, QStringLiteral("5000"));
    // Row 2 has no stored counterpart, so it is the one that must outlive the undo.
    escribir(d, h, 2, 4, QStringLiteral("Nuevo"));
    h.mostrarGrilla(1);
    escribir(d, h, 1, 2, QStringLiteral("9-9"));
    // Pressed with the lessee list on screen; the owner list must be restored as well, without
    // changing which one is shown.
    clic(h.Undo);
    EXPECT_EQ(h.grillaActual(), 1);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 2), "2-2");
    h.mostrarGrilla(0);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), "Fundo");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 7), "1.200");
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 4), "Nuevo");
    // Row 2 has a name but no appraisal, so the total is that of the restored row alone.
    EXPECT_EQ(h.TotAval->Caption(), "1.200 ");
}

// Line 4 takes both kinds and their contributions once the properties were saved, even at zero.
TEST_F(Propiedades, LineFourTakesTheSavedSummaries) {
    // Owner: an income of 1,000,000 and a tax of 250,000 less 100,000 obligated, so a credit of
    // 150,000. Lessee: an income of 200,000 and a credit of 50,000.
    propiedad("PROP", "001", "1-1", "Fundo", 10000000, 0, 100000);
    propiedad("ARRE", "001", "2-2", "Parcela", 2000000);
    ponerDetalle("CoAnP9404", 77);
    Dbx005 h;
    h.Show();
    testsupport::FormDriver d(h);
    svc.expectModal<Dbx006>([](Dbx006& w) { w.close(); });
    d.doubleClick(*h.RAfecta(1));
    EXPECT_EQ(h.RAfecta(5)->Text(), "0") << "closed without saving: nothing taken";
    EXPECT_EQ(h.ContAf[0]->Caption(), "77 ");
    svc.expectModal<Dbx006>([](Dbx006& w) {
        EXPECT_EQ(w.propiedad(QStringLiteral("gIduPropiedades")).toString(), "04");
        clic(w.boton(QStringLiteral("OK")));
    });
    d.doubleClick(*h.RAfecta(5));
    EXPECT_EQ(h.RAfecta(5)->Text(), "1.000.000");
    EXPECT_EQ(h.Cred[5]->Caption(), "150.000 ");
    EXPECT_EQ(h.RAfecta(1)->Text(), "200.000");
    EXPECT_EQ(h.Cred[1]->Caption(), "50.000 ");
    // The saved summary has no contributions, and that 0 replaces the 77 instead of being skipped.
    EXPECT_EQ(h.ContAf[0]->Caption(), "0 ");
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(codigo(108), 1200000);
    EXPECT_EQ(detalle("Tr04_37B"), 1000000);
    // The credits of both kinds together, 150,000 + 50,000.
    EXPECT_EQ(detalle("Tr04_31"), 200000);
}

// Lists of many properties: the months-weighted appraisal and the obligated contributions come out as a
// walk down every row, in the rows' order, would add them, without the open writing every row into the
// grid: Null months and appraisals, negative amounts shown as absolute values, the other kind's list
// shown and back, a row changed and a row marked far below the screen. The summary saved follows.
TEST_F(Propiedades, ManyRowsSumAsEveryRowWalkedInOrder) {
    struct Fila {
        QVariant avaluo, obligadas, meses;
    };
    const auto fila = [](int i) {
        const double avaluo = i * 1000 + 7;
        // The remainders spread the odd rows over the list. Item 5 gives an appraisal of -5007, 50
        // obligated and 6 months, so it weighs 5007 * 6 / 12 = 2503.5. Item 11 has neither amount
        // and item 13 has no months.
        return Fila{i % 11 == 0 ? QVariant() : QVariant(i % 5 == 0 ? -avaluo : avaluo),
                    i % 7 == 0 || i % 11 == 0 ? QVariant() : QVariant(i % 6 == 0 ? -i * 10.0 : i * 10.0),
                    i % 13 == 0 ? QVariant() : QVariant(1 + i % 12)};
    };
    constexpr int kPropias = 700, kArrendadas = 300;
    // Stored out of their order: each list orders its rows by item.
    for (const auto& [tipo, n] : {std::pair{"PROP", kPropias}, std::pair{"ARRE", kArrendadas}}) {
        QStringList valores;
        QVariantList p;
        for (int i = n; i >= 1; --i) {
            const Fila f = fila(i);
            valores << QStringLiteral("('04', ?, ?, 'Fundo', 4, ?, ?, ?)");
            // The values follow the column list of the INSERT: kind, item, months, appraisal,
            // obligated.
            p << QString::fromLatin1(tipo) << ConjuntoFilas::textoNumItem(i) << f.meses << f.avaluo << f.obligadas;
        }
        sql(QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, UBICACIO, CUANTOS, NMESES, AVALUO, OBLIGADAS) "
                           "VALUES ") + valores.join(u','), p);
    }
    // These two containers describe what the test has done to the owner list on top of the stored
    // rows; sumas reads them at each call, so they must be updated after every edit and before the
    // next revisar.
    std::map<int, double> avaluos;  // item: appraisal typed
    std::set<int> marcadas;
    // A row's appraisal and obligated contributions shown absolute when either is below 0.
    const auto sumas = [&](int n, double& avaluo, double& obligadas) {
        avaluo = obligadas = 0;
        for (int i = 1; i <= n; ++i) {
            // A marked row gives nothing to either sum.
            if (marcadas.count(i)) continue;
            const Fila f = fila(i);
            double a = f.avaluo.toDouble(), o = f.obligadas.toDouble();
            // One negative amount makes both absolute: item 6 has 6007 and -60, and counts as 6007
            // and 60.
            if (a < 0 || o < 0) a = std::fabs(a), o = std::fabs(o);
            // Applied after the signs, since a typed appraisal replaces the stored one altogether.
            if (avaluos.count(i)) a = avaluos[i];
            // Divisions by 12 leave fractions that doubles hold only roughly, so adding in another
            // order could change the last digits. The model therefore adds row by row, as the text
            // above the test asks.
            avaluo += a * f.meses.toDouble() / 12;
            obligadas += o;
        }
    };
    const auto revisar = [&](Dbx006& h, int n, const char* paso) {
        SCOPED_TRACE(paso);
        double avaluo, obligadas;
        sumas(n, avaluo, obligadas);
        const auto texto = [](double v) { return textoMontoEtiqueta(v).toStdString(); };
        EXPECT_EQ(h.TotAval->Caption().toStdString(), texto(avaluo));
        EXPECT_EQ(h.Obligadas->Caption().toStdString(), texto(obligadas));
        // The income is 10% of the appraisal as read back as an amount, not of the raw sum, and is
        // then rounded to a whole peso.
        const double renta = Redondear(platform::basic::amountReadBack(avaluo) * 10 / 100, 0);
        EXPECT_EQ(h.RenAfec->Caption().toStdString(), texto(renta));
    };
    Dbx006 h;
    abrir(h);
    // Row 0 is the header and one more row follows the last property.
    ASSERT_EQ(h.GrPartic->Rows(), kPropias + 2);
    // Rows must still be waiting to be filled; otherwise the sums below would not show that they
    // are right without a full grid.
    EXPECT_TRUE(h.GrPartic->FilasPorLlenar()) << "the open wrote every row into the grid";
    revisar(h, kPropias, "as loaded");
    ASSERT_TRUE(h.mostrarGrilla(1));
    revisar(h, kArrendadas, "the other kind as loaded");
    // Coming back must give the same sums as the first load, with nothing lost or added twice by
    // the change of list.
    ASSERT_TRUE(h.mostrarGrilla(0));
    revisar(h, kPropias, "the first kind shown again");
    testsupport::FormDriver d(h);
    // A mark counts at once in the obligated contributions, the appraisal and the income it gives: a save
    // right after it stores what the rows left unmarked give.
    IrACeldaGrilla(*h.GrPartic, 644, h.columnaMarca());
    d.focus(*h.GrPartic);
    // A space typed in the mark column marks the row. Item 644 has an appraisal of 644,007 for 9
    // months, so the weighted total falls by 483,005.25.
    d.typeText(QStringLiteral(" "));
    ASSERT_TRUE(h.filaMarcada(644));
    marcadas.insert(644);
    revisar(h, kPropias, "a row marked far below");
    escribir(d, h, 650, 7, QStringLiteral("1201"));
    // Item 650 was stored with a negative appraisal; from here the model uses the typed 1201 in
    // its place.
    avaluos[650] = 1201;
    revisar(h, kPropias, "an appraisal typed far below, a row marked");
    double avaluo, obligadas;
    sumas(kPropias, avaluo, obligadas);
    clic(h.boton(QStringLiteral("OK")));
    EXPECT_FALSE(h.isVisible());
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    // The total handed back is compared as a number and not as a caption, so the model's sum goes
    // through the same reading back as an amount.
    EXPECT_EQ(r.gTotalesPropiedades[0].AVALUO, platform::basic::amountReadBack(avaluo));
    EXPECT_EQ(r.gTotalesPropiedades[0].OBLIGADAS, obligadas);
    // The comparison inside SUM counts the rows still negative, and a Null appraisal adds nothing
    // to it. Zero means that the save stored the absolute values. The owner count is one short
    // because the marked row was not kept.
    EXPECT_EQ(filas(QStringLiteral("SELECT TIPOPROP, COUNT(*), SUM(AVALUO < 0) FROM EDA04 WHERE IDU = '04' "
                                   "GROUP BY TIPOPROP ORDER BY TIPOPROP")).toStdString(),
              QStringLiteral("ARRE|%1|0;PROP|%2|0").arg(kArrendadas).arg(kPropias - 1).toStdString());
}

// The check of the paid contributions at the opening of lists of many rows: the stored contributions of
// both kinds (Null, negative, with cents the cells do not show) against the summaries, told at the
// opening exactly when they differ by half a peso or more.
TEST_F(Propiedades, ManyRowsTellTheInconsistencyOfTheStoredContributions) {
    constexpr int kPropias = 700, kArrendadas = 300;
    const auto contribu = [](const char* tipo, int i) {
        // Every ninth row has no contribution at all; the rest carry 0, 25, 50 or 75 cents and
        // every fifth is negative. Owner item 5 is -50.25 and counts as 50.25.
        if (i % 9 == 0) return QVariant();
        const double v = (QByteArray(tipo) == "PROP" ? i * 10 : i * 3) + 0.25 * (i % 4);
        return QVariant(i % 5 == 0 ? -v : v);
    };
    struct Caso {
        double desfase;  // the contributions less the summary
        bool aviso;
    };
    // The pairs close to half a peso fix the limit on both sides: 0.5 and -0.5 are told, 0.25 and
    // -0.49 are not.
    const Caso casos[] = {{0, false}, {0.5, true}, {-0.5, true}, {0.25, false}, {-0.49, false}, {175, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.desfase);
        sql(QStringLiteral("DELETE FROM EDA04"));
        sql(QStringLiteral("DELETE FROM EDA21"));
        double suma = 0;
        for (const auto& [tipo, n] : {std::pair{"PROP", kPropias}, std::pair{"ARRE", kArrendadas}}) {
            QStringList valores;
            QVariantList p;
            for (int i = 1; i <= n; ++i) {
                const QVariant v = contribu(tipo, i);
                // Quarters are exact in a double, so the sum carries no rounding error and a
                // difference of 0.5 is exactly that.
                suma += std::fabs(v.toDouble());
                valores << QStringLiteral("('04', ?, ?, 'Fundo', 4, 12, 1000, ?)");
                p << QString::fromLatin1(tipo) << ConjuntoFilas::textoNumItem(i) << v;
            }
            sql(QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, UBICACIO, CUANTOS, NMESES, AVALUO, "
                               "CONTRIBU) VALUES ") + valores.join(u','), p);
        }
        // One summary holds the sum of both kinds, so the check has to add the two lists before it
        // compares.
        resumen("PROP", suma - c.desfase);
        // Every message is answered as it comes instead of being expected, so the test itself has
        // to look at what was said.
        svc.answerAllMessages(platform::vbOK);
        // Messages of earlier cases may still be in the record; only those from this position on
        // belong to this opening.
        const size_t antes = svc.messages().size();
        Dbx006 h;
        abrir(h);
        // The inconsistency has to be found from the stored rows, without filling the grid to add
        // up its cells.
        ASSERT_TRUE(h.GrPartic->FilasPorLlenar()) << "the open wrote every row into the grid";
        QStringList dichos;
        for (size_t i = antes; i < svc.messages().size(); ++i) dichos << svc.messages()[i].text;
        // Joined into one text, a message told twice or a second, different one would fail as
        // surely as a missing one.
        EXPECT_EQ(dichos.join(u'|').toStdString(),
                  c.aviso ? "Hay una inconsistencia en la suma de las contribuciones. Revíselas y de ser necesario "
                            "elimínelas y agréguelas nuevamente."
                          : "");
        h.close();
    }
}

}  // namespace dbx006_test
