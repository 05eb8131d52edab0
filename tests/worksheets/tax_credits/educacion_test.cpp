// The education-expense credit: the children's rows, the family income against 792 UF, the amount per
// child by usage, what Ok stores, and code 895 as the pass computes it.
#include <gtest/gtest.h>

#include "CreditosFixture.h"
#include "engine/Credito608.h"
#include "support/TeclaATecla.h"
#include "worksheets/tax_credits/HojasEducacion.h"

namespace educacion_test {

using namespace tax_credits_test;
using namespace worksheets;

constexpr double kUf = 30000;  // cap 23,760,000; 132,000 a child, 66,000 for common use

class Educacion : public Creditos {
protected:
    void SetUp() override {
        Creditos::SetUp();
        gLineaActual = 37;
        gCodigoActual = 895;
        uf_ = gUfMensual[11];
        gUfMensual[11] = kUf;
    }
    void TearDown() override {
        gUfMensual[11] = uf_;
        Creditos::TearDown();
    }
    void hijo(const char* nombre, double conyuge, double monto, QVariant comun) const {
        sql(QStringLiteral("INSERT INTO EDAGASEDU (NOMBRE, ING1, ING2, USOEX1, USOCOM1, CUMPLE) "
                           "VALUES (?, ?, ?, ?, ?, 'SI')"),
            {QString::fromUtf8(nombre), conyuge, conyuge, monto, comun});
    }
    QStringList hijos() const {
        return filas(
            QStringLiteral("SELECT NOMBRE, ING1, ING2, USOEX1, USOCOM1, CUMPLE FROM "
                           "EDAGASEDU ORDER BY NOMBRE"));
    }
    double uf_ = 0;
};

TEST_F(Educacion, FamilyIncomeAgainstTheCap) {
    guardar({{161, 20000000}});
    struct Case {
        const char* name;
        const char* conyuge;
        bool comun;
        const char* tope;
        double monto;
        bool opciones;
    };
    const Case cases[] = {
        {"exactly 792 UF is within", "3760000", false, "SI", 132000, true},
        {"common use gives half", "0", true, "SI", 66000, true},
        {"over the cap", "3760001", false, "NO", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAGASEDU"));
        Dbx201 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.Ing1->Text(), "20.000.000");
        escribir(d, h, 1, 1, QStringLiteral("Ana"));
        svc.expectModal<Dbx202>([&c](Dbx202& w) {
            testsupport::FormDriver dw(w);
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Determinación Gastos Educacionales"));
            EXPECT_EQ(w.Nombre->Caption(), "Ana");
            EXPECT_TRUE(w.OptUso[1]->Value()) << "a new child starts with common use";
            if (!c.comun) dw.click(*w.OptUso[0]);
            dw.enter(*w.IngConyugue, QString::fromLatin1(c.conyuge));
            EXPECT_EQ(w.LblTope->Caption(), c.tope);
            EXPECT_EQ(ValorMonto(w.LblMonto->Caption()), c.monto);
            EXPECT_EQ(w.OptUso[0]->isEnabled(), c.opciones);
            if (c.monto == 132000) {
                EXPECT_TRUE(testsupport::grabToPng(w, pngPath(QStringLiteral("Dbx202"))));
            }
            clic(w.boton(QStringLiteral("Ok")));
        });
        testsupport::doubleClickCell(d, *h.GrPartic, 1, 2);
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), c.tope);
        EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 6)), c.monto);
        EXPECT_EQ(ValorMonto(h.MonTotal->Caption()), c.monto);
        if (c.monto == 132000) {
            EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx201"))));
        }
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(895), c.monto);
        ASSERT_EQ(hijos().size(), 1);
        EXPECT_TRUE(hijos()[0].startsWith(QStringLiteral("Ana|"))) << hijos()[0].toStdString();
        EXPECT_TRUE(hijos()[0].endsWith(QString::fromLatin1(c.tope))) << hijos()[0].toStdString();
    }
}

// The rows and the total follow each key of the taxpayer's income, quietly, as its leave computes them.
TEST_F(Educacion, TheRowsFollowEachKeyOfTheIncome) {
    guardar({{161, 20000000}});
    hijo("Ana", 3760000, 132000, 0);  // 20,000,000 + 3,760,000: exactly the cap
    Dbx201 h;
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    ASSERT_EQ(g.TextMatrix(1, 4), "SI");
    d.focus(*h.Ing1);
    h.Ing1->selectAll();
    const QString teclas = QStringLiteral("20000001");
    testsupport::teclaATecla(d, teclas, [&](int k) {
        const bool dentro = k + 1 < teclas.size();  // only the last key passes the cap
        EXPECT_EQ(g.TextMatrix(1, 4), dentro ? "SI" : "NO");
        EXPECT_EQ(ValorMonto(g.TextMatrix(1, 6)), dentro ? 132000 : 0);
        EXPECT_EQ(h.MonTotal->Caption(), dentro ? "132.000" : "0");
    });
    EXPECT_TRUE(svc.messageTexts().isEmpty());
    d.pressTab();
    EXPECT_EQ(g.TextMatrix(1, 4), "NO");
    EXPECT_EQ(ValorMonto(g.TextMatrix(1, 6)), 0);
    EXPECT_EQ(h.MonTotal->Caption(), "0");
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(895), 0);
}

