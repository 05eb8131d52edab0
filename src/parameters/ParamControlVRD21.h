#pragma once
// The parameter editor: a self-contained control that shows and edits the tax parameters of one
// year on seven tabs (the monthly IPC, UF, UTM and update factors, the matrix of update factors
// between months, and the two bracket tables of the global complementary tax with the UTA, the
// payment readjustment and the line-4 rebate cap). A host places one instance, sets Codigo_Producto
// and calls ActivarControl; the first time the control is shown it runs UserControl_Show, and the
// host calls UserControl_Terminate when it closes.
//
// Saving the "IPC" tab also derives and stores the update factors, the UTM series, the UTA and the
// first two UTM of the following year. The bracket tables the editor shows are its own copies: what
// it reads from GlobalComp.ini never reaches the tables the tax computation uses.
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/forms/ControlArray.h"
#include "platform/forms/Controls.h"
#include "store/GlobalF22.h"

namespace platform::forms {
class TabStrip;
}

namespace parameters {

// True when Config.ini chooses the point as decimal separator ("ENG").
bool notacionPunto();
// The text of a number normalised for a parameter type: 2 decimals for UF (1) and IPC (3), none for
// UTM (2) and VARIPC (5), 3 for the rest; half away from zero, no grouping, the decimal separator of
// the Config.ini setting. With the comma setting a point in the text separates thousands; with the
// point setting a comma is a decimal point. A blank text comes back unchanged, as does a text that
// is not a number.
QString NormalizaNumero(const QString& texto, int tipo);
// The number of a text in the Config.ini notation (as NormalizaNumero writes it); nullopt when the
// text is not a number.
std::optional<double> numeroNotacion(const QString& texto);
// The plain text of a Double in the Config.ini notation, exact enough to be read back.
QString textoNotacion(double valor);
// Half away from zero with the addend 0.500000001: 2.005 -> 2.01, -2.005 -> -2.01.
double Redondeo(double valor, int decimales);
// True when the trimmed text is a number; otherwise "Número inválido." and false.
bool ValidaNumero(const QString& texto);
// The update factor a / b to three decimals, never below 1 (1 when b is 0).
double FactorIPC(double a, double b);
// The update factor of 2010 from the IPC base 99.51.
double FactorIPC2010(double a);

}  // namespace parameters

class ParamControlVRD21 : public platform::forms::Control<QWidget> {
public:
    explicit ParamControlVRD21(QWidget* parent = nullptr);
    ~ParamControlVRD21() override;

    // Host properties.
    int Codigo_Producto = 0;
    qint64 ID_Contribuyente = 0;
    qint64 ID_Producto = 0;
    int MesINI_Act = 1;
    int MesFIN_Act = 12;

    // Public methods.
    void llenaRIAALR();
    double traerReajuste(int Anio) const;
    void cargaUTA();
    void Guardar_Final(const QString& Tab_a_Grabar);
    void ActivarControl();
    void CargaDatos();
    void Graba_IGC_ESPECIAL(int Opc);
    int FNBusca_IGC_ESPECIAL();
    // The control's show and destroy events (the host raises them).
    void UserControl_Show();
    void UserControl_Terminate();

    // Controls.
    platform::forms::Label* TitParam = nullptr;
    platform::forms::TabStrip* TabGeneral = nullptr;
    platform::forms::Frame* frmParametro = nullptr;
    platform::forms::Frame* frmVARIPC = nullptr;
    platform::forms::Frame* frmOtros = nullptr;
    platform::forms::Frame* frmParametroE = nullptr;
    platform::forms::ComboBox* cmbAnio = nullptr;
    platform::forms::ComboBox* cmbMesIni = nullptr;
    platform::forms::ComboBox* cmbMesFin = nullptr;
    platform::forms::Label* Tit_PerAct = nullptr;
    platform::forms::Label* Tit_MesIni = nullptr;
    platform::forms::Label* Tit_MesTer = nullptr;
    platform::forms::Label* Titulo_Parametro = nullptr;
    platform::forms::Label* lblExeAnterior = nullptr;
    platform::forms::Label* Titulo_IGC = nullptr;
    platform::forms::Label* Label76 = nullptr;
    platform::forms::CheckBox* ChkTBI = nullptr;
    platform::forms::ControlArray<platform::forms::TextBox> PAR_Valor{QStringLiteral("PAR_Valor")};
    platform::forms::ControlArray<platform::forms::TextBox> ID_PAR{QStringLiteral("ID_PAR")};
    platform::forms::ControlArray<platform::forms::Label> panTit{QStringLiteral("panTit")};
    // The "VAR IPC" grid: row month m (1..12) is txtMes[m - 1], named txtENE .. txtDIC (txtOCTU).
    std::array<platform::forms::ControlArray<platform::forms::Label>*, 12> txtMes{};
    platform::forms::ControlArray<platform::forms::Label> RotD{QStringLiteral("RotD")};
    platform::forms::ControlArray<platform::forms::Label> RotH{QStringLiteral("RotH")};
    platform::forms::ControlArray<platform::forms::Label> RotT{QStringLiteral("RotT")};
    platform::forms::ControlArray<platform::forms::Label> RotR{QStringLiteral("RotR")};
    platform::forms::ControlArray<platform::forms::Label> label1{QStringLiteral("label1")};
    platform::forms::ControlArray<platform::forms::Label> RotD_E{QStringLiteral("RotD_E")};
    platform::forms::ControlArray<platform::forms::Label> RotH_E{QStringLiteral("RotH_E")};
    platform::forms::ControlArray<platform::forms::Label> RotT_E{QStringLiteral("RotT_E")};
    platform::forms::ControlArray<platform::forms::Label> RotR_E{QStringLiteral("RotR_E")};

