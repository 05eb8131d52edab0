#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "PartWindows.h"
#include "TestWindows.h"
#include "common/GLFRM32.h"
#include "common/RegistroHojas.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/HojasFixture.h"
#include "support/RecorridoTab.h"

namespace box_worksheet_test {

using namespace wf_test;
using platform::forms::TextBox;

class BoxWorksheet : public ::testing::Test {
protected:
    void SetUp() override {
        gLineaActual = 10;
        gCodigoActual = 1598;
    }
    void TearDown() override {
        gLineaActual = -1;
        gCodigoActual = -1;
    }
    testsupport::F22Fixture f;
};

TEST_F(BoxWorksheet, LoadsBoundBoxesAndCountsHiddenCarriers) {
    GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("1500"), 1);
    GuardarDetalle(QStringLiteral("RP_CredSD"), 1, QStringLiteral("4,5"), 1);
    GuardarCodigo(1599, 1, 2500);
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.caja(0)->Text(), "1.500");
    EXPECT_EQ(h.caja(2)->Text(), "4,5");
    EXPECT_EQ(h.caja(4)->Text(), "2.500");
    EXPECT_FALSE(h.caja(5)->isVisible());
    EXPECT_EQ(h.caja(5)->Text(), "1.500") << "Calc ran after the load";
    EXPECT_TRUE(h.LibroBtn->Enabled());
    EXPECT_EQ(static_cast<platform::forms::CommandButton*>(h.LibroBtn)->Caption(), "L");
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("DBX257"))));
}

TEST_F(BoxWorksheet, StoreOnLeave) {
    struct Case {
        const char* name;
        QString typed;
        QString shown;
        QString stored;  // the detail value afterwards
    };
    const Case cases[] = {
        {"a number: absolute value, stored at once", QStringLiteral("-1234"), QStringLiteral("1.234"),
         QStringLiteral("1234")},
        {"regional amount", QStringLiteral("2.500"), QStringLiteral("2.500"), QStringLiteral("2500")},
        {"not a number: the amount shown again, nothing stored", QStringLiteral("abc"),
         QStringLiteral("2.500"), QStringLiteral("2500")},
        {"sixteen digits: the same", QStringLiteral("1234567890123456"), QStringLiteral("2.500"),
         QStringLiteral("2500")},
    };
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int calcs = h.calcs;
        d.enter(*h.caja(0), c.typed);
        EXPECT_EQ(h.caja(0)->Text(), c.shown);
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), c.stored);
        EXPECT_GT(h.calcs, calcs) << "the display reruns";
    }
}

// A box holds a number: while a text is typed, each key that leaves an amount makes it the box's
// number (the rules follow it); a text refused on leaving gives back the last amount the box
// accepted, and the rules compute with that, never with the text on screen; what code writes
// as text is read once; a number written is held as the screen shows it.
TEST_F(BoxWorksheet, ABoxHoldsTheNumberItAccepted) {
    GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("1500"), 1);
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    f.services.answerAllMessages(platform::vbOK);
    struct Case {
        const char* name;
        std::function<void()> paso;
        double monto;         // what box 0 holds afterwards
        const char* carrier;  // what the rule computed from it (box 5 = box 0 + box 1)
    };
    const Case cases[] = {
        {"loaded", [] {}, 1500, "1.500"},
        {"typed, not yet left: the box holds what is typed and the rule follows it",
         [&] {
             d.focus(*h.caja(0));
             d.typeText(QStringLiteral("9"));
         },
         9, "9"},
        {"a text that is no amount, refused on leaving",
         [&] {
             h.caja(0)->selectAll();
             d.typeText(QStringLiteral("abc"));
             h.Calc();
             d.pressTab();
         },
         1500, "1.500"},
        {"typed and left", [&] { d.enter(*h.caja(0), QStringLiteral("2500")); }, 2500, "2.500"},
        {"written by code as text", [&] { h.caja(0)->setText(QStringLiteral("3.000")); h.Calc(); }, 3000, "3.000"},
        {"code writes a text that is no number", [&] { h.caja(0)->setText(QStringLiteral("x")); h.Calc(); }, 0,
         "0"},
        {"a number with a fraction is held as shown", [&] { h.escribir(0, 1234.5); h.Calc(); }, 1235, "1.235"},
        // A fraction that reaches the box as text is held as the whole pesos the screen shows too: the
        // rules and the totals never compute with a peso's part the user cannot see.
        {"a fraction written by code as text is held as shown",
         [&] {
             h.caja(0)->setText(QStringLiteral("3.000,5"));
             h.Calc();
         },
         3001, "3.001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.paso();
        EXPECT_EQ(h.valor(0), c.monto);
        EXPECT_EQ(h.caja(5)->Text(), c.carrier);
    }
    h.escribir(2, 4.25);
    EXPECT_EQ(h.valor(2), 4.25) << "a rate keeps its decimals";
    // A window's Change handler already sees the number of the text being written.
    double visto = -1;
    h.caja(4)->Change = [&] { visto = h.valor(4); };
    h.escribir(4, 700);
    EXPECT_EQ(visto, 700);
    h.caja(4)->setText(QStringLiteral("800"));
    EXPECT_EQ(visto, 800);
}

// A label written with its amount keeps the number it shows; written as plain text it shows no number.
TEST(AmountLabels, ALabelKeepsTheNumberItWasWrittenFrom) {
    struct Case {
        const char* name;
        double monto;
        Blanco blanco;
        const char* caption;
        double numero;
    };
    const Case cases[] = {
        {"a total", 1234567, Blanco::Detras, "1.234.567 ", 1234567},
        {"blank before", -500, Blanco::Delante, " (500)", -500},
        {"the figure alone, rounded as shown", 2.5, Blanco::Ninguno, "3", 3},
    };
    platform::forms::Label l;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mostrarMonto(l, c.monto, c.blanco);
        EXPECT_EQ(l.Caption(), c.caption);
        EXPECT_EQ(montoDe(l), c.numero);
    }
    l.setCaption(QStringLiteral("1.000 "));
    EXPECT_EQ(montoDe(l), 0) << "a caption written as text is never read back as an amount";
}

// Keys only: an amount box showing "0" takes what is typed in place of its "0", the caret wherever.
TEST_F(BoxWorksheet, ABoxShowingZeroTakesWhatIsTyped) {
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.caja(0)->setText(QStringLiteral("0"));
    d.focus(*h.caja(0));
    d.key(Qt::Key_Home);
    d.typeText(QStringLiteral("2500"));
    d.pressTab();
    EXPECT_EQ(h.caja(0)->Text(), "2.500");
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), "2500");
}

