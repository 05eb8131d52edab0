#pragma once
// The withholding certificates of second-category income, one payer of the variant's list on
// screen (gVarianteCertificadosHonorarios: "1" professional fees, payers "EMP5"; "2" other income,
// payers "EMP6"). Reads and writes the EDA11 row "EMP5" / payer / variant with DETALLE, TValor "H",
// NUMCERTI and the twelve months of RENTA, IMPUES and PRESTA; OK stores code 1790, the payer's
// readjusted loan repayment, and "Eliminar" stores it as 0. Opens Dbx099 (payers).
#include <QString>
#include <memory>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/HojaMes.h"
#include "worksheets/framework/Seguimiento.h"
#include "worksheets/professional_fees/Dbx108.h"

namespace worksheets {

class Dbx020 : public HojaMes, public MarcoCertificado, public ConResultado<ResultadoHonorarios> {
public:
    explicit Dbx020(QWidget* owner = nullptr);

    // The month box that last had the focus is the certificate's (its calculator's).
    using MarcoCertificado::mesActual;

    using Etiquetas = platform::forms::ControlArray<platform::forms::Label>;
    platform::forms::TextBox* Company = nullptr;
    platform::forms::TextBox* Certif = nullptr;
    // The three columns of month boxes, January first: a rule reads Renta.valor(m) and writes
    // Impu.escribir(m, v).
    CajasDeMes Renta{*this, "Renta"}, Impu{*this, "Impu"}, Presta{*this, "Presta"};
    Etiquetas RNeta{QStringLiteral("RNeta")};
    Etiquetas lblMeses{QStringLiteral("lblMeses")};
    platform::forms::Label *TipRenta = nullptr, *lblDesc = nullptr, *lblTotales = nullptr, *TotRen = nullptr,
                           *TotImp = nullptr, *TotPresta = nullptr, *TotRNeta = nullptr;
    platform::forms::CommandButton *cmdDetalle = nullptr, *Empre = nullptr, *BtBUscar = nullptr,
                                   *Proyectar = nullptr, *Cambiar = nullptr, *DifBol = nullptr;
    BtnZK* BtElim = nullptr;
    BtnZKchicos* Calculadora = nullptr;

    // The column marks the month boxes leave (income, tax, loan); the loan box leaves its own, so the
    // calculator reruns the loan rule after it.
    static constexpr int kColRenta = 1, kColImpu = 2, kColPresta = 3;

    const QString variante;
    double tasa = 0;                  // the default tax rate of the variant
    double prestamoActualizado = 0;   // the readjusted loan total: code 1790 at OK

    // The steps under the system's names.
    void IVDbx020();
    void TVDbx020();
    void TVDbx020conCert(const QString& certificado);
    bool GrDbx020();
    bool DelDbx020();
    void cmdDetalle_Click();
    void BtElim_Click();
    void BtBUscar_Click();
    void Renta_LostFocus(int i);
    void Impu_LostFocus(int i);
    void Presta_LostFocus(int i);
    void CalcLine020(int i);
    void CalcRen();
    void CalcImp();
    void CalcPresta();
    void CalcRNet();
    void Calc() override;
    // Projection of the months after the last one with income (the buttons stay hidden).
    void LimProyec_020(int meses);
    void Cr_1_020(int meses);
    void Cr_2_020(int meses);
    void Cr_3_020(int meses);
    void Certi_RealProy(int mes);

protected:
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    void cargar() override;
    bool ValidaDatos() override;
    bool grabar() override;
    void entrarCaja(int i) override;
    bool salirCaja(int i) override;
    void trasAceptarCaja(int caja, int indice, double valor) override;
    // A month typed: its net income and the totals follow each key; the column's rule waits for the
    // leave.
    void seguirCaja(int caja, int indice, double valor) override;
    QStringList pantallaCertificado() const override;
    bool guardarCertificado() override;
    void cargarCertificado() override;
    void limpiarPantalla() override;
    void reglaColumna(int columna, int mes) override;
    bool descartarVacio() override;
    void alPulsar(const QString& nombre, int indice) override;
    QVariantList claveMes() const override;
    void antesDeGuardarMes(FilaMes& f) const override;
    void trasEliminarMes() override;
    void abrirHijaCaja(int i) override;

private:
    bool totalesEnCero() const;
    // The payer pick of the button and of the payer's name; a choice hands the focus to the
    // certificate number.
    void elegirPagadorYCertificado();
    bool rechazada() const;
    bool escribir();
    // Shows a stored row (the first of the query) and makes its payer the one on screen.
    void mostrarFila(const FilaMes& fila);
    void trasCargar();
    void bloquearPrestamos();
    // The column mark and month of a declared box; {0, -1} for the certificate box.
    std::pair<int, int> columnaYMes(int caja) const;
    // The rule of a month box's column, once the box's own check passed.
    void regla(int columna, int mes);
    void llenarMes(int j, double renta);
    void proponerImpuesto(int i, bool vacia);
    void rechazarMes(platform::forms::TextBox& caja, const char* texto);
    int mesBase() const;
    QVariantList clave() const;
    double valorAnterior_ = 0;
    // The net income of the month entered as it was: a refused tax or loan gives it back.
    FiguraRecordada netaAnterior_;
};

}  // namespace worksheets
