// Placing free controls: made inside the parent, named, placed in twips; declared captions.
#include "platform/forms/Colocar.h"

#include <gtest/gtest.h>

#include "platform/forms/Form.h"

namespace colocar_test {

using namespace platform::forms;

TEST(Colocar, ControlsAreNamedAndPlacedInTwips) {
    Form f;
    // Each control is checked to be a child of the widget it was placed in, so Qt deletes them all
    // with the form on the stack.
    Frame* marco = poner<Frame>(&f, "Frame1", {240, 600, 6600, 3240});
    TextBox* caja = poner<TextBox>(marco, "Text1", {240, 360, 1800, 285});
    CommandButton* sinNombre = poner<CommandButton>(&f, nullptr, {120, 120, 1215, 450});
    EXPECT_EQ(marco->parentWidget(), &f);
    EXPECT_EQ(caja->parentWidget(), marco);
    EXPECT_EQ(caja->objectName(), QStringLiteral("Text1"));
    EXPECT_TRUE(sinNombre->objectName().isEmpty());
    struct Case {
        const char* name;
        ControlBase* control;
        // Measured from the parent's corner: the box's 240, 360 counts from the frame, not from
        // the form.
        Twips lugar;
    };
    const Case cases[] = {
        {"frame", marco, {240, 600, 6600, 3240}},
        {"box in the frame", caja, {240, 360, 1800, 285}},
        {"button", sinNombre, {120, 120, 1215, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->Left(), c.lugar.left);
        EXPECT_EQ(c.control->Top(), c.lugar.top);
        EXPECT_EQ(c.control->Width(), c.lugar.width);
        EXPECT_EQ(c.control->Height(), c.lugar.height);
    }
}

TEST(Colocar, DeclaredCaptions) {
    Form f;
    struct Case {
        Etiqueta etiqueta;
        const char* caption;
        bool ajustada;
    };
    // A row that leaves out the last member of its Etiqueta expects no word wrap; a null caption
    // is expected to read back as empty text.
    const Case cases[] = {
        {{"Label1", "Fecha de Preparación :", {240, 2130, 2100, 285}}, "Fecha de Preparación :", false},
        {{nullptr, "Para completar el envío", {240, 2640, 8160, 540}, true}, "Para completar el envío", true},
        {{"panPathFile", nullptr, {480, 3630, 7920, 540}}, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Label* l = ponerEtiqueta(&f, c.etiqueta);
        EXPECT_EQ(l->parentWidget(), &f);
        // A null name must give an empty object name. Captions are compared as UTF-8 instead,
        // since the "ó" of "Preparación" takes two bytes and Latin-1 would read it as two
        // characters.
        EXPECT_EQ(l->objectName(), QString::fromLatin1(c.etiqueta.nombre ? c.etiqueta.nombre : ""));
        EXPECT_EQ(l->Caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(l->wordWrap(), c.ajustada);
        EXPECT_EQ(l->Left(), c.etiqueta.lugar.left);
        EXPECT_EQ(l->Width(), c.etiqueta.lugar.width);
    }
}

TEST(Colocar, AHeadingIsWhiteOnTheOrangeBand) {
    Form f;
    Etiqueta plano{"Label1", "Código 62 F29", {0, 0, 1500, 255}};
    // The two differ in this flag alone, so a difference in colour can only come from it.
    Etiqueta titulo = plano;
    titulo.encabezado = true;
    const Label* l = ponerEtiqueta(&f, titulo);
    // Red is in the low byte: 0x0080FF is red 255, green 128, blue 0, which is orange; read as RGB
    // it would be a blue.
    EXPECT_EQ(l->BackColor(), 0x0080FF);
    EXPECT_EQ(l->ForeColor(), 0xFFFFFF);
    EXPECT_NE(ponerEtiqueta(&f, plano)->BackColor(), 0x0080FF);
}

}  // namespace colocar_test
