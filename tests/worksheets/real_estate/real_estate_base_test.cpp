// The properties behind the presumed-income base: the two bases and the contributions handed back,
// the checks of the save, and the instalments that follow their rows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "BienesRaicesFixture.h"
#include "platform/basic/Basic.h"
#include "store/GlobalF22.h"
#include "support/GridDriver.h"
#include "support/RecorridoTab.h"
#include "worksheets/real_estate/Dbx010.h"
#include "worksheets/real_estate/Dbx082.h"
#include "worksheets/real_estate/HojasAvaluo.h"

namespace real_estate_base_test {

using namespace real_estate_test;
using namespace worksheets;

class Propiedades : public BienesRaices {
protected:
    void SetUp() override {
        BienesRaices::SetUp();
        gLineaActual = 54;
        gCodigoActual = 187;
    }
    void abrir(Dbx082& h, double contribuciones = 0) const {
        h.setPropiedades({{QStringLiteral("gContribucionesBienesRaices"), contribuciones}});
        h.Show();
    }
    void propiedad(const char* tipo, const char* item, const char* nombre, double contribu, double avaluo,
                   double meses = 12) const {
        sql(QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, CUANTOS, "
                           "AVALUO, CONTRIBU, REBAJA) VALUES ('37', ?, ?, '1-1', 'Talca', ?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(tipo), QString::fromLatin1(item), QString::fromLatin1(nombre), meses, contribu, avaluo,
             contribu, QString::fromLatin1(QByteArray(tipo) == "ARRE" ? "NO" : "SI")});
    }
    void cuota(const char* item, const char* correlat, double monto) const {
        sql(QStringLiteral("INSERT INTO EDA07 (IDU, TIPOPROP, NUMITEM, PAGADA, CORRELAT, ANOCUOTA, NUMCUOTA, ANOPAGO, "
                           "MESPAGO, MONTO) VALUES ('37', 'PROP', ?, 'S', ?, 2021, 1, 2021, 4, ?)"),
            {QString::fromLatin1(item), QString::fromLatin1(correlat), monto});
    }
    QString filas(const char* consulta) const {
        return testsupport::rowsSql(db(), QString::fromUtf8(consulta)).join(u';');
    }
};

// The window opens on the rows; Tab walks the row's cells in their editor (the contributions paid on
// the grid itself: a key there opens their list), then the buttons (the rates under the rows are
// computed figures, passed over), then the list of the kind of property over them and back into the
// rows.
TEST_F(Propiedades, TabWalksTheRowsThenTheButtonsAndTheListLeadsIntoTheRows) {
    Dbx082 h;
    abrir(h);
    testsupport::FormDriver d(h);
    ASSERT_EQ(d.focused(), h.GrPartic);
    EXPECT_EQ(testsupport::recorridoTab(d, 19).join(u' ').toStdString(),
              "GEdit GrPartic GEdit GrPartic GEdit GrPartic GrPartic GEdit GrPartic GEdit "
              "Tick X Calculadora Ok ActuAval Undo ListaGrillas GrPartic GEdit");
    d.focus(*h.ListaGrillas);
    d.pressTab();
    EXPECT_EQ(d.focused(), h.GrPartic) << "Tab from the list lands in the rows";
}

// Tab along a row stops on the contributions paid, whose list a key opens, and goes on to the cells
// after it.
TEST_F(Propiedades, TabAlongTheRowReachesTheContributionsPaid) {
    registrarHoja<Dbx010>(QStringLiteral("Dbx010"));
    Dbx082 h;
    abrir(h);
    testsupport::FormDriver d(h);
    IrACeldaGrilla(*h.GrPartic, 1, 1);
    d.focus(*h.GrPartic);
    QStringList columnas;
    for (int i = 0; i < 20 && (d.focused() == h.GrPartic || d.focused() == h.GEdit); ++i) {
        d.pressTab();
        if (d.focused() == h.GrPartic) columnas << QString::number(h.GrPartic->Col());
    }
    EXPECT_EQ(columnas.join(u' ').toStdString(), "2 3 4 5 6");
    escribir(d, h, 1, 3, QStringLiteral("Fundo"));
    IrACeldaGrilla(*h.GrPartic, 1, 3);
    d.focus(*h.GrPartic);
    d.pressTab();
    d.pressTab();
    ASSERT_EQ(d.focused(), h.GrPartic);
    ASSERT_EQ(h.GrPartic->Col(), 4);
    bool abierta = false;
    svc.expectModal<Dbx010>([&abierta](Dbx010& w) {
        abierta = true;
        w.Unload();
    });
    // A typed key opens nothing (it would be lost behind the window); F2 opens the instalments.
    d.key(Qt::Key_Space, QStringLiteral(" "));
    EXPECT_FALSE(abierta);
    d.key(Qt::Key_F2);
    EXPECT_TRUE(abierta) << "F2 on the cell opens the instalments";
}

