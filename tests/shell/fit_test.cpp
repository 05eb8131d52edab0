// Every window fits or scrolls: each section (page or box form) shown inside the main window, and each
// window of the registry shown on its own, keeps every control on show wholly inside the containers
// that hold it, and the main window's area scrolls to whatever part of a section lies outside it. On a
// 1280 x 800 screen every window of the registry fits the screen, or scrolls to the control being
// typed into. Every amount box and figure shows the widest amount whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "SeccionesFixture.h"
#include "common/BtnZKBase.h"
#include "common/RegistroHojas.h"
#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "support/DeclaracionCompleta.h"
#include "support/FilasLeidas.h"
#include "support/FormDriver.h"
#include "support/HojasFixture.h"
#include "support/TextoPintado.h"
#include "worksheets/framework/Grilla.h"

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

// The pixels every control on show keeps clear of its window's edges.
constexpr int kMargenVentana = 2;

// The controls on show that come nearer an edge of their window's inside (or of the content a
// scrolling area scrolls) than kMargenVentana pixels: "name(index) at x,y WxH in WxH". A bordered
// caption (a figure, a frame drawn round a group of boxes) counts as a control: its border is seen.
QStringList pegadosAlBorde(QWidget& ventana) {
    QStringList out;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        const platform::forms::ControlBase* c = platform::forms::ControlBase::of(w);
        if (const auto* l = qobject_cast<QLabel*>(w); l && l->frameShape() != QFrame::NoFrame)
            c = dynamic_cast<const platform::forms::ControlBase*>(w);
        if (!c || c->widget() != w || !w->isVisibleTo(&ventana)) continue;
        QWidget* fondo = &ventana;
        for (QWidget* p = w->parentWidget(); p && p != &ventana; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                           : nullptr);
                area && area->widget() == p) {
                fondo = p;
                break;
            }
        const QRect r(w->mapTo(fondo, QPoint(0, 0)), w->size());
        const int m = kMargenVentana;
        if (fondo->rect().adjusted(m, m, -m, -m).contains(r)) continue;
        out << QStringLiteral("%1(%2) at %3,%4 %5x%6 in %7x%8")
                   .arg(c->Name())
                   .arg(c->Index())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(fondo->width())
                   .arg(fondo->height());
    }
    return out;
}

// The widest amounts the store takes (15 digits), as a box shows them: negative and positive.
const QString kMontosMasAnchos[] = {QStringLiteral("(999.999.999.999.999)"),
                                    QStringLiteral("999.999.999.999.999")};

// Boxes that hold a rate or a percentage, never an amount: window, box.
const std::pair<const char*, const char*> kTasas[] = {
    {"DBX007", "PorcReb"},
    {"DBX008", "Tasa"},
    {"DBX082", "Tasa"},
    {"DBX082", "Tasa1"},
    {"DBX130", "Tasa"},
};

bool esTasa(const QString& ventana, const QString& caja) {
    for (const auto& [v, c] : kTasas)
        if (ventana.compare(QLatin1String(v), Qt::CaseInsensitive) == 0 && caja == QLatin1String(c))
            return true;
    return false;
}

// A box that cuts what it paints (measured beside the buttons inside it, the opener's "•••" among
// them), or whose text, in the font it draws it in, is wider than the room it keeps for it beside them:
// "name(index) cuts N px of text (W px in M)"; empty when it shows it whole.
QString cajaCortada(platform::forms::TextBox& caja) {
    const int cortados = testsupport::pixelesCortados(caja);
    const double ancho = std::ceil(QFontMetricsF(caja.font()).horizontalAdvance(caja.displayText()));
    if (!cortados && ancho <= caja.anchoTexto()) return {};
    return QStringLiteral("%1(%2) cuts %3 px of %4 (%5 px in %6)")
        .arg(caja.Name())
        .arg(caja.Index())
        .arg(cortados)
        .arg(caja.displayText())
        .arg(ancho)
        .arg(caja.anchoTexto());
}

// Whether a caption is a figure: bordered, right-aligned, on one line, and no rate.
bool esFigura(const platform::forms::Label& l, const QString& nombreVentana) {
    return l.Alignment() == platform::forms::vbRightJustify && l.frameWidth() != 0 && !l.wordWrap() &&
           !esTasa(nombreVentana, l.Name());
}

// A figure that does not show its text whole: "name(index) shows text in N px of M"; empty otherwise.
QString figuraCortada(const platform::forms::Label& figura) {
    const double ancho = std::ceil(QFontMetricsF(figura.font()).horizontalAdvance(figura.text()));
    if (ancho <= figura.anchoTexto()) return {};
    return QStringLiteral("%1(%2) shows %3 in %4 px of %5")
        .arg(figura.Name())
        .arg(figura.Index())
        .arg(figura.text())
        .arg(ancho)
        .arg(figura.anchoTexto());
}

