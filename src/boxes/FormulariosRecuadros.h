#pragma once
// The box forms of the back page that the main window's section list shows as child windows:
// box 3 (savings instruments of article 57 bis, display only), box 9 (FUR register), box 10
// (depreciation) and box 11 (mining royalty). Each is its table on the box-form frame.
//
// FrmRec3 reads 701-705 and 930 after refreshing the net-saving credit (174, 701-703). FrmRec9FUR writes
// 1160-1174 (no 1165), 1167 = 1161 and 1174 = 1171 - 1172 + 1173. FrmRec10 writes 938, 940, 949, 950,
// 1158 and 1066 = 938 + 949 + 1158 - 950. Form22_11_2018 writes 884-887 and 985.
#include "boxes/FormularioRecuadro.h"

namespace boxes {

class FrmRec3 : public FormularioRecuadro {
public:
    explicit FrmRec3(QWidget* owner = nullptr);
    void TvFor22_Rec3() { cargar(); }

    // The net-saving computation each opening runs before the loader (tests observe it).
    using CalculoAhorro = void (*)();
    static CalculoAhorro calculoAhorroNeto;

protected:
    void antesDeCargar() override;
};

class FrmRec9FUR : public FormularioRecuadro {
public:
    explicit FrmRec9FUR(QWidget* owner = nullptr);
    void TDVRecFUR() { cargar(); }
    void CalcTotalREc9();

protected:
    void cargar() override;
    void calcular() override { CalcTotalREc9(); }
};

class FrmRec10 : public FormularioRecuadro {
public:
    explicit FrmRec10(QWidget* owner = nullptr);
    void TvFor22_Rec10() { cargar(); }
    bool GrFor22_9_2018() { return guardarTodas(); }
    void linea_Change(int Index) override;

protected:
    void cargar() override;

private:
    bool calculando_ = false;
};

class Form22_11_2018 : public FormularioRecuadro {
public:
    explicit Form22_11_2018(QWidget* owner = nullptr);
    void TvForm22_11_2018() { cargar(); }
    bool GrForm22_11_2018() { return guardarTodas(); }

    // The main window's redraw signal finds it; nothing stands behind it.
    platform::forms::Label* ReCa = nullptr;
};

// Back to the run's start: box 3 computes its net saving with the engine's computation.
void reiniciarFormulariosRecuadros();
}  // namespace boxes
