#pragma once
// Line 55, codes 1037 to 1039: the first-category tax on effective income without full accounting.
// Six tabs: the rentals grid (EDAXX rows of IDU "49" and their property-tax instalments, EDA07 of
// IDU "49" under the row's kind and position), DS 344 / DL 701, foreign-source income, simplified
// accounting and sales of currencies, other Chilean income, and the line summary with its credits.
// Every tab keeps its amounts as detail values of group 12. "Grabar" computes, checks the rentals
// and stores every tab, the rows and the codes in one transaction; whenever the window closes the
// rentals are stored if the instalments got ahead of them, and after a "Grabar" the summary is
// computed and stored once more.
#include <array>

#include "platform/forms/TabStrip.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Pestanas.h"

namespace worksheets {

class Dbx271 : public HojaGrillasVisibles {
public:
    explicit Dbx271(QWidget* owner = nullptr);

    static constexpr int kCajas = 95;
    static const DeclaracionGrilla& declaracionGrilla();

    // Text1(n): the amount box n (0 to 94) of every tab; T(n) the amount it holds.
    platform::forms::TextBox* Text1(int n) const { return cajas()->caja(n); }
    double T(int n) const { return cajas()->valor(n); }
    Grilla& arriendos() const { return grilla(0); }
    platform::forms::FlexGrid* GrPartic() const { return arriendos().GrPartic; }

    // Every tab's computation, in the order of the frame.
    void Calc() override;
    void TVArriendos();
    void CalcArriendo();
    void CalcDS344yDL701();
    void CalcRFE();
    void Calc_Csimplificada();
    void CalcORC();
    void CalcDet();
    bool ValidaArriendos();
    // The rentals replace the stored rows; the instalments of the rows kept follow their row to its
    // new item, those of dropped rows go; the four totals are stored (inside a transaction).
    bool GrabaArriendos();
    bool GrabaResumendeLinea();
    // On every close: stores the rentals, unchecked, when the instalments are ahead of them.
    void Revisa_Arriendos();
    double TraeSumaGrilla(int modo) const;
    bool ValidaDatos() override;

    platform::forms::TabStrip* SSTab1 = tira("SSTab1");
    Pestanas* tabs = pestanas("SSTab1");
    // Label2(8), (9), (10): the contribution years.
    std::array<platform::forms::Label*, 3> Label2Anios = etiquetasDe<3>("Label2", 8);

protected:
    void cargar() override;
    bool grabar() override;
    void alCerrar() override;
    std::vector<std::pair<QString, long>> itemsLista(const Grilla& g, int col) const override;
    pages::Propiedades propiedadesHija(const Grilla& g, int fila, int col) const override;
    bool antesDeAbrirHija(Grilla& g, int fila, int col) override;
    void trasHija(Grilla& g, int fila, int col, bool aceptada) override;
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void trasHijaCaja(int i, bool aceptada) override;
    void alCambiarPestana(const QString& nombre, int anterior) override;

private:
    void escribir(int n, double v);
    QString celda(int fila, int col) const;
    int filasDatos() const;
    // The grid's three sums (TraeSumaGrilla's modes), from one walk over the rows, walked again only
    // after a cell of the grid changed.
    struct SumasGrilla {
        quint64 escrituras = 0;
        int tributaComoPersona = -1;
        const platform::forms::FlexGrid* grid = nullptr;
        double modo[3] = {0, 0, 0};
    };
    mutable SumasGrilla sumas_;
};

}  // namespace worksheets
