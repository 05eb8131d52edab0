// The wage certificates: the entry rules of a month, the save of a new certificate and its reload,
// the employer asked for at opening, and the picture of both layouts.
#include <gtest/gtest.h>

#include "SueldosFixture.h"
#include "common/GLFRM32.h"
#include "support/AceptarDesdeCajas.h"
#include "support/RecorridoTab.h"
#include "worksheets/wages/Dbx030.h"
#include "worksheets/wages/Dbx031.h"

namespace certificados_test {

using namespace wages_test;
using worksheets::Dbx030;

// A new certificate number typed over the number box's text and the box left: the question comes then.
void numeroNuevo(testsupport::FormDriver& d, Dbx030& h, const QString& n) {
    d.focus(*h.Certif);
    h.Certif->lineEdit()->selectAll();
    d.typeText(n);
    d.pressTab();
}

// Shift+Tab until the certificate's number has the focus, as a user goes back to it by keys.
void atrasHastaNumero(testsupport::FormDriver& d, Dbx030& h) {
    for (int i = 0; i < 60 && platform::forms::ControlBase::of(d.focused()) != h.Certif; ++i)
        d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    ASSERT_EQ(platform::forms::ControlBase::of(d.focused()), h.Certif);
}

class Dbx030Test : public SueldosTest {
protected:
    void SetUp() override {
        SueldosTest::SetUp();
        registrarHoja<ListaEmpresas>(QStringLiteral("Dbx099"));
        empleador("001", "Empresa Uno");
    }
    std::unique_ptr<Dbx030> abrir() {
        auto h = std::make_unique<Dbx030>();
        h->Show();
        return h;
    }
    // A certificate of the employer "001" with March income and tax.
    void certificado(const char* numero, double renta, double impuesto, double detalle = 1) {
        sql(QStringLiteral("INSERT INTO EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, DETALLE, RENIMPO03, IMPRETE03, "
                           "MAYOR03) VALUES ('EMP7', '001', '%1', 'H', %2, %3, %4, 0)")
                .arg(QString::fromLatin1(numero))
                .arg(detalle)
                .arg(renta)
                .arg(impuesto));
    }
};

TEST_F(Dbx030Test, MonthRulesComputeTheTaxAndCapTheOtherColumns) {
    struct Case {
        const char* name;
        const char* renta;
        const char* impuesto;  // typed after the income; nullptr: left as computed
        const char* presta;    // typed after; nullptr: none
        const char* mensaje;   // expected warning; nullptr: none
        const char *impRet, *prestaShown;
    };
    const Case cases[] = {
        // 1.000.000 = 20 UTM of 50.000: 4 % less 0,54 UTM = 40.000 - 27.000.
        {"income computes the single tax", "1000000", nullptr, nullptr, nullptr, "13.000", "0"},
        {"income 0: tax and loan 0", "0", nullptr, nullptr, nullptr, "0", "0"},
        {"tax equal to income accepted", "1000", "1000", nullptr, nullptr, "1.000", "0"},
        {"tax above income refused: the remembered amount", "1000", "1001", nullptr, "no debe superar", "0", "0"},
        {"loan at 3 % of 1.000 accepted", "1000", "0", "30", nullptr, "0", "30"},
        {"loan of 1.050 capped at 32 (31,5 rounded up)", "1050", "0", "33", "3% de la Renta", "0", "0"},
        {"loan of 32 on 1.050 accepted", "1050", "0", "32", nullptr, "0", "32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        d.enter(h->RImpon(2), QString::fromLatin1(c.renta));
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        if (c.impuesto) d.enter(h->ImpRet(2), QString::fromLatin1(c.impuesto));
        if (c.presta) d.enter(h->Presta(2), QString::fromLatin1(c.presta));
        d.focus(h->Mayor(2));
        EXPECT_EQ(h->ImpRet(2).Text(), c.impRet);
        EXPECT_EQ(h->Presta(2).Text(), c.prestaShown);
        svc.answerAllMessages(platform::vbNo);
        h->Unload();
        svc.answerAllMessages(std::nullopt);
    }
}

TEST_F(Dbx030Test, LettersInAMonthBoxBecomeZeroWithTheMessage) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido"));
    d.enter(h->RImpon(4), QStringLiteral("12a"));
    EXPECT_EQ(h->RImpon(4).Text(), "0");
    EXPECT_EQ(h->ImpRet(4).Text(), "0");
    svc.answerAllMessages(platform::vbNo);
}

// What the month boxes take, key by key: any character as typed (the column's rule reads it on
// leaving), a "0" shown kept beside what is typed, a paste whole; Enter moves on. A key in the taxable
// income marks the certificate changed, one in the withheld tax does not; any change of the larger
// withholding or the loan does, even written by the window.
TEST_F(Dbx030Test, MonthBoxesTakeAnyKeyAndEnterMovesOn) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    d.focus(h->RImpon(1));
    d.typeText(QStringLiteral("1a-,"));
    EXPECT_EQ(h->RImpon(1).Text(), "1a-,") << "no key refused while typing";
    EXPECT_TRUE(h->cambioPendiente());
    h->RImpon(1).setText(QStringLiteral("0"));
    h->sinCambios();
    d.focus(h->ImpRet(1));
    d.focus(h->RImpon(1));
    d.typeText(QStringLiteral("5"));
    EXPECT_EQ(h->RImpon(1).Text(), "05") << "the 0 shown stays beside the key";
    h->RImpon(1).setText(QString());
    d.paste(QStringLiteral("abc"));
    EXPECT_EQ(h->RImpon(1).Text(), "abc") << "a paste is taken whole";
    h->RImpon(1).setText(QStringLiteral("1000"));
    h->sinCambios();
    d.pressEnter();
    EXPECT_EQ(d.focused(), &h->RImpon(2)) << "Enter moves on";
    EXPECT_EQ(h->RImpon(1).Text(), "1.000");
    d.focus(h->ImpRet(2));
    h->sinCambios();
    d.typeText(QStringLiteral("7"));
    EXPECT_FALSE(h->cambioPendiente()) << "a key in the withheld tax marks nothing";
    svc.expectMessage(platform::vbOK, QStringLiteral("no debe superar la Renta Imponible"));
    d.pressEnter();
    EXPECT_EQ(d.focused(), &h->ImpRet(3));
    h->sinCambios();
    h->Mayor(5).setText(QStringLiteral("3"));
    EXPECT_TRUE(h->cambioPendiente()) << "a change of the larger withholding, even by the window";
    h->sinCambios();
    h->Presta(5).setText(QStringLiteral("3"));
    EXPECT_TRUE(h->cambioPendiente()) << "a change of the loan";
    svc.answerAllMessages(platform::vbNo);
}

