#pragma once
// Display worksheets of the tax lines whose amount the recalculation computes: code 79 (Dbx060, 40 %
// of code 77 less code 74), code 755 (Dbx179, 35 % of code 753 less code 754; its Cancel has the
// engine store code 755) and code 756 (Dbx180, codes 21 and 43 added). None takes input.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx060 : public HojaMuestra {
public:
    explicit Dbx060(QWidget* owner = nullptr);
    void TVDbx060();

protected:
    void cargar() override { TVDbx060(); }
};

class Dbx179 : public HojaMuestra {
public:
    explicit Dbx179(QWidget* owner = nullptr);
    void TVDbx179();
    bool GrDbx179();

protected:
    void cargar() override { TVDbx179(); }
    bool grabar() override { return GrDbx179(); }
};

class Dbx180 : public HojaMuestra {
public:
    explicit Dbx180(QWidget* owner = nullptr);
    void TVDbx180();
    void Calc() override;

protected:
    void cargar() override { TVDbx180(); }
};

}  // namespace worksheets
