#pragma once
// The assistant of the independent workers' social-security contributions: from the fee income of
// the year (codes 461, 545, 896) the taxable base, the five contributions (disability and survivors'
// insurance, work-accident insurance, SANNA, health, pension fund) and how the withholdings and
// payments already made (codes 492, 54, 36 and DETL75L4REVM) cover them, item by item. It writes no
// code: it keeps only the fund, the coverage and the pay already contributed as an employee (group
// 38), however it is closed. Shown modeless from the main window's menu, one window at a time.
#include <array>
#include <cstdint>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

// The figures of one computation, amounts in pesos.
struct CotizacionesIndependientes {
    double ingresos = 0;  // I
    double base80 = 0;    // B80
    double lmi = 0;       // the maximum taxable amount of the year
    double base = 0;
    double afecta = 0;  // A: the base under the coverage
    double saldoInicial = 0;
    std::array<double, 5> cotizacion{};  // C1..C5
    std::array<double, 5> pagado{};
    std::array<double, 5> saldo{};
    std::int64_t tasaTotalCentesimas = 0;  // the rates added, in hundredths of a percent point
    double totalCotizaciones = 0;
    double totalPagado = 0;
};

// The five minimum monthly incomes below which no contribution is due.
inline constexpr double kCincoIngresosMinimos = 1685000;

// The computation: the three incomes, the pay already contributed (R), the December UF, the coverage
// factor (1, 0.37, or 0 with none chosen), the fund's rate in hundredths (1058 for 10.58 %) and the
// opening balance.
CotizacionesIndependientes calcularCotizaciones(double c461, double c545, double c896, double remuneracion,
                                                double ufDiciembre, double cobertura, int tasaFondoCentesimas,
                                                double saldoInicial);

class Dbx284 : public HojaCajas {
public:
    explicit Dbx284(QWidget* owner = nullptr);

    void TVDbx284();
    void Calc() override;
    void CmbAFP_Click();
    void CmbPor_Click();

    // Valor9(0..33); there is no Valor9(31).
    std::array<platform::forms::TextBox*, 34> Valor9{};
    platform::forms::Label* LblL4 = nullptr;
    platform::forms::ComboBox* CmbAFP = nullptr;
    platform::forms::ComboBox* CmbPor = nullptr;

protected:
    void cargar() override { TVDbx284(); }
    bool grabar() override;
    void alPulsar(const QString& nombre, int indice) override;

private:
    // The fund's rate into Valor9(14), or empty without a fund.
    void tasaFondo();
    // Selects a stored item (its place 1..n) without running the list's handler; a value outside
    // the list selects nothing.
    static void seleccionarGuardado(platform::forms::ComboBox& lista, double lugar);

    bool enCodigo_ = false;
    // The chosen fund's rate in hundredths of a percent point (1058 for 10,58 %); 0 without a fund.
    int tasaFondo_ = 0;
};

}  // namespace worksheets
