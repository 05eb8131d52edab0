#pragma once
// What the voluntary-savings month worksheets share: one EDA00 row of their kind (the "-00" row of
// another worksheet under the same kind kept out), labelled by an institution of the EDA99 list whose
// type is the kind's first four characters, a certificate number, the monthly / totalised switch and
// the deposit days packed into INC1A / CRED1A. The institution shown at load is the one the stored row
// names while it is still listed, else the first of the list; with no list the user picks one (the
// pick after a save), and without one the worksheet closes having stored nothing.
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "platform/forms/ControlArray.h"
#include "worksheets/framework/HojaCajas.h"
#include "worksheets/framework/Mensual.h"

namespace worksheets {

// The switch of these worksheets, the last month row captioned `tituloDiciembre` in detail entry.
DeclaracionModoMes modoMesAPV(const char* tituloDiciembre);
// The certificate box, first in the tab order: Enter goes on to the first amount box on screen.
Caja cajaCertificado(Twips lugar);

class HojaInstitucionAPV : public HojaCajas {
public:
    // `tipo`: the row kind ("APCVOL"); the list type is its first four characters.
    HojaInstitucionAPV(const DeclaracionHoja& hoja, const DeclaracionCajas& cajas,
                       const DeclaracionFilaMes& fila, const DeclaracionInstitucion& lista, const char* tipo,
                       QWidget* owner);

    platform::forms::TextBox* Company = nullptr;
    platform::forms::TextBox* Certif = nullptr;
    platform::forms::Label* lblCertif = nullptr;
    BtnZKchicos* Empre = nullptr;
    platform::forms::CommandButton* cmdDetalle = nullptr;
    BtnZK* BtElim = nullptr;
    BtnZKchicos* Calculadora = nullptr;
    std::unique_ptr<ModoMes> modo;
    InstitucionMes institucion;
    int MesActual = -1;

    QString TipoValMes() const;
    QString ItemInstitucion() const { return institucion.item; }
    void Company_DblClick();
    // Clears every month and the certificate after the question; the institution and mode stay.
    void BtElim_Click();
    // The calculator, then the month of the box that last had the focus left again.
    void Calculadora_Click();
    // The month amount box of `mes` left: its checks and the totals; false when refused.
    virtual bool Hist_LostFocus(int mes) = 0;

protected:
    // The institution at load, then the row (TV step).
    void cargar() override;
    // The buttons of crearControles: the switch (modo->cambiar()) and Eliminar. A worksheet with
    // buttons of its own passes the others on to this one.
    void alPulsar(const QString& nombre, int indice) override;
    // The worksheet's own steps: empty every month, load the stored row.
    virtual void limpiarMeses() = 0;
    virtual void cargarFila(const std::optional<FilaMes>& fila) = 0;
    std::optional<FilaMes> leerFila() const;
    // The institution box with its pick button, the mode switch, the clear and calculator buttons.
    void crearControles(Twips company, Twips empre, Twips detalle, Twips elim, Twips calculadora);
    // A text that begins with a negative number: beep, the warning, the box emptied and focused.
    bool negativoRechazado(platform::forms::TextBox& t);
    // The row as the save writes it: mode, months, annual amount; the item, certificate and days are
    // added here (the days only where `conDias`).
    bool escribirFila(FilaMes f, const std::array<int, 12>& dias, bool conDias);
    // The days of a stored row, January first (0: none).
    static std::array<int, 12> dias(const FilaMes& f);
    // The item number's and certificate's place among the extras, then INC1A and CRED1A.
    static constexpr int kItem = 0, kCertif = 1, kInc = 2, kCred = 3;

    const DeclaracionFilaMes& fila_;
    const DeclaracionInstitucion& lista_;
    const char* tipo_;

private:
    void IVInstitucion();
};

}  // namespace worksheets
