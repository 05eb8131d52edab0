#pragma once
// Dbx129: mortgage dividends of a DFL 2 dwelling, one EDA00 row 'DFL200' per institution of the
// C740 list: the dividend of each month (or the year's total in MES12), the instalments of the
// year and late ones it paid (packed in PPMnn), the certificate and the period and month in which
// the loan was taken (CREDEX21, INCRET), which set the cap per instalment of the rebate of code
// 740 that the opener, Dbx186, computes from all the rows.
#include <utility>

#include "worksheets/real_estate/HojaMesInstitucion.h"

namespace worksheets {

class Dbx129 : public HojaMesInstitucion {
public:
    explicit Dbx129(QWidget* owner = nullptr);

    platform::forms::TextBox* CuoAnio(int m) const { return cuoAnio_[size_t(m)]; }
    platform::forms::TextBox* CuoAtr(int m) const { return cuoAtr_[size_t(m)]; }
    platform::forms::ComboBox* cmbAnio = nullptr;
    platform::forms::ComboBox* cmbMes = nullptr;
    platform::forms::Label* TotAnio = nullptr;
    platform::forms::Label* TotAtr = nullptr;
    // The month list of the period chosen.
    void cmbAnio_Click();
    // The stored codes of a period (list index, -1 none) and a month (list index, -1 none), and back.
    static double codigoPeriodo(int periodo) { return periodo < 0 ? 0 : periodo; }
    static double codigoMes(int periodo, int mes);
    // The list indices (period, month) a stored row selects.
    static std::pair<int, int> indicesDe(const QVariant& credex21, double incret);

protected:
    void cargar() override;
    void alPulsar(const QString& nombre, int indice) override;
    bool ValidaDatos() override;
    bool salirCaja(int i) override;
    bool teclaCaja(int i, int k) override;
    void entrarCaja(int i) override;
    bool mesesActivos() const override { return cmbAnio->ListIndex() >= 0; }
    void cargarPropio(const FilaMes& f) override;
    void completarPropio(FilaMes& f) const override;
    void limpiarPropio() override;
    void calcPropio() override;

private:
    int mesRechazado_ = -1;  // the month box that refused a key since it was entered
    // The checks of a save, each with its message; false at the first that fails.
    bool revisar();
    bool salirCuota(platform::forms::TextBox& t);
    // The instalments of the year and the late ones, summed over the months.
    std::pair<double, double> cuotasDelAnio() const;
    std::array<platform::forms::TextBox*, 12> cuoAnio_{}, cuoAtr_{};
};

}  // namespace worksheets
