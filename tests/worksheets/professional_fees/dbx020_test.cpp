// The fee certificates: the entry rules of the month boxes, the net income and code 1790, the two
// variants, the save's check, the search by certificate number, the refused mode switch, the
// projection routines, Eliminar, the calculator after a loan box, and the opening from the fees
// worksheet.
#include "worksheets/professional_fees/Dbx020.h"

#include <gtest/gtest.h>

#include "HonorariosFixture.h"
#include "common/Calcul.h"
#include "common/GLFRM32.h"
#include "common/Gl32.h"
#include "engine/Recuadro24Prestamos.h"
#include "store/Mensajes.h"
#include "support/AceptarDesdeCajas.h"
#include "support/CadenaTab.h"
#include "support/TeclaATecla.h"
#include "worksheets/professional_fees/Dbx017.h"

namespace dbx020_test {

using namespace professional_fees_test;
using namespace worksheets;

// The payers list: hands back the payer the test chooses (Ok), or nothing (Cancelar).
const DeclaracionHoja kListaPagadores{
    .nombre = "Dbx099",
    .caption = "Empresas",
    .lugar = {0, 0, 4000, 2000},
    .botones = {{"Ok", "Aceptar", {1200, 1200, 1215, 375}, RolBoton::AceptarCierra},
                {"Cancel", "Cancelar", {2520, 1200, 1215, 375}, RolBoton::Cancelar}},
};
const DeclaracionCajas kSinCajas{{}};
class ListaPagadores : public HojaCajas, public ConResultado<ResultadoDbx099> {
public:
    explicit ListaPagadores(QWidget* owner = nullptr) : HojaCajas(kListaPagadores, kSinCajas, owner) {}
    void elegir(const char* item, const char* nombre) {
        resultado.rut = QString::fromLatin1(item);
        resultado.nombre = QString::fromUtf8(nombre);
        pulsar(QStringLiteral("Ok"));
    }
};

class Dbx020Test : public HonorariosTest {
protected:
    void SetUp() override {
        HonorariosTest::SetUp();
        gVarianteCertificadosHonorarios = QStringLiteral("1");
        pagador("EMP5", "001", "Clínica Uno", "111111111");
        pagador("EMP5", "002", "Clínica Dos", "222222222");
        pagador("EMP6", "001", "Directorio Uno", "333333333");
        registrarHoja<ListaPagadores>(QStringLiteral("Dbx099"));
        CargarTablaMensajes();
    }
    void TearDown() override {
        pages::quitarHoja(QStringLiteral("Dbx099"));
        gVarianteCertificadosHonorarios = QStringLiteral("1");
        HonorariosTest::TearDown();
    }
    void pagador(const char* lista, const char* item, const char* nombre, const char* rut) const {
        testsupport::execSql(
            db(),
            QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA, RUTEMPRE) VALUES (?, ?, ?, ?)"),
            {QString::fromLatin1(lista), QString::fromLatin1(item), QString::fromUtf8(nombre),
             QString::fromLatin1(rut)});
    }
    // NUMITEM, VARIANTE, DETALLE, NUMCERTI, RENTA01, IMPUES01, PRESTA01, RENTA12 of the certificate rows.
    QStringList certificados() const {
        return filas(QStringLiteral(
            "SELECT NUMITEM, VARIANTE, DETALLE, NUMCERTI, RENTA01, IMPUES01, PRESTA01, RENTA12 "
            "FROM EDA11 WHERE TIPOITEM = 'EMP5' ORDER BY VARIANTE, NUMITEM"));
    }
    // A stored certificate: January's three amounts, detail entry.
    void certificado(const char* item, const char* variante, const char* numero, int renta, int impuesto,
                     int prestamo) const {
        AgregaCamposPresta();
        testsupport::execSql(
            db(),
            QStringLiteral("INSERT INTO EDA11 (TIPOITEM, NUMITEM, VARIANTE, DETALLE, TVALOR, NUMCERTI, "
                           "RENTA01, IMPUES01, PRESTA01) VALUES ('EMP5', ?, ?, 1, 'H', ?, ?, ?, ?)"),
            {QString::fromLatin1(item), QString::fromLatin1(variante), QString::fromLatin1(numero), renta,
             impuesto, prestamo});
    }
    // Opens the detail layout on a payer without a row.
    static void aDetalle(Dbx020& h) {
        h.cmdDetalle_Click();
        ASSERT_FALSE(h.modo->totalizado());
    }
};