// Every amount box (a right-aligned box) and figure (a bordered, right-aligned caption on one line)
// on show, given the widest amounts: those that do not show one whole, as "name(index) cuts N px of
// text" for a box (measured on what it paints, beside the buttons inside it), "name(index) shows text
// in N px of M" for a figure.
QStringList montosCortados(platform::forms::Form& ventana, const QString& nombreVentana) {
    using platform::forms::vbRightJustify;
    QStringList out;
    const auto anotar = [&](const QString& corte) {
        if (!corte.isEmpty()) out << corte;
    };
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&ventana)) continue;
        if (auto* caja = dynamic_cast<platform::forms::TextBox*>(w)) {
            if (caja->Alignment() != vbRightJustify || esTasa(nombreVentana, caja->Name())) continue;
            for (const QString& monto : kMontosMasAnchos) {
                caja->setText(monto);
                anotar(cajaCortada(*caja));
            }
        } else if (auto* figura = dynamic_cast<platform::forms::Label*>(w)) {
            if (!esFigura(*figura, nombreVentana)) continue;
            for (const QString& monto : kMontosMasAnchos) {
                figura->setCaption(monto);
                anotar(figuraCortada(*figura));
            }
        }
    }
    return out;
}

// The widest amounts as a grid's cell shows them: positive, negative as an amount is written, and
// negative as it is typed.
const QString kMontosCelda[] = {QStringLiteral("999.999.999.999.999"),
                                QStringLiteral("(999.999.999.999.999)"),
                                QStringLiteral("-99.999.999.999.999")};

// Grid columns that are right-aligned but hold a month or a count, never an amount: window, column.
const std::pair<const char*, int> kCuentas[] = {
    {"DBX120", 1},  // the instalment's month
    {"DBX120", 2},  // the instalment's number
};

bool esCuenta(const QString& ventana, int columna) {
    for (const auto& [v, c] : kCuentas)
        if (ventana.compare(QLatin1String(v), Qt::CaseInsensitive) == 0 && columna == c) return true;
    return false;
}

// The kinds of a worksheet grid's column that hold an amount but are not right-aligned.
bool montoCentrado(const worksheets::Columna& c) {
    using worksheets::TipoColumna;
    return c.tipo == TipoColumna::MontoAlAceptar || c.tipo == TipoColumna::MontoSinChequeo ||
           (c.tipo == TipoColumna::AbreHija && c.monto);
}

// Every amount column of every grid on show (a right-aligned data column, or a worksheet grid's
// column of an amount kind), given the widest amounts in its first data row: the cells that do not
// draw one whole in the font the cell is drawn in, and the worksheet grid's editor that does not show
// it whole when it takes that cell, as "grid cell r,c shows text in N px of M".
QStringList montosCortadosEnGrillas(platform::forms::Form& ventana, const QString& nombreVentana) {
    using platform::forms::FlexGrid;
    QStringList out;
    const auto anotar = [&](const QString& donde, const QString& texto, double ancho, int cabe) {
        if (ancho <= cabe) return;
        out << QStringLiteral("%1 shows %2 in %3 px of %4").arg(donde, texto).arg(ancho).arg(cabe);
    };
    // The worksheet grids: their declared amount columns and their editor.
    std::map<FlexGrid*, worksheets::Grilla*> deHoja;
    if (auto* v = dynamic_cast<worksheets::VentanaGrilla*>(&ventana))
        for (worksheets::Grilla* g : v->grillas()) deHoja[g->GrPartic] = g;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        auto* grilla = dynamic_cast<FlexGrid*>(w);
        if (!grilla || !w->isVisibleTo(&ventana) || grilla->Rows() <= grilla->FixedRows()) continue;
        worksheets::Grilla* hoja = deHoja.count(grilla) ? deHoja[grilla] : nullptr;
        const int fila = grilla->FixedRows();
        for (int c = grilla->FixedCols(); c < grilla->Cols(); ++c) {
            const bool monto = grilla->ColAlignment(c) == platform::forms::flexAlignRightCenter ||
                               (hoja && c < int(hoja->grilla().columnas.size()) &&
                                montoCentrado(hoja->grilla().columnas[size_t(c)]));
            if (!monto || grilla->ColWidth(c) == 0 || esCuenta(nombreVentana, c)) continue;
            const QString antes = grilla->TextMatrix(fila, c);
            for (const QString& texto : kMontosCelda) {
                grilla->setTextMatrix(fila, c, texto);
                const QString donde =
                    QStringLiteral("%1 cell %2,%3").arg(grilla->objectName()).arg(fila).arg(c);
                anotar(donde, texto,
                       std::ceil(QFontMetricsF(grilla->fuenteCelda(fila, c)).horizontalAdvance(texto)),
                       grilla->anchoTextoCelda(c));
                if (hoja && hoja->GEdit && hoja->celdaEditable(fila, c)) {
                    hoja->irACelda(fila, c);
                    platform::forms::TextBox& editor = *hoja->GEdit;
                    if (const int cortados = testsupport::pixelesCortados(editor))
                        out << QStringLiteral("%1 editor at column %2 cuts %3 px of %4")
                                   .arg(grilla->objectName())
                                   .arg(c)
                                   .arg(cortados)
                                   .arg(editor.displayText());
                }
            }
            grilla->setTextMatrix(fila, c, antes);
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

// Opens, inside a main window at 1280 x 800, every section and then every window of the registry that
// opens on its own, hands each to `revisar` with its name, and closes it.
template <class Revisar>
void recorrerVentanas(testsupport::F22Fixture& f22, Revisar revisar) {
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.closeAllModals(true);
    MDIMain w;
    w.QWidget::show();
    w.resize(MDIMain::tamanoInicial(QRect(0, 0, 1280, 800)));
    testsupport::FormDriver::settle();
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        const shell::FabricaSeccion fabrica = shell::fabricaSeccion(s.numero);
        if (!fabrica) continue;
        SCOPED_TRACE(s.formulario.toStdString());
        std::unique_ptr<platform::forms::Form> f(fabrica(&w));
        ASSERT_NE(f, nullptr);
        w.showChild(*f);
        testsupport::FormDriver::settle();
        revisar(*f, s.formulario);
        f->Unload();
    }
    for (const QString& nombre : pages::hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        std::unique_ptr<platform::forms::Form> f = pages::crearHoja(nombre, nullptr);
        ASSERT_NE(f, nullptr);
        f->Show();
        testsupport::FormDriver::settle();
        if (!f->Loaded()) continue;
        revisar(*f, nombre);
        f->Unload();
    }
}

// Every section and every window of the registry keeps each control on show a clear margin inside
// its edges (a window's accept button stood on its bottom edge).
TEST_F(FitTest, EveryWindowKeepsItsControlsClearOfItsEdges) {
    int ventanas = 0;
    recorrerVentanas(f22, [&](platform::forms::Form& f, const QString&) {
        ++ventanas;
        EXPECT_EQ(pegadosAlBorde(f).join(u'\n').toStdString(), "");
    });
    EXPECT_GE(ventanas, 100);
}

// Every amount box and figure of every section and every window of the registry shows the widest
// amount whole, at the program's font drawn condensed or smaller where the box is narrower than the
// figure (a page's box cut at its left edge showed ".567.890.123" for 1.234.567.890.123).
TEST_F(FitTest, EveryAmountBoxShowsTheWidestAmountWhole) {
    int ventanas = 0;
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/shell");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    recorrerVentanas(f22, [&](platform::forms::Form& f, const QString& nombre) {
        ++ventanas;
        EXPECT_EQ(montosCortados(f, nombre).join(u'\n').toStdString(), "");
        // The sections as they show the widest amount, to be looked at.
        if (dynamic_cast<QMdiSubWindow*>(f.parentWidget())) {
            EXPECT_TRUE(f.grab().save(carpeta + "/fit_15_digitos_" + nombre + ".png"));
        }
    });
    EXPECT_GE(ventanas, 100);
}

