#pragma once
// Display worksheets of the withholdings page whose amounts the recalculation computes: code 611
// (Dbx160: codes 198 and 54 added) and line 79 (Dbx173: the absorbed-profit provisional payments,
// codes 912 and 167 added, its own total shown as the line amount). Neither stores anything.
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx160 : public HojaMuestra {
public:
    explicit Dbx160(QWidget* owner = nullptr);
    void TVDbx160();
    void Calc() override;

protected:
    void cargar() override { TVDbx160(); }
};

class Dbx173 : public HojaMuestra {
public:
    explicit Dbx173(QWidget* owner = nullptr);
    void TVDbx173();

protected:
    void cargar() override { TVDbx173(); }
};

}  // namespace worksheets
