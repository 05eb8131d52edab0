#include "engine/AvisosPasada.h"

#include <QSet>

#include "platform/forms/Services.h"

namespace engine {

namespace avisos_pasada_detail {
DiferirAviso& diferidor() {
    static DiferirAviso d;
    return d;
}
AnotarFaltante& anotador() {
    static AnotarFaltante a;
    return a;
}
}  // namespace avisos_pasada_detail

void alTerminarPasada(std::function<void()> mostrar) {
    if (avisos_pasada_detail::diferidor())
        avisos_pasada_detail::diferidor()(std::move(mostrar));
    else
        mostrar();
}

void setDiferirAviso(DiferirAviso diferir) { avisos_pasada_detail::diferidor() = std::move(diferir); }

bool enPasada() { return bool(avisos_pasada_detail::diferidor()); }

void faltaParametro(const QString& texto) {
    if (avisos_pasada_detail::anotador())
        avisos_pasada_detail::anotador()(texto);
    else
        platform::MsgBox(texto, platform::vbExclamation);
}

namespace avisos_pasada_detail {
QSet<QString>& dichos() {
    static QSet<QString> d;
    return d;
}
}  // namespace avisos_pasada_detail

void avisarUnaVez(const QString& clave, const QString& texto) {
    if (avisos_pasada_detail::dichos().contains(clave)) return;
    alTerminarPasada([clave, texto] {
        avisos_pasada_detail::dichos().insert(clave);
        platform::MsgBox(texto, platform::vbInformation);
    });
}

void olvidarAvisosDichos() { avisos_pasada_detail::dichos().clear(); }

void setAnotarFaltante(AnotarFaltante anotar) { avisos_pasada_detail::anotador() = std::move(anotar); }

}  // namespace engine
