#pragma once
// Dbx127: the banks and financial institutions of the mortgage worksheets, the twin of the payers
// list. Its list type follows gVarianteHoja ("740": list C740, anything else C750); an entry with
// neither RUT nor name is not stored.
#include "worksheets/presumed_income/Dbx099.h"

namespace worksheets {

class Dbx127 : public ListaEmpresas {
public:
    explicit Dbx127(QWidget* owner = nullptr);
    QString tipoLista() const override;

protected:
    void cargar() override;
};

}  // namespace worksheets