TEST_F(BoxWorksheet, ReadersOfEachKind) {
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    struct Case {
        const char* name;
        int box;
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"rate with a decimal comma", 2, QStringLiteral("4,5"), 4.5},
        {"rate with a point", 2, QStringLiteral("4.5"), 4.5},
        {"rate not a number", 2, QStringLiteral("x"), std::nullopt},
        {"leading number", 3, QStringLiteral("12x7"), 12},
        {"regional amount", 4, QStringLiteral("1.234.567"), 1234567},
        {"empty amount", 4, QString(), 0},
        {"amount not a number", 4, QStringLiteral("1a"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.caja(c.box)->setText(c.text);
        EXPECT_EQ(h.leer(c.box), c.value);
    }
    // The rate is written with a comma whatever the locale.
    platform::basic::RegionalSettings us = platform::basic::regionalSettingsFor(QStringLiteral("en_US"));
    platform::basic::setRegionalSettings(us);
    h.escribir(2, 6.25);
    EXPECT_EQ(h.caja(2)->Text(), "6,25");
    EXPECT_EQ(h.leer(2), 6.25);
    platform::basic::resetRegionalSettings();
}

// A column of month amounts follows the boxes declared before it, January first, one row apart.
TEST(MonthBoxes, AColumnFollowsTheDeclaredBoxes) {
    DeclaracionCajas d;
    d.cajas.push_back({.nombre = "Certif", .indice = -1, .lugar = {0, 0, 900, 285}, .tipo = TipoCaja::Texto});
    agregarCajasMes(d, "Renta", {720, 1440, 1380, 285}, 285);
    ASSERT_EQ(d.cajas.size(), 13u);
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        const Caja& c = d.cajas[size_t(m) + 1];
        EXPECT_STREQ(c.nombre, "Renta");
        EXPECT_EQ(c.indice, m);
        EXPECT_EQ(c.lugar.top, 1440 + m * 285);
        EXPECT_EQ(c.tabIndex, m + 1);
        EXPECT_EQ(c.tipo, TipoCaja::Monto);
        EXPECT_EQ(c.teclado, Teclado::Monto);
        EXPECT_EQ(c.destino, Destino::Ninguno);
    }
}

// Where January of the next year follows December the column has a thirteenth row, the same kind.
TEST(MonthBoxes, AColumnOfThirteenMonths) {
    DeclaracionCajas d;
    agregarCajasMes(d, "Hist", {1440, 1200, 1455, 285}, 300, 13);
    ASSERT_EQ(d.cajas.size(), 13u);
    const Caja& enero = d.cajas.back();
    EXPECT_STREQ(enero.nombre, "Hist");
    EXPECT_EQ(enero.indice, 12);
    EXPECT_EQ(enero.lugar.top, 1200 + 12 * 300);
    EXPECT_EQ(enero.tabIndex, 12);
    EXPECT_EQ(enero.tipo, TipoCaja::Monto);
    EXPECT_EQ(enero.teclado, Teclado::Monto);
}

// The other month columns: free amounts take any key (no amount keyboard); hidden carriers are
// declared hidden; either carries the change mark it is declared with.
TEST(MonthBoxes, ColumnsOfFreeAmountsAndHiddenCarriers) {
    DeclaracionCajas d;
    agregarCajasMes(d, "RImpon", {720, 1440, 1260, 285}, 285,
                    {.tipo = TipoCaja::MontoLibre, .marcaCambio = MarcaCambio::Tecla});
    agregarCajasMes(d, "UF", {9000, 1440, 1000, 285}, 285, {.tipo = TipoCaja::Portadora});
    ASSERT_EQ(d.cajas.size(), 24u);
    const Caja& libre = d.cajas[3];
    EXPECT_EQ(libre.tipo, TipoCaja::MontoLibre);
    EXPECT_EQ(libre.teclado, Teclado::Libre);
    EXPECT_EQ(libre.marcaCambio, MarcaCambio::Tecla);
    EXPECT_TRUE(libre.visible);
    const Caja& uf = d.cajas[12 + 3];
    EXPECT_EQ(uf.tipo, TipoCaja::Portadora);
    EXPECT_FALSE(uf.visible);
    EXPECT_EQ(uf.tabIndex, 15);
    EXPECT_EQ(uf.marcaCambio, MarcaCambio::Ninguna);
}

// A window of free month amounts and hidden carriers, its months after a number box it makes itself.
const DeclaracionCajas kCajasLibres = [] {
    DeclaracionCajas d;
    d.trasControl = "Numero";
    agregarCajasMes(d, "Renta", {1200, 1080, 1500, 285}, 300, {.tipo = TipoCaja::MontoLibre});
    agregarCajasMes(d, "Act", {3000, 1080, 1500, 285}, 300, {.tipo = TipoCaja::Portadora});
    return d;
}();
const DeclaracionHoja kHojaLibres{
    .nombre = "Dbx030",
    .caption = "Meses libres",
    .lugar = {0, 0, 6000, 5400},
    .botones = kOkCancel,
};
class MesesLibres : public HojaCajas {
public:
    MesesLibres() : HojaCajas(kHojaLibres, kCajasLibres) {
        Numero = poner<TextBox>("Numero", {1200, 600, 1500, 285});
        Boton = poner<platform::forms::CommandButton>("Boton", {4200, 600, 1215, 375});
        reunirPortadoras(*this, Act);
    }
    TextBox* Numero = nullptr;
    platform::forms::CommandButton* Boton = nullptr;
    platform::forms::ControlArray<TextBox> Act{QStringLiteral("Act")};
    CajasDeMes Renta{*this, "Renta"};
    std::vector<std::pair<int, QString>> reglas;  // (month, text) at each accepted leave
    int calculos = 0;
    void Calc() override { ++calculos; }

protected:
    void trasAceptarCaja(int, int mes, double) override {
        reglas.push_back({mes, Renta(mes).Text()});
        // The window's own rule reads and corrects the amount, then writes its carrier.
        ValidarNumero(Renta(mes));
        Act(mes).setText(Renta(mes).Text());
    }
};

