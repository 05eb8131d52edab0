#pragma once
// Artisan workshops (line 71, code 21): the answer, the readjusted obligatory and paid PPM of the
// monthly detail Dbx071, and the floor (2 UTM or the share of the months of activity). Everything is
// kept in detail values of group 33, which the recalculation reads again; its only button, Cancel,
// stores. Dbx074, which nothing opens, shows what it carries over beside the other PPM (Dbx184) and
// the IEAM remainder, stores them in group 35 and has the engine recompute code 36.
#include <array>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

class Dbx070 : public HojaCajas {
public:
    explicit Dbx070(QWidget* owner = nullptr);

    void TVDbx070();
    // cambiaCondicion: the user answered the question (a NO refused while amounts are detailed).
    void Logica(bool cambiaCondicion = false);
    void Meses_Click();
    bool GrDbx070();
    // The floor of code 21 on screen: 2 UTM, or the proportion.
    double Piso() const;

    platform::forms::ComboBox *Values = nullptr, *Meses = nullptr;
    platform::forms::TextBox *MonAct = nullptr, *PPMPag = nullptr, *Proporcion = nullptr;
    std::array<platform::forms::OptionButton*, 2> TipImp{};
    platform::forms::Label *UTMs = nullptr, *Total = nullptr, *Tr57_62 = nullptr, *BrGl = nullptr;

protected:
    void cargar() override { TVDbx070(); }
    bool grabar() override { return GrDbx070(); }
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // The total follows each key of the proportion, as its leave shows it.
    void seguirCaja(int caja, int indice, double valor) override { trasAceptarCaja(caja, indice, valor); }
    void trasHijaCaja(int i, bool aceptada) override;
    void alPulsar(const QString& nombre, int indice) override;

private:
    bool cargando_ = true;  // handlers of controls set by code do nothing until the load is done
    bool guardia_ = true;   // false while the answer is switched back
};

class Dbx074 : public HojaCajas {
public:
    explicit Dbx074(QWidget* owner = nullptr);
    void TVDbx074();
    bool GrDbx074();

    platform::forms::TextBox *Tr57_62 = nullptr, *PagPrev = nullptr, *RemIEAM = nullptr;

protected:
    void cargar() override { TVDbx074(); }
    bool grabar() override { return GrDbx074(); }
    pages::Propiedades propiedadesHijaCaja(int i) const override;
    void trasHijaCaja(int i, bool aceptada) override;
};

}  // namespace worksheets
