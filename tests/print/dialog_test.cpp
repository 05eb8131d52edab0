// The print-and-export dialog: which parts may be ticked, the ticks' coupling, the export run with its
// messages and files, "Destino...", and the whole road from the main window's "&Imprimir".
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <functional>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include "admin/AdminDatabase.h"
#include "admin/console/Consola.h"
#include "admin/forms/FrmContrib.h"
#include "engine/RecalculoF22.h"
#include "pages/DeclaracionesPaginas.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "print/CargaParametros.h"
#include "print/CarpetaExport.h"
#include "print/FrmImpresion2021.h"
#include "print/PrintFixture.h"
#include "shell/InstallRoot.h"
#include "shell/MDIMain.h"
#include "shell/frmPresenta.h"
#include "store/DetailValues.h"
#include "store/GlobalF22.h"
#include "store/modTraBd.h"
#include "support/DeclaracionCompleta.h"
#include "support/FailingDisk.h"
#include "support/FormDriver.h"
#include "support/PdfTools.h"
#include "support/ScriptedServices.h"

namespace {

using print::FrmImpresion2021;
using printtest::PrintTest;

const QString kOutput = QStringLiteral(QNF22_BINARY_DIR "/test-output/print");

QString enabledTicks(const FrmImpresion2021& d) {
    QStringList on;
    for (int i = 0; i < 23; ++i)
        if (d.Check1[i]->isEnabled()) on << QString::number(i);
    return on.join(u',');
}

struct DisplayCase {
    const char* name;
    const char* rut8;
    bool adicional;
    int tipo, regimen;
    const char* enabled;
};

TEST(PrintDialogTicks, WhichPartsMayBeTicked) {
    testsupport::TestEnv env;
    const DisplayCase cases[] = {
        {"exactly 50,000,000", "50000000", false, 1, 1, "0,2,3,4,8,9,10,12,13,14,15,16"},
        {"legal entity with IMPADIC", "60000000", true, 1, 1, "0,2,3,4,6,7,8,9,10,11,12,13,14,15,16"},
        {"legal entity without IMPADIC", "60000000", false, 1, 0, "2,3,4"},
        {"person with IMPADIC", "12345678", true, 1, 1, "0,2,3,4,5,6,7,8,9,10,12,13,14,15,16,22"},
        {"legal entity of type 8", "60000000", false, 8, 2, "2,3,4,5,8,9,10,11,17,18,19"},
        {"legal entity of type 10", "60000000", false, 10, 1, "2,3,4,8,9,10,12,13,14,15,16"},
        {"regime 0", "12345678", false, 1, 0, "0,1,2,3,4,5,6,7,22"},
        {"regime 1", "12345678", false, 1, 1, "0,1,2,3,4,5,6,7,8,9,10,12,13,14,15,16,22"},
        {"regime 2", "12345678", false, 1, 2, "0,1,2,3,4,5,6,7,8,9,10,17,18,19,22"},
        {"regime 3", "12345678", false, 1, 3, "0,1,2,3,4,5,6,7,8,9,20,21,22"},
        {"regime 5", "12345678", false, 1, 5, "0,1,2,3,4,5,6,7,22"},
        {"regime 7", "12345678", false, 1, 7, "0,1,2,3,4,5,6,7,8,10,12,14,15,22"},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrmImpresion2021 d;
        gRutCarpeta = c.rut8;
        gImpuestoAdicional = c.adicional;
        gTipoContribuyente = c.tipo;
        gTipoRegimen = c.regimen;
        d.FrmDisplay();
        EXPECT_EQ(enabledTicks(d), c.enabled);
    }
    gImpuestoAdicional = false;
    gTipoContribuyente = gTipoRegimen = 0;
}

class PrintDialog : public PrintTest {
public:
    void SetUp() override {
        PrintTest::SetUp();
        QDir().mkpath(f22.env.root() + "/PAR");
        for (const QString& f : QDir(QNF22_SOURCE_DIR "/install/PAR").entryList({"*.rpt"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(QNF22_SOURCE_DIR "/install/PAR/" + f, f22.env.root() + "/PAR/" + f));
        QString error;
        ASSERT_TRUE(admin::createAdminDatabase(f22.env.root() + "/PAR/BD_QN_ADMIN.mdb", "admin", "admin",
                                               &error, QNF22_SOURCE_DIR "/install/PAR"))
            << error.toStdString();
        gRutCarpeta = "12345678";
        gTipoRegimen = 1;
        gTipoContribuyente = 1;
    }
    QString exportFolder() const { return f22.env.root() + "/RUTS/12345678/EXPORT/2022/F22"; }
    QStringList exportFiles() const { return QDir(exportFolder()).entryList(QDir::Files, QDir::Name); }
    // What the export folder holds that its listing does not show: temporary files and folders.
    QStringList hiddenEntries() const {
        return QDir(exportFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
            .filter(QRegularExpression("^\\."));
    }
    QStringList messages() const { return f22.services.messageTexts(); }
    // The joined return as the user finds it on disk.
    QString joinedPath() const { return QFileInfo(exportFolder() + "/F22_2022.pdf").absoluteFilePath(); }
    void load(FrmImpresion2021& d) {
        d.Show();
        d.Form_Load();
    }
};

// Each showing recalculates, starts clear and enables anew: a legal entity after one with IMPADIC, and a
// person after a legal entity.
TEST_F(PrintDialog, LoadingAgainEnablesAnew) {
    FrmImpresion2021 d;
    gRutCarpeta = "60000000";
    gImpuestoAdicional = true;
    load(d);
    EXPECT_EQ(d.Caption(), "Impresión Formulario 22 AT 2022");
    EXPECT_TRUE(d.Check1[0]->isEnabled());
    d.Check1[2]->setValue(1);
    gImpuestoAdicional = false;
    load(d);
    EXPECT_FALSE(d.Check1[0]->isEnabled());
    EXPECT_EQ(d.Check1[2]->Value(), 0);
    gRutCarpeta = "50000000";
    load(d);
    EXPECT_TRUE(d.Check1[0]->isEnabled());
    EXPECT_TRUE(d.Barra1->isHidden());
    EXPECT_TRUE(d.LBLEXP->isHidden());
}

// Enter from a tick presses "Exportar a Pdf", the dialog's accepting button (it did nothing: the dialog
// named none); a button with the focus takes Enter itself ("Salir" closes), and Escape closes from
// anywhere.
TEST_F(PrintDialog, EnterExportsFromTheTicksAndEscapeCloses) {
    const QString nada = QStringLiteral("No ha marcado ninguna opción para la impresion");
    struct Case {
        const char* name;
        std::function<QWidget&(FrmImpresion2021&)> control;
        int tecla;
        bool exporta;
        bool cierra;
    };
    const Case cases[] = {
        {"Enter on F22 Completo", [](FrmImpresion2021& d) -> QWidget& { return *d.ChKCLompleto; }, Qt::Key_Return,
         true, false},
        {"Enter on a part", [](FrmImpresion2021& d) -> QWidget& { return *d.Check1[2]; }, Qt::Key_Return, true,
         false},
        {"Enter on Salir", [](FrmImpresion2021& d) -> QWidget& { return *d.CmdCancelar; }, Qt::Key_Return, false,
         true},
        {"Escape on a part", [](FrmImpresion2021& d) -> QWidget& { return *d.Check1[2]; }, Qt::Key_Escape, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f22.services.clearRecord();
        f22.services.answerAllMessages(platform::vbOK);
        FrmImpresion2021 d;
        load(d);
        testsupport::FormDriver k(d);
        EXPECT_EQ(d.DefaultButton(), d.CmdImprimir);
        k.focus(c.control(d));
        if (c.tecla == Qt::Key_Return)
            k.pressEnter();
        else
            k.pressEscape();
        EXPECT_EQ(messages(), c.exporta ? QStringList{nada} : QStringList{});
        EXPECT_EQ(d.isVisible(), !c.cierra);
        d.Unload();
    }
}

TEST_F(PrintDialog, CompleteTicksTheEnabledPartsAndClearingOnePartClearsOnlyIt) {
    FrmImpresion2021 d;
    load(d);
    d.ChKCLompleto->setValue(1);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(d.Check1[i]->Value(), d.Check1[i]->isEnabled() ? 1 : 0) << i;
    EXPECT_EQ(d.Check1[11]->Value(), 0);  // a person: box 9 is not theirs
    d.Check1[5]->setValue(0);
    EXPECT_EQ(d.ChKCLompleto->Value(), 0);
    EXPECT_EQ(d.Check1[4]->Value(), 1);
    EXPECT_EQ(d.Check1[6]->Value(), 1);
    d.Check1[5]->setValue(1);
    EXPECT_EQ(d.ChKCLompleto->Value(), 0);  // ticking a part never ticks the whole
    d.ChKCLompleto->setValue(0);
    EXPECT_EQ(d.Check1[0]->Value(), 1);  // clearing the whole changes no part
}

struct RunCase {
    const char* name;
    std::vector<int> ticks;
    std::function<void(PrintDialog&)> prepare;
    QStringList messages;  // in order; a critical box's text ("<file>\n<why>") by a part of it; "<F22>"
                           // stands for the joined file's path
    QStringList files;     // what the export folder holds afterwards
    QStringList titles;    // one pattern per page of F22_2022.pdf, in order
};

class PrintRun : public PrintDialog, public ::testing::WithParamInterface<RunCase> {};

const QString kAntes =
    "Antes de generar el archivo PDF, asegurese de no tener abierto el archivo PDF de la impresión de este RUT";

TEST_P(PrintRun, ExportsJoinsAndReports) {
    const RunCase& c = GetParam();
    if (c.prepare) c.prepare(*this);
    f22.services.answerAllMessages(platform::vbOK);
    FrmImpresion2021 d;
    load(d);
    for (int i : c.ticks) d.Check1[i]->setValue(1);
    d.CmdImprimir_Click();

    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), c.messages.size()) << shown.join(" | ").toStdString();
    for (int i = 0; i < shown.size(); ++i) {
        QString expected = c.messages[i];
        expected.replace("<F22>", joinedPath());
        if (expected.contains('\n'))
            EXPECT_TRUE(shown[i].contains(expected) && !shown[i].endsWith('\n')) << shown[i].toStdString();
        else
            EXPECT_EQ(shown[i], expected);
    }
    EXPECT_EQ(exportFiles(), c.files);
    EXPECT_EQ(hiddenEntries(), QStringList{});  // no part nor its folder left, however the run ended
    if (c.files.contains("F22_2022.pdf") && c.titles.isEmpty()) {
        EXPECT_EQ(testsupport::readFile(exportFolder() + "/F22_2022.pdf"), "viejo");
    }
    EXPECT_TRUE(d.LBLEXP->isHidden());
    EXPECT_TRUE(d.Barra1->isHidden());
    for (int i : c.ticks) EXPECT_EQ(d.Check1[i]->Value(), 1);  // the ticks stay
    if (c.titles.isEmpty()) return;
    const QString joined = exportFolder() + "/F22_2022.pdf";
    ASSERT_EQ(testsupport::pdfPages(joined), c.titles.size());
    for (int p = 1; p <= c.titles.size(); ++p) {
        const QString text = testsupport::pdfText(joined, p);
        EXPECT_TRUE(text.contains(
            QRegularExpression(c.titles[p - 1], QRegularExpression::DotMatchesEverythingOption)))
            << p << ": " << text.left(300).toStdString();
    }
    // The parts make one document: each font is in the file once, not once per part.
    const QStringList fonts = testsupport::pdfEmbeddedFonts(joined);
    EXPECT_FALSE(fonts.isEmpty());
    EXPECT_EQ(QSet<QString>(fonts.begin(), fonts.end()).size(), fonts.size())
        << fonts.join(", ").toStdString();
}

void putOldFiles(PrintDialog& t) {
    QDir().mkpath(t.exportFolder());
    testsupport::writeFile(t.exportFolder() + "/F22_2022.pdf", "viejo");
    testsupport::writeFile(t.exportFolder() + "/Otro.PDF", "viejo");
    testsupport::writeFile(t.exportFolder() + "/notas.txt", "se queda");
}

const RunCase kRuns[] = {
    {"two ranges and three boxes",
     {0, 3, 5, 9, 22},
     putOldFiles,
     {kAntes, "Pdf generado correctamente: <F22>"},
     {"F22_2022.pdf", "notas.txt"},
     {"Página\\s+1\\s+de\\s+5.*Rentas Afectas \\(líneas 1 a 14\\)",
      "Página\\s+2\\s+de\\s+5.*Deduc. a Impuestos \\(líneas 73 a 87\\)",
      "Recuadro 1:.*Página\\s+3\\s+de\\s+5", "Recuadro 7:.*Página\\s+4\\s+de\\s+5",
      "Recuadro 24:.*Página\\s+5\\s+de\\s+5"}},
    {"boxes only",
     {6},
     putOldFiles,
     {kAntes, "Pdf generado correctamente: <F22>"},
     {"F22_2022.pdf", "notas.txt"},
     {"Recuadro 2:.*Página\\s+1\\s+de\\s+1"}},
    {"nothing ticked", {}, {}, {"No ha marcado ninguna opción para la impresion"}, {}, {}},
    // A failing run keeps the earlier return and the other files as they were, and leaves no part.
    {"a layout missing",
     {5, 9, 10},
     [](PrintDialog& t) {
         putOldFiles(t);
         QFile::remove(t.f22.env.root() + "/PAR/VRD_R7.rpt");
     },
     {kAntes, "VRD_R7.rpt\n"},
     {"F22_2022.pdf", "Otro.PDF", "notas.txt"},
     {}},
    {"an export folder that cannot be written",
     {5},
     [](PrintDialog& t) {
         QDir().mkpath(t.f22.env.root() + "/RUTS/12345678/EXPORT/2022");
         testsupport::writeFile(t.exportFolder(), "un archivo donde va la carpeta");
     },
     {kAntes, "F22_2022.pdf\nLa carpeta no existe: "},
     {},
     {}},
    {"a joined file that cannot take the earlier one's place",
     {0, 5},
     [](PrintDialog& t) { QDir().mkpath(t.exportFolder() + "/F22_2022.pdf"); },
     {kAntes, "F22_2022.pdf\nHay una carpeta con ese nombre: "},
     {},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Runs, PrintRun, ::testing::ValuesIn(kRuns), [](const auto& i) {
    QString n = QString::fromUtf8(i.param.name);
    n.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return n.toStdString();
});

TEST_F(PrintDialog, DestinationCreatesTheFoldersAndKeepsFiles) {
    FrmImpresion2021 d;
    load(d);
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.expectModal([](QWidget&) {}).expectModal([](QWidget&) {});
    const int beeps = f22.services.beeps();
    d.BtnZK1_Click();
    EXPECT_TRUE(QFileInfo(exportFolder()).isDir());
    testsupport::writeFile(exportFolder() + "/F22_2022.pdf", "anterior");
    d.BtnZK1_Click();
    EXPECT_EQ(exportFiles(), QStringList{"F22_2022.pdf"});
    ASSERT_EQ(messages().size(), 2);
    const QString folder = platform::files::nativePath(d.CommonDialog1.InitDir);
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(exportFolder()).canonicalFilePath());
    // The folder as it is on disk (the root's "RUTS", forward slashes), not the backslashed path.
    EXPECT_EQ(messages()[1], "Nombre del archivo : F22_2022.pdf\nDirectorio de ubicación del archivo : " +
                                 QFileInfo(exportFolder()).absoluteFilePath())
        << messages()[1].toStdString();
    EXPECT_EQ(f22.services.beeps() - beeps, 2);
}

TEST_F(PrintDialog, ExportFolderAndPartList) {
    const QString rut = f22.env.root() + "/RUTS/12345678";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int q;
        QStringList left;  // the F22 folder's files afterwards
    } cases[] = {
        {"first run", [] {}, 0, {}},
        {"year folder without F22", [&] { QDir().mkpath(rut + "/EXPORT/2022"); }, 0, {}},
        {"earlier files, run",  // after its join: the new return stays
         [&] {
             QDir().mkpath(exportFolder());
             for (const char* f : {"F22_2022.pdf", "Viejo.PDF", "otro.Pdf", "notas.txt"})
                 testsupport::writeFile(exportFolder() + "/" + f, "x");
         },
         0,
         {"F22_2022.pdf", "notas.txt"}},
        {"earlier files, destination",
         [&] {
             QDir().mkpath(exportFolder());
             testsupport::writeFile(exportFolder() + "/F22_2022.pdf", "x");
         },
         1,
         {"F22_2022.pdf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(rut + "/EXPORT").removeRecursively();
        c.prepare();
        EXPECT_TRUE(print::CreaCarpetaExport(c.q));
        EXPECT_TRUE(QFileInfo(exportFolder()).isDir());
        EXPECT_EQ(exportFiles(), c.left);
    }
    QString lista;
    EXPECT_EQ(print::UnionPDF(lista, "C:\\a.pdf"), "C:\\a.pdf");
    EXPECT_EQ(print::UnionPDF(lista, "C:\\b.pdf"), "C:\\a.pdf;C:\\b.pdf");
    EXPECT_EQ(lista, "C:\\a.pdf;C:\\b.pdf");
}

// The words of a caption, each of which must come out whole in the page's text; a word a window's label
// breaks by hand across its lines ("subyacen- tes") is one word on the page.
QStringList wordsOf(const QString& caption) {
    QStringList out;
    QString joined = caption.simplified();
    joined.replace(QRegularExpression(QStringLiteral("(\\p{Ll})- (\\p{Ll})")), QStringLiteral("\\1\\2"));
    for (QString w : joined.split(u' ', Qt::SkipEmptyParts)) {
        w.remove(QRegularExpression(QStringLiteral("^[^\\w]+|[^\\w]+$")));
        if (w.size() > 1) out << w;
    }
    return out;
}

bool hasWord(const QString& text, const QString& word) {
    return text.contains(
        QRegularExpression(QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(word))));
}

// The index of the text row from `first` to `last` (excluded) where `code` stands followed by `amount`
// ("" an empty box: the code alone).
int rowOf(const QStringList& rows, int first, int last, int code, const QString& amount) {
    const QRegularExpression re(amount.isEmpty() ? QStringLiteral("(?<![\\w.])%1(\\s{2,}|$)").arg(code)
                                                 : QStringLiteral("(?<![\\w.])%1\\s+%2(?![\\w.])")
                                                       .arg(code)
                                                       .arg(QRegularExpression::escape(amount)));
    for (int i = first; i < last; ++i)
        if (rows[i].contains(re)) return i;
    return -1;
}

// "F22 Completo" on the fully populated return: each front-page range reads as its page windows. Every
// line's number stands once at the start of a row, every description's and box caption's words come out
// whole, and every code stands with its amount on the text row of the other codes of its window row; the
// header holds the RUT once and no RUT digits. Pictures of page 1 and of the result page are kept.
TEST_F(PrintDialog, TheCompleteReturnReadsAsItsPageWindows) {
    ASSERT_TRUE(printtest::completaParaImprimir(f22));
    FrmImpresion2021 d;
    load(d);
    d.ChKCLompleto->setValue(1);
    d.CmdImprimir_Click();
    ASSERT_EQ(messages().last(), "Pdf generado correctamente: " + joinedPath())
        << messages().join(" | ").toStdString();
    const QString joined = exportFolder() + "/F22_2022.pdf";
    const char* const windows[4][2] = {{"Form22_1_2021", "Form22_2_2018"},
                                       {"Form22_3_2018", nullptr},
                                       {"Form22_4_2021", "Form22_4New_2020"},
                                       {"Form22_5_2018", "Form22_6_2018"}};
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const QString text = testsupport::pdfText(joined, page);
        const QStringList rows = text.split(u'\n');
        EXPECT_EQ(text.count("12.345.678-5"), 1);
        EXPECT_FALSE(text.contains("dígito"));
        // Each window's text runs from its title ("... (líneas 1 a 14)") to the next one's.
        std::vector<int> titles;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].contains(QRegularExpression(QStringLiteral("\\(líneas \\d+ a \\d+\\)\\s*$"))))
                titles.push_back(i);
        titles.push_back(int(rows.size()));
        int shown = 0;
        for (const char* window : windows[page - 1]) {
            if (!window) continue;
            ASSERT_LT(shown + 1, int(titles.size())) << window;
            const int first = titles[size_t(shown)], last = titles[size_t(shown) + 1];
            ++shown;
            for (const pages::DeclaracionPagina& decl : pages::declaracionesPaginas()) {
                if (qstrcmp(decl.formulario, window) != 0) continue;
                SCOPED_TRACE(window);
                for (size_t f = 0; f < decl.renglones.size(); ++f) {
                    const pages::Renglon& r = decl.renglones[f];
                    if (r.oculto) continue;
                    if (*r.numero) {
                        // The number column is the page's leftmost: its numbers start their text rows.
                        const QRegularExpression start(QStringLiteral("^\\s{0,2}%1(\\s|$)").arg(r.numero));
                        EXPECT_EQ(rows.filter(start).size(), 1) << "line " << r.numero;
                    }
                    QString description = QString::fromUtf8(r.descripcion);
                    if (description.isEmpty() && decl.descripcionCargada)
                        description = decl.descripcionCargada(int(f), 2022);
                    for (const QString& w : wordsOf(description))
                        EXPECT_TRUE(hasWord(text, w)) << "line " << r.numero << ": " << w.toStdString();
                }
                // Codes with an amount first: they fix their window row's text row, where the empty
                // boxes' codes must stand too.
                std::map<int, int> rowOfWindowRow;
                for (const bool empty : {false, true}) {
                    for (const pages::Casilla& c : decl.casillas) {
                        if (decl.renglones[size_t(c.fila)].oculto) continue;
                        QString amount =
                            c.codigo == 306 ? print::cuentaReembolso() : print::textoCodigo(c.codigo);
                        if (amount.trimmed() == "0" && c.codigo != 91) amount.clear();
                        if (amount.isEmpty() != empty) continue;
                        for (const QString& w : wordsOf(QString::fromUtf8(c.rotulo ? c.rotulo : "")))
                            EXPECT_TRUE(hasWord(text, w)) << c.codigo << ": " << w.toStdString();
                        const auto known = rowOfWindowRow.find(c.fila);
                        const int row =
                            known != rowOfWindowRow.end()
                                ? rowOf(rows, known->second, known->second + 1, int(c.codigo), amount)
                                : rowOf(rows, first, last, int(c.codigo), amount);
                        EXPECT_GE(row, 0)
                            << c.codigo << " " << amount.toStdString() << " beside its row's codes";
                        rowOfWindowRow.emplace(c.fila, row);
                    }
                }
            }
        }
    }
    // The column headings and the result page's captions.
    for (int page = 1; page <= 4; ++page) {
        const QString text = testsupport::pdfText(joined, page);
        for (const char* const* w = windows[page - 1]; w != windows[page - 1] + 2; ++w) {
            for (const pages::DeclaracionPagina& decl : pages::declaracionesPaginas()) {
                if (!*w || qstrcmp(decl.formulario, *w) != 0) continue;
                for (const pages::Rotulo& r : decl.rotulos)
                    for (const QString& word : wordsOf(QString::fromUtf8(r.texto)))
                        EXPECT_TRUE(hasWord(text, word)) << r.texto << ": " << word.toStdString();
            }
        }
    }
    EXPECT_TRUE(testsupport::pdfText(joined, 4).contains("TOTAL A PAGAR (códigos 90 + 39)"));
    QDir().mkpath(kOutput);
    QFile::remove(kOutput + "/f22_complete.pdf");
    QFile::copy(joined, kOutput + "/f22_complete.pdf");
    ASSERT_TRUE(testsupport::pdfPageToPng(joined, 1, kOutput + "/f22_complete_page1.png", 110));
    ASSERT_TRUE(testsupport::pdfPageToPng(joined, 4, kOutput + "/f22_complete_result.png", 110));
}

