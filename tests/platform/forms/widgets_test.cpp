// Tabs, toolbar and image list, common dialogs and the MDI parent.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <optional>
#include <stdexcept>

#include "platform/forms/CommonDialog.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Mdi.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/Toolbar.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/ScriptedServices.h"
#include "support/TestEnv.h"

using namespace platform::forms;
using testsupport::FormDriver;

namespace {

// A fresh QPixmap has undefined content, so it is filled before it is handed out.
QPixmap swatch(Qt::GlobalColor c) {
    QPixmap p(16, 16);
    p.fill(c);
    return p;
}

// A form holding three tabs, as the box forms lay them out.
struct FormaConPestanas {
    // The form must be declared before the tabs, whose initialiser takes its address. Members are
    // destroyed in reverse order, so the tabs also go before the form they sit on.
    Form f;
    TabbedDialog tabs{&f, 3};
    FormaConPestanas() {
        f.Move(0, 0, 6000, 4000);
        tabs.Move(30, 30, 5000, 3000);
        tabs.setTabHeight(520);
    }
};

}  // namespace

TEST(TabbedDialog, EveryChangeOfTabReportsThePreviousOneAndShowsOnlyItsControls) {
    FormaConPestanas forma;
    Form& f = forma.f;
    TabbedDialog& tabs = forma.tabs;
    tabs.setTabCaption(2, "Recuadro 13");
    Label onTab2(tabs.page(2));
    onTab2.Move(120, 990, 1000, 300);
    // Each entry packs one event as previous tab * 100 + current tab. Going from 0 to 2 gives 2
    // and from 2 to 1 gives 201, so the list also proves that Tab() already holds the new tab when
    // Click runs.
    QList<int> previous;
    tabs.Click = [&](int p) { previous << p * 100 + tabs.Tab(); };
    FormDriver d(f);
    EXPECT_EQ(tabs.Tab(), 0);
    EXPECT_FALSE(onTab2.isVisible());

    testsupport::clickTab(*tabs.tabBar(), 2);  // by the user
    EXPECT_EQ(tabs.Tab(), 2);
    EXPECT_EQ(tabs.Caption(), "Recuadro 13");
    EXPECT_TRUE(onTab2.isVisible());
    EXPECT_EQ(onTab2.Top(), 990) << "controls keep the layout's place, tab row included";
    tabs.setTab(1);  // by code
    tabs.setTab(1);  // no change, no event
    EXPECT_FALSE(onTab2.isVisible());
    EXPECT_EQ(previous, QList<int>({2, 201}));
    // Tabs count from 0, so with three of them 3 is the first index outside the range.
    EXPECT_THROW(tabs.setTab(3), std::out_of_range);
}

// The tab row hides what lies under it: a tab's control scrolled up (a box form's frame taller than
// its tab) goes under the row, and none of it shows in the row, beside the tabs or above the ones not
// selected.
TEST(TabbedDialog, WhatATabScrollsUpGoesUnderTheTabRow) {
    FormaConPestanas forma;
    Form& f = forma.f;
    TabbedDialog& tabs = forma.tabs;
    // The page owns the frame through Qt's parent link, so the test never deletes it.
    auto* marco = new QWidget(tabs.page(0));
    // The frame takes the size of the whole tab control, tab row included, which makes it tall
    // enough to reach the row.
    marco->setGeometry(0, 0, tabs.width(), tabs.height());
    // A plain QWidget paints its palette's window colour only with this on. Without it no red
    // would exist anywhere and the count below would prove nothing.
    marco->setAutoFillBackground(true);
    QPalette rojo = marco->palette();
    rojo.setColor(QPalette::Window, Qt::red);
    marco->setPalette(rojo);
    FormDriver d(f);
    const QImage img = tabs.grab().toImage();
    int rojos = 0;
    // The scan covers the full width of the control, not just the tabs, so red in the empty
    // stretch beside the last tab is counted too.
    for (int y = 0; y < tabs.tabBar()->height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(Qt::red)) ++rojos;
    // A count of zero means something only if the frame was really painted. The probe at half the
    // width, 10 pixels below the row, makes sure of that.
    EXPECT_EQ(rojos, 0);
    // Below the row the tab's control shows.
    EXPECT_EQ(img.pixelColor(img.width() / 2, tabs.tabBar()->height() + 10), QColor(Qt::red));
}