// Tab walks the employer, the certificate, then each column's months down, then the buttons.
TEST_F(Dbx030Test, TabWalksTheCertificateThenTheMonthColumnsThenTheButtons) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    d.focus(*h->Company);
    QStringList esperado{"Empre", "Certif"};
    for (const char* columna : {"RImpon", "ImpRet", "Mayor", "Presta"})
        for (int m = 0; m < 12; ++m)
            esperado << QStringLiteral("%1(%2)").arg(QString::fromLatin1(columna)).arg(m);
    esperado << "Resumex"
             << "Eliminar"
             << "Calculadora"
             << "cmdDetalle"
             << "Ok"
             << "Cancel"
             << "Company";
    EXPECT_EQ(testsupport::recorridoTab(d, int(esperado.size())), esperado);
    svc.answerAllMessages(platform::vbNo);
}

// The employer's name is picked, never typed: Enter, F2 or a double click opens the employer list, a
// character is refused with a beep; the name stays.
TEST_F(Dbx030Test, TheEmployerIsPickedFromItsListNeverTyped) {
    struct Case {
        const char* name;
        int key;  // 0: a double click
        const char* text;
        bool abre;  // the employer list opens (else a beep)
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, "\r", true},
        {"F2", Qt::Key_F2, "", true},
        {"a double click", 0, "", true},
        {"a character", Qt::Key_X, "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        EXPECT_TRUE(h->Company->Locked());
        d.focus(*h->Company);
        const auto abiertas = svc.modalForms().size();
        const int pitidos = svc.beeps();
        if (c.abre) svc.expectModal<ListaEmpresas>([](ListaEmpresas& l) { l.pulsar(QStringLiteral("Cancel")); });
        if (c.key)
            d.key(c.key, QString::fromLatin1(c.text));
        else
            d.doubleClick(*h->Company);
        EXPECT_EQ(svc.modalForms().size(), abiertas + (c.abre ? 1 : 0));
        EXPECT_EQ(svc.beeps(), pitidos + (c.abre ? 0 : 1));
        EXPECT_EQ(h->Company->Text(), "Empresa Uno");
        svc.answerAllMessages(platform::vbNo);
        h->Unload();
        svc.answerAllMessages(std::nullopt);
    }
}

// "Aceptar" is one chord from every typed box of the certificate (Ctrl+Enter), and Alt with its own
// letter; from a month box being typed it takes the amount first.
TEST_F(Dbx030Test, AceptarIsOneChordFromEveryTypedBox) {
    {
        auto h = abrir();
        testsupport::FormDriver d(*h);
        int cajas = 0;
        // What the walk leaves in the boxes draws the columns' own warnings.
        svc.answerAllMessages(platform::vbOK);
        EXPECT_EQ(testsupport::cajasSinAceptar(d, *h, *h->boton(QStringLiteral("Ok")), cajas), QStringList{});
        EXPECT_GE(cajas, 48) << "the four columns' twelve months";
        EXPECT_EQ(h->boton(QStringLiteral("Ok"))->AccessKey(), QChar(u'a'));
        svc.answerAllMessages(platform::vbNo);
        clic(h->boton(QStringLiteral("Cancel")));
        svc.answerAllMessages(std::nullopt);
    }
    auto h = abrir();
    testsupport::FormDriver d(*h);
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Quiere crear un nuevo certificado?"));
    numeroNuevo(d, *h, QStringLiteral("12"));
    d.type(h->RImpon(2), QStringLiteral("1000000"));
    d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_FALSE(h->Loaded());
    EXPECT_TRUE(h->resultado.aceptado);
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI, CAST(RENIMPO03 AS INTEGER) FROM EDA15 "
                                   "WHERE TIPOITEM = 'EMP7' AND NUMITEM = '001'")),
              QStringList{"000012|1000000"});
}