TEST_F(BoxWorksheet, FreeMonthAmountsAndHiddenCarriers) {
    MesesLibres h;
    h.Show();
    testsupport::FormDriver d(h);
    // The carriers: hidden, out of every focus chain, gathered in the window's control array.
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(h.Act(m).isVisible());
        EXPECT_EQ(h.Act(m).focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(&h.Act(m), h.cajaDe("Act", m));
    }
    // Tab: the number the window made, then the months, then what it made after them.
    d.focus(*h.Numero);
    QStringList esperado;
    for (int m = 0; m < 12; ++m) esperado << QStringLiteral("Renta(%1)").arg(m);
    esperado << "Boton"
             << "Ok"
             << "Cancel"
             << "Numero";
    EXPECT_EQ(testsupport::recorridoTab(d, int(esperado.size())), esperado);
    // Any key is taken as typed (the window's rule reads it on leaving).
    d.focus(h.Renta(1));
    h.Renta(1).setText(QString());
    d.typeText(QStringLiteral("1a-,"));
    EXPECT_EQ(h.Renta(1).Text(), "1a-,");
    h.Renta(1).setText(QString());
    // A "0" shown stays beside what is typed, and Enter moves on; the leave runs the window's rule
    // once, then one Calc.
    struct Case {
        const char* antes;
        const char* tecleado;
        const char* visto;  // what the rule read
        const char* queda;  // after the rule
    };
    const Case cases[] = {
        {"0", "5", "05", "5"},
        {"", "1234", "1234", "1.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        h.Renta(2).setText(QString::fromLatin1(c.antes));
        d.focus(h.Renta(2));
        h.Renta(2).setCursorPosition(int(h.Renta(2).Text().size()));
        h.reglas.clear();
        d.typeText(QString::fromLatin1(c.tecleado));
        const int antes = h.calculos;
        d.pressEnter();
        EXPECT_EQ(d.focused(), &h.Renta(3)) << "Enter moves on";
        EXPECT_EQ(h.reglas, (std::vector<std::pair<int, QString>>{{2, QString::fromLatin1(c.visto)}}));
        EXPECT_EQ(h.Renta(2).Text(), c.queda);
        EXPECT_EQ(h.Act(2).Text(), c.queda) << "the carrier keeps what the rule wrote";
        EXPECT_EQ(h.calculos - antes, 1) << "one Calc per leave";
    }
    h.Unload();
}

TEST_F(BoxWorksheet, SaveStoresEveryBoundBoxButNotText) {
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.caja(1)->setText(QStringLiteral("300"));
    h.caja(2)->setText(QStringLiteral("4,75"));
    h.caja(3)->setText(QStringLiteral("17 años"));
    h.caja(4)->setText(QStringLiteral("no"));  // stays, stores nothing
    GuardarCodigo(1599, 1, 77);
    clic(h.boton(QStringLiteral("Ok")));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredCD"), 1), "300");
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredSD"), 1), "4,75");
    EXPECT_EQ(TraerCodigo(1598), "17");
    EXPECT_EQ(TraerCodigo(1599), "77");
    EXPECT_EQ(TraerCodigo(1597), "300") << "the hidden carrier is stored";
}

// Rate and percentage boxes bound to codes beside an amount box: the code is given the number the
// box reads, never its text read back in the C locale (a rate's "4,75" read so was 0). The code store
// keeps whole units, so a rate's decimals round there as any code value does.
TEST_F(BoxWorksheet, ACodeKeepsTheNumberItsBoxReads) {
    static const DeclaracionCajas kCajas{{
        {"Tasa", -1, {2400, 600, 1800, 285}, TipoCaja::Tasa, Destino::Codigo, 1598, nullptr, 0, 0},
        {"Porc", -1, {2400, 960, 1800, 285}, TipoCaja::Porcentaje, Destino::Codigo, 1599, nullptr, 0, 1},
        {"Monto", -1, {2400, 1320, 1800, 285}, TipoCaja::Monto, Destino::Codigo, 1597, nullptr, 0, 2},
    }};
    struct Case {
        int caja;
        const char* typed;
        double codigo;
        const char* stored;
    };
    const Case cases[] = {
        {0, "4,75", 1598, "5"},
        {0, "12", 1598, "12"},
        {1, "12,5", 1599, "13"},
        {2, "1.234", 1597, "1.234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HojaCajas h(kHojaDBX257, kCajas);
        h.Show();
        testsupport::FormDriver d(h);
        h.caja(c.caja)->setText(QString::fromUtf8(c.typed));
        clic(h.boton(QStringLiteral("Ok")));
        EXPECT_FALSE(h.isVisible());
        EXPECT_EQ(TraerCodigo(c.codigo), QString::fromUtf8(c.stored));
    }
}

// ---------------------------------------------------------------------------------------------
// Boxes beside a grid: loaded before the rows, left before the pending cell is accepted, stored with
// the rows in one transaction.

const char* const kSelect66 =
    "SELECT NUMITEM, NOMBRELA, MONCREDI FROM EDAXX WHERE IDU = '66' ORDER BY NUMITEM";

class BoxesBesideAGrid : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::execSql(
            f.f22Path(), QStringLiteral("INSERT INTO EDAXX (IDU, NUMITEM, NOMBRELA, RUT, MONCREDI) VALUES "
                                        "('66', '001', 'Alfa', '123456785', 1000), "
                                        "('66', '002', 'Beta', '111111111', NULL), "
                                        "('66', '003', 'Gama', '222222222', 3000)"));
        GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("250"), 1);
        GuardarDetalle(QStringLiteral("RP_CredCD"), 1, QStringLiteral("4250"), 1);
    }
    testsupport::F22Fixture f;
};

TEST_F(BoxesBesideAGrid, AButtonLeavesTheBoxThenAcceptsTheCellAndBothAreStored) {
    wf_parts::Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    TextBox& monto = *h.cajas()->caja(0);
    EXPECT_EQ(monto.Text(), "250");
    EXPECT_EQ(h.cajaAlCargarFilas, "250") << "the boxes load before the rows";
    EXPECT_EQ(h.cajas()->caja(1)->Text(), "4.250") << "Calc saw the boxes and the rows loaded";
    IrACeldaGrilla(*h.GrPartic, 1, 3);
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("2000"));
    d.type(monto, QStringLiteral("1500"));
    ASSERT_TRUE(h.Tick->isEnabled()) << "the cell is pending while the box has the focus";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx287_cajas"))));
    h.salidas.clear();
    h.pulsar(QStringLiteral("Ok"));
    EXPECT_FALSE(h.isVisible());
    ASSERT_FALSE(h.salidas.empty());
    EXPECT_EQ(h.salidas.front(), std::make_pair(0, true)) << "the box left first, the cell still pending";
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), "1500");
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredCD"), 1), "6500")
        << "the computed box, with the accepted cell";
    EXPECT_EQ(testsupport::rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)),
              (QStringList{"001|Alfa|2000", "002|Beta|0", "003|Gama|3000"}))
        << "Null saved as 0, as the grid shows it";
}