TEST_F(Propiedades, BasesAreTenPercentOfTheMonthsWeightedAppraisal) {
    Dbx082 h;
    abrir(h);
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 3, QStringLiteral("Fundo"));
    escribir(d, h, 1, 5, QStringLiteral("120"));
    escribir(d, h, 1, 6, QStringLiteral("6"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 7), "SI");
    EXPECT_EQ(h.tot(5)->Caption(), "60 ");
    EXPECT_EQ(h.etiqueta("RenAfec")->Caption(), "6 ");
    h.mostrarGrilla(1);
    escribir(d, h, 1, 3, QStringLiteral("Parcela"));
    escribir(d, h, 1, 5, QStringLiteral("100"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 7), "NO");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), "12") << "blank months count as twelve";
    EXPECT_EQ(h.Tot1(5)->Caption(), "100 ");
    svc.expectMessage(platform::vbOK, QStringLiteral("Como arrendatario no rebaja contribuciones."));
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 4);
    EXPECT_TRUE(svc.modalForms().isEmpty());
    escribir(d, h, 1, 6, QStringLiteral("13"));
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), "12") << "months outside 1 to 12";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx082"))));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_TRUE(r.aceptado);
    EXPECT_EQ(r.gBaseBienesRaicesConRebaja, 6);
    EXPECT_EQ(r.gBaseBienesRaicesSinRebaja, 10);
    EXPECT_EQ(filas("SELECT TIPOPROP, NUMITEM, UBICACIO, NMESES, AVALUO, CONTRIBU, CUANTOS, REBAJA FROM EDA04 "
                    "WHERE IDU = '37' ORDER BY TIPOPROP"),
              "ARRE|001|Parcela|12|100|0|0|NO;PROP|001|Fundo|6|120|0|0|SI");
}

// The captions and figures under the rows stand apart: none covers another (each rate's caption over
// its own box, beside the other captions, not on the two lists' titles).
TEST_F(Propiedades, NoCaptionOrFigureUnderTheRowsCoversAnother) {
    Dbx082 h;
    abrir(h);
    QList<QWidget*> controles;
    for (QWidget* w : h.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisible() &&
            w->y() > h.GrPartic->geometry().bottom())
            controles << w;
    ASSERT_GT(controles.size(), 15);
    const auto nombre = [](QWidget* w) {
        auto* l = qobject_cast<QLabel*>(w);
        return w->objectName() + (l ? u'"' + l->text() + u'"' : QString());
    };
    EXPECT_EQ(testsupport::controlesQueSeTapan(controles, nombre).toStdString(), "");
    for (QWidget* w : controles) EXPECT_TRUE(h.rect().contains(w->geometry())) << nombre(w).toStdString();
}

