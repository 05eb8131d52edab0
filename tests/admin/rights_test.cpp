// The per-user product rights of PROPUSUA and the taxpayer combo of the transfers between products.
#include <gtest/gtest.h>

#include <QDir>

#include "UsersFixture.h"
#include "admin/GLCON32.h"
#include "platform/forms/Controls.h"
#include "platform/xbase/Writer.h"
#include "platform/xbase/Xbase.h"
#include "support/Printers.h"

namespace admintest {
namespace {

class RightsTest : public UsersFixture {
protected:
    void SetUp() override {
        UsersFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(env.root() + "/BIN"));
        QString error;
        ASSERT_TRUE(platform::xbase::createMissingTables(QStringLiteral(QNF22_SOURCE_DIR "/install/dbf/PAR"),
                                                         env.root() + "/PAR", &error))
            << error.toStdString();
        // USUARIO, F29, CER, F22, FUT, P01, P02
        ASSERT_TRUE(platform::xbase::appendRecords(env.root() + "/PAR/PROPUSUA.dbf",
                                                   {{"PEDRO", "X", " ", " ", "X", " ", "X"},
                                                    {"ANA", " ", "X", "X", " ", "X", " "},
                                                    {"LARGONOM", " ", " ", " ", " ", " ", " "}},
                                                   &error))
            << error.toStdString();
    }
    void TearDown() override {
        platform::xbase::sx_CloseAll();
        UsersFixture::TearDown();
    }
};

TEST_F(RightsTest, UsuarioHabilitadoTable) {
    struct Case {
        QString usuario;
        int tipo;
        bool enabled;
    } cases[] = {
        {"NADIE", 2, true},       {"NADIE", 5, true},   {"PEDRO", 2, true},
        {"PEDRO", 4, true},       {"PEDRO", 0, false},  {"PEDRO", 10, false},
        {"PEDRO", 1, true},       {"PEDRO", 3, false},  {"PEDRO", 6, true},
        {"PEDRO", 8, false},      {" PEDRO ", 2, true}, {"ANA", 2, false},
        {"ANA", 3, true},         {"ANA", 5, false},    {"ANA", 7, false},
        {"LARGONOMBRE", 2, true},  // looked up by its first 8 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usuario.toStdString() + " " + std::to_string(c.tipo));
        if (!c.enabled)
            svc.expectMessage(platform::vbOK, "El usuario '" + c.usuario.trimmed() +
                                                  "', no está habilitado para ejecutar esta aplicación.");
        const int beeps = svc.beeps();
        EXPECT_EQ(UsuarioHabilitado(c.usuario, c.tipo), c.enabled);
        EXPECT_EQ(svc.beeps(), beeps + (c.enabled ? 0 : 1));
        EXPECT_EQ(platform::xbase::currentArea(), 0);  // the table is closed again
    }
    EXPECT_TRUE(ends.isEmpty());
}

// A table held exclusively elsewhere cannot be opened: warning, every area closed, the end.
TEST_F(RightsTest, UsuarioHabilitadoTableInUse) {
    namespace xb = platform::xbase;
    ASSERT_GE(xb::sx_Use(env.root() + "/PAR/PROPUSUA.dbf", "OTRO", xb::OpenExclusive, 2), 1);
    svc.expectMessage(platform::vbOK, "No se pudo abrir la base de datos de Propiedades de Usuarios");
    EXPECT_FALSE(UsuarioHabilitado("PEDRO", 2));
    EXPECT_EQ(ends.size(), 1);
    EXPECT_EQ(xb::currentArea(), 0);
}

QStringList entries(const platform::forms::ComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.ListCount(); ++i) out << c.List(i) + "#" + QString::number(c.ItemData(i));
    return out;
}

// The product codes set gIdProducto; a code without an id keeps the one before it.
TEST_F(RightsTest, ComboProductIds) {
    struct Case {
        QString codigos;
        qint64 entrada, final_;
    } cases[] = {
        {"2 ,1 ,", 0, 71}, {"5 ,3 ,", 99, 75}, {"2 ,1 ,3 ,", 0, 75}, {"1 ,2 ,5 ,", 0, 74}, {"5 ,5 ,", 71, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigos.toStdString());
        gIdProducto = c.entrada;
        gLoginUsuario = "pedro";  // the open taxpayer alone (none open here)
        gIdContribuyente = 0;
        platform::forms::ComboBox combo;
        svc.clearRecord();
        EXPECT_FALSE(LlenaComboContribProd(c.codigos, combo));
        EXPECT_EQ(gIdProducto, c.final_);
        EXPECT_EQ(combo.ListCount(), 0);
        EXPECT_EQ(svc.beeps(), 1);
    }
}

// With a login the combo holds the open taxpayer alone; without one, the taxpayers of the first
// product in the year that are assigned to users, by RUT, each "RUT name-in-30".
TEST_F(RightsTest, ComboEntries) {
    addTaxpayer(301, "7654321-6", "Pyme Uno");
    addTaxpayer(302, "12345678-5", "Una razón social bastante más larga que treinta");
    addTaxpayer(303, "11111111-1", "Sin usuario");
    addTaxpayer(304, "22222222-2", "Otro producto", 74);
    exec(
        "INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (1, 301, 1), (1, "
        "302, 1), "
        "(1, 304, 1)");

    gLoginUsuario = "admin";
    gIdContribuyente = 302;
    platform::forms::ComboBox uno;
    EXPECT_TRUE(LlenaComboContribProd("1 ,2 ,", uno));
    EXPECT_EQ(entries(uno), QStringList{"12.345.678-5 Una razón social bastante más #302"});

    gLoginUsuario = "  ";
    platform::forms::ComboBox todos;
    EXPECT_TRUE(LlenaComboContribProd("1 ,2 ,", todos));
    // By NC_RUT as stored (text order).
    EXPECT_EQ(entries(todos), (QStringList{"12.345.678-5 Una razón social bastante más #302",
                                           "07.654.321-6 Pyme Uno                      #301"}));
    EXPECT_EQ(svc.beeps(), 0);
}

}  // namespace
}  // namespace admintest
