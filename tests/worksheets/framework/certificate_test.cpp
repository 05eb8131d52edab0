/*
 * Tests the certificate worksheet over a few EDA00 rows: switching payer, opening, moving between
 * certificates, detecting changes, the calculator and the keys of its boxes. A typical case opens
 * a Dbx030 window, queues the expected messages and modal windows in the fixture's services, runs
 * one action, and reads the outcome from the return value, the screen or the table. Answers have
 * to be queued before the action that asks for them. The last test compares a payer list read in
 * one go with single lookups.
 */
#include <gtest/gtest.h>

#include "ShapeWindows.h"
#include "common/Calcul.h"
#include "common/GLQN32.h"
#include "common/RegistroHojas.h"
#include "store/Mensajes.h"
#include "support/DbAccess.h"
#include "support/F22Fixture.h"
#include "support/FormDriver.h"

namespace certificate_test {

using namespace wf_shapes;
using testsupport::execSql;
using testsupport::rowsSql;

// Both keys in the ORDER BY fix the row order, so results compare as whole lists. rowsSql joins a
// row's columns with a bar: 150 in certificate 1 of item 001 reads 001|000001|150.
const char* const kSelect =
    "SELECT NUMITEM, NUMCERTI, MES00 FROM EDA00 WHERE TIVALMES = 'CERTIF' "
    "ORDER BY NUMITEM, NUMCERTI";

// GoogleTest builds this fixture anew for each TEST_F, but the cases looped inside one test share
// its database and its service record. What one case stores or records has to be put back or
// cleared before the next.
class Certificates : public ::testing::Test {
protected:
    // Payer 001 has certificates 1 and 2, payer 002 only 7, and each amount is different, so the
    // first month box shows which row was loaded. Dbx099 is registered because the payer pick
    // opens it.
    void SetUp() override {
        registrarHoja<Dbx099>(QStringLiteral("Dbx099"));
        CargarTablaMensajes();
        execSql(f.f22Path(),
                QStringLiteral("INSERT INTO EDA00 (TIVALMES, NUMITEM, NUMCERTI, DETALLE, MES00) VALUES "
                               "('CERTIF', '001', '000001', 1, 100), "
                               "('CERTIF', '001', '000002', 1, 200), "
                               "('CERTIF', '002', '000007', 1, 700)"));
    }
    void TearDown() override { pages::quitarHoja(QStringLiteral("Dbx099")); }
    // The worksheet on payer 001, certificate 1.
    void abrir(Dbx030& h) {
        // The payer and number go straight into the fields, without the pick, and
        // cargarCertificado loads the row they name; the 1 finds the stored 000001. sinCambios
        // comes last so that filling the boxes does not count as a change.
        h.Show();
        h.pagador = QStringLiteral("001");
        h.nombrePagador = QStringLiteral("Empresa Uno");
        h.numero = QStringLiteral("1");
        h.cargarCertificado();
        h.sinCambios();
    }
    // The payer list answers with payer 002, or is cancelled.
    void lista(bool elige) {
        // The answer is only queued here and runs when the worksheet opens the list. The chosen
        // values have spaces at their ends, and the tests expect 002 and Empresa Dos without them.
        f.services.expectModal<Dbx099>([elige](Dbx099& w) {
            if (elige)
                w.elegir(QStringLiteral("002 "), QStringLiteral(" Empresa Dos "));
            else
                wf_test::clic(w.boton(QStringLiteral("Cancel")));
        });
    }
    testsupport::F22Fixture f;
};

TEST_F(Certificates, PayerSwitchWithUnsavedChanges) {
    struct Case {
        const char* name;
        const DeclaracionCertificado* decl;
        bool cambia;           // the screen is changed before the pick
        int respuesta;         // the answer to "¿ Guarda los datos actuales ?" (0: not asked)
        bool guardarResponde;  // the worksheet's save
        int listaAbre;         // 0 not opened, 1 chosen, 2 cancelled
        const char* enero001;  // payer 001 certificate 1 afterwards
        const char* pagador;   // the payer on screen afterwards
    };
    // Trace of the first row: January goes from 100 to 555, Yes saves it, the list opens and payer
    // 002 is taken, so the payer left behind keeps 555. With No, the same steps leave 100. In the
    // refused row the list must stay shut, so no answer is queued for it.
    const Case cases[] = {
        {"flag: save", &kCertDbx030, true, platform::vbYes, true, 1, "555", "002"},
        {"flag: discard", &kCertDbx030, true, platform::vbNo, true, 1, "100", "002"},
        {"flag: refused save stops before the list", &kCertDbx030, true, platform::vbYes, false, 0, "100",
         "001"},
        {"flag: list cancelled changes nothing", &kCertDbx030, true, platform::vbNo, true, 2, "100", "001"},
        {"flag: unchanged asks nothing", &kCertDbx030, false, 0, true, 1, "100", "002"},
        {"copy: save", &kCertDbx020, true, platform::vbYes, true, 1, "555", "002"},
        {"copy: unchanged asks nothing", &kCertDbx020, false, 0, true, 1, "100", "002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The saving cases leave 555 in this row, so it goes back to 100 before each window loads
        // it.
        execSql(f.f22Path(),
                QStringLiteral("UPDATE EDA00 SET MES00 = 100 WHERE NUMITEM = '001' AND NUMCERTI = '000001'"));
        Dbx030 h(nullptr, *c.decl);
        abrir(h);
        EXPECT_FALSE(h.cambiado());
        if (c.cambia) h.RImpon(0).setText(QStringLiteral("555"));
        EXPECT_EQ(h.cambiado(), c.cambia);
        h.guardarResponde = c.guardarResponde;
        if (c.respuesta)
            f.services.expectMessage(c.respuesta, QStringLiteral("¿ Guarda los datos actuales ?"));
        if (c.listaAbre) lista(c.listaAbre == 1);
        // True means a payer was taken. A cancelled list and a refused save both give false and
        // leave payer 001 on screen.
        EXPECT_EQ(h.elegirPagador(), c.listaAbre == 1);
        EXPECT_EQ(
            rowsSql(f.f22Path(),
                    QStringLiteral("SELECT MES00 FROM EDA00 WHERE NUMITEM = '001' AND NUMCERTI = '000001'")),
            QStringList{QString::fromLatin1(c.enero001)});
        EXPECT_EQ(h.pagador, c.pagador);
        if (c.listaAbre == 1) {
            EXPECT_EQ(h.nombrePagador, "Empresa Dos") << "trimmed";
            EXPECT_EQ(h.Company->Text(), "Empresa Dos");
            EXPECT_EQ(h.numero, "7") << "the payer's first certificate";
            EXPECT_EQ(h.RImpon(0).Text(), "700");
            EXPECT_FALSE(h.cambiado());
        }
        f.services.clearRecord();
    }
}

// At the opening the first payer of the declared list by item number comes on screen; a list without
// payers is said and the pick runs.
TEST_F(Certificates, OpeningTakesTheFirstPayerOfItsList) {
    // The rows test order and list at once: 003 is inserted before 001, so taking the first
    // inserted would give Empresa Tres, and 000 sorts lowest but belongs to EMP5, which is not the
    // list kCertDbx030 reads.
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, NOMBRELA) VALUES "
                                        "('EMP7', '003', 'Empresa Tres'), ('EMP7', '001', ' Empresa Uno '), "
                                        "('EMP5', '000', 'De otra lista')"));
    static const DeclaracionCertificado kSinPagadores{.tipoLista = "EMP6"};
    struct Case {
        const char* name;
        const DeclaracionCertificado* decl;
        int listaAbre;  // 0 not opened, 1 chosen, 2 cancelled
        // Whether the list itself supplied the payer. It is false even when the pick that follows
        // puts 002 on screen, so a caller can't read false as "no payer".
        bool tomado;
        const char* pagador;
        const char* nombre;
    };
    const Case cases[] = {
        {"the first of its own list, trimmed", &kCertDbx030, 0, true, "001", "Empresa Uno"},
        {"none in the list: told, then the pick", &kSinPagadores, 1, false, "002", "Empresa Dos"},
        {"none in the list and the pick cancelled", &kSinPagadores, 2, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx030 h(nullptr, *c.decl);
        h.Show();
        if (c.listaAbre) {
            f.services.expectMessage(platform::vbOK);
            lista(c.listaAbre == 1);
        }
        EXPECT_EQ(h.tomarPrimerPagador(*h.Company), c.tomado);
        EXPECT_EQ(h.pagador, c.pagador);
        EXPECT_EQ(h.nombrePagador, c.nombre);
        EXPECT_EQ(h.Company->Text(), c.nombre);
        // The counts start from zero in each case because clearRecord ran at the end of the one
        // before.
        EXPECT_EQ(f.services.messages().size(), c.listaAbre ? 1u : 0u);
        EXPECT_EQ(f.services.modalForms().size(), c.listaAbre ? 1u : 0u);
        f.services.clearRecord();
    }
}

