#pragma once
// Dbx057: how code 189 comes about on line 54: 25 % of code 187 less the credit of code 188 (not
// below 0), and the contributions credit in excess of the tax. Shows only; the engine computes
// code 189.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx057 : public HojaMuestra {
public:
    explicit Dbx057(QWidget* owner = nullptr);
    void TVDbx057();

protected:
    void cargar() override;
};

}  // namespace worksheets