TEST(TabStrip, BeforeClickSeesTheTabBeingLeftAndMayKeepIt) {
    Form f;
    f.Move(0, 0, 6000, 4000);
    TabStrip strip(&f);
    strip.Move(0, 300, 5000, 3000);
    // Key and caption are the same text here, so the log can be read by either. Keys must be
    // unique: a second "UF" is refused even with another caption.
    for (const char* c : {"IPC", "UF", "UTM"}) strip.Add(c, c);
    EXPECT_THROW(strip.Add("UF", "otra"), std::invalid_argument);
    QStringList log;
    // Captured by reference, so the test can turn the refusal on later without replacing the
    // handler.
    bool cancel = false;
    strip.BeforeClick = [&](bool& c) {
        log << "before " + strip.SelectedCaption();
        c = cancel;
    };
    strip.Click = [&] { log << "click " + strip.SelectedCaption(); };
    FormDriver d(f);
    EXPECT_EQ(strip.SelectedIndex(), 1);
    EXPECT_TRUE(log.isEmpty()) << "the first tab is selected without a click";

    // The tab bar counts from 0 and the strip from 1: position 2 on the bar is "UTM", while
    // setSelectedIndex(2) picks "UF".
    testsupport::clickTab(*strip.tabBar(), 2);
    strip.setSelectedIndex(2);
    // Each change logs a pair, BeforeClick with the old tab still selected and then Click with the
    // new one. A change made by code asks and reports just as a user's click does.
    EXPECT_EQ(log, QStringList({"before IPC", "click UTM", "before UTM", "click UF"}));
    log.clear();
    cancel = true;
    // With the refusal on, the click on "IPC" gets as far as BeforeClick: the strip stays on "UF"
    // and no "click" entry follows.
    testsupport::clickTab(*strip.tabBar(), 0);
    EXPECT_EQ(strip.SelectedCaption(), "UF");
    EXPECT_EQ(log, QStringList({"before UF"}));
    EXPECT_EQ(strip.TabKey(strip.IndexOfKey("UTM")), "UTM");
}

TEST(Toolbar, KeyedButtonsImagesAndButtonClick) {
    Form f;
    f.Move(0, 0, 9000, 3000);
    ImageList barraimg(&f);
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // Images are numbered from 1 in the order added, so "img3" has index 3. ListImages takes
    // either that number or the key.
    for (int i = 0; i < 4; ++i) barraimg.Add(QString("img%1").arg(i + 1), swatch(colours[i]));
    EXPECT_EQ(barraimg.ListImages("img3").Index, 3);
    EXPECT_EQ(barraimg.ListImages(2).Key, "img2");
    EXPECT_THROW(barraimg.Add("img1", swatch(Qt::black)), std::invalid_argument);
    EXPECT_THROW(barraimg.ListImages("nada"), std::out_of_range);

    Toolbar tlb(&f);
    tlb.Move(0, 0, 9000, 600);
    struct Spec {
        const char* key;
        const char* caption;
        int image;  // 0: none
    };
    // The order fixes the button indexes, which start at 1: "CalcIGC" is fourth. The last number
    // is a position in the image list, not a button index.
    const Spec specs[] = {{"Place1", "", 0},
                          {"ReCalc", "", 1},
                          {"Guia", "", 2},
                          {"CalcIGC", "Calcula Impuesto", 3},
                          {"AFP", "AFP", 4}};
    for (const Spec& s : specs) tlb.Add(s.key, s.caption);
    tlb.Buttons(1).setStyle(tbrPlaceholder);
    // The list is attached before any button names a picture, because setImage throws for a key it
    // cannot find, as checked below.
    tlb.setImageList(&barraimg);
    // The position is turned into a key before it is set: "Guia" has 2 and so gets "img2". Buttons
    // with 0 are skipped and keep no picture.
    for (const Spec& s : specs)
        if (s.image) tlb.Buttons(s.key).setImage(barraimg.ListImages(s.image).Key);
    EXPECT_EQ(tlb.Buttons("CalcIGC").Index(), 4);
    EXPECT_EQ(tlb.Buttons(3).Key(), "Guia");
    EXPECT_EQ(tlb.Buttons("Guia").Image(), "img2");
    EXPECT_FALSE(tlb.Buttons("Guia").action()->icon().isNull());
    EXPECT_THROW(tlb.Buttons("Nada"), std::out_of_range);
    EXPECT_THROW(tlb.Buttons("AFP").setImage("nada"), std::out_of_range);

    QStringList clicked;
    // One handler serves the whole toolbar and tells the buttons apart by key.
    tlb.ButtonClick = [&](ToolbarButton& b) { clicked << b.Key(); };
    FormDriver d(f);
    // A disabled button swallows its click, so three clicks leave two entries.
    tlb.Buttons("Guia").setEnabled(false);
    testsupport::clickButton(tlb, "Guia");
    testsupport::clickButton(tlb, "ReCalc");
    testsupport::clickButton(tlb, "AFP");
    EXPECT_EQ(clicked, QStringList({"ReCalc", "AFP"}));
}