// Every amount column of every grid of the registry's windows, and of the sections, draws the widest
// amount whole in its cells, condensed or smaller where the column is narrower than the figure, and a
// worksheet grid's editor shows it whole as it takes the cell (a grid's cell cut an amount at its
// left edge).
TEST_F(FitTest, EveryGridAmountColumnShowsTheWidestAmountWhole) {
    int grillas = 0;
    recorrerVentanas(f22, [&](platform::forms::Form& f, const QString& nombre) {
        grillas += int(f.findChildren<platform::forms::FlexGrid*>().size());
        EXPECT_EQ(montosCortadosEnGrillas(f, nombre).join(u'\n').toStdString(), "");
    });
    EXPECT_GE(grillas, 40);
}

// The amount every stored amount of a return is given: 15 digits, positive and (every other row of a
// worksheet table) negative.
constexpr double kQuinceDigitos = 123456789012345.0;

// The columns of a worksheet table that hold no amount: keys, kinds, marks, counts and rates.
bool columnaSinMonto(const QString& columna) {
    static const QStringList noMontos = {
        QStringLiteral("IDDETALLE"), QStringLiteral("DETALLE"),   QStringLiteral("LINEA"),
        QStringLiteral("NUMITEM2"),  QStringLiteral("NUMEROL"),   QStringLiteral("COMUNA"),
        QStringLiteral("UBICACION"), QStringLiteral("PAR_RELA"),  QStringLiteral("TIPOITEM"),
        QStringLiteral("NUMCERT"),   QStringLiteral("TIPGASTO"),  QStringLiteral("NMESES"),
        QStringLiteral("CUANTOS"),   QStringLiteral("OBLIGADAS")};
    const QString u = columna.toUpper();
    return noMontos.contains(u) || u.startsWith(QLatin1String("POR"));
}