// The PDF's own words: box 1's fees with and without withholding under their captions, a caption that
// its window breaks by hand whole on the page, and the refund bank as the result page's list shows it,
// nothing where that list shows "<Ninguno>".
TEST_F(PrintDialog, CaptionsAndTheBankPrintAsTheWindowsShowThem) {
    ASSERT_TRUE(GuardarCodigo(461, 1, 1500000));
    ASSERT_TRUE(GuardarCodigo(545, 1, 250000));
    f22.services.answerAllMessages(platform::vbOK);
    const QString joined = exportFolder() + "/F22_2022.pdf";
    struct Case {
        const char* name;
        const char* stored;  // nullptr: never stored
        const char* shown;
    } cases[] = {
        {"never stored", nullptr, ""},
        {"no bank", "<Ninguno>", ""},
        {"a bank of the list in other letters", " bci ", "BCI"},
        {"a name the list lacks", "Banco Inventado", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::execSql(f22.f22Path(), "DELETE FROM Tablacodigo WHERE Cod = '301'");
        if (c.stored) {
            ASSERT_TRUE(GuardarCodigoTexto("301", 2, c.stored));
        }
        FrmImpresion2021 d;
        load(d);
        for (int i : {2, 3, 5}) d.Check1[i]->setValue(1);
        f22.services.clearRecord();
        d.CmdImprimir_Click();
        ASSERT_EQ(messages().last(), "Pdf generado correctamente: " + joinedPath())
            << messages().join(" | ").toStdString();
        ASSERT_EQ(testsupport::pdfPages(joined), 3);
        // The result page's bank box, from its frame's title to the account number's row.
        const QString page = testsupport::pdfText(joined, 2);
        const qsizetype from = page.indexOf("BANCARIA"), to = page.indexOf("Número de Cuenta");
        ASSERT_TRUE(from >= 0 && to > from) << page.toStdString();
        const QString box = page.mid(from, to - from);
        if (*c.shown) {
            EXPECT_TRUE(hasWord(box, c.shown)) << box.toStdString();
        }
        for (const char* never : {"0", "Ninguno", "bci", "Inventado"})
            EXPECT_FALSE(hasWord(box, never)) << box.toStdString();
    }
    // No word broken across a caption's lines ("subyacen- tes" on its window, code 924).
    const QRegularExpression broken(QStringLiteral("\\p{Ll}- \\p{Ll}"));
    for (int p = 1; p <= 3; ++p) {
        const QString text = testsupport::pdfText(joined, p);
        EXPECT_FALSE(text.contains(broken)) << p << ": " << text.toStdString();
        if (p == 1) {
            EXPECT_TRUE(text.contains("924")) << text.toStdString();
        }
    }
    const QString box1 = testsupport::pdfText(joined, 3);
    for (const auto& [caption, code] :
         {std::pair{"Honorarios con Retención", 461}, {"Honorarios sin Retención", 545}}) {
        SCOPED_TRACE(code);
        ASSERT_NE(print::textoCodigo(code), "0");
        EXPECT_TRUE(
            box1.contains(QRegularExpression(QString("%1\\s+%2\\s+%3")
                                                 .arg(caption)
                                                 .arg(code)
                                                 .arg(QRegularExpression::escape(print::textoCodigo(code))))))
            << box1.toStdString();
    }
}

// A whole return as "F22 Completo" prints it, for a person and for a company with its legal
// representative: no code stands as a bare "Código n" row, box 1's codes read as the fee line's
// worksheet names them, box 7's codes of one row as its columns head them, box 20 prints no cell its
// window hides, and box 0 names the company's representative.
TEST_F(PrintDialog, EveryPrintedCodeStandsWithItsCaption) {
    f22.loadFreshParameters();
    ASSERT_TRUE(testsupport::llenarDeclaracionCompleta());
    for (const char* paso :
         {"CalcCod79", "val_Linea72", "CalcCod114", "CalcCod755", "ValidaRecuadro6FUT", "val_A13"})
        engine::sustituirPaso(paso, [] { return true; });
    f22.services.answerAllMessages(platform::vbOK);
    const QString admin = printtest::adminDb(f22);
    struct Case {
        const char* name;
        const char* rut;
        const char* rut8;
        const char* regimen;
        std::vector<const char*> present;  // patterns the return's text holds
        std::vector<const char*> absent;   // and does not
    } cases[] = {
        {"a person",
         "12.345.678-5",
         "12345678",
         "1",
         {"Inc\\. Impto\\. Pgdo\\. o Ret\\. en el Exterior\\s+856",
          "Honorarios percibidos de fuente extranjera\\s+1650",
          "Rentas Profesionales: Renta Afecta Actualizada\\s+467",
          "Otras Rentas 2ª Categoría \\(Ejemplo: Dieta de Directores\\): Renta Afecta Actualizada\\s+479",
          "Agricultor Cont\\. Simpl\\. DS 344/2004: OPCION\\s+805", "BASE IMPONIBLE\\s+1133",
          "IMPUESTO\\s+1135"},
         {}},
        {"a company",
         "76.543.210-3",
         "76543210",
         "2",
         {"RUT del representante legal", "11\\.111\\.111-1", "Rojas Díaz Ana", "Sujeto a Restitución\\s+1356",
          "Incremento\\s+1009"},
         {"\\b1754\\b", "\\b1773\\b", "\\b1414\\b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString out, err;
        QTextStream o(&out), e(&err);
        ASSERT_EQ(admin::console::ejecutar({"--add-taxpayer", "--rut", c.rut, "--paterno", "Contribuyente",
                                            "--direccion", "Calle Uno", "--comuna", "SANTIAGO", "--region",
                                            "13", "--tipo", "1", "--regimen", c.regimen, "--user", "admin"},
                                           o, e),
                  0)
            << err.toStdString();
        gIdContribuyente =
            testsupport::scalarSql(admin, "SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB").toLongLong();
        if (QString(c.regimen) == "2") {
            // The company's representative, as the administration console keeps one.
            testsupport::execSql(admin,
                                 "INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, "
                                 "REP_ESTADO) VALUES ('111111111', 'Ana', 'Rojas', 'Díaz', 1)");
            testsupport::execSql(admin,
                                 "INSERT INTO ADM_REP_CONTRIB_LEGAL (ID_REP, ID_CONTRIB, REP_ESTADO, ANIO) "
                                 "VALUES ((SELECT MAX(ID_REP) FROM ADM_REP_LEGAL), ?, 1, 2022)",
                                 {gIdContribuyente});
        }
        // What the dialog's ticks are enabled by, as the opening of this taxpayer leaves it.
        gRutCarpeta = c.rut8;
        gTipoRegimen = QString(c.regimen).toInt();
        f22.services.expectModal([](QWidget&) {}).expectModal([](QWidget&) {});
        FrmImpresion2021 d;
        load(d);
        d.ChKCLompleto->setValue(1);
        f22.services.clearRecord();
        d.CmdImprimir_Click();
        ASSERT_EQ(messages().last(), "Pdf generado correctamente: " + joinedPath())
            << messages().join(" | ").toStdString();
        const QString text = testsupport::pdfText(exportFolder() + "/F22_2022.pdf");
        const QStringList bare =
            text.split(u'\n').filter(QRegularExpression(QStringLiteral("^\\s*Código \\d+")));
        EXPECT_EQ(bare, QStringList{});
        for (const char* p : c.present)
            EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(p)))) << p;
        for (const char* p : c.absent)
            EXPECT_FALSE(text.contains(QRegularExpression(QString::fromUtf8(p)))) << p;
        // Pictures of every page, to look at.
        QDir().mkpath(kOutput);
        for (int page = 1; page <= testsupport::pdfPages(exportFolder() + "/F22_2022.pdf"); ++page)
            testsupport::pdfPageToPng(exportFolder() + "/F22_2022.pdf", page,
                                      kOutput + QString("/complete_%1_page%2.png").arg(c.rut8).arg(page), 80);
    }
}