// A box whose leave refuses its text stops the button before the pending cell is accepted.
TEST_F(BoxesBesideAGrid, ARefusedBoxStopsTheButtonBeforeThePendingCell) {
    wf_parts::Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    IrACeldaGrilla(*h.GrPartic, 1, 3);
    d.focus(*h.GrPartic);
    d.typeText(QStringLiteral("2000"));
    TextBox& monto = *h.cajas()->caja(0);
    d.focus(monto);
    monto.setText(QStringLiteral("abc"));  // pasted
    f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
    h.pulsar(QStringLiteral("Ok"));
    EXPECT_TRUE(h.isVisible());
    EXPECT_EQ(monto.Text(), "250");
    EXPECT_TRUE(h.Tick->isEnabled()) << "the cell is still pending";
    EXPECT_EQ(testsupport::rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)).value(0), "001|Alfa|1000");
    h.Unload();
}

// Nothing of the boxes is stored when a row is refused before the save (checked first) or when the
// third insert fails inside it (rolled back with the rows).
TEST_F(BoxesBesideAGrid, ARefusedOrFailedSaveKeepsTheDetailsAndTheRows) {
    testsupport::execSql(
        f.f22Path(),
        QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON EDAXX WHEN NEW.NOMBRELA = 'Gama' "
                       "AND NEW.RUT = '222222222' BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
    struct Case {
        const char* name;
        QString rutFila2;  // written by code into row 2
        const char* mensaje;
    };
    const Case cases[] = {
        {"a row refused before anything is written", QStringLiteral("123456789"),
         "RUT Inválido en la fila 2"},
        {"the third insert fails", QStringLiteral("11.111.111-1"), "falla inyectada"},
    };
    const QStringList antes = testsupport::rowsSql(f.f22Path(), QString::fromLatin1(kSelect66));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wf_parts::Dbx287 h;
        h.Show();
        testsupport::FormDriver d(h);
        h.GrPartic->setTextMatrix(2, 2, c.rutFila2);
        d.type(*h.cajas()->caja(0), QStringLiteral("1500"));
        f.services.expectMessage(platform::vbOK, QString::fromUtf8(c.mensaje));
        h.pulsar(QStringLiteral("Ok"));
        EXPECT_TRUE(h.isVisible()) << "the window stays open";
        EXPECT_FALSE(gConexionF22.inTransaction());
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), "250");
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredCD"), 1), "4250");
        EXPECT_EQ(testsupport::rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)), antes);
        h.Unload();
        f.services.clearRecord();
    }
}

// Every kind of grid window takes boxes: loaded with its rows, stored with them.
TEST_F(BoxesBesideAGrid, EveryGridWindowTakesBoxes) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Hoja>()> abrir;
    };
    const Case cases[] = {
        {"one grid", [] { return std::make_unique<wf_parts::Dbx287>(); }},
        {"grids switched by a list", [] { return std::make_unique<wf_parts::Dbx082>(); }},
        {"grids shown together", [] { return std::make_unique<wf_parts::Dbx281>(); }},
    };
    const QStringList antes = testsupport::rowsSql(f.f22Path(), QString::fromLatin1(kSelect66));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("250"), 1);
        auto h = c.abrir();
        h->Show();
        ASSERT_NE(h->cajas(), nullptr);
        EXPECT_EQ(h->cajas()->caja(0)->Text(), "250");
        h->cajas()->caja(0)->setText(QStringLiteral("1.500"));
        h->pulsar(QStringLiteral("Ok"));
        EXPECT_FALSE(h->isVisible());
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), "1500");
        EXPECT_EQ(testsupport::rowsSql(f.f22Path(), QString::fromLatin1(kSelect66)).size(), antes.size());
    }
}

// The amount keyboard: digits only, at most fifteen; a refused key leaves the text as it was; Enter
// recomputes and moves on. The computed box is locked and grey.
TEST_F(BoxesBesideAGrid, DeclaredAmountKeyboard) {
    struct Case {
        const char* name;
        QString typed;
        QString shown;  // before leaving
    };
    const Case cases[] = {
        {"a letter in the middle is refused, what came before stays", QStringLiteral("12a3"),
         QStringLiteral("123")},
        {"no exponent", QStringLiteral("1e5"), QStringLiteral("15")},
        {"no sign, no separators", QStringLiteral("-1.500,5"), QStringLiteral("15005")},
        {"at most fifteen digits", QStringLiteral("12345678901234567"), QStringLiteral("123456789012345")},
    };
    wf_parts::Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    TextBox& monto = *h.cajas()->caja(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.type(monto, c.typed);
        EXPECT_EQ(monto.Text(), c.shown);
    }
    d.type(monto, QStringLiteral("600"));
    d.pressEnter();
    EXPECT_NE(d.focused(), &monto) << "Enter moves on";
    EXPECT_EQ(monto.Text(), "600");
    EXPECT_EQ(h.cajas()->caja(1)->Text(), "4.600") << "and recomputes";
    TextBox& calculada = *h.cajas()->caja(1);
    EXPECT_TRUE(calculada.Locked());
    EXPECT_EQ(calculada.BackColor(), 0xE0E0E0);
    // The rate keyboard: digits and one decimal mark.
    const Case tasas[] = {
        {"one decimal comma", QStringLiteral("4,5,6"), QStringLiteral("4,56")},
        {"a point is a mark too", QStringLiteral("a1.2,5"), QStringLiteral("1.25")},
    };
    TextBox& tasa = *h.cajas()->caja(2);
    for (const Case& c : tasas) {
        SCOPED_TRACE(c.name);
        d.type(tasa, c.typed);
        EXPECT_EQ(tasa.Text(), c.shown);
    }
}