    // Event handlers.
    void TabGeneral_BeforeClick(bool& Cancel);
    void TabGeneral_Click();
    void cmbAnio_Click();
    void cmbMesIni_Click();
    void cmbMesFin_Click();
    void cmbMesIni_LostFocus();
    void cmbMesFin_LostFocus();
    void PAR_Valor_Change(int Index);
    void PAR_Valor_KeyPress(int Index, int& KeyAscii);
    void PAR_Valor_LostFocus(int Index);
    void ChkTBI_Click();

    // State a caller may inspect.
    int anio() const { return mAnio; }
    int idTipo() const { return mIdTipo; }
    bool cambios() const { return mCambios; }
    double uta() const { return mUTA; }
    double factor(int mes, int columna) const { return mFactores[size_t(mes)][size_t(columna)]; }
    // The editor's own bracket tables (special and of the year shown).
    const TablaIgc& tablaPrincipal() const { return mTablaPrincipal; }
    const TablaIgc& tablaSecundaria() const { return mTablaSecundaria; }

protected:
    void showEvent(QShowEvent* e) override;
    // The title band and the tab strip span the control at any width its host gives it.
    void resizeEvent(QResizeEvent* e) override;

private:
    void construirParametro();
    void construirVarIpc();
    void construirOtros();
    void construirEspecial();

    void BloqueaMeses();
    void CalculaMatrizFactores();
    void MuestraMatrizFactores();
    void MuestraPeriodo(bool mostrar);
    void CalculaFactoresIPC();
    void CargaTramosIGC();
    void CargaTramosEspecial();
    void MuestraTablaIGC();
    void MuestraTablaEspecial();
    void mostrarOctavaFila(bool visible);
    void escribirFilaTramo(const TablaIgc& t, int i, int ultima, platform::forms::Label& d,
                           platform::forms::Label& h, platform::forms::Label& ta, platform::forms::Label& r);
    void muestraOtrosValores(int y);
    int IdTipoPorNombre(const QString& nombre) const;
    int anioSeleccionado() const;
    int mesSeleccionado(platform::forms::ComboBox& lista) const;
    // The start or end month of the activity chosen in its list: kept in `actual` unless the period
    // would end before it starts (the notice `aviso`, and the list back on `actual`).
    void cambiaMesActividad(platform::forms::ComboBox& lista, int& actual, const QString& aviso);
    bool pestanaGuarda(const QString& caption) const;
    // Writes a value box's text without marking the tab changed.
    void ponerTexto(platform::forms::TextBox& caja, const QString& texto);
    double numeroCaja(int index) const;
    // The type whose rows the monthly tab shows: the factors of a product 5 are those of type 6.
    int tipoMostrado() const;
    bool cajaEnBlanco(int index) const;

    int mAnio = 0;
    int mAnioMaximo = 0;
    int mIdTipo = 0;
    bool mCambios = false;
    std::array<QString, 13> mValorMostrado;
    // Each month's stored value as the tab read it (Null: no row), which its save is checked against.
    std::array<QVariant, 13> mValorLeido;
    std::array<int, 12> mTipoId{};
    std::array<QString, 12> mTipoNombre;
    int mNumTipos = 0;
    double mUTA = 0;
    double mTopeRebajaAvaluo = 0;
    double mReajusteBase = 0;
    std::array<std::array<double, 2>, 16> RIAALR{};
    // mFactores[m][r]: row month m 1..12 (row 0 unused), source month r 0..12.
    std::array<std::array<double, 13>, 13> mFactores{};
    TablaIgc mTablaPrincipal;
    TablaIgc mTablaSecundaria;
    int mPorCodigo = 0;  // > 0 while code writes a value box
    bool mMostrado = false;
    bool mTerminado = false;
};