TEST_F(Dbx020Test, EntryRulesOfAMonth) {
    Dbx020 h;
    h.Show();
    EXPECT_EQ(h.Company->Text(), QStringLiteral("Clínica Uno"));
    EXPECT_TRUE(h.modo->totalizado()) << "a payer without a row opens totalised";
    aDetalle(h);
    testsupport::FormDriver d(h);
    d.enter(h.Renta(0), QStringLiteral("10000"));
    EXPECT_EQ(h.Impu(0).Text(), QStringLiteral("1.150"));
    EXPECT_EQ(h.Presta(0).Text(), QString()) << "the loan waits for its own box";
    d.enter(h.Presta(0), QString());
    EXPECT_EQ(h.Presta(0).Text(), QStringLiteral("300"));
    EXPECT_EQ(h.RNeta(0).Caption(), QStringLiteral("8.550 "));
    EXPECT_EQ(h.TotRNeta->Caption(), QStringLiteral("8.550 "));

    struct Case {
        const char* name;
        bool impuesto;  // the tax box, else the loan box
        const char* tecleado;
        const char* mensaje;  // nullptr: none
        bool beep;
        const char* queda;
    };
    const Case cases[] = {
        {"tax at the 35 % cap", true, "3500", nullptr, false, "3.500"},
        {"tax above the cap: the default rate", true, "3501", "supera el máximo del 35%", false, "1.150"},
        {"tax above the income: the value before", true, "12000", "no debe superar la Renta", true, "1.150"},
        {"tax cleared: the value before", true, "", "no puede ser NULO", true, "1.150"},
        {"loan at the cap", false, "300", nullptr, false, "300"},
        {"loan above 3 %: the cap", false, "301", "supera el máximo del 3%", false, "300"},
        {"loan above the income: the value before", false, "20000", "no debe superar la Renta", true, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.clearRecord();
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        platform::forms::TextBox& caja = c.impuesto ? h.Impu(0) : h.Presta(0);
        d.focus(caja);
        caja.setText(QString::fromLatin1(c.tecleado));
        d.pressTab();
        EXPECT_EQ(caja.Text(), QString::fromLatin1(c.queda));
        EXPECT_EQ(svc.beeps() > 0, c.beep);
    }
    // Income with tax above its 35 %: leaving the income box corrects the tax.
    h.Impu(1).setText(QStringLiteral("4000"));
    svc.expectMessage(platform::vbOK, QStringLiteral("supera el máximo del 35%"));
    d.enter(h.Renta(1), QStringLiteral("10000"));
    EXPECT_EQ(h.Impu(1).Text(), QStringLiteral("1.150"));
    // Text that is not an amount never replaces one.
    d.focus(h.Renta(0));
    h.Renta(0).setText(QStringLiteral("abc"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
    d.pressTab();
    EXPECT_EQ(h.Renta(0).Text(), QStringLiteral("10.000"));
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("20.000 "));
    // A month of income 0: the empty tax box becomes 0 and the net "0 ".
    d.enter(h.Impu(2), QString());
    EXPECT_EQ(h.Impu(2).Text(), QStringLiteral("0"));
    EXPECT_EQ(h.RNeta(2).Caption(), QStringLiteral("0 "));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx020_detalle"))));
}

// Each key typed into a month moves its column's total; the month's rule waits for the leave.
TEST_F(Dbx020Test, ColumnTotalsFollowEachKey) {
    Dbx020 h;
    h.Show();
    aDetalle(h);
    testsupport::FormDriver d(h);
    d.enter(h.Renta(0), QStringLiteral("10000"));
    ASSERT_EQ(h.TotRen->Caption(), QStringLiteral("10.000 "));
    struct Case {
        const char* name;
        platform::forms::TextBox& caja;
        platform::forms::Label* total;
        std::vector<const char*> totales;  // after each key of "35"
    };
    const Case cases[] = {
        {"income", h.Renta(1), h.TotRen, {"10.003 ", "10.035 "}},
        {"tax", h.Impu(1), h.TotImp, {"1.153 ", "1.185 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(c.caja);
        c.caja.selectAll();
        testsupport::teclaATecla(d, QStringLiteral("35"), [&](int k) {
            EXPECT_EQ(c.total->Caption(), QString::fromLatin1(c.totales[size_t(k)]));
        });
        EXPECT_TRUE(svc.messageTexts().isEmpty()) << svc.messageTexts().join('\n').toStdString();
    }
    svc.answerAllMessages(platform::vbNo);
}

// The month's net income and its total follow each key of its income, tax or loan; a tax the leave
// refuses gives back the tax and the net income held before the typing.
TEST_F(Dbx020Test, TheNetIncomeFollowsEachKey) {
    Dbx020 h;
    h.Show();
    aDetalle(h);
    testsupport::FormDriver d(h);
    d.enter(h.Renta(0), QStringLiteral("10000"));
    d.enter(h.Presta(0), QString());
    ASSERT_EQ(montoDe(h.RNeta(0)), 8550);
    struct Case {
        const char* name;
        platform::forms::TextBox& caja;
        const char* teclas;          // typed after the text the box holds
        std::vector<double> netas;   // the month's net income after each key
        const char* aviso;           // the leave's refusal
        double netaAlSalir;
    };
    const Case cases[] = {
        {"income", h.Renta(0), "0", {98550}, nullptr, 98550},
        {"tax", h.Impu(0), "0", {88200}, nullptr, 88200},
        {"tax above the income, refused", h.Impu(0), "00", {-15300, -1050300}, "no debe superar la Renta", 88200},
        {"loan", h.Presta(0), "0", {85500}, nullptr, 85500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.clearRecord();
        d.focus(c.caja);
        d.key(Qt::Key_End);
        testsupport::teclaATecla(d, QString::fromLatin1(c.teclas), [&](int k) {
            EXPECT_EQ(montoDe(h.RNeta(0)), c.netas[size_t(k)]);
            EXPECT_EQ(montoDe(*h.TotRNeta), c.netas[size_t(k)]);
        });
        EXPECT_TRUE(svc.messageTexts().isEmpty()) << svc.messageTexts().join('\n').toStdString();
        if (c.aviso) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.aviso));
        // Left for a button: no other month's leave computes the row again.
        d.focus(*h.cmdDetalle);
        EXPECT_EQ(svc.messageTexts().size(), c.aviso ? 1 : 0);
        EXPECT_EQ(montoDe(h.RNeta(0)), c.netaAlSalir);
        EXPECT_EQ(montoDe(*h.TotRNeta), c.netaAlSalir);
    }
}

TEST_F(Dbx020Test, OkStoresTheRowAndTheReadjustedLoan) {
    store::factorActualizacion(0) = 1.05;
    svc.expectModal<Dbx020>([](Dbx020& h) {
        aDetalle(h);
        testsupport::FormDriver d(h);
        d.enter(*h.Certif, QStringLiteral("77"));
        d.enter(h.Renta(0), QStringLiteral("10000"));
        d.enter(h.Presta(0), QString());
        EXPECT_EQ(h.prestamoActualizado, 315);
        clic(h.boton(QStringLiteral("Ok")));
    });
    const auto r = abrirHoja<ResultadoHonorarios>(QStringLiteral("Dbx020"), nullptr);
    EXPECT_TRUE(r.honorariosModificados);
    EXPECT_EQ(certificados(), QStringList{"001|1|1|77|10000|1150|300|0"});
    EXPECT_EQ(codigo(1790), 315);
}

// "Aceptar" is one chord from every typed box of the certificate (Ctrl+Enter), and Alt with its own
// letter; from a month box being typed it takes the amount first.
TEST_F(Dbx020Test, AceptarIsOneChordFromEveryTypedBox) {
    // In detail entry and in the annual (totalised) one the window opens in.
    for (const bool detalle : {true, false}) {
        SCOPED_TRACE(detalle ? "detail" : "annual");
        int cajas = 0;
        svc.expectModal<Dbx020>([&cajas, detalle, this](Dbx020& h) {
            if (detalle) aDetalle(h);
            testsupport::FormDriver d(h);
            d.enter(*h.Certif, QStringLiteral("77"));
            // What the walk leaves in the boxes draws the columns' own warnings.
            svc.answerAllMessages(platform::vbOK);
            EXPECT_EQ(testsupport::cajasSinAceptar(d, h, *h.boton(QStringLiteral("Ok")), cajas), QStringList{});
            EXPECT_EQ(h.boton(QStringLiteral("Ok"))->AccessKey(), QChar(u'a'));
            svc.answerAllMessages(platform::vbNo);
            clic(h.boton(QStringLiteral("Cancel")));
            svc.answerAllMessages(std::nullopt);
        });
        abrirHoja<ResultadoHonorarios>(QStringLiteral("Dbx020"), nullptr);
        if (detalle) {
            EXPECT_GE(cajas, 36) << "the three columns' twelve months";
        } else {
            EXPECT_GE(cajas, 3) << "the year's income, tax and loan";
        }
        EXPECT_EQ(certificados(), QStringList{});
    }
    svc.expectModal<Dbx020>([](Dbx020& h) {
        aDetalle(h);
        testsupport::FormDriver d(h);
        d.enter(*h.Certif, QStringLiteral("77"));
        d.type(h.Renta(0), QStringLiteral("10000"));
        d.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
        EXPECT_FALSE(h.Loaded());
    });
    abrirHoja<ResultadoHonorarios>(QStringLiteral("Dbx020"), nullptr);
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI, RENTA01 FROM EDA11 WHERE TIPOITEM = 'EMP5'")),
              QStringList{"77|10000"});
}

TEST_F(Dbx020Test, VariantTwoLocksTheLateLoansAndKeepsItsOwnRow) {
    certificado("001", "1", "5", 1000, 115, 30);
    gVarianteCertificadosHonorarios = QStringLiteral("2");
    Dbx020 h;
    h.Show();
    EXPECT_EQ(h.TipRenta->Caption(), QStringLiteral("Otras Rentas 2a. Categoría"));
    EXPECT_EQ(h.Company->Text(), QStringLiteral("Directorio Uno"));
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(h.Presta(m).Enabled(), m < 8);
    }
    aDetalle(h);
    testsupport::FormDriver d(h);
    d.enter(h.Renta(0), QStringLiteral("10000"));
    EXPECT_EQ(h.Impu(0).Text(), QStringLiteral("1.000"));
    h.Presta(9).setText(QStringLiteral("5"));
    platform::forms::raiseEvent(h.Presta(9).LostFocus);
    EXPECT_EQ(h.Presta(9).Text(), QStringLiteral("5")) << "a disabled loan box keeps its value";
    h.Presta(9).setText(QString());
    h.Calc();
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(certificados(), (QStringList{"001|1|1|5|1000|115|30|NULL", "001|2|1||10000|1000|0|0"}));
}

TEST_F(Dbx020Test, TaxAboveIncomeKeepsTheWorksheetOpen) {
    Dbx020 h;
    h.Show();
    aDetalle(h);
    h.Renta(0).setText(QStringLiteral("1000"));
    h.Impu(0).setText(QStringLiteral("2000"));
    h.Calc();
    ASSERT_TRUE(GuardarCodigo(1790, 1, 55));
    svc.expectMessage(platform::vbOK, QStringLiteral("El Impuesto no debe superar la Renta."));
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_TRUE(h.isVisible());
    EXPECT_TRUE(certificados().isEmpty());
    EXPECT_EQ(codigo(1790), 55) << "not even code 1790";
}

TEST_F(Dbx020Test, SearchByCertificateNumber) {
    certificado("002", "1", "88", 4000, 460, 120);
    Dbx020 h;
    h.Show();
    aDetalle(h);
    testsupport::FormDriver d(h);
    d.enter(h.Renta(0), QStringLiteral("1000"));
    // A number the variant lacks: the message, the screen as it was.
    h.Certif->setText(QStringLiteral("99"));
    svc.expectMessage(platform::vbOK, QStringLiteral("No Hay Datos con este numero de certificados"));
    clic(h.BtBUscar);
    EXPECT_EQ(h.Renta(0).Text(), QStringLiteral("1.000"));
    EXPECT_EQ(h.pagador, QStringLiteral("001"));
    // Another payer's certificate: its months, its payer and name.
    h.Certif->setText(QStringLiteral("88"));
    clic(h.BtBUscar);
    EXPECT_EQ(h.pagador, QStringLiteral("002"));
    EXPECT_EQ(h.Company->Text(), QStringLiteral("Clínica Dos"));
    EXPECT_EQ(h.Renta(0).Text(), QStringLiteral("4.000"));
    EXPECT_EQ(h.TotPresta->Caption(), QStringLiteral("120 "));
    EXPECT_FALSE(h.cambiado());
}

TEST_F(Dbx020Test, SwitchRefusedByTotalsOfEitherSign) {
    Dbx020 h;
    h.Show();
    aDetalle(h);
    h.Renta(0).setText(QStringLiteral("(500)"));
    h.Calc();
    svc.expectMessage(platform::vbOK, QStringLiteral("todos los valores mensuales en CERO"));
    h.cmdDetalle_Click();
    EXPECT_FALSE(h.modo->totalizado());
    h.Renta(0).setText(QString());
    h.Presta(0).setText(QStringLiteral("30"));
    h.Calc();
    h.cmdDetalle_Click();
    EXPECT_TRUE(h.modo->totalizado()) << "the loan total does not block";
    EXPECT_EQ(h.Presta(0).Text(), QStringLiteral("30")) << "hidden months keep their values";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx020_totalizado"))));
}

TEST_F(Dbx020Test, ProjectionRoutines) {
    struct Case {
        const char* name;
        const char* variante;
        const char* impuesto;
    };
    const Case cases[] = {{"professional fees", "1", "115.000"}, {"other income", "2", "100.000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gVarianteCertificadosHonorarios = QString::fromLatin1(c.variante);
        Dbx020 h;
        h.Show();
        aDetalle(h);
        h.Renta(2).setText(QStringLiteral("1.000.000"));
        h.Cr_1_020(12);
        EXPECT_EQ(h.Renta(1).Text(), QString()) << "months before the base stay";
        EXPECT_FALSE(h.Renta(2).FontBold());
        for (int m = 3; m < 12; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(h.Renta(m).Text(), QStringLiteral("1.000.000"));
            EXPECT_EQ(h.Impu(m).Text(), QString::fromLatin1(c.impuesto));
            EXPECT_EQ(h.Presta(m).Text(), QStringLiteral("30.000"));
            EXPECT_TRUE(h.Renta(m).FontBold());
        }
        // A layout change clears the projected months only.
        h.LimProyec_020(12);
        EXPECT_EQ(h.Renta(2).Text(), QStringLiteral("1.000.000"));
        EXPECT_EQ(h.Renta(5).Text(), QString());
        EXPECT_FALSE(h.Renta(5).FontBold());
        h.Unload();
    }
    gVarianteCertificadosHonorarios = QStringLiteral("1");
    {
        // Average of the months with income or tax up to the base; IPC ratio to three decimals.
        const auto ipc = gVariacionIpcMensual;
        gVariacionIpcMensual.fill(100);
        gVariacionIpcMensual[10] = 110.04;  // October
        Dbx020 h;
        h.Show();
        aDetalle(h);
        h.Renta(0).setText(QStringLiteral("1.000"));
        h.Impu(1).setText(QStringLiteral("10"));
        h.Renta(8).setText(QStringLiteral("2.000"));
        h.Cr_2_020(12);
        EXPECT_EQ(h.Renta(9).Text(), QStringLiteral("1.000"))
            << "(1,000 + 0 + 2,000) / 3 months with income or tax";
        h.LimProyec_020(12);
        h.Cr_3_020(12);
        EXPECT_EQ(h.Renta(9).Text(), QStringLiteral("2.200")) << "2,000 x 1.100";
        EXPECT_EQ(h.Renta(10).Text(), QStringLiteral("2.000")) << "ratio 1.000";
        gVariacionIpcMensual = ipc;
        h.Unload();
    }
    Dbx020 h;
    h.Show();
    aDetalle(h);
    h.Cr_2_020(12);
    h.Cr_3_020(12);
    EXPECT_EQ(h.Renta(0).Text(), QString()) << "no income: average and IPC fill nothing";
    h.Cr_1_020(12);
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(h.Renta(m).Text(), QStringLiteral("0"));
        EXPECT_TRUE(h.Renta(m).FontBold());
    }
    h.Certi_RealProy(4);
    EXPECT_FALSE(h.Renta(4).FontBold()) << "switched to real";
    h.cmdDetalle_Click();
    EXPECT_EQ(h.Renta(0).Text(), QString()) << "the layout cleared the projected months";
    EXPECT_EQ(h.Renta(4).Text(), QStringLiteral("0")) << "a real month stays";
}

TEST_F(Dbx020Test, EliminarStoresZeroLoanAndCancelKeepsTheRow) {
    certificado("001", "1", "5", 1000, 115, 30);
    ASSERT_TRUE(GuardarCodigo(1790, 1, 30));
    Dbx020 h;
    h.Show();
    EXPECT_EQ(h.Renta(0).Text(), QStringLiteral("1.000"));
    EXPECT_EQ(h.Certif->Text(), QStringLiteral("5"));
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro"));
    clic(h.BtElim);
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("0 "));
    EXPECT_EQ(codigo(1790), 0);
    clic(h.boton(QStringLiteral("Cancel")));
    EXPECT_EQ(certificados(), QStringList{"001|1|1|5|1000|115|30|NULL"});
}

