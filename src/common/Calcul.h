#pragma once
// The desk calculator "Calculadora": immediate execution (no operator precedence), one accumulator,
// a constant mode entered by pressing an operator twice, and a locking error state. Its copy key
// writes the result as a whole amount into the calculator's target (gCampoCalculadora) and closes,
// or, without a target, puts the display on the clipboard. By keys: Enter is "=", Ctrl+Enter the copy
// key (closing also without a target), Delete clears the entry (C), Escape and Alt+F4 close it.
//
//     Calcul calc(this);
//     calc.Show(platform::forms::vbModal);
#include <QString>

#include "common/GLFRM32.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

namespace platform::forms {
class CommandButton;
class Label;
class TextBox;
}  // namespace platform::forms

// The accumulator of the last calculator closed: 0 while a calculator is open.
extern double gResultadoCalculadora;

class Calcul : public platform::forms::Form {
public:
    explicit Calcul(QWidget* owner = nullptr);
    ~Calcul() override;

    // Key indexes: 0..9 the digits, 10 the point, 11 "=", 12 "+", 13 "-", 14 "×", 15 "÷"; -1 is the
    // keyboard's backspace (no button).
    enum : int {
        KeyPunto = 10,
        KeyIgual = 11,
        KeyMas = 12,
        KeyMenos = 13,
        KeyPor = 14,
        KeyDividido = 15,
        KeyRetroceso = -1
    };

    platform::forms::TextBox* Displ = nullptr;
    platform::forms::Label* Cte = nullptr;
    platform::forms::ControlArray<platform::forms::CommandButton> Key{QStringLiteral("Key")};
    platform::forms::CommandButton* Clip = nullptr;
    platform::forms::CommandButton* AC = nullptr;
    platform::forms::CommandButton* C = nullptr;

    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

    // The engine: one key.
    void KeyClick(int index);
    void AC_Click();
    void C_Click();
    void Clip_Click();
    void Key_KeyPress(int index, int& keyAscii);
    void Displ_KeyPress(int& keyAscii);

    // State, for the callers that look at it.
    double acumulador() const { return acumulador_; }
    bool enError() const { return error_; }

    // The calculator's own readings: the value of a text (the longest leading number, blanks skipped,
    // "." the decimal point, an exponent accepted; 0 without one) and the result text of a number
    // (15 significant digits, "." the point, a leading blank when not negative).
    static double valorTexto(const QString& texto, bool* hayNumero = nullptr);
    static QString textoResultado(double x);

private:
    void mostrarError();
    void enfocarIgual();

    double acumulador_ = 0;
    bool punto_ = false;
    bool nuevaEntrada_ = true;
    int operadorPendiente_ = 0;
    bool error_ = false;
    int operadorConstante_ = 0;
    int cuentaOperadores_ = 0;
};

// Back to the run's start: no result and no target box.
void reiniciarCalculadora();
