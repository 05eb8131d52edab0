// Every window fits or scrolls: each section (page or box form) shown inside the main window, and each
// window of the registry shown on its own, keeps every control on show wholly inside the containers
// that hold it, and the main window's area scrolls to whatever part of a section lies outside it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>

#include "SeccionesFixture.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "support/FormDriver.h"

namespace {

// The controls on show that some container cuts: "name(index)" and the container that cuts it. A
// scroll area's contents are left out: scrolling reaches them.
QStringList cortados(QWidget& ventana) {
    QStringList out;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        const platform::forms::ControlBase* c = platform::forms::ControlBase::of(w);
        if (!c || c->widget() != w || !w->isVisibleTo(&ventana)) continue;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
                area && area->viewport() == p)
                break;
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            if (!p->rect().contains(r)) {
                const QString nombre =
                    c->Name() + (c->Index() >= 0 ? QStringLiteral("(%1)").arg(c->Index()) : QString());
                out << nombre + QStringLiteral(" in ") + p->objectName();
                break;
            }
            if (p == &ventana) break;
        }
    }
    return out;
}

// The sections whose size is left to the program (the others keep the size of their layout and
// scroll).
const QStringList kTamanoPropio = {QStringLiteral("FrmRec6")};

using FitTest = shelltest::SeccionesTest;

TEST_F(FitTest, EverySectionFitsOrScrollsInsideTheMainWindow) {
    f22.services.answerAllMessages(platform::vbOK);
    MDIMain w;
    // On screen without the start-up its load runs, at the size it opens at on a 1366x768 screen.
    w.QWidget::show();
    w.resize(MDIMain::tamanoInicial(QRect(0, 0, 1366, 768)));
    testsupport::FormDriver::settle();
    QMdiArea& area = *w.area();
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/shell");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    int secciones = 0;
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        const shell::FabricaSeccion fabrica = shell::fabricaSeccion(s.numero);
        if (!fabrica) continue;
        SCOPED_TRACE(s.formulario.toStdString());
        std::unique_ptr<platform::forms::Form> f(fabrica(&w));
        ASSERT_NE(f, nullptr);
        w.showChild(*f);
        testsupport::FormDriver::settle();
        ++secciones;
        EXPECT_EQ(cortados(*f), QStringList());
        EXPECT_TRUE(w.grab().save(carpeta + "/fit_" + s.formulario + ".png"));
        // The whole window, title bar and close button included, is within the scrolled range.
        auto* sw = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        ASSERT_NE(sw, nullptr);
        const QRect g = sw->geometry();
        EXPECT_GE(g.left() + area.horizontalScrollBar()->value(), 0);
        EXPECT_GE(g.top() + area.verticalScrollBar()->value(), 0);
        const QSize vista = area.viewport()->size();
        EXPECT_LE(g.right() + 1 - vista.width(), area.horizontalScrollBar()->maximum()) << g.width();
        EXPECT_LE(g.bottom() + 1 - vista.height(), area.verticalScrollBar()->maximum()) << g.height();
        // Every section fits the area's width as the window opens: its close box and the controls at
        // its right end (the rate selector of the summary page, the last tab of the 14 D boxes) need
        // no scrolling.
        EXPECT_LE(g.width(), vista.width());
        // A layout whose size is the program's own fits the area without scrolling.
        if (kTamanoPropio.contains(s.formulario)) {
            EXPECT_LE(g.width(), vista.width());
            EXPECT_LE(g.height(), vista.height());
        }
        f->Unload();
    }
    EXPECT_GE(secciones, 15);
}

// A section opens inside the part of the area on screen, and the area scrolls to the box that takes
// the focus: box 9 is filled by Tab alone, each of its amount boxes on screen when it is typed into,
// however small the main window is.
TEST_F(FitTest, ASectionOpensOnScreenAndTheAreaFollowsTheFocus) {
    f22.services.answerAllMessages(platform::vbOK);
    MDIMain w;
    w.QWidget::show();
    testsupport::FormDriver::settle();
    struct Case {
        const char* name;
        QSize ventana;
    };
    const Case cases[] = {
        {"as it opens on a 1366x768 screen", MDIMain::tamanoInicial(QRect(0, 0, 1366, 768))},
        {"shrunk to its least", QSize(1, 1)},
    };
    QMdiArea& area = *w.area();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.resize(c.ventana);
        gRutCarpeta = QStringLiteral("76543210");  // a company in regime 1: box 9 is listed
        gTipoContribuyente = 1;
        gTipoRegimen = 1;
        w.LlenaComboF22();
        int entrada = 0;
        while (entrada < w.Form22->ListCount() && w.Form22->ItemData(entrada) != 13) ++entrada;
        ASSERT_LT(entrada, w.Form22->ListCount());
        w.Form22->setListIndex(entrada);
        testsupport::FormDriver::settle();
        platform::forms::Form* forma = w.CurFrm();
        ASSERT_NE(forma, nullptr);
        ASSERT_EQ(forma->objectName(), "FrmRec9FUR");
        auto* sw = qobject_cast<QMdiSubWindow*>(forma->parentWidget());
        ASSERT_NE(sw, nullptr);
        const QRect vista = area.viewport()->rect();
        // Along each side where it fits, all of it is on screen.
        const QRect g = sw->geometry();
        if (g.width() <= vista.width()) {
            EXPECT_GE(g.left(), 0);
            EXPECT_LE(g.right(), vista.right());
        }
        if (g.height() <= vista.height()) {
            EXPECT_GE(g.top(), 0);
            EXPECT_LE(g.bottom(), vista.bottom());
        }

        testsupport::FormDriver d(w);
        int cajas = 0;
        for (auto* caja : forma->findChildren<platform::forms::TextBox*>()) {
            if (!platform::forms::reachableByTab(caja)) continue;
            d.focus(*caja);
            ++cajas;
            const QRect r(caja->mapTo(area.viewport(), QPoint(0, 0)), caja->size());
            EXPECT_TRUE(vista.contains(r))
                << caja->objectName().toStdString() << "(" << caja->Index() << ") at " << r.x() << ","
                << r.y() << " in " << vista.width() << "x" << vista.height();
        }
        // Box 9's twelve typed boxes; its two computed ones (1167, 1174) are no Tab stops.
        EXPECT_GE(cajas, 12);
        forma->Unload();
    }
    EXPECT_GE(w.size().width(), 640);
    EXPECT_LT(w.size().width(), MDIMain::tamanoInicial(QRect(0, 0, 1366, 768)).width());
}

TEST_F(FitTest, EveryRegisteredWindowKeepsItsControlsInside) {
    f22.services.answerAllMessages(platform::vbOK);
    // A window that opens a list at its load (a certificate asks for its payer) is walked alone.
    f22.services.closeAllModals(true);
    const QStringList nombres = pages::hojasRegistradas();
    EXPECT_GE(nombres.size(), 10);
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        std::unique_ptr<platform::forms::Form> f = pages::crearHoja(nombre, nullptr);
        ASSERT_NE(f, nullptr);
        f->Show();
        testsupport::FormDriver::settle();
        if (!f->Loaded()) continue;  // its load refused to open without its opener's data
        EXPECT_EQ(cortados(*f), QStringList());
        f->Unload();
    }
}

}  // namespace
