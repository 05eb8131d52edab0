#pragma once
// The advisory notices: small modal windows giving a piece of advice at a fixed point of the work.
// Five carry the check box "¿ Desea que este mensaje no aparezca nuevamente ?" whose choice is kept in
// CONFIG.INI (key "INFO" of the notice's section, per taxpayer except the printing advice); two are
// plain notices; one reminds the user to check the taxpayer's regime in the administration console.
//
// Openers follow one protocol: MuestraAviso<Msg1>() reads the notice's key (default "SI", two
// characters) and, when it reads exactly "SI", beeps and shows the notice modally; the caller then
// carries on with the action asked for.
#include <memory>

#include "platform/forms/Forms.h"

// The path of CONFIG.INI: the program folder, trimmed, followed by "\..\CONFIG\CONFIG.INI".
QString RutaConfigIni();
// Whether the notice of a section is to be shown: key "INFO" read with default "SI" into a buffer
// of three (two characters) equals "SI" exactly.
bool AvisoHabilitado(const QString& seccion);

// A notice with the do-not-show-again box. Its YES writes "NO" under "INFO" of its section when the
// box is ticked, then unloads the window.
class AvisoConCasilla : public platform::forms::Form {
public:
    platform::forms::Image* imgIcono;
    platform::forms::Label* lblEncabezado;
    platform::forms::Label* lblTexto;
    platform::forms::Label* lblNota;  // hidden when the notice has no note
    platform::forms::CheckBox* chkMsg;
    platform::forms::CommandButton* YES;

    // The notice's INI section: its prefix followed by gRutCarpeta (the prefix alone for the printing
    // advice), as it stands when asked.
    QString Seccion() const;
    // Opens over the window it advises on, centred on it (the screen's middle when none is active):
    // unplaced, it went to the screen's top left where no window manager places it.
    void Form_Load() override;
    void YES_Click();

protected:
    AvisoConCasilla(const QString& nombre, const QString& titulo, const QString& texto, const QString& nota,
                    const QString& prefijo, bool porContribuyente, QWidget* owner);

private:
    QString prefijo_;
    bool porContribuyente_;
};

// Code 776 without withdrawals (section "INFOREC82004" & RUT8), opened by the recalculation.
class Msg1 : public AvisoConCasilla {
public:
    explicit Msg1(QWidget* owner = nullptr);
};
// Voluntary savings of independent workers ("INFOL6" & RUT8), opened by the fee-income worksheet.
class Msg2 : public AvisoConCasilla {
public:
    explicit Msg2(QWidget* owner = nullptr);
};
// Voluntary savings of dependent workers ("INFOL16C765" & RUT8).
class Msg3 : public AvisoConCasilla {
public:
    explicit Msg3(QWidget* owner = nullptr);
};
// The printing advice, one for all taxpayers ("RENTA2005IMP").
class Msg4 : public AvisoConCasilla {
public:
    explicit Msg4(QWidget* owner = nullptr);
};
// The new classification of economic activities ("VRDCODACT" & RUT8).
class MsgCodAct : public AvisoConCasilla {
public:
    explicit MsgCodAct(QWidget* owner = nullptr);
};

// A plain notice with one button; captioned "QN-Form 22" and centred at load.
class AvisoSimple : public platform::forms::Form {
public:
    platform::forms::Image* imgIcono;
    platform::forms::Label* lblTexto;
    platform::forms::CommandButton* YES;
    void Form_Load() override;
    void YES_Click() { Unload(); }

protected:
    AvisoSimple(const QString& nombre, const QString& texto, QWidget* owner);
};
// Invalid economic-activity code.
class Truco : public AvisoSimple {
public:
    explicit Truco(QWidget* owner = nullptr);
};
// Monthly rows exist when the annual value is chosen (the article 21 sole-tax worksheet).
class Truco2 : public AvisoSimple {
public:
    explicit Truco2(QWidget* owner = nullptr);
};

// The regime reminder: "Aceptar" and "Ir a Administrador" (starts the administration console).
class MsgContrib : public platform::forms::Form {
public:
    explicit MsgContrib(QWidget* owner = nullptr);
    platform::forms::Image* imgIcono;
    platform::forms::Label* lblEncabezado;
    platform::forms::Label* lblTexto;
    platform::forms::CommandButton* YES;
    platform::forms::CommandButton* CmdAdm;
    void Form_Load() override;
    void YES_Click() { Unload(); }
    void CmdAdm_Click();
};

// Installs the notice opener of the services: the notices the recalculation and the worksheets show
// by name, Msg1 and Msg2 by the protocol below and FrmMsg1APV unless its check box silenced it for
// the run.
void InstalaAvisos();

// The openers' protocol for a notice with the check box: when its key allows it, beep and show a new
// notice modally. True when it was shown.
template <class Aviso>
bool MuestraAviso() {
    auto aviso = std::make_unique<Aviso>();
    if (!AvisoHabilitado(aviso->Seccion())) return false;
    platform::Beep();
    aviso->Show(platform::forms::vbModal);
    if (aviso->Loaded()) aviso->Unload();
    return true;
}
// A plain notice or the reminder: a new window shown modally.
template <class Aviso>
void MuestraAvisoSimple() {
    Aviso aviso;
    aviso.Show(platform::forms::vbModal);
    if (aviso.Loaded()) aviso.Unload();
}
