#include "worksheets/framework/Seguimiento.h"

#include <memory>

#include "platform/forms/Services.h"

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

}  // namespace worksheets
