/*
 * Builds a frame of caption, amount and sign labels from a declaration and then shows or reads
 * amounts by index. The constructor first places each row at its declared size and collects the
 * labels; only then can ajustarAlMarco measure the drawn texts and share out the width. Later
 * calls find an amount label in the list the constructor filled, and the label itself is the only
 * store of the amount shown.
 */
#include "worksheets/framework/HojaMuestra.h"

#include <QFontMetrics>
#include <algorithm>

#include "common/Conv32.h"

namespace worksheets {
namespace muestra_detail {

constexpr int kSeparacion = 60;  // between an amount and its sign
constexpr int kBordeMarco = 30;  // the frame's line, inside its width

// The width of a label's caption as drawn (twips).
int anchoDelTexto(const platform::forms::Label& l) {
    return platform::forms::toTwips(l.fontMetrics().horizontalAdvance(l.Caption()));
}

}  // namespace muestra_detail

using namespace platform::forms;
using namespace muestra_detail;

// `muestra` is kept by reference and read again in prepararCarga, so the declaration has to
// outlive the worksheet.
HojaMuestra::HojaMuestra(const DeclaracionHoja& hoja, const DeclaracionMuestra& muestra,
                         const DeclaracionCajas& cajas, QWidget* owner)
    : HojaCajas(hoja, cajas, owner), dm_(muestra) {
    Frame3D1 = poner<Frame>("Frame3D1", dm_.marco, contenedor());
    int top = 240;
    Signos signos;
    for (const FilaMuestra& f : dm_.filas) {
        auto* t = poner<Label>(dm_.nombreTexto, {120, top + 30, dm_.anchoTexto, 255}, Frame3D1);
        t->setIndex(f.indiceTexto);
        t->setCaption(QString::fromUtf8(f.texto));
        textos_.emplace_back(f.indiceTexto, t);
        // A caption-only row still uses up a full row pitch, but leaves no entry in valores_, so
        // Valor() finds nothing for it.
        if (f.indiceValor < 0) {
            top += dm_.altoFila;
            continue;
        }
        auto* v = poner<Label>(f.nombreValor ? f.nombreValor : "Valor",
                               {240 + dm_.anchoTexto, top, dm_.anchoValor, 285}, Frame3D1);
        // An amount label with its own name is no member of the array and gets no control index;
        // Valor() still finds it by the declared one.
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
            signos.emplace_back(v, s);
        }
        top += dm_.altoFila;
    }
    ajustarAlMarco(signos);
}

// With the default widths and a widest sign of 120, a row needs 240 + 3600 + 1455 + 60 + 120 =
// 5475. In a frame 5400 wide the limit is 5370, so the excess is 105. If the widest caption takes
// 3550, the captions give up 50 and the amounts the other 55, ending at 3550 and 1400.
void HojaMuestra::ajustarAlMarco(const Signos& signos) {
    int anchoSigno = 0;
    for (const auto& [valor, signo] : signos)
        anchoSigno = std::max(anchoSigno, anchoDelTexto(*signo) + toTwips(2));
    const int fila = 240 + dm_.anchoTexto + dm_.anchoValor + (signos.empty() ? 0 : kSeparacion + anchoSigno);
    const int exceso = fila - (dm_.marco.width - kBordeMarco);
    int anchoTexto = dm_.anchoTexto, anchoValor = dm_.anchoValor;
    if (exceso > 0) {
        int texto = 0;
        for (const auto& [i, t] : textos_) texto = std::max(texto, anchoDelTexto(*t));
        // A caption wider than its column gives up 0, not a negative width; the amounts then bear
        // the whole excess.
        const int deTextos = std::clamp(dm_.anchoTexto - texto, 0, exceso);
        anchoTexto -= deTextos;
        anchoValor -= exceso - deTextos;
        for (const auto& [i, t] : textos_) t->setWidth(anchoTexto);
        for (const auto& [i, v] : valores_) v->Move(240 + anchoTexto, v->Top(), anchoValor, v->Height());
    }
    // Done even when nothing shrank, since the signs still have the constructor's fixed width. The
    // position is read from the amount label, so the amounts must have moved first.
    for (const auto& [valor, signo] : signos)
        signo->Move(valor->Left() + valor->Width() + kSeparacion, signo->Top(), anchoSigno, signo->Height());
}

const DeclaracionCajas& HojaMuestra::sinCajas() {
    // Static, so the reference handed to the constructor as its default argument stays valid.
    static const DeclaracionCajas ninguna{};
    return ninguna;
}

Label* HojaMuestra::Texto(int indice) const {
    for (const auto& [i, l] : textos_)
        if (i == indice) return l;
    return nullptr;
}

// With a repeated index the first declared row wins.
Label* HojaMuestra::Valor(int indice) const {
    for (const auto& [i, l] : valores_)
        if (i == indice) return l;
    return nullptr;
}

void HojaMuestra::mostrar(int indiceValor, double monto) {
    if (auto* v = Valor(indiceValor)) mostrarMonto(*v, monto);
}

// A result of 0 does not tell a missing label from a zero amount; Valor() does.
double HojaMuestra::mostrado(int indiceValor) const {
    const auto* v = Valor(indiceValor);
    return v ? montoDe(*v) : 0.0;
}

void HojaMuestra::prepararCarga() {
    if (TotLin && !dm_.muestraTotLin) TotLin->setVisible(false);
    HojaCajas::prepararCarga();
}

}  // namespace worksheets
