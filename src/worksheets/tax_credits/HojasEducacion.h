#pragma once
// The education-expense credit (code 895). Dbx201 lists the children (rows of EDAGASEDU); for each
// child Dbx202 decides whether the family income (taxpayer and spouse) stays within 792 UF of
// December and what the child gives: 4.4 UF for exclusive use, 2.2 UF for common use. Ok stores the
// named, unmarked rows and code 895 = the total of the unmarked rows. The recalculation computes code
// 895 again from the rows with an income formula of its own, so the total shown lasts only until then.
#include <QString>
#include <optional>

#include "worksheets/framework/FilasCargadas.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/HojaGrilla.h"
#include "worksheets/framework/Resultado.h"

namespace worksheets {

// What Dbx202 hands back (only its Ok accepts it).
struct ResultadoDbx202 {
    bool aceptado = false;
    double ingresoConyuge = 0;
    double ingresoTotal = 0;
    double montoHijo = 0;
    QString tipoUso;      // "Exclusivo" or "Común"
    QString cumpleTope;   // "SI" or "NO"
};

class Dbx201 : public HojaGrilla {
public:
    explicit Dbx201(QWidget* owner = nullptr);
    static const DeclaracionGrilla& declaracionGrilla();
    void TvDbx201();
    void Calcing();
    void Calc() override;
    bool GrbDbx202();

    platform::forms::TextBox* Ing1 = nullptr;
    platform::forms::Label* MonTotal = nullptr;

    // The taxpayer's income as the worksheet computes it.
    static double ingresoContribuyente();

protected:
    void cargar() override { TvDbx201(); }
    bool grabar() override { return GrbDbx202(); }
    bool antesDeMarcar(Grilla& g, int fila) override;
    std::optional<bool> abrirHijaCeldaPropia(Grilla& g, int fila, int col) override;
    void trasHija(Grilla& g, int fila, int col, bool aceptada) override;
    std::vector<std::pair<QString, long>> itemsLista(const Grilla& g, int col) const override;
    // The income accepted: the rows follow it when it changed.
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // The rows and the total follow each key of the income, as its leave computes them.
    void seguirCaja(int caja, int indice, double valor) override { trasAceptarCaja(caja, indice, valor); }

    void filaLeida(Grilla& g, int fila) override;
    QStringList camposConIdentidades(const Grilla& g) const override;

private:
    // What the rows were last computed from (Calcing): each row's amount, cap and total income follow
    // from it and from the row's spouse income and use.
    struct Calculo {
        double ingreso = 0;
        std::optional<double> uf;
        double completo = 0, medio = 0;
    };
    // A row's cells computed from `c` with its spouse income and use.
    void calcularFila(int fila);
    // The amount a row as loaded shows (computed, when the rows were).
    double montoCargada(int fila) const;

    double ingresoEntregado_ = 0;  // the taxpayer's income last handed to a child
    bool ingresoCambiado_ = false;  // the income's text changed since the rows were computed
    std::optional<Calculo> calculo_;
    // The rows as loaded, read once: a load of many rows writes a row into the grid when it is first
    // looked at (filaLeida computes it then).
    FilasCargadas cargadas_;
};

class Dbx202 : public HojaCajas, public ConResultado<ResultadoDbx202> {
public:
    explicit Dbx202(QWidget* owner = nullptr);
    void TvDbx202();
    void Calc() override;

    platform::forms::TextBox* IngConyugue = nullptr;
    platform::forms::OptionButton* OptUso[2] = {nullptr, nullptr};
    platform::forms::Label* Nombre = nullptr;
    platform::forms::Label* IngContrib = nullptr;
    platform::forms::Label* TotalIng = nullptr;
    platform::forms::Label* LblTope = nullptr;
    platform::forms::Label* LblMonto = nullptr;

protected:
    void cargar() override { TvDbx202(); }
    void alPulsar(const QString& nombre, int) override {
        if (nombre == u"OptUso") Calc();
    }

private:
    double ingresoContribuyente_ = 0;
    QString tipoEntregado_;
};

}  // namespace worksheets
