#pragma once
// Dbx006: the agricultural real estate behind line 4, as owner or as lessee (EDA04 rows under the
// opener's key "04", one list per kind; the property-tax instalments of Dbx010 and Dbx120 hang from
// each row's item in EDA07). Each kind's presumed income is its rate (10 %) of the months-weighted
// appraisal; its credit is 25 % of that less the obligated contributions. Aceptar stores the rows and
// one summary per kind (EDA21) and hands the five kinds' summaries back; rows of other kinds go.
#include <array>
#include <optional>

#include "worksheets/framework/FilasCargadas.h"
#include "worksheets/framework/HojaGrillas.h"
#include "worksheets/presumed_income/ResultadosRentaPresunta.h"

namespace worksheets {

class Dbx006 : public HojaGrillas, public ConResultado<ResultadoDbx006> {
public:
    // The opener's key comes as the property "gIduPropiedades".
    explicit Dbx006(QWidget* owner = nullptr);
    QVariantList valoresClaveDe(int i) const override;
    void TVDbx006();
    void Calc() override;
    void CalcContr();
    // The months-weighted appraisal of the list shown (a blank month count becomes "12").
    void SumAval();
    bool ValidaDatos() override;
    bool GrDbx006();
    void ActAval_Click();
    // The stored rows again over the first rows of both lists (their contributions and marks kept).
    void Undo_Click();
    // The paid instalments of the kind shown: 0 earlier years, 1 the income year paid in it (both
    // readjusted), 2 the income year paid in the tax year.
    double TreaerContribPagadas(int cual);
    static const DeclaracionGrilla& declaracionGrilla();

    // The kind on display's figures.
    platform::forms::Label* TotAval = nullptr;
    platform::forms::Label* Rebaja = nullptr;  // Rebaja(0)
    platform::forms::Label* TasRen = nullptr;
    platform::forms::Label* RenAfec = nullptr;
    std::array<platform::forms::Label*, 3> Contr{};
    platform::forms::Label* TotContr = nullptr;
    platform::forms::Label* TCredito = nullptr;
    platform::forms::Label* RtaAfecta = nullptr;
    platform::forms::Label* Obligadas = nullptr;
    platform::forms::Label* Credito = nullptr;
    BtnZK* ActAval = nullptr;
    BtnZK* Undo = nullptr;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx006(); }
    bool grabar() override { return GrDbx006(); }
    bool celdaEditable(const Grilla& g, int fila, int col) const override;
    void filaAgregada(Grilla& g, int fila) override;
    bool antesDeMarcar(Grilla& g, int fila) override;
    void pasoFila(Grilla& g, int fila) override;
    bool antesDeAbrirHija(Grilla& g, int fila, int col) override;
    std::optional<bool> abrirHijaCeldaPropia(Grilla& g, int fila, int col) override;
    void trasCambioGrilla(int anterior) override;
    QStringList camposConIdentidades(const Grilla& g) const override;

private:
    QString idu() const;
    QString tipo(int k) const;
    // The labels of the kind shown into its summary, and a summary into the labels.
    void SaveBira(int k);
    // The summaries from EDA21, with the check of the paid contributions against the rows' (`control`:
    // the rows' paid contributions).
    void leerResumenes(double control);
    void mostrarBira(int k);
    double sumaColumna(int col) const;
    // The paid-instalments dialog on a row (col 5) or the obligated one (col 6); whether accepted.
    bool abrirCuotas(int fila, int col);

    // The list shown's rows as loaded, for the sums over every row (read at the load of each list).
    void leerCargadas();
    FilasCargadas cargadas_;
    std::array<TotalesPropiedad, 5> TBira{};
    bool dobleClic_ = false;
};

}  // namespace worksheets