TEST_F(Certificates, ChangeDetectionBothWays) {
    // The flag counts typing, even typing back the loaded text; the copy compares the screen.
    struct Case {
        const char* name;
        const DeclaracionCertificado* decl;
        bool trasEscribir, trasRestaurar;
    };
    // Box 3 opens empty, since the row has only MES00 filled. Typing 9 changes either kind;
    // emptying the box again matches the loaded copy, so the copy reports no change while the flag
    // stays up.
    const Case cases[] = {
        {"flag", &kCertDbx030, true, true},
        {"loaded copy", &kCertDbx020, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx030 h(nullptr, *c.decl);
        abrir(h);
        h.RImpon(3).setText(QStringLiteral("9"));
        EXPECT_EQ(h.cambiado(), c.trasEscribir);
        h.RImpon(3).setText(QString());
        EXPECT_EQ(h.cambiado(), c.trasRestaurar);
        h.sinCambios();
        EXPECT_FALSE(h.cambiado()) << "after a save or a load";
    }
}

TEST_F(Certificates, AnotherCertificateOfThePayer) {
    Dbx030 h;
    abrir(h);
    EXPECT_FALSE(h.elegirCertificado(QStringLiteral("1"))) << "the one shown, unchanged: nothing happens";
    h.RImpon(0).setText(QStringLiteral("150"));
    f.services.expectMessage(platform::vbYes,
                             QStringLiteral("¿ Guarda los datos actuales del certificado 1 ?"));
    // The number is taken with leading zeros and shown without them. The 150 has to be saved under
    // certificate 1 before certificate 2 is loaded, because the load overwrites the boxes.
    EXPECT_TRUE(h.elegirCertificado(QStringLiteral("000002")));
    EXPECT_EQ(h.numero, "2");
    EXPECT_EQ(h.RImpon(0).Text(), "200") << "the chosen certificate with its own amounts";
    EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)),
              (QStringList{"001|000001|150", "001|000002|200", "002|000007|700"}));
    // A refused save does not stop the move; the amounts not saved are lost.
    h.RImpon(0).setText(QStringLiteral("999"));
    h.guardarResponde = false;
    f.services.expectMessage(platform::vbYes, QStringLiteral("certificado 2"));
    EXPECT_TRUE(h.elegirCertificado(QStringLiteral("1")));
    EXPECT_EQ(h.RImpon(0).Text(), "150");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx030"))));
}

