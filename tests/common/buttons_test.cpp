#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <functional>
#include <memory>

#include "common/BtnZK.h"
#include "common/BtnZKchicos.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ImageList.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"
#include "support/Printers.h"
#include "support/TestEnv.h"

namespace buttons_test {

using namespace platform::forms;

// The pointer moving over a part of a button, without a mouse button down.
void hoverOver(QWidget& w) {
    const QPointF at(w.width() / 2.0, w.height() / 2.0);
    QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

class ImageButtons : public ::testing::Test {
protected:
    testsupport::TestEnv env_;
    Form host_;
    void SetUp() override {
        host_.setWidth(6000);
        host_.setHeight(3000);
    }
};

TEST_F(ImageButtons, LargeButtonLooksByTypeAndState) {
    struct Case {
        int type;
        const char* normal;
        const char* hover;
        const char* pressed;
        long caption;
    } cases[] = {
        {0, "NTipo_1", "NTipo_2", "NTipo_3", 0xFFFFFF},
        {1, "PTipo_1", "PTipo_2", "PTipo_3", 0x404040},
        {2, "GTipo_1", "GTipo_2", "GTipo_3", 0xFFFFFF},
        {3, "G2Tipo_1", "G2Tipo_2", "G2Tipo_3", 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Form host;
        BtnZK b(&host, BtnZK::Properties{QStringLiteral("Grabar"), true, c.type});
        testsupport::FormDriver d(host);
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.normal));
        EXPECT_EQ(b.Label1->ForeColor(), c.caption);
        EXPECT_EQ(b.Caption(), QStringLiteral("Grabar"));
        int moves = 0, clicks = 0;
        b.MouseMove = [&] { ++moves; };
        b.Click = [&] { ++clicks; };

        hoverOver(*b.Label1);
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.hover));
        EXPECT_TRUE(b.hovering());
        EXPECT_TRUE(b.Timer2->Enabled());
        hoverOver(*b.Label1);  // still hovering: no second event
        EXPECT_EQ(moves, 1);
        b.Timer2->fire();  // the hover look ends by time
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.normal));
        EXPECT_FALSE(b.hovering());
        EXPECT_FALSE(b.Timer2->Enabled());
        hoverOver(*b.Label1);
        EXPECT_EQ(moves, 2);

        d.click(*b.Label1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.pressed));
        EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 8.25);
        // The pressed look ends by time, as the hover look does.
        EXPECT_TRUE(b.Timer2->Enabled());
        b.Timer2->fire();
        EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 8.25);
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.normal));

        // The picture's margin outside the caption is no part of the button's click.
        d.click(*b.Image1);
        hoverOver(*b.Image1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(moves, 2);
    }
}

TEST_F(ImageButtons, LargeButtonDisabledAndEnabledAgain) {
    BtnZK b(&host_, BtnZK::Properties{QStringLiteral("Cancelar"), true, 1});
    testsupport::FormDriver d(host_);
    EXPECT_EQ(b.pictureKey(), QStringLiteral("PTipo_1"));
    EXPECT_EQ(b.Label1->ForeColor(), 0x404040);
    b.setEnabled(false);
    EXPECT_FALSE(b.Enabled());
    EXPECT_EQ(b.pictureKey(), QStringLiteral("PTipo_3"));
    EXPECT_EQ(b.Label1->ForeColor(), 0xC0C0C0);
    int clicks = 0;
    b.Click = [&] { ++clicks; };
    d.click(*b.Label1);
    EXPECT_EQ(clicks, 0);
    b.setEnabled(true);
    EXPECT_EQ(b.pictureKey(), QStringLiteral("PTipo_1"));
    EXPECT_EQ(b.Label1->ForeColor(), 0x404040);
}

TEST_F(ImageButtons, LargeButtonDisabledDuringHover) {
    // The orange button stops its timer when disabled; the others show their normal picture when it
    // fires.
    struct Case {
        int type;
        const char* afterTimer;
    } cases[] = {{0, "NTipo_3"}, {1, "PTipo_1"}, {2, "GTipo_1"}, {3, "G2Tipo_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Form host;
        BtnZK b(&host, BtnZK::Properties{QStringLiteral("Ok"), true, c.type});
        testsupport::FormDriver d(host);
        hoverOver(*b.Label1);
        b.setEnabled(false);
        EXPECT_EQ(b.Timer2->Enabled(), c.type != 0);
        if (b.Timer2->Enabled()) b.Timer2->fire();
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.afterTimer));
        EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 8.25);
    }
}

