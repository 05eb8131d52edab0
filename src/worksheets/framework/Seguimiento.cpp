#include "worksheets/framework/Seguimiento.h"

#include <QLineEdit>
#include <memory>

#include "platform/forms/Controls.h"
#include "platform/forms/Services.h"
#include "worksheets/framework/Cajas.h"

namespace worksheets {
namespace {

// The services of the window's computation while a typed figure is followed: a message is not shown
// (a question answers No), a beep does not sound; everything else goes on as it would.
class ServiciosMudos : public platform::ForwardingServices {
public:
    using ForwardingServices::ForwardingServices;
    int msgBox(const QString&, int style, const QString&) override {
        const int botones = style & 0xF;
        return botones == platform::vbYesNo || botones == platform::vbYesNoCancel ? platform::vbNo
                                                                                   : platform::vbOK;
    }
    void beep() override {}
};

int gProfundidad = 0;
platform::Services* gAntes = nullptr;  // the service installed before (nullptr: the program's own)
std::unique_ptr<ServiciosMudos> gMudos;

}  // namespace

SeguimientoTecleo::SeguimientoTecleo() {
    if (gProfundidad++ > 0) return;
    platform::Services& actual = platform::services();
    gAntes = &actual == &platform::qtServices() ? nullptr : &actual;
    gMudos = std::make_unique<ServiciosMudos>(actual);
    platform::setServices(gMudos.get());
}

SeguimientoTecleo::~SeguimientoTecleo() {
    if (--gProfundidad > 0) return;
    platform::setServices(gAntes);
    gMudos.reset();
    gAntes = nullptr;
}

bool SeguimientoTecleo::enCurso() { return gProfundidad > 0; }

void seguirCifraDeTexto(Cajas& cajas, int i, std::function<void()> seguir) {
    platform::forms::TextBox* t = cajas.caja(i);
    // After the boxes' own handler, which marks the text as typed.
    QObject::connect(t, &QLineEdit::textEdited, t, [&cajas, i, seguir = std::move(seguir)] {
        if (SeguimientoTecleo::enCurso() || !cajas.tomar(i)) return;
        const SeguimientoTecleo seguimiento;
        seguir();
    });
}

void FiguraRecordada::recordar(const platform::forms::Label& etiqueta) {
    caption_ = etiqueta.Caption();
    numero_ = etiqueta.Numero();
}

void FiguraRecordada::devolver(platform::forms::Label& etiqueta) const {
    if (numero_)
        etiqueta.setCaption(caption_, *numero_);
    else
        etiqueta.setCaption(caption_);
}

}  // namespace worksheets
