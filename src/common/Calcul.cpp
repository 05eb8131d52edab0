/*
 * Runs a four-operation calculator window. Clicks and typed characters meet in KeyClick, which
 * either edits the text of Displ or applies the pending operator to acumulador_. The number being
 * typed exists only as display text, and valorTexto turns it back into a value. An error locks the
 * keys until AC_Click resets the state. Results leave through Clip_Click, to the field in
 * gCampoCalculadora or else the clipboard, and through gResultadoCalculadora when the form
 * unloads.
 */
#include "common/Calcul.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <charconv>
#include <cmath>
#include <string>

#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "common/WorksheetLook.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Forms.h"

using namespace platform::forms;

// Written by Form_Unload and zeroed by Form_Load, so a caller has to read it after the calculator
// closes and before it opens again.
double gResultadoCalculadora = 0;

namespace calcul {

// The copy key's picture: two overlapping sheets.
QPixmap dibujoCopiar() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRect(1, 1, 9, 11));
    p.drawRect(QRect(5, 4, 9, 11));
    p.setPen(QColor(0, 0, 128));
    for (int y = 7; y <= 12; y += 2) p.drawLine(7, y, 12, y);
    return pm;
}

void fuente(ControlBase& c, const QString& nombre, double puntos, bool negrita) {
    c.setFontName(nombre);
    c.setFontSize(puntos);
    c.setFontBold(negrita);
}

// The calculator's keys that are no key of its own: Ctrl+Enter copies, Delete clears the entry.
class TeclasVentana : public QObject {
public:
    // The filter is a child of the widget it watches and is deleted with it.
    TeclasVentana(Calcul& calc, QObject* padre) : QObject(padre), calc_(calc) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        // The numeric keypad marks its keys with a modifier of its own; dropping it lets the
        // keypad's Enter match the chord too.
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::ControlModifier) {
            // Without a target the copy key only fills the clipboard: the chord still closes, as
            // accepting does (an error, which copies nothing, keeps the calculator).
            calc_.Clip_Click();
            // With a target field Clip_Click has already unloaded the form, so Loaded is tested
            // before unloading here.
            if (calc_.Loaded() && !calc_.enError()) calc_.Unload();
            return true;
        }
        if (k->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
            calc_.C_Click();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    Calcul& calc_;
};

}  // namespace calcul

