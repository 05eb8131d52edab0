// The frame of the IDPC credit grid in a host window: captions, looks, tab order, keys, leaving a box,
// and its picture in each variant.
#include <QDir>
#include <QImage>
#include <QSet>

#include "BoxesFixture.h"
#include "boxes/FrameCredIDPC.h"
#include "platform/forms/Form.h"
#include "support/FormDriver.h"
#include "support/GridDriver.h"

namespace boxes_test {

namespace {

using platform::forms::TextBox;

// A window holding the frame where the regime forms put it.
class Anfitrion : public platform::forms::Form {
public:
    // Creating the frame with this form as its parent puts it inside the window. The height starts
    // from 660, the Top that CaptionsAndLooks expects of the frame, so moving the frame means
    // changing this sum too.
    explicit Anfitrion(const boxes::VarianteGrillaIDPC& v) : frame(new boxes::FrameCredIDPC(this, v)) {
        setCaption(QStringLiteral("Consumo de créditos IDPC"));
        setBackColor(platform::forms::vbWhite);
        Move(0, 0, 11655 + 240, 660 + 10995 + 600);
    }
    // Lent to the tests, which use it while the window lives and never delete it.
    boxes::FrameCredIDPC* frame;
};

// What differs between the two variants: archivo is the PNG that PictureOfEachVariant writes,
// actualizado the caption expected of Label1(1) and idpc the one expected of Label1(26).
struct VarianteFrame {
    const char* name;
    const boxes::VarianteGrillaIDPC* v;
    const char* archivo;
    const char* actualizado;
    const char* idpc;
};
const VarianteFrame kVariantesFrame[] = {
    {"art. 14 A", &boxes::kGrilla14A, "FrameCredIDPC_14A.png", "Remanente Año Anterior Actualizado",
     "IDPC 27%"},
    {"Pro Pyme", &boxes::kGrillaProPyme, "FrameCredIDPC_ProPyme.png", "Remanente Año Anterior", "IDPC 10%"},
};

// Gives -1 for a widget that is no forms control. No box has that index, so focus in the wrong
// place fails a comparison instead of dereferencing null.
int indiceEnFoco(QWidget* w) {
    auto* c = platform::forms::ControlBase::of(w);
    return c ? c->Index() : -1;
}

}  // namespace

using FrameCreditos = BoxesTest;

TEST_F(FrameCreditos, CaptionsAndLooks) {
    for (const VarianteFrame& v : kVariantesFrame) {
        SCOPED_TRACE(v.name);
        Anfitrion w(*v.v);
        boxes::FrameCredIDPC& f = *w.frame;
        // The count is not the highest index plus one: box 96 exists, so the indices have gaps and
        // a loop over them must skip the missing ones.
        EXPECT_EQ(f.Text1.Count(), 91);
        EXPECT_EQ(f.Label1.Count(), 29);
        EXPECT_EQ(f.Label1(1).Caption(), QString::fromUtf8(v.actualizado));
        EXPECT_EQ(f.Label1(26).Caption(), QString::fromUtf8(v.idpc));
        EXPECT_EQ(f.Label1(10).Caption(), "Créditos contra el IDPC");
        EXPECT_EQ(f.Label1(23).Caption(),
                  "Crédito por impuestos soportados en el extranjero, según art.41  A LIR");
        EXPECT_EQ(f.Label1(25).Caption(), "Totales");
        EXPECT_EQ(f.Left(), 0);
        EXPECT_EQ(f.Top(), 660);
        struct Caja {
            int indice;
            long color;
            bool bloqueada;
        };
        // A sample of each look. Colour alone does not tell whether a box can be edited: 48 and 33
        // share 0xE0E0E0, yet 48 is unlocked and 33 locked. The "0" checked below is the text
        // before any load, as TVDbx268 is not called here.
        const Caja cajas[] = {
            {19, 0xFFFFFF, false}, {10, 0xFFFFFF, false}, {47, 0xFFFFFF, false}, {55, 0xFFFFFF, false},
            {48, 0xE0E0E0, false}, {30, 0xE0E0E0, false}, {32, 0xE0E0E0, false}, {33, 0xE0E0E0, true},
            {60, 0xE0E0E0, true},  {17, 0xE0E0E0, true},  {0, 0xC0C0C0, true},   {96, 0xC0C0C0, true},
        };
        for (const Caja& c : cajas) {
            SCOPED_TRACE(c.indice);
            EXPECT_EQ(f.Text1(c.indice).BackColor(), c.color);
            EXPECT_EQ(f.Text1(c.indice).Locked(), c.bloqueada);
            EXPECT_EQ(f.Text1(c.indice).Text(), "0");
        }
    }
}

TEST_F(FrameCreditos, TabOrder) {
    Anfitrion w(boxes::kGrilla14A);
    testsupport::FormDriver d(w);
    d.focus(w.frame->Text1(17));
    std::vector<int> visitadas = {indiceEnFoco(d.focused())};
    for (int i = 0; i < 30; ++i) {
        d.pressTab();
        visitadas.push_back(indiceEnFoco(d.focused()));
    }
    // The starting box and 30 tabs make 31 entries. The base boxes alternate with the one 20 above
    // (17, 37), then come credits 40 to 49, then each remainder before its year's credit (10, 50).
    // Locked boxes such as 17 and 0 take the focus too.
    const std::vector<int> esperado = {17, 37, 18, 38, 19, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49,
                                       10, 50, 11, 51, 12, 52, 13, 53, 14, 54, 15, 55, 0,  1,  2};
    EXPECT_EQ(visitadas, esperado);
}

TEST_F(FrameCreditos, KeysAndLeavingABox) {
    donaciones();
    // With the 27 % rate this base gives the 27.000 of box 38, room enough for both credits typed
    // below. The donations are set first because a donation credit without its donation would be
    // used at 0.
    poner(Codigos{{1690, 100000}});
    Anfitrion w(boxes::kGrilla14A);
    boxes::FrameCredIDPC& f = *w.frame;
    f.TVDbx268();
    testsupport::FormDriver d(w);
    EXPECT_EQ(f.Text1(38).Text(), "27.000");

    // Only digits reach a box; Enter reformats, moves on and computes the row left.
    d.type(f.Text1(40), "1a2-3,4");
    EXPECT_EQ(f.Text1(40).Text(), "1234");
    d.pressEnter();
    EXPECT_EQ(f.Text1(40).Text(), "1.234");
    EXPECT_EQ(indiceEnFoco(d.focused()), 41);
    // Box 60 is the used part of the row of box 40, and 56 adds up the year's credits. 1.234 fits
    // in the IDPC of 27.000, so it is used whole.
    EXPECT_EQ(f.Text1(60).Text(), "1.234");
    EXPECT_EQ(f.Text1(56).Text(), "1.234");

    // Backspace in a box that holds an amount reformats it and moves on, deleting nothing.
    d.type(f.Text1(41), "5678");
    d.pressBackspace();
    EXPECT_EQ(f.Text1(41).Text(), "5.678");
    EXPECT_EQ(indiceEnFoco(d.focused()), 42);
    EXPECT_EQ(f.Text1(61).Text(), "5.678");
    // In an empty box it leaves the box as it is.
    d.focus(f.Text1(42));
    // Emptied through setText because Backspace would move on from an amount instead of deleting
    // it.
    f.Text1(42).setText(QString());
    d.pressBackspace();
    EXPECT_EQ(f.Text1(42).Text(), "");
    EXPECT_EQ(indiceEnFoco(d.focused()), 42);
    // Leaving it sets it to 0.
    d.pressTab();
    EXPECT_EQ(f.Text1(42).Text(), "0");

    // Leaving the foreign base recomputes the bases and stores the typed one; the others are the pass's.
    d.enter(f.Text1(19), "40000");
    // The foreign 40.000 comes off the base of 100.000 and leaves 60.000. At 27 % the two parts
    // give 16.200 and 10.800, which add up to the 27.000 shown before.
    EXPECT_EQ(f.Text1(18).Text(), "60.000");
    EXPECT_EQ(f.Text1(38).Text(), "16.200");
    EXPECT_EQ(f.Text1(39).Text(), "10.800");
    EXPECT_EQ(detalle("BaseImpFuenteExtrajera"), 40000);
    EXPECT_EQ(detalle("IDPCFChl"), 0);
    EXPECT_TRUE(f22.services.messages().empty());
}

TEST_F(FrameCreditos, PictureOfEachVariant) {
    const QString carpeta = QStringLiteral(QNF22_BINARY_DIR "/test-output/boxes");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Set once for both variants, since limpiar does not touch it; SetUp puts it back to 1 before
    // the next test.
    store::factorActualizacion(-1) = 1.05;
    for (const VarianteFrame& v : kVariantesFrame) {
        SCOPED_TRACE(v.name);
        limpiar();
        poner(Codigos{{v.v->codigoBase, 25'000'000}, {1013, 150'000}});
        poner(Detalles{{"BaseImpFuenteExtrajera", 2'000'000},
                       {"CIDPCCredGen1", 300'000},
                       {"CIDPCCredGen6", 120'000},
                       {"RemAnoAnt12", 800'000},
                       {"CIDPCCredGen12", 50'000},
                       {"RemAnoAnt15", 90'000},
                       {"CIDPCCredGen15", 400'000}});
        Anfitrion w(*v.v);
        w.frame->TVDbx268();
        testsupport::FormDriver d(w);
        const QString png = carpeta + QLatin1Char('/') + QString::fromUtf8(v.archivo);
        ASSERT_TRUE(testsupport::grabToPng(w, png));
        const QImage img(png);
        ASSERT_FALSE(img.isNull());
        // Every third pixel in both directions is enough to tell a drawn grid from a blank
        // picture. This proves that something was painted, not that the layout is right; the saved
        // PNG is there to be looked at.
        QSet<QRgb> colores;
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) colores.insert(img.pixel(x, y));
        EXPECT_GT(colores.size(), 10);
        // Credit 9 comes from code 1013 alone here, so the box shows that the load reached the
        // window in the picture.
        EXPECT_EQ(w.frame->Text1(48).Text(), "150.000");
    }
}

}  // namespace boxes_test
