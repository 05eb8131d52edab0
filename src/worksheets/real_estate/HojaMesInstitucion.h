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
#include "worksheets/framework/HojaMes.h"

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
    // Aceptar's left on the row under the months (the calculator stands beside it) and its tab place,
    // after the boxes; the institution's name and its pick button follow it.
    int izquierdaOk = 0;
    int tabOk = 0;
};

// The month part both worksheets declare, placed by `d` and by the month boxes of `cajas` ("Hist"):
// the month captions (`lblMeses` 1..12), the readjusted months (`Act`) after the worksheet's own
// columns, the totals row in monthly entry only (`TotHist`, `TotAct`, the totals' caption, then the
// worksheet's own totals); the buttons under the rows move up with them.
DeclaracionMes mesInstitucion(const DeclaracionMesInstitucion& d, const DeclaracionCajas& cajas,
                              std::vector<ColumnaMes> columnas = {}, std::vector<EtiquetaMes> totales = {});
// The buttons of the window both worksheets declare: Aceptar, the institution's pick (`Empre`), the
// switch (`cmdDetalle`, captioned by the mode), `BtElim` and the calculator beside Aceptar.
std::vector<Boton> botonesMesInstitucion(const DeclaracionMesInstitucion& d);
// The institution's name (`Company`), after Aceptar in the tab order: locked, a double click or any
// key picks another institution.
Caja cajaInstitucion(const DeclaracionMesInstitucion& d);

class HojaMesInstitucion : public HojaMes {
public:
    HojaMesInstitucion(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, const DeclaracionMes& mes,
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
    // A box typed: a month's readjusted amount and the totals follow each key (its checks run when it
    // is left).
    void seguirCaja(int caja, int indice, double valor) override;
    bool bloqueaCambioDeModo() const override;
    void disponerModo(bool aTotalizado) override;
    void entrarCaja(int i) override;
    QVariantList claveMes() const override;
    void llenarFilaMes(const FilaMes& f) override;
    void antesDeGuardarMes(FilaMes& f) const override;
    void trasEliminarMes() override;
    // The month index of box i; -1 when it is not a month box.
    int mesDeCaja(int i) const;
    // The worksheet's own part of a load / save (its family and extras after the certificate) /
    // clearing / totals.
    virtual void cargarPropio(const FilaMes& f) { (void)f; }
    virtual void completarPropio(FilaMes& f) const { (void)f; }
    virtual void limpiarPropio() {}
    virtual void calcPropio() {}
    // Whether a month box may be left through its checks now (Dbx129: only with a period).
    virtual bool mesesActivos() const { return true; }
    // The leave step of a month box (negative refused, readjusted, totals).
    bool salirMes(int m);
    // Month m readjusted beside its box; nothing beside an empty one.
    void mostrarActualizado(int m);

    int MesActual = -1;
    bool FocoEnMes = false;

private:
    const DeclaracionMesInstitucion& d_;
    std::array<platform::forms::TextBox*, 12> hist_{};
    std::array<platform::forms::Label*, 12> act_{};
};

}  // namespace worksheets
