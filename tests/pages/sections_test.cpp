// The pages in the main window: the selector entries they enable, each shown as the section on
// screen, the redraw request, and a picture of each page.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSet>
#include <QStandardItemModel>

#include "engine/RecalculoF22.h"
#include "pages/Form22_10_2018.h"
#include "pages/Form22_1_2021.h"
#include "pages/Form22_2_2018.h"
#include "pages/Form22_3_2018.h"
#include "pages/Form22_4New_2020.h"
#include "pages/Form22_4_2021.h"
#include "pages/Form22_5_2018.h"
#include "pages/Form22_6_2018.h"
#include "pages/Form22_7_2018.h"
#include "pages/Form22_8_2018.h"
#include "pages/Form22_9.h"
#include "pages/PaginasFixture.h"
#include "pages/SeccionesPaginas.h"
#include "platform/forms/Toolbar.h"
#include "shell/MDIMain.h"
#include "shell/SeccionesF22.h"
#include "store/DetailValues.h"
#include "support/GridDriver.h"

namespace {

class PageSections : public pagestest::PaginasTest {
protected:
    void SetUp() override {
        PaginasTest::SetUp();
        ASSERT_TRUE(SembrarDetalleCod());
        pages::registrarSecciones();
        gTipoContribuyente = 7;
        gTipoRegimen = 0;
    }
};

// section, a box and its code, redrawn on request
struct Redibujo {
    int seccion;
    int caja;
    double codigo;
    bool redibuja;
};

TEST_F(PageSections, RegisteredPagesAreEnabledShowAndAnswerTheRedrawRequest) {
    MDIMain w;
    w.LlenaComboF22();
    auto* modelo = qobject_cast<QStandardItemModel*>(w.Form22->model());
    ASSERT_NE(modelo, nullptr);
    const QList<int> construidas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    for (int i = 0; i < w.Form22->ListCount(); ++i) {
        const int n = int(w.Form22->ItemData(i));
        SCOPED_TRACE(n);
        EXPECT_EQ(modelo->item(i)->isEnabled(), construidas.contains(n));
    }
    // Pages 1 and 2 recalculate when they redraw; codes 1032 and 111 are left as stored so that the
    // redraw itself shows. Box -1: the page is only shown (its redraw recalculates, or it has no boxes).
    engine::sustituirPaso(QStringLiteral("CalculaDetalleGananciaCapital"), [] { return true; });
    engine::sustituirPaso(QStringLiteral("CalcCod111"), [] { return true; });
    // Line 72 holds a taxable base and rebates, so that the rebates stored for page 6 pass its checks.
    guardar(51, 100000);
    guardar(63, 1000);
    const Redibujo casos[] = {
        {1, 33, 1032, true}, {2, 5, 111, true}, {3, 0, 157, true},   {4, 16, 77, false},  {5, 43, 911, false},
        {6, 2, 71, true},    {7, -1, 0, false}, {8, 0, 1055, false}, {10, 8, 798, false}, {18, -1, 0, false},
    };
    for (const Redibujo& c : casos) {
        SCOPED_TRACE(c.seccion);
        int indice = -1;
        for (int i = 0; i < w.Form22->ListCount(); ++i)
            if (w.Form22->ItemData(i) == c.seccion) indice = i;
        ASSERT_GE(indice, 0);
        w.Form22->setListIndex(indice);
        auto* pagina = dynamic_cast<pages::PaginaF22*>(w.CurFrm());
        ASSERT_NE(pagina, nullptr);
        EXPECT_EQ(pagina->objectName(), shell::seccionF22(c.seccion)->formulario);
        EXPECT_EQ(gPaginaF22Actual, shell::seccionF22(c.seccion)->pagina);
        EXPECT_TRUE(pagina->Loaded());
        EXPECT_TRUE(pagina->isVisibleTo(&w));
        if (c.caja < 0) continue;
        // A change made elsewhere shows on the pages that answer the redraw request.
        guardar(c.codigo, 4242);
        w.RedibujaSeccion();
        EXPECT_EQ(pagina->linea(c.caja).Text() == "4.242", c.redibuja);
    }
    engine::restablecerPasos();
    w.Form22->setListIndex(0);
}

TEST_F(PageSections, AToolbarClickRedrawsPage6First) {
    MDIMain w;
    w.LlenaComboF22();
    for (int i = 0; i < w.Form22->ListCount(); ++i)
        if (w.Form22->ItemData(i) == 6) w.Form22->setListIndex(i);
    auto* pagina = dynamic_cast<Form22_5_2018*>(w.CurFrm());
    ASSERT_NE(pagina, nullptr);
    guardar(51, 100000);  // the taxable base that line 72's rebates need
    guardar(71, 4242);
    EXPECT_EQ(pagina->linea(2).Text(), "0");
    w.tlbMenuf22_ButtonClick(w.tlbMenuf22->Add(QStringLiteral("Nada")));
    EXPECT_EQ(pagina->linea(2).Text(), "4.242");
    w.Form22->setListIndex(0);
}

TEST_F(PageSections, PictureOfEachPage) {
    for (double c : {104.0, 1592.0, 1032.0, 166.0, 907.0, 158.0, 170.0, 157.0, 304.0, 911.0, 21.0, 1055.0})
        guardar(c, 1234567);
    guardar(1058, -250000);
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/pages");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    struct Case {
        const char* archivo;
        std::function<pages::PaginaF22*()> crear;
    };
    const Case cases[] = {
        {"page1.png", [] { return new Form22_1_2021; }},
        {"page2.png", [] { return new Form22_2_2018; }},
        {"page3.png", [] { return new Form22_3_2018; }},
        {"sole_taxes.png", [] { return new Form22_4New_2020; }},
        {"box2.png", [] { return new Form22_8_2018; }},
        {"page4.png", [] { return new Form22_4_2021; }},
        {"page6.png", [] { return new Form22_5_2018; }},
        {"page7.png", [] { return new Form22_6_2018; }},
        {"box4.png", [] { return new Form22_7_2018; }},
        {"identification.png", [] { return new Form22_9; }},
        {"page10.png", [] { return new Form22_10_2018; }},
    };
    abrirContribuyente(QStringLiteral("12345678-5"), 1, 1);
    gRutContribuyente = QStringLiteral("12.345.678-5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archivo);
        std::unique_ptr<pages::PaginaF22> p(c.crear());
        p->Show();
        if (auto* id = dynamic_cast<Form22_9*>(p.get())) id->TvForm22_9_V2();
        const QString png = carpeta + QLatin1Char('/') + QString::fromLatin1(c.archivo);
        ASSERT_TRUE(testsupport::grabToPng(*p, png));
        const QImage img(png);
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) colores.insert(img.pixel(x, y));
        EXPECT_GT(colores.size(), 8) << png.toStdString();
        // Every box lies inside the window.
        for (const pages::Casilla& k : p->casillas()) {
            if (!p->linea(k.indice).isVisibleTo(p.get())) continue;
            const QRect r = p->linea(k.indice).geometry();
            EXPECT_TRUE(p->rect().contains(r)) << k.indice;
        }
        p->Unload();
    }
}

}  // namespace
