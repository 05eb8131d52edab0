// The HTML copy: the items of every key, the template copy with its placeholders replaced, the shipped
// template, and the account type as the copy shows it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/basic/Ansi.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "print/FRM22.h"
#include "print/ImpVrdAr.h"
#include "print/PrintFixture.h"
#include "print/hkprt.h"
#include "support/FailingDisk.h"
#include "support/Printers.h"

namespace html_test {

using printtest::PrintTest;

// Follows the HTML copy from its items to the written file. FRM22::LlenarForm fills the shared
// collection from the stored codes and the globals, and GeneraPlano copies a template line by
// line, putting the items in place of their placeholders. One list of keys in the test data ties
// the two together: the collection must hold those keys in that order, and the shipped template
// must hold each of them once. The last test goes the whole way through ImprimeF22 and reads
// single cells of the result. Since the collection holds values and not references, LlenarForm
// must run again after any change to a code or global.
const QString kTemplate = QStringLiteral(QNF22_SOURCE_DIR "/install/PAR/f222022.htm");

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. If the file does not
// open, the list is empty and the callers' comparisons fail.
QStringList itemList() {
    QFile f(QStringLiteral(QNF22_SOURCE_DIR "/tests/support/ItemsHtmlF22.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class HtmlCopy : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        gAnioComercial = 2021;
        QDir().mkpath(f22.env.root() + "/BIN");
    }
    // A collection with a few items, as GeneraPlano sees it.
    void items() {
        // Add takes the value first and the key second, and throws if the key is already held.
        print::FRM22& f = print::gFRM22();
        f.Add("12.345.678-5", "RUT");
        f.Add("1.000", "104");
        // An item with an empty value is not the same as no item: the first prints as &nbsp, the
        // second leaves its placeholder in the text.
        f.Add("", "105");
        f.Add("X", "tipo1");
    }
    QString path(const QString& name) const { return f22.env.tempPath(name); }
    // The literals here are Unicode, while templates and copies are in Windows-1252, where ñ is
    // one byte.
    static QByteArray cp(const QString& s) { return platform::basic::toWindows1252(s); }
};

// A line is searched for the key exactly as it was added. Once it is found, the replacement
// ignores case: "$RUT$ y $rut$" changes in both places, while a line with only "$rut$" stays as it
// is.
TEST_F(HtmlCopy, TheTemplateCopyReplacesEachPlaceholderWrittenAsTheKey) {
    items();
    struct Case {
        const char* name;
        // Lines end at CR or CRLF and are written with CRLF, so "a\rb\r\r" becomes three lines,
        // the last one empty. A lone LF does not end a line and passes through unchanged. A last
        // line without an end gains one, but an empty template gives an empty file.
        QByteArray in, out;
    } cases[] = {
        {"a placeholder twice", "a $104$ b $104$\r\n", "a 1.000 b 1.000\r\n"},
        {"upper and lower case in one line", "$RUT$ y $rut$\r\n", "12.345.678-5 y 12.345.678-5\r\n"},
        {"lower case only", "$rut$ $Rut$\r\n", "$rut$ $Rut$\r\n"},
        {"a key without item", "<td>$999$</td>\r\n", "<td>$999$</td>\r\n"},
        {"an empty item", "<td>$105$</td>", "<td>&nbsp</td>\r\n"},
        {"no placeholders", "<p>hola</p>\r\n<p>chao</p>\r\n", "<p>hola</p>\r\n<p>chao</p>\r\n"},
        {"no final line end", "a\r\nb", "a\r\nb\r\n"},
        {"LF-only lines", "x $104$\ny $105$\nz\r\n", "x 1.000\ny &nbsp\nz\r\n"},
        {"CR-only lines", "a\rb\r\r", "a\r\nb\r\n\r\n"},
        {"Windows-1252 text", cp("Año $tipo1$ Ñuñoa\r\n"), cp("Año X Ñuñoa\r\n")},
        {"an empty template", "", ""},
        {"a dollar that is no placeholder", "$ 104$ $$104$$\r\n", "$ 104$ $1.000$\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::writeFile(path("plantilla.htm"), c.in));
        // The output of the previous case must not stand in for one that this case failed to
        // write.
        QFile::remove(path("salida.htm"));
        EXPECT_TRUE(print::gFRM22().GeneraPlano(path("plantilla.htm"), path("salida.htm")));
        EXPECT_EQ(testsupport::readFile(path("salida.htm")), c.out);
    }
    EXPECT_TRUE(f22.services.messages().empty());
}

TEST_F(HtmlCopy, FailuresAnswerFalseAndOnlyTheOutputsAreReported) {
    items();
    ASSERT_TRUE(testsupport::writeFile(path("plantilla.htm"), "$104$\r\n"));
    // A missing template: false, nothing written, nothing said.
    EXPECT_FALSE(print::gFRM22().GeneraPlano(path("no_existe.htm"), path("salida.htm")));
    EXPECT_FALSE(QFile::exists(path("salida.htm")));
    EXPECT_TRUE(f22.services.messages().empty());
    // An output in a folder that does not exist: its path in a critical box.
    const QString missing = path("no_hay/salida.htm");
    // The box is expected before the call, as it is answered while GeneraPlano is still running.
    f22.services.expectMessage(platform::vbOK, missing);
    EXPECT_FALSE(print::gFRM22().GeneraPlano(path("plantilla.htm"), missing));
    ASSERT_EQ(f22.services.messages().size(), 1u);
    EXPECT_EQ(f22.services.messages()[0].icon(), platform::vbCritical);
    // A template that opens but cannot be read: reported, the earlier output kept.
    ASSERT_TRUE(testsupport::writeFile(path("salida.htm"), "antes"));
    f22.services.expectMessage(platform::vbOK, path("salida.htm"));
    // On Linux this file opens for reading, but a read at its start fails because nothing is
    // mapped at address 0. That separates a read error from a template that is missing, which is
    // passed over in silence. The message names the output, not the template.
    EXPECT_FALSE(print::gFRM22().GeneraPlano("/proc/self/mem", path("salida.htm")));
    EXPECT_EQ(testsupport::readFile(path("salida.htm")), "antes");
    // A write that fails on the way: reported with why, the earlier output kept.
    QByteArray large;
    // Each line has 25 bytes, and "1.000" is as long as "$104$", so the copy would take 50,000
    // bytes and pass the limit of 4096 well before its end.
    for (int i = 0; i < 2000; ++i) large += "<tr><td>$104$</td></tr>\r\n";
    ASSERT_TRUE(testsupport::writeFile(path("plantilla.htm"), large));
    const QString r = testsupport::inChildWithFileLimit(4096, [&] {
        // The answers are set inside the function because it runs in the child, and the outcome
        // comes back as text for the same reason.
        f22.services.answerAllMessages(platform::vbOK);
        const bool ok = print::gFRM22().GeneraPlano(path("plantilla.htm"), path("salida.htm"));
        const auto& m = f22.services.messages();
        return QString("%1|%2").arg(ok).arg(m.empty() ? QString() : m.back().text);
    });
    // Only the path and the line break are fixed; the reason after them is left open.
    EXPECT_TRUE(r.startsWith("0|" + path("salida.htm") + "\n")) << r.toStdString();
    EXPECT_EQ(testsupport::readFile(path("salida.htm")), "antes");
}

TEST_F(HtmlCopy, ItemsOfEveryKeyFromTheCodeStoreAndTheHeader) {
    gRutCarpeta = "12345678";
    gCalle = "Moneda";
    gCodigoRegion = "13";
    gRutContador = "7.654.321-K";
    // Surname and given name are separate globals that the copy joins into one item, "Rojas Ana".
    gPaternoRepresentante = "Rojas";
    gNombreRepresentante = "Ana";
    // Only the first pair spells out its type; the others are converted to it, so whole amounts
    // such as 2500 are stored as double.
    for (auto [codigo, valor] : {std::pair{109, 1500.0}, {170, 2500}, {158, 3500}, {150, 100}, {750, 200},
                                 {824, -1234}, {95, 1}, {786, 2}, {203, 7}, {600, 42}})
        ASSERT_TRUE(GuardarCodigo(codigo, 1, valor));
    // "<Ninguno>" and a zero between spaces both mean that nothing was chosen, and the copy shows
    // them as empty.
    ASSERT_TRUE(GuardarCodigoTexto("301", 2, "<Ninguno>"));
    ASSERT_TRUE(GuardarCodigoTexto("306", 2, " 0 "));
    print::FRM22& f = print::gFRM22();
    f.LlenarForm();
    // The second call shows that filling starts from an empty collection; otherwise the first
    // repeated key would throw.
    f.LlenarForm();
    ASSERT_EQ(f.Count(), 363);
    QStringList keys;
    for (const auto& i : f.items()) keys << i->Numero();
    // Compared without sorting, so the order in which LlenarForm adds the keys is part of the
    // check.
    EXPECT_EQ(keys, itemList());
    EXPECT_EQ(keys, print::clavesHtmlF22());
    // Amounts get a point for thousands and brackets when negative: 1500 gives "1.500" and -1234
    // gives "(1.234)". Code 95 shows "X" for its stored 1. A code without an amount, like 104, is
    // empty, but 91 shows "0".
    struct Case {
        const char* key;
        const char* valor;
    } person[] = {
        {"109", "1.500"},   {"170", "2.500"}, {"158", "3.500"}, {"150", "100"},  {"750", "200"},
        {"824", "(1.234)"}, {"825", ""},      {"91", "0"},      {"95", "X"},     {"786", ""},
        {"203", "7"},       {"600", "42"},    {"104", ""},      {"312", "319"},  {"831", ""},
        {"FECHA", ""},      {"D_POSTAL", ""}, {"COMUNA_POSTAL", ""},               {"301", ""},
        {"306", ""},        {"RUT", "12.345.678-5"},            {"CALLE", "Moneda"},
        {"REGION", "13"},   {"RUT_CONTADOR", "7.654.321-K"},    {"REPRESENTANTE", "Rojas Ana"},
        {"tipo1", ""},      {"780", ""},
    };
    for (const Case& c : person) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(f.Item(c.key).Valor(), c.valor);
    }
    // A legal entity, without and with transparency; 91 and 824 with values of their own.
    ASSERT_TRUE(GuardarCodigo(91, 1, 5000));
    // A stored 0 shows as empty here, not as "0".
    ASSERT_TRUE(GuardarCodigo(824, 1, 0));
    gRutCarpeta = "76543210";
    gRegimenTransparente = 0;
    f.LlenarForm();
    // The amount is still stored from the first part; with this RUT the copy leaves 109 and 170
    // blank, while 158 goes blank only once transparency is on.
    EXPECT_EQ(f.Item("109").Valor(), "");
    EXPECT_EQ(f.Item("170").Valor(), "");
    EXPECT_EQ(f.Item("158").Valor(), "3.500");
    EXPECT_EQ(f.Item("91").Valor(), "5.000");
    EXPECT_EQ(f.Item("824").Valor(), "");
    // -1 is True in Visual Basic, the value this flag holds when it is set.
    gRegimenTransparente = -1;
    f.LlenarForm();
    EXPECT_EQ(f.Item("158").Valor(), "");
    EXPECT_EQ(f.Count(), 363);
    // The collection already has a "104" from LlenarForm, and a repeated key is refused, not
    // overwritten.
    EXPECT_THROW(f.Add("x", "104"), platform::basic::RuntimeError);
    gRegimenTransparente = 0;
    // These globals outlive the test, so they are cleared for those that follow.
    for (QString* s : {&gCalle, &gCodigoRegion, &gRutContador, &gPaternoRepresentante, &gNombreRepresentante})
        s->clear();
}

// Line 51 (18 to 20) of another regime than the taxpayer's is kept but not filed: the copy leaves it
// blank, as a code without amount.
TEST_F(HtmlCopy, Line51ShowsOnlyUnderItsRegime) {
    // The three amounts are stored once and not changed again; what the cases show depends on the
    // regime alone.
    ASSERT_TRUE(GuardarCodigo(18, 1, 1000000));
    ASSERT_TRUE(GuardarCodigo(19, 1, 1000));
    ASSERT_TRUE(GuardarCodigo(20, 1, 100000));
    struct Case {
        int regimen;
        const char* c18;
        const char* c19;
        const char* c20;
    } cases[] = {{2, "1.000.000", "1.000", "100.000"}, {1, "", "", ""}, {7, "", "", ""}, {0, "", "", ""}};
    print::FRM22& f = print::gFRM22();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        // Regime 2 shows the amounts; 1, 7 and 0 leave all three blank.
        gTipoRegimen = c.regimen;
        f.LlenarForm();
        EXPECT_EQ(f.Item("18").Valor(), c.c18);
        EXPECT_EQ(f.Item("19").Valor(), c.c19);
        EXPECT_EQ(f.Item("20").Valor(), c.c20);
    }
    gTipoRegimen = 0;
}

TEST(HtmlTemplate, TheShippedTemplateHoldsEachItemOnceInWindows1252WithCrLf) {
    const QByteArray bytes = testsupport::readFile(kTemplate);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // If every LF belongs to a CRLF, and below every CR as well, then no line end of another kind
    // is left. GeneraPlano would treat a lone LF as part of the line.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    const QString text = platform::basic::fromWindows1252(bytes);
    // Decoding and encoding again must give the same bytes, so no character is lost on the way.
    EXPECT_EQ(platform::basic::toWindows1252(text), bytes);
    EXPECT_TRUE(text.contains("Año Tributario 2022"));
    EXPECT_TRUE(bytes.contains("A\xF1o"));  // one byte for the ñ
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("\\$([A-Za-z0-9_]+)\\$"));
    for (auto m = placeholder.globalMatch(text); m.hasNext();) found << m.next().captured(1);
    QStringList expected = itemList();
    ASSERT_EQ(expected.size(), 363);
    // The template may hold its placeholders in any order, so both lists are sorted. They are
    // lists and not sets, so a placeholder that appears twice makes them differ.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
    // A front-page code carries its line's caption as its page window shows it, the result lines too.
    for (const auto& [line, key] : {std::pair{"1  Retiros o remesas", "104"},
                                    {"15  Impuesto Territorial pagado en el año 2021", "166"},
                                    {"20  Ahorro previsional voluntario", "765"},
                                    {"87  RESULTADO LIQUIDACIÓN", "305"},
                                    {"88  SALDO A FAVOR", "85"},
                                    {"90  DEVOLUCION SOLICITADA", "87"},
                                    {"91  Impuesto Adeudado", "90"},
                                    {"93  TOTAL A PAGAR (códigos 90 + 39)", "91"}}) {
        // Matches within one line of the template, so caption and placeholder must share a row.
        // The caption is escaped because some contain "(" and "+", which mean something else in a
        // pattern.
        const QString pattern = QStringLiteral("Línea %1[^\\n]*\\$%2\\$")
                                    .arg(QRegularExpression::escape(QString::fromUtf8(line)), key);
        EXPECT_TRUE(text.contains(QRegularExpression(pattern))) << line;
    }
}

