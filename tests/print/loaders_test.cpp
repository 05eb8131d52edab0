// The values the print layouts get: the front page's walk, the box loaders' differences, and the front
// page on a report control.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <tuple>

#include "platform/forms/Controls.h"
#include "platform/reports/ReportControl.h"
#include "print/CargaParametros.h"
#include "print/ListasImpresion.h"
#include "print/PrintFixture.h"

namespace {

using printtest::PrintTest;

// Returns the first entry listed for a box, so a box with several parts is represented by its
// first one. The reference points into the list itself. An unknown number throws, which gtest
// reports as a failure of the calling test, so no caller goes on with a wrong part.
const print::ParteRecuadro& parte(int recuadro) {
    for (const auto& p : print::partesRecuadros())
        if (p.recuadro == recuadro) return p;
    throw std::out_of_range("recuadro");
}

class FrontPage : public PrintTest {};

// One walk over a layout that holds the telling names, with unknown names first and after NOMBRE.
TEST_F(FrontPage, EveryRowOfTheWalk) {
    // Code 104 is negative to bring out the parentheses. Codes 76 and 75 are both stored with
    // different amounts, and C_75 must print 76's 4.321, not its own 999. Code 1024 is a stored
    // zero, which prints "0" just as C_9999 does with nothing stored.
    ASSERT_TRUE(GuardarCodigo(104, 1, -1234567));
    ASSERT_TRUE(GuardarCodigo(76, 1, 4321));
    ASSERT_TRUE(GuardarCodigo(75, 1, 999));
    ASSERT_TRUE(GuardarCodigo(1024, 1, 0));
    // Padding and lower case are deliberate: the bank must come out as "BCI", and the account
    // number must lose its outer spaces but keep its leading zeros.
    ASSERT_TRUE(GuardarCodigoTexto("301", 2, " bci "));
    ASSERT_TRUE(GuardarCodigoTexto("306", 2, "  00123-4  "));
    ASSERT_TRUE(GuardarCodigoTexto("TipoCuenta", 2, "C"));
    // The order of the names is part of the test, because an unlisted name takes the value before
    // it. "Primero" stands first, has nothing to take and stays empty.
    auto rep = open({"Primero",      "NOMBRE",       "Nombre",       "RUT",     "AÑOT",    "Seccion_IMP1",
                     "Seccion_IMP2", "Seccion_IMP3", "Seccion_IMP4", "C_104",   "C_1024",  "C_9999",
                     "C_75",         "C_03_01",      "C_03_08",      "C_03_DV", "C_01",    "C_02",
                     "C_05",         "C_301",        "C_306",        "C_780_1", "C_780_2", "C_780_3",
                     "TotalPaginas", "TASAREAJUSTE"});
    platform::forms::ProgressBar barra;
    platform::forms::Label etiqueta;
    // Hidden beforehand, so that the last check proves the walk itself shows the label.
    etiqueta.setVisible(false);
    print::Seleccion sel{};
    // The selection counts from 0 and the layout from 1: entries 0 and 3 print as "1" in
    // Seccion_IMP1 and Seccion_IMP4, the others as "0".
    sel[0] = 1, sel[3] = 1;
    print::CargaParametrosImpresion2(*rep, sel, 5, &barra, &etiqueta);
    // Names and values are compared as one ordered list, so a missing, extra or moved row fails
    // too. The C_03 names take the RUT apart: 12.345.678-5 gives "1" for C_03_01, "8" for C_03_08
    // and "5" for C_03_DV.
    const std::vector<std::pair<QString, QString>> expected = {
        {"Primero", ""},
        {"NOMBRE", "Juan Pérez"},
        {"Nombre", "Juan Pérez"},  // not listed: the name
                                   // before it carries
        {"RUT", "12.345.678-5"},
        {"AÑOT", "2022"},
        {"Seccion_IMP1", "1"},
        {"Seccion_IMP2", "0"},
        {"Seccion_IMP3", "0"},
        {"Seccion_IMP4", "1"},
        {"C_104", "(1.234.567)"},
        {"C_1024", "0"},
        {"C_9999", "0"},
        {"C_75", "4.321"},
        {"C_03_01", "1"},
        {"C_03_08", "8"},
        {"C_03_DV", "5"},
        {"C_01", "Pérez"},
        {"C_02", "Soto"},
        {"C_05", "Juan"},
        {"C_301", "BCI"},
        {"C_306", "00123-4"},
        {"C_780_1", "X"},
        {"C_780_2", ""},
        {"C_780_3", ""},
        {"TotalPaginas", "5"},
        {"TASAREAJUSTE", "4,2 %"},
    };
    EXPECT_EQ(values(*rep), expected);
    // The walk sets the maximum itself and stops two short of it; it does not fill the bar.
    EXPECT_EQ(barra.Max(), 222);
    EXPECT_EQ(barra.Value(), 220);
    EXPECT_FALSE(etiqueta.isHidden());
}

// A return taxes one base under one regime: the IDPC line (base, credits, tax) of another regime than
// the taxpayer's is kept but not filed, and the printed return shows it as nothing stored, on the
// layout's walk as on the report control.
TEST_F(FrontPage, OnlyTheIdpcLineOfTheTaxpayersRegimePrints) {
    const std::pair<int, double> lineas[] = {{18, 1000000},   {19, 1000},   {20, 100000},
                                             {1109, 1000000}, {1111, 2000}, {1113, 270000},
                                             {1640, 1000000}, {1641, 3000}, {1642, 250000}};
    struct Case {
        int regimen;
        QList<int> impresos;
    };
    // Each regime is paired with the codes that may print. Under regime 0 none of the nine does.
    const Case cases[] = {{2, {18, 19, 20}}, {1, {1109, 1111, 1113}}, {7, {1640, 1641, 1642}}, {0, {}}};
    QStringList nombres;
    for (const auto& [cod, valor] : lineas) {
        // All nine amounts are stored once, before the cases, so only the regime can change what
        // prints.
        ASSERT_TRUE(GuardarCodigo(cod, 1, valor));
        nombres << QStringLiteral("C_%1").arg(cod);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        // The loaders take the regime from this global, so it has to be set before either of them
        // runs.
        gTipoRegimen = c.regimen;
        auto rep = open(nombres);
        print::CargaParametrosImpresion2(*rep, {}, 1, nullptr, nullptr);
        platform::reports::RecordingReportControl cry;
        QString error;
        ASSERT_TRUE(print::CargaParametrosImpresion(cry, {}, nullptr, &error)) << error.toStdString();
        for (const auto& [cod, valor] : lineas) {
            SCOPED_TRACE(cod);
            const QString nombre = QStringLiteral("C_%1").arg(cod);
            // Under regime 1, for example, code 1113 must print its 270000 formatted, while code
            // 20 prints "0" although 100000 is stored.
            const QString esperado = c.impresos.contains(cod) ? textoMonto(valor) : QStringLiteral("0");
            EXPECT_EQ(valueOf(*rep, nombre), esperado);
            EXPECT_EQ(cry.value(nombre), esperado);
        }
    }
    gTipoRegimen = 0;
}

// C marks the first box, V and R the second, A the third. Stored spaces are ignored but case is
// not: " C " marks the first box and "c" marks none.
TEST_F(FrontPage, AccountLetterBankAndRate) {
    struct Case {
        const char* letter;  // nullptr: no stored type (the first case)
        const char* marks;   // C_780_1, 2, 3
    } cases[] = {
        {nullptr, ",,"}, {"C", "X,,"}, {"V", ",X,"}, {"R", ",X,"}, {"A", ",,X"}, {"c", ",,"}, {" C ", "X,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter ? c.letter : "absent");
        // Nothing deletes the letter between cases, so the absent case works only as the first;
        // further down it would read the letter of the case before it.
        if (c.letter) {
            ASSERT_TRUE(GuardarCodigoTexto("TipoCuenta", 2, c.letter));
        }
        auto rep = open({"C_780_1", "C_780_2", "C_780_3"});
        print::CargaParametrosImpresion2(*rep, {}, 1, nullptr, nullptr);
        EXPECT_EQ(valueOf(*rep, "C_780_1") + "," + valueOf(*rep, "C_780_2") + "," + valueOf(*rep, "C_780_3"),
                  c.marks);
    }
    // The stored text is still " C " from the last case, yet asking with the same padded text
    // finds nothing.
    EXPECT_EQ(print::TraeValorCuenta(" C "), "");  // the letter asked for is not trimmed

    // The bank prints as the result page's list shows it; "<Ninguno>" there is no bank.
    struct Bank {
        const char* stored;  // nullptr: never stored
        const char* shown;
    } banks[] = {
        {nullptr, ""},           {"0", ""},        {"<Ninguno>", ""},
        {" <ninguno> ", ""},     {" bci ", "BCI"}, {"BancoEstado", "BANCOESTADO"},
        {"Banco Inventado", ""},
    };
    // Case and outer spaces do not matter for a listed bank, so " bci " prints as "BCI". A name
    // that is not listed prints empty rather than as typed.
    for (const Bank& b : banks) {
        SCOPED_TRACE(b.stored ? b.stored : "never stored");
        // Removes the row first, so that each bank starts from nothing stored and the cases do not
        // depend on their order.
        testsupport::execSql(f22.f22Path(), "DELETE FROM Tablacodigo WHERE Cod = '301'");
        if (b.stored) {
            ASSERT_TRUE(GuardarCodigoTexto("301", 2, b.stored));
        }
        auto rep = open({"C_301"});
        print::CargaParametrosImpresion2(*rep, {}, 1, nullptr, nullptr);
        EXPECT_EQ(valueOf(*rep, "C_301"), b.shown);
    }
    struct Rate {
        double rate;
        const char* text;
    } rates[] = {{5, "5,0 %"}, {4.2, "4,2 %"}, {5.6, "5,6 %"}, {6, "6 %"}};
    // The format is not uniform: 5 prints with a decimal, "5,0 %", but 6 prints as "6 %".
    // Formatting all rates alike would break one of these two rows.
    for (const Rate& r : rates) EXPECT_EQ(print::textoTasaReajuste(r.rate), r.text);
}

// The bar ends where it does after a full walk, so its progress does not depend on the number of
// rows in the layout. The label may be null.
TEST_F(FrontPage, ALayoutWithoutParametersLeavesTheBarAt220) {
    auto rep = open({});
    platform::forms::ProgressBar barra;
    print::CargaParametrosImpresion2(*rep, {}, 1, &barra, nullptr);
    EXPECT_EQ(barra.Max(), 222);
    EXPECT_EQ(barra.Value(), 220);
}

// A 14 A company: box 12 is its own.
class BoxLoaders : public PrintTest {
protected:
    // The regime is set after the base class has finished, so nothing in its setup can replace it.
    // Under regime 0 the codes of box 12 would print as "0".
    void SetUp() override {
        PrintTest::SetUp();
        gTipoRegimen = 1;
    }
    // gtest runs this even when an assertion ended the test early, so a regime set by a case does
    // not reach the next test.
    void TearDown() override {
        gTipoRegimen = 0;
        PrintTest::TearDown();
    }
};

TEST_F(BoxLoaders, EveryBoxDifference) {
    // Only the value 1 gives an "X" here. The 0 of code 786, the 2 of code 616 and the never
    // stored code 73 all give two spaces.
    ASSERT_TRUE(GuardarCodigo(95, 1, 1));
    ASSERT_TRUE(GuardarCodigo(786, 1, 0));
    ASSERT_TRUE(GuardarCodigo(616, 1, 2));
    ASSERT_TRUE(GuardarCodigo(461, 1, -1234));
    ASSERT_TRUE(GuardarCodigo(545, 1, 0));
    ASSERT_TRUE(GuardarCodigoTexto("1191", 2, "Texto libre"));
    // Both codes hold -1234, but in box 12 code 1143 prints without its sign, as "1.234", and code
    // 1140 in parentheses, as "(1.234)". The pair shows that the dropped sign belongs to 1143
    // alone.
    ASSERT_TRUE(GuardarCodigo(1143, 1, -1234));
    ASSERT_TRUE(GuardarCodigo(1140, 1, -1234));
    ASSERT_TRUE(GuardarCodigo(1168, 1, 777));
    // An empty fax number prints as two spaces, not as an empty text.
    gFax.clear();
    gRutRepresentante = "11.111.111-1";
    gPaternoRepresentante = "Rojas";
    // The padding must not show: the name is expected as "Rojas Díaz Ana", with single spaces.
    gMaternoRepresentante = " Díaz ";
    gNombreRepresentante = "Ana";
    // Box 0 fills in differently from the front page's walk: a leading unknown name gets two
    // spaces instead of an empty text, and page numbers and year carry a space in front, so page 3
    // prints as " 3". An unknown name still repeats the value before it, here the RUT.
    struct Case {
        int box;
        QStringList names;
        int page, total;
        std::vector<std::pair<QString, QString>> expected;
    } cases[] = {
        {0,
         {"Primero", "NOMBRE", "RUT", "Desconocido", "RUT_FORM", "FOLIO", "FAX", "C_95", "C_786", "C_616",
          "C_73", "PAGINI", "TotalPaginas", "AÑOT"},
         3,
         7,
         {{"Primero", "  "},
          {"NOMBRE", "Juan Pérez"},
          {"RUT", "12.345.678-5"},
          {"Desconocido", "12.345.678-5"},
          {"RUT_FORM", "12.345.678-5"},
          {"FOLIO", "  "},
          {"FAX", "  "},
          {"C_95", "X"},
          {"C_786", "  "},
          {"C_616", "  "},
          {"C_73", "  "},
          {"PAGINI", " 3"},
          {"TotalPaginas", " 7"},
          {"AÑOT", " 2022"}}},
        // The company's legal representative, as the last reload of the taxpayer's data read him.
        {0,
         {"CORREO", "RUT_REPRESENTANTE", "REPRESENTANTE", "C_95"},
         1,
         1,
         {{"CORREO", "  "},
          {"RUT_REPRESENTANTE", "11.111.111-1"},
          {"REPRESENTANTE", "Rojas Díaz Ana"},
          {"C_95", "X"}}},
        {1, {"C_461", "C_545", "C_1650"}, 1, 1, {{"C_461", "(1.234)"}, {"C_545", "0"}, {"C_1650", "0"}}},
        {6, {"C_1191", "C_1192"}, 4, 4, {{"C_1191", "Texto libre"}, {"C_1192", "0"}}},
        {12, {"C_1143", "C_1140"}, 1, 1, {{"C_1143", "1.234"}, {"C_1140", "(1.234)"}}},
        {9, {"C_1168", "NOMBRE"}, 1, 2, {{"C_1168", "777"}, {"NOMBRE", "Juan Pérez"}}},
        {10, {"C_1168"}, 2, 2, {{"C_1168", "777"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto rep = open(c.names);
        platform::forms::Label etiqueta;
        etiqueta.setVisible(false);
        QString error;
        ASSERT_TRUE(print::CargaParametrosRecuadro(*rep, parte(c.box), c.page, c.total, &etiqueta, &error))
            << error.toStdString();
        EXPECT_EQ(values(*rep), c.expected);
        EXPECT_FALSE(etiqueta.isHidden());
    }
}

// The loader stops at the bad code. What came before it is already written, while that code and
// all after it stay unset, so a false return leaves a partly filled layout behind. The message
// names the code.
TEST_F(BoxLoaders, ARemnantThatIsNoNumberEndsTheLoader) {
    ASSERT_TRUE(GuardarCodigoTexto("1143", 2, "abc"));
    auto rep = open({"NOMBRE", "C_1143", "C_1140"});
    QString error;
    EXPECT_FALSE(print::CargaParametrosRecuadro(*rep, parte(12), 1, 1, nullptr, &error));
    EXPECT_TRUE(error.contains("1143")) << error.toStdString();
    EXPECT_EQ(values(*rep), (std::vector<std::pair<QString, QString>>{
                                {"NOMBRE", "Juan Pérez"}, {"C_1143", "<unset>"}, {"C_1140", "<unset>"}}));
}

// After a regime change the boxes of the other regime stay stored but are not filed: each part prints
// their codes without amount, as nothing stored (box 12 is art. 14 A's and art. 14 G's, box 17 Pro
// Pyme's alone, box 22 the transparency regime's).
TEST_F(BoxLoaders, TheBoxesOfAnotherRegimePrintWithoutAmount) {
    ASSERT_TRUE(GuardarCodigo(1657, 1, 5000));
    ASSERT_TRUE(GuardarCodigo(1400, 1, 7000));
    ASSERT_TRUE(GuardarCodigo(1600, 1, 800));
    struct Case {
        int regimen;
        const char* c1657;
        const char* c1400;
        const char* c1600;
    };
    const Case cases[] = {
        {1, "5.000", "0", "0"}, {2, "0", "7.000", "0"}, {7, "5.000", "0", "0"},
        {3, "0", "0", "800"},   {0, "0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regimen);
        // Replaces the regime set by SetUp; TearDown puts it back to 0 after the last case.
        gTipoRegimen = c.regimen;
        // Each box gets a layout of its own with a single code. Under regime 2, for example, only
        // box 17 prints its amount, "7.000", and the other two print "0".
        for (const auto& [recuadro, nombre, esperado] :
             {std::tuple{12, "C_1657", c.c1657}, std::tuple{17, "C_1400", c.c1400},
              std::tuple{22, "C_1600", c.c1600}}) {
            auto rep = open({nombre});
            QString error;
            ASSERT_TRUE(print::CargaParametrosRecuadro(*rep, parte(recuadro), 1, 1, nullptr, &error))
                << error.toStdString();
            EXPECT_EQ(values(*rep), (std::vector<std::pair<QString, QString>>{{nombre, esperado}}));
        }
    }
    // Read after the last case, where the code printed as "0": printing leaves the stored amount
    // as it was.
    EXPECT_EQ(ValorMonto(TraerCodigo(1657)), 5000) << "kept";
}

// The front page on a report control: 219 entries in order, the bar's steps and the account marks.
TEST_F(FrontPage, ReportControlEntries) {
    ASSERT_TRUE(GuardarCodigo(76, 1, 50));
    ASSERT_TRUE(GuardarCodigo(75, 1, 9));
    // An account number that is only a zero prints as empty, spaces or not.
    ASSERT_TRUE(GuardarCodigoTexto("306", 2, " 0 "));
    struct Case {
        // Here "c" differs from the layout's walk: there the three marks print empty, here they
        // are not written at all. An optional is needed to tell the two apart.
        const char* letter;                // nullptr: absent
        std::optional<const char*> marks;  // nothing: none of the three written
    } cases[] = {{nullptr, ",,"}, {"", ",,"},   {"0", ",,"},  {"C", "X,,"},
                 {"V", ",X,"},    {"R", ",X,"}, {"A", ",,X"}, {"c", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter ? c.letter : "absent");
        if (c.letter) {
            ASSERT_TRUE(GuardarCodigoTexto("TipoCuenta", 2, c.letter));
        }
        platform::reports::RecordingReportControl cry;
        std::vector<int> steps;
        platform::forms::ProgressBar barra;
        barra.setMax(100);
        // Qt emits valueChanged only when the value really changes, so each step is recorded once.
        // The vector is declared before the bar and so outlives the connection that writes to it.
        QObject::connect(&barra, &QProgressBar::valueChanged, [&](int v) { steps.push_back(v); });
        print::Seleccion sel{};
        sel[1] = 1;
        QString error;
        ASSERT_TRUE(print::CargaParametrosImpresion(cry, sel, &barra, &error)) << error.toStdString();
        const QStringList& names = print::entradasControlAnverso();
        std::vector<int> indices;
        for (const QString& call : cry.calls()) {
            // Each recorded call has to carry an index and a name, and the name is checked against
            // the list at that index. A right name under a wrong index therefore fails.
            const QRegularExpressionMatch m = QRegularExpression("^81\\((\\d+)\\) = ([^;]+);").match(call);
            ASSERT_TRUE(m.hasMatch()) << call.toStdString();
            const int i = m.captured(1).toInt();
            EXPECT_EQ(m.captured(2), names.value(i)) << i;
            indices.push_back(i);
        }
        std::vector<int> expectedIndices;
        // For a letter without marks, indices 209 to 211 are skipped, which leaves 216 of the 219
        // entries.
        for (int i = 0; i < 219; ++i)
            if (c.marks || i < 209 || i > 211) expectedIndices.push_back(i);
        EXPECT_EQ(indices, expectedIndices);
        // The loader moves the bar only to 40 of the 100 set above, with the same eight steps for
        // every letter.
        EXPECT_EQ(steps, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40}));
        EXPECT_EQ(cry.value("Seccion_IMP2"), "1");
        EXPECT_EQ(cry.value("Seccion_IMP1"), "0");
        EXPECT_EQ(cry.value("C_75"), "50");
        EXPECT_EQ(cry.value("C_306"), "");
        EXPECT_EQ(cry.value("C_1781"), "0");
        if (c.marks) {
            EXPECT_EQ(*cry.value("C_780_1") + "," + *cry.value("C_780_2") + "," + *cry.value("C_780_3"),
                      *c.marks);
        } else {
            EXPECT_FALSE(cry.value("C_780_1"));
        }
    }
}

}  // namespace