// Each kind's list shows its own rows and their sums; the save writes every row of every kind as
// stored, the kinds not shown (the unseen "OTRO" too) included, and hands back the bases of both lists.
TEST_F(Propiedades, EachKindShowsItsRowsAndSumsAndTheSaveWritesEveryKind) {
    propiedad("PROP", "001", "Fundo", 300, 1200, 6);
    propiedad("PROP", "002", "Hijuela", 100, 2400);
    propiedad("ARRE", "001", "Parcela", 0, 600);
    propiedad("OTRO", "001", "Casa", 50, 900);
    const char* const todas =
        "SELECT TIPOPROP, NUMITEM, NUMEROL, COMUNA, UBICACIO, NMESES, CUANTOS, AVALUO, CONTRIBU, REBAJA "
        "FROM EDA04 WHERE IDU = '37' ORDER BY TIPOPROP, NUMITEM";
    const QString guardadas = filas(todas);
    struct Case {
        const char* name;
        bool verArrendatario;
    };
    for (const Case& c : {Case{"saved at once", false}, Case{"the tenant's list shown first", true}}) {
        SCOPED_TRACE(c.name);
        Dbx082 h;
        abrir(h, 1000);
        EXPECT_EQ(h.contribCargadas(), 450) << "every kind's stored contributions";
        EXPECT_EQ(h.grillaActual(), 0);
        EXPECT_EQ(h.GrPartic->Rows(), 4);
        EXPECT_EQ(h.GrPartic->TextMatrix(2, 3), "Hijuela");
        EXPECT_EQ(h.tot(4)->Caption(), "400 ");
        EXPECT_EQ(h.tot(5)->Caption(), "3.000 ") << "1.200 for six months and 2.400 for twelve";
        EXPECT_EQ(h.Tot1(5)->Caption(), "0 ");
        if (c.verArrendatario) {
            ASSERT_TRUE(h.mostrarGrilla(1));
            EXPECT_EQ(h.GrPartic->Rows(), 3);
            EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "Parcela");
            EXPECT_EQ(h.tot(5)->Caption(), "0 ");
            EXPECT_EQ(h.Tot1(5)->Caption(), "600 ");
            ASSERT_TRUE(h.mostrarGrilla(0));
            EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "Fundo");
            EXPECT_EQ(h.tot(5)->Caption(), "3.000 ");
        }
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(filas(todas), guardadas);
        const auto r = h.resultadoAlCerrar(h.Aceptada());
        EXPECT_EQ(r.gBaseBienesRaicesConRebaja, 300);
        EXPECT_EQ(r.gBaseBienesRaicesSinRebaja, 60);
        EXPECT_EQ(r.gContribucionesBienesRaices, 1000 - 450 + 400);
    }
}

TEST_F(Propiedades, TheOpenersContributionsLoseTheLoadedOnesAndGainTheSaved) {
    // The loaded contributions are those stored at the open, whether asked for then or only by the
    // save, and after a write of the rows through the connection (an instalments' dialog) meanwhile.
    struct Case {
        const char* name;
        double guardadas, abridor, nuevas, devueltas;
        bool preguntadas = true, escritasAntes = false;
    };
    const Case cases[] = {
        {"contributions changed", 300, 500, 350, 550},
        {"never below zero", 300, 100, 0, 0},
        {"unchanged", 300, 300, 300, 300},
        {"asked for by the save only", 300, 500, 350, 550, false},
        {"rows written before the save", 300, 500, 350, 550, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA04"));
        propiedad("PROP", "001", "Fundo", c.guardadas, 1000);
        Dbx082 h;
        abrir(h, c.abridor);
        if (c.preguntadas) {
            EXPECT_EQ(h.contribCargadas(), c.guardadas);
        }
        if (c.escritasAntes) {
            ASSERT_GE(gConexionF22.execute(QStringLiteral("UPDATE EDA04 SET CONTRIBU = 0")), 0);
        }
        h.GrPartic->setTextMatrix(1, 4, textoMonto(c.nuevas));
        h.Calc();
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(h.resultadoAlCerrar(h.Aceptada()).gContribucionesBienesRaices, c.devueltas);
    }
}

TEST_F(Propiedades, ContributionsWithoutAppraisalStopTheSaveBeforeAnythingIsDeleted) {
    propiedad("PROP", "001", "Fundo", 0, 1000);
    propiedad("PROP", "002", "Hijuela", 300, 0);
    Dbx082 h;
    abrir(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("En la línea 2 hay contribuciones y no se ha definido el avalúo."));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(filas("SELECT NUMITEM FROM EDA04 WHERE IDU = '37' ORDER BY NUMITEM"), "001;002");
    EXPECT_FALSE(h.resultadoAlCerrar(h.Aceptada()).aceptado);
}

// Deshacer puts the stored rows back over the first rows of both lists, the contributions typed
// through the instalments and the rows added below staying as they are; nothing is written.
TEST_F(Propiedades, UndoReloadsTheStoredRows) {
    propiedad("PROP", "001", "Fundo", 300, 1200, 6);
    propiedad("ARRE", "001", "Parcela", 0, 600);
    Dbx082 h;
    abrir(h);
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Undo->Caption(), "Deshacer");
    escribir(d, h, 1, 3, QStringLiteral("Otro"));
    escribir(d, h, 1, 5, QStringLiteral("5000"));
    h.GrPartic->setTextMatrix(1, 4, QStringLiteral("999"));
    escribir(d, h, 2, 3, QStringLiteral("Nuevo"));
    h.mostrarGrilla(1);
    escribir(d, h, 1, 6, QStringLiteral("3"));
    IrACeldaGrilla(*h.GrPartic, 1, 3);
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("Pendiente"));  // a cell still being typed when Deshacer is pressed
    clic(h.Undo);
    EXPECT_EQ(h.grillaActual(), 1) << "the list shown stays";
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "Parcela");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), "12");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 7), "NO");
    EXPECT_EQ(h.Tot1(5)->Caption(), "600 ");
    h.mostrarGrilla(0);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 3), "Fundo");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 5), "1.200");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), "6");
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), "999") << "contributions come only from the instalments";
    EXPECT_EQ(h.GrPartic->TextMatrix(2, 3), "Nuevo") << "a row below the stored ones stays";
    EXPECT_EQ(h.tot(5)->Caption(), "600 ");
    EXPECT_EQ(filas("SELECT TIPOPROP, UBICACIO, AVALUO FROM EDA04 WHERE IDU = '37' ORDER BY TIPOPROP"),
              "ARRE|Parcela|600;PROP|Fundo|1200");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx082_deshacer"))));
}