namespace {

// Answers the common dialogs at once with a prepared choice; nullopt cancels.
class FakeDialogs : public CommonDialogService {
public:
    // The fake is the installed service for as long as it lives. Its destructor leaves none
    // installed, so two fakes must not overlap.
    FakeDialogs() { setCommonDialogService(this); }
    ~FakeDialogs() override { setCommonDialogService(nullptr); }
    std::optional<QString> file;
    // Requests in the order they came, refused ones included. An open request carries its folder
    // and a save request its filter.
    QStringList seen;
    bool showOpen(CommonDialog& d) override { return answer("open " + d.InitDir, d); }
    bool showSave(CommonDialog& d) override { return answer("save " + d.Filter, d); }
    // Printer and font requests ignore the prepared file and are accepted even while open and save
    // are being cancelled.
    bool showPrinter(CommonDialog& d) override {
        seen << "printer";
        d.PrinterName = "PDF";
        d.Copies = 2;
        return true;
    }
    bool showFont(CommonDialog& d) override {
        seen << "font";
        d.FontName = "Arial";
        d.FontBold = true;
        return true;
    }

private:
    // The request is logged before the choice is looked at. On a cancel the dialog's FileName is
    // left untouched.
    bool answer(const QString& what, CommonDialog& d) {
        seen << what;
        if (!file) return false;
        d.FileName = *file;
        return true;
    }
};

}  // namespace

TEST(CommonDialog, ResultsCancelAndFilters) {
    FakeDialogs fake;
    CommonDialog dlg;
    dlg.setInitDir("C:\\RUTS\\12345678\\EXPORT\\2022\\F22\\");
    fake.file = "C:\\RUTS\\12345678\\F22.txt";
    EXPECT_TRUE(dlg.ShowOpen());
    // The fake sets just FileName, so the title must have been cut from the path by ShowOpen
    // itself, with backslashes as separators.
    EXPECT_EQ(dlg.FileTitle, "F22.txt");
    fake.file.reset();
    // By default a cancel is a false result. With CancelError on, the same cancel throws instead,
    // while accepted dialogs still return true.
    EXPECT_FALSE(dlg.ShowSave());
    dlg.setCancelError(true);
    EXPECT_THROW(dlg.ShowOpen(), CommonDialogCancelled);
    EXPECT_TRUE(dlg.ShowPrinter());
    EXPECT_EQ(dlg.PrinterName, "PDF");
    EXPECT_TRUE(dlg.ShowFont());
    EXPECT_TRUE(dlg.FontBold);
    EXPECT_EQ(fake.seen.first(), "open C:\\RUTS\\12345678\\EXPORT\\2022\\F22\\");

    // The filter text alternates description and patterns between bars. Each pair becomes
    // "description (patterns)", with blanks in place of semicolons between patterns and ";;"
    // between pairs.
    const std::pair<const char*, const char*> filters[] = {
        {"", ""},
        {"Texto|*.txt", "Texto (*.txt)"},
        {"Planillas|*.xls;*.csv|Todos|*.*", "Planillas (*.xls *.csv);;Todos (*.*)"},
    };
    for (const auto& [vb, qt] : filters) {
        dlg.setFilter(vb);
        EXPECT_EQ(dlg.qtFilter(), qt) << vb;
    }
}

