// Box 24 (0 % loan repayment): the round trip against the bindings written out in tests/support, the
// computation of its codes for each answer, the answer's handling at opening and on a click, the
// guarded leave, and the PPMA worksheet opened by name through a recording registry.
#include <gtest/gtest.h>

#include <memory>

#include "boxes/FrmRec24.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Services.h"
#include "support/CodigosRecuadro6y24.h"

namespace {

using boxes::FrmRec24;
using recuadros_test::RecuadrosTest;
using testsupport::kCodigosRec24;

using recuadros_test::monto;

class Box24 : public RecuadrosTest {
protected:
    void TearDown() override {
        pages::quitarHoja(QStringLiteral("Dbx288"));
        pages::setObservadorHojas({});
    }
    static void respuesta(const char* valor) {
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("REC24_MANTIENESALDO"), 44, QString::fromLatin1(valor), 1));
    }
    static QString respuestaGuardada() { return TraerDetalle(QStringLiteral("REC24_MANTIENESALDO"), 44); }
};

// Stands for the PPMA worksheet: what it leaves behind when it closes is 1791 and 1792.
class HojaPpma : public platform::forms::Form {
public:
    void Form_Load() override {
        GuardarCodigo(1791, 1, 3000);
        GuardarCodigo(1792, 1, 4000);
    }
};

TEST_F(Box24, EveryBoxShowsItsCodeAndTheTypedOnesStore) {
    respuesta("0");
    for (const auto& c : kCodigosRec24) guardar(c.codigo, c.codigo * 10 + 7);
    const QStringList antes = estado();
    FrmRec24 f;
    f.Show();
    testsupport::FormDriver d(f);
    EXPECT_EQ(f.Caption(), QString::fromUtf8("Recuadro 24: Pago préstamo tasa 0%"));
    EXPECT_TRUE(f.Option1(1).Value());
    EXPECT_EQ(estado(), antes);  // opened with NO: only shown
    for (const auto& c : kCodigosRec24) {
        SCOPED_TRACE(c.codigo);
        // With NO, box 0 shows 0 whatever is stored.
        EXPECT_EQ(f.linea(c.indice).Text(), c.indice == 0 ? QStringLiteral("0") : monto(c.codigo * 10 + 7));
        EXPECT_EQ(f.linea(c.indice).Locked(), !c.digitada);
    }
    for (const int i : {1, 3, 12}) {
        const auto& c = kCodigosRec24[i];
        SCOPED_TRACE(c.codigo);
        d.enter(f.linea(c.indice), QString::number(qint64(c.codigo + 1)));
        EXPECT_EQ(almacenado(c.codigo), c.codigo + 1);
    }
    f.Unload();
}