// The open return with every code, detail value and amount of every row a window reads at 15 digits:
// the fully populated return, topped up with the rows the windows ask for as they open (found by
// opening each once), then each amount set. False when a statement failed.
template <class Recorrer>
bool llenarConQuinceDigitos(Recorrer recorrer) {
    namespace fl = testsupport::filas_leidas;
    if (!SembrarDetalleCod() || !testsupport::llenarDeclaracionCompleta(3) || !testsupport::filasParaAbrirHojas())
        return false;
    fl::Lecturas lecturas;
    gConexionF22.setStatementObserver([&](const platform::db::StatementRun& r) { lecturas.grabar(r); });
    recorrer([](platform::forms::Form&, const QString&) {});
    gConexionF22.setStatementObserver({});
    int clave = 100000;
    bool bien = true;
    for (const fl::Filtro& f : lecturas.filtros()) bien = bien && (fl::unaPorClave(f) || fl::rellenar(f, 3, clave));
    for (int c = 1; c <= 2300; ++c) bien = bien && GuardarCodigo(c, 1, kQuinceDigitos);
    bien = bien && gConexionF22.execute(QStringLiteral("update DetalleCod set VALOR = '123456789012345'")) >= 0;
    QStringList tablas;
    for (platform::db::Recordset rs =
             gConexionF22.query(QStringLiteral("select name from sqlite_master where type = 'table'"));
         !rs.eof(); rs.moveNext())
        if (fl::tablaDeFilas(rs.field(0).toString().toLower())) tablas << rs.field(0).toString();
    for (const QString& t : tablas)
        for (platform::db::Recordset rs = gConexionF22.query(QStringLiteral("pragma table_info(%1)").arg(t));
             !rs.eof(); rs.moveNext()) {
            const QString col = rs.field(QStringLiteral("name")).toString();
            if (rs.field(QStringLiteral("type")).toString().toUpper() != QLatin1String("DOUBLE") ||
                columnaSinMonto(col))
                continue;
            bien = bien && gConexionF22.execute(QStringLiteral("update %1 set %2 = case when rowid % 2 = 0 "
                                                               "then ? else ? end")
                                                    .arg(t, col),
                                                {-kQuinceDigitos, kQuinceDigitos}) >= 0;
        }
    return bien;
}

// What a window shows of a 15-digit return that is not whole: its amount boxes and figures (as
// montosCortados names them) and the cells of its grids' amount columns.
QStringList quinceDigitosCortados(platform::forms::Form& ventana, const QString& nombreVentana) {
    using platform::forms::vbRightJustify;
    QStringList out;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&ventana)) continue;
        if (auto* caja = dynamic_cast<platform::forms::TextBox*>(w)) {
            // An amount box, or any box that holds a figure (a month's amount in a text box).
            if ((caja->Alignment() != vbRightJustify &&
                 !platform::forms::FuenteQueCabe::esCifra(caja->displayText())) ||
                esTasa(nombreVentana, caja->Name()))
                continue;
            if (const QString corte = cajaCortada(*caja); !corte.isEmpty()) out << corte;
        } else if (auto* figura = dynamic_cast<platform::forms::Label*>(w)) {
            if (!esFigura(*figura, nombreVentana)) continue;
            if (const QString corte = figuraCortada(*figura); !corte.isEmpty()) out << corte;
        } else if (auto* grilla = dynamic_cast<platform::forms::FlexGrid*>(w)) {
            for (int c = grilla->FixedCols(); c < grilla->Cols(); ++c) {
                if (grilla->ColAlignment(c) != platform::forms::flexAlignRightCenter || grilla->ColWidth(c) == 0 ||
                    esCuenta(nombreVentana, c))
                    continue;
                for (int r = grilla->FixedRows(); r < grilla->Rows(); ++r) {
                    const QString texto = grilla->TextMatrix(r, c);
                    const double ancho =
                        std::ceil(QFontMetricsF(grilla->fuenteCelda(r, c)).horizontalAdvance(texto));
                    if (ancho > grilla->anchoTextoCelda(c))
                        out << QStringLiteral("%1 cell %2,%3 shows %4 in %5 px of %6")
                                   .arg(grilla->objectName())
                                   .arg(r)
                                   .arg(c)
                                   .arg(texto)
                                   .arg(ancho)
                                   .arg(grilla->anchoTextoCelda(c));
                }
            }
        }
    }
    return out;
}

// The figures (bordered, right-aligned captions) on show that another figure on show covers, the
// amounts of both drawn one over the other: "name(index) under name(index)". Neighbours sharing a
// border line are not covered.
QStringList figurasEncimadas(platform::forms::Form& ventana) {
    std::vector<platform::forms::Label*> figuras;
    for (auto* l : ventana.findChildren<platform::forms::Label*>())
        if (l->isVisibleTo(&ventana) && !l->text().trimmed().isEmpty() &&
            l->Alignment() == platform::forms::vbRightJustify && l->frameWidth() > 0 && !l->wordWrap())
            figuras.push_back(l);
    QStringList out;
    const auto nombre = [](const platform::forms::Label* l) {
        return QStringLiteral("%1(%2)").arg(l->Name()).arg(l->Index());
    };
    for (size_t i = 0; i < figuras.size(); ++i)
        for (size_t j = i + 1; j < figuras.size(); ++j) {
            platform::forms::Label* a = figuras[i];
            platform::forms::Label* b = figuras[j];
            const QRect comun = a->geometry() & b->geometry();
            if (a->parentWidget() != b->parentWidget() || comun.width() <= 2 * a->frameWidth() ||
                comun.height() <= 2 * a->frameWidth())
                continue;
            const QList<QObject*> hermanos = a->parentWidget()->children();
            const bool aEncima = hermanos.indexOf(a) > hermanos.indexOf(b);
            out << nombre(aEncima ? b : a) + QStringLiteral(" under ") + nombre(aEncima ? a : b);
        }
    return out;
}