// Marked rows leave gaps; the instalments move with their rows and those of marked rows go.
TEST_F(Propiedades, InstalmentsFollowTheirRows) {
    propiedad("PROP", "001", "Uno", 100, 1000);
    propiedad("PROP", "002", "Dos", 200, 1000);
    propiedad("PROP", "003", "Tres", 300, 1000);
    propiedad("PROP", "004", "Cuatro", 0, 1000);  // no instalments to move
    cuota("001", "001", 100);
    cuota("002", "001", 200);
    cuota("003", "001", 300);
    {
        Dbx082 h;
        abrir(h);
        testsupport::FormDriver d(h);
        IrACeldaGrilla(*h.GrPartic, 2, h.columnaMarca());
        d.focus(*h.GrPartic);
        d.typeText(QStringLiteral(" "));
        EXPECT_TRUE(h.filaMarcada(2)) << "a key toggles without the question";
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
    }
    EXPECT_EQ(filas("SELECT NUMITEM, UBICACIO FROM EDA04 WHERE IDU = '37' ORDER BY NUMITEM"), "001|Uno;003|Tres;004|Cuatro");
    EXPECT_EQ(filas("SELECT NUMITEM, MONTO FROM EDA07 WHERE IDU = '37' ORDER BY NUMITEM"), "001|100;003|300");
    {
        Dbx082 h;
        abrir(h);
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(filas("SELECT NUMITEM, UBICACIO FROM EDA04 WHERE IDU = '37' ORDER BY NUMITEM"), "001|Uno;002|Tres;003|Cuatro");
    EXPECT_EQ(filas("SELECT NUMITEM, MONTO FROM EDA07 WHERE IDU = '37' ORDER BY NUMITEM"), "001|100;002|300");
}

// From the worksheet: the paid contributions and the appraisal update open inside it.
TEST_F(Propiedades, ContributionsAndAppraisalOpenFromTheRow) {
    registrarHoja<Dbx010>(QStringLiteral("Dbx010"));
    registrarHoja<Dbx091>(QStringLiteral("Dbx091"));
    Dbx082 h;
    abrir(h);
    testsupport::FormDriver d(h);
    escribir(d, h, 1, 3, QStringLiteral("Fundo"));
    svc.expectModal<Dbx010>([this](Dbx010& w) {
        testsupport::FormDriver dw(w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Contribuciones Pagadas"));
        escribir(dw, w, 1, 5, QStringLiteral("1000"));
        EXPECT_TRUE(testsupport::grabToPng(w, pngPath(QStringLiteral("Dbx082_Dbx010"))));
        clic(w.boton(QStringLiteral("Ok")));
    });
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 4);
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 4)), ActualizarValor(1000, 3));
    EXPECT_EQ(filas("SELECT NUMITEM, MONTO FROM EDA07 WHERE IDU = '37' AND TIPOPROP = 'PROP'"), "001|1000");

    svc.expectModal<Dbx091>([this](Dbx091& w) {
        w.repaint();
        testsupport::FormDriver dw(w);
        dw.enter(*w.Hist(), QStringLiteral("500"));
        clic(w.boton(QStringLiteral("Ok")));
    });
    svc.expectMessage(platform::vbOK, QStringLiteral("Verifique si a su propiedad le afecta el reavalúo."));
    IrACeldaGrilla(*h.GrPartic, 1, 5);
    clic(h.ActuAval);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 5), "509");
    clic(h.boton(QStringLiteral("Ok")));
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_EQ(r.gContribucionesBienesRaices, ActualizarValor(1000, 3));
    EXPECT_EQ(r.gBaseBienesRaicesConRebaja, 50.9);
}

