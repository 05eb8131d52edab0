#pragma once
// The actual expenses of the fee income, month by month (historic amounts readjusted with each
// month's factor) or as one totalised amount, and the depreciation of fixed assets. Kept in the
// GASACT row of EDA00 and published as TIneto06 and Rebaja06 (group 25). One window, two forms:
// Dbx019, opened by the fees worksheet, hands the amounts back through the actual-expenses state;
// Dbx164, opened by the fee-withholdings worksheet, through gTotalGastosEfectivos2 and
// gDepreciacionGastos2, and offers the projection of the months. An entry made in one shows in the
// other.
#include <array>
#include <memory>

#include "common/BtnZKchicos.h"
#include "worksheets/framework/HojaMes.h"

// Dbx164's Aceptar: the readjusted sub total and the depreciation when the total is positive, else 0.
extern double gTotalGastosEfectivos2;
extern double gDepreciacionGastos2;

namespace worksheets {

// Which opener's form.
enum class FormaGastos {
    Honorarios,   // Dbx019: the fees worksheet
    Retenciones,  // Dbx164: the fee-withholdings worksheet
};

class Dbx019 : public HojaMes {
public:
    explicit Dbx019(QWidget* owner = nullptr) : Dbx019(owner, FormaGastos::Honorarios) {}

    void TVDbx019();
    void CalcTot();
    void Calc() override { CalcTot(); }
    bool GrDbx019();
    bool DelDbx019();
    void cmdDetalle_Click();
    void BtElim_Click();
    void Calculadora_Click();
    void Proyectar_Click();

    FormaGastos forma() const { return forma_; }

    std::array<platform::forms::TextBox*, 12> Hist{};
    platform::forms::TextBox* Depreciacion = nullptr;
    // Dbx019: 0..11 the months, 12 and 13 the column heads. Dbx164: 0 "Mes", 1..12 the months, 13 and
    // 14 the column heads. Both: 15..17 the captions of the totals.
    std::array<platform::forms::Label*, 18> lblMeses{};
    std::array<platform::forms::Label*, 12> Act{};
    platform::forms::Label *TotAct = nullptr, *Total = nullptr;
    platform::forms::CommandButton* cmdDetalle = nullptr;
    BtnZK* BtElim = nullptr;
    BtnZK* Proyectar = nullptr;  // Dbx164 in monthly entry only
    BtnZKchicos* Calculadora = nullptr;
    // The amount box that last took the focus (0..11 the months, 13 the depreciation, -1 none) and
    // whether any took it since the window opened.
    int cajaActual = -1;
    bool cajaEnfocada = false;

protected:
    Dbx019(QWidget* owner, FormaGastos forma);
    void cargar() override { TVDbx019(); }
    QVariantList claveMes() const override;
    void llenarFilaMes(const FilaMes& fila) override;
    void trasEliminarMes() override;
    bool grabar() override;
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its readjusted figure and the totals follow each key.
    void seguirCaja(int caja, int indice, double valor) override {
        trasAceptarCaja(caja, indice, valor);
        Calc();
    }
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    void entrarCaja(int i) override;
    void alPulsar(const QString& nombre, int indice) override;

private:
    // Month i's readjusted figure from the historic amount its box accepted.
    void actualizarMes(int i, double historico);
    // The readjusted months summed.
    double gastosActualizados() const;
    void disponer(ModoEntrada m);
    // The buttons and sizes of the mode on screen (after the month mode laid the rows out).
    void disponerBotones();
    void limpiarProyectados();

    const FormaGastos forma_;
};

// The same window as the fee-withholdings worksheet opens it.
class Dbx164 : public Dbx019 {
public:
    explicit Dbx164(QWidget* owner = nullptr) : Dbx019(owner, FormaGastos::Retenciones) {}
};

// Back to the run's start: nothing handed back by Dbx164.
void reiniciarGastosEfectivos();

}  // namespace worksheets
