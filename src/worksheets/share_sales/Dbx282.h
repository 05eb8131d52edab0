#pragma once
// Line 10, other Chilean-source income: the year's sales of shares, rights, fund quotas, mining
// claims, water rights and bonds (ENAJENACIONES, LINEA 9, shared with the line-8 worksheet), the
// 10 UTA mark, the tax-basis decision (DECISIONTRIB), the compensation of gains with losses, the
// summaries of mining claims and water rights and of bonds, and the other income of the line. Each
// change to tabs 1 to 4 saves the rows and the decision first. "Aceptar" saves, recomputes tabs 1 to
// 4 (details of group 23), stores ORFCHILE, their sum, and recomputes the sales results.
#include "worksheets/share_sales/HojaVentas.h"

namespace worksheets {

class Dbx282 : public HojaVentas {
public:
    explicit Dbx282(QWidget* owner = nullptr);

    // The system's steps.
    void CargaGrilla();
    bool GrDbx282();
    void CargaPestana3();
    void CargaPestana4();
    void CargaPestana5();
    void Calc2() override;
    bool GuardaDatosFinales();

    platform::forms::TextBox* Text1(int i) const { return cajas()->caja(i); }

protected:
    void cargar() override;
    bool grabar() override;
    void pasoFila(Grilla& g, int fila) override;
    void cambiarPestana() override;

private:
    // Tabs 2 and 3: the summary of one group of sale types, shown and stored.
    void cargarPestanaTipos(int pestana);
};

}  // namespace worksheets