// An art. 14 A company changed to art. 14 G keeps its box 13 and the box 17 of its Pro Pyme years: the
// exported return prints box 14 (art. 14 G's as well) with its amounts, and neither box 13's capital
// nor box 17's income, which are another regime's.
TEST_F(PrintDialog, AnArt14GReturnPrintsBox14ButNotAnotherRegimesBoxes) {
    f22.loadFreshParameters();
    for (const char* paso : {"CalcCod79", "val_Linea72", "CalcCod114", "CalcCod755", "ValidaRecuadro6FUT"})
        engine::sustituirPaso(paso, [] { return true; });
    f22.services.answerAllMessages(platform::vbOK);
    const QString admin = printtest::adminDb(f22);
    QString out, err;
    QTextStream o(&out), e(&err);
    ASSERT_EQ(admin::console::ejecutar({"--add-taxpayer", "--rut", "76.543.210-3", "--paterno",
                                        "Contribuyente", "--direccion", "Calle Uno", "--comuna", "SANTIAGO",
                                        "--region", "13", "--tipo", "1", "--regimen", "7", "--user", "admin"},
                                       o, e),
              0)
        << err.toStdString();
    gIdContribuyente = testsupport::scalarSql(admin, "SELECT MAX(ID_CONTRIB) FROM ADM_NCONTRIB").toLongLong();
    gRutCarpeta = "76543210";
    gTipoRegimen = 7;
    for (const auto& [codigo, valor] : {std::pair{1145, 100101000.0}, std::pair{893, 1010101.0},
                                        std::pair{844, 50505050.0}, std::pair{1400, 40404040.0}})
        ASSERT_TRUE(GuardarCodigo(codigo, 1, valor));
    FrmImpresion2021 d;
    load(d);
    d.ChKCLompleto->setValue(1);
    f22.services.clearRecord();
    d.CmdImprimir_Click();
    ASSERT_EQ(messages().last(), "Pdf generado correctamente: " + joinedPath())
        << messages().join(" | ").toStdString();
    const QString text = testsupport::pdfText(exportFolder() + "/F22_2022.pdf");
    EXPECT_TRUE(text.contains("100.101.000")) << "box 14";
    EXPECT_TRUE(text.contains("1.010.101")) << "box 14";
    EXPECT_FALSE(text.contains("50.505.050")) << "box 13's capital";
    EXPECT_FALSE(text.contains("40.404.040")) << "box 17's income";
}