Calcul::Calcul(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("Calcul"));
    setCaption(QStringLiteral("Calculadora"));
    // Client area 2415 x 2295 twips; the form's size counts its border and title bar.
    setWidth(2415 + 120);
    setHeight(2295 + 405);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    setFont(f);

    Displ = new TextBox(this);
    Displ->setObjectName(QStringLiteral("Displ"));
    Displ->Move(120, 120, 2055, 360);
    Displ->setAlignment(vbRightJustify);
    calcul::fuente(*Displ, QStringLiteral("MS Sans Serif"), 9.75, false);

    Cte = new Label(this);
    Cte->setObjectName(QStringLiteral("Cte"));
    Cte->Move(2220, 180, 195, 255);
    Cte->setBackColor(0xFFFFFF);

    struct Tecla {
        int index;
        const char16_t* caption;
        int left, top, width;
    };
    // The index is the number KeyClick receives: 0 to 9 are the digits, 10 the point, 11 "=", and
    // 12 to 15 the operators. KeyClick subtracts KeyIgual to get the operator code, so +, -, × and
    // ÷ must stay in that order as 1 to 4.
    static const Tecla teclas[] = {
        {7, u"7", 120, 540, 375},    {8, u"8", 540, 540, 375},   {9, u"9", 960, 540, 375},
        {4, u"4", 120, 960, 375},    {5, u"5", 540, 960, 375},   {6, u"6", 960, 960, 375},
        {1, u"1", 120, 1380, 375},   {2, u"2", 540, 1380, 375},  {3, u"3", 960, 1380, 375},
        {0, u"0", 120, 1800, 375},   {10, u".", 540, 1800, 375}, {11, u"=", 1380, 1800, 915},
        {15, u"÷", 1380, 540, 435},  {14, u"×", 1380, 960, 435}, {12, u"+", 1380, 1380, 435},
        {13, u"-", 1860, 1380, 435},
    };
    for (const Tecla& t : teclas) {
        auto* b = new CommandButton(this);
        b->Move(t.left, t.top, t.width, 375);
        b->setCaption(QString::fromUtf16(t.caption));
        Key.add(t.index, b);
    }
    calcul::fuente(Key(0), QStringLiteral("Arial"), 9.75, true);
    calcul::fuente(Key(KeyPunto), QStringLiteral("MS Serif"), 6, true);
    calcul::fuente(Key(KeyIgual), QStringLiteral("Arial"), 12, true);
    for (int i : {KeyMas, KeyMenos, KeyPor, KeyDividido})
        calcul::fuente(Key(i), QStringLiteral("MS Sans Serif"), 12, true);
    // Together with enfocarIgual, which moves the focus here after a key is handled, this makes
    // Enter mean "=".
    Key(KeyIgual).setDefault(true);

    Clip = new CommandButton(this);
    Clip->setObjectName(QStringLiteral("Clip"));
    Clip->Move(960, 1800, 375, 375);
    Clip->setIcon(QIcon(calcul::dibujoCopiar()));

    AC = new CommandButton(this);
    AC->setObjectName(QStringLiteral("AC"));
    AC->Move(1860, 540, 435, 375);
    AC->setCaption(QStringLiteral("&AC"));

    C = new CommandButton(this);
    C->setObjectName(QStringLiteral("C"));
    C->Move(1860, 960, 435, 375);
    C->setCaption(QStringLiteral("&C"));
    // Escape closes the calculator, as it closes every window (a calculator opened by a key is left
    // by a key too, with or without a window manager); Delete clears the entry, as C does.

    int orden = 0;
    for (int i : {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 14, 12, 13, 11}) Key(i).setTabIndex(orden++);
    Clip->setTabIndex(orden++);
    C->setTabIndex(orden++);
    AC->setTabIndex(orden++);
    Cte->setTabIndex(orden++);
    Displ->setTabIndex(orden++);

    // Ctrl+Enter hands the result over as the copy key does and closes, from whatever key has the
    // focus (Enter alone is "=").
    for (ControlBase* c : Controls()) c->widget()->installEventFilter(new calcul::TeclasVentana(*this, c->widget()));

    Key.Click = [this](int i) { KeyClick(i); };
    Key.KeyPress = [this](int i, int& k) { Key_KeyPress(i, k); };
    Displ->KeyPress = [this](int& k) { Displ_KeyPress(k); };
    AC->Click = [this] { AC_Click(); };
    C->Click = [this] { C_Click(); };
    Clip->Click = [this] { Clip_Click(); };
}

// These handlers capture this, and the child controls are destroyed only after this body, so they
// are cleared before the form's own members go.
Calcul::~Calcul() {
    Displ->clearHandlers();
    AC->clearHandlers();
    C->clearHandlers();
    Clip->clearHandlers();
}

void Calcul::Form_Load() {
    gResultadoCalculadora = 0;
    BloqueaCaja(*Displ);
    CentrarFormulario(*this, 0);
    AC_Click();
    Displ->setText(platform::basic::CStr(gResultadoCalculadora));
}

// Hands over the accumulator, not the display: closing after 2 + 3 without "=" leaves 2, because 3
// was never applied.
void Calcul::Form_Unload(int& Cancel) {
    (void)Cancel;
    gResultadoCalculadora = acumulador_;
}

// Reads the number at the start of a text and ignores what follows: "12.5abc" gives 12.5. Without
// a digit, as in "" or ".", it returns 0 and sets hayNumero to false, which tells that case from a
// typed 0. hayNumero may be null.
double Calcul::valorTexto(const QString& texto, bool* hayNumero) {
    // Blanks, tabs and line feeds are skipped wherever they stand, as the leading-number reading does.
    std::string s;
    for (const QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    // Characters outside ASCII were replaced by one that is neither digit nor sign, so they end
    // the number. From here numero collects only text that from_chars can parse in full.
    std::size_t i = 0;
    std::string numero;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) numero += s[i++];
    bool digitos = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) numero += s[i++], digitos = true;
    if (i < s.size() && s[i] == '.') {
        numero += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            numero += s[i++], digitos = true;
    }
    if (hayNumero) *hayNumero = digitos;
    if (!digitos) return 0;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        // A D exponent is rewritten with "e", the form from_chars knows: "12D3" becomes "12e3",
        // which is 12000. In "12e" no digit follows, so the letter is ignored and the result is
        // 12.
        std::string exponente = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponente += s[j++];
        bool hayExponente = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponente += s[j++], hayExponente = true;
        if (hayExponente) numero += exponente;
    }
    const char* inicio = numero.data();
    // from_chars accepts a leading minus but no plus.
    if (*inicio == '+') ++inicio;
    double v = 0;
    const auto [fin, ec] = std::from_chars(inicio, numero.data() + numero.size(), v);
    (void)fin;
    // from_chars leaves v untouched when out of range, so the exponent's sign decides: "1e999"
    // becomes infinity, which KeyClick turns into an error, and "1e-999" becomes 0.
    if (ec == std::errc::result_out_of_range)
        v = numero.find('e') != std::string::npos && numero.find("e-") == std::string::npos
                ? (numero[0] == '-' ? -HUGE_VAL : HUGE_VAL)
                : 0.0;
    return v;
}