// The captions on show that hold a figure (a worksheet's header amount, a total) whose text another
// control on show covers or another caption's text runs into, or that runs out of the container
// holding it: "name(index) under name", "name(index) over the text of name" or "name(index) runs out
// of container".
// Where a one-line caption's text is painted, in its container's coordinates.
QRect textoPintado(const platform::forms::Label& l) {
    const QString texto = l.text().trimmed();
    const int ancho = int(std::ceil(QFontMetricsF(l.font()).horizontalAdvance(texto)));
    const QRect c = l.contentsRect();
    const int izquierda = l.Alignment() == platform::forms::vbRightJustify ? c.right() + 1 - ancho
                          : l.Alignment() == platform::forms::vbCenter     ? c.center().x() - ancho / 2
                                                                           : c.left();
    return QRect(izquierda, c.top(), ancho, QFontMetrics(l.font()).height()).translated(l.pos());
}

QStringList figurasTapadas(platform::forms::Form& ventana) {
    QStringList out;
    const auto enUnaLinea = [&](const platform::forms::Label* l) {
        return l->isVisibleTo(&ventana) && !l->wordWrap() && !l->text().trimmed().isEmpty() &&
               !l->text().contains(u'\n');
    };
    for (auto* l : ventana.findChildren<platform::forms::Label*>()) {
        const QString texto = l->text();
        if (!enUnaLinea(l) || !platform::forms::FuenteQueCabe::esCifra(texto)) continue;
        const QRect pintado = textoPintado(*l);
        const QString nombre = QStringLiteral("%1(%2)").arg(l->Name()).arg(l->Index());
        QWidget* padre = l->parentWidget();
        if (!padre->rect().contains(pintado))
            out << nombre + QStringLiteral(" runs out of ") + padre->objectName();
        // Another caption's text drawn over the figure's.
        for (auto* otra : padre->findChildren<platform::forms::Label*>(Qt::FindDirectChildrenOnly)) {
            if (otra == l || !enUnaLinea(otra)) continue;
            const QRect comun = textoPintado(*otra) & pintado;
            if (comun.width() > 2 && comun.height() > 2)
                out << nombre + QStringLiteral(" over the text of ") + otra->Name();
        }
        const QList<QObject*> hermanos = padre->children();
        for (qsizetype k = hermanos.indexOf(l) + 1; k < hermanos.size(); ++k) {
            auto* otro = qobject_cast<QWidget*>(hermanos[k]);
            if (!otro || !otro->isVisibleTo(&ventana) || qobject_cast<QLabel*>(otro)) continue;
            const QRect comun = otro->geometry() & pintado;
            if (comun.width() > 2 && comun.height() > 2)
                out << nombre + QStringLiteral(" under ") + otro->objectName();
        }
    }
    return out;
}

// The one-line captions on show whose text is wider than the caption, by more than the two pixels a
// glyph's bearing may stand out: "name(index) shows text in N px of M".
QStringList captionsCortadas(platform::forms::Form& ventana) {
    QStringList out;
    for (auto* l : ventana.findChildren<platform::forms::Label*>()) {
        const QString texto = l->text().trimmed();
        if (!l->isVisibleTo(&ventana) || l->wordWrap() || texto.isEmpty() || texto.contains(u'\n')) continue;
        const double ancho = std::ceil(QFontMetricsF(l->font()).horizontalAdvance(texto));
        if (ancho > l->anchoTexto() + 2)
            out << QStringLiteral("%1(%2) shows %3 in %4 px of %5")
                       .arg(l->Name())
                       .arg(l->Index())
                       .arg(texto)
                       .arg(ancho)
                       .arg(l->anchoTexto());
    }
    return out;
}

// The figures on show written in exponent form ("1,23456789e+14", "1E+15"), which nobody reads as an
// amount or a factor: in boxes, captions and grid cells, "name: text".
QStringList cifrasConExponente(platform::forms::Form& ventana) {
    static const QRegularExpression exponente(QStringLiteral("\\d[eE][+-]?\\d"));
    QStringList out;
    const auto revisar = [&](const QString& nombre, const QString& texto) {
        if (exponente.match(texto).hasMatch()) out << nombre + QStringLiteral(": ") + texto;
    };
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&ventana)) continue;
        if (auto* caja = dynamic_cast<platform::forms::TextBox*>(w))
            revisar(caja->objectName(), caja->displayText());
        else if (auto* l = dynamic_cast<platform::forms::Label*>(w))
            revisar(QStringLiteral("%1(%2)").arg(l->Name()).arg(l->Index()), l->text());
        else if (auto* grilla = dynamic_cast<platform::forms::FlexGrid*>(w))
            for (int r = 0; r < grilla->Rows(); ++r)
                for (int c = 0; c < grilla->Cols(); ++c)
                    if (grilla->ColWidth(c) != 0)
                        revisar(QStringLiteral("%1 cell %2,%3").arg(grilla->objectName()).arg(r).arg(c),
                                grilla->TextMatrix(r, c));
    }
    return out;
}