// Before the payers list: a changed screen whose totals are all 0 is deleted without a question; one
// with amounts is saved when the user answers Yes. A list left without a choice keeps the payer.
TEST_F(Dbx020Test, PayerPick) {
    certificado("001", "1", "5", 1000, 115, 30);
    Dbx020 h;
    h.Show();
    svc.expectMessage(platform::vbYes, QStringLiteral("¿Está seguro"));
    clic(h.BtElim);
    svc.expectModal<ListaPagadores>([](ListaPagadores& l) { l.elegir("002", "Clínica Dos"); });
    clic(h.Empre);
    EXPECT_TRUE(certificados().isEmpty()) << "the emptied certificate deleted";
    EXPECT_EQ(h.pagador, QStringLiteral("002"));
    EXPECT_EQ(h.Company->Text(), QStringLiteral("Clínica Dos"));
    EXPECT_TRUE(h.modo->totalizado()) << "a payer without a row";

    testsupport::FormDriver d(h);
    d.enter(h.Renta(11), QStringLiteral("2000"));
    svc.expectMessage(platform::vbYes, QStringLiteral("¿ Guarda los datos actuales ?"));
    svc.expectModal<ListaPagadores>([](ListaPagadores& l) { l.pulsar(QStringLiteral("Cancel")); });
    clic(h.Empre);
    EXPECT_EQ(certificados(), QStringList{"002|1|0||0|0|0|2000"});
    EXPECT_EQ(h.pagador, QStringLiteral("002"));
    EXPECT_EQ(h.Renta(11).Text(), QStringLiteral("2.000"));
}

