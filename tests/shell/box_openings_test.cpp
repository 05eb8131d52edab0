// Every box that opens a window opens one: each window a page box's declaration names, and each one a
// page or box form opens by name in its own code, is registered, except the worksheets not built yet
// (listed below; each one built leaves the list). A name that is not registered beeps and says so.
#include <gtest/gtest.h>

#include <QSet>
#include <memory>

#include "SeccionesFixture.h"
#include "common/RegistroHojas.h"
#include "pages/PaginaF22.h"
#include "platform/forms/Services.h"
#include "shell/SeccionesF22.h"

namespace {

// The windows opened by name from code rather than from a box's declaration: the opener and the name.
struct AperturaEnCodigo {
    const char* abridor;
    const char* hoja;
};
const AperturaEnCodigo kEnCodigo[] = {
    {"Form22_5_2018", "Dbx163"},          {"Form22_5_2018", "Dbx079"},
    {"Form22_6_2018", "Dbx277"},          {"FrmRec24", "Dbx288"},
    {"Form22_Rec14A_2021", "FrmRec15"},   {"Form22_Rec14A_2021", "FrmRec16"},
    {"Form22_Rec14D3_2021", "FormRec21"},
};

// The worksheets not built yet, by name (upper case, as the registry compares them).
const QStringList kPendientes = {
};

using BoxOpenings = shelltest::SeccionesTest;

TEST_F(BoxOpenings, EveryNamedWindowIsRegisteredOrAKnownGap) {
    // Opener and box -> name.
    QMap<QString, QString> nombres;
    int paginas = 0;
    for (const shell::SeccionF22& s : shell::seccionesF22()) {
        const shell::FabricaSeccion fabrica = shell::fabricaSeccion(s.numero);
        if (!fabrica) continue;
        std::unique_ptr<platform::forms::Form> f(fabrica(nullptr));
        auto* pagina = dynamic_cast<pages::PaginaF22*>(f.get());
        if (!pagina) continue;
        ++paginas;
        for (const pages::Casilla& c : pagina->casillas())
            if (c.abre && c.abre->hoja)
                nombres.insert(QStringLiteral("%1 box %2").arg(s.formulario).arg(c.indice),
                               QString::fromUtf8(c.abre->hoja).toUpper());
    }
    EXPECT_GE(paginas, 8);
    for (const AperturaEnCodigo& a : kEnCodigo)
        nombres.insert(QString::fromUtf8(a.abridor) + QStringLiteral(" code"),
                       QString::fromUtf8(a.hoja).toUpper());

    QSet<QString> faltan;
    for (auto it = nombres.cbegin(); it != nombres.cend(); ++it)
        if (!pages::hojaRegistrada(it.value())) {
            faltan.insert(it.value());
            EXPECT_TRUE(kPendientes.contains(it.value()))
                << it.key().toStdString() << " opens " << it.value().toStdString();
        }
    // A worksheet built since leaves the list.
    for (const QString& p : kPendientes) EXPECT_TRUE(faltan.contains(p)) << p.toStdString() << " is built";
}

TEST_F(BoxOpenings, AWindowNotBuiltBeepsAndSaysSo) {
    struct Case {
        const char* name;
        const char* hoja;
        bool abre;
    };
    const Case cases[] = {
        {"registered", "FrmRec15", true},
        {"not built", "HojaQueNoExiste", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f22.services.clearRecord();
        if (c.abre)
            f22.services.expectModal([](QWidget&) {});
        else
            f22.services.expectMessage(platform::vbOK,
                                       QStringLiteral("Hoja de trabajo no disponible en esta versión."));
        EXPECT_EQ(pages::abrirHoja(QString::fromUtf8(c.hoja), nullptr), c.abre);
        EXPECT_EQ(f22.services.beeps(), c.abre ? 0 : 1);
        ASSERT_EQ(f22.services.messages().size(), c.abre ? 0u : 1u);
        if (!c.abre) {
            EXPECT_EQ(f22.services.messages()[0].icon(), platform::vbInformation);
        }
    }
}

}  // namespace