// A disk that fills or a file-size limit ends the run with why; the earlier return stays byte for byte
// and no part is left. With room again the same run replaces it.
TEST_F(PrintDialog, AFullDiskOrASizeLimitKeepsTheEarlierReturn) {
    auto disk = std::make_unique<testsupport::SmallDisk>(exportFolder(), 4096);
    putOldFiles(*this);
    f22.services.answerAllMessages(platform::vbOK);
    FrmImpresion2021 d;
    load(d);
    // The four ranges of the front page and four boxes: a return well above the file-size limit below
    // (each font is embedded once in the return, so three parts would fit in it).
    for (int i : {0, 1, 2, 3, 5, 6, 7, 9}) d.Check1[i]->setValue(1);
    // The run's messages after the first one ("Antes de generar...").
    const auto run = [&] {
        f22.services.clearRecord();
        d.CmdImprimir_Click();
        return messages().mid(1).join(" | ");
    };
    const QString joined = exportFolder() + "/F22_2022.pdf";
    struct Case {
        const char* name;
        std::function<QString()> answer;
        QString reason;
    } cases[] = {
        {"a full disk",
         [&] {
             if (!disk->available()) return QString("skip");
             disk->fill();
             const QString shown = run();
             disk->empty();
             return shown;
         },
         "No queda espacio en el disco: "},
        // Room for the databases' shared-memory files (32 KB), not for the return.
        {"a file-size limit", [&] { return testsupport::inChildWithFileLimit(32768, run); },
         "El archivo excede el tamaño que el sistema permite: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = c.answer();
        if (shown == "skip") continue;
        EXPECT_TRUE(shown.startsWith(platform::files::nativePath(joined) + "\n" + c.reason))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains("correctamente")) << shown.toStdString();
        EXPECT_EQ(testsupport::readFile(joined), "viejo");
        EXPECT_EQ(exportFiles(), QStringList({"F22_2022.pdf", "Otro.PDF", "notas.txt"}));
        EXPECT_EQ(hiddenEntries(), QStringList{});
    }
    EXPECT_EQ(run(), "Pdf generado correctamente: " + joinedPath());
    EXPECT_EQ(testsupport::pdfPages(joined), 8);
    EXPECT_EQ(exportFiles(), QStringList({"F22_2022.pdf", "notas.txt"}));
}