// A list of many properties: the sums over every row (the contributions and the months-weighted
// appraisals with and without rebate) come out as a walk down every row, in the rows' order, would add
// them, without the open writing every row into the grid: Nulls, negative amounts shown as absolute
// values, rebate answers with blanks or in lower case, a row changed or marked far below the screen,
// a row added with blank months (which then count as twelve). The base handed back follows.
TEST_F(Propiedades, ManyRowsSumAsEveryRowWalkedInOrder) {
    constexpr int kFilas = 700;
    struct Fila {
        QVariant avaluo, contribu, meses, rebaja;
    };
    const auto fila = [](int i) {
        const char* const rebajas[] = {"NO", "SI", " SI ", nullptr, "si"};
        const double avaluo = i * 1000 + 7;
        return Fila{i % 11 == 0 ? QVariant() : QVariant(i % 5 == 0 ? -avaluo : avaluo),
                    i % 7 == 0 || i % 11 == 0 ? QVariant() : QVariant(i % 6 == 0 ? -i * 10.0 : i * 10.0),
                    i % 13 == 0 ? QVariant() : QVariant(1 + i % 12),
                    rebajas[i % 5] ? QVariant(QString::fromLatin1(rebajas[i % 5])) : QVariant()};
    };
    // Stored out of their order: the list orders them by item.
    QStringList valores;
    QVariantList p;
    for (int i = kFilas; i >= 1; --i) {
        const Fila f = fila(i);
        valores << QStringLiteral("('37', 'PROP', ?, 'Fundo', ?, ?, ?, ?)");
        p << ConjuntoFilas::textoNumItem(i) << f.meses << f.avaluo << f.contribu << f.rebaja;
    }
    sql(QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, UBICACIO, NMESES, AVALUO, CONTRIBU, REBAJA) "
                       "VALUES ") + valores.join(u','), p);
    // The rows as the list shows them (a negative amount of the row makes both absolute), summed in order.
    std::map<int, std::pair<double, double>> cambiadas;  // item: appraisal and months typed
    std::set<int> marcadas;
    const auto sumas = [&](double& contribSi, double& si, double& no) {
        contribSi = si = no = 0;
        for (int i = 1; i <= kFilas; ++i) {
            if (marcadas.count(i)) continue;
            const Fila f = fila(i);
            double a = f.avaluo.toDouble(), c = f.contribu.toDouble(), m = f.meses.toDouble();
            if (a < 0 || c < 0) a = std::fabs(a), c = std::fabs(c);
            if (cambiadas.count(i)) std::tie(a, m) = cambiadas[i];
            const QString r = f.rebaja.toString().trimmed();
            if (r == u"SI") contribSi += c, si += m * a / 12;
            if (r == u"NO") no += m * a / 12;
        }
    };
    const auto revisar = [&](Dbx082& h, const char* paso) {
        SCOPED_TRACE(paso);
        double contribSi, si, no;
        sumas(contribSi, si, no);
        const auto texto = [](double v) { return textoMontoEtiqueta(v).toStdString(); };
        EXPECT_EQ(h.tot(4)->Caption().toStdString(), texto(contribSi));
        EXPECT_EQ(h.tot(5)->Caption().toStdString(), texto(si));
        EXPECT_EQ(h.Tot1(5)->Caption().toStdString(), texto(no));
        EXPECT_EQ(h.etiqueta("RenAfec1")->Caption().toStdString(), texto(10 * platform::basic::amountReadBack(no) / 100));
    };
    Dbx082 h;
    abrir(h);
    ASSERT_EQ(h.GrPartic->Rows(), kFilas + 2);
    EXPECT_TRUE(h.GrPartic->FilasPorLlenar()) << "the open wrote every row into the grid";
    revisar(h, "as loaded");
    testsupport::FormDriver d(h);
    escribir(d, h, 600, 5, QStringLiteral("1201"));
    cambiadas[600] = {1201, fila(600).meses.toDouble()};
    revisar(h, "an appraisal typed far below");
    IrACeldaGrilla(*h.GrPartic, 602, h.columnaMarca());
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral(" "));
    ASSERT_TRUE(h.filaMarcada(602));
    marcadas.insert(602);
    revisar(h, "a row marked");
    // A row added with its months blank: they become twelve, and count so.
    escribir(d, h, kFilas + 1, 3, QStringLiteral("Nuevo"));
    escribir(d, h, kFilas + 1, 5, QStringLiteral("1200"));
    EXPECT_EQ(h.GrPartic->TextMatrix(kFilas + 1, 6), "12");
    double contribSi, si, no;
    sumas(contribSi, si, no);
    EXPECT_EQ(h.tot(5)->Caption().toStdString(), textoMontoEtiqueta(si + 1200).toStdString());
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    const auto r = h.resultadoAlCerrar(h.Aceptada());
    EXPECT_DOUBLE_EQ(r.gBaseBienesRaicesConRebaja, 10 * platform::basic::amountReadBack(si + 1200) / 100);
    EXPECT_DOUBLE_EQ(r.gBaseBienesRaicesSinRebaja, 10 * platform::basic::amountReadBack(no) / 100);
    EXPECT_EQ(filas("SELECT COUNT(*), SUM(AVALUO < 0), SUM(NMESES) FROM EDA04 WHERE IDU = '37'").toStdString(),
              QStringLiteral("%1|0|%2").arg(kFilas).arg([&] {
                  int meses = 12;
                  for (int i = 1; i <= kFilas; ++i)
                      if (i != 602) meses += fila(i).meses.toInt();
                  return meses;
              }()).toStdString())
        << "every row saved, the marked one left out, absolute appraisals and the added row's twelve months";
}