// The payer's name is picked, never typed: a key or a double click opens the payers list and types
// nothing, leaving it runs no month rule, and Tab reaches it after Aceptar and Cancelar, before the
// payers button.
TEST_F(Dbx020Test, PayerNameOpensTheListAndTakesNoTyping) {
    certificado("001", "1", "5", 1000, 115, 30);
    Dbx020 h;
    h.Show();
    testsupport::FormDriver d(h);
    d.focus(*h.Company);
    const QString antes = h.Company->Text();
    d.typeText(QStringLiteral("x"));
    EXPECT_EQ(h.Company->Text(), antes) << "the key typed nothing and opened nothing";
    svc.expectModal<ListaPagadores>([](ListaPagadores& l) { l.elegir("002", "Clínica Dos"); });
    d.pressEnter();
    EXPECT_EQ(h.pagador, QStringLiteral("002"));
    EXPECT_EQ(h.Company->Text(), QStringLiteral("Clínica Dos"));
    svc.expectModal<ListaPagadores>([](ListaPagadores& l) { l.pulsar(QStringLiteral("Cancel")); });
    d.doubleClick(*h.Company);
    EXPECT_EQ(h.pagador, QStringLiteral("002")) << "the list left without a choice";

    d.focus(*h.boton(QStringLiteral("Ok")));
    const QWidget* esperados[] = {h.boton(QStringLiteral("Cancel")), h.Company, h.Empre, h.BtBUscar};
    for (const QWidget* w : esperados) {
        d.pressTab();
        EXPECT_EQ(d.focused(), w) << w->objectName().toStdString();
    }
    d.pressTab();
    EXPECT_EQ(h.TotRen->Caption(), QStringLiteral("0 ")) << "leaving the name ran no rule";
}