// Each key typed into a month box moves its column's total and its readjusted figure beside it (March
// readjusted by 1,5 here, every month's factor); the leave runs the rules, and a refused amount gives back the figures it had.
TEST_F(Dbx030Test, TotalsAndTheReadjustedFigureFollowEachKey) {
    for (int m = -1; m <= 12; ++m) store::factorActualizacion(m) = 1.5;
    struct Case {
        const char* name;
        Dbx030::Meses Dbx030::* columna;
        Dbx030::Etiquetas Dbx030::* actualizados;
        platform::forms::Label* Dbx030::* total;
        platform::forms::Label* Dbx030::* totalActualizado;
    };
    const Case cases[] = {
        {"taxable income", &Dbx030::RImpon, &Dbx030::RImpAct, &Dbx030::TotRImpon, &Dbx030::TotRImpAct},
        {"tax withheld", &Dbx030::ImpRet, &Dbx030::ImpAct, &Dbx030::TotImpRet, &Dbx030::TotImpAct},
        {"extra withholding", &Dbx030::Mayor, &Dbx030::MayorAct, &Dbx030::TotMayor, &Dbx030::TotMayorAct},
        {"loan repayment", &Dbx030::Presta, &Dbx030::PrestaAct, &Dbx030::TotPresta, &Dbx030::TotPrestaAct},
    };
    const char* const totales[] = {"2 ", "24 ", "246 "};
    const char* const actualizados[] = {"3 ", "36 ", "369 "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        platform::forms::TextBox& caja = ((*h).*(c.columna))(2);
        d.focus(caja);
        caja.selectAll();
        int k = 0;
        for (const QChar tecla : QStringLiteral("246")) {
            d.typeText(QString(tecla));
            EXPECT_EQ(((*h).*(c.total))->Caption(), QString::fromLatin1(totales[k])) << "key " << k;
            EXPECT_EQ(((*h).*(c.actualizados))(2).Caption(), QString::fromLatin1(actualizados[k]))
                << "key " << k;
            EXPECT_EQ(((*h).*(c.totalActualizado))->Caption(), QString::fromLatin1(actualizados[k]))
                << "key " << k;
            ++k;
        }
        EXPECT_TRUE(svc.messageTexts().isEmpty()) << svc.messageTexts().join('\n').toStdString();
        svc.answerAllMessages(platform::vbNo);
        h->Unload();
        svc.clearRecord();
    }
}

TEST_F(Dbx030Test, ARefusedTaxGivesBackItsFiguresAsTheyWereWhenEntered) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    d.enter(h->RImpon(0), "1000");
    d.enter(h->ImpRet(0), "100");
    ASSERT_EQ(h->TotImpRet->Caption(), "100 ");
    d.focus(h->ImpRet(0));
    h->ImpRet(0).selectAll();
    d.typeText(QStringLiteral("5000"));
    EXPECT_EQ(h->TotImpRet->Caption(), "5.000 ");
    EXPECT_EQ(h->ImpAct(0).Caption(), "5.000 ");
    svc.expectMessage(platform::vbOK, QStringLiteral("no debe superar la Renta Imponible"));
    d.pressTab();
    EXPECT_EQ(h->ImpRet(0).Text(), "100");
    EXPECT_EQ(h->ImpAct(0).Caption(), "100 ");
    EXPECT_EQ(h->TotImpRet->Caption(), "100 ");
    EXPECT_EQ(h->TotImpAct->Caption(), "100 ");
    EXPECT_TRUE(testsupport::grabToPng(*h, pngPath(QStringLiteral("Dbx030_totales_tecleados"))));
    svc.answerAllMessages(platform::vbNo);
}

