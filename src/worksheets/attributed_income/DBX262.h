#pragma once
// The savings incentive of medium companies: half of the taxable income kept invested after the
// updated withdrawals, capped at 4.000 UF of December. Stores code 2223 when it loads; its accept
// button stores the detail values UTILIZAFRANQUICIA and TOTRETDIVACT of code 2223's detail group.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class DBX262 : public HojaCajas {
public:
    explicit DBX262(QWidget* owner = nullptr);
    void TVDBX262();
    void Calc() override;
    bool GrDBX262();
    platform::forms::CheckBox* Check1 = nullptr;
    double IDDetalle2223 = 0;

protected:
    void cargar() override;
    bool grabar() override { return GrDBX262(); }
};

}  // namespace worksheets
