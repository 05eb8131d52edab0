#pragma once
// The monthly deposits and withdrawals of one net-saving instrument ("Detalle del Ahorro Neto"): per
// month the amounts readjusted by the month's factor and the share of the year ((13 - month) / 12)
// that counts as positive or negative saving, with four totals. Dbx137 keeps its rows in
// Detalle_57Bis under an entry id and an item type (numbered by grid row); Dbx109, for investments
// up to 31/07/1998, in EDA22 under an item type and LINEA 22 (counted). Both replace the key's rows
// at each save, amounts included. Deposits are not typed: the regime takes only withdrawals.
//
// The opener gives "institucion", "tipoItem" and (Dbx137) "idEntrada" as properties and reads the
// typed result: accepted with the four totals, or a cancel.
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDetalleAhorroNeto {
    bool aceptado = false;
    double depositosAct = 0;
    double girosAct = 0;
    double ahorroPositivo = 0;
    double ahorroNegativo = 0;
};

// The share of the year of a month's saving: 1 for January, 1/12 for December.
double fraccionAnioAhorro(int mes);

class HojaDetalleAhorroNeto : public HojaGrilla, public ConResultado<ResultadoDetalleAhorroNeto> {
public:
    // Grid columns (0 holds the item number, hidden).
    enum Col { kMes = 1, kDeposito, kGiro, kDepositoAct, kGiroAct, kPositivo, kNegativo };

    HojaDetalleAhorroNeto(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, QWidget* owner);

    platform::forms::Label* Institucion() const { return etiqueta("Institucion"); }

protected:
    void cargar() override;
    bool grabar() override;
    void pasoFila(Grilla& g, int fila) override;
    void filaAgregada(Grilla& g, int fila) override;

private:
    // The computed columns of a row from its month and historic amounts.
    void calcularFila(int fila, int mes);
};

class Dbx137 : public HojaDetalleAhorroNeto {
public:
    explicit Dbx137(QWidget* owner = nullptr);
    QVariantList valoresClave() const override;

protected:
    void cargar() override;
};

class Dbx109 : public HojaDetalleAhorroNeto {
public:
    explicit Dbx109(QWidget* owner = nullptr);
    QVariantList valoresClave() const override;
};

}  // namespace worksheets