// A month amount refused on leaving, after the totals followed its digits: the box shows "0" and
// every figure of its row, the totals and what Aceptar stores follow that 0, not the last number typed.
TEST_F(Dbx030Test, ARefusedAmountLeavesZeroAndTheFiguresFollowIt) {
    const struct {
        const char* typed;  // after "12345", key by key
        const char* mensaje;
    } cases[] = {
        {"x", "Caracter Inválido en el número '12345x'"},
        {"x12345678901", "Caracter Inválido en el número '12345x12345678901'"},
        {"67890123456", "demasiado largo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sql(QStringLiteral("DELETE FROM EDA15"));
        auto h = abrir();
        testsupport::FormDriver d(*h);
        svc.expectMessage(platform::vbYes, QStringLiteral("¿Quiere crear un nuevo certificado?"));
        numeroNuevo(d, *h, QStringLiteral("12"));
        d.enter(h->RImpon(3), QStringLiteral("1000"));
        d.focus(h->RImpon(2));
        h->RImpon(2).selectAll();
        d.typeText(QStringLiteral("12345"));
        ASSERT_EQ(h->TotRImpon->Caption(), "13.345 ");
        d.typeText(QString::fromLatin1(c.typed));
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        d.pressTab();
        EXPECT_EQ(h->RImpon(2).Text(), "0");
        EXPECT_EQ(h->RImpAct(2).Caption(), "0 ");
        EXPECT_EQ(h->ImpRet(2).Text(), "0");
        EXPECT_EQ(h->TotRImpon->Caption(), "1.000 ");
        EXPECT_EQ(h->TotRImpAct->Caption(), h->RImpAct(3).Caption());
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_EQ(filas(QStringLiteral("SELECT CAST(RENIMPO03 AS INTEGER), CAST(RENIMPO04 AS INTEGER) FROM EDA15 "
                                       "WHERE TIPOITEM = 'EMP7' AND NUMITEM = '001'")),
                  QStringList{"0|1000"});
        svc.answerAllMessages(platform::vbNo);
        if (h->Loaded()) h->Unload();
        svc.answerAllMessages(std::nullopt);
        svc.clearRecord();
    }
}

TEST_F(Dbx030Test, ExtraWithholdingAboveTheDifferenceIsSetToIt) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    d.enter(h->RImpon(0), "1000");
    d.enter(h->ImpRet(0), "100");
    svc.expectMessage(platform::vbOK, QStringLiteral("Se ajustará su valor al Tope."));
    d.enter(h->Mayor(0), "901");
    EXPECT_EQ(h->Mayor(0).Text(), "900");
    EXPECT_EQ(h->TotMayor->Caption(), "900 ");
    svc.answerAllMessages(platform::vbNo);
}

TEST_F(Dbx030Test, ANewCertificateIsStoredWithItsSixDigitKeyAndTheTotalsRerun) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    EXPECT_EQ(h->numero, "-1");
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Quiere crear un nuevo certificado?"));
    numeroNuevo(d, *h, QStringLiteral("12"));
    d.enter(h->RImpon(2), QStringLiteral("1000000"));
    EXPECT_EQ(h->numero, "12");
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h->Loaded());
    EXPECT_TRUE(h->resultado.aceptado);
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI, TVALOR, DETALLE, CAST(RENIMPO03 AS INTEGER), IMPRETE03 FROM EDA15 "
                                   "WHERE TIPOITEM = 'EMP7' AND NUMITEM = '001'")),
              QStringList{"000012|H|1|1000000|13000"});
    EXPECT_EQ(detalle("DETALLE", 28), 0);
    EXPECT_EQ(gRelRentaImponible, 1000000);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDA15 WHERE TIPOITEM = 'EMP7' AND NUMITEM = '000'")),
              QStringList{"1"});
}

// By keys alone on an employer without certificates: the window opens on the number; the 24 amounts of
// the income and tax columns typed first, then the number and Tab. The question comes once the whole
// number is typed, and either answer keeps the amounts: they were typed for this number.
TEST_F(Dbx030Test, TheNumberTypedAfterTheMonthsIsAskedOnLeavingAndKeepsThem) {
    for (const int respuesta : {int(platform::vbYes), int(platform::vbNo)}) {
        SCOPED_TRACE(respuesta);
        sql(QStringLiteral("DELETE FROM EDA15"));
        auto h = abrir();
        testsupport::FormDriver d(*h);
        EXPECT_EQ(platform::forms::ControlBase::of(d.focused()), h->Certif) << "opened on the number";
        d.focus(*h->Certif);
        d.pressTab();
        ASSERT_EQ(d.focused(), &h->RImpon(0));
        const auto renta = [](int m) { return 500000 + 1000 * m; };
        const auto impuesto = [](int m) { return 100 + m; };
        for (int m = 0; m < 12; ++m) {
            d.typeText(QString::number(renta(m)));
            d.pressTab();
        }
        for (int m = 0; m < 12; ++m) {
            d.typeText(QString::number(impuesto(m)));
            d.pressTab();
        }
        atrasHastaNumero(d, *h);
        d.typeText(QStringLiteral("101"));
        EXPECT_TRUE(svc.messages().empty()) << "nothing asked while the number is typed";
        svc.expectMessage(respuesta, QStringLiteral("¿Quiere crear un nuevo certificado?"));
        d.pressTab();
        EXPECT_EQ(svc.messages().size(), 1u);
        EXPECT_EQ(h->Certif->Text(), "101");
        EXPECT_EQ(h->numero, "101");
        EXPECT_EQ(d.focused(), &h->RImpon(0)) << "Tab went on to January";
        for (int m = 0; m < 12; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(ValorMonto(h->RImpon(m).Text()), renta(m));
            EXPECT_EQ(ValorMonto(h->ImpRet(m).Text()), impuesto(m));
        }
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h->Loaded());
        EXPECT_EQ(
            filas(QStringLiteral("SELECT NUMCERTI, CAST(RENIMPO01 AS INTEGER), CAST(IMPRETE12 AS INTEGER) "
                                 "FROM EDA15 WHERE TIPOITEM = 'EMP7' AND NUMITEM = '001'")),
            QStringList{QStringLiteral("000101|%1|%2").arg(renta(0)).arg(impuesto(11))});
        svc.clearRecord();
    }
}

