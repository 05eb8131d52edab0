#pragma once
// The average tax rate of the net-saving regime ("Tasa Promedio Art. 18 Ley 19578"): Dbx130, where the
// fixed rate is typed (kept as CATASA09 of group 25 and handed back in two globals), and Dbx118,
// which shows how the credit worksheet obtained the year's rate (the six globals that worksheet sets
// at its load), computing and storing nothing.
#include "worksheets/framework/HojaCajas.h"

// Written by Dbx130's confirmation: the rate in percent (one decimal), and 1 from the first
// confirmation on (nothing sets it back, so an opener that finds 1 after a close by the close box
// takes the rate confirmed earlier).
extern double gTasaPromedioFija;
extern int gResultadoTasaPromedio;

// Written by the credit worksheet's load, shown by Dbx118.
extern double gImpuestoTasaPromedio;
extern double gTerminoUtaTasaPromedio;
extern double gBaseTasaPromedio;
extern double gTasaPromedio;
extern QString gImpuestoCeroTasaPromedio;    // "SI"/"NO"; only with affected income
extern QString gBaseHasta10UtaTasaPromedio;  // "SI"/"NO"; only with affected income

namespace worksheets {

class Dbx130 : public HojaCajas {
public:
    explicit Dbx130(QWidget* owner = nullptr);

    platform::forms::TextBox* Tasa() const { return cajaDe("Tasa"); }
    bool ValidaDatos() override;

protected:
    void cargar() override;
    bool grabar() override;
    bool salirCaja(int i) override;

private:
    // The rate the box showed at load or when last left, in percent with one decimal.
    double tasa() const;
    double tasa_ = 0;
};

class Dbx118 : public Hoja {
public:
    explicit Dbx118(QWidget* owner = nullptr);

    void TVDbx118();

protected:
    void cargar() override { TVDbx118(); }
};

}  // namespace worksheets
