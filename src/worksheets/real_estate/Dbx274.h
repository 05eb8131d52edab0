#pragma once
// Dbx274: the companies or communities through which the taxpayer pays territorial tax, each with
// its share of the income year (EDAXX rows of IDU '15', numbered by their position). Its Aceptar
// stores the rows and, as `DETL15PSMP` of group 19, the total of the rows it stores.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx274 : public HojaGrilla {
public:
    explicit Dbx274(QWidget* owner = nullptr);
    QVariantList valoresClave() const override;
    // The total of the rows the save keeps: named and unmarked.
    double totalGuardado() const;
    static const DeclaracionGrilla& declaracionGrilla();

protected:
    bool grabar() override;
};

}  // namespace worksheets
