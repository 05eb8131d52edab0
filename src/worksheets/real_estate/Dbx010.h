#pragma once
// Dbx010: the property-tax instalments one property paid (EDA07 rows of the property, numbered in
// CORRELAT without gaps). Each amount shows readjusted to the end of the commercial year; Aceptar
// stores the unmarked rows and hands back the readjusted totals, split as the credits use them.
#include <array>

#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

struct ResultadoDbx010 {
    bool aceptado = false;
    double gMontoCuotasTotal = 0;       // every stored instalment, readjusted
    double gMontoCuotasAnteriores = 0;  // instalments of earlier years
    double gMontoCuotasAgregado = 0;    // the year's instalments paid within it
    std::array<double, 1> gMontosCuotas{};  // any other (the year's, paid up to April of the next)
    int gCuotasMarcadas = 0;
};

class Dbx010 : public HojaGrilla, public ConResultado<ResultadoDbx010> {
public:
    // The property from the opener's properties: "gIduCuotas", "gTipoPropCuotas", "gItemCuotas",
    // "gRolCuotas" (shown) and "gOrigenCuotas" (2 from the real-estate worksheet of code 187: the
    // quota year is the commercial year and is not typed).
    explicit Dbx010(QWidget* owner = nullptr);
    QVariantList valoresClave() const override;
    void TVDbx010();
    // The row's checks for the cell being edited (column `colEdicion`); the row to go to, or 0, and
    // in `col` the column.
    int Check(int fila, int colEdicion, int& col);
    void Calc() override;
    bool ValidaDatos() override;
    // The readjusted total into the opener's contributions cell.
    std::map<QString, QString> valoresDevueltos() const override;
    platform::forms::Label* TotAct() const { return Total[0]; }
    // The month index of a payment: -1 before the commercial year, 12 after it.
    static int indiceMes(int anioPago, int mesPago);
    static const DeclaracionGrilla& declaracionGrilla();

protected:
    void cargar() override { TVDbx010(); }
    bool grabar() override;
    bool celdaEditable(const Grilla& g, int fila, int col) const override;
    void filaAgregada(Grilla& g, int fila) override;
    void pasoFila(Grilla& g, int fila) override;

private:
    QString propiedadTexto(const char* nombre) const;
    bool desdeBienesRaices() const;
    void actualizarFila(int fila);
};

}  // namespace worksheets
