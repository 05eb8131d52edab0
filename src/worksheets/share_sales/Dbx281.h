#pragma once
// Line 10, real-estate sales of article 17 n°8 letter b): the year's sales (ENAJENACIONES, LINEA 11)
// in three groups (TAB 11 and 12 to unrelated parties after and before 1 or 4 years, 13 to related
// parties), each on a main tab with its entry grid, its compensation and (11 and 12) its Box 2; the
// summary on the fourth. Leaving an entry tab, or its "Grabar", saves the group's rows; every tab
// change stores the summary. The closing button saves the entry grid on screen, computes the
// groups, Box 2 and the summary and stores ENAJBRCHILE and the Box 2 codes.
#include <array>
#include <utility>
#include <vector>

#include "common/BtnZK.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TabStrip.h"
#include "worksheets/framework/HojaGrillasVisibles.h"
#include "worksheets/framework/Pestanas.h"

namespace worksheets {

class Dbx281 : public HojaGrillasVisibles {
public:
    explicit Dbx281(QWidget* owner = nullptr);

    // Grid i: 0, 2, 4 the entry grids of groups 11, 12, 13; 1, 3, 5 their compensations.
    Grilla& GrPartic(int i) const { return grilla(i); }
    platform::forms::TextBox* Valor9(int i) const { return cajaDe("Valor9", i); }

    // The system's steps.
    void LlenaTab21();
    void LlenaTab22();
    void LlenaTab23();
    void LlenaTab31();
    void LlenaTab32();
    void LlenaTab33();
    void LlenaTab41();
    void LlenaTab42();
    void LlenaTab13();
    void Calculos12(int grupo);
    void TotalesRecuadro2(int grupo);
    void CargarLabel(int codigo);
    void SSTab1_Click();
    void SSTab2_Click(int anterior);
    void SSTab3_Click(int anterior);
    void SSTab4_Click(int anterior);
    void CmdGrabar_Click(int i);
    void CmbDTMV_Click(int i);

    platform::forms::TabStrip* SSTab1 = tira("SSTab1");
    // SSTab2, SSTab3, SSTab4: the sub-tabs of main tabs 0, 1, 2.
    std::array<platform::forms::TabStrip*, 3> SSTabGrupo{tira("SSTab2"), tira("SSTab3"), tira("SSTab4")};
    Pestanas* tab1 = pestanas("SSTab1");
    std::array<Pestanas*, 3> tabGrupo{pestanas("SSTab2"), pestanas("SSTab3"), pestanas("SSTab4")};
    std::array<platform::forms::ComboBox*, 4> CmbDTMV = declarados<platform::forms::ComboBox, 4>("CmbDTMV");
    std::array<platform::forms::Label*, 4> LblMsg = etiquetasDe<4>("LblMsg");
    std::array<BtnZK*, 4> CmdGrabar = declarados<BtnZK, 4>("CmdGrabar");
    std::array<platform::forms::Label*, 5> Valor12 = etiquetasDe<5>("Valor12");
    std::array<platform::forms::Label*, 3> Valor22 = etiquetasDe<3>("Valor22");
    std::array<platform::forms::Label*, 13> Valor13 = etiquetasDe<13>("Valor13");
    std::array<platform::forms::Label*, 13> Valor23 = etiquetasDe<13>("Valor23");
    std::array<platform::forms::Label*, 12> Valor = etiquetasDe<12>("Valor");
    platform::forms::Label* Label9 = etiqueta("Label9");
    platform::forms::Label* Label17 = etiqueta("Label17");

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void alCambiarPestana(const QString& nombre, int anterior) override;
    void prepararCarga() override;
    void cargar() override;
    bool validarAntesDeGuardar() override;
    bool guardarEnTransaccion() override;
    bool grabar() override;
    bool salirCaja(int i) override;
    void seguirCaja(int caja, int indice, double valor) override;
    void pasoFila(Grilla& g, int fila) override;
    void trasTotales(Grilla& g) override;

private:
    // The sub-tab handler of main tab k (0 to 2).
    void cambioSubPestana(int k, int anterior);
    void llenarRecuadro(int grupo);
    // Group 11's gain less the INR quota (Valor9(0)).
    void mostrarGananciaTrasCuota();
    void cargarEntrada(int indice);
    void CargaCombo(int lista);
    void CargaCombo2(int lista);
    void llenarDecision(int lista, const std::vector<std::pair<QString, long>>& items);
    void CargaDatoCombo(int lista, int grupo);
    void mostrarNotas(int lista);
    // The group's decision: its list's position once the list is filled, the stored one before.
    int decision(int grupo) const;
    // An entry grid's rows saved as its group.
    void GrabarGrilla(int indice);
    // A compensation grid: the group's gain rows and their computed columns.
    void cargarCompensacion(int indice);
    // The entry grid on screen (-1 on a tab without one).
    int entradaEnPantalla() const;

    bool cargandoLista_ = false;
    std::array<bool, 6> cargada_{};
};

}  // namespace worksheets
