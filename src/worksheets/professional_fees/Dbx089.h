#pragma once
// The month-by-month summary of the second-category income of one variant: the certificates' gross
// income and tax, the receipts without withholding (item "000") and the totals, historic or
// readjusted. The opener's property "Tipo" chooses the variant and whether it may be changed: 3 (the
// fees worksheet) professional fees, changeable; 1 professional fees, fixed; 0 the other income,
// fixed. Reads only.
#include <QString>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx089 : public HojaGrilla {
public:
    explicit Dbx089(QWidget* owner = nullptr);

    void TVDbx089H(const QString& variante);
    void TVDbx089A(const QString& variante);

    platform::forms::ComboBox *Values = nullptr, *HistAct = nullptr;
    // The column totals: con retención bruto y retención, sin retención bruto, totales bruto y retención.
    platform::forms::Label *TotConBru = nullptr, *TotConRet = nullptr, *TotSinBru = nullptr, *TotBru = nullptr,
                           *TotRet = nullptr;
    // The amount of month m (0 = January) in a column (1 .. 5 as the totals above).
    double mes(int columna, int m) const;

protected:
    void cargar() override;
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"Values" || nombre == u"HistAct") recargar();
    }

private:
    void recargar();
    void llenar(const QString& variante, bool actualizados);
    bool enCodigo_ = false;
};

}  // namespace worksheets
