#pragma once
// The credit of line 44 (code 174) for net positive saving: three investment periods share one yearly
// ceiling in their order; the oldest earns the average rate of the global complementary tax, the
// other two a fixed 15 %; what a period cannot use is carried to the next year. The figures are
// shown label by label, each whole amount read back as shown before the next step uses it. "Aceptar"
// (the window's Cancel) stores 174 and the figures of group 32, then the return is recalculated, whose
// own credit finally stands in 174.
#include <functional>
#include <initializer_list>
#include <vector>

#include "worksheets/framework/HojaCajas.h"

namespace worksheets {

// The captions of a credit or debit worksheet, its blocks one after the other in the order given.
std::vector<Etiqueta> unirEtiquetas(std::initializer_list<std::vector<Etiqueta>> partes);

// The figures of the credit and debit worksheets: labels (or boxes) by name, each holding the number
// it was written from, an amount in the whole pesos it shows.
class HojaAhorroNeto : public HojaCajas {
public:
    using HojaCajas::HojaCajas;
    // The number the label or box holds (a text or nothing holds 0).
    double valorDe(const char* nombre) const;

protected:
    // Labels show " " and the amount unless told otherwise; boxes the amount alone.
    void mostrar(const char* nombre, double v, bool blancoDelante = true);
    // A text that is no figure (a name, nothing): it holds 0.
    void poner(const char* nombre, const QString& texto);
    // A figure in a form of its own (a rate, plain digits), holding `numero`; a box holds what its
    // text reads as.
    void poner(const char* nombre, const QString& texto, double numero);
    // The figure of `origen` as it shows it (with a blank before it when asked), and its number.
    void copiar(const char* destino, const char* origen, bool blancoDelante = false);
    // The certificates of a period (0: up to 31/07/1998, else the year of its end); `trasAceptar` runs
    // when the child was accepted.
    void abrirCertificados(int periodo, const std::function<void()>& trasAceptar);
};

class DBx049 : public HojaAhorroNeto {
public:
    explicit DBx049(QWidget* owner = nullptr);

    void TVDbx049();

    platform::forms::TextBox* AhoPos(int periodo) const;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void cargar() override { TVDbx049(); }
    bool grabar() override;
    void abrirHijaCaja(int i) override;
    void alCerrar() override;

private:
    double ahorroPos98_ = 0, ahorroPos14_ = 0, ahorroPos16_ = 0;
    bool hayRentasAfectas_ = false;
};

}  // namespace worksheets
