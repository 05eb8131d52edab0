#pragma once
// The two rebate totals of line 19. Dbx186 (code 740) and Dbx187 (code 750) run their engine
// procedure at every opening and after their input worksheet (Dbx129, Dbx175), which rebuilds the
// summary row of EDA31 and stores the code; the window only shows the figures. Nothing is stored by
// the windows themselves.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx186 : public HojaCajas {
public:
    explicit Dbx186(QWidget* owner = nullptr);
    // The figures of EDA31 line 1.
    void TVDbx129();
    platform::forms::TextBox* TotAct() const { return caja(0); }

protected:
    void cargar() override;
    void trasHijaCaja(int i, bool aceptada) override;
};

class Dbx187 : public HojaCajas {
public:
    explicit Dbx187(QWidget* owner = nullptr);
    // The readjusted interest of EDA31 line 4.
    void TVDbx187();
    void cmdResumen_Click();
    // The text of the rule shown by Ok, with 8 UTA in pesos.
    static QString mensajeTope();
    platform::forms::TextBox* TotAct() const { return caja(0); }
    BtnZK* cmdResumen = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
    void trasHijaCaja(int i, bool aceptada) override;
    // Ok explains the rule before it closes; it never refuses.
    bool ValidaDatos() override;
};

}  // namespace worksheets