// With a stored certificate on screen (the window opens on January): Yes starts an empty certificate
// under the whole typed number and leaves the shown one stored as it was (the empty one is not
// stored); No puts the shown number back; the number of the certificate shown, typed again, asks
// nothing and changes nothing.
TEST_F(Dbx030Test, ANumberTypedOverAStoredCertificate) {
    struct Case {
        const char* name;
        const char* tecleado;
        int respuesta;  // 0: nothing asked
        const char* renta03;
        QStringList filas;  // NUMCERTI|RENIMPO03 after OK
    };
    const Case cases[] = {
        {"Yes: a new empty certificate", "12", platform::vbYes, "", {"000005|1000"}},
        {"No: the one shown keeps its number", "5", platform::vbNo, "1.000", {"000005|1000"}},
        {"the same number: nothing asked", "5", 0, "1.000", {"000005|1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA15"));
        certificado("000005", 1000, 0);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        EXPECT_EQ(d.focused(), &h->RImpon(0)) << "a certificate shown: the window opens on January";
        atrasHastaNumero(d, *h);
        h->Certif->lineEdit()->selectAll();
        d.typeText(QString::fromLatin1(c.respuesta == platform::vbNo ? "12" : c.tecleado));
        if (c.respuesta)
            svc.expectMessage(c.respuesta, QStringLiteral("¿Quiere crear un nuevo certificado?"));
        d.pressTab();
        EXPECT_EQ(h->numero, c.tecleado);
        EXPECT_EQ(h->RImpon(2).Text(), c.renta03);
        EXPECT_EQ(d.focused(), &h->RImpon(0));
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_EQ(
            filas(QStringLiteral("SELECT NUMCERTI, CAST(RENIMPO03 AS INTEGER) FROM EDA15 WHERE TIPOITEM = "
                                 "'EMP7' AND NUMITEM = '001' ORDER BY NUMCERTI")),
            c.filas);
        svc.clearRecord();
    }
}

TEST_F(Dbx030Test, TheCertificateBoxTakesSixDigits) {
    auto h = abrir();
    testsupport::FormDriver d(*h);
    svc.expectMessage(platform::vbYes, QStringLiteral("nuevo certificado"));
    numeroNuevo(d, *h, QStringLiteral("1234567"));  // the seventh digit is refused
    EXPECT_EQ(h->Certif->Text(), "123456");
}

TEST_F(Dbx030Test, SaveChecksRefuseAndKeepTheWindow) {
    struct Case {
        const char* name;
        const char* renta;
        const char* impuesto;
        bool numerar;
        const char* mensaje;
    };
    const Case cases[] = {
        {"no certificate with amounts", "1000", "10", false, "Número de certificado inválido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        d.enter(h->RImpon(0), QString::fromLatin1(c.renta));
        d.enter(h->ImpRet(0), QString::fromLatin1(c.impuesto));
        svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        d.focus(*h->boton(QStringLiteral("Ok"))->widget());
        clic(h->boton(QStringLiteral("Ok")));
        EXPECT_TRUE(h->Loaded());
        // The missing number is typed where the focus is left.
        EXPECT_EQ(d.focused(), h->Certif);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDA15")), QStringList{"0"});
        h->Unload();
    }
}

TEST_F(Dbx030Test, OkWithNoCertificateAndZeroTotalsStoresNothing) {
    auto h = abrir();
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h->Loaded());
    EXPECT_FALSE(h->Aceptada());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDA15")), QStringList{"0"});
}

TEST_F(Dbx030Test, LoadingShowsTheStoredModeProjectedMonthsAndReadjustedRows) {
    struct Case {
        const char* name;
        const char* tvalor;
        double detalle, renta, impuesto;
        const char *caption, *rimpon, *rimpact;
        bool negrita;
    };
    store::factorActualizacion(2) = 1.1;
    const Case cases[] = {
        {"detail row", "H", 1, 1000, 100, "Totalizado <<", "1.000", "1.100 ", false},
        {"totalised row (0), opened in detail entry as the last OK left it", "H", 0, 1000, 100, "Totalizado <<",
         "1.000", "1.100 ", false},
        {"projected month: negated, shown positive and bold", "H", 1, -1000, -100, "Totalizado <<", "1.000",
         "1.100 ", true},
        {"readjusted row: the stored amount is the readjusted one", "A", 1, 1100, 110, "Totalizado <<", "1.000",
         "1.100 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA15"));
        certificado("000007", c.renta, c.impuesto, c.detalle);
        sql(QStringLiteral("UPDATE EDA15 SET TVALOR = '%1'").arg(QString::fromLatin1(c.tvalor)));
        auto h = abrir();
        EXPECT_EQ(h->numero, "7");
        EXPECT_EQ(h->cmdDetalle->Caption(), c.caption);
        EXPECT_EQ(h->RImpon(2).Text(), c.rimpon);
        EXPECT_EQ(h->RImpAct(2).Caption(), c.rimpact);
        EXPECT_EQ(h->RImpon(2).FontBold(), c.negrita);
        EXPECT_FALSE(h->cambioPendiente());
        h->Unload();
    }
}