// Many children: the total is the rows' amounts as a walk down every row adds them, without the open
// writing every row into the grid. With an income at the load every row is computed from it (the
// amounts stored are not what counts), a row far below shows its figures when looked at, and a new
// income computes every row again; without one the stored amounts count.
TEST_F(Educacion, ManyRowsTotalAsEveryRowComputed) {
    constexpr int kFilas = 700;
    const auto conyuge = [](int i) { return i % 9 == 0 ? QVariant() : QVariant(i % 4 == 0 ? 3760001.0 : 1000.0 * i); };
    const auto uso = [](int i) { return i % 3 == 0 ? QVariant(1) : i % 3 == 1 ? QVariant(0) : QVariant(); };
    const auto guardado = [](int i) { return 1000.0 + i; };
    struct Case {
        const char* name;
        double ingreso;
    };
    for (const Case& c : {Case{"an income computes every row", 20000000}, Case{"no income: the stored amounts", 0}}) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAGASEDU"));
        sql(QStringLiteral("DELETE FROM TablaCodigo"));
        if (c.ingreso != 0) guardar({{161, c.ingreso}});
        QStringList valores;
        QVariantList p;
        for (int i = 1; i <= kFilas; ++i) {
            valores << QStringLiteral("('Hijo', ?, ?, ?, ?, 'SI')");
            p << conyuge(i) << conyuge(i) << guardado(i) << uso(i);
        }
        sql(QStringLiteral("INSERT INTO EDAGASEDU (NOMBRE, ING1, ING2, USOEX1, USOCOM1, CUMPLE) VALUES ") +
                valores.join(u','),
            p);
        // A row's amount from an income (within 792 UF: 4.4 UF, half for common use).
        const auto monto = [&](int i, double ingreso) {
            if (ingreso == 0) return guardado(i);
            if (ingreso + conyuge(i).toDouble() > 792 * kUf) return 0.0;
            return uso(i).toInt() == 1 && !uso(i).isNull() ? 66000.0 : 132000.0;
        };
        const auto total = [&](double ingreso) {
            double t = 0;
            for (int i = 1; i <= kFilas; ++i) t += monto(i, ingreso);
            return t;
        };
        Dbx201 h;
        testsupport::FormDriver d(h);
        auto& g = *h.GrPartic;
        ASSERT_EQ(g.Rows(), kFilas + 2);
        EXPECT_TRUE(g.FilasPorLlenar()) << "the open wrote every row into the grid";
        EXPECT_EQ(ValorMonto(h.MonTotal->Caption()), total(c.ingreso));
        for (int r : {650, 651, 652, 653}) {
            SCOPED_TRACE(r);
            EXPECT_EQ(ValorMonto(g.TextMatrix(r, 6)), monto(r, c.ingreso));
            if (c.ingreso != 0) {
                EXPECT_EQ(g.TextMatrix(r, 4), monto(r, c.ingreso) != 0 ? "SI" : "NO");
                EXPECT_EQ(ValorMonto(g.TextMatrix(r, 3)), c.ingreso + conyuge(r).toDouble());
            }
        }
        d.enter(*h.Ing1, QStringLiteral("22000000"));
        EXPECT_EQ(ValorMonto(h.MonTotal->Caption()), total(22000000));
        EXPECT_EQ(ValorMonto(g.TextMatrix(600, 6)), monto(600, 22000000));
        EXPECT_EQ(ValorMonto(g.TextMatrix(651, 6)), monto(651, 22000000)) << "a row looked at before";
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_EQ(codigo(895), total(22000000));
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*), SUM(USOEX1) FROM EDAGASEDU")).join(u';').toStdString(),
                  QStringLiteral("%1|%2").arg(kFilas).arg(total(22000000), 0, 'f', 0).toStdString());
    }
}

TEST_F(Educacion, EmptyTableStoresZero) {
    guardar({{895, 5}});
    Dbx201 h;
    testsupport::FormDriver d(h);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(895), 0);
    EXPECT_TRUE(hijos().isEmpty());
}

