#pragma once
// The proportional credit for exempt income (line 31, code 136), explained and never stored: the
// recalculation alone stores code 136, on a narrower base (without codes 1633 and 1634), so what these
// windows show may exceed the code on the page.
//  - Dbx097: base A, line 21 (code 170), line 22 (code 157), the factor D = 157 / 170 rounded to three
//    decimals, and the credit A × D. "Detalle Base..." opens dbx136New.
//  - dbx136New: the parts of the base, each with its sign, and their total (0 when negative).
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx097 : public HojaMuestra {
public:
    explicit Dbx097(QWidget* owner = nullptr);
    void TVDbx097();
    void Tope_Click();

    platform::forms::CommandButton* Tope = nullptr;
    double factor() const { return factor_; }

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx097(); }

private:
    double factor_ = 0;
};

class dbx136New : public HojaMuestra {
public:
    explicit dbx136New(QWidget* owner = nullptr);
    void tvdbx136new();

protected:
    void cargar() override { tvdbx136new(); }
};

}  // namespace worksheets