// A button whose work disables it ("Iniciar Proceso >>", "Exportar a Pdf"), or runs in its pressed
// look, draws its caption at the size it has in its normal look, in the same room: only the picture
// and the colour change.
TEST_F(ImageButtons, LargeButtonCaptionKeepsItsSizeWhileItWorks) {
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/common");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    for (int type : {0, 1, 2, 3}) {
        SCOPED_TRACE(type);
        Form host;
        host.setWidth(3000);
        host.setHeight(900);
        BtnZK b(&host, BtnZK::Properties{QStringLiteral("Iniciar Proceso >>"), true, type});
        b.Move(120, 120, 2400, 540);
        testsupport::FormDriver d(host);
        const QFont normal = b.Label1->font();
        const QRect sitio = b.Label1->geometry();
        struct Visto {
            double puntos;
            QFont fuente;
            QRect sitio;
        };
        std::vector<Visto> vistos;
        const auto ver = [&] {
            vistos.push_back({b.Label1->FontSize(), b.Label1->font(), b.Label1->geometry()});
        };
        b.Click = [&] {
            ver();  // pressed, working
            b.setEnabled(false);
            ver();  // disabled by its work
            if (type == 3)
                testsupport::grabToPng(host, carpeta + QStringLiteral("/button_disabled_at_work.png"));
            b.Timer2->fire();
            ver();  // a hover's timer ending meanwhile
            b.setEnabled(true);
        };
        d.click(*b.Label1);
        ver();  // enabled again
        ASSERT_EQ(vistos.size(), 4u);
        for (const Visto& v : vistos) {
            EXPECT_DOUBLE_EQ(v.puntos, 8.25);
            EXPECT_EQ(v.fuente, normal);
            EXPECT_EQ(v.sitio, sitio);
        }
    }
}

TEST_F(ImageButtons, LargeButtonLayoutOfTheWideType) {
    BtnZK built(&host_, BtnZK::Properties{QStringLiteral("Proyectar"), true, 3});
    EXPECT_EQ(built.Image1->Width(), 1800);
    EXPECT_EQ(built.Label1->Width(), 1665);
    EXPECT_EQ(built.Width(), 1800);

    // Placed by its form narrower and lower than its picture: the picture is drawn within the
    // place (the button shows whole); a wider place gives it its size again.
    for (const int tipo : {0, 1, 3}) {
        SCOPED_TRACE(tipo);
        BtnZK placed(&host_, BtnZK::Properties{QStringLiteral("Cancelar"), true, tipo});
        placed.Move(600, 300, 1215, 345);
        host_.show();
        placed.show();  // a hidden control has its resize when it is shown
        EXPECT_EQ(placed.Width(), 1215);
        EXPECT_EQ(placed.Image1->Width(), 1215);
        EXPECT_EQ(placed.Image1->Height(), 345);
        placed.Move(600, 300, 2400, 540);
        EXPECT_EQ(placed.Image1->Width(), tipo == 3 ? 1800 : 1290);
        EXPECT_EQ(placed.Image1->Height(), 360);
    }

    BtnZK b(&host_);
    EXPECT_EQ(b.Width(), 1290);
    b.setTipoBtn(3);  // already laid out: the wide picture squeezed into the narrow one
    EXPECT_EQ(b.pictureKey(), QStringLiteral("G2Tipo_1"));
    EXPECT_EQ(b.Image1->Width(), 1290);
    EXPECT_EQ(b.TipoBtn(), 3);  // reading the type lays it out again
    EXPECT_EQ(b.Image1->Width(), 1800);
    EXPECT_EQ(b.Width(), 1800);
}

