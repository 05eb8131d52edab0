// The F22 pages through the print menu's report control: the entries of each filler, the page runs'
// settings in order, and the front page as it prints.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "platform/basic/Basic.h"
#include "platform/printing/PainterPrinter.h"
#include "platform/reports/Layout.h"
#include "platform/reports/ReportControl.h"
#include "print/ImpVrdAr.h"
#include "print/PaginasControl.h"
#include "print/PrintFixture.h"
#include "print/PrtMenu.h"
#include "support/PdfTools.h"
#include "support/Printers.h"

namespace pages_test {

using platform::reports::RecordingReportControl;

// The folder name is joined from string literals at compile time, so QNF22_BINARY_DIR has to
// expand to a literal. Nothing here creates the folder; the test that writes a picture calls
// mkpath first.
const QString kOutput = QStringLiteral(QNF22_BINARY_DIR "/test-output/print");

// The entries a recording control took, by index ("name;value;true" without the tail).
std::map<int, QString> entries(const RecordingReportControl& c) {
    std::map<int, QString> out;
    for (const QString& call : c.calls()) {
        if (!call.startsWith("81(")) continue;
        const int close = call.indexOf(')');
        const int index = call.mid(3, close - 3).toInt();
        // A repeated index is reported without stopping the test, and the later text then replaces
        // the earlier one. This is how all the page tests notice two fillers that collide on one
        // control.
        EXPECT_EQ(out.count(index), 0u) << "index " << index << " set twice";
        out[index] = call.mid(close + 4).chopped(5);
    }
    return out;
}

// An index that was never set gives "<unset>", which keeps it apart from an entry set with an
// empty value, such as "C_301;".
QString at(const std::map<int, QString>& e, int i) {
    const auto p = e.find(i);
    return p == e.end() ? QStringLiteral("<unset>") : p->second;
}

// The entries at the indices given hold the texts given.
void expectEntries(const std::map<int, QString>& e, std::initializer_list<std::pair<int, const char*>> expected) {
    for (const auto& [i, text] : expected) EXPECT_EQ(at(e, i), QString::fromUtf8(text)) << "index " << i;
}

// The taxpayer lives in a commune stored under its short spelling, so the pages can show the full
// name only if they go through the same replacement that comunaImpresa makes.
class ControlPages : public printtest::TaxpayerPrintTest {
protected:
    std::vector<std::pair<QString, QString>> cambios() const override {
        return {{"--comuna", "SN P DE ATACAMA"}, {"--region", "2"}};
    }
};

// Having 69 distinct indices with 0 the lowest and 68 the highest leaves no room for a gap. The
// list is filled twice: with nothing stored, when each code prints 0, and again after a negative
// and a positive amount are stored.
TEST_F(ControlPages, TheFrontPageFirstListCarriesOneCodeAnEntry) {
    RecordingReportControl c;
    print::CargaParametrosAnverso1(c);
    auto e = entries(c);
    ASSERT_EQ(e.size(), 69u);
    EXPECT_EQ(e.begin()->first, 0);
    EXPECT_EQ(e.rbegin()->first, 68);
    EXPECT_EQ(at(e, 0), "C_1024;0");
    EXPECT_EQ(at(e, 68), "C_304;0");
    for (const auto& [i, t] : e) EXPECT_TRUE(t.endsWith(";0")) << t.toStdString();
    // A negative amount prints in parentheses instead of with a sign, and dots part the thousands:
    // -1234 gives "(1.234)" and 1234567 gives "1.234.567".
    ASSERT_TRUE(GuardarCodigo(1024, 1, -1234));
    ASSERT_TRUE(GuardarCodigo(304, 1, 1234567));
    // A fresh control is needed, since a recording control keeps its calls and a second fill of
    // the same one would report every index as set twice.
    RecordingReportControl d;
    print::CargaParametrosAnverso1(d);
    e = entries(d);
    EXPECT_EQ(at(e, 0), "C_1024;(1.234)");
    EXPECT_EQ(at(e, 68), "C_304;1.234.567");
    // This compares the recorded call whole, including the ";true" tail that entries() cuts off,
    // and shows that index 0 is the first thing set.
    EXPECT_EQ(d.calls().front(), "81(0) = C_1024;(1.234);true");
}

// The filler reloads the header halfway through its work. The surname is taken before the reload
// and prints as "Abierto"; the street is taken after it and prints as "Calle Uno", not "Antes".
// Moving the reload would change one of the two.
TEST_F(ControlPages, TheFrontPageSecondListIdentifiesTheTaxpayer) {
    // Held before the reload: the names as the taxpayer was opened.
    gApellidoPaterno = "Abierto";
    gCalle = "Antes";
    // The region's name is made 25 characters long on purpose: it prints as "2 Región de
    // Antofaga", cut at twenty.
    testsupport::execSql(printtest::adminDb(f22), "UPDATE ADM_REGION2019 SET REG_NOMBRE = ? WHERE ID_REGION = 3",
                         {"2 Región de Antofagasta x"});
    RecordingReportControl c;
    print::CargaParametrosAnverso2(c);
    auto e = entries(c);
    // The list spans indices 69 to 201, which is 133, but only one of the four groups of three
    // account marks is set. That leaves 9 indices untouched: 133 - 9 = 124.
    EXPECT_EQ(e.size(), 124u);
    EXPECT_EQ(e.begin()->first, 69);
    expectEntries(e, {
        {69, "C_18;0"},
        {164, "C_1136;0"},
        {165, "C_03;12.345.678-5"},
        {166, "C_01;Abierto"},
        {169, "C_301;"},
        {170, "C_306;"},
        {172, "C_780_1;"},
        {186, "C_06_1;Calle Uno"},
        {190, "C_08;SAN PEDRO DE ATACAMA          "},
        {192, "C_53;2 Región de Antofaga"},
        {195, "C_14;692000"},
        {201, "C_1125;0"},
    });
    EXPECT_EQ(gApellidoPaterno, "Pérez");  // the reload stays
}

// The refund bank, account number and account type, on both pages.
TEST_F(ControlPages, RefundDataOnBothPages) {
    // The first three texts are what gets stored, the next two what has to print. An empty text is
    // stored as empty, which is a different case from nullptr. The type is trimmed but its case
    // counts: " R " marks group 3, while "c" matches no group at all.
    struct Case {
        const char* name;
        const char *banco, *cuenta, *tipo;  // nullptr: never stored
        const char *b301, *c306;
        int grupo;  // 0 none, 1 A, 2 C, 3 V or R; -1 no marks set
        int marca;  // 1..3, 0 none
    } cases[] = {
        {"nothing stored", nullptr, nullptr, nullptr, "", "", 0, 0},
        {"no bank chosen", "<Ninguno>", " 0 ", "", "", "", 0, 0},
        {"a bank with blanks", " bancoestado ", " 123-45 ", "A", "BANCOESTADO", "123-45", 1, 3},
        {"a blank before the <", " <Ninguno>", "0", "C", "", "", 2, 1},
        {"a bank the list lacks", "Banco", "9", "C", "", "9", 2, 1},
        {"sight account", "BCI", "9", "V", "BCI", "9", 3, 2},
        {"RUT account", "BCI", "9", " R ", "BCI", "9", 3, 2},
        {"lower case c", "BCI", "9", "c", "BCI", "9", -1, 0},
        {"zero type", "BCI", "9", "0", "BCI", "9", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The rows of the case before are removed first; otherwise a nullptr in this one would
        // read the values left behind.
        testsupport::execSql(f22.f22Path(), "DELETE FROM Tablacodigo WHERE Cod IN ('301', '306', 'TipoCuenta')");
        if (k.banco) {
            ASSERT_TRUE(GuardarCodigoTexto("301", 2, k.banco));
        }
        if (k.cuenta) {
            ASSERT_TRUE(GuardarCodigoTexto("306", 2, k.cuenta));
        }
        if (k.tipo) {
            ASSERT_TRUE(GuardarCodigoTexto("TipoCuenta", 2, k.tipo));
        }
        RecordingReportControl front, back;
        print::CargaParametrosAnverso2(front);
        print::CargaParametrosReverso3(back);
        const auto f = entries(front), b = entries(back);
        EXPECT_EQ(at(f, 169), QString("C_301;") + k.b301);
        EXPECT_EQ(at(b, 217), QString("C_301;") + k.b301);
        EXPECT_EQ(at(f, 170), QString("C_306;") + k.c306);
        EXPECT_EQ(at(b, 218), QString("C_306;") + k.c306);
        // The twelve marks lie in four groups of three that share the names C_780_1 to C_780_3,
        // and at most one group is set. For type "C" the group is 2 and the mark 1: the front sets
        // 172 + 3 * 2 = 178 to "C_780_1;X" and 179 and 180 to empty, and the back does the same
        // from 226. The other nine indices stay unset.
        for (int g = 0; g < 4; ++g) {
            for (int m = 1; m <= 3; ++m) {
                const QString expected = g != k.grupo ? "<unset>"
                                                      : QString("C_780_%1;%2").arg(m).arg(m == k.marca ? "X" : "");
                EXPECT_EQ(at(f, 172 + 3 * g + m - 1), expected) << "front group " << g;
                EXPECT_EQ(at(b, 220 + 3 * g + m - 1), expected) << "back group " << g;
            }
        }
        // With no group set all twelve mark indices are missing, not nine, so each page has three
        // entries fewer: 133 - 12 = 121 on the front and 37 - 12 = 25 on the back.
        EXPECT_EQ(f.size(), k.grupo < 0 ? 121u : 124u);
        EXPECT_EQ(b.size(), k.grupo < 0 ? 25u : 28u);
    }
}

// Codes 95 and 786 are tick boxes: a stored 1 prints "X", while a stored 2 and a code never stored
// both print empty. The amounts that follow use the number format of the front page, so -20 prints
// "(20)".
TEST_F(ControlPages, TheBackPageListsTakeEveryIndexOnce) {
    ASSERT_TRUE(GuardarCodigo(95, 1, 1));
    ASSERT_TRUE(GuardarCodigo(786, 1, 2));
    ASSERT_TRUE(GuardarCodigo(545, 1, 1500));
    ASSERT_TRUE(GuardarCodigo(856, 1, -20));
    // Each RUT is spread over nine boxes, one character in each. Dots and the hyphen are dropped
    // but a blank inside keeps its box, so "1 2.3-4" fills five boxes with "1", " ", "2", "3" and
    // "4". Boxes beyond the end are set to empty, not left out.
    struct Case {
        const char *contador, *representante;
        const char* c650;  // the nine characters, "." for empty
        const char* c903;
    } cases[] = {
        {"7.654.321-K", "09.876.543-2", "7654321K.", "098765432"},
        {"", "", ".........", "........."},
        {"1 2.3-4", "", "1 234.....", "........."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.contador);
        gRutContador = k.contador;
        gRutRepresentante = k.representante;
        // Both fillers write to one control, as in a page run, so an index used by the two would
        // be reported by entries(). Together they cover 0 to 196 without a gap.
        RecordingReportControl c;
        print::CargaParametrosReverso1(c);
        print::CargaParametrosReverso2(c);
        const auto e = entries(c);
        ASSERT_EQ(e.size(), 197u);
        EXPECT_EQ(e.rbegin()->first, 196);
        expectEntries(e, {
            {0, "C_95;X"},
            {1, "C_786;"},
            {2, "C_787;"},
            {15, "C_545;1.500"},
            {16, "C_856;(20)"},
            {17, "C_547;0"},
            {29, "C_619;0"},
            {30, "C_1055;0"},
            {110, "C_898;0"},
            {196, "C_1121;0"},
        });
        QString c650, c903;
        // The accountant's boxes start at 169 and the representative's at 178. A name such as
        // "650_01;" takes seven characters, so what follows from position 7 is the box's single
        // character, or nothing, shown here as ".".
        for (int k9 = 0; k9 < 9; ++k9) {
            const QString a = at(e, 169 + k9), b = at(e, 178 + k9);
            EXPECT_TRUE(a.startsWith(QString("650_0%1;").arg(k9 + 1))) << a.toStdString();
            EXPECT_TRUE(b.startsWith(QString("903_0%1;").arg(k9 + 1))) << b.toStdString();
            c650 += a.mid(7).isEmpty() ? "." : a.mid(7);
            c903 += b.mid(7).isEmpty() ? "." : b.mid(7);
        }
        // Only nine characters of the table's text are compared, one for each box.
        EXPECT_EQ(c650, QString(k.c650).left(9));
        EXPECT_EQ(c903, k.c903);
    }
    // The two RUTs are globals and would otherwise reach the tests that run after this one.
    gRutContador.clear();
    gRutRepresentante.clear();
}

// The back page sets its identification from 197 to 233, again with nine mark indices left out.
// The street shows that the header is reloaded before it is printed: "Antes" never reaches the
// page.
TEST_F(ControlPages, TheBackPageIdentificationAfterTheReload) {
    gCalle = "Antes";
    ASSERT_TRUE(GuardarCodigo(91, 1, 5000));
    RecordingReportControl c;
    print::CargaParametrosReverso3(c);
    const auto e = entries(c);
    EXPECT_EQ(e.begin()->first, 197);
    EXPECT_EQ(e.rbegin()->first, 233);
    expectEntries(e, {
        {197, "C_03;12.345.678-5"},
        {198, "C_01;Pérez"},
        {201, "C_06_1;Calle Uno"},
        {205, "C_08;SAN PEDRO DE ATACAMA          "},
        {206, "C_53;2 Antofagasta"},
        {216, "C_91;5.000"},
        {232, "C_85;0"},
    });
    // Without the taxpayer's row the header clears; the RUT stays.
    testsupport::execSql(printtest::adminDb(f22), "DELETE FROM ADM_NCONTRIB");
    // With no row to reload from, the commune prints as an empty text and not as thirty blanks,
    // the same difference comunaImpresa makes for an id of 0.
    RecordingReportControl d;
    print::CargaParametrosReverso3(d);
    const auto f = entries(d);
    expectEntries(f, {
        {197, "C_03;12.345.678-5"},
        {201, "C_06_1;"},
        {205, "C_08;"},
    });
}

// A short spelling is replaced only when the whole name matches, so one trailing blank is enough
// to keep "SN P DE ATACAMA " as it stands. Leading blanks are dropped, then the name is padded or
// cut to exactly thirty characters. An id of 0 or less gives an empty text whatever the name,
// while a valid id with an empty name gives thirty blanks.
TEST(PrintedCommune, ShortSpellingsReplacedAndThirtyCharacters) {
    struct Case {
        int id;
        const char *nombre, *impreso;
    } cases[] = {
        {5, "SN P DE ATACAMA", "SAN PEDRO DE ATACAMA          "},
        {5, "SN P DE ATACAMA ", "SN P DE ATACAMA               "},
        {5, "PUERTO NATALES", "NATALES                       "},
        {5, "PUERTO NATALES ", "PUERTO NATALES                "},
        {5, "MARCHIHUE", "MARCHIGÜE                     "},
        {5, "SN GREG ÑIQUEN", "ÑIQUEN                        "},
        {0, "SANTIAGO", ""},
        {-1, "SANTIAGO", ""},
        {5, "  LA COMUNA CON UN NOMBRE DE 31 C", "LA COMUNA CON UN NOMBRE DE 31 "},
        {5, "", "                              "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(print::comunaImpresa(c.id, QString::fromUtf8(c.nombre)), QString::fromUtf8(c.impreso));
    }
}

// The page runs on the menu's Cry(0): settings in order, the menu loaded hidden and kept.
TEST_F(ControlPages, ThePageRunsSetTheControlInOrder) {
    QDir().mkpath(f22.env.root() + "/PAR");
    // The layouts are copied into the test's own folder because the front one is deleted further
    // down. QFile::copy refuses to overwrite, so the assertion also fails if a copy is already
    // there.
    for (const char* f : {"F22_Anverso_2021.rpt", "F22_Reverso_2021.rpt"})
        ASSERT_TRUE(QFile::copy(QString(QNF22_SOURCE_DIR "/install/PAR/") + f, f22.env.root() + "/PAR/" + f));
    // setCurrent hands back the printer it replaces; it is kept so that the last line can restore
    // it.
    auto previous = platform::printing::setCurrent(
        std::make_unique<platform::printing::PdfPrinter>(f22.env.tempPath("anverso.pdf")));
    auto& menu = print::PrtMenu::instancia();
    EXPECT_FALSE(menu.Loaded());
    // The menu owns the control from ponerCry on. The bare pointer is only for reading what was
    // recorded and must not be deleted here.
    auto* c = new RecordingReportControl;
    menu.ponerCry(0, std::unique_ptr<platform::reports::ReportControl>(c));
    ASSERT_TRUE(GuardarCodigo(1024, 1, 987654));
    print::ImprimeAnversoF22();
    EXPECT_TRUE(menu.Loaded());
    EXPECT_FALSE(menu.isVisible());
    QStringList calls = c->calls();
    const QString layout = platform::files::programFolder() + "\\..\\PAR\\F22_Anverso_2021.rpt";
    // The order is part of the contract: three settings, then the entries, then three more, with
    // 17 last because that is the step that prints.
    EXPECT_EQ(calls.mid(0, 3), QStringList({"112", "125 = true", "3 = " + layout}));
    EXPECT_EQ(calls.mid(calls.size() - 3), QStringList({"67 = 2", "120 = true", "17 = 1"}));
    const auto e = entries(*c);
    // The count proves that nothing except entries is set between the first three settings and the
    // last three.
    EXPECT_EQ(calls.size(), 3 + int(e.size()) + 3);
    EXPECT_EQ(e.begin()->first, 0);
    EXPECT_EQ(e.rbegin()->first, 201);
    EXPECT_EQ(c->renders(), 1);
    EXPECT_TRUE(c->errorString().isEmpty()) << c->errorString().toStdString();
    // The front page on paper: one legal page with its values.
    const QString pdf = f22.env.tempPath("anverso.pdf");
    EXPECT_EQ(testsupport::pdfPages(pdf), 1);
    // In points of 1/72 inch this is 8.5 by 14 inches, the legal size.
    EXPECT_EQ(testsupport::pdfPageSize(pdf), "612 x 1008");
    const QString text = testsupport::pdfText(pdf);
    EXPECT_TRUE(text.contains("987.654"));
    EXPECT_TRUE(text.contains("12.345.678-5"));
    EXPECT_TRUE(text.contains("SAN PEDRO DE ATACAMA"));
    QDir().mkpath(kOutput);
    ASSERT_TRUE(testsupport::pdfPageToPng(pdf, 1, kOutput + "/f22_anverso_control.png"));
    EXPECT_TRUE(testsupport::hasInk(kOutput + "/f22_anverso_control.png"));

    // The back page on the same control: the earlier entries cleared, no 120.
    platform::printing::setCurrent(std::make_unique<platform::printing::PdfPrinter>(f22.env.tempPath("reverso.pdf")));
    // The control goes on recording over all the runs, so the back page's calls are those after
    // this position.
    const int before = c->calls().size();
    print::ImprimeReversoF22();
    calls = c->calls().mid(before);
    EXPECT_EQ(calls.first(), "112");
    EXPECT_EQ(calls.mid(calls.size() - 2), QStringList({"67 = 2", "17 = 1"}));
    EXPECT_FALSE(calls.contains("120 = true"));
    EXPECT_EQ(testsupport::pdfPages(f22.env.tempPath("reverso.pdf")), 1);
    // A code that only the front page sets has no value any more, which shows that the back page
    // did not inherit the front page's entries.
    EXPECT_TRUE(c->value("C_1024") == std::nullopt);
    EXPECT_EQ(c->value("C_03"), "12.345.678-5");

    // A layout that is missing fails at the last step with the control's description.
    QFile::remove(f22.env.root() + "/PAR/F22_Anverso_2021.rpt");
    // The description is needed, not just the type of the error, hence the catch. A run that
    // returns normally is reported without ending the test, so the printer is still restored.
    try {
        print::ImprimeAnversoF22();
        ADD_FAILURE() << "no error";
    } catch (const platform::basic::RuntimeError& err) {
        EXPECT_TRUE(err.description().contains("F22_Anverso_2021.rpt")) << err.what();
    }
    EXPECT_EQ(c->value("C_1024"), "987.654");  // what was set stays
    platform::printing::setCurrent(std::move(previous));
}

// The shipped layouts declare exactly the names the fillers set, on one legal page each.
TEST(ControlLayouts, TheShippedPagesDeclareTheirFillersNames) {
    struct Case {
        const char* file;
        QStringList names;
    } cases[] = {
        {"F22_Anverso_2021.rpt", print::nombresAnversoControl()},
        {"F22_Reverso_2021.rpt", print::nombresReversoControl()},
    };
    EXPECT_EQ(cases[0].names.size(), 193);
    EXPECT_EQ(cases[1].names.size(), 225);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform::reports::Layout layout;
        QString error;
        ASSERT_TRUE(platform::reports::readLayout(QString(QNF22_SOURCE_DIR "/install/PAR/") + c.file, layout, &error))
            << error.toStdString();
        QStringList declared = layout.parameters(), expected = c.names;
        // removeDuplicates returns how many names it took out, so 0 means that the list had no
        // repeats. Both lists are then sorted because only the set of names matters, not its
        // order.
        EXPECT_EQ(expected.removeDuplicates(), 0);
        declared.sort();
        expected.sort();
        EXPECT_EQ(declared, expected);
        EXPECT_EQ(layout.page.paper, 5);
        // A section that starts a new page would spread the form over more than one sheet.
        int pages = 0;
        for (const auto& s : layout.sections) pages += s.newPage ? 1 : 0;
        EXPECT_EQ(pages, 0);
    }
}

}  // namespace pages_test

namespace pages_test {

// The launchers: the front page prints only for the draft (5), the back page for any kind; with the
// data-only flag neither prints, and the front one reloads the header either way.
TEST_F(ControlPages, TheLaunchersPrintOnlyWhatTheirKindAsks) {
    QDir().mkpath(f22.env.root() + "/PAR");
    for (const char* f : {"F22_Anverso_2021.rpt", "F22_Reverso_2021.rpt"})
        ASSERT_TRUE(QFile::copy(QString(QNF22_SOURCE_DIR "/install/PAR/") + f, f22.env.root() + "/PAR/" + f));
    auto previous = platform::printing::setCurrent(
        std::make_unique<platform::printing::PdfPrinter>(f22.env.tempPath("pagina.pdf")));
    auto* c = new RecordingReportControl;
    print::PrtMenu::instancia().ponerCry(0, std::unique_ptr<platform::reports::ReportControl>(c));
    struct Case {
        bool anverso;
        int tipo;
        bool soloDatos;
        int renders;
    } cases[] = {
        {true, 1, false, 0}, {true, 3, false, 0}, {true, 5, true, 0},  {true, 5, false, 1},
        {false, 2, true, 0}, {false, 2, false, 1}, {false, 4, false, 1}, {false, 0, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(k.anverso ? "front" : "back").arg(k.tipo).arg(k.soloDatos).toStdString());
        gCalle = "Antes";
        // The count of renders grows over all the cases, so each one is judged by the difference.
        const int before = c->renders();
        if (k.anverso)
            print::LanzaAnversoF22(k.tipo, k.soloDatos);
        else
            print::LanzaReversoF22(k.tipo, k.soloDatos);
        EXPECT_EQ(c->renders() - before, k.renders);
        // The condition reads as (front or printed) and then chooses the street, since || binds
        // tighter than the question mark.
        EXPECT_EQ(gCalle, k.anverso || k.renders ? "Calle Uno" : "Antes");
    }
    platform::printing::setCurrent(std::move(previous));
}

}  // namespace pages_test
