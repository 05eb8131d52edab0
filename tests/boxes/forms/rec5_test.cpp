// Box 5, the deferred-income credit: the upper block's limit, the remainder carried forward, what is
// stored at opening, on leaving and at closing, and the section list offering it.
#include <gtest/gtest.h>

#include <memory>

#include "boxes/FrmRec5.h"
#include "boxes/forms/RecuadrosFixture.h"
#include "engine/CreditoIngresoDiferido.h"
#include "pages/SeccionesPaginas.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "support/CodigosRecuadros2018.h"

namespace {

using recuadros_test::RecuadrosTest;

QString txt(double v) { return QString::number(v, 'f', 0); }

class Box5 : public RecuadrosTest {
protected:
    void SetUp() override {
        RecuadrosTest::SetUp();
        store::factorActualizacion(-1) = 1.03;
        gTipoContribuyente = 7;
    }
    void TearDown() override { store::factorActualizacion(-1) = 1; }
    static void detalle(const char* nombre, int grupo, double v) {
        ASSERT_TRUE(GuardarDetalle(QString::fromUtf8(nombre), grupo, QString::number(v, 'f', 0), 1))
            << nombre;
    }
    static QString detalle(const char* nombre, int grupo) {
        return TraerDetalle(QString::fromUtf8(nombre), grupo);
    }
    static QStringList codigos() {
        QStringList out;
        for (const auto& c : testsupport::kCodigosRec5)
            out << QString::number(almacenado(c.codigo).value_or(-999999));
        return out;
    }
    // The form's preview of the four codes, in their order.
    static QStringList mostrados(boxes::FrmRec5& f) {
        QStringList out;
        for (const auto& c : testsupport::kCodigosRec5)
            out << QString::number(ValorMonto(f.linea(c.indice).Text()));
        return out;
    }
    static inline const QStringList kNinguno{"-999999", "-999999", "-999999", "-999999"};
};

// Every value below is worked by hand: rate = Redondear(tax / base, 3), limit = Redondear(rate% x
// deferred income, 0) / 100 shown whole, readjustment Int(R x 1.03 + 0.500001) - R, 1653 the smaller of
// the limit and the total, 1654 the rest.
TEST_F(Box5, ComputesTheLimitAndCarriesTheRemainderForward) {
    struct Case {
        const char* nombre;
        bool adicional;
        double c32, c157, c170, baseImp, remanente, cred65, cred;
        const char* textos[12];
        double esperado[4];  // 1651 .. 1654
    };
    const Case cases[] = {
        {"IGC, total below the limit",
         false,
         0,
         1'234'567,
         9'876'543,
         2'000'000,
         100'000,
         50'000,
         20'000,
         {"1.234.567", "9.876.543", "12,5", "2.000.000", "250.000", "100.000", "3.000", "103.000", "70.000",
          "173.000", "173.000", "0"},
         {103'000, 70'000, 173'000, 0}},
        {"additional tax, total above the limit",
         true,
         10'000'000,
         999,
         999,
         1'000'000,
         500'000,
         0,
         0,
         {"3.500.000", "10.000.000", "35", "1.000.000", "350.000", "500.000", "15.000", "515.000", "0",
          "515.000", "350.000", "165.000"},
         {515'000, 0, 350'000, 165'000}},
        {"limit with decimals shown whole, no remainder",
         false,
         0,
         1'234'567,
         9'876'543,
         1'234'567,
         0,
         200'000,
         0,
         {"1.234.567", "9.876.543", "12,5", "1.234.567", "154.321", "0", "0", "0", "200.000", "200.000",
          "154.321", "45.679"},
         {0, 200'000, 154'321, 45'679}},
        {"base 0 gives no limit; a negative remainder flows on",
         false,
         0,
         1'000,
         0,
         5'000'000,
         -1'000,
         3'000,
         2'000,
         {"1.000", "0", "0", "5.000.000", "0", "(1.000)", "0", "(1.000)", "5.000", "4.000", "0", "4.000"},
         {-1'000, 5'000, 0, 4'000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gImpuestoAdicional = c.adicional;
        guardar(32, c.c32);
        guardar(157, c.c157);
        guardar(170, c.c170);
        detalle("S_MONTOIDC_BASEIMP", 40, c.baseImp);
        detalle("REMANETNTEA_ANT", 43, c.remanente);
        detalle("S_CREDNSR65", 40, c.cred65);
        detalle("S_CREDNSR", 40, c.cred);
        detalle("DETL63CREDINGRDIF", 20, 777);
        boxes::FrmRec5 f;
        f.Show();
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(f.linea(i).Text(), QString::fromUtf8(c.textos[i])) << "box " << i;
        // Opening and closing store nothing: the four codes and the remainder detail are the pass's.
        f.Unload();
        EXPECT_EQ(codigos(), kNinguno);
        EXPECT_EQ(detalle("DETL63CREDINGRDIF", 20), QStringLiteral("777"));
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), txt(c.remanente));
        CalculaCreditoIngresoDiferido();
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(almacenado(testsupport::kCodigosRec5[k].codigo), c.esperado[k])
                << testsupport::kCodigosRec5[k].codigo;
        EXPECT_EQ(detalle("DETL63CREDINGRDIF", 20), txt(c.esperado[3]));
        for (const auto& k : testsupport::kCodigosRec5)
            ASSERT_GE(gConexionF22.execute(QStringLiteral("delete from Tablacodigo where Cod = ?"),
                                           {QString::number(k.codigo)}),
                      0);
    }
}

// The recalculation pass computes the same codes with its own routine: on whole amounts both agree.
TEST_F(Box5, TheFormAndThePassAgreeOnWholeAmounts) {
    guardar(157, 1'234'567);
    guardar(170, 9'876'543);
    detalle("S_MONTOIDC_BASEIMP", 40, 2'000'000);
    detalle("REMANETNTEA_ANT", 43, 300'000);
    detalle("S_CREDNSR65", 40, 40'000);
    boxes::FrmRec5 f;
    f.Show();
    const QStringList delFormulario = mostrados(f);
    f.Unload();
    EXPECT_EQ(delFormulario, (QStringList{"309000", "40000", "250000", "99000"}));
    EXPECT_EQ(codigos(), kNinguno);
    CalculaCreditoIngresoDiferido();
    EXPECT_EQ(codigos(), delFormulario);
    EXPECT_EQ(detalle("DETL63CREDINGRDIF", 20), QStringLiteral("99000"));
}

// A new remainder reaches the store at once; the codes never from the form: the pass stores them.
TEST_F(Box5, LeavingAndClosingStoreOnlyTheRemainder) {
    guardar(157, 1'234'567);
    guardar(170, 9'876'543);
    detalle("S_MONTOIDC_BASEIMP", 40, 2'000'000);
    detalle("S_CREDNSR", 40, 10'000);
    boxes::FrmRec5 f;
    f.Show();
    testsupport::FormDriver d(f);
    const QStringList alAbrir = codigos();
    EXPECT_EQ(alAbrir, kNinguno);
    EXPECT_EQ(mostrados(f), (QStringList{"0", "10000", "10000", "0"}));

    // Enter computes without storing anything and stays in the box.
    d.type(f.linea(5), QStringLiteral("100000"));
    d.pressEnter();
    EXPECT_EQ(d.focused(), &f.linea(5));
    EXPECT_EQ(f.linea(7).Text(), QStringLiteral("103.000"));
    EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("0"));

    d.enter(f.linea(5), QStringLiteral("300000"));
    EXPECT_EQ(f.linea(5).Text(), QStringLiteral("300.000"));
    EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("300000"));
    EXPECT_EQ(f.linea(11).Text(), QStringLiteral("69.000"));  // 309,000 + 10,000 - 250,000
    EXPECT_EQ(codigos(), alAbrir);
    EXPECT_EQ(detalle("DETL63CREDINGRDIF", 20), QStringLiteral("0"));

    EXPECT_EQ(mostrados(f), (QStringList{"309000", "10000", "250000", "69000"}));
    f.Unload();
    EXPECT_EQ(codigos(), alAbrir);
    EXPECT_EQ(detalle("DETL63CREDINGRDIF", 20), QStringLiteral("0"));
    EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("300000"));
}

// Text that is not a number writes no remainder and the box shows the stored one again; a typed box
// left unfinished at closing has its leave first.
TEST_F(Box5, TextThatIsNotANumberAndClosingWhileTyping) {
    detalle("REMANETNTEA_ANT", 43, 5'000);
    detalle("S_CREDNSR", 40, 1'000);
    {
        boxes::FrmRec5 f;
        f.Show();
        testsupport::FormDriver d(f);
        EXPECT_EQ(f.linea(7).Text(), QStringLiteral("5.150"));
        d.enter(f.linea(5), QStringLiteral("12abc"));
        EXPECT_EQ(f.linea(5).Text(), QStringLiteral("5.000"));
        EXPECT_EQ(f.linea(6).Text(), QStringLiteral("150"));
        EXPECT_EQ(f.linea(7).Text(), QStringLiteral("5.150"));
        EXPECT_EQ(f.linea(11).Text(), QStringLiteral("6.150"));
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("5000"));
        f.Unload();
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("5000"));
        EXPECT_EQ(codigos(), kNinguno);
    }
    boxes::FrmRec5 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.type(f.linea(5), QStringLiteral("2000"));
    f.Unload();
    EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("2000"));
    // The pass carries the remainder the closing stored.
    CalculaCreditoIngresoDiferido();
    EXPECT_EQ(almacenado(1651), 2'060);
    EXPECT_EQ(detalle("DETL63CREDINGRDIF", 20), QStringLiteral("3060"));
}

// A credit remainder or an imputed credit below 0 would raise the tax: a typed negative remainder is
// refused with its message and the box keeps what it held; a negative limit imputes nothing, in the form
// and in the pass alike.
TEST_F(Box5, ACreditBelowZeroIsNotATax) {
    struct Case {
        const char* nombre;
        double baseImp;          // S_MONTOIDC_BASEIMP
        const char* tecleado;    // typed in the remainder box and left, or nothing
        const char* remanente;   // the box afterwards
        const char* codigos[4];  // 1651 .. 1654 as shown, and as the pass stores them
    };
    const Case cases[] = {
        {"a typed negative remainder", 2'000'000, "-300000", "100.000", {"103000", "10000", "113000", "0"}},
        {"a typed negative remainder in parentheses",
         2'000'000,
         "(300.000)",
         "100.000",
         {"103000", "10000", "113000", "0"}},
        {"a negative limit imputes nothing",
         -2'000'000,
         nullptr,
         "100.000",
         {"103000", "10000", "0", "113000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        svc.clearRecord();
        guardar(157, 1'234'567);
        guardar(170, 9'876'543);
        detalle("S_MONTOIDC_BASEIMP", 40, c.baseImp);
        detalle("REMANETNTEA_ANT", 43, 100'000);
        detalle("S_CREDNSR", 40, 10'000);
        boxes::FrmRec5 f;
        f.Show();
        testsupport::FormDriver d(f);
        if (c.tecleado) {
            svc.expectMessage(platform::vbOK, recuadros_test::kNegativo);
            d.enter(f.linea(5), QString::fromUtf8(c.tecleado));
            ASSERT_EQ(svc.messages().size(), 1u);
            EXPECT_EQ(svc.messages().back().style & 0x70, platform::vbExclamation);
        }
        EXPECT_EQ(f.linea(5).Text(), QString::fromUtf8(c.remanente));
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("100000"));
        const QStringList delFormulario = mostrados(f);
        f.Unload();
        EXPECT_EQ(delFormulario, (QStringList{c.codigos[0], c.codigos[1], c.codigos[2], c.codigos[3]}));
        for (const auto& k : testsupport::kCodigosRec5) guardar(k.codigo, 0);
        CalculaCreditoIngresoDiferido();
        EXPECT_EQ(codigos(), delFormulario);
    }
}

// Details that cannot be read count 0 and are reported by the store; the form goes on, and a
// remainder it could not read is not written back as 0 unless the user types one. The load's save
// whose detail store failed keeps none of its codes either.
TEST_F(Box5, DetailsThatCannotBeReadCountZero) {
    detalle("REMANETNTEA_ANT", 43, 5'000);
    detalle("S_CREDNSR", 40, 1'000);
    ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table DetalleCod rename to DetalleCodAparte")), 0);
    svc.answerAllMessages(platform::vbOK);
    {
        boxes::FrmRec5 f;
        f.Show();
        EXPECT_EQ(f.linea(5).Text(), QStringLiteral("0"));
        EXPECT_EQ(f.linea(8).Text(), QStringLiteral("0"));
        EXPECT_FALSE(svc.messages().empty());
        EXPECT_EQ(almacenado(1654), std::nullopt);
        ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table DetalleCodAparte rename to DetalleCod")),
                  0);
        testsupport::FormDriver d(f);
        d.focus(f.linea(5));
        d.pressTab();
        // The leave computed again with the credits readable.
        EXPECT_EQ(f.linea(11).Text(), QStringLiteral("1.000"));
        f.Unload();
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("5000"));
    }
    ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table DetalleCod rename to DetalleCodAparte")), 0);
    boxes::FrmRec5 f;
    f.Show();
    ASSERT_GE(gConexionF22.execute(QStringLiteral("alter table DetalleCodAparte rename to DetalleCod")), 0);
    testsupport::FormDriver d(f);
    d.enter(f.linea(5), QStringLiteral("700"));
    EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("700"));
    EXPECT_EQ(f.linea(7).Text(), QStringLiteral("721"));
    f.Unload();
    EXPECT_EQ(almacenado(1651), std::nullopt);
}

// Leaving a box of the upper block re-formats amounts but keeps the rate's decimals.
TEST_F(Box5, TheRateKeepsItsDecimalsWhenLeft) {
    guardar(157, 1'234'567);
    guardar(170, 9'876'543);
    boxes::FrmRec5 f;
    f.Show();
    testsupport::FormDriver d(f);
    d.focus(f.linea(2));
    d.pressTab();
    EXPECT_EQ(f.linea(2).Text(), QStringLiteral("12,5"));
    f.Unload();
}

TEST_F(Box5, DesignAndPicture) {
    guardar(157, 1'234'567);
    guardar(170, 9'876'543);
    detalle("S_MONTOIDC_BASEIMP", 40, 2'000'000);
    detalle("REMANETNTEA_ANT", 43, 1'234'567);
    detalle("S_CREDNSR65", 40, 65'000);
    boxes::FrmRec5 f;
    f.Show();
    EXPECT_EQ(f.Caption(), QStringLiteral("Crédito al IGC por ingreso diferido"));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.linea(i).Locked(), i != 5);
        EXPECT_EQ(f.linea(i).BackColor(), i == 5  ? boxes::kColorBlanco
                                          : i < 5 ? kColorCajaCalculada
                                                  : boxes::kColorInactiva);
        EXPECT_TRUE(f.rect().contains(f.linea(i).geometry()));
    }
    foto(f, "FrmRec5.png");
    f.Unload();
}

// The section list offers box 5 to a person or a taxpayer subject to the additional tax; choosing
// another section closes it, storing its codes.
TEST_F(Box5, SectionListOffersAndClosesIt) {
    pages::registrarSecciones();
    struct Case {
        const char* nombre;
        int tipo;
        bool adicional;
        bool ofrecida;
    };
    const Case cases[] = {
        {"a person", 7, false, true},
        {"additional tax", 1, true, true},
        {"a company", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        gTipoContribuyente = c.tipo;
        gImpuestoAdicional = c.adicional;
        gRutCarpeta = QStringLiteral("12345678");
        gTipoRegimen = 1;  // box 10 is offered as the next section
        detalle("REMANETNTEA_ANT", 43, 1'000);
        MDIMain w;
        w.LlenaComboF22();
        int fila = -1;
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            if (int(w.Form22->ItemData(i)) == 11) fila = i;
        ASSERT_EQ(fila >= 0, c.ofrecida);
        if (!c.ofrecida) continue;
        EXPECT_EQ(w.Form22->List(fila),
                  QStringLiteral("............. : Recuadro 5: Crédito por Ingreso diferido"));
        w.Form22->setListIndex(fila);
        auto* f = dynamic_cast<boxes::FrmRec5*>(w.CurFrm());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(gPaginaF22Actual, QStringLiteral("FrmRec5"));
        EXPECT_EQ(f->linea(7).Text(), QStringLiteral("1.030"));
        testsupport::FormDriver d(*f);
        d.type(f->linea(5), QStringLiteral("2000"));
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            if (int(w.Form22->ItemData(i)) == 14) w.Form22->setListIndex(i);
        // Closing stored what was typed; the codes stay as the last pass left them until the next.
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("2000"));
        EXPECT_EQ(almacenado(1651), 1'030);
    }
}

// A remainder refused on leaving (a negative one, said with its message; a text no amount can be)
// keeps the focus on its box, the remainder it held shown again and selected, so the correction is
// typed there and not in the box after it.
TEST_F(Box5, ARefusedRemainderKeepsTheFocus) {
    struct Case {
        const char* nombre;
        const char* tecleado;
        bool dice;  // the negative's message
    };
    const Case cases[] = {
        {"a negative remainder", "-300000", true},
        {"a remainder in parentheses", "(300.000)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        svc.clearRecord();
        detalle("REMANETNTEA_ANT", 43, 100'000);
        boxes::FrmRec5 f;
        f.Show();
        testsupport::FormDriver d(f);
        if (c.dice) svc.expectMessage(platform::vbOK, recuadros_test::kNegativo);
        d.focus(f.linea(5));
        f.linea(5).selectAll();
        d.typeText(QString::fromUtf8(c.tecleado));
        d.pressTab();
        testsupport::FormDriver::settle();
        EXPECT_EQ(d.focused(), &f.linea(5));
        EXPECT_EQ(f.linea(5).Text(), QStringLiteral("100.000"));
        EXPECT_EQ(f.linea(5).selectedText(), QStringLiteral("100.000"));
        EXPECT_EQ(detalle("REMANETNTEA_ANT", 43), QStringLiteral("100000"));
        f.Unload();
    }
}

}  // namespace
