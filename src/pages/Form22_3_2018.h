#pragma once
// Page 3 of the return (section 3, page "Form22_3"): lines 22 to 49, the global complementary tax, the
// debits that add to it, the credits deducted from it and the total 304. Each line has one box. The
// page is closed to entry (no key, no double-click, no store) for a taxpayer not taxed as a person,
// with the additional tax or with code 68. Leaving a box stores its typed code when it changed
// (donation credits capped first) and asks for the pass, except while a transfer runs; a double-click
// opens the line's worksheet and recalculates only when automatic recalculation is on. The credits and
// the total 304 are the pass's: the page shows them as stored, and while a box is typed (or until a pass
// follows what was stored) they follow it as the pass would compute them (the frame's seguirTotales). The four
// donation lines take no negative amount; under the lines a note says why line 38's education credit
// is not all claimed.
//
// Writes the typed codes of its lines.
#include "pages/PaginaF22.h"

class Form22_3_2018 : public pages::PaginaF22 {
public:
    explicit Form22_3_2018(QWidget* owner = nullptr);

    void TvForm22_3();
    static short GetLine(short Index);
    // Donation credits: at most 10 % of code 170 and 160 December UTM (calculoIGC), or 160 December
    // UTM only (calculoIGC_C867). Leaving one of their boxes with a new amount keeps it as declared and
    // stores the capped credit; every pass caps the declared amount again.
    static double calculoIGC(double monto);
    static double calculoIGC_C867(double monto);

    void Form_Load() override;
    void ReCa_Change() override { TvForm22_3(); }
    void redibujar() override { TvForm22_3(); }
    void linea_DblClick(int Index) override;
    void Linea_GotFocus(int Index) override;
    void linea_KeyPress(int Index, int& KeyAscii) override;
    void linea_LostFocus(int Index) override;
    // A typed box counts in the figures that follow it as its leave stores it (a donation declared and
    // capped, line 26's debit as taken).
    void guardarParaVistaPrevia(int indice, double monto) override;

    // Closed to entry: not taxed as a person, additional tax or code 68.
    static bool entradaCerrada();

private:
    // The four donation lines (752, 867, 609, 607), which take no negative amount.
    static bool esDonacion(int Index);
    // The refusal of a negative donation: a beep and its reason.
    static void rechazarNegativo();
    // Line 26's restitution debit is not taken from a company, nor with the additional tax or code 68.
    static bool sinDebitoLinea26();
    bool saliendo_ = false;
    // The note on the education credit under the lines (empty when all of it is claimed).
    platform::forms::Label* notaEducacion_ = nullptr;
    QString ayudaEducacion_;  // the tooltip of line 38 before the reason its credit is limited
};
