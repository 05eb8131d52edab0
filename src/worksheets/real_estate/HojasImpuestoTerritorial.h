#pragma once
// The territorial-tax worksheets of line 15 and the art. 56 n° 5 credit of line 36:
// - Dbx038_2018, code 166 made up: the engine's computation shown at every refresh (which stores
//   166); the two typed components are details of group 19, stored as their boxes are left, with
//   their total `DETL15TMPP` (an emptied box stores nothing and shows its stored amount again); the
//   totals follow each key of a component. Box 6 opens Dbx274, the
//   share paid through companies.
// - Dbx141, code 764 shown: code 907 plus code 166; stores nothing.
// - Dbx286, code 1637 shown: the non-agricultural contributions limited by the effective rate times
//   the income from the real estate; its one button stores 1637 through the engine.
#include "engine/ImpuestoUnicoArt21.h"
#include "worksheets/framework/HojaMuestra.h"

namespace worksheets {

class Dbx038_2018 : public HojaCajas {
public:
    explicit Dbx038_2018(QWidget* owner = nullptr);
    // Rebuilds every box from storage; stores code 166.
    void TVDbx038_2018();
    // The total of boxes 0 to 4 as they read.
    double Cal() const;
    platform::forms::TextBox* Value(int indice) const { return caja(indice); }

protected:
    void cargar() override;
    bool salirCaja(int i) override;
    void seguirCaja(int caja, int indice, double valor) override;
    void trasHijaCaja(int i, bool aceptada) override;

private:
    // The boxes of the totals (5 to 7) from the rows of `t`.
    void mostrarTotales(const engine::ImpuestoTerritorial& t);
    engine::ImpuestoTerritorial guardado_;  // the rows as last computed from the store
};

class Dbx141 : public HojaMuestra {
public:
    explicit Dbx141(QWidget* owner = nullptr);
    void TVDbx141();
    void Calc() override;

protected:
    void cargar() override;
};

class Dbx286 : public HojaMuestra {
public:
    explicit Dbx286(QWidget* owner = nullptr);
    void TVDbx286();

protected:
    void cargar() override { TVDbx286(); }
    bool grabar() override;
};

}  // namespace worksheets