// A payer chosen, however the list was opened, the focus is on the certificate number, the box the user
// fills next: it fell on Eliminar, so the number typed after the pick went nowhere.
TEST_F(Dbx020Test, APayerChosenHandsTheFocusToTheCertificateNumber) {
    enum class Via { Boton, Tecla, DobleClic };
    struct Case {
        const char* nombre;
        Via via;
    };
    const Case cases[] = {
        {"the Empresas button", Via::Boton},
        {"a key on the payer's name", Via::Tecla},
        {"a double click on the payer's name", Via::DobleClic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        Dbx020 h;
        h.Show();
        testsupport::FormDriver d(h);
        svc.expectModal<ListaPagadores>([](ListaPagadores& l) { l.elegir("002", "Clínica Dos"); });
        switch (c.via) {
            case Via::Boton:
                d.focus(*h.Empre);
                d.click(*h.Empre);
                break;
            case Via::Tecla:
                d.focus(*h.Company);
                d.pressEnter();
                break;
            case Via::DobleClic:
                d.focus(*h.Company);
                d.doubleClick(*h.Company);
                break;
        }
        ASSERT_EQ(h.pagador, QStringLiteral("002"));
        d.activate();  // the window active again once the list is gone
        EXPECT_EQ(platform::forms::ControlBase::of(d.focused()), h.Certif)
            << (d.focused() ? d.focused()->objectName().toStdString() : "none");
        d.typeText(QStringLiteral("77"));
        EXPECT_EQ(h.Certif->Text(), QStringLiteral("77"));
        h.Unload();
    }
}

// No payer in the variant's list: the notice, the list; left without a choice, the worksheet closes
// and stores nothing.
TEST_F(Dbx020Test, NoPayerClosesAtOnce) {
    sql(QStringLiteral("DELETE FROM EDA99"));
    svc.expectMessage(platform::vbOK, QStringLiteral("Seleccione Empresa antes de ingresar datos"));
    svc.expectModal<ListaPagadores>([](ListaPagadores& l) { l.pulsar(QStringLiteral("Cancel")); });
    Dbx020 h;
    h.Show();
    EXPECT_FALSE(h.isVisible());
    EXPECT_TRUE(certificados().isEmpty());
    EXPECT_EQ(TraerCodigo(1790), QStringLiteral("0"));
}

// The loan box leaves its own mark: the calculator's result in it is checked by the loan rule.
TEST_F(Dbx020Test, CalculatorAfterALoanBoxRerunsTheLoanRule) {
    Dbx020 h;
    h.Show();
    aDetalle(h);
    testsupport::FormDriver d(h);
    d.enter(h.Renta(0), QStringLiteral("10000"));
    d.focus(h.Presta(0));
    svc.expectModal<Calcul>([](Calcul&) { gCampoCalculadora.setText(QStringLiteral("500")); });
    svc.expectMessage(platform::vbOK, QStringLiteral("supera el máximo del 3%"));
    h.usarCalculadora();
    EXPECT_EQ(h.Presta(0).Text(), QStringLiteral("300"));
    // The certificate's number leaves the calculator nowhere to write.
    d.focus(*h.Certif);
    EXPECT_FALSE(gCampoCalculadora);
}

// From page 1 line 7: the first certificates button opens variant "1"; the fees worksheet then
// shows the certificate readjusted.
TEST_F(Dbx020Test, OpenedFromTheFeesWorksheet) {
    Dbx017 fees;
    fees.Show();
    svc.expectModal<Dbx020>([](Dbx020& h) {
        EXPECT_EQ(h.variante, QStringLiteral("1"));
        aDetalle(h);
        testsupport::FormDriver d(h);
        d.enter(h.Renta(11), QStringLiteral("10000"));
        clic(h.boton(QStringLiteral("Ok")));
    });
    clic(fees.Certif[0]);
    EXPECT_EQ(ValorMonto(fees.RActC->Caption()), 10000);
    EXPECT_EQ(ValorMonto(fees.Rete->Caption()), 1150);
}

// A month box left: its column's rule runs before the one Calc, which sums what the rule left.
TEST_F(Dbx020Test, AMonthLeftRunsItsRuleThenComputesOnce) {
    struct Contada : Dbx020 {
        int calcs = 0;
        void Calc() override {
            ++calcs;
            Dbx020::Calc();
        }
    };
    Contada h;
    h.Show();
    aDetalle(h);
    testsupport::FormDriver d(h);
    struct Case {
        const char* name;
        int columna;  // 0 income, 1 tax, 2 loan
        const char* tecleado;
        const char* mensaje;  // nullptr: none
        double totRen, totImp, totPresta, totRNeta;
    };
    const Case cases[] = {
        {"an income: the tax proposed", 0, "10000", nullptr, 10000, 1150, 0, 8850},
        {"a tax", 1, "1000", nullptr, 10000, 1000, 0, 9000},
        {"a tax above the income: the value before", 1, "12000", "no debe superar la Renta", 10000, 1000, 0,
         9000},
        {"a loan above 3 %: the cap", 2, "301", "supera el máximo del 3%", 10000, 1000, 300, 8700},
        {"a loan", 2, "200", nullptr, 10000, 1000, 200, 8800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        svc.clearRecord();
        if (c.mensaje) svc.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        platform::forms::TextBox& caja = c.columna == 0   ? h.Renta(0)
                                         : c.columna == 1 ? h.Impu(0)
                                                          : h.Presta(0);
        d.focus(caja);
        h.calcs = 0;
        caja.setText(QString::fromLatin1(c.tecleado));
        d.pressTab();
        EXPECT_EQ(h.calcs, 1);
        EXPECT_EQ(ValorMonto(h.TotRen->Caption()), c.totRen);
        EXPECT_EQ(ValorMonto(h.TotImp->Caption()), c.totImp);
        EXPECT_EQ(ValorMonto(h.TotPresta->Caption()), c.totPresta);
        EXPECT_EQ(ValorMonto(h.TotRNeta->Caption()), c.totRNeta);
    }
}

// Tab walks the certificate and the month columns shown, Aceptar and Cancelar, the payer's name and
// the payer buttons, then the switch, Eliminar and the calculator.
TEST_F(Dbx020Test, TabOrderOfBothLayouts) {
    for (const bool detalle : {false, true}) {
        SCOPED_TRACE(detalle ? "detail" : "totalised");
        Dbx020 h;
        h.Show();
        if (detalle) {
            aDetalle(h);
            testsupport::FormDriver(h).focus(*h.Certif);
        }
        QStringList esperada{QStringLiteral("Certif")};
        for (const char* columna : {"Renta", "Impu", "Presta"})
            for (int m = detalle ? 0 : 11; m < 12; ++m)
                esperada << QStringLiteral("%1(%2)").arg(QLatin1String(columna)).arg(m);
        esperada << QStringLiteral("Ok") << QStringLiteral("Cancel") << QStringLiteral("Company")
                 << QStringLiteral("Empre") << QStringLiteral("BtBUscar") << QStringLiteral("cmdDetalle")
                 << QStringLiteral("BtElim") << QStringLiteral("Calculadora");
        EXPECT_EQ(testsupport::cadenaTab(h).join(u' ').toStdString(), esperada.join(u' ').toStdString());
    }
}

// By keys alone: a payer without a certificate opens on its number; the incomes typed first and the
// number typed after them are all kept, and OK stores them under that number.
TEST_F(Dbx020Test, TheNumberTypedAfterTheMonthsKeepsThemAll) {
    Dbx020 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(platform::forms::ControlBase::of(d.focused()), h.Certif)
        << "opened on the certificate's number";
    aDetalle(h);
    d.focus(*h.Certif);
    d.pressTab();
    ASSERT_EQ(d.focused(), &h.Renta(0));
    for (int m = 0; m < 12; ++m) {
        d.typeText(QString::number(100000 + m * 1000));
        d.pressTab();
    }
    ASSERT_EQ(d.focused(), &h.Impu(0));
    for (int i = 0; i < 13 && platform::forms::ControlBase::of(d.focused()) != h.Certif; ++i)
        d.key(Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    ASSERT_EQ(platform::forms::ControlBase::of(d.focused()), h.Certif);
    d.typeText(QStringLiteral("101"));
    d.pressTab();
    EXPECT_EQ(h.Certif->Text(), QStringLiteral("101"));
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(ValorMonto(h.Renta(m).Text()), 100000 + m * 1000);
        EXPECT_EQ(ValorMonto(h.Impu(m).Text()), Redondear((100000 + m * 1000) * 0.115, 0));
    }
    EXPECT_TRUE(svc.messages().empty());
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.Loaded());
    EXPECT_EQ(filas(QStringLiteral("SELECT NUMCERTI, CAST(RENTA01 AS INTEGER), CAST(RENTA12 AS INTEGER) "
                                   "FROM EDA11 WHERE TIPOITEM = 'EMP5' AND NUMITEM = '001'")),
              QStringList{QStringLiteral("101|100000|111000")});
}

}  // namespace dbx020_test