// The showing's pass that does not end well (the December UF gone from the parameters) has said why;
// "Exportar a Pdf" then answers as the print menu does, exports nothing and leaves the earlier return byte
// for byte. With the value back, the next showing lets the same run through.
TEST_F(PrintDialog, AFailedPassExportsNothingAndKeepsTheEarlierReturn) {
    f22.loadFreshParameters();
    // Contributions, which the pass caps with the December UF (code 111).
    ASSERT_TRUE(GuardarDetalle("TotAFP15", 25, "136364", 1));
    putOldFiles(*this);
    f22.services.answerAllMessages(platform::vbOK);
    FrmImpresion2021 d;
    const QString joined = exportFolder() + "/F22_2022.pdf";
    // Shows the dialog anew, ticks the first range and box 1 and runs; answers the run's messages.
    const auto run = [&] {
        load(d);
        for (int i : {0, 5}) d.Check1[i]->setValue(1);
        f22.services.clearRecord();
        d.CmdImprimir_Click();
        return messages();
    };
    ASSERT_EQ(run(), QStringList({kAntes, "Pdf generado correctamente: " + joinedPath()}));
    ASSERT_EQ(testsupport::pdfPages(joined), 2);
    const QByteArray earlier = testsupport::readFile(joined);
    testsupport::writeFile(exportFolder() + "/Otro.PDF", "viejo");

    f22.removeDecemberUf();
    f22.services.clearRecord();
    load(d);
    EXPECT_EQ(messages(), QStringList{"Falta el valor de la UF de diciembre de 2021 en los parámetros."});
    for (int i : {0, 5}) d.Check1[i]->setValue(1);
    f22.services.clearRecord();
    const int beeps = f22.services.beeps();
    d.CmdImprimir_Click();
    EXPECT_EQ(messages(), QStringList{"Corrija antes de imprimir."});
    EXPECT_EQ(f22.services.beeps() - beeps, 1);
    EXPECT_EQ(testsupport::readFile(joined), earlier);
    EXPECT_EQ(exportFiles(), QStringList({"F22_2022.pdf", "Otro.PDF", "notas.txt"}));
    EXPECT_EQ(hiddenEntries(), QStringList{});
    EXPECT_TRUE(d.LBLEXP->isHidden());
    EXPECT_TRUE(d.Barra1->isHidden());
    EXPECT_EQ(d.Check1[0]->Value(), 1);  // the ticks stay for the run after the correction

    f22.loadFreshParameters();
    const QStringList shown = run();
    EXPECT_EQ(shown.last(), "Pdf generado correctamente: " + joinedPath()) << shown.join(" | ").toStdString();
    EXPECT_EQ(exportFiles(), QStringList({"F22_2022.pdf", "notas.txt"}));
}

