#include "common/GLFRM32.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "common/Conv32.h"
#include "platform/basic/Basic.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Forms.h"

using namespace platform::forms;
namespace basic = platform::basic;

CampoCalculadora gCampoCalculadora;

CampoCalculadora& CampoCalculadora::operator=(ControlBase* control) {
    widget_ = control ? control->widget() : nullptr;
    return *this;
}

ControlBase* CampoCalculadora::get() const {
    QWidget* w = widget_.data();
    return w ? dynamic_cast<ControlBase*>(w) : nullptr;
}

QString CampoCalculadora::Text() const {
    QWidget* w = widget_.data();
    if (auto* t = dynamic_cast<TextBox*>(w)) return t->Text();
    if (auto* g = dynamic_cast<FlexGrid*>(w)) return g->Text();
    if (auto* c = dynamic_cast<ComboBox*>(w)) return c->Text();
    return QString();
}

bool CampoCalculadora::setText(const QString& text) const {
    QWidget* w = widget_.data();
    if (auto* t = dynamic_cast<TextBox*>(w)) {
        t->setText(text);
        return true;
    }
    if (auto* g = dynamic_cast<FlexGrid*>(w)) {
        g->setText(text);
        return true;
    }
    if (auto* c = dynamic_cast<ComboBox*>(w)) {
        c->setText(text);
        return true;
    }
    return false;
}

void CentrarFormulario(Form& ventana, int modo) {
    const int anchoPantalla = Screen::Width();
    const int altoPantalla = Screen::Height();
    if (modo == 2) {
        ventana.setLeft((anchoPantalla - ventana.Width()) / 2);
        ventana.setTop((altoPantalla - ventana.Height()) / 2);
    } else if (ventana.Left() == 0 && ventana.Top() == 0) {
        // A window with no start position of its own (designed at the origin) opens over the active
        // window, centred on it, or in the middle of the screen when none is on screen.
        const Form* activa = ActiveForm();
        if (activa == &ventana || (activa && !activa->isVisible())) activa = nullptr;
        const int x = activa ? activa->Left() + activa->Width() / 2 : anchoPantalla / 2;
        const int y = activa ? activa->Top() + activa->Height() / 2 : altoPantalla / 2;
        ventana.Move(x - ventana.Width() / 2, y - ventana.Height() / 2);
    }
    if (ventana.Top() < 0) ventana.setTop((altoPantalla - ventana.Height()) / 2);
    if (ventana.Left() < 0) ventana.setLeft((anchoPantalla - ventana.Width()) / 2);
    if (ventana.Height() + ventana.Top() > altoPantalla) ventana.setTop(altoPantalla - ventana.Height());
    if (ventana.Width() + ventana.Left() > anchoPantalla) ventana.setLeft(anchoPantalla - ventana.Width());
}

void BloquearControl(ControlBase& control, bool habilitar) {
    control.setLocked(!habilitar);
    if (habilitar) {
        control.setBackColor(0xFFFFFF);
        return;
    }
    control.setMousePointer(vbDefault);
    control.setBackColor(0xC0C0C0);
    control.setForeColor(0);
    control.setLocked(true);
}

void FormatearCajaMonto(TextBox& caja) {
    gCampoCalculadora = &caja;
    caja.setSelStart(static_cast<int>(caja.Text().size()));
    caja.setMaxLength(17);
}