// Both lists of many properties: each list's sums are those of its own rows, walked in order, after
// the other list was read aside (the check before a save), after switching to it and back.
TEST_F(Propiedades, ManyRowsOfEachKindSumTheirOwnRows) {
    constexpr int kFilas = 700;
    // Owner rows with and without rebate; tenant rows a tenth of the appraisal, some negative, six months.
    struct Tipo {
        const char* tipo;
        double (*avaluo)(int);
        double meses;
    };
    const Tipo tipos[] = {{"PROP", [](int i) { return i * 1000.0 + 3; }, 12},
                          {"ARRE", [](int i) { return i % 9 == 0 ? -i * 100.0 : i * 100.0; }, 6}};
    const auto rebaja = [](const Tipo& t, int i) { return QByteArray(t.tipo) == "ARRE" || i % 3 == 0 ? "NO" : "SI"; };
    for (const Tipo& t : tipos) {
        QStringList valores;
        QVariantList p;
        for (int i = kFilas; i >= 1; --i) {
            valores << QStringLiteral("('37', ?, ?, 'Fundo', ?, ?, ?, 0)");
            p << QString::fromLatin1(t.tipo) << ConjuntoFilas::textoNumItem(i) << t.meses << t.avaluo(i)
              << QString::fromLatin1(rebaja(t, i));
        }
        sql(QStringLiteral("INSERT INTO EDA04 (IDU, TIPOPROP, NUMITEM, UBICACIO, NMESES, AVALUO, REBAJA, CONTRIBU) "
                           "VALUES ") + valores.join(u','), p);
    }
    const auto revisar = [&](Dbx082& h, int k, const char* paso) {
        SCOPED_TRACE(paso);
        double si = 0, no = 0;
        for (int i = 1; i <= kFilas; ++i) {
            const double v = tipos[k].meses * std::fabs(tipos[k].avaluo(i)) / 12;
            (QByteArray(rebaja(tipos[k], i)) == "SI" ? si : no) += v;
        }
        ASSERT_EQ(h.grillaActual(), k);
        EXPECT_EQ(h.tot(5)->Caption().toStdString(), textoMontoEtiqueta(si).toStdString());
        EXPECT_EQ(h.Tot1(5)->Caption().toStdString(), textoMontoEtiqueta(no).toStdString());
    };
    Dbx082 h;
    abrir(h);
    ASSERT_TRUE(h.GrPartic->FilasPorLlenar());
    revisar(h, 0, "owner, as opened");
    EXPECT_TRUE(h.ValidaDatos());
    h.Calc();
    revisar(h, 0, "owner, the tenant list read aside");
    ASSERT_TRUE(h.mostrarGrilla(1));
    revisar(h, 1, "tenant");
    ASSERT_TRUE(h.mostrarGrilla(0));
    revisar(h, 0, "owner again");
}

}  // namespace real_estate_base_test