// Text that is not an amount (pasted) never replaces the box's amount: a beep and the message naming
// the text, the amount back, nothing stored. A box entered by the mouse selects its text as Tab does.
TEST_F(BoxesBesideAGrid, PastedTextIsNotAnAmountAndTheMouseSelects) {
    wf_parts::Dbx287 h;
    h.Show();
    testsupport::FormDriver d(h);
    TextBox& monto = *h.cajas()->caja(0);
    d.focus(*h.GrPartic);
    d.click(monto);
    EXPECT_EQ(monto.selectedText(), "250") << "entered by the mouse, the text is selected";
    d.click(monto);
    EXPECT_EQ(monto.selectedText(), "") << "a click in a box that has the focus places the cursor";
    for (const QString& pegado :
         {QStringLiteral("1 500 000"), QStringLiteral("$1.500"), QStringLiteral("abc")}) {
        SCOPED_TRACE(pegado.toStdString());
        const int beeps = f.services.beeps();
        d.focus(monto);
        monto.setText(pegado);
        f.services.expectMessage(platform::vbOK,
                                 QStringLiteral("Caracter Inválido en el número '") + pegado + u'\'');
        d.pressTab();
        EXPECT_EQ(monto.Text(), "250");
        EXPECT_EQ(f.services.beeps(), beeps + 1);
    }
    d.focus(*h.GrPartic);                  // the refused box kept the focus
    monto.setText(QStringLiteral("abc"));  // set by code, never left
    h.pulsar(QStringLiteral("Ok"));
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), "250") << "stores nothing";
}

// ---------------------------------------------------------------------------------------------
// Boxes on tab frames: a box on a tab shows only with its tab, yet loads and is stored whichever tab
// is shown; an opening box on a nested tab opens its child.
class BoxesOnFrames : public ::testing::Test {
protected:
    void SetUp() override {
        registrarHoja<wf_test::Dbx079>(QStringLiteral("Dbx079"));
        GuardarDetalle(QStringLiteral("RP_CredSD"), 1, QStringLiteral("700"), 1);
    }
    void TearDown() override { pages::quitarHoja(QStringLiteral("Dbx079")); }
    testsupport::F22Fixture f;
};

TEST_F(BoxesOnFrames, ATabBoxLoadsShowsOnlyOnItsTabAndIsStored) {
    wf_parts::Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    TextBox& caja = *h.cajas()->caja(0);
    EXPECT_EQ(caja.Text(), "700") << "loaded while its tab is hidden";
    EXPECT_EQ(caja.parentWidget(), h.tabs->contenido(2));
    EXPECT_EQ(caja.Left(), 240) << "at its declared place on the frame";
    EXPECT_FALSE(caja.isVisible());
    testsupport::clickTab(*h.SSTab1->tabBar(), 2);
    EXPECT_TRUE(caja.isVisible());
    d.type(caja, QStringLiteral("900"));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx271_cajas"))));
    testsupport::clickTab(*h.SSTab1->tabBar(), 0);
    EXPECT_FALSE(caja.isVisible());
    h.pulsar(QStringLiteral("Ok"));
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredSD"), 1), "900") << "stored from a hidden tab";
}

TEST_F(BoxesOnFrames, AnOpeningBoxOnANestedTabOpensItsChild) {
    wf_parts::Dbx271 h;
    h.Show();
    testsupport::FormDriver d(h);
    testsupport::clickTab(*h.SSTab1->tabBar(), 1);
    testsupport::clickTab(*h.SSTab2->tabBar(), 1);
    TextBox& abre = *h.cajas()->caja(1);
    ASSERT_TRUE(abre.isVisible());
    EXPECT_EQ(abre.parentWidget(), h.internas->contenido(1));
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx271_interna"))));
    f.services.expectModal<wf_test::Dbx079>([](wf_test::Dbx079& w) {
        w.caja(0)->setText(QStringLiteral("5.000"));
        w.pulsar(QStringLiteral("Cerrar"));
    });
    d.doubleClick(abre);
    EXPECT_EQ(h.hijas, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(h.cajas()->caja(2)->Text(), "5.000") << "the child's value in the box of its name";
}

// No box hook and no Calc runs while the window is being made: its constructor leaves an amount box
// (by Enter, by the focus, with text that is not an amount) and presses an opening box before the
// control Calc writes exists, and nothing opens. Once loaded, the same steps run the hooks.
using BoxHooks = BoxesOnFrames;
TEST_F(BoxHooks, WaitForTheWindowsLoad) {
    GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("700"), 1);
    f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número 'abc'"));
    wf_parts::Dbx269 h;
    EXPECT_EQ(h.llamadas, 0);
    EXPECT_EQ(h.entrada, -1) << "a box entered before the load tells no one";
    h.Show();
    testsupport::FormDriver d(h);
    EXPECT_EQ(h.Resumen->Caption(), "700") << "the load's Calc";
    d.enter(*h.caja(0), QStringLiteral("2500"));
    EXPECT_EQ(h.entrada, 0) << "the entry hook";
    EXPECT_EQ(h.Resumen->Caption(), "2.500") << "the leave's hook and Calc";
    EXPECT_EQ(h.entradas, std::vector<int>{0}) << "the entry hook, once the load has begun";
    f.services.expectModal<wf_test::Dbx079>([](wf_test::Dbx079& w) { w.pulsar(QStringLiteral("Cerrar")); });
    d.doubleClick(*h.caja(1));
    EXPECT_GT(h.llamadas, 3);
    EXPECT_EQ(h.antesDeTiempo, 0);
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx269_ganchos"))));
    h.Unload();
}

// A box left runs the kind's step, the window's trasAceptarCaja when the value was accepted, then
// exactly one Calc, which already sees what the hook wrote; a refused text reaches no hook and is
// computed once, on the amount the box held.
TEST_F(BoxHooks, OneCalcPerLeaveAfterTheAcceptedValue) {
    struct Case {
        const char* tecleado;
        bool aceptado;
        double total;  // the sum the leave's Calc saw (months 1 and 2 show 2 and 4)
    };
    const Case cases[] = {
        {"1000", true, 2006},
        {"0", true, 6},
        {"abc", false, 6},  // not an amount: the box's last amount comes back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tecleado);
        wf_parts::Dbx071 h;
        h.Show();
        testsupport::FormDriver d(h);
        h.ganchos.clear();
        if (!c.aceptado)
            f.services.expectMessage(platform::vbOK, QStringLiteral("Caracter Inválido en el número '") +
                                                         QString::fromLatin1(c.tecleado) + u'\'');
        // The keys are followed quietly; the leave computes once more.
        d.type(*h.caja(0), QString::fromLatin1(c.tecleado));
        const int antes = h.calculos;
        d.pressTab();
        EXPECT_EQ(h.calculos - antes, 1) << "one Calc per leave";
        EXPECT_DOUBLE_EQ(h.totalVisto, c.total) << "the leave's Calc saw the hook's figure";
        using G = wf_parts::Dbx071::Gancho;
        const std::vector<G> esperados =
            c.aceptado ? std::vector<G>{{0, 0, std::stod(c.tecleado)}} : std::vector<G>{};
        EXPECT_EQ(h.ganchos, esperados);
        h.Unload();
    }
}

