#pragma once
// Line 20 (code 765): the voluntary pension savings of a dependent worker, employer discounts [A] and
// deposits paid in an institution, against the 600 UF ceiling; the rebate is the smaller of what the
// deposits may use [B] and the line-12 income [C]. The amounts are typed in the pension-savings
// worksheets it opens; the engine rebuilds the summary row and stores 765 from them, and this window
// only shows the figures, with the same year-end UF the engine uses.
#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx185 : public HojaCajas {
public:
    explicit Dbx185(QWidget* owner = nullptr);

    void TVDbx185b();
    platform::forms::TextBox* TotHist() const { return cajaDe("TotHist"); }
    platform::forms::TextBox* TotReb() const { return cajaDe("TotReb"); }

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override;
    void abrirHijaCaja(int i) override;

private:
    void avisoUnaVez();
};

}  // namespace worksheets
