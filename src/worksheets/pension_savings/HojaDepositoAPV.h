#pragma once
// The voluntary pension savings deposit worksheets: one EDA00 row of their kind with the institution,
// the certificate, twelve month amounts (or the year's amount) and, in hidden carriers, each month's UF
// value and deposit day. DBX124 keeps the dependent worker's direct deposits ("APCVOL"), Dbx125 the
// independent worker's ("APVOLU"), Dbx122 the employer's discounts ("REAPCV"); they differ only in
// their settings. Nothing else is written: the summaries rebuild their rebates from the row.
#include <array>

#include "worksheets/pension_savings/HojaInstitucionAPV.h"

namespace worksheets {

struct AjustesDeposito {
    const DeclaracionHoja& hoja;
    const DeclaracionMes& mes;  // the month part, with the row
    const DeclaracionInstitucion& lista;
    const char* tipo;       // TIVALMES
    int decimales;          // a month box shows 2 decimals ("1.234,50") or none ("1.235")
    bool diasEnAmbosModos;  // totalised entry stores the days too (Dbx122)
    // Whether the captions below apply (the opener's kind); nullptr: always.
    bool (*aplica)();
    // The design captions shown when the settings do not apply: window, frame title, month column.
    const char* captionDiseno;
    const char* tituloMarcoDiseno;
    const char* tituloMesDiseno;
};

class HojaDepositoAPV : public HojaInstitucionAPV {
public:
    HojaDepositoAPV(const AjustesDeposito& ajustes, QWidget* owner);

    std::array<platform::forms::TextBox*, 12> Hist = cajasDe<12>("Hist");
    CajasDeMes UF{*this, "UF"};
    CajasDeMes dia{*this, "dia"};
    platform::forms::Label* TotHist = etiquetaMes("TotHist");
    platform::forms::Label* lblTotales = etiquetaMes("Label1", 13);
    std::array<platform::forms::Label*, 12> lblMes = etiquetasMes<12>("lblMes");

    void Calc() override;
    // The amount to store from a month box: the whole units it holds, never negative.
    double Form2DataBase(const platform::forms::TextBox& caja) const;
    void cmdDetalle_Click();
    // The month box left: a negative amount refused, any other text read as an amount and shown in
    // the worksheet's format (not a number: 0). False when refused.
    bool Hist_LostFocus(int mes);

protected:
    void limpiarMeses() override;
    void llenarFilaMes(const FilaMes& fila) override;
    bool grabar() override;
    bool salirCaja(int i) override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    void entrarCaja(int i) override;

private:
    QString formatoMes(double v) const;
    int mesDe(int caja) const;
    const AjustesDeposito& a_;
};

class DBX124 : public HojaDepositoAPV {
public:
    explicit DBX124(QWidget* owner = nullptr);
};
class Dbx125 : public HojaDepositoAPV {
public:
    explicit Dbx125(QWidget* owner = nullptr);
};
class Dbx122 : public HojaDepositoAPV {
public:
    explicit Dbx122(QWidget* owner = nullptr);
};

}  // namespace worksheets