// Keys declared on a box act without any code of the window's: Enter and Backspace store first
// (then Enter moves on, Backspace deletes and recomputes); Backspace may instead recompute on the
// text before it, then delete and move on, the leave keeping those results; any key on a box so
// declared is its double click and types nothing; a box without these options does none of it.
TEST_F(BoxWorksheet, DeclaredKeyOptions) {
    wf_parts::Dbx258 h;
    h.Show();
    testsupport::FormDriver d(h);
    TextBox& guarda = *h.caja(0);
    TextBox& simple = *h.caja(2);
    TextBox& antes = *h.caja(3);
    struct Case {
        const char* name;
        TextBox* caja;
        std::function<void()> tecla;
        QString texto;                                     // the box afterwards
        QStringList guardados;                             // the stores the key ran (the box's text then)
        int calculos;                                      // the recomputations it ran
        bool sigue;                                        // the box still has the focus
        std::optional<QStringList> vistos = std::nullopt;  // the box's text at each recomputation
    };
    const Case cases[] = {
        {"Backspace stores, deletes, then recomputes on the text without the character",
         &guarda,
         [&] { d.pressBackspace(); },
         "12",
         {"123"},
         1,
         true,
         QStringList{"12"}},
        {"Enter stores, recomputes and moves on (the leave recomputes again)",
         &guarda,
         [&] { d.pressEnter(); },
         "123",
         {"123"},
         2,
         false},
        {"a digit stores nothing; the figures follow it",
         &guarda,
         [&] { d.key(Qt::Key_4, QStringLiteral("4")); },
         "1234",
         {},
         1,
         true,
         QStringList{"1234"}},
        {"Backspace on a box without the options deletes; the figures follow it",
         &simple,
         [&] { d.pressBackspace(); },
         "12",
         {},
         1,
         true,
         QStringList{"12"}},
        {"Backspace recomputes on the text before it, deletes and moves on; the leave keeps the results",
         &antes,
         [&] { d.pressBackspace(); },
         "12",
         {},
         1,
         false,
         QStringList{"123"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.type(*c.caja, QStringLiteral("123"));
        d.key(Qt::Key_End);
        h.guardados.clear();
        h.vistos.clear();
        h.observada = c.caja;
        const int calculos = h.calculos;
        c.tecla();
        testsupport::FormDriver::settle();
        EXPECT_EQ(c.caja->Text(), c.texto);
        EXPECT_EQ(h.guardados, c.guardados);
        EXPECT_EQ(h.calculos - calculos, c.calculos);
        if (c.vistos) {
            EXPECT_EQ(h.vistos, *c.vistos);
        }
        EXPECT_EQ(d.focused() == c.caja, c.sigue);
        h.observada = nullptr;
    }
    TextBox& abre = *h.caja(1);
    h.cajas()->escribir(1, 500);
    d.focus(abre);
    const int pitidos = f.services.beeps();
    d.typeText(QStringLiteral("800000"));
    EXPECT_EQ(h.dobles, 0) << "a typed key opens nothing";
    EXPECT_EQ(f.services.beeps(), pitidos + 1) << "one beep for the keys refused";
    EXPECT_EQ(abre.selectedText(), "500");
    d.pressEnter();
    EXPECT_EQ(h.dobles, 1) << "Enter is the double click";
    d.key(Qt::Key_F2);
    EXPECT_EQ(h.dobles, 2) << "and so is F2";
    EXPECT_EQ(abre.Text(), "500");
    EXPECT_TRUE(abre.Locked()) << "and the box keeps its kind";
    EXPECT_TRUE(testsupport::grabToPng(h, pngPath(QStringLiteral("Dbx258_teclas"))));
    h.Unload();
}

}  // namespace box_worksheet_test

namespace box_worksheet_test {

// A detail name written with non-ASCII letters (group 12's "L491Año") is the stored row's own name,
// read and written as such.
inline const DeclaracionHoja kHojaAcentos{
    .nombre = "DbxAcentos",
    .caption = "Contribuciones",
    .lugar = {0, 0, 4800, 2000},
    .botones = {{"Ok", "Aceptar", {1800, 1200, 1215, 375}, RolBoton::AceptarGuarda}},
};
inline const DeclaracionCajas kCajasAcentos{{
    {.nombre = "Text1",
     .indice = 0,
     .lugar = {2400, 600, 1800, 285},
     .tipo = TipoCaja::Monto,
     .destino = Destino::Detalle,
     .detalle = "L491Año",
     .grupo = 12,
     .teclado = Teclado::Monto},
}};

TEST_F(BoxWorksheet, ADetailNameWithAccentsIsReadAndStored) {
    ASSERT_TRUE(SembrarDetalleCod());
    ASSERT_TRUE(GuardarDetalle(QStringLiteral("L491Año"), 12, QStringLiteral("300"), 1));
    HojaCajas h(kHojaAcentos, kCajasAcentos);
    h.Show();
    EXPECT_EQ(h.caja(0)->Text(), "300");
    testsupport::FormDriver d(h);
    d.enter(*h.caja(0), QStringLiteral("450"));
    testsupport::clic(h.boton(QStringLiteral("Ok")));
    EXPECT_EQ(TraerDetalle(QStringLiteral("L491Año"), 12), "450");
}

// A typed box with a child: its double click and F2 open the child; its keys are its amount's, and
// none opens the child, which would take the keys typed after it (its tooltip says how it opens).
inline const DeclaracionHoja kHojaTeclaHija{
    .nombre = "DbxTeclaHija",
    .caption = "Retenciones",
    .lugar = {0, 0, 4800, 2000},
    .botones = {{"Ok", "Aceptar", {1800, 1200, 1215, 375}, RolBoton::AceptarGuarda}},
};
inline const DeclaracionCajas kCajasTeclaHija{{
    {.nombre = "Value",
     .indice = 0,
     .lugar = {2400, 600, 1800, 285},
     .tipo = TipoCaja::Monto,
     .hija = "Dbx079",
     .teclado = Teclado::Monto},
}};

TEST_F(BoxesOnFrames, ATypedBoxWithAChildTypesItsKeysAndOpensOnF2) {
    HojaCajas h(kHojaTeclaHija, kCajasTeclaHija);
    h.Show();
    testsupport::FormDriver d(h);
    h.caja(0)->setText(QStringLiteral("1.000"));
    f.services.expectModal<wf_test::Dbx079>([](wf_test::Dbx079& w) { w.pulsar(QStringLiteral("Cerrar")); });
    d.doubleClick(*h.caja(0));
    EXPECT_EQ(h.caja(0)->Text(), "1.000");
    EXPECT_TRUE(h.caja(0)->ToolTipText().contains(QStringLiteral("F2")));
    struct Case {
        const char* name;
        const char* tecla;
        const char* texto;
    };
    const Case cases[] = {
        {"digits type over the selection", "800000", "800000"},
        {"a letter is refused by the amount keyboard", "x", "800000"},
    };
    d.focus(*h.caja(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.typeText(QString::fromLatin1(c.tecla));
        EXPECT_EQ(h.caja(0)->Text(), QString::fromLatin1(c.texto));
    }
    EXPECT_EQ(f.services.modalForms().size(), 1);
    f.services.expectModal<wf_test::Dbx079>([](wf_test::Dbx079& w) { w.pulsar(QStringLiteral("Cerrar")); });
    d.key(Qt::Key_F2);
    EXPECT_EQ(f.services.modalForms().size(), 2);
    h.Unload();
}

// A box stored as it is left, bound to a detail of group 1, with the amount keys.
Caja cajaGuardada(int indice, int top, const char* detalle) {
    return {.nombre = "Text1",
            .indice = indice,
            .lugar = {2400, top, 1800, 285},
            .tipo = TipoCaja::GuardaAlSalir,
            .destino = Destino::Detalle,
            .detalle = detalle,
            .grupo = 1,
            .tabIndex = indice,
            .teclado = Teclado::Monto};
}

// Enter on a box that keeps the focus: its leave step runs (stored, recomputed) and the focus stays.
inline const DeclaracionHoja kHojaEnterQueda{
    .nombre = "DbxEnterQueda",
    .caption = "Pagos",
    .lugar = {0, 0, 4800, 2000},
    .botones = {{"Ok", "Aceptar", {1800, 1200, 1215, 375}, RolBoton::Cancelar}},
};
inline const DeclaracionCajas kCajasEnterQueda{{
    [] {
        Caja c = cajaGuardada(0, 240, "RP_MONTO");
        c.enterSeQueda = true;
        return c;
    }(),
    {.nombre = "Text1",
     .indice = 1,
     .lugar = {2400, 600, 1800, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 1,
     .teclado = Teclado::Monto},
}};

TEST_F(BoxWorksheet, EnterThatStaysStoresTheBox) {
    ASSERT_TRUE(SembrarDetalleCod());
    HojaCajas h(kHojaEnterQueda, kCajasEnterQueda);
    h.Show();
    testsupport::FormDriver d(h);
    d.type(*h.caja(0), QStringLiteral("1500"));
    d.pressEnter();
    EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), "1500");
    EXPECT_EQ(h.caja(0)->Text(), "1.500");
    EXPECT_EQ(h.ActiveControl(), h.caja(0));
    d.type(*h.caja(1), QStringLiteral("7"));
    d.pressEnter();
    EXPECT_EQ(h.ActiveControl(), h.boton(QStringLiteral("Ok"))) << "a box without it moves on";
    h.Unload();
}

// Two boxes stored as they are left, and their sum: the first stores nothing when it is emptied, the
// second is kept as 0 then.
inline const DeclaracionCajas kCajasVaciadas{{
    cajaGuardada(0, 240, "RP_MONTO"),
    [] {
        Caja c = cajaGuardada(1, 600, "RP_CredCD");
        c.vaciaGuardaCero = true;
        return c;
    }(),
    {.nombre = "Suma", .indice = -1, .lugar = {2400, 960, 1800, 285}, .tipo = TipoCaja::Calculada, .tabIndex = 2},
}};

class Vaciadas : public HojaCajas {
public:
    Vaciadas() : HojaCajas(kHojaEnterQueda, kCajasVaciadas) {}
    void Calc() override { escribir(2, valor(0) + valor(1)); }
};

// A box stored as it is left shows what is stored once it is left, and the sum follows it: emptied it
// stores nothing and shows the stored amount again (or is kept as 0, shown and stored, where the window
// keeps it so); a store that fails says so and keeps what was typed, with the focus.
TEST_F(BoxWorksheet, ABoxStoredOnLeaveShowsWhatIsStored) {
    enum class Falla { Ninguna, Rechazo, SinBase };  // the store refuses RP_MONTO; the database is gone
    struct Case {
        const char* name;
        int caja;
        const char* typed;
        Falla falla;
        const char* shown;
        const char* monto;    // RP_MONTO afterwards
        const char* credito;  // RP_CredCD afterwards
        const char* suma;
    };
    const Case cases[] = {
        {"emptied: the stored amount again", 0, "", Falla::Ninguna, "300", "300", "200", "500"},
        {"emptied, kept as 0", 1, "", Falla::Ninguna, "0", "300", "0", "300"},
        {"a number the store refuses: the typing stays", 0, "900", Falla::Rechazo, "900", "300", "200",
         "1.100"},
        {"a number, the database gone: the typing stays", 0, "900", Falla::SinBase, "900", "300", "200",
         "1.100"},
        {"a number", 0, "900", Falla::Ninguna, "900", "900", "200", "1.100"},
    };
    const QString aparte = f.env.tempPath("aparte.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("300"), 1));
        ASSERT_TRUE(GuardarDetalle(QStringLiteral("RP_CredCD"), 1, QStringLiteral("200"), 1));
        if (c.falla == Falla::Rechazo) {
            ASSERT_GE(gConexionF22.execute(QStringLiteral(
                          "CREATE TRIGGER fallaMonto BEFORE UPDATE ON DetalleCod WHEN NEW.NOMBRE = 'RP_MONTO' "
                          "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")),
                      0);
        }
        Vaciadas h;
        h.Show();
        testsupport::FormDriver d(h);
        f.services.clearRecord();
        if (c.falla == Falla::Rechazo) f.services.expectMessage(platform::vbOK, QStringLiteral("disco lleno"));
        d.focus(*h.caja(c.caja));
        h.caja(c.caja)->selectAll();
        d.pressBackspace();
        d.typeText(QString::fromLatin1(c.typed));
        if (c.falla == Falla::SinBase) {
            CerrarBaseF22();
            ASSERT_TRUE(testsupport::moverBase(f.f22Path(), aparte));
            f.services.expectMessage(platform::vbOK);
        }
        d.pressTab();
        EXPECT_EQ(f.services.messageTexts().size(), c.falla == Falla::Ninguna ? 0 : 1);
        EXPECT_EQ(h.caja(c.caja)->Text(), c.shown);
        EXPECT_EQ(h.caja(2)->Text(), c.suma);
        EXPECT_EQ(h.ActiveControl() == h.caja(c.caja), c.falla != Falla::Ninguna)
            << "the focus stays on a box not stored";
        if (c.falla == Falla::Rechazo) {
            ASSERT_GE(gConexionF22.execute(QStringLiteral("DROP TRIGGER fallaMonto")), 0);
        } else if (c.falla == Falla::SinBase) {
            ASSERT_TRUE(testsupport::moverBase(aparte, f.f22Path()));
        }
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_MONTO"), 1), c.monto);
        EXPECT_EQ(TraerDetalle(QStringLiteral("RP_CredCD"), 1), c.credito);
        h.Unload();
    }
}

TEST_F(BoxWorksheet, TheWindowsKeyTestDiscardsAKeyBeforeTheKeyboard) {
    Dbx079 h;
    h.Show();
    testsupport::FormDriver d(h);
    h.teclasRehusadas = 2;
    d.type(*h.caja(1), QStringLiteral("abc"));
    EXPECT_EQ(h.caja(1)->Text(), "c") << "two keys discarded, the third typed";
    d.pressEnter();
    EXPECT_FALSE(h.caja(1)->hasFocus()) << "the keyboard still acts on what the test lets through";
}

}  // namespace box_worksheet_test

namespace box_worksheet_test {

// A box of each kind reached by Tab while it holds a value has it selected, so what is typed replaces
// the value (an amount box's focus step puts the caret at the end first).
TEST_F(BoxWorksheet, TabIntoABoxSelectsItsValue) {
    struct Case {
        const char* name;
        int box;
        QString held;
        QString typed;
    };
    const Case cases[] = {
        {"stored on leave", 1, QStringLiteral("8.472"), QStringLiteral("9000")},
        {"rate", 2, QStringLiteral("4,5"), QStringLiteral("7")},
        {"leading number", 3, QStringLiteral("12"), QStringLiteral("9")},
        {"amount", 4, QStringLiteral("8.472"), QStringLiteral("9000")},
    };
    f.services.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DBX257 h;
        h.Show();
        testsupport::FormDriver d(h);
        h.caja(c.box)->setText(c.held);
        d.focus(*h.caja(c.box - 1));
        d.pressTab();
        ASSERT_EQ(d.focused(), h.caja(c.box));
        d.typeText(c.typed);
        EXPECT_EQ(h.caja(c.box)->Text(), c.typed);
        h.Unload();
    }
}

// Text that is not an amount, typed into an amount box of either kind, is refused when the box is
// left: one beep-and-message naming the text, the amount held shown again and kept in the store.
TEST_F(BoxWorksheet, ARefusedAmountSaysWhatItRefusesOnce) {
    struct Case {
        const char* name;
        int box;
        QString typed;
    };
    const Case cases[] = {
        {"a word in an amount box", 4, QStringLiteral("abc")},
        {"digits then a word", 4, QStringLiteral("12abc")},
        {"an exponent", 4, QStringLiteral("1e309")},
        {"sixteen digits", 4, QStringLiteral("1234567890123456")},
        {"a word in a box stored on leave", 0, QStringLiteral("abc")},
    };
    GuardarCodigo(1599, 1, 2500);
    GuardarDetalle(QStringLiteral("RP_MONTO"), 1, QStringLiteral("2500"), 1);
    DBX257 h;
    h.Show();
    testsupport::FormDriver d(h);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.services.clearRecord();
        f.services.expectMessage(platform::vbOK, mensajeNumeroInvalido(c.typed));
        d.type(*h.caja(c.box), c.typed);
        d.pressTab();
        EXPECT_EQ(f.services.messageTexts(), QStringList{mensajeNumeroInvalido(c.typed)});
        EXPECT_EQ(f.services.messages().at(0).icon(), platform::vbExclamation);
        EXPECT_GE(f.services.beeps(), 1);
        EXPECT_EQ(h.caja(c.box)->Text(), QStringLiteral("2.500"));
        EXPECT_EQ(ValorMonto(c.box == 4 ? TraerCodigo(1599) : TraerDetalle(QStringLiteral("RP_MONTO"), 1)),
                  2500);
    }
}

}  // namespace box_worksheet_test

