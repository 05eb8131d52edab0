#include "worksheets/framework/HojaMuestra.h"

#include "common/Conv32.h"

namespace worksheets {

using namespace platform::forms;

HojaMuestra::HojaMuestra(const DeclaracionHoja& hoja, const DeclaracionMuestra& muestra,
                         const DeclaracionCajas& cajas, QWidget* owner)
    : HojaCajas(hoja, cajas, owner), dm_(muestra) {
    Frame3D1 = poner<Frame>("Frame3D1", dm_.marco, contenedor());
    int top = 240;
    for (const FilaMuestra& f : dm_.filas) {
        auto* t = poner<Label>(dm_.nombreTexto, {120, top + 30, dm_.anchoTexto, 255}, Frame3D1);
        t->setIndex(f.indiceTexto);
        t->setCaption(QString::fromUtf8(f.texto));
        textos_.emplace_back(f.indiceTexto, t);
        if (f.indiceValor < 0) {
            top += dm_.altoFila;
            continue;
        }
        auto* v = poner<Label>(f.nombreValor ? f.nombreValor : "Valor",
                               {240 + dm_.anchoTexto, top, dm_.anchoValor, 285}, Frame3D1);
        if (!f.nombreValor) v->setIndex(f.indiceValor);
        v->setAlignment(vbRightJustify);
        v->setBorderStyle(1);
        v->setCaption(QStringLiteral("0 "));
        valores_.emplace_back(f.indiceValor, v);
        if (f.signo) {
            // One sign per row, an array by its value's index.
            auto* s =
                poner<Label>("Label3", {300 + dm_.anchoTexto + dm_.anchoValor, top + 30, 200, 255}, Frame3D1);
            s->setIndex(f.indiceValor);
            s->setCaption(QString::fromUtf8(f.signo));
            s->setForeColor(0x0080FF);
            s->setFontBold(true);
        }
        top += dm_.altoFila;
    }
}

const DeclaracionCajas& HojaMuestra::sinCajas() {
    static const DeclaracionCajas ninguna{};
    return ninguna;
}

Label* HojaMuestra::Texto(int indice) const {
    for (const auto& [i, l] : textos_)
        if (i == indice) return l;
    return nullptr;
}

Label* HojaMuestra::Valor(int indice) const {
    for (const auto& [i, l] : valores_)
        if (i == indice) return l;
    return nullptr;
}

void HojaMuestra::mostrar(int indiceValor, double monto) {
    if (auto* v = Valor(indiceValor)) v->setCaption(textoMontoEtiqueta(monto));
}

double HojaMuestra::mostrado(int indiceValor) const {
    const auto* v = Valor(indiceValor);
    return v ? ValorMonto(v->Caption().trimmed()) : 0.0;
}

void HojaMuestra::prepararCarga() {
    if (TotLin && !dm_.muestraTotLin) TotLin->setVisible(false);
    HojaCajas::prepararCarga();
}

}  // namespace worksheets