// Each case's values are stored, the form opened, and 1785 typed again to run the computation.
TEST_F(Box24, ComputesTheInstalmentTheWithholdingsAndTheReliquidation) {
    struct Case {
        const char* nombre;
        const char* respuesta;
        double c170, c1785, c1787, c1789, c1790, c1791, c1792, c1797;
        double c1784, c1786, c1788, c1793, c1794, c1795;
    };
    const Case cases[] = {
        {"NO: 1784 is 0 whatever 170 holds", "0", 1'000'000, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"SI: 5 % rounded half away from zero", "1", 12'345'679, 1'000'000, 100'000, 0, 0, 0, 0, 0, 617'284,
         617'284, 517'284, 0, 517'284, 0},
        {"withholdings equal to the instalment", "1", 2'000'000, 100'000, 0, 60'000, 40'000, 0, 0, 0, 100'000,
         100'000, 100'000, 100'000, 0, 0},
        {"excess below 1797", "1", 2'000'000, 100'000, 0, 60'000, 40'000, 20'000, 10'000, 50'000, 100'000,
         100'000, 100'000, 130'000, 0, 0},
        {"excess above 1797", "1", 2'000'000, 100'000, 0, 60'000, 40'000, 20'000, 10'000, 10'000, 100'000,
         100'000, 100'000, 130'000, 0, 20'000},
        {"advance larger than the instalment", "1", 2'000'000, 100'000, 150'000, 0, 0, 1'000, 0, 0, 100'000,
         100'000, 0, 1'000, 0, 1'000},
        {"negative 170 follows into 1784", "1", -1'000, 100, 0, 0, 0, 0, 0, 0, -50, -50, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        respuesta(c.respuesta);
        guardar(170, c.c170);
        guardar(1785, c.c1785);
        guardar(1787, c.c1787);
        guardar(1789, c.c1789);
        guardar(1790, c.c1790);
        guardar(1791, c.c1791);
        guardar(1792, c.c1792);
        guardar(1797, c.c1797);
        FrmRec24 f;
        f.Show();
        testsupport::FormDriver d(f);
        // The focus starts on a box typed in, never on 1784, which the form computes.
        EXPECT_NE(d.focused(), &f.linea(0));
        d.enter(f.linea(1), QString::number(qint64(c.c1785)));
        EXPECT_EQ(almacenado(1785), c.c1785);
        // The computed codes are shown; the pass stores them.
        EXPECT_EQ(mostrado(f, 1784), c.c1784);
        EXPECT_EQ(mostrado(f, 1786), c.c1786);
        EXPECT_EQ(mostrado(f, 1788), c.c1788);
        EXPECT_EQ(mostrado(f, 1793), c.c1793);
        EXPECT_EQ(mostrado(f, 1794), c.c1794);
        EXPECT_EQ(mostrado(f, 1795), c.c1795);
        for (const int codigo : {1784, 1786, 1788, 1793, 1794, 1795})
            EXPECT_FALSE(almacenado(codigo).has_value()) << codigo;
        EXPECT_EQ(f.linea(0).Text(), monto(c.c1784));
        EXPECT_EQ(f.linea(11).Text(), monto(c.c1795));
        f.Unload();
    }
}

// Opened with SI stored, the form runs the answer's handling once: "1" stored again and every
// computed code shown (the pass stores them); a second showing does the same from the design state's NO.
TEST_F(Box24, OpeningWithSiComputesAndSwitchingToNoResets) {
    respuesta("1");
    guardar(170, 12'345'679);
    guardar(1785, 700'000);
    FrmRec24 f;
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        guardar(1784, 1);
        guardar(1788, 1);
        f.Show();
        testsupport::FormDriver d(f);
        EXPECT_TRUE(f.Option1(0).Value());
        EXPECT_EQ(f.MantieneSaldo, 1);
        EXPECT_EQ(respuestaGuardada(), QStringLiteral("1"));
        EXPECT_EQ(mostrado(f, 1784), 617'284);
        EXPECT_EQ(mostrado(f, 1788), 617'284);
        EXPECT_EQ(almacenado(1784), 1);
        EXPECT_EQ(f.linea(0).Text(), QStringLiteral("617.284"));
        if (vez == 1) {
            d.click(f.Option1(1));
            EXPECT_EQ(respuestaGuardada(), QStringLiteral("0"));
            EXPECT_EQ(f.MantieneSaldo, 0);
            EXPECT_EQ(mostrado(f, 1784), 0);
            EXPECT_EQ(mostrado(f, 1786), 0);
            EXPECT_EQ(mostrado(f, 1788), 0);
            EXPECT_EQ(almacenado(1788), 1);
            EXPECT_EQ(f.linea(0).Text(), QStringLiteral("0"));
        }
        f.Unload();
    }
    // With NO stored, the next showing computes nothing.
    guardar(1788, 5);
    f.Show();
    EXPECT_TRUE(f.Option1(1).Value());
    EXPECT_EQ(almacenado(1788), 5);
    f.Unload();
}

TEST_F(Box24, ALeaveOfAnEmptyOrNegativeBoxStoresAndComputesNothing) {
    respuesta("1");
    guardar(170, 2'000'000);
    FrmRec24 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.focus(f.linea(1));  // box 0 left: it stores its value and recomputes
    guardar(1785, 40);
    guardar(1786, 99);  // a recomputation would change it
    QStringList antes = estado();
    f.linea(1).setText(QString());
    d.pressTab();
    EXPECT_EQ(f.linea(1).Text(), QString());
    EXPECT_EQ(estado(), antes);
    svc.expectMessage(platform::vbOK, QStringLiteral("El valor Ingresado deber ser mayor o igual a cero"));
    d.focus(f.linea(3));
    guardar(1786, 99);
    antes = estado();
    f.linea(3).setText(QStringLiteral("-5"));  // pasted
    d.pressTab();
    EXPECT_EQ(svc.messages().back().icon(), platform::vbExclamation);
    EXPECT_EQ(f.linea(3).Text(), QStringLiteral("0"));
    EXPECT_EQ(estado(), antes);
    // Letters cannot be typed into the other boxes (a beep); a minus is refused with a beep and said,
    // so the digits typed after it never make a positive amount unsaid.
    const int pitidos = svc.beeps();
    svc.expectMessage(platform::vbOK, QStringLiteral("Número ingresado debe ser positivo."));
    d.type(f.linea(12), QStringLiteral("1-a2"));
    EXPECT_EQ(f.linea(12).Text(), QStringLiteral("12"));
    EXPECT_EQ(svc.messages().back().text, QStringLiteral("Número ingresado debe ser positivo."));
    EXPECT_EQ(svc.beeps(), pitidos + 2);
    f.Unload();
}

// Boxes 7 and 8 open the worksheet by name on a double click or any key, the key going no further;
// afterwards the form reads 1791 and 1792 again and recomputes. Until the worksheet is registered
// nothing shows and the recomputation still runs.
TEST_F(Box24, BoxesSevenAndEightOpenThePpmaWorksheet) {
    QStringList abiertas;
    pages::setObservadorHojas(
        [&abiertas](const QString& nombre, const pages::Propiedades&) { abiertas << nombre; });
    respuesta("1");
    guardar(170, 2'000'000);
    guardar(1785, 100'000);
    FrmRec24 f;
    f.Show();
    testsupport::FormDriver d(f);

    guardar(1789, 5'000);  // changed behind the form
    // Not built yet: said so, and the box goes on as for a worksheet closed.
    svc.expectMessage(platform::vbOK, QStringLiteral("Hoja de trabajo no disponible en esta versión."));
    d.doubleClick(f.linea(7));
    EXPECT_EQ(abiertas, QStringList{QStringLiteral("Dbx288")});
    EXPECT_EQ(svc.modalForms().size(), 0u);
    EXPECT_EQ(svc.messageTexts(),
              QStringList{QStringLiteral("Hoja de trabajo no disponible en esta versión.")});
    EXPECT_EQ(mostrado(f, 1793), 5'000);
    EXPECT_EQ(mostrado(f, 1794), 95'000);

    pages::registrarHoja(QStringLiteral("Dbx288"),
                         [](QWidget*, const pages::Propiedades&) { return std::make_unique<HojaPpma>(); });
    struct Case {
        const char* nombre;
        int caja;
        bool teclado;
    };
    const Case cases[] = {
        {"double click on box 7", 7, false}, {"F2 in box 8", 8, true}, {"Enter in box 7", 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        guardar(1791, 0);
        guardar(1792, 0);
        abiertas.clear();
        svc.expectModal([](QWidget&) {});
        if (c.teclado) {
            d.focus(f.linea(c.caja));
            if (QString::fromLatin1(c.nombre).startsWith(QLatin1String("Enter")))
                d.pressEnter();
            else
                d.key(Qt::Key_F2);
        } else {
            d.doubleClick(f.linea(c.caja));
        }
        EXPECT_EQ(abiertas, QStringList{QStringLiteral("Dbx288")});
        EXPECT_EQ(f.linea(7).Text(), QStringLiteral("3.000"));
        EXPECT_EQ(f.linea(8).Text(), QStringLiteral("4.000"));  // the key did not reach the box
        EXPECT_EQ(mostrado(f, 1793), 12'000);
        EXPECT_EQ(mostrado(f, 1794), 88'000);
    }
    // Digits typed on a worksheet's box are refused with one beep: nothing opens, the box keeps its
    // amount, and its tip says how it opens.
    abiertas.clear();
    d.focus(f.linea(8));
    const int pitidos = svc.beeps();
    d.typeText(QStringLiteral("500000"));
    EXPECT_TRUE(abiertas.isEmpty());
    EXPECT_EQ(svc.beeps(), pitidos + 1);
    EXPECT_EQ(f.linea(8).Text(), QStringLiteral("4.000"));
    EXPECT_EQ(f.linea(8).ToolTipText(), QStringLiteral("Enter, F2 o doble clic: abre la hoja de trabajo"));
    // Other boxes ignore a double click.
    abiertas.clear();
    d.doubleClick(f.linea(3));
    d.doubleClick(f.linea(0));
    // Tab leaves box 7 without opening anything (it raises no key press).
    d.focus(f.linea(7));
    d.pressTab();
    EXPECT_TRUE(abiertas.isEmpty());
    f.Unload();
}

// The answer's store failing (reported by the store) keeps the selected answer on screen for the
// computations of this showing; nothing ends.
TEST_F(Box24, AFailedAnswerStoreKeepsTheSelectedAnswer) {
    respuesta("0");
    guardar(170, 2'000'000);
    guardar(1785, 300'000);
    FrmRec24 f;
    f.Show();
    testsupport::FormDriver d(f);
    gConexionF22.execute(QStringLiteral("alter table DetalleCod rename to DetalleCodAparte"));
    svc.answerAllMessages(platform::vbOK);
    d.click(f.Option1(0));
    EXPECT_EQ(svc.messages().size(), 1u);
    EXPECT_TRUE(f.Option1(0).Value());
    EXPECT_EQ(f.MantieneSaldo, 1);
    EXPECT_EQ(mostrado(f, 1784), 100'000);
    d.enter(f.linea(1), QStringLiteral("50000"));
    EXPECT_TRUE(f.Option1(0).Value());
    EXPECT_EQ(mostrado(f, 1786), 50'000);
    f.Unload();
    gConexionF22.execute(QStringLiteral("alter table DetalleCodAparte rename to DetalleCod"));
    EXPECT_EQ(respuestaGuardada(), QStringLiteral("0"));
}

TEST_F(Box24, Picture) {
    respuesta("1");
    for (const auto& c : kCodigosRec24) guardar(c.codigo, 1'234'567);
    guardar(170, 24'691'340);
    FrmRec24 f;
    f.Show();
    foto(f, "FrmRec24.png");
    for (const auto& c : kCodigosRec24)
        EXPECT_TRUE(f.rect().contains(f.linea(c.indice).geometry())) << c.indice;
    f.Unload();
}

}  // namespace