namespace box_worksheet_test {

// A box that refuses the text it is left with keeps the focus, its amount shown again and selected:
// the correction is typed where the refusal was, never in the box after it.
inline const DeclaracionHoja kHojaRechazo{
    .nombre = "DbxRechazo",
    .caption = "Montos",
    .lugar = {0, 0, 4800, 2000},
    .botones = {{"Ok", "Aceptar", {1800, 1200, 1215, 375}, RolBoton::Cancelar}},
};
inline const DeclaracionCajas kCajasRechazo{{
    {.nombre = "Text1", .indice = 0, .lugar = {2400, 240, 1800, 285}, .tipo = TipoCaja::Monto},
    {.nombre = "Text1",
     .indice = 1,
     .lugar = {2400, 600, 1800, 285},
     .tipo = TipoCaja::Monto,
     .tabIndex = 1,
     .teclado = Teclado::Monto},
}};

TEST_F(BoxWorksheet, ARefusedTextKeepsTheFocusOnItsBox) {
    struct Case {
        const char* name;
        int caja;
        const char* texto;  // what the box holds when it is left
        bool tecleado;      // typed key by key, else written as a paste leaves it
    };
    const Case cases[] = {
        {"letters typed", 0, "abc", true},
        {"digits and letters typed", 0, "12abc", true},
        {"a negative amount", 1, "-500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HojaCajas h(kHojaRechazo, kCajasRechazo);
        h.Show();
        h.cajas()->escribir(c.caja, 700);
        f.services.answerAllMessages(platform::vbOK);
        testsupport::FormDriver d(h);
        TextBox& t = *h.caja(c.caja);
        d.focus(t);
        if (c.tecleado) {
            d.typeText(QString::fromLatin1(c.texto));
        } else {
            t.setText(QString::fromLatin1(c.texto));
            Q_EMIT t.textEdited(t.text());
        }
        d.pressTab();
        testsupport::FormDriver::settle();
        EXPECT_EQ(f.services.messages().size(), 1u);
        EXPECT_EQ(d.focused(), &t);
        EXPECT_EQ(t.Text(), "700");
        EXPECT_EQ(t.selectedText(), "700");
        EXPECT_EQ(h.cajas()->valor(c.caja), 700);
        h.Unload();
        f.services.clearRecord();
    }
}

}  // namespace box_worksheet_test
