#pragma once
// Dbx133: the annual summary certificates of the investment accounts of one net-saving period, the
// opener's "Periodo": 2014 (investments 01.08.1998 to 31.12.2014, EDAFONDO rows 'CAHO'/'24', the
// readjusted remnant AhoPos30B counted but not shown) or 2016 (01.01.2015 to 31.12.2016, the whole
// EDA63 table, the remnant typed and the mutual-fund and other-instrument returns counted by the
// answer to "¿Tiene 4 años consecutivos de ANP?"). Only the period's grid is built, so a save never
// rewrites the other period. The rows net into the period's total positive or negative saving, stored
// as detail values for the credit and debit worksheets.
#include <array>

#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

// The positive/negative pair of a net amount as the summary labels show it: the side that holds it
// gets one blank and the amount, the other "0 "; a net of 0 shows "0 " and " 0".
std::pair<QString, QString> textosParNeto(double neto);

class Dbx133 : public HojaGrilla {
public:
    Dbx133(QWidget* owner, const pages::Propiedades& p);
    explicit Dbx133(QWidget* owner = nullptr) : Dbx133(owner, pages::Propiedades{}) {}
    // The certificates up to 31/07/1998 share this netting under "period" 0.
    static constexpr int kHasta1998 = 0;

    int periodo() const { return periodo_; }
    QVariantList valoresClave() const override;

    // The summary table: (1, 2) of the period, (3) the readjusted remnant, (5, 6) the total.
    std::array<platform::forms::Label*, 7> Ahorro{};
    // 2016: the remnant, historic and readjusted.
    std::array<platform::forms::TextBox*, 2> Valor{};
    platform::forms::ComboBox* Validacion = nullptr;  // 2016: "SI" / "NO"
    platform::forms::Label* aviso = nullptr;          // 2016: the line-8 reminder

    void Calc() override;
    bool ValidaDatos() override;

protected:
    void cargar() override;
    bool grabar() override;
    void pasoFila(Grilla& g, int fila) override;
    void trasTotales(Grilla& g) override;
    bool salirCaja(int i) override;
    // The readjusted remnant and the totals follow each key of the historic one, as its leave shows them.
    void seguirCaja(int, int, double) override { seguirRemanente(); }
    void trasHijaCaja(int i, bool aceptada) override;
    // The answer chosen by the user recomputes the totals (the default "NO" set at opening does not).
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"Validacion" && enMarcha()) refrescarTotales();
    }
    Dbx133(QWidget* owner, int periodo);

private:
    void actualizarRemanente();
    // The remnant readjusted and the totals shown again (no remnant is typed in 2014).
    void seguirRemanente();
    int periodo_;
    double remanente2014_ = 0;  // AhoPos30B readjusted
};

// Dbx033: the savings certificates of investments up to 31/07/1998 (EDAFONDO rows 'CAHO'/'12'), the
// typed remnant AhoPos30 and the fixed average rate, typed in Dbx130; totals VALOR10 and VALOR14.
class Dbx033 : public Dbx133 {
public:
    explicit Dbx033(QWidget* owner = nullptr) : Dbx133(owner, kHasta1998) {}
};

}  // namespace worksheets