// Where a caption's lines are laid out, wrapped as the caption wraps them, in its container's
// coordinates: from the top of its contents, as wide and high as its lines.
QRect lineasPintadas(const platform::forms::Label& l) {
    const int m = l.margin();
    const QRect c = l.contentsRect().adjusted(m, m, -m, -m);
    const int h = l.Alignment() == platform::forms::vbRightJustify ? Qt::AlignRight
                  : l.Alignment() == platform::forms::vbCenter     ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
    const int ajuste = l.wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect r = QFontMetrics(l.font()).boundingRect(QRect(c.left(), c.top(), c.width(), 10000),
                                                        h | Qt::AlignTop | ajuste, l.text().trimmed());
    return QRect(r.left(), c.top(), r.width(), r.height()).translated(l.pos());
}

// The ink of a caption's lines: their place without the room a line keeps above its capitals and
// below its letters' feet.
QRect tinta(const platform::forms::Label& l) {
    const QFontMetrics fm(l.font());
    const QRect trazo = fm.tightBoundingRect(QString(l.text().trimmed()).replace(u'\n', u' '));
    const QRect r = lineasPintadas(l);
    return r.adjusted(0, fm.ascent() + trazo.top(), 0, -(fm.height() - fm.ascent() - trazo.bottom() - 1));
}

// The captions on show whose lines are taller than the caption (cut at their foot), as "name(index)
// needs N px of height, has M".
QStringList captionsSinAlto(platform::forms::Form& ventana) {
    QStringList out;
    for (auto* l : ventana.findChildren<platform::forms::Label*>()) {
        if (!l->isVisibleTo(&ventana) || l->text().trimmed().isEmpty()) continue;
        const int m = l->margin();
        const int alto = l->contentsRect().adjusted(m, m, -m, -m).height();
        const int necesita = lineasPintadas(*l).height();
        if (necesita > alto)
            out << QStringLiteral("%1(%2) \"%3\" needs %4 px of height, has %5")
                       .arg(l->Name())
                       .arg(l->Index())
                       .arg(l->text())
                       .arg(necesita)
                       .arg(alto);
    }
    return out;
}

// The pixels a caption's ink keeps clear of a button's edge.
constexpr int kHolguraBoton = 2;

// The captions on show whose text runs into another control on show beside it, or into another
// caption's text (a control it lies on whole, a frame or a bordered box drawn around it, is its
// ground), or comes nearer a button than kHolguraBoton pixels: "name(index) \"text\" over
// name(index) [class] by WxH".
QStringList captionsEncimadas(platform::forms::Form& ventana) {
    using platform::forms::ControlBase;
    QStringList out;
    const auto nombre = [](const ControlBase& c) {
        return c.Index() >= 0 ? QStringLiteral("%1(%2)").arg(c.Name()).arg(c.Index()) : c.Name();
    };
    for (auto* l : ventana.findChildren<platform::forms::Label*>()) {
        if (!l->isVisibleTo(&ventana) || l->text().trimmed().isEmpty()) continue;
        const QRect pintado = lineasPintadas(*l), suTinta = tinta(*l);
        for (QObject* o : l->parentWidget()->children()) {
            auto* otro = qobject_cast<QWidget*>(o);
            const auto* c = dynamic_cast<const ControlBase*>(o);
            if (!c || otro == l || !otro->isVisibleTo(&ventana)) continue;
            auto* otraEtiqueta = dynamic_cast<platform::forms::Label*>(otro);
            if (const auto* q = qobject_cast<QLabel*>(otro); q && !otraEtiqueta && q->frameWidth() == 0 &&
                                                             !q->autoFillBackground() &&
                                                             q->text().isEmpty() && q->pixmap().isNull())
                continue;  // a picture box with no picture draws nothing
            QRect ocupa = otro->geometry();
            if (otraEtiqueta && otraEtiqueta->frameWidth() == 0 && !otraEtiqueta->autoFillBackground()) {
                // A caption without border or ground shows only its text.
                if (otraEtiqueta->text().trimmed().isEmpty()) continue;
                ocupa = tinta(*otraEtiqueta);
            } else if ((qobject_cast<QFrame*>(otro) || qobject_cast<QGroupBox*>(otro)) &&
                       ocupa.contains(pintado)) {
                continue;
            }
            // Along the side of a neighbour, two pixels of a glyph's bearing, or a row of its pixels
            // touching, are no overlap; a button keeps a clear gap all round from a caption's ink.
            const bool boton = c->isButton();
            const int h = boton ? kHolguraBoton : 0;
            const QRect comun = ocupa.adjusted(-h, -h, h, h) & suTinta;
            if (comun.isEmpty() || (!boton && (comun.width() <= 2 || comun.height() <= 1))) continue;
            out << QStringLiteral("%1 \"%2\" over %3 [%4] by %5x%6")
                       .arg(nombre(*l), l->text(), nombre(*c),
                            QString::fromLatin1(otro->metaObject()->className()))
                       .arg(comun.width())
                       .arg(comun.height());
        }
    }
    return out;
}