TEST_F(Dbx030Test, AnExistingRowKeepsItsModeAndIsSavedHistoric) {
    store::factorActualizacion(2) = 1.1;
    certificado("000007", -1100, -110, 0);
    sql(QStringLiteral("UPDATE EDA15 SET TVALOR = 'A'"));
    auto h = abrir();
    testsupport::FormDriver d(*h);
    d.enter(h->Mayor(2), "10");
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h->Loaded());
    EXPECT_EQ(filas(QStringLiteral("SELECT TVALOR, DETALLE, RENIMPO03, IMPRETE03, MAYOR03 FROM EDA15 "
                                   "WHERE NUMITEM = '001'")),
              QStringList{"H|0|-1000|-100|-10"});
}

TEST_F(Dbx030Test, TheModeSwitchIsRefusedOnlyByPositiveTotals) {
    struct Case {
        const char* name;
        const char* caja;  // RImpon or Presta
        const char* valor;
        bool rechazado;
    };
    const Case cases[] = {
        {"loan only: allowed", "Presta", "0", false},
        {"income: refused", "RImpon", "1000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        d.enter(QString::fromLatin1(c.caja) == "RImpon" ? h->RImpon(0) : h->Presta(0), QString::fromLatin1(c.valor));
        if (c.rechazado) svc.expectMessage(platform::vbOK, QStringLiteral("Ud ya posee informacion Detallada"));
        clic(h->cmdDetalle);
        EXPECT_EQ(h->cmdDetalle->Caption(), c.rechazado ? "Totalizado <<" : "Detalle >>");
        svc.answerAllMessages(platform::vbNo);
        h->Unload();
        svc.answerAllMessages(std::nullopt);
    }
}

// No to the question never renumbers the certificate shown: its number comes back into the box, and
// neither Cancelar nor Aceptar moves its row.
TEST_F(Dbx030Test, NoKeepsTheShownCertificateUnderItsNumber) {
    certificado("000005", 1000, 0);
    for (const char* boton : {"Cancel", "Ok"}) {
        SCOPED_TRACE(boton);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        d.focus(*h->Certif);
        h->Certif->lineEdit()->selectAll();
        svc.expectMessage(platform::vbNo, QStringLiteral("¿Quiere crear un nuevo certificado?"));
        d.typeText(QStringLiteral("90"));  // asked once
        d.focus(h->RImpon(0));
        EXPECT_EQ(h->numero, "5");
        EXPECT_EQ(h->Certif->Text(), "000005");
        EXPECT_EQ(h->RImpon(2).Text(), "1.000");
        clic(h->boton(QString::fromLatin1(boton)));
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI, RENIMPO03 FROM EDA15 WHERE NUMITEM = '001'")),
                  QStringList{"000005|1000"});
    }
}

// A new certificate by its number and Enter, as typed by keys alone: Shift+Tab back to the number,
// the number, Enter. Yes shows the new certificate, empty, with the focus on its first amount, so the
// amount typed next is its own and Ctrl+Enter stores it beside the one shown before; accepted with
// nothing typed, no empty certificate is stored. No puts the shown number back and leaves the rows.
TEST_F(Dbx030Test, ANewCertificateByItsNumberAndEnter) {
    struct Case {
        const char* name;
        int respuesta;
        const char* enero;  // typed after the answer; nullptr: nothing
        QStringList filas;  // NUMCERTI|RENIMPO01|RENIMPO03 after Ctrl+Enter
    };
    const Case cases[] = {
        {"Yes, then January", platform::vbYes, "700000", {"001501|0|1000", "009998|700000|0"}},
        {"Yes, then nothing", platform::vbYes, nullptr, {"001501|0|1000"}},
        {"No", platform::vbNo, nullptr, {"001501|0|1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA15"));
        certificado("001501", 1000, 0);
        auto h = abrir();
        testsupport::FormDriver d(*h);
        atrasHastaNumero(d, *h);
        h->Certif->lineEdit()->selectAll();
        d.typeText(QStringLiteral("9998"));
        svc.expectMessage(c.respuesta, QStringLiteral("¿Quiere crear un nuevo certificado?"));
        d.pressEnter();
        EXPECT_EQ(svc.messages().size(), 1u);
        ASSERT_TRUE(h->Loaded()) << "the window stays";
        if (c.respuesta == platform::vbYes) {
            EXPECT_EQ(h->numero, "9998");
            EXPECT_EQ(d.focused(), &h->RImpon(0)) << "on the new certificate's first amount";
            EXPECT_EQ(h->RImpon(2).Text(), "");
        } else {
            EXPECT_EQ(h->numero, "1501");
            EXPECT_EQ(h->Certif->Text(), "001501");
            EXPECT_EQ(h->RImpon(2).Text(), "1.000");
        }
        if (c.enero) d.typeText(QString::fromLatin1(c.enero));
        d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
        EXPECT_FALSE(h->Loaded());
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI, CAST(IFNULL(RENIMPO01, 0) AS INTEGER), "
                                       "CAST(IFNULL(RENIMPO03, 0) AS INTEGER) FROM EDA15 WHERE TIPOITEM = 'EMP7' "
                                       "AND NUMITEM = '001' ORDER BY NUMCERTI")),
                  c.filas);
        svc.clearRecord();
    }
}

