#pragma once
// The month grid of rejected expenses (item A of DBX258 in monthly mode): one row per item with its
// month, description, historic amount and the amount readjusted to the year's end by its month's
// factor. Rows live in EDA02 under TIPOITEM "EMP9" (LINEDETA "34", MES two digits, DESGASTO at most
// 16 characters, MONGASTO); readjusted amounts are recomputed at every load. Its Ok hands the total
// of the readjusted column back to DBX258.
#include "worksheets/framework/FilasCargadas.h"
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"
#include "worksheets/other_taxes/DBX258.h"

namespace worksheets {

class Dbx090 : public HojaGrilla, public ConResultado<ResultadoDbx090> {
public:
    explicit Dbx090(QWidget* owner = nullptr);
    void TVDbx090();
    bool GrDbx090();
    QVariantList valoresClave() const override { return {QStringLiteral("EMP9")}; }
    static const DeclaracionGrilla& declaracionGrilla();

protected:
    void cargar() override { TVDbx090(); }
    bool grabar() override { return GrDbx090(); }
    void filaAgregada(Grilla& g, int fila) override;
    void pasoFila(Grilla& g, int fila) override;
    void filaLeida(Grilla& g, int fila) override;
    void trasTotales(Grilla& g) override;
    QStringList camposConIdentidades(const Grilla& g) const override;

private:
    void actualizar(int fila, int mes);
    // Reads the rows as loaded while some are still to be written into the grid.
    void leerCargadas();
    // The readjusted amount a row as loaded shows, from its month and historic amount as loaded.
    double actualizadoCargada(int fila) const;
    // The rows' months and historic amounts as loaded, read once: a load of many rows writes a row into
    // the grid when it is first looked at (filaLeida readjusts it then), and the readjusted total counts
    // the others from here.
    FilasCargadas cargadas_;
};

}  // namespace worksheets
