#pragma once
// Withdrawals (line 1), dividends (line 2) and fund benefits distributed as dividends, one row per
// company, 21 amounts each. The opener's xIDU05 and Tipo pick the mode: the rows of EDAXX2018 read and
// replaced (IDU "01" whatever its TIPO1, stored with TIPO1 empty; IDU "02" with TIPO1 "DIV" or "FM")
// and the caption. Lines 1 and 2 write their five codes from the column totals: 1592, 1024, 1593,
// 1025, 104, or 1594, 1026, 1595, 1027, 105 for both line-2 modes.
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx255 : public HojaGrilla {
public:
    explicit Dbx255(QWidget* owner = nullptr, const pages::Propiedades& p = {});
    void TVDbx255();
    bool GrDbx255();
    bool ValidaDatos() override;
    // Deletes the current row's stored row at once (all stored rows reload), or takes an unsaved row
    // off the grid. Nothing in the program calls it.
    void EliminaFila();
    QVariantList valoresClave() const override;
    std::optional<platform::db::TotalesCarga> totalesYaSumados(const Grilla& g, const QStringList& campos,
                                                               int deciden) const override;

    QString xIDU05() const { return xIDU05_; }
    QString Tipo() const { return tipo_; }

protected:
    void cargar() override { TVDbx255(); }
    bool grabar() override { return GrDbx255(); }

private:
    QString xIDU05_;
    QString tipo_;
};

// The grid declarations of both row keys (registered for the declaration check).
const DeclaracionGrilla& grillaDbx255Retiros();
const DeclaracionGrilla& grillaDbx255Dividendos();

}  // namespace worksheets