// Eliminar (answered Yes) empties the certificate shown, and Aceptar then removes it: no certificate
// without amounts stays stored, nor in the number's list.
TEST_F(Dbx030Test, EliminarThenAceptarRemovesTheCertificate) {
    certificado("000005", 1000, 0);
    certificado("000007", 2000, 0);
    auto h = abrir();
    ASSERT_EQ(h->numero, "5");
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro que desea eliminar los datos?"));
    testsupport::FormDriver d(*h);
    d.click(*h->findChild<platform::forms::CommandButton*>(QStringLiteral("Eliminar")));
    EXPECT_EQ(h->RImpon(2).Text(), "");
    clic(h->boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h->Loaded());
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI FROM EDA15 WHERE TIPOITEM = 'EMP7' AND NUMITEM = '001'")),
              QStringList{"000007"});
}

// Typed amounts under certificate 12 of the employer with the change flag left set (an extra
// withholding changed after the income).
void pantallaCambiada(Dbx030& h, testsupport::ScriptedServices& svc, bool conNumero) {
    testsupport::FormDriver d(h);
    if (conNumero) {
        svc.expectMessage(platform::vbYes, QStringLiteral("nuevo certificado"));
        numeroNuevo(d, h, QStringLiteral("12"));
    }
    d.enter(h.RImpon(0), QStringLiteral("1000"));
    d.enter(h.Mayor(0), QStringLiteral("5"));
    ASSERT_TRUE(h.cambioPendiente());
}

TEST_F(Dbx030Test, EmployerPickAsksToSaveAChangedCertificate) {
    struct Case {
        const char* name;
        bool conNumero;
        int guarda;           // answer to "¿ Guarda los datos actuales ?"
        int perder;           // answer to "Esta empresa no tiene certificados…"; 0: not asked
        bool rechazo;         // the save is refused: the list does not open
        const char* guardado;  // rows of the employer after the pick
    };
    const Case cases[] = {
        {"Yes saves, then the list", true, platform::vbYes, 0, false, "000012"},
        {"No, lose it: nothing saved", true, platform::vbNo, platform::vbYes, false, ""},
        {"No, keep it: saved", true, platform::vbNo, platform::vbNo, false, "000012"},
        {"Yes with a refused save stops before the list", false, platform::vbYes, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA15"));
        auto h = abrir();
        pantallaCambiada(*h, svc, c.conNumero);
        svc.expectMessage(c.guarda);
        if (c.perder)
            svc.expectMessage(c.perder, QStringLiteral("Esta empresa no tiene certificados. ¿ Desea perder este "
                                                       "certificado ?"));
        if (c.rechazo)
            svc.expectMessage(platform::vbOK, QStringLiteral("Número de certificado inválido."));
        else
            svc.expectModal<ListaEmpresas>([](ListaEmpresas& l) { l.pulsar(QStringLiteral("Cancel")); });
        clic(h->Empre);
        EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI FROM EDA15 WHERE NUMITEM = '001'")).join(u','),
                  QString::fromLatin1(c.guardado));
        EXPECT_EQ(h->Company->Text(), "Empresa Uno");
        // Rows written cannot be undone: the user leaves by OK.
        EXPECT_EQ(h->boton(QStringLiteral("Cancel"))->Enabled(), *c.guardado == 0);
        svc.answerAllMessages(platform::vbNo);
        h->Unload();
        svc.answerAllMessages(std::nullopt);
    }
}

TEST_F(Dbx030Test, ChoosingAnotherCertificateSavesFirstAndARefusalKeepsTheScreen) {
    struct Case {
        const char* name;
        double renta5, impuesto5;  // the stored certificate 5 (tax above income cannot be saved)
        const char* mensaje;       // the save's warning; nullptr: saved
        const char *numero, *mayor;
    };
    const Case cases[] = {
        {"saved, then the chosen one loaded", 1000, 0, nullptr, "7", "0"},
        {"refused: the screen and the number stay", 100, 200, "El Impuesto Retenido no puede superar", "5", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("DELETE FROM EDA15"));
        certificado("000005", c.renta5, c.impuesto5);
        certificado("000007", 2000, 0);
        auto h = abrir();
        ASSERT_EQ(h->numero, "5");
        testsupport::FormDriver d(*h);
        d.focus(*h->Certif);
        h->Mayor(2).setText(QStringLiteral("9"));  // any change of the column sets the flag
        svc.expectMessage(platform::vbYes, QStringLiteral("¿ Guarda los datos actuales del certificado 5 ?"));
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        d.select(*h->Certif, 1);
        EXPECT_EQ(h->numero, c.numero);
        EXPECT_EQ(h->Mayor(2).Text(), c.mayor);
        EXPECT_EQ(ValorMonto(h->Certif->Text()), ValorMonto(QString::fromLatin1(c.numero)));
        if (!c.mensaje) {
            EXPECT_EQ(filas(QStringLiteral("SELECT MAYOR03 FROM EDA15 WHERE NUMCERTI = '000005'")), QStringList{"9"});
        }
        svc.answerAllMessages(platform::vbNo);
        h->Unload();
        svc.answerAllMessages(std::nullopt);
    }
}

