#pragma once
// A worksheet of rows: its columns and its row set are a declaration; the frame builds one grid with
// its editor (Grilla) and wires the landed grid routines once per column kind. Loading reads the rows
// of the key; saving accepts the pending cell, checks every row and replaces the stored rows in the
// save's one transaction.
#include <memory>

#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/Grilla.h"

namespace worksheets {

class HojaGrilla : public Hoja {
public:
    HojaGrilla(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, QWidget* owner = nullptr);
    // With boxes beside the grid.
    HojaGrilla(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, const DeclaracionCajas& cajas,
               QWidget* owner = nullptr);
    ~HojaGrilla() override;

    const DeclaracionGrilla& grilla() const;

    // The window's one grid (its hooks are the window's own, see Hoja).
    Grilla& grillaUnica() const { return *g_; }

private:
    std::unique_ptr<Grilla> g_;

public:
    // The controls and edit state of the one grid.
    platform::forms::FlexGrid* GrPartic = nullptr;
    platform::forms::FlexGrid* GrParticTit = nullptr;
    platform::forms::TextBox* GEdit = nullptr;
    BtnZKchicos* Tick = nullptr;
    BtnZKchicos* X = nullptr;
    platform::forms::ComboBox* Lista = nullptr;
    BtnZKchicos* Calculadora = nullptr;
    std::vector<platform::forms::Label*>& Total;  // one per column with a total, in column order
    EstadoEdicionGrilla& estado;

    // Grid geometry.
    int columnaMarca() const;
    int filaEntrada() const { return GrPartic->Rows() - 1; }
    bool filaMarcada(int fila) const;
    int columnaDe(const char* campo) const;
    // A cell's amount and an amount into a cell (the grid's monto / ponerMonto).
    double monto(int fila, int col) const { return g_->monto(fila, col); }
    using Hoja::ponerMonto;
    void ponerMonto(int fila, int col, double valor) { g_->ponerMonto(fila, col, valor); }

    // The accept step of the cell being edited (Tick); false when the text was refused.
    bool aceptarCelda();
    // Refreshes every total label, then the post-total rule.
    void refrescarTotales();
    // The key of the row set (default: the key of the view in force, else none).
    virtual QVariantList valoresClave() const;
    // The view chosen by gVarianteHoja at load; nullptr when the grid declares none or none matches.
    const VarianteVista* vista() const { return vista_; }
    platform::forms::Label* Titulo = nullptr;  // the view's title (a grid with views)

protected:
    QVariantList valoresClaveGrilla(const Grilla& g) const override;
    void prepararCarga() override;
    bool validarAntesDeGuardar() override;
    bool guardarEnTransaccion() override;
    bool confirmarPendiente() override;
    // The rows on the grid replace the stored rows of the key (inside the save's transaction).
    bool guardarFilas();
    // The stored rows of the key onto the grid.
    void cargarFilas();
    // Puts the selection on a cell and the editor over it, as a move of the user does.
    void irACelda(int fila, int col);

    // Cell <-> stored value of a column.
    QString textoCelda(int col, const QVariant& guardado) const;
    QVariant valorGuardado(int col, const QString& celda) const;

protected:
    // Boxes optional (nullptr: none), for the windows built on this one.
    HojaGrilla(const DeclaracionHoja& hoja, const DeclaracionGrilla& grilla, const DeclaracionCajas* cajas,
               QWidget* owner);

private:
    void cajasTrasGrilla();
    const VarianteVista* vista_ = nullptr;
};

}  // namespace worksheets