// The boxes, lists and buttons on show (picture buttons among them) that another of them covers in
// part, wherever each stands in the window: "name(index) and name(index) by WxH".
QStringList controlesEncimados(platform::forms::Form& ventana) {
    using platform::forms::ControlBase;
    const auto activo = [&](QObject* o) -> ControlBase* {
        auto* c = dynamic_cast<ControlBase*>(o);
        auto* w = qobject_cast<QWidget*>(o);
        if (!c || !w || !w->isVisibleTo(&ventana)) return nullptr;
        return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractButton*>(w) || dynamic_cast<BtnZKBase*>(c)
                   ? c
                   : nullptr;
    };
    QStringList out;
    std::vector<ControlBase*> hijos;
    for (QObject* o : ventana.findChildren<QObject*>())
        if (ControlBase* c = activo(o)) hijos.push_back(c);
    const auto lugar = [&](ControlBase* c) {
        return QRect(c->widget()->mapTo(&ventana, QPoint(0, 0)), c->widget()->size());
    };
    const auto esBoton = [](ControlBase* c) {
        return qobject_cast<QAbstractButton*>(c->widget()) || dynamic_cast<BtnZKBase*>(c);
    };
    for (size_t i = 0; i < hijos.size(); ++i)
        for (size_t j = i + 1; j < hijos.size(); ++j) {
            if (hijos[i]->widget()->isAncestorOf(hijos[j]->widget()) ||
                hijos[j]->widget()->isAncestorOf(hijos[i]->widget()))
                continue;
            const QRect comun = lugar(hijos[i]) & lugar(hijos[j]);
            if (comun.isEmpty()) continue;
            // Boxes stacked or buttons side by side may share their one-pixel border; a box and a
            // button may not (a box running onto the button beside it).
            if ((comun.width() <= 1 || comun.height() <= 1) && esBoton(hijos[i]) == esBoton(hijos[j]))
                continue;
            out << QStringLiteral("%1(%2) and %3(%4) by %5x%6")
                       .arg(hijos[i]->Name())
                       .arg(hijos[i]->Index())
                       .arg(hijos[j]->Name())
                       .arg(hijos[j]->Index())
                       .arg(comun.width())
                       .arg(comun.height());
        }
    return out;
}

// Every section and every window of the registry, each opened on a return with a payer in each list,
// shows each caption whole in its height and clear of the controls and captions beside it (a wrapped
// caption beside a row of boxes ran into the foot of the headings above it, a heading's end ran
// under the list beside it), and no box, list or button over another.
TEST_F(FitTest, CaptionsAndControlsShowWholeAndClearOfTheirNeighbours) {
    ASSERT_TRUE(SembrarDetalleCod() && testsupport::llenarDeclaracionCompleta(3) &&
                testsupport::filasParaAbrirHojas());
    int ventanas = 0;
    recorrerVentanas(f22, [&](platform::forms::Form& f, const QString&) {
        ++ventanas;
        EXPECT_EQ(captionsSinAlto(f).join(u'\n').toStdString(), "");
        EXPECT_EQ(captionsEncimadas(f).join(u'\n').toStdString(), "");
        EXPECT_EQ(controlesEncimados(f).join(u'\n').toStdString(), "");
    });
    EXPECT_GE(ventanas, 100);
}

// Every section and every window of the registry opened on a return whose amounts all have 15 digits
// shows each amount it loads whole, in its boxes, figures and grid cells, and no figure in exponent
// form; a PNG of each, to be looked at, is written to build/test-output/quince_digitos/.
TEST_F(FitTest, EveryWindowShowsTheAmountsOfAFifteenDigitReturnWhole) {
    const auto recorrer = [&](auto revisar) { recorrerVentanas(f22, revisar); };
    ASSERT_TRUE(llenarConQuinceDigitos(recorrer));
    int ventanas = 0;
    recorrer([&](platform::forms::Form& f, const QString& nombre) {
        ++ventanas;
        EXPECT_TRUE(f.grab().save(testsupport::pngHoja(QStringLiteral("quince_digitos"), nombre)));
        EXPECT_EQ(quinceDigitosCortados(f, nombre).join(u'\n').toStdString(), "");
        EXPECT_EQ(figurasEncimadas(f).join(u'\n').toStdString(), "");
        EXPECT_EQ(figurasTapadas(f).join(u'\n').toStdString(), "");
        EXPECT_EQ(captionsCortadas(f).join(u'\n').toStdString(), "");
        EXPECT_EQ(cifrasConExponente(f).join(u'\n').toStdString(), "");
    });
    EXPECT_GE(ventanas, 100);
}

// The screen the program must serve whole: a laptop's 1280 x 800.
const QSize kPantallaChica(1280, 800);

