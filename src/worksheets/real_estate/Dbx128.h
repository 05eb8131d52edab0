#pragma once
// Dbx128: the read-only yearly list by institution behind the mortgage interest ("750",
// readjusted) and the voluntary pension savings ("110", "17SC" deposits by employer or institution,
// "SLSC" withdrawals), one row per institution whose year is above 0, with the total; the view
// follows gVarianteHoja (any other value is the "17SC" one). The dividends view "740" lists the
// month rows no worksheet writes, so it stays empty. A row whose item is not in its list shows an
// empty name and RUT.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx128 : public HojaGrilla {
public:
    explicit Dbx128(QWidget* owner = nullptr);
    // The view in force: "740", "750", "110", "17SC" or "SLSC".
    QString vistaActual() const;
    void TVDbx128();
    void cmbMes_Click();
    void cmbTipo_Click();
    static const DeclaracionGrilla& declaracionGrilla();

    platform::forms::ComboBox* cmbMes = nullptr;
    platform::forms::ComboBox* cmbTipo = nullptr;
    platform::forms::Label* TotalLbl() const { return etiqueta("Total"); }

protected:
    void cargar() override;
    void alPulsar(const QString& nombre, int indice) override;

private:
    QString tiValMesVista_;
};

}  // namespace worksheets
