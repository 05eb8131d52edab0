#pragma once
// Box 2 of the return (section 8, page "Form22_8_2018"): an individual's gain or loss on sales of real
// estate in Chile. The real-estate sales worksheet computes and stores its thirteen codes; this page
// only shows them, read-only, when it loads. It answers no key, double-click or redraw request.
#include "pages/PaginaF22.h"

class Form22_8_2018 : public pages::PaginaF22 {
public:
    explicit Form22_8_2018(QWidget* owner = nullptr);

    void TVFor22_8_2018();

    void Form_Load() override { TVFor22_8_2018(); }
    void linea_DblClick(int Index) override { (void)Index; }
    void Linea_GotFocus(int Index) override { (void)Index; }
    void linea_KeyPress(int Index, int& KeyAscii) override {
        (void)Index;
        (void)KeyAscii;
    }
};
