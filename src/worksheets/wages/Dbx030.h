#pragma once
// Wage and pension certificates, one employer (EDA99 "EMP7") and one certificate of it on screen.
// Reads and writes EDA15 rows "EMP7" / employer / NUMCERTI (six characters) with the twelve months
// of RENIMPO, IMPRETE, MAYOR and PRESTA, TValor "H" (a projected month stored negated); after every
// save reruns the month totals and the certificate totals. OK also stores detail "DETALLE" (group
// 28): 1 when closed in totalised entry, 0 in detail entry. Opens Dbx099 (employers) and Dbx031.
#include <array>
#include <memory>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "worksheets/framework/Cajas.h"
#include "worksheets/framework/Certificado.h"
#include "worksheets/framework/Hoja.h"
#include "worksheets/framework/HojaMes.h"
#include "worksheets/framework/Resultado.h"
#include "worksheets/framework/Seguimiento.h"

namespace worksheets {

// What the wages summary reads back: accepted after an OK that stored the certificate; Cancel, the
// close box and a worksheet closed at opening without an employer are not accepted.
struct ResultadoCertificadosSueldos {
    bool aceptado = false;
};

// The EDA15 row of a wage certificate.
extern const DeclaracionFilaMes kFilaCertificadoSueldo;
// The six-character key of a certificate number: its last six digits, zeros in front.
QString numeroCertificadoSeis(const QString& numero);

class Dbx030 : public Hoja, public MarcoCertificado, public ConResultado<ResultadoCertificadosSueldos> {
public:
    explicit Dbx030(QWidget* owner = nullptr);

    using Meses = CajasDeMes;
    using Etiquetas = platform::forms::ControlArray<platform::forms::Label>;
    platform::forms::TextBox* Company = nullptr;
    platform::forms::ComboBox* Certif = nullptr;
    Meses RImpon{*this, "RImpon"};
    Meses ImpRet{*this, "ImpRet"};
    Meses Mayor{*this, "Mayor"};
    Meses Presta{*this, "Presta"};
    Etiquetas RImpAct{QStringLiteral("RImpAct")};
    Etiquetas ImpAct{QStringLiteral("ImpAct")};
    Etiquetas MayorAct{QStringLiteral("MayorAct")};
    Etiquetas PrestaAct{QStringLiteral("PrestaAct")};
    platform::forms::Label* TotRImpon = etiqueta("TotRImpon");
    platform::forms::Label* TotImpRet = etiqueta("TotImpRet");
    platform::forms::Label* TotMayor = etiqueta("TotMayor");
    platform::forms::Label* TotPresta = etiqueta("TotPresta");
    platform::forms::Label* TotRImpAct = etiqueta("TotRImpAct");
    platform::forms::Label* TotImpAct = etiqueta("TotImpAct");
    platform::forms::Label* TotMayorAct = etiqueta("TotMayorAct");
    platform::forms::Label* TotPrestaAct = etiqueta("TotPrestaAct");
    platform::forms::CommandButton* cmdDetalle = declarado<platform::forms::CommandButton>("cmdDetalle");
    platform::forms::CommandButton* Empre = nullptr;
    platform::forms::CommandButton* Calculadora = declarado<platform::forms::CommandButton>("Calculadora");
    platform::forms::CommandButton* Resumex = declarado<platform::forms::CommandButton>("Resumex");
    platform::forms::CommandButton* Eliminar = declarado<platform::forms::CommandButton>("Eliminar");
    platform::forms::CommandButton* Proyectar = declarado<platform::forms::CommandButton>("Proyectar");
    platform::forms::CommandButton* Cambiar = declarado<platform::forms::CommandButton>("Cambiar");
    std::unique_ptr<ModoMes> modo;

    // The steps under the system's names.
    void IVDbx030();
    void LoadNumCerti(bool selectFirst);
    void TVDbx030_2();
    // Saves the certificate on screen (the two checks first); false: refused or failed, nothing stored.
    bool GrDbx030() { return guardarCertificado(); }
    void Limpiar();
    void cmdDetalle_Click();
    void Eliminar_Click();
    void Resumex_Click();
    void Ok_Click();
    // The leave rules of the month boxes.
    void RImpon_LostFocus(int m);
    void ImpRet_LostFocus(int m);
    void Mayor_LostFocus(int m);
    void Presta_LostFocus(int m);

    bool cambioPendiente() const { return porGuardar(); }
    bool cargando() const { return cargando_; }

protected:
    void cargar() override;
    bool ValidaDatos() override;
    bool grabar() override;
    QStringList pantallaCertificado() const override { return {}; }
    bool guardarCertificado() override;
    void cargarCertificado() override;
    void limpiarPantalla() override { Limpiar(); }
    void reglaColumna(int columna, int mes) override;
    bool alDescartar() override;
    bool bloqueaCambioDeModo() const override;
    // A month box entered: the calculator's month and column, the amount a refused entry gives back.
    void entrarCaja(int i) override;
    // A month box left: its kind's step (the employer's name has none).
    bool salirCaja(int i) override;
    // A month box accepted: its column's rule.
    void trasAceptarCaja(int caja, int mes, double valor) override;
    // A month box typed: its readjusted figure and the totals follow it (its rule runs when left).
    void seguirCaja(int caja, int mes, double valor) override;
    void alPulsar(const QString& nombre, int indice) override;
    void alPulsarRol(const QString& nombre) override;

private:
    // The save checks (the two warnings); false refuses.
    bool validar();
    // Whether box i is the employer's name (the others are the months).
    bool esCompany(int i) const;
    // No certificate number: none typed, or the screen holds no certificate.
    bool sinNumero() const;
    // No certificate and nothing typed: a save stores nothing.
    bool nadaQueGuardar() const;
    // No month of any column holds an amount.
    bool sinMontos() const;
    // The row written, the old one of a renumbering deleted, the totals rerun (inside a transaction).
    bool escribir();
    // The certificate's row as the screen holds it.
    FilaMes filaEnPantalla() const;
    // The certificate list follows a save: a renumbered certificate's old number, an emptied one's or a
    // new one's.
    void trasGuardar();
    void quitarNumeroRenumerado();
    void quitarNumeroDeLista();
    void agregarNumeroALista();
    // A stored month onto the boxes and their readjusted labels (TVDbx030_2).
    void mostrarMesGuardado(int m, double renta, double impuesto, double mayor, double presta, bool historico);
    // "Yes" to a new certificate over one on screen: the screen emptied for it.
    void empezarCertificadoVacio();
    // The number box shows `texto` without it counting as typed.
    void mostrarNumero(const QString& texto);
    QVariantList clave(const QString& numero) const;
    void totales();
    void mostrarActualizado(const Meses& meses, Etiquetas& actualizados, int m);
    // A refused amount given back: its readjusted figure as it was when the box was entered (it had
    // followed the typing), and the totals of what the boxes hold.
    void devolverActualizado(int caja);
    void Certif_Change();
    void Certif_Click();
    void Certif_LostFocus();

    bool cargando_ = false;
    bool renumerar_ = false;
    bool numeroTecleado_ = false;  // the number box edited by the user since the last load or choice
    QString numeroAnterior_;       // a renumbered certificate: its row is replaced at the next save
    bool nuevoSinMontos_ = false;  // a new certificate started by its number, shown empty to be typed
    // The amounts of the withholding, larger withholding and loan boxes as last entered, which a
    // refused entry gives back.
    std::array<double, 3> recordados_{};
    // The readjusted figure beside the box last entered, as it showed then.
    int cajaEntrada_ = -1;
    FiguraRecordada actualizadoAlEntrar_;
};

}  // namespace worksheets
