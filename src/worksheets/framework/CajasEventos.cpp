// The boxes made and wired by their kinds: their look, focus and leave, the keys of each keyboard, and
// the keys of a box that opens a window.
#include <QEvent>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/forms/Services.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/CajasInterno.h"

namespace worksheets {
namespace cajas_detail {

bool esDigito(int k) { return k >= '0' && k <= '9'; }

// What the tooltip of a box that opens a window tells: a box that takes no typing opens it on Enter
// too; a typed box keeps Enter for moving on.
const QString kAyudaCajaQueAbre = QStringLiteral("Enter, F2 o doble clic: abre su ventana");

// Runs `alEntrar` each time the watched box takes the focus.
class AlEntrar : public QObject {
public:
    AlEntrar(QObject* caja, std::function<void()> alEntrar) : QObject(caja), alEntrar_(std::move(alEntrar)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) alEntrar_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> alEntrar_;
};

}  // namespace cajas_detail

using namespace platform::forms;
using namespace cajas_detail;

Cajas::Cajas(VentanaCajas& hoja, const DeclaracionCajas& cajas, QWidget* contenedor)
    : hoja_(hoja),
      dc_(cajas),
      montos_(cajas.cajas.size(), 0.0),
      legible_(cajas.cajas.size(), true),
      pendiente_(cajas.cajas.size(), false),
      aceptado_(cajas.cajas.size()),
      montoAceptado_(cajas.cajas.size(), 0.0),
      recienEntrada_(cajas.cajas.size(), false),
      calculoRetenido_(cajas.cajas.size(), false) {
    for (size_t k = 0; k < dc_.cajas.size(); ++k) {
        const Caja& c = dc_.cajas[k];
        const int i = int(k);
        auto* t = platform::forms::poner<TextBox>(contenedor, c.nombre, c.lugar);
        if (c.indice >= 0) t->setIndex(c.indice);
        t->setTabIndex(c.tabIndex);
        t->setVisible(c.visible);
        // An opening box shows the amount its child hands back.
        if (esNumerica(c.tipo) || c.tipo == TipoCaja::Apertura) t->setAlignment(vbRightJustify);
        // A text box that holds a figure (the pension savings' month amounts) shows it whole, as an
        // amount box does, instead of scrolled to its end with its first digits cut.
        t->setCifrasEnteras(true);
        cajas_.push_back(t);
        // What is typed waits to be taken (on leaving, or by a key that computes); what code writes
        // as text is read at once.
        QObject::connect(t, &QLineEdit::textEdited, t, [this, i] {
            pendiente_[size_t(i)] = true;
            seguir(i);
        });
        t->CambioPorCodigo = [this, i] {
            if (!escribiendo_) tomarDeCodigo(i);
        };
        if (c.tipo == TipoCaja::Portadora) {
            // Out of every focus chain: nothing reaches it but the window's own writes.
            t->setVisible(false);
            t->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        if (c.marcaCambio == MarcaCambio::Texto) t->Change = [this] { marcarCambio(); };
        if (c.clicPulsa) t->Click = [this, i] { hoja_.pulsarCaja(i); };
        if (c.tipo == TipoCaja::Apertura) {
            BloqueaCaja(*t);
            t->DblClick = [this, i] { abrirDesdeCaja(i); };
        }
        if (c.sinVentana) t->setToolTipText(QString::fromUtf8(c.sinVentana));
        if (c.teclaEsDobleClic || c.tipo == TipoCaja::Apertura) {
            teclaComoDobleClic(*t, !c.sinVentana);
            if (c.tipo == TipoCaja::Apertura) continue;
        }
        if (c.tipo == TipoCaja::Calculada) {
            // Nothing can be typed into a computed figure: Tab passes over it (a click still reaches it).
            t->setLocked(true);
            t->setBackColor(kColorCajaCalculada);
            t->setTabStop(false);
            continue;
        }
        const bool declarado = c.teclado != Teclado::Libre;
        if (esMonto(c.tipo)) {
            AdmitirMontoEntero(*t, c.teclado == Teclado::Monto);
            ReemplazarCeroAlTeclear(*t);
        }
        t->GotFocus = [this, t, i, declarado] {
            rechazada_ = -1;
            if (esNumerica(dc_.cajas[size_t(i)].tipo)) FormatearCajaMonto(*t);
            if (hoja_.enMarcha()) hoja_.entrarCaja(i);
            // The amount the box holds as it is entered (the worksheet may have written it after
            // the load) is the one a refused text gives back.
            if (tomar(i)) {
                aceptado_[size_t(i)] = t->Text();
                montoAceptado_[size_t(i)] = montos_[size_t(i)];
            }
            if (!declarado) return;
            // As Tab does: the whole text, so what is typed replaces it. The press of a mouse that
            // brought the focus places the cursor, so its release selects again.
            t->selectAll();
            recienEntrada_[size_t(i)] = true;
        };
        if (declarado)
            t->MouseUp = [this, t, i](int, int, float, float) {
                if (!recienEntrada_[size_t(i)]) return;
                recienEntrada_[size_t(i)] = false;
                if (t->lastFocusIn == Qt::MouseFocusReason && !t->hasSelectedText()) t->selectAll();
            };
        if (c.hija) t->DblClick = [this, i] { abrirDesdeCaja(i); };
        if (!c.teclaEsDobleClic) {
            // A typed box keeps its keys for its amount: the window its double click opens (its
            // child, or one the window gives it) opens on F2 too, never on a key typed, which would
            // cut the number being typed.
            t->KeyDown = [t](int& k, int shift) {
                if (k != platform::forms::vbKeyF2 || shift != 0 || !t->DblClick) return;
                k = 0;
                t->DblClick();
            };
            t->KeyPress = [this, i](int& k) { tecla(i, k); };
        }
        t->LostFocus = [this, i] { salir(i); };
    }
}

void teclaComoDobleClic(TextBox& t, bool abreVentana) {
    // The run of refused keys starts again each time the box is entered.
    auto rechazada = std::make_shared<int>(-1);
    t.installEventFilter(new cajas_detail::AlEntrar(&t, [rechazada] { *rechazada = -1; }));
    t.KeyPress = [&t, rechazada](int& k) {
        // Control keys other than Enter pass unsaid.
        if (k != platform::forms::vbKeyReturn && k < 32) {
            k = 0;
            return;
        }
        if (platform::forms::teclaCajaQueAbre(t, 0, *rechazada, k) && t.DblClick) t.DblClick();
    };
    t.KeyDown = [&t](int& k, int shift) {
        if (k != platform::forms::vbKeyF2 || shift != 0) return;
        k = 0;
        if (t.DblClick) t.DblClick();
    };
    if (t.ToolTipText().isEmpty()) t.setToolTipText(cajas_detail::kAyudaCajaQueAbre);
    if (abreVentana) platform::forms::marcarCajaQueAbre(t);
}

void Cajas::tecla(int i, int& k) {
    const Caja& c = dc_.cajas[size_t(i)];
    if (k >= 32 && cajas_[size_t(i)]->Locked()) {
        // A typed box the window locked (its amount comes from a window for now) takes no typing:
        // one beep for the run of keys, its text kept selected.
        platform::forms::teclaCajaQueAbre(*cajas_[size_t(i)], i, rechazada_, k);
        return;
    }
    if (hoja_.enMarcha() && !hoja_.teclaCaja(i, k)) {
        k = 0;
        return;
    }
    if (c.marcaCambio == MarcaCambio::Tecla) marcarCambio();
    const bool retroceso = k == platform::forms::vbKeyBack;
    if (c.teclaGuarda && (retroceso || k == platform::forms::vbKeyReturn)) {
        tomar(i);
        hoja_.grabar();
    }
    calculoRetenido_[size_t(i)] = retroceso && c.retrocesoCalculaAntes;
    if (calculoRetenido_[size_t(i)]) {
        tomar(i);
        hoja_.calcular();
    }
    teclaPorTeclado(i, k);
    if (retroceso && c.retrocesoCalcula && k != 0) {
        // The key would only delete after this handler returns: delete here, so the computation
        // sees the text without the character.
        TextBox& t = *cajas_[size_t(i)];
        // The computation comes right after: the deletion is not followed apart.
        seguida_ = i;
        if (!t.Locked()) t.backspace();
        seguida_ = -1;
        k = 0;
        tomar(i);
        hoja_.calcular();
    }
}

void Cajas::teclaPorTeclado(int i, int& k) {
    const Caja& c = dc_.cajas[size_t(i)];
    TextBox& t = *cajas_[size_t(i)];
    if (c.teclado == Teclado::Libre) {
        EnviarTab(k);
        return;
    }
    recienEntrada_[size_t(i)] = false;
    if (k == platform::forms::vbKeyReturn) {
        k = 0;
        if (c.enterSeQueda) {
            salir(i);
            return;
        }
        tomar(i);
        hoja_.calcular();
        EnviarTab(platform::forms::vbKeyReturn);
        return;
    }
    if (k == platform::forms::vbKeyBack && c.retrocesoAvanza) {
        // The character goes first (the key is kept); the queued Tab then leaves the box.
        EnviarTab(platform::forms::vbKeyReturn);
        return;
    }
    if (k < 32) return;  // Backspace and the other control keys edit as usual
    switch (c.teclado) {
        case Teclado::Monto:
            if (!teclaMontoAdmitida(t, k)) {
                k = 0;
                platform::Beep();
            }
            break;
        case Teclado::Tasa: {
            // One decimal mark, outside the text the key replaces.
            const QString antes = t.Text();
            const int desde = t.hasSelectedText() ? t.selectionStart() : t.cursorPosition();
            const int largo = t.hasSelectedText() ? int(t.selectedText().size()) : 0;
            static const QRegularExpression kMarca(QStringLiteral("[,.]"));
            const bool otra = antes.left(desde).contains(kMarca) || antes.mid(desde + largo).contains(kMarca);
            if (!esDigito(k) && !((k == ',' || k == '.') && !otra)) k = 0;
            break;
        }
        case Teclado::Libre:
        case Teclado::Texto:
            break;
    }
}

}  // namespace worksheets