// The showing's pass shows what the checks say, and a return whose counted checks fail is exported all
// the same. A pass that kept nothing (another program writing the taxpayer's database, a parameter
// missing) says its cause once, as the dialog opens; "Exportar a Pdf" then refuses without saying it
// again and keeps the earlier return.
TEST_F(PrintDialog, AFailedCheckExportsAndAPassThatKeptNothingRefusesWithItsCauseSaidOnce) {
    f22.loadFreshParameters();
    // Contributions, which the pass caps with the December UF (code 111).
    ASSERT_TRUE(GuardarDetalle("TotAFP15", 25, "136364", 1));
    f22.services.answerAllMessages(platform::vbOK);
    gConexionF22.setBusyTimeout(50);
    const QString joined = exportFolder() + "/F22_2022.pdf";
    sqlite3* otro = nullptr;
    struct Case {
        const char* name;
        std::function<void()> before, after;
        bool exported;
    } cases[] = {
        {"a counted check fails", [] { engine::sustituirPaso("val_Linea72", [] { return false; }); },
         [] { engine::restablecerPasos(); }, true},
        {"another program writing the database",
         [&] {
             ASSERT_EQ(
                 sqlite3_open_v2(f22.f22Path().toUtf8().constData(), &otro, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(otro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&] {
             sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(otro);
         },
         false},
        {"a parameter missing", [&] { f22.removeDecemberUf(); }, [&] { f22.loadFreshParameters(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putOldFiles(*this);
        c.before();
        FrmImpresion2021 d;
        f22.services.clearRecord();
        d.Show();  // its load runs the pass, once
        QStringList opening = messages();
        for (int i : {0, 5}) d.Check1[i]->setValue(1);
        f22.services.clearRecord();
        const int beeps = f22.services.beeps();
        d.CmdImprimir_Click();
        const QStringList run = messages();
        c.after();
        if (c.exported) {
            EXPECT_EQ(run, QStringList({kAntes, "Pdf generado correctamente: " + joinedPath()}));
            EXPECT_EQ(testsupport::pdfPages(joined), 2);
            continue;
        }
        EXPECT_FALSE(opening.isEmpty());
        EXPECT_EQ(opening.removeDuplicates(), 0) << opening.join(" | ").toStdString();
        EXPECT_EQ(run, QStringList{"Corrija antes de imprimir."}) << run.join(" | ").toStdString();
        EXPECT_EQ(f22.services.beeps() - beeps, 1);
        EXPECT_EQ(testsupport::readFile(joined), "viejo");
        EXPECT_EQ(exportFiles(), QStringList({"F22_2022.pdf", "Otro.PDF", "notas.txt"}));
    }
}

// A run killed at any moment leaves the earlier return or the new one whole, never none; what it left
// half made goes at the next run.
TEST_F(PrintDialog, AKilledRunLeavesTheEarlierReturnOrTheNewOneWhole) {
    putOldFiles(*this);
    f22.services.answerAllMessages(platform::vbOK);
    FrmImpresion2021 d;
    load(d);
    for (int i : {0, 5, 9}) d.Check1[i]->setValue(1);
    const QString joined = exportFolder() + "/F22_2022.pdf";
    // The run in a child, killed after `delay` (never, when negative).
    const auto runKilledAfter = [&](qint64 delayNs) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            d.CmdImprimir_Click();
            ::_exit(0);
        }
        if (delayNs >= 0) {
            const timespec wait{time_t(delayNs / 1000000000), long(delayNs % 1000000000)};
            ::nanosleep(&wait, nullptr);
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    };
    QElapsedTimer timer;
    timer.start();
    runKilledAfter(-1);
    const qint64 whole = timer.nsecsElapsed();
    ASSERT_EQ(testsupport::pdfPages(joined), 3);
    constexpr int kKills = 12;
    int kept = 0, replaced = 0;
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(testsupport::writeFile(joined, "viejo"));
        runKilledAfter(whole * i / kKills);
        const QByteArray now = testsupport::readFile(joined);
        if (now == "viejo") {
            ++kept;
        } else {
            ++replaced;
            EXPECT_EQ(testsupport::pdfPages(joined), 3) << now.left(40).toStdString();
        }
    }
    EXPECT_EQ(kept + replaced, kKills);
    // The next run goes through and removes the parts the killed ones left.
    f22.services.clearRecord();
    d.CmdImprimir_Click();
    EXPECT_EQ(messages().last(), "Pdf generado correctamente: " + joinedPath());
    EXPECT_EQ(testsupport::pdfPages(joined), 3);
    EXPECT_EQ(hiddenEntries().filter(".partes."), QStringList{});
}

// Every file below a folder as "relative path=content", sorted; links are not followed.
QStringList treeOf(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QDir(folder).relativeFilePath(path) + "=" + QString::fromUtf8(testsupport::readFile(path));
    }
    out.sort();
    return out;
}

// A symbolic link on the export's way is none of the export's. One named as the parts' folder goes as
// a link; a folder of the way (EXPORT, the year's, F22) that leads out of the taxpayer's folder ends the
// run and "Destino..." with a message naming it, before anything is made, written or deleted; what lies
// outside stays as it was. A link that stays inside the taxpayer's folder is followed as before.
TEST_F(PrintDialog, NoLinkLeadsTheExportOutOfTheTaxpayersFolder) {
    const QString rut = f22.env.root() + "/RUTS/12345678";
    const QString fuera = f22.env.tempPath("fuera");
    const QString nada = f22.env.tempPath("nada");  // what a dangling link points to
    const QStringList ajeno{"2022/F22/F22_2022.pdf=mio", "2022/F22/Mio.pdf=mio", "Propio.PDF=mio",
                            "sub/Otro.pdf=mio"};
    const QString partes = "EXPORT/2022/F22/.F22_2022.pdf.partes.";
    struct Case {
        const char* name;
        QString enlace;  // below the taxpayer's folder; the folders above it are made as folders
        QString apunta;
        bool rehusado;
    };
    const Case cases[] = {
        {"the parts' folder's name, to a folder outside", partes + "x1", fuera, false},
        {"the parts' folder's name, to a folder outside's subfolder", partes + "x2", fuera + "/sub", false},
        {"the parts' folder's name, to nothing", partes + "x3", nada, false},
        {"EXPORT, to a folder outside", "EXPORT", fuera, true},
        {"EXPORT, to nothing outside", "EXPORT", nada, true},
        {"the year's folder, to a folder outside", "EXPORT/2022", fuera + "/2022", true},
        {"F22, to a folder outside", "EXPORT/2022/F22", fuera + "/2022/F22", true},
        {"EXPORT, to a folder of the taxpayer's", "EXPORT", rut + "/OTRA", false},
    };
    f22.services.answerAllMessages(platform::vbOK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(rut + "/EXPORT");
        QDir(rut + "/EXPORT").removeRecursively();
        QDir(rut + "/OTRA").removeRecursively();
        QDir(fuera).removeRecursively();
        for (const QString& f : ajeno)
            ASSERT_TRUE(
                testsupport::writeFile(fuera + "/" + f.section('=', 0, 0), f.section('=', 1).toUtf8()));
        if (c.apunta.startsWith(rut)) {
            ASSERT_TRUE(QDir().mkpath(c.apunta));
        }
        const QString enlace = rut + "/" + c.enlace;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(enlace).absolutePath()));
        if (c.enlace.startsWith(partes)) putOldFiles(*this);
        ASSERT_TRUE(QFile::link(c.apunta, enlace));

        FrmImpresion2021 d;
        load(d);
        d.Check1[5]->setValue(1);
        f22.services.clearRecord();
        d.CmdImprimir_Click();
        const QStringList run = messages();
        if (c.rehusado) {
            const QString rehusa =
                enlace + "\nLa carpeta es un enlace a " + c.apunta +
                ", fuera de la carpeta del contribuyente: no se escribe ni se borra nada en ella.";
            EXPECT_EQ(run, QStringList({kAntes, rehusa})) << run.join(" | ").toStdString();
            f22.services.clearRecord();
            d.BtnZK1_Click();
            EXPECT_EQ(messages(), QStringList{rehusa}) << messages().join(" | ").toStdString();
            EXPECT_TRUE(QFileInfo(enlace).isSymLink());
        } else {
            EXPECT_EQ(run.last(), "Pdf generado correctamente: " + joinedPath())
                << run.join(" | ").toStdString();
            EXPECT_EQ(testsupport::pdfPages(exportFolder() + "/F22_2022.pdf"), 1);
            if (c.enlace.startsWith(partes)) {
                EXPECT_FALSE(QFileInfo(enlace).isSymLink());
                EXPECT_FALSE(QFileInfo::exists(enlace));
                EXPECT_EQ(exportFiles(), QStringList({"F22_2022.pdf", "notas.txt"}));
            }
        }
        EXPECT_EQ(treeOf(fuera), ajeno);
        EXPECT_FALSE(QFileInfo::exists(nada));
    }
    QFile::remove(rut + "/EXPORT");
}

// From the main window's "&Imprimir" on a root as the setup makes it: "F22 Completo", then the joined
// file, and pictures of the dialog and of the file's first page.
TEST(PrintFromTheMenu, CompleteReturnOfANewTaxpayer) {
    testsupport::TestEnv env;
    testsupport::ScriptedServices svc;
    platform::basic::resetRegionalSettings();
    QString error;
    ASSERT_TRUE(shell::install::setupRoot(QStringLiteral(QNF22_SOURCE_DIR "/install"), env.root(),
                                          shell::install::SetupOptions{}, &error))
        << error.toStdString();
    shell::setDuracionPresentacionMs(0);
    store::setEndProgramHook([](const QString&) {});
    {
        QString out, err;
        QTextStream o(&out), e(&err);
        ASSERT_EQ(admin::console::ejecutar(
                      {"--add-taxpayer", "--rut", "12.345.678-5", "--nombre", "Juan", "--paterno", "Pérez",
                       "--direccion", "Calle Uno", "--comuna", "Santiago", "--region", "13", "--tipo", "1",
                       "--regimen", "1", "--user", "admin"},
                      o, e),
                  0)
            << err.toStdString();
    }
    svc.expectModal<FrmContrib>([](FrmContrib& f) {
        f.List1->setListIndex(0);
        f.OK_Click();
    });
    MDIMain w;
    ASSERT_TRUE(shell::iniciarPrograma(w));
    ASSERT_TRUE(w.menImprimirF22->isEnabled());
    svc.answerAllMessages(platform::vbOK);
    QDir().mkpath(kOutput);
    int pages = 0;
    svc.expectModal<FrmImpresion2021>([&](FrmImpresion2021& d) {
        d.ChKCLompleto->setValue(1);
        for (int i = 0; i < 23; ++i) pages += d.Check1[i]->Value();
        const QImage shot = d.grab().toImage();
        ASSERT_TRUE(shot.save(kOutput + "/dialog.png"));
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 8);
        // After the dialog's own recalculation, as a value the user typed in.
        ASSERT_TRUE(GuardarCodigo(461, 1, -1234567));
        d.CmdImprimir_Click();
    });
    w.menImprimirF22->trigger();
    EXPECT_TRUE(svc.messageTexts().last().startsWith("Pdf generado correctamente: "))
        << svc.messageTexts().join(" | ").toStdString();
    const QString joined = env.root() + "/RUTS/12345678/EXPORT/2022/F22/F22_2022.pdf";
    EXPECT_EQ(testsupport::pdfPages(joined), pages);
    const QString text = testsupport::pdfText(joined);
    EXPECT_TRUE(text.contains("12.345.678-5"));
    EXPECT_TRUE(text.contains("(1.234.567)")) << text.mid(text.indexOf("461") - 200, 400).toStdString();
    ASSERT_TRUE(testsupport::pdfPageToPng(joined, 1, kOutput + "/f22_page1.png"));
    EXPECT_TRUE(testsupport::hasInk(kOutput + "/f22_page1.png"));
    store::setEndProgramHook({});
    w.Exit_Click();
}

}  // namespace