// The value cell of each key's row in a written copy: the template's line of "$key$" read in the copy.
QString cell(const QByteArray& copy, const QString& key) {
    // Relies on the copy having the same lines as the template, so line i of one answers for line
    // i of the other. That holds while the template has only CRLF ends and no value brings in a
    // line break.
    const QList<QByteArray> tl = testsupport::readFile(kTemplate).split('\n');
    const QList<QByteArray> cl = copy.split('\n');
    for (qsizetype i = 0; i < tl.size() && i < cl.size(); ++i) {
        // The key is looked for in the template because in the copy its value has taken its place.
        if (!tl[i].contains(("$" + key + "$").toLatin1())) continue;
        const QString line = platform::basic::fromWindows1252(cl[i]);
        static const QRegularExpression v(QStringLiteral("<td class=\"v\">(.*)</td>"));
        return v.match(line).captured(1);
    }
    // Tells a key that has no row apart from a row whose cell is not found, which gives an empty
    // string.
    return "<none>";
}

// C marks the first type, V and R the second, A the third, and code 780 carries the same number.
// Case and outer spaces do not matter: "v" counts as V and " c " as C. Another letter, an empty
// text or no entry leaves all four cells blank.
TEST_F(HtmlCopy, TheAccountLetterMarksItsTypeInTheCopy) {
    printtest::agregaContribuyente(f22);
    QDir().mkpath(f22.env.root() + "/PAR");
    ASSERT_TRUE(QFile::copy(kTemplate, f22.env.root() + "/PAR/f222022.htm"));
    struct Case {
        const char* letra;  // nullptr: never stored
        const char *tipo1, *tipo2, *tipo3, *c780;
    } cases[] = {
        {"C", "X", "&nbsp", "&nbsp", "1"},       {"v", "&nbsp", "X", "&nbsp", "2"},
        {"R", "&nbsp", "X", "&nbsp", "2"},       {"A", "&nbsp", "&nbsp", "X", "3"},
        {"X", "&nbsp", "&nbsp", "&nbsp", "&nbsp"}, {"", "&nbsp", "&nbsp", "&nbsp", "&nbsp"},
        {" c ", "X", "&nbsp", "&nbsp", "1"},     {nullptr, "&nbsp", "&nbsp", "&nbsp", "&nbsp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letra ? c.letra : "(absent)");
        // Storing an empty text would still leave a row, so the case without one deletes it
        // straight from the database.
        if (c.letra)
            ASSERT_TRUE(GuardarCodigoTexto("TipoCuenta", 2, c.letra));
        else
            testsupport::execSql(f22.f22Path(), "DELETE FROM Tablacodigo WHERE Cod = 'TipoCuenta'");
        print::ImprimeF22("", print::kSalidaHtml);
        const QByteArray copy = testsupport::readFile(platform::files::nativePath(print::archivoHtmlF22()));
        // Stops here when there is no copy, since the cell checks would then only report missing
        // rows.
        ASSERT_FALSE(copy.isEmpty());
        EXPECT_EQ(cell(copy, "tipo1"), c.tipo1);
        EXPECT_EQ(cell(copy, "tipo2"), c.tipo2);
        EXPECT_EQ(cell(copy, "tipo3"), c.tipo3);
        EXPECT_EQ(cell(copy, "780"), c.c780);
    }
}

}  // namespace html_test