QString Calcul::textoResultado(double x) { return platform::basic::Str(x); }

void Calcul::mostrarError() {
    Displ->setText(QStringLiteral("Error"));
    error_ = true;
    platform::Beep();
}

void Calcul::enfocarIgual() { Key(KeyIgual).SetFocus(); }

// Handles one key by its index. For 2 + 3 =, "+" stores 2 in the accumulator and 1 as the pending
// operator; "=" then computes 3 + 2, shows 5 and leaves no operator pending. An operator thus
// carries out the one before it, and chains run from left to right without precedence.
void Calcul::KeyClick(int index) {
    if (error_) {
        platform::Beep();
        return;
    }
    const QString display = Displ->Text();
    if (index >= 0 && index <= 9) {
        cuentaOperadores_ = 0;
        // A digit is added only up to 10 characters, so a typed number has at most 11, point
        // included. A new entry is exempt because it replaces the text, which may be a longer
        // result.
        if (display.size() > 10 && !nuevaEntrada_) return;
        // A lone "0" is replaced, so 0 then 5 gives "5". Once the point is typed, zeros are kept,
        // so "0.05" can be entered.
        const bool empezar = (valorTexto(display) == 0 && !punto_) || nuevaEntrada_;
        Displ->setText((empezar ? QString() : display) + Key(index).Caption());
        nuevaEntrada_ = false;
    } else if (index == KeyPunto) {
        if (display.size() <= 10 && !punto_) {
            Displ->setText(nuevaEntrada_ ? QStringLiteral("0.") : display + QLatin1Char('.'));
            punto_ = true;
            nuevaEntrada_ = false;
        }
        cuentaOperadores_ = 0;
    } else if (index >= KeyIgual && index <= KeyDividido) {
        const int codigo = index - KeyIgual;
        // Only whether more than one operator came in a row matters; the count stops at 2.
        if (cuentaOperadores_ < 2) ++cuentaOperadores_;
        const double v = valorTexto(display);
        nuevaEntrada_ = true;
        punto_ = false;
        if (codigo > 0 && cuentaOperadores_ > 1) {
            // The same operator twice keeps the displayed number as a constant. After 5 + +,
            // typing 3 = gives 8 and 4 = gives 9; pressing "=" again without a digit adds 5 once
            // more.
            if (operadorPendiente_ == codigo && operadorConstante_ == 0) {
                operadorConstante_ = codigo;
                Cte->setCaption(Key(index).Caption());
                Cte->setTag(display);
                return;
            }
            // A different operator, or a third press of the same one, cancels the constant and
            // replaces the pending operator. In 2 + - 1 = the "-" finds nothing pending, keeps 2
            // and gives 1 in the end, where 2 + 2 would otherwise have been computed first.
            Cte->setCaption(QString());
            Cte->setTag(QString());
            operadorConstante_ = 0;
            operadorPendiente_ = 0;
        } else if (operadorConstante_ != 0) {
            // With a constant set, the operator that was pending must not run as well; clearing it
            // leads to case 0, where the constant is applied.
            operadorPendiente_ = 0;
        }
        double r = acumulador_;
        switch (operadorPendiente_) {
            case 0:
                if (Cte->Tag().isEmpty()) {
                    r = v;
                } else {
                    // The constant is the right-hand operand: 5 - - 3 = gives 3 - 5 = -2, and 2 ÷
                    // ÷ 10 = gives 10 / 2 = 5.
                    const double c = valorTexto(Cte->Tag());
                    const double d = valorTexto(display);
                    switch (operadorConstante_) {
                        case 1:
                            r = d + c;
                            break;
                        case 2:
                            r = d - c;
                            break;
                        case 3:
                            r = d * c;
                            break;
                        case 4:
                            if (c == 0) return mostrarError();
                            r = d / c;
                            break;
                        default:
                            r = v;
                            break;
                    }
                }
                break;
            case 1:
                r = v + acumulador_;
                break;
            case 2:
                r = acumulador_ - v;
                break;
            case 3:
                r = v * acumulador_;
                break;
            case 4:
                if (v == 0) return mostrarError();
                r = acumulador_ / v;
                break;
            default:
                break;
        }
        if (!std::isfinite(r)) return mostrarError();
        // A result of more than 15 integer digits is not shown in an exponent form no amount takes:
        // the calculator says it is too long and locks as on any other error.
        if (std::fabs(r) >= 1e15) {
            platform::MsgBox(QStringLiteral("El resultado es demasiado largo: la calculadora muestra a lo "
                                            "más 15 dígitos."),
                             platform::vbExclamation);
            Displ->setText(QStringLiteral("Error"));
            error_ = true;
            return;
        }
        acumulador_ = r;
        operadorPendiente_ = codigo;
        Displ->setText(textoResultado(acumulador_));
    } else if (index == KeyRetroceso) {
        cuentaOperadores_ = 0;
        // Removing the last character leaves an empty display, which valorTexto reads as 0, so the
        // next digit starts the number afresh.
        if (!display.isEmpty()) Displ->setText(display.left(display.size() - 1));
    } else {
        return;
    }
    enfocarIgual();
}