// Runs one test of this program again in a process whose offscreen screen is 1280 x 800 and expects it
// to pass; its output joins this one's.
void correrEnPantallaChica(const QString& prueba) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString config = carpeta.filePath(QStringLiteral("pantalla.json"));
    QFile archivo(config);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(QStringLiteral(R"({"screens": [{"name": "chica", "x": 0, "y": 0, "width": %1,)"
                                 R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                      .arg(kPantallaChica.width())
                      .arg(kPantallaChica.height())
                      .toUtf8());
    archivo.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << "the run on a 1280 x 800 screen failed (its output is above)";
}

// Whether what the focus is on shows in the window: the control, or, for a grid, its current cell;
// a control larger than the view shows as much of itself as the view holds.
QString focoFuera(platform::forms::Form& ventana) {
    QWidget* foco = ventana.focusWidget();
    if (!foco || !foco->isVisible()) return {};
    QRect r(foco->mapTo(&ventana, QPoint(0, 0)), foco->size());
    QString nombre = foco->objectName();
    if (auto* grilla = dynamic_cast<platform::forms::FlexGrid*>(platform::forms::ControlBase::of(foco))) {
        const QRect celda = grilla->cellRect(grilla->Row(), grilla->Col());
        if (celda.isEmpty()) return nombre + QStringLiteral(": its current cell is scrolled away");
        r = QRect(grilla->viewport()->mapTo(&ventana, celda.topLeft()), celda.size());
        nombre += QStringLiteral(" cell %1,%2").arg(grilla->Row()).arg(grilla->Col());
    }
    // What the window shows of its content: the scrolling area's view, inside its bars.
    const QWidget* vistaArea = ventana.Desplazamiento() ? ventana.Desplazamiento()->viewport() : nullptr;
    const QRect vista =
        vistaArea ? QRect(vistaArea->mapTo(&ventana, QPoint(0, 0)), vistaArea->size()) : ventana.rect();
    const QRect visto = r & vista;
    const bool entero = r.width() <= vista.width() && r.height() <= vista.height();
    if (entero ? visto == r : visto.isEmpty()) return {};
    return QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
        .arg(nombre)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(vista.width())
        .arg(vista.height());
}

// On a 1280 x 800 screen every window of the registry, its frame counted, lies inside the screen's
// free area as it opens; one larger than the screen scrolls so that the control Tab brings the focus
// to, and the cell a grid's arrows move to, is in view (the 14 D N°8 owner's grid was 1440 pixels wide,
// its last column and close box off screen).
TEST_F(FitTest, EveryRegisteredWindowFitsASmallScreenOrScrollsToTheFocus) {
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    if (pantalla->geometry().size() != kPantallaChica) {
        correrEnPantallaChica(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
            QLatin1Char('.') +
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        return;
    }
    f22.services.answerAllMessages(platform::vbOK);
    f22.services.closeAllModals(true);
    const QRect disponible = pantalla->availableGeometry();
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/shell");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    int desplazadas = 0;
    for (const QString& nombre : pages::hojasRegistradas()) {
        SCOPED_TRACE(nombre.toStdString());
        std::unique_ptr<platform::forms::Form> f = pages::crearHoja(nombre, nullptr);
        ASSERT_NE(f, nullptr);
        testsupport::FormDriver d(*f);
        testsupport::FormDriver::settle();
        if (!f->Loaded()) continue;
        // The window with its border and title bar, as the program measures it.
        const QRect ventana(f->frameGeometry().topLeft(), QSize(platform::forms::toPixels(f->Width()),
                                                                platform::forms::toPixels(f->Height())));
        EXPECT_TRUE(disponible.contains(ventana))
            << ventana.x() << "," << ventana.y() << " " << ventana.width() << "x" << ventana.height();
        if (f->Desplazamiento()) {
            ++desplazadas;
            EXPECT_TRUE(f->grab().save(carpeta + "/fit_1280x800_" + nombre + ".png"));
            // Tab through the window, then the arrows along each grid's row.
            int paradas = 0;
            for (platform::forms::ControlBase* c : f->Controls())
                if (platform::forms::reachableByTab(c->widget())) ++paradas;
            QStringList fuera;
            for (int i = 0; i <= paradas && f->isVisible(); ++i) {
                d.pressTab();
                testsupport::FormDriver::settle();
                if (const QString q = focoFuera(*f); !q.isEmpty()) fuera << q;
            }
            for (QWidget* w : f->findChildren<QWidget*>()) {
                auto* grilla = dynamic_cast<platform::forms::FlexGrid*>(w);
                if (!grilla || !f->isVisible() || !platform::forms::reachableByTab(grilla)) continue;
                d.focus(*grilla);
                for (int k = 0; k < grilla->Cols(); ++k) {
                    d.key(Qt::Key_Right);
                    testsupport::FormDriver::settle();
                    if (const QString q = focoFuera(*f); !q.isEmpty()) fuera << q;
                }
            }
            EXPECT_EQ(fuera.join(u'\n').toStdString(), "");
        }
        f->Unload();
    }
    EXPECT_GE(desplazadas, 1);
}

}  // namespace