// A month's income box clears the flag its rule recomputes the month's tax by; a change typed elsewhere
// before it still waits to be saved, and leaving the certificate asks about it.
TEST_F(Dbx030Test, AChangeLeftBehindAnIncomeBoxIsStillAskedAbout) {
    certificado("000005", 1000, 0);
    certificado("000007", 2000, 0);
    auto h = abrir();
    ASSERT_EQ(h->numero, "5");
    testsupport::FormDriver d(*h);
    d.enter(h->Mayor(2), QStringLiteral("9"));
    d.focus(h->RImpon(2));
    d.focus(*h->Certif);
    EXPECT_TRUE(h->cambioPendiente());
    svc.expectMessage(platform::vbYes, QStringLiteral("¿ Guarda los datos actuales del certificado 5 ?"));
    d.select(*h->Certif, 1);
    EXPECT_EQ(h->numero, "7");
    EXPECT_EQ(filas(QStringLiteral("SELECT MAYOR03 FROM EDA15 WHERE NUMCERTI = '000005'")), QStringList{"9"});
    svc.answerAllMessages(platform::vbNo);
    h->Unload();
    svc.answerAllMessages(std::nullopt);
}

TEST_F(Dbx030Test, CalculatorRerunsTheRuleOfTheLastMonthBox) {
    certificado("000005", 1000, 0);
    auto h = abrir();
    testsupport::FormDriver d(*h);
    // After the certificate box: nowhere to write, no rule.
    d.focus(h->RImpon(1));
    EXPECT_EQ(gCampoCalculadora.get(), &h->RImpon(1));
    d.focus(*h->Certif);
    EXPECT_FALSE(gCampoCalculadora);
    svc.expectModal<QWidget>([](QWidget& w) { w.hide(); });
    h->usarCalculadora();
    EXPECT_EQ(svc.messages().size(), 0u);
    // After a loan box: the loan's own rule (3 % of 1.000 is 30).
    d.focus(h->Presta(2));
    h->Presta(2).setText(QStringLiteral("40"));
    svc.expectModal<QWidget>([](QWidget& w) { w.hide(); });
    svc.expectMessage(platform::vbOK, QStringLiteral("no debe superar el 3% de la Renta Imponible"));
    h->usarCalculadora();
    EXPECT_EQ(h->Presta(2).Text(), "0");
    svc.answerAllMessages(platform::vbNo);
}

TEST_F(Dbx030Test, SummaryButtonSavesAChangedCertificateThenShowsTheSummary) {
    certificado("000005", 1000, 0);
    auto h = abrir();
    h->Mayor(2).setText(QStringLiteral("7"));
    svc.expectModal<worksheets::Dbx031>([](worksheets::Dbx031& r) {
        EXPECT_EQ(r.Caption(), "Resumen de Sueldos, Pensiones, etc.");
        EXPECT_EQ(r.NCerts->Caption(), "1 ");
        EXPECT_EQ(r.RImpon(2).Caption(), "1.000 ");
        r.pulsar(QStringLiteral("Cancel"));
    });
    clic(h->Resumex);
    EXPECT_EQ(filas(QStringLiteral("SELECT MAYOR03 FROM EDA15 WHERE NUMCERTI = '000005'")), QStringList{"7"});
    EXPECT_FALSE(h->boton(QStringLiteral("Cancel"))->Enabled());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM EDA15 WHERE NUMITEM = '-00'")), QStringList{"1"});
}

TEST_F(Dbx030Test, WithoutEmployersTheListIsAskedForAndNoChoiceCloses) {
    sql(QStringLiteral("DELETE FROM EDA99"));
    svc.expectMessage(platform::vbOK);
    svc.expectModal<ListaEmpresas>([](ListaEmpresas& l) { l.pulsar(QStringLiteral("Cancel")); });
    auto h = abrir();
    EXPECT_FALSE(h->Loaded());
    EXPECT_FALSE(h->Aceptada());
}

TEST_F(Dbx030Test, PicturesOfBothLayouts) {
    certificado("000012", 1000000, 13000);
    auto h = abrir();
    EXPECT_TRUE(testsupport::grabToPng(*h, pngPath(QStringLiteral("Dbx030"))));
    svc.expectMessage(platform::vbOK, QStringLiteral("Ud ya posee informacion Detallada"));
    clic(h->cmdDetalle);  // amounts present: refused
    h->Unload();
    guardar("DETALLE", 28, "1");
    auto t = abrir();
    EXPECT_EQ(t->cmdDetalle->Caption(), "Detalle >>");
    EXPECT_TRUE(testsupport::grabToPng(*t, pngPath(QStringLiteral("Dbx030_totalizado"))));
}

}  // namespace certificados_test