TEST_F(Educacion, MarkedAndUnnamedRowsAreNotSaved) {
    hijo("Ana", 0, 132000, 0);
    hijo("Beto", 0, 66000, 1);
    hijo("", 0, 132000, 0);
    Dbx201 h;
    testsupport::FormDriver d(h);
    auto& g = *h.GrPartic;
    const int marca = h.columnaMarca();
    int beto = -1;
    for (int f = 1; f < h.filaEntrada(); ++f)
        if (g.TextMatrix(f, 1) == "Beto") beto = f;
    ASSERT_GT(beto, 0);
    EXPECT_EQ(g.TextMatrix(beto, 5), QStringLiteral("Común"));
    testsupport::doubleClickCell(d, g, beto, marca);
    EXPECT_TRUE(h.filaMarcada(beto));
    testsupport::doubleClickCell(d, g, beto, marca);
    EXPECT_TRUE(h.filaMarcada(beto)) << "a double click leaves the row marked";
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(hijos(), QStringList{QStringLiteral("Ana|0|0|132000|0|SI")});
    EXPECT_EQ(codigo(895), 264000) << "the unnamed row still counts in the total";
}

TEST_F(Educacion, OpeningTheEmptyRowAsksForTheName) {
    Dbx201 h;
    testsupport::FormDriver d(h);
    svc.expectMessage(platform::vbOK, QStringLiteral("Debe Ingresar el nombre del hijo."));
    testsupport::doubleClickCell(d, *h.GrPartic, h.filaEntrada(), 3);
    EXPECT_EQ(h.MonTotal->Caption(), "0");
}

TEST_F(Educacion, LoadRecomputesRowsOnlyWhenTheIncomeShows) {
    struct Case {
        const char* name;
        double ingreso;
        double montoAna, montoBeto;
    };
    const Case cases[] = {
        {"income 0 keeps the stored columns", 0, 5000, 7000},
        {"an income recomputes; a blank usage counts whole", 1000000, 132000, 132000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAGASEDU"));
        hijo("Ana", 0, 5000, QVariant());
        hijo("Beto", 0, 7000, 0);
        guardar({{161, c.ingreso}});
        Dbx201 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 6)), c.montoAna);
        EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(2, 6)), c.montoBeto);
        EXPECT_EQ(ValorMonto(h.MonTotal->Caption()), c.montoAna + c.montoBeto);
    }
}

TEST_F(Educacion, ThePassUsesItsOwnIncome) {
    // Code 1632 counts for the worksheet, not for the pass.
    guardar({{1632, 23760000}});
    hijo("Ana", 1, 132000, 0);
    {
        Dbx201 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), "NO");
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(codigo(895), 0);
    CalcCod895();
    EXPECT_EQ(codigo(895), 132000);
}

// One rounding: with December 2021's UF (30,991.74) a child gives 4.4 UF = 136,363.656, shown and added
// as 136,364; two children are 272,728 in the worksheet, in what its Ok stores and in the pass.
TEST_F(Educacion, TheWorksheetAndThePassRoundEachChildAlike) {
    gUfMensual[11] = 30991.74;
    guardar({{161, 10000000}});
    hijo("Ana", 0, 0, 0);
    hijo("Bea", 0, 0, 1);
    {
        Dbx201 h;
        testsupport::FormDriver d(h);
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 6), "136.364");
        EXPECT_EQ(h.GrPartic->TextMatrix(2, 6), "68.182");
        EXPECT_EQ(h.MonTotal->Caption(), "204.546");
        clic(h.boton(QStringLiteral("Ok")));
    }
    EXPECT_EQ(codigo(895), 204546);
    CalcCod895();
    EXPECT_EQ(codigo(895), 204546);
}

// Without December's UF the window says which value is missing once, as it opens, and measures no
// child against a cap of 0: no row is said to be within or over it, and no amount is given.
TEST_F(Educacion, WithoutTheDecemberUfNoChildIsMeasured) {
    gUfMensual[11] = 0;
    guardar({{161, 20000000}});
    hijo("Ana", 0, 5000, 0);
    svc.expectMessage(platform::vbOK,
                      QStringLiteral("Falta el valor de la UF de diciembre de 2021 en los parámetros."));
    Dbx201 h;
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 4), "");
    EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 6)), 0);
    svc.expectModal<Dbx202>([](Dbx202& w) {
        testsupport::FormDriver dw(w);
        dw.enter(*w.IngConyugue, QStringLiteral("1000"));
        EXPECT_EQ(w.LblTope->Caption(), "");
        EXPECT_EQ(w.LblMonto->Caption(), "0");
        EXPECT_FALSE(w.OptUso[0]->isEnabled());
        clic(w.boton(QStringLiteral("Ok")));
    });
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 2);
    EXPECT_EQ(h.MonTotal->Caption(), "0");
    // The child's row is kept for when the UF is there.
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(codigo(895), 0);
    EXPECT_EQ(hijos(), QStringList{QStringLiteral("Ana|1000|20001000|0|0|")});
    EXPECT_EQ(svc.messages().size(), 1u);
}