// Resets the whole state and is what lifts the error lock. Form_Load calls it too, possibly before
// the window is on screen, so the focus moves only if the "=" key is visible.
void Calcul::AC_Click() {
    Displ->setText(QStringLiteral("0"));
    acumulador_ = 0;
    punto_ = false;
    nuevaEntrada_ = true;
    operadorPendiente_ = 0;
    error_ = false;
    Cte->setCaption(QString());
    Cte->setTag(QString());
    operadorConstante_ = 0;
    cuentaOperadores_ = 0;
    if (Key(KeyIgual).isVisible()) enfocarIgual();
}

// Clears only the entry and keeps the accumulator and the pending operator: 12 + 5, C, 3 = gives
// 15.
void Calcul::C_Click() {
    if (error_) {
        platform::Beep();
        return;
    }
    Displ->setText(QStringLiteral("0"));
}

void Calcul::Clip_Click() {
    if (error_) {
        platform::Beep();
        return;
    }
    const QString display = Displ->Text();
    if (gCampoCalculadora) {
        // The display is written with "." as the decimal point whatever the regional settings, so it
        // is read with the calculator's own reading before it becomes a whole amount.
        bool hayNumero = false;
        const double v = valorTexto(display, &hayNumero);
        // A display without digits is passed on as it stands, so that an emptied entry does not
        // turn into an amount of zero.
        gCampoCalculadora.setText(hayNumero ? textoMonto(v) : display);
        Unload();
        return;
    }
    platform::services().setClipboardText(display);
}

// The index is ignored because a typed character means the same whichever key has the focus; the
// display's own handler therefore passes 0. Digits map by their distance from '0', so '7' gives 7.
void Calcul::Key_KeyPress(int index, int& keyAscii) {
    (void)index;
    const int k = keyAscii;
    if (k >= '0' && k <= '9') {
        KeyClick(k - '0');
        return;
    }
    switch (k) {
        case '.':
            KeyClick(KeyPunto);
            break;
        case '=':
            KeyClick(KeyIgual);
            break;
        case '+':
            KeyClick(KeyMas);
            break;
        case '-':
            KeyClick(KeyMenos);
            break;
        case '*':
            KeyClick(KeyPor);
            break;
        case '/':
            KeyClick(KeyDividido);
            break;
        case vbKeyBack:
            KeyClick(KeyRetroceso);
            break;
        case vbKeyReturn:
            // Enter presses the key with the focus ("=" after any key); Escape never comes here: it
            // closes the calculator, also while a key has the focus.
            break;
        default:
            platform::Beep();
            break;
    }
}

void Calcul::Displ_KeyPress(int& keyAscii) { Key_KeyPress(0, keyAscii); }

// Besides the result it drops the target field, so the next copy goes to the clipboard until a
// field is set again.
void reiniciarCalculadora() {
    gResultadoCalculadora = 0;
    gCampoCalculadora = nullptr;
}