// The program's own dialogs go through the blocking service, so a test sees them as modal forms.
TEST(CommonDialog, QtDialogsAreShownThroughTheModalService) {
    testsupport::TestEnv env;
    const QString file = env.tempPath("elegido.txt");
    ASSERT_TRUE(testsupport::writeFile(file, "x"));
    testsupport::ScriptedServices svc;
    // The handlers are queued before the dialogs open because ShowOpen blocks until its dialog
    // closes. They are used in order, one for each ShowOpen below.
    svc.expectModal([&](QWidget& w) {
        auto* fd = qobject_cast<QFileDialog*>(&w);
        // A failed ASSERT leaves this lambda alone, not the test body.
        ASSERT_NE(fd, nullptr);
        // What a user does: type the name into the dialog's name box and accept.
        auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QFileInfo(file).fileName());
        // QFileDialog::accept is protected, but the same virtual function is public in QDialog.
        // The cast changes the access and still runs the file dialog's own version.
        static_cast<QDialog*>(fd)->accept();
    });
    svc.expectModal([](QWidget& w) { w.hide(); });  // closed without a choice
    CommonDialog dlg;
    // The handler types a bare file name, so the dialog has to start in the folder that holds the
    // file.
    dlg.setInitDir(env.tempPath(""));
    EXPECT_TRUE(dlg.ShowOpen());
    EXPECT_EQ(QFileInfo(dlg.FileName).fileName(), "elegido.txt");
    EXPECT_FALSE(dlg.ShowOpen());
}

namespace {

// A child form that logs its life-cycle events under its object name. It keeps a reference to the
// log, so the log must outlive it.
class Section : public Form {
public:
    explicit Section(QStringList& log, const QString& name) : log_(log) {
        setObjectName(name);
        Move(0, 0, 4000, 3000);
    }
    void Form_Load() override { log_ << objectName() + ".Load"; }
    void Form_QueryUnload(int& Cancel, int) override {
        log_ << objectName() + ".QueryUnload";
        // A non-zero Cancel stops the unload, and Form_Unload is then not reached.
        Cancel = refuse;
    }
    void Form_Unload(int&) override { log_ << objectName() + ".Unload"; }
    bool refuse = false;

private:
    QStringList& log_;
};

}  // namespace

TEST(MdiParent, OneSectionAtATimeAndChildrenUnloadFirst) {
    QStringList log;
    MdiParent main;
    main.Move(0, 0, 11985, 13080);
    main.setTopBandHeight(600);
    main.Load();
    // Declared after the parent, so both sections are destroyed before the window that contains
    // them.
    Section a(log, "A"), b(log, "B");
    FormDriver d(main);

    main.showChild(a);
    EXPECT_EQ(main.ActiveChild(), &a);
    EXPECT_FALSE(a.isWindow()) << "a child window lies inside the parent";
    a.Unload();
    main.showChild(b);
    FormDriver::settle();
    // Unloading drops a section from the list, and its frame leaves the MDI area as well, hence
    // one subwindow.
    EXPECT_EQ(main.Children(), std::vector<Form*>({&b}));
    EXPECT_EQ(main.area()->subWindowList().size(), 1);
    EXPECT_EQ(main.ActiveChild(), &b);
    main.showChild(a);  // shown again: loaded again
    // Children are kept in the order shown. Section a comes last because its unloading gave up its
    // first place.
    EXPECT_EQ(main.Children(), std::vector<Form*>({&b, &a}));

    // The children unload first, the last shown first; one that refuses keeps the parent.
    log.clear();
    b.refuse = true;
    EXPECT_FALSE(main.Unload());
    EXPECT_TRUE(main.Loaded());
    EXPECT_TRUE(b.Loaded());
    b.refuse = false;
    EXPECT_TRUE(main.Unload());
    EXPECT_FALSE(a.Loaded());
    EXPECT_FALSE(b.Loaded());
    // The first attempt unloads a, then stops at b's refusal, and a stays unloaded. The second
    // finds b alone, so b is asked twice and a once.
    EXPECT_EQ(log, QStringList({"A.QueryUnload", "A.Unload", "B.QueryUnload", "B.QueryUnload", "B.Unload"}));
}