// Declared, a save refused after Yes keeps the certificate on screen with what was typed; undeclared,
// the move goes on and what was typed is lost.
TEST_F(Certificates, RefusedSaveStopsTheMoveWhereDeclared) {
    // A copy with one option changed, so the two declarations differ in nothing else. The table
    // below keeps only its address, so it has to outlive the loop.
    DeclaracionCertificado detiene = kCertDbx030;
    detiene.rechazoDetieneCertificado = true;
    struct Case {
        const char* name;
        const DeclaracionCertificado* decl;
        bool mueve;
        const char* numero;  // on screen afterwards
        const char* enero;   // January on screen afterwards
        bool cambiado;
    };
    const Case cases[] = {
        {"declared: it stays", &detiene, false, "1", "999", true},
        {"undeclared: it moves", &kCertDbx030, true, "2", "200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx030 h(nullptr, *c.decl);
        abrir(h);
        h.RImpon(0).setText(QStringLiteral("999"));
        h.guardarResponde = false;
        f.services.expectMessage(platform::vbYes, QStringLiteral("certificado 1"));
        EXPECT_EQ(h.elegirCertificado(QStringLiteral("2")), c.mueve);
        EXPECT_EQ(h.numero, c.numero);
        EXPECT_EQ(h.RImpon(0).Text(), c.enero);
        EXPECT_EQ(h.cambiado(), c.cambiado);
        // The save is refused in both cases, so the rows stay as they were and need no reset.
        EXPECT_EQ(rowsSql(f.f22Path(), QString::fromLatin1(kSelect)),
                  (QStringList{"001|000001|100", "001|000002|200", "002|000007|700"}));
        f.services.clearRecord();
    }
}

TEST_F(Certificates, CalculatorRerunsTheRuleOfTheColumnMark) {
    struct Case {
        const char* name;
        int mes, columna;
        std::vector<std::pair<int, int>> reglas;
    };
    // The pairs are rule and month: column mark 4 on month 5 gives rule 2 for month 5. Month -1
    // with column 0 means no month box is marked, and no rule runs.
    const Case cases[] = {
        {"taxable income box", 3, 1, {{1, 3}}},
        {"loan box runs the withheld-tax rule", 5, 4, {{2, 5}}},
        {"after the certificate box: nothing", -1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dbx030 h;
        abrir(h);
        h.mesActual = c.mes;
        h.columnaActual = c.columna;
        // The calculator is closed at once without a result. The rule still has to run, so it
        // depends on the marks and not on an amount brought back.
        f.services.expectModal<Calcul>([](Calcul& k) { k.Unload(); });
        h.usarCalculadora();
        EXPECT_EQ(h.reglas, c.reglas);
    }
}


// The keys the frame gives the certificate's boxes once declared: a month array's Enter moves on and,
// where declared, any key marks the screen changed; any key on the payer's name opens the payer
// pick; the certificate number takes digits only, six at most unless they replace a selection.
TEST_F(Certificates, DeclaredKeysOfTheCertificateBoxes) {
    Dbx030 h;
    auto* numero = platform::forms::poner<platform::forms::ComboBox>(&h, "Numero", {4500, 600, 1500, 315});
    h.tecladoPagador(*h.Company);
    MarcoCertificado::tecladoNumero(*numero);
    abrir(h);
    testsupport::FormDriver d(h);
    for (const bool marca : {true, false}) {
        SCOPED_TRACE(marca ? "a key marks a change" : "keys only");
        Dbx030 m(nullptr, kCertDbx030, marca ? kCajasDbx030Marca : kCajasDbx030);
        abrir(m);
        testsupport::FormDriver dm(m);
        // No text is typed in this loop, so starting from no changes shows whether Enter alone
        // raises the flag.
        m.sinCambios();
        dm.focus(m.RImpon(2));
        dm.pressEnter();
        EXPECT_EQ(dm.focused(), &m.RImpon(3)) << "Enter moves on";
        EXPECT_EQ(m.cambiado(), marca);
    }
    d.activate();
    struct Case {
        const char* name;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {"digits only", QStringLiteral("1a2-3"), QStringLiteral("123")},
        {"six at most", QStringLiteral("12345678"), QStringLiteral("123456")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        numero->setText(QString());
        d.focus(*numero);
        d.typeText(c.typed);
        EXPECT_EQ(numero->Text(), c.shown);
    }
    // The box holds 123456 and has no room for a seventh digit; with all of it selected, the 9
    // takes its place.
    numero->lineEdit()->selectAll();
    d.typeText(QStringLiteral("9"));
    EXPECT_EQ(numero->Text(), "9") << "a full number selected is replaced";
    // The list answer is queued before the letter is typed. If the letter opened the pick, payer
    // 002 would be taken there and the comparison with the saved pagador would fail; the answer is
    // left for the Enter.
    lista(true);
    d.focus(*h.Company);
    const QString pagador = h.pagador;
    d.key(Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(h.pagador, pagador) << "a typed key on the payer's name opens nothing";
    d.pressEnter();
    EXPECT_EQ(h.pagador, "002") << "Enter on the payer's name opens the payer pick";
    EXPECT_EQ(h.Company->Text(), "Empresa Dos");
    EXPECT_TRUE(testsupport::grabToPng(h, wf_test::pngPath(QStringLiteral("Dbx030_teclas"))));
}

}  // namespace certificate_test

namespace certificate_test {

// A summary's payers in one read: each item's first row, as a lookup of the item finds it; an item
// without a number matches nothing; items compare without regard to case, as the column does.
TEST_F(Certificates, PayersOfAListReadOnceFindWhatALookupFinds) {
    // Item 001 appears twice with different RUTs, so it can be seen which row wins. The NULL item
    // and the EMP7 row must not enter the result, which leaves two entries: 001 and a7.
    execSql(f.f22Path(), QStringLiteral("INSERT INTO EDA99 (TRATMPRE, NUMITEM, RUTEMPRE, NOMBRELA) VALUES "
                                        "('EMP5', '001', '111111111', 'Uno'), "
                                        "('EMP5', '001', '222222222', 'Uno otra vez'), "
                                        "('EMP5', NULL, '333333333', 'Sin numero'), "
                                        "('EMP5', 'a7', '444444444', 'Letra'), "
                                        "('EMP7', '002', '555555555', 'Otra lista')"));
    const QHash<QString, worksheets::Pagador> p = worksheets::pagadoresDeLista(QStringLiteral("EMP5"));
    for (const char* item : {"001", "A7", "", "002"}) {
        SCOPED_TRACE(item);
        const auto lookup = rowsSql(
            f.f22Path(), QStringLiteral("SELECT RUTEMPRE, NOMBRELA FROM EDA99 WHERE TRATMPRE = 'EMP5' AND NUMITEM = ?"),
            {QString::fromLatin1(item)});
        const auto it = p.constFind(worksheets::claveItemPagador(QString::fromLatin1(item)));
        // Both sides must agree on found or not found. ASSERT ends the test on a mismatch, so
        // lookup.first() below never runs on an empty list.
        ASSERT_EQ(it != p.cend(), !lookup.isEmpty());
        if (it != p.cend()) {
            EXPECT_EQ(it->rut + u'|' + it->nombre, lookup.first());
        }
    }
    EXPECT_EQ(p.size(), 2);
    // Each RUT shown as ValidarRut writes it, once per RUT.
    worksheets::RutsMostrados ruts;
    for (const char* rut : {"111111111", "12345678-5", "", "x"}) {
        QString esperado;
        ValidarRut(QString::fromLatin1(rut), esperado);
        EXPECT_EQ(ruts(QString::fromLatin1(rut)), esperado) << rut;
        // The same RUT is asked a second time, so a repeated request is checked as well as a first
        // one.
        EXPECT_EQ(ruts(QString::fromLatin1(rut)), esperado) << rut;
    }
}

}  // namespace certificate_test
