#pragma once
// What the voluntary-savings month worksheets share: one EDA00 row of their kind (the "-00" row of
// another worksheet under the same kind kept out), labelled by an institution of the EDA99 list whose
// type is the kind's first four characters, a certificate number, the monthly / totalised switch and
// the deposit days packed into INC1A / CRED1A. The institution shown at load is the one the stored row
// names while it is still listed, else the first of the list; with no list the user picks one (the
// pick after a save), and without one the worksheet closes having stored nothing. The month rows are
// the declared month part (HojaMes): the window declares its months, the institution's box
// (`cajaInstitucionAPV`) and the buttons (`botonesInstitucionAPV`); the frame registers the rows with
// the switch, runs the switch and "Eliminar".
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/forms/ControlArray.h"
#include "worksheets/framework/HojaMes.h"

namespace worksheets {

// The switch of these worksheets, the last month row captioned `tituloDiciembre` in detail entry.
DeclaracionModoMes modoMesAPV(const char* tituloDiciembre);
// The certificate box, first in the tab order: Enter goes on to the first amount box on screen.
Caja cajaCertificado(Twips lugar);
// The institution's name (`Company`) at tab place `tabIndex` (right after Aceptar): a double click or
// any key picks another institution of `lista`.
Caja cajaInstitucionAPV(Twips lugar, int tabIndex, const DeclaracionInstitucion& lista);

// Where the buttons of these worksheets stand: Aceptar (and its tab place, after the month boxes), the
// institution's pick (`Empre`), the switch (`cmdDetalle`), `BtElim` and the calculator.
struct LugaresBotonesAPV {
    Twips ok;
    int tabOk;
    Twips empre, detalle, eliminar, calculadora;
};
// The window's buttons in their tab order: Aceptar, the pick ("V"), the switch (captioned by the
// mode), Eliminar and the calculator.
std::vector<Boton> botonesInstitucionAPV(const LugaresBotonesAPV& l);

class HojaInstitucionAPV : public HojaMes {
public:
    // `tipo`: the row kind ("APCVOL"); the list type is its first four characters. The row is the
    // month part's (`mes.fila`).
    HojaInstitucionAPV(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas, const DeclaracionMes& mes,
                       const DeclaracionInstitucion& lista, const char* tipo, QWidget* owner);

    platform::forms::TextBox* Company = cajaDe("Company");
    platform::forms::TextBox* Certif = cajaDe("Certif");
    platform::forms::Label* lblCertif = etiqueta("lblCertif");
    BtnZKchicos* Empre = declarado<BtnZKchicos>("Empre");
    platform::forms::CommandButton* cmdDetalle = declarado<platform::forms::CommandButton>("cmdDetalle");
    BtnZK* BtElim = declarado<BtnZK>("BtElim");
    BtnZKchicos* Calculadora = declarado<BtnZKchicos>("Calculadora");
    InstitucionMes institucion;
    // The month of the month box last entered: the frame's, which the calculator leaves again (-1:
    // none since the load, Eliminar or the pick).
    int& MesActual = mesActual;

    QString TipoValMes() const;
    QString ItemInstitucion() const { return institucion.item; }
    void Company_DblClick();
    // Clears every month and the certificate after the question; the institution and mode stay.
    void BtElim_Click() { eliminarMes(); }
    // The calculator, then the month box that last had the focus left again.
    void Calculadora_Click() { calculadoraMes(); }

protected:
    // The institution at load, then the row (TV step).
    void cargar() override;
    QVariantList claveMes() const override { return {TipoValMes()}; }
    // The pick; the switch, Eliminar and the calculator are the month part's.
    void alPulsar(const QString& nombre, int indice) override;
    // The institution's name opens the pick.
    void abrirHijaCaja(int i) override;
    // The institution's name is picked, never typed: leaving it changes nothing.
    bool salirCaja(int i) override;
    // Eliminar answered Yes: the months (the window's own step) and the certificate emptied.
    void trasEliminarMes() override;
    // The worksheet's own step: empty every month (the hidden carriers included). Its row is filled
    // in llenarFilaMes.
    virtual void limpiarMeses() = 0;
    std::optional<FilaMes> leerFila() const;
    // A text that begins with a negative number: beep, the warning, the box emptied and focused.
    bool negativoRechazado(platform::forms::TextBox& t);
    // The row as the save writes it: mode, months, annual amount; the item, certificate and days are
    // added here (the days only where `conDias`).
    bool escribirFila(FilaMes f, const std::array<int, 12>& dias, bool conDias);
    // The days of a stored row, January first (0: none).
    static std::array<int, 12> dias(const FilaMes& f);
    // The item number's and certificate's place among the extras, then INC1A and CRED1A.
    static constexpr int kItem = 0, kCertif = 1, kInc = 2, kCred = 3;

    const DeclaracionFilaMes& fila_ = *declaracionMes().fila;
    const DeclaracionInstitucion& lista_;
    const char* tipo_;

private:
    void IVInstitucion();
    void cargarFilaInstitucion();
};

}  // namespace worksheets
