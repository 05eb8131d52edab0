#pragma once
// What the two mortgage input worksheets (Dbx129 dividends, Dbx175 interest) share: one row per
// bank or financial institution, chosen in the institutions list Dbx127; the institution's name
// (`Company`, the button `Empre`), its certificate (`Certif`), twelve historic months (`Hist`) with
// their readjusted amounts (`Act`) and the two totals, monthly or totalised entry (`cmdDetalle`),
// `BtElim` (clears the screen only), the calculator and `Ok`, which checks, saves and closes.
// A stored row whose institution is no longer listed is not loaded, and the institution stays unset,
// so the pick that follows cannot save the empty screen over that row.
#include <array>
#include <memory>
#include <vector>

#include "platform/forms/ControlArray.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Mensual.h"

namespace worksheets {

// The texts and places of one of the two worksheets.
struct DeclaracionMesInstitucion {
    const DeclaracionModoMes& modo;
    const DeclaracionInstitucion& institucion;
    const DeclaracionFilaMes& fila;
    QVariantList (*clave)(const QString& item);
    const char* tipoLista;                   // the institutions list: "C740", "C750"
    const char* sinInstitucion;              // the message when the institution is not listed
    bool primeraDeLaListaSinItem = false;    // with no item set, the list's first name is shown
    int largoCertificado;                    // 6, 20
    // Places (twips): the months' first row, the readjusted column, the rows' step; the totals row
    // lies under December. The boxes are the worksheet's declaration: "Hist" 0..11 and "Certif".
    int topMes, leftTitulo, leftAct, pasoMes;
    int indiceTotales = 13;       // the index of the totals caption in `lblMeses`
    bool detalleArriba = false;   // `cmdDetalle` stands above the months, not under them
    // The institution's name and its pick button; `cmdDetalle` where it stands above the months
    // (under them it stands at the months' left, under the totals).
    Twips lugarCompany = {1305, 600, 3075, 315};
    Twips lugarEmpre = {4440, 570, 375, 375};
    Twips lugarDetalleArriba = {0, 0, 0, 0};
};

// A worksheet's captions (`propias`, first), then the ones both worksheets show, placed by `d` and
// by the month boxes of `cajas`: the readjusted months (`Act`), the totals under the months
// (`TotHist`, `TotAct`), the month captions (`lblMeses` 1..12; December's wraps over two lines, as
// the totalised row's caption) and the totals' caption.
std::vector<Etiqueta> etiquetasMesInstitucion(std::vector<Etiqueta> propias,
                                              const DeclaracionMesInstitucion& d,
                                              const DeclaracionCajas& cajas);
// The buttons both worksheets declare: `Ok` at `izquierdaOk` on the row under the months, at tab place
// `tabOk` (after the boxes, before the institution's name), then the institution's pick (`Empre`), the
// switch (`cmdDetalle`, captioned by the mode), `BtElim` and the calculator beside Ok.
std::vector<Boton> botonesMesInstitucion(const DeclaracionMesInstitucion& d, int izquierdaOk, int tabOk);
// The institution's name (`Company`), at tab place `tabIndex`: locked, a double click or any key picks
// another institution.
Caja cajaInstitucion(const DeclaracionMesInstitucion& d, int tabIndex);

class HojaMesInstitucion : public HojaCajas {
public:
    HojaMesInstitucion(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                       const DeclaracionMesInstitucion& d, QWidget* owner);
    ~HojaMesInstitucion() override;

    // The box of month m (0 = January) and its readjusted amount.
    platform::forms::TextBox* Hist(int m) const { return hist_[size_t(m)]; }
    platform::forms::Label* Act(int m) const { return act_[size_t(m)]; }
    platform::forms::TextBox* Certif() const;
    platform::forms::TextBox* Company = nullptr;
    BtnZKchicos* Empre = nullptr;
    platform::forms::CommandButton* cmdDetalle = nullptr;
    BtnZK* BtElim = nullptr;
    BtnZKchicos* Calculadora = nullptr;
    platform::forms::Label* TotHist = nullptr;
    platform::forms::Label* TotAct = nullptr;
    std::unique_ptr<ModoMes> modo;
    InstitucionMes institucion;

    // The pick of another institution (Company, Empre).
    void elegirInstitucion();
    void cmdDetalle_Click();
    // The yes/no question, then the screen emptied (nothing stored until the next save).
    void BtElim_Click();
    void Calculadora_Click();
    void Limpiar();
    // The institution of the first stored row (table order), then its load.
    void IV();
    // The institution of the item set: its name, its row; not listed: the message and the pick.
    void TV();
    void Calc() override;

protected:
    void alPulsar(const QString& nombre, int indice) override;
    void abrirHijaCaja(int i) override;
    void cargar() override;
    bool grabar() override;
    bool salirCaja(int i) override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    void entrarCaja(int i) override;
    // The month index of box i; -1 when it is not a month box.
    int mesDeCaja(int i) const;
    // The worksheet's own part of a load / save (after the certificate) / clearing / totals.
    virtual void cargarFila(const FilaMes& f) { (void)f; }
    virtual void completarFila(FilaMes& f) const { (void)f; }
    virtual void limpiarPropio() {}
    virtual void calcPropio() {}
    // Whether a month box may be left through its checks now (Dbx129: only with a period).
    virtual bool mesesActivos() const { return true; }
    // The leave step of a month box (negative refused, readjusted, totals).
    bool salirMes(int m);

    int MesActual = -1;
    bool FocoEnMes = false;
    // The totals row, shown in monthly entry only (the totalised row takes its place).
    std::vector<platform::forms::ControlBase*> filaTotales;
    void disponer(ModoEntrada m);

private:
    const DeclaracionMesInstitucion& d_;
    std::array<platform::forms::TextBox*, 12> hist_{};
    std::array<platform::forms::Label*, 12> act_{};
};

}  // namespace worksheets
