#pragma once
// Appraisals and presumptions of income of the article 21 sole tax (item B of DBX258): nine amounts
// stored as details of group 5 at Ok. The total after a load is the stored sum; Enter or Backspace
// recomputes it from the boxes.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class DBX259 : public HojaCajas {
public:
    explicit DBX259(QWidget* owner = nullptr);
    void TVDBX259();
    bool GrDBX259() { return true; }  // the nine boxes are bound: the frame stores them in the save
    void Calc() override;
    platform::forms::Label* Valor1 = nullptr;

protected:
    void cargar() override { TVDBX259(); }
    bool grabar() override { return GrDBX259(); }
};

}  // namespace worksheets
