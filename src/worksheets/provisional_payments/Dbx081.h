#pragma once
// Credits made available to the partner (line 81, code 58): one EDA19 row per company (RUT, name,
// amount), numbered "002", "003" ... in grid order. Above the grid, the balance to pay before these
// credits, from forty codes; in the grid, that balance run down company by company. Every accepted
// amount saves the rows at once; after every save the engine recomputes code 58.
#include <vector>

#include "worksheets/framework/FilasCargadas.h"
#include "worksheets/framework/HojaGrilla.h"

namespace worksheets {

class Dbx081 : public HojaGrilla {
public:
    explicit Dbx081(QWidget* owner = nullptr);

    // The balance of the forty codes, 0 when not positive.
    static double Saldo();
    bool GrDbx081();
    bool ValidaDatos() override;

    platform::forms::Label* SubTotal = nullptr;
    // The balance the rows run down, over the grid: a caption of every declaration this window opens on.
    static constexpr Etiqueta kSubTotal = figura("SubTotal", {4560, 450, 1455, 285});

protected:
    // A window on the same rows and grid with a declaration of its own (the partners' credits of
    // code 86), run down from its own subtotal.
    Dbx081(const DeclaracionHoja& hoja, QWidget* owner);
    // The amount the rows run down (default: the balance of the forty codes).
    virtual double subTotal() const { return Saldo(); }
    void prepararCarga() override;
    bool grabar() override { return GrDbx081(); }
    void trasTotales(Grilla& g) override;
    void filaLeida(Grilla& g, int fila) override;
    void pasoFila(Grilla& g, int fila) override;
    QString mensajeRutInvalido(const Grilla& g, int filaDesde1) const override;

private:
    // The rows' amounts as loaded, for the balance run down every row without writing every row.
    FilasCargadas cargadas_;
    // The balance after each row (NaN where a marked row keeps its cell): a row still to be written
    // gets its own when it is.
    std::vector<double> restos_;
};

}  // namespace worksheets