// By keys alone: Tab from the taxpayer's income goes into the children's rows, so a name typed there
// (blanks and all) is the row's, Enter takes the cell and moves on without pressing Aceptar, and Tab
// goes on through the editor to Aceptar. The child's window is entered on its selected usage, before
// Aceptar.
TEST_F(Educacion, TabLeadsFromTheIncomeIntoTheRowsAndOnToAceptar) {
    guardar({{161, 20000000}});
    Dbx201 h;
    testsupport::FormDriver d(h);
    d.focus(*h.Ing1);
    d.pressTab();
    ASSERT_EQ(d.focused(), h.GrPartic) << "Tab from the income enters the rows";
    d.typeText(QStringLiteral("Ana Pérez"));
    d.pressEnter();
    EXPECT_TRUE(h.isVisible()) << "Enter in a cell takes the cell, it does not press Aceptar";
    EXPECT_EQ(h.GrPartic->TextMatrix(1, 1), QStringLiteral("Ana Pérez"));
    QStringList nombres;
    for (int i = 0; i < 6 && d.focused() != h.boton(QStringLiteral("Ok")); ++i) {
        d.pressTab();
        const auto* c = platform::forms::ControlBase::of(d.focused());
        nombres << (c ? c->Name() : QString());
    }
    // On the child's columns the editor is disabled: from the rows Tab goes straight on to Aceptar.
    EXPECT_EQ(h.GrPartic->Col(), 2);
    EXPECT_EQ(nombres.join(u' ').toStdString(), "Ok");
    svc.expectModal<Dbx202>([](Dbx202& w) {
        testsupport::FormDriver dw(w);
        EXPECT_TRUE(w.OptUso[1]->Value());
        dw.focus(*w.IngConyugue);
        QStringList vistos;
        for (int i = 0; i < 3; ++i) {
            dw.pressTab();
            const auto* c = platform::forms::ControlBase::of(dw.focused());
            vistos << (c ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : QString());
        }
        // As the screen reads: the spouse's income, the usage under it, then Aceptar.
        EXPECT_EQ(vistos.join(u' ').toStdString(), "OptUso(1) Ok(-1) IngConyugue(-1)");
        clic(w.boton(QStringLiteral("Ok")));
    });
    testsupport::doubleClickCell(d, *h.GrPartic, 1, 2);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(filas(QStringLiteral("SELECT NOMBRE, USOEX1, USOCOM1 FROM EDAGASEDU")),
              QStringList{QStringLiteral("Ana Pérez|66000|1")});
}

// The child's window by keys alone: Enter in the spouse's income moves on to the usage, and Enter on
// the usage (Return or the keypad's) presses Aceptar, the usage chosen handed back to the row.
TEST_F(Educacion, EnterOnTheUsagePressesAceptar) {
    guardar({{161, 20000000}});
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        bool exclusivo;
        double monto;
    };
    const Case cases[] = {
        {"Return on the common use", Qt::Key_Return, Qt::NoModifier, false, 66000},
        {"keypad Enter on the exclusive use", Qt::Key_Enter, Qt::KeypadModifier, true, 132000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDAGASEDU"));
        Dbx201 h;
        testsupport::FormDriver d(h);
        escribir(d, h, 1, 1, QStringLiteral("Ana"));
        bool cerrada = false;
        svc.expectModal<Dbx202>([&c, &cerrada](Dbx202& w) {
            testsupport::FormDriver dw(w);
            dw.focus(*w.IngConyugue);
            dw.key(c.key, QStringLiteral("\r"), c.mods);
            ASSERT_EQ(dw.focused(), w.OptUso[1]) << "Enter in the income moves on to the usage";
            if (c.exclusivo) {
                dw.key(Qt::Key_Up);
                ASSERT_EQ(dw.focused(), w.OptUso[0]);
                ASSERT_TRUE(w.OptUso[0]->Value());
            }
            dw.key(c.key, QStringLiteral("\r"), c.mods);
            cerrada = !w.Loaded();
            if (!cerrada) clic(w.boton(QStringLiteral("Ok")));
        });
        testsupport::doubleClickCell(d, *h.GrPartic, 1, 2);
        EXPECT_TRUE(cerrada) << "Enter on the usage pressed Aceptar";
        EXPECT_EQ(h.GrPartic->TextMatrix(1, 5),
                  c.exclusivo ? QStringLiteral("Exclusivo") : QStringLiteral("Común"));
        EXPECT_EQ(ValorMonto(h.GrPartic->TextMatrix(1, 6)), c.monto);
    }
}

}  // namespace educacion_test