// A picture button's box is its picture, wherever its window places it and whatever its look: nothing
// around the picture takes a click or stands over a neighbour (the grid's "V" covered part of "X", a
// caption under the calculator touched its box), and its caption lies inside the picture.
TEST_F(ImageButtons, APictureButtonsBoxIsItsPicture) {
    const QRect lugares[] = {QRect(600, 300, 330, 315), QRect(600, 300, 1215, 375),
                             QRect(600, 300, 2400, 540)};
    struct Case {
        const char* name;
        std::function<std::unique_ptr<BtnZKBase>(QWidget*)> crear;
    };
    const Case cases[] = {
        {"wide, confirming",
         [](QWidget* p) {
             return std::make_unique<BtnZK>(p, BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
         }},
        {"wide, wide type",
         [](QWidget* p) {
             return std::make_unique<BtnZK>(p, BtnZK::Properties{QStringLiteral("Proyectar"), true, 3});
         }},
        {"wide, two lines",
         [](QWidget* p) {
             return std::make_unique<BtnZK>(p, BtnZK::Properties{QStringLiteral("Ver\nDetalle"), true, 2});
         }},
        {"small, accept row",
         [](QWidget* p) {
             return std::make_unique<BtnZKchicos>(p, BtnZKchicos::Properties{true, 2, QStringLiteral("V")});
         }},
        {"small, calculator",
         [](QWidget* p) {
             return std::make_unique<BtnZKchicos>(p, BtnZKchicos::Properties{true, 4, QString()});
         }},
    };
    host_.show();
    for (const Case& c : cases)
        for (const QRect& lugar : lugares) {
            SCOPED_TRACE(QStringLiteral("%1 placed %2x%3")
                             .arg(c.name)
                             .arg(lugar.width())
                             .arg(lugar.height())
                             .toStdString());
            std::unique_ptr<BtnZKBase> b = c.crear(&host_);
            b->Move(lugar.x(), lugar.y(), lugar.width(), lugar.height());
            b->show();
            for (const bool habilitado : {true, false}) {
                b->setEnabled(habilitado);
                testsupport::FormDriver::settle();
                EXPECT_EQ(b->Image1->geometry(), b->rect());
                // Placed as large as its picture or larger, its caption shows whole on it.
                if (lugar.height() >= 540) {
                    EXPECT_TRUE(b->rect().contains(b->Label1->geometry()));
                }
                EXPECT_EQ(b->pos(), QPoint(40, 20));
            }
        }
}

TEST_F(ImageButtons, SmallButtonCaptionsByType) {
    struct Case {
        int type;
        const char* before;
        const char* caption;
        const char* picture;
    } cases[] = {
        {0, "", "L", "Tipo_1"},  {1, "", "X", "Tipo_1"},          {2, "", "V", "Tipo_1"},
        {3, "X", "?", "Tipo_1"}, {3, "Ayuda", "Ayuda", "Tipo_1"}, {4, "L", "", "CTipo_1"},
        {7, "L", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        BtnZKchicos b(&host_);
        b.setCaption(QString::fromLatin1(c.before));
        b.setTipoBtn(c.type);
        EXPECT_EQ(b.Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(b.pictureKey(), QString::fromLatin1(c.picture));
        EXPECT_EQ(b.Width(), 360);
        EXPECT_EQ(b.Height(), 360);
    }
    BtnZKchicos calc(&host_);
    calc.setTipoBtn(4);
    calc.setCaption(QStringLiteral("Calcular"));
    EXPECT_EQ(calc.Caption(), QString());
}

TEST_F(ImageButtons, SmallButtonMouse) {
    BtnZKchicos b(&host_, BtnZKchicos::Properties{true, 4, QString()});
    testsupport::FormDriver d(host_);
    EXPECT_EQ(b.pictureKey(), QStringLiteral("CTipo_1"));  // drawn at its first repaint
    QStringList events;
    b.MouseMove = [&] { events << QStringLiteral("move"); };
    b.MouseUP = [&] { events << QStringLiteral("up:") + b.pictureKey(); };
    b.Click = [&] { events << QStringLiteral("click:") + b.pictureKey(); };

    hoverOver(*b.Image1);
    hoverOver(*b.Image1);  // every move over the picture draws the hover look again
    EXPECT_EQ(b.pictureKey(), QStringLiteral("CTipo_2"));
    EXPECT_TRUE(b.Timer2->Enabled());
    d.click(*b.Image1);
    EXPECT_EQ(events, (QStringList{"move", "move", "up:CTipo_2", "click:CTipo_3"}));
    b.Timer2->fire();
    EXPECT_EQ(b.pictureKey(), QStringLiteral("CTipo_1"));
    EXPECT_FALSE(b.Timer2->Enabled());

    b.setEnabled(false);
    EXPECT_EQ(b.pictureKey(), QStringLiteral("CTipo_3"));
    EXPECT_EQ(b.Label1->ForeColor(), 0xC0C0C0);
}

TEST_F(ImageButtons, SmallButtonHoverAndPressFontSizes) {
    BtnZKchicos b(&host_, BtnZKchicos::Properties{true, 1, QString()});
    testsupport::FormDriver d(host_);
    EXPECT_EQ(b.Caption(), QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 8);
    int clicks = 0;
    b.Click = [&] { ++clicks; };
    hoverOver(*b.Label1);
    EXPECT_EQ(b.pictureKey(), QStringLiteral("Tipo_2"));
    EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 9);
    d.click(*b.Label1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.pictureKey(), QStringLiteral("Tipo_3"));
    EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 7);
    b.Timer2->fire();
    EXPECT_EQ(b.pictureKey(), QStringLiteral("Tipo_1"));
    EXPECT_DOUBLE_EQ(b.Label1->FontSize(), 8);
}

TEST_F(ImageButtons, PicturesHaveTheirSizes) {
    BtnZK large(&host_);
    BtnZKchicos small(&host_);
    ASSERT_EQ(large.ImageList1->Count(), 12);
    ASSERT_EQ(small.ImageList1->Count(), 6);
    for (int i = 1; i <= 12; ++i) {
        const auto& img = large.ImageList1->ListImages(i);
        EXPECT_EQ(img.Picture.size(),
                  img.Key.startsWith(QLatin1String("G2")) ? QSize(120, 24) : QSize(86, 24))
            << img.Key.toStdString();
    }
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(small.ImageList1->ListImages(i).Picture.size(), QSize(24, 24));
}

// Both buttons take the focus by Tab and by a click; a key that types a character raises their
// KeyPress, and Enter or Space then press the button (its Click) unless the KeyPress kept the key; a
// key without a character raises none.
TEST_F(ImageButtons, FocusAndKeys) {
    auto* box = new TextBox(&host_);
    box->Move(120, 120, 1200, 285);
    auto* large = new BtnZK(&host_, BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    large->Move(120, 600, 1215, 375);
    auto* small = new BtnZKchicos(&host_, BtnZKchicos::Properties{true, 2, QStringLiteral("V")});
    small->Move(1500, 600, 330, 285);
    testsupport::FormDriver d(host_);
    QStringList events;
    for (BtnZKBase* b : std::initializer_list<BtnZKBase*>{large, small}) {
        const QString n = b == large ? QStringLiteral("large") : QStringLiteral("small");
        b->KeyPress = [&events, n](int& k) { events << n + QStringLiteral(":key%1").arg(k); };
        b->Click = [&events, n] { events << n + QStringLiteral(":click"); };
    }

    // The button with the focus shows its focus frame (a child of its own over the picture).
    auto marco = [](BtnZKBase* b) {
        for (QWidget* w : b->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != b->Image1 && w != b->Label1 && w->isVisible()) return true;
        return false;
    };
    d.focus(*box);
    d.pressTab();
    EXPECT_EQ(d.focused(), large);
    EXPECT_TRUE(marco(large));
    d.pressTab();
    EXPECT_EQ(d.focused(), small);
    EXPECT_FALSE(marco(large));
    EXPECT_TRUE(marco(small));

    struct Case {
        BtnZKBase* button;
        int key;
        const char* text;
        const char* expected;  // "" for no event
    };
    const Case cases[] = {
        {large, Qt::Key_Return, "\r", "large:key13 large:click"},
        {large, Qt::Key_Space, " ", "large:key32 large:click"},
        {large, Qt::Key_A, "a", "large:key97"},
        {large, Qt::Key_F2, "", ""},
        {small, Qt::Key_Return, "\r", "small:key13 small:click"},
        {small, Qt::Key_Space, " ", "small:key32 small:click"},
        {small, Qt::Key_Left, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        d.focus(*box);
        d.click(*c.button);  // a click into the button gives it the focus
        ASSERT_EQ(d.focused(), c.button);
        events.clear();
        d.key(c.key, QString::fromLatin1(c.text));
        EXPECT_EQ(events.join(u' '), QString::fromLatin1(c.expected));
    }

    // A KeyPress that keeps the key (sets it to 0) leaves the button unpressed.
    large->KeyPress = [&events](int& k) {
        events << QStringLiteral("kept%1").arg(k);
        k = 0;
    };
    d.focus(*large);
    events.clear();
    d.pressEnter();
    EXPECT_EQ(events, QStringList{"kept13"});

    // A disabled button loses the focus and takes no keys.
    d.focus(*small);
    small->setEnabled(false);
    EXPECT_NE(d.focused(), small);
}

// Alt and the letter marked in a large button's caption press it, as on a command button: the window
// routes the key to the caption, which holds the access key. A letter shared with another control
// of the window (an ambiguous key) only moves the focus to the button.
TEST_F(ImageButtons, CaptionAccessKeyPressesTheButton) {
    struct Case {
        const char* name;
        bool ambiguous;
        const char* expected;  // the events raised, "" for none
    } const cases[] = {
        {"the window's only control with the letter", false, "click"},
        {"a letter that another control shares", true, ""},
    };
    auto* box = new TextBox(&host_);
    box->Move(120, 120, 1200, 285);
    auto* b = new BtnZK(&host_, BtnZK::Properties{QStringLiteral("&Iniciar Proceso >>"), true, 3});
    b->Move(120, 600, 1926, 450);
    testsupport::FormDriver d(host_);
    QStringList events;
    b->Click = [&events] { events << QStringLiteral("click"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.focus(*box);
        events.clear();
        QShortcutEvent alt(QKeySequence(Qt::ALT | Qt::Key_I), 0, c.ambiguous);
        QApplication::sendEvent(b->Label1, &alt);
        d.settle();
        EXPECT_EQ(events.join(u' '), QString::fromLatin1(c.expected));
        EXPECT_EQ(d.focused(), b);
    }
}

}  // namespace buttons_test
