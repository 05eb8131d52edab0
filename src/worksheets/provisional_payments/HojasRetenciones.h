#pragma once
// The withholding worksheets of the credits page (lines 77, 78 and 80):
// - Dbx079, code 198 of a person: shows detail Tr06_67 (group 25); its box opens the fees worksheet
//   Dbx017 (a double click, or a character key that then reaches the box); Cancel stores what the
//   box reads as code 198.
// - Dbx047, code 54: shows code 54 and opens the wages worksheet Dbx029; Ok stores code 54.
// - Dbx189, code 832: shows details TR119_105 and OTRRET105 (group 25), opens Dbx145 (variant
//   "SLSC") and Dbx103; Ok stores their sum as code 832. Neither writes details.
// - Dbx190, code 833: twelve withholdings by item, details of group 18, each stored as its box is
//   left (a negative amount as its absolute value), with code 833 their sum; the total follows each
//   key. Text that is not a number stores nothing (an emptied box shows its stored amount again).
// - Dbx183, line 80: codes 119 and 116 (116 only for a person) and their sum; stores nothing.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx079 : public HojaCajas {
public:
    explicit Dbx079(QWidget* owner = nullptr);
    void TVDbx079();
    bool GrDbx079();
    platform::forms::TextBox* Value(int) const { return caja(0); }

protected:
    void cargar() override { TVDbx079(); }
    bool grabar() override { return GrDbx079(); }
};

// The two windows of one design that show what other lines carry to a withholding code.
class HojaRecibeDeLineas : public HojaCajas {
public:
    platform::forms::TextBox* Value(int indice) const { return caja(indiceDe(QStringLiteral("Value"), indice)); }
    platform::forms::Label* TotalLinea = nullptr;

protected:
    HojaRecibeDeLineas(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, QWidget* owner);
    // Each box from its source, formatted "#,##0;(#,##0)".
    virtual void refrescar(int i) = 0;
    void cargar() override;
    void trasHijaCaja(int i, bool aceptada) override;
};

class Dbx047 : public HojaRecibeDeLineas {
public:
    explicit Dbx047(QWidget* owner = nullptr);
    void TVDbx047() { cargar(); }
    void Calc() override;
    bool GrDbx047();

protected:
    void refrescar(int i) override;
    bool grabar() override { return GrDbx047(); }
};

class Dbx189 : public HojaRecibeDeLineas {
public:
    explicit Dbx189(QWidget* owner = nullptr);
    void TVDbx189() { cargar(); }
    void Calc() override;
    bool GrDbx189();

protected:
    void refrescar(int i) override;
    bool grabar() override { return GrDbx189(); }
    pages::Propiedades propiedadesHijaCaja(int i) const override;
};

class Dbx190 : public HojaCajas {
public:
    explicit Dbx190(QWidget* owner = nullptr);
    void TVDbx190();
    // The line total (the window's Calc): shown, then stored as code 833 by the leave of a box that
    // stored. It runs on no other leave, nor at the load, which shows the stored code as it is.
    // Answers the total shown.
    double CalcTotal();
    platform::forms::TextBox* Value(int indice) const;
    platform::forms::Label* TotalLinea = nullptr;

protected:
    void cargar() override { TVDbx190(); }
    bool salirCaja(int i) override;
    // The total follows each key of a box as the stored one shows (never stored before the box is
    // left).
    void seguirCaja(int, int, double) override { mostrarTotal(suma()); }

private:
    // The boxes added.
    double suma() const;
    // The total as the stored code 833 shows.
    void mostrarTotal(double total);
};

class Dbx183 : public HojaMuestra {
public:
    explicit Dbx183(QWidget* owner = nullptr);
    void TVDbx183();
    void Calc() override;

protected:
    void cargar() override { TVDbx183(); }
};

}  // namespace worksheets
