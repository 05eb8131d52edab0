// The start-up probe answers every blocking step at once: messages, and any window with its default
// button or its close box, each written to its log, so that a probe start never waits for a user.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "shell/ProbeServices.h"

namespace probe_detail {

using namespace platform::forms;

// A window of the kind a start-up may show: a caption, and maybe a default button.
class Ventana : public Form {
public:
    enum class Boton { Ninguno, Cierra, NoCierra };
    Ventana(const QString& titulo, Boton boton) {
        setCaption(titulo);
        if (boton == Boton::Ninguno) return;
        auto* b = new CommandButton(this);
        b->setCaption(QStringLiteral("Aceptar"));
        b->setDefault(true);
        b->Click = [this, boton] {
            ++pulsaciones;
            if (boton == Boton::Cierra) Unload();
        };
    }
    int pulsaciones = 0;
};

}  // namespace probe_detail

TEST(StartupProbe, AnyWindowIsAnsweredAndNamedSoTheStartNeverWaits) {
    using probe_detail::Ventana;
    struct Case {
        const char* titulo;
        Ventana::Boton boton;
        int pulsaciones;
    };
    const Case casos[] = {
        {"Aviso con botón", Ventana::Boton::Cierra, 1},
        {"Aviso sin botón", Ventana::Boton::Ninguno, 0},
        {"Aviso que no se cierra solo", Ventana::Boton::NoCierra, 1},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.titulo);
        QStringList log;
        shell::ProbeServices sonda([&log](const QString& l) { log << l; });
        platform::Services& previo = platform::services();
        platform::setServices(&sonda);
        Ventana v(QString::fromUtf8(c.titulo), c.boton);
        v.Show(platform::forms::vbModal);  // returns: nobody is there to answer
        platform::setServices(&previo);
        EXPECT_EQ(v.pulsaciones, c.pulsaciones);
        EXPECT_FALSE(v.isVisible());
        EXPECT_FALSE(v.Loaded());
        EXPECT_EQ(log, QStringList{QStringLiteral("window: ") + QString::fromUtf8(c.titulo)});
    }
}

TEST(StartupProbe, MessagesAreWrittenAndAnsweredAsTheStartGoesOn) {
    QStringList log;
    shell::ProbeServices sonda([&log](const QString& l) { log << l; });
    EXPECT_EQ(sonda.msgBox(QStringLiteral("¿Continuar?"), platform::vbYesNo | platform::vbQuestion, {}),
              platform::vbYes);
    EXPECT_EQ(sonda.msgBox(QStringLiteral("Aviso"), platform::vbExclamation, {}), platform::vbOK);
    EXPECT_EQ(log, (QStringList{"message: ¿Continuar?", "message: Aviso"}));
}