namespace glfrm32 {

QString sinAgrupacion(const QString& texto);
bool soloDigitos(const QString& t);
int digitosEnteros(const QString& t);

// A character typed into a box showing "0" replaces the "0" (it is selected before the key acts)
// when it is the first key since the box got the focus, whatever way it came, or since the program
// wrote the box. A "0" the user typed stays.
class CeroAlTeclear : public QObject {
public:
    explicit CeroAlTeclear(TextBox& caja) : QObject(&caja), caja_(caja) {
        connect(&caja, &QLineEdit::textEdited, this, [this](const QString& t) { tecleado_ = t; });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            primeraTecla_ = true;
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const QString t = k->text();
            const bool caracter = !t.isEmpty() && t.at(0).unicode() >= 32 && t.at(0).unicode() != 127 &&
                                  !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            const bool escritaPorPrograma = caja_.Text() != tecleado_;
            if (caracter && (primeraTecla_ || escritaPorPrograma) && !caja_.Locked() &&
                !caja_.hasSelectedText() && caja_.Text() == QLatin1String("0"))
                caja_.selectAll();
            primeraTecla_ = false;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    TextBox& caja_;
    bool primeraTecla_ = false;
    QString tecleado_;  // the text after the user's last edit
};

// Watches one box: the first click after the box is entered (by the mouse, by Tab, by the program or
// as the window's first focus) selects on its release, since the press itself places the caret. A key
// typed first ends the entering: a later click places the caret among what was typed. Returning to the
// window (or closing a popup) is not entering again: the box is as it was left.
class SeleccionAlEntrar : public QObject {
public:
    explicit SeleccionAlEntrar(TextBox& caja) : QObject(&caja), caja_(caja) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::FocusIn: {
                const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
                if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) pendiente_ = true;
                break;
            }
            case QEvent::KeyPress:
                pendiente_ = false;
                break;
            case QEvent::MouseButtonRelease:
                if (pendiente_ && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                    pendiente_ = false;
                    if (!caja_.hasSelectedText()) caja_.selectAll();
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    TextBox& caja_;
    bool pendiente_ = true;  // never entered yet
};

// Whether the box has its watcher of that kind already (a box is watched once however often it is
// prepared). The watcher is the box's child: asking its few children costs less than a property of
// the box's own, which every box a window makes would be given and sent word of.
template <class Vigia>
bool tieneVigia(const TextBox& caja) {
    for (const QObject* o : caja.children())
        if (dynamic_cast<const Vigia*>(o)) return true;
    return false;
}

}  // namespace glfrm32

void SeleccionarAlEntrar(TextBox& caja) {
    if (glfrm32::tieneVigia<glfrm32::SeleccionAlEntrar>(caja)) return;
    caja.installEventFilter(new glfrm32::SeleccionAlEntrar(caja));
    ReemplazarCeroAlTeclear(caja);
}

void MostrarEnCaja(TextBox& caja, const QString& texto) {
    if (caja.Text() == texto) return;
    const bool todo = caja.hasSelectedText() && caja.selectedText() == caja.Text();
    caja.setText(texto);
    if (todo) caja.selectAll();
}

void ReemplazarCeroAlTeclear(TextBox& caja) {
    if (glfrm32::tieneVigia<glfrm32::CeroAlTeclear>(caja)) return;
    caja.installEventFilter(new glfrm32::CeroAlTeclear(caja));
}

void AdmitirMontoEntero(TextBox& caja, bool soloDigitos) {
    caja.AdmiteInsercion = [soloDigitos](const QString& nuevo) {
        if (!soloDigitos) return leerMonto(nuevo).has_value();
        const QString plano = glfrm32::sinAgrupacion(nuevo);
        // Text that leaves no digits is taken only as nothing typed (blanks): not a line separator.
        if (plano.isEmpty()) return leerMonto(nuevo).has_value();
        return glfrm32::soloDigitos(plano) && plano.size() <= kDigitosMonto;
    };
    caja.MotivoRechazo = [soloDigitos](const QString& nuevo) {
        const QString plano = glfrm32::sinAgrupacion(nuevo);
        if (glfrm32::soloDigitos(plano) && plano.size() > kDigitosMonto) return mensajeNumeroLargo();
        const std::optional<double> v = leerMonto(nuevo);
        if (soloDigitos && v && *v < 0) return QStringLiteral("Número ingresado debe ser positivo.");
        return mensajeNumeroInvalido(nuevo);
    };
}

bool teclaMontoAdmitida(const TextBox& caja, int k) {
    if (k < 32) return true;
    if (k < '0' || k > '9') return false;
    const QString t = caja.Text();
    const int desde = caja.hasSelectedText() ? caja.selectionStart() : caja.cursorPosition();
    const int largo = caja.hasSelectedText() ? int(caja.selectedText().size()) : 0;
    int digitos = 1;
    for (const QString& parte : {t.left(desde), t.mid(desde + largo)})
        for (QChar ch : parte) digitos += ch.isDigit() ? 1 : 0;
    return digitos <= kDigitosMonto;
}

bool teclaExcedeMonto(const TextBox& caja, int k) {
    if (k < '0' || k > '9') return false;
    const QString t = caja.Text();
    const int desde = caja.hasSelectedText() ? caja.selectionStart() : caja.cursorPosition();
    const int largo = caja.hasSelectedText() ? int(caja.selectedText().size()) : 0;
    const QString nuevo = t.left(desde) + QChar(char16_t(k)) + t.mid(desde + largo);
    return glfrm32::digitosEnteros(glfrm32::sinAgrupacion(nuevo)) > kDigitosMonto;
}

void RehusarMontoLargo(TextBox& caja) {
    caja.AdmiteInsercion = [](const QString& nuevo) {
        return glfrm32::digitosEnteros(glfrm32::sinAgrupacion(nuevo)) <= kDigitosMonto;
    };
    caja.MotivoRechazo = [](const QString&) { return mensajeNumeroLargo(); };
}

void EnviarTab(int keyAscii) {
    if (keyAscii == vbKeyReturn) platform::SendKeys(QStringLiteral("{TAB}"));
}

void FiltrarDigitos(int& keyAscii) {
    const bool digito = keyAscii >= '0' && keyAscii <= '9';
    if (digito || keyAscii == vbKeyReturn || keyAscii == vbKeyBack || keyAscii == 0) return;
    keyAscii = 0;
    platform::Beep();
}

void FiltrarDigitos(const TextBox& caja, int& keyAscii) {
    FiltrarDigitos(keyAscii);
    if (keyAscii >= '0' && keyAscii <= '9' && !teclaMontoAdmitida(caja, keyAscii)) {
        keyAscii = 0;
        platform::Beep();
    }
}

namespace glfrm32 {

// An amount written back into a box: its general form when that is longer than 13 characters (an
// amount of 14 or more digits, written without separators), otherwise the amount text.
QString textoMontoCaja(double valor) {
    const double absoluto = std::fabs(valor);
    if (basic::CStr(valor).size() > 13) return basic::CStr(absoluto);
    return ::textoMonto(absoluto);
}

// Decimal boxes: both marks accepted, blanks and sign dropped, the pattern applied.
void formatearDecimales(TextBox& caja, const char16_t* patron) {
    const QString t = caja.Text().trimmed();
    QString s;
    for (const QChar c : t) {
        QChar ch = c;
        if (c == QLatin1Char(',')) ch = QLatin1Char('.');
        s = s.trimmed() + ch;
    }
    caja.setText(s.trimmed());
    caja.setText(basic::Format(std::fabs(basic::Val(caja.Text())), patron));
}

// The largest amount a box keeps: 15 digits, all a double holds exactly.
// A box's text without its grouping (the regional thousands separator) and outer blanks.
QString sinAgrupacion(const QString& texto) {
    QString t = texto.trimmed();
    const QString grupo = basic::regional().groupSep;
    if (!grupo.isEmpty() && grupo != basic::regional().decimalSep) t.remove(grupo);
    return t;
}

// The digits of the integer part (before the regional decimal separator).
int digitosEnteros(const QString& t) {
    const QString sep = basic::regional().decimalSep;
    const qsizetype corte = sep.isEmpty() ? -1 : t.indexOf(sep);
    const QStringView entera = corte < 0 ? QStringView(t) : QStringView(t).left(corte);
    int n = 0;
    for (const QChar c : entera)
        if (c.isDigit()) ++n;
    return n;
}

bool soloDigitos(const QString& t) {
    if (t.isEmpty()) return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace glfrm32

void ValidarNumero(TextBox& caja) {
    // The grouping goes before any length test: a formatted amount is longer than its digits, and
    // cutting its text would cut digits (123.456.789.012 would become a tenth of itself).
    // Only a number is refused for its length: a text that is no number (its digits counted past a
    // letter) is refused as such below, and either refusal leaves "0", the figure the window's rules
    // then compute with, never shortened digits nor a text that holds no amount.
    const QString plano = glfrm32::sinAgrupacion(caja.Text());
    if (glfrm32::digitosEnteros(plano) > kDigitosMonto && basic::readRegionalNumber(plano)) {
        platform::Beep();
        platform::MsgBox(mensajeNumeroInvalido(caja.Text()), platform::vbExclamation);
        caja.setText(QStringLiteral("0"));
        caja.SetFocus();
        return;
    }
    if (glfrm32::soloDigitos(plano)) {
        // An amount, grouped or not: written back in the amount format (the same text when left again).
        caja.setText(glfrm32::textoMontoCaja(ValorMonto(plano)));
        caja.setSelLength(0);
        return;
    }
    const QString texto = caja.Text();
    const double v = basic::Val(texto);
    if (!texto.isEmpty() && texto != basic::CStr(std::fabs(v))) {
        if (const auto r = basic::readRegionalNumber(texto)) {
            if (*r >= 0) return;
            platform::Beep();
            platform::MsgBox(QStringLiteral("Número ingresado debe ser positivo."), platform::vbExclamation);
            caja.setText(glfrm32::textoMontoCaja(*r));
            caja.SetFocus();
            return;
        }
        platform::Beep();
        platform::MsgBox(mensajeNumeroInvalido(texto), platform::vbExclamation);
        caja.setText(QStringLiteral("0"));
        caja.SetFocus();
        return;
    }
    caja.setText(glfrm32::textoMontoCaja(ValorMonto(texto)));
    caja.setSelLength(0);
}

void FormatearUnDecimal(TextBox& caja) { glfrm32::formatearDecimales(caja, u"0.0"); }

void FormatearDosDecimales(TextBox& caja) { glfrm32::formatearDecimales(caja, u"0.00"); }

void SeleccionarTextoCaja(TextBox& caja) {
    if (!caja.Visible() || !caja.Enabled()) return;
    QString t = caja.Text();
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    caja.setSelStart(0);
    caja.setSelLength(static_cast<int>(t.size()));
}
