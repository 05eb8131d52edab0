// The wage certificate's save: its checks, the row written, and the certificate list after it.
#include "common/Conv32.h"
#include "common/GLFRM32.h"
#include "engine/CertificadosSueldos.h"
#include "engine/SueldosMensuales.h"
#include "platform/db/Db.h"
#include "platform/forms/Services.h"
#include "store/GlobalF22.h"
#include "worksheets/wages/Dbx030.h"

namespace worksheets {

using namespace platform::forms;

bool Dbx030::sinNumero() const {
    const bool nadaTecleado = Certif->Text().trimmed().isEmpty();
    return nadaTecleado || ValorMonto(numero) < 0;
}

bool Dbx030::nadaQueGuardar() const {
    return sinNumero() && montoDe(*TotRImpon) == 0 && montoDe(*TotImpRet) == 0;
}

bool Dbx030::validar() {
    if (montoDe(*TotImpRet) > montoDe(*TotRImpon)) {
        aviso(QStringLiteral("El Impuesto Retenido no puede superar la Renta Imponible."));
        return false;
    }
    if (sinNumero() && !nadaQueGuardar()) {
        // The number is what is missing: the focus goes to its box before the message, which gives it
        // back there, so it is typed at once rather than on the button that saved.
        Certif->SetFocus();
        aviso(QStringLiteral("Número de certificado inválido."));
        return false;
    }
    return true;
}

bool Dbx030::sinMontos() const {
    for (int m = 0; m < 12; ++m)
        for (const Meses* a : {&RImpon, &ImpRet, &Mayor, &Presta})
            if (a->valor(m) != 0) return false;
    return true;
}

bool Dbx030::escribir() {
    if (nadaQueGuardar()) return true;
    if (!numeroAnterior_.isEmpty() && numeroAnterior_ != numero &&
        !borrarFilaMes(gConexionF22, kFilaCertificadoSueldo, clave(numeroAnterior_)))
        return false;
    if (sinMontos()) {
        // A certificate with no amount is none: a new one is not stored, and one emptied (Eliminar)
        // is removed.
        if (!borrarFilaMes(gConexionF22, kFilaCertificadoSueldo, clave(numero))) return false;
        TotalizaSueldosMensuales();
        TotalizaCertificadosSueldos(false);
        return true;
    }
    if (!escribirFilaMes(gConexionF22, kFilaCertificadoSueldo, clave(numero), filaEnPantalla())) return false;
    TotalizaSueldosMensuales();
    TotalizaCertificadosSueldos(false);
    return true;
}

// The certificate's row as the screen holds it: a projected month (shown in bold) stored negated, the
// entry mode the stored row's where there is one.
FilaMes Dbx030::filaEnPantalla() const {
    FilaMes f;
    const auto guardada = leerFilaMes(gConexionF22, kFilaCertificadoSueldo, clave(numero));
    f.modo = guardada ? guardada->modo : modo->modo();
    f.meses.assign(4, MesesFamilia{});
    for (int m = 0; m < 12; ++m) {
        const double signo = RImpon(m).FontBold() ? -1 : 1;
        int k = 0;
        for (const Meses* a : {&RImpon, &ImpRet, &Mayor, &Presta})
            f.meses[size_t(k++)][size_t(m)] = signo * a->valor(m);
    }
    f.anual = f.meses[0][11];
    return f;
}

void Dbx030::trasGuardar() {
    renumerar_ = false;
    if (!numeroAnterior_.isEmpty()) {
        quitarNumeroRenumerado();
        numeroAnterior_.clear();
    }
    if (!nadaQueGuardar() && sinMontos())
        quitarNumeroDeLista();
    else if (!nadaQueGuardar())
        agregarNumeroALista();
    Hoja::boton(QStringLiteral("Cancel"))->setEnabled(false);
    sinCambios();
}

// A renumbered certificate's old number leaves the list.
void Dbx030::quitarNumeroRenumerado() {
    for (int i = 0; i < Certif->ListCount(); ++i)
        if (ValorMonto(Certif->List(i)) == ValorMonto(numeroAnterior_) && numeroAnterior_ != numero) {
            cargando_ = true;
            Certif->RemoveItem(i);
            cargando_ = false;
            break;
        }
}

// A certificate emptied (so removed) leaves the list; the box keeps what it shows.
void Dbx030::quitarNumeroDeLista() {
    const QString seis = numeroCertificadoSeis(numero);
    for (int i = 0; i < Certif->ListCount(); ++i)
        if (Certif->List(i) == seis) {
            cargando_ = true;
            const QString texto = Certif->Text();
            Certif->RemoveItem(i);
            Certif->setText(texto);
            cargando_ = false;
            break;
        }
}

// A certificate stored for the first time joins the list; the box keeps what it shows.
void Dbx030::agregarNumeroALista() {
    const QString seis = numeroCertificadoSeis(numero);
    bool esta = false;
    for (int i = 0; i < Certif->ListCount(); ++i) esta = esta || Certif->List(i) == seis;
    if (esta) return;
    cargando_ = true;
    const QString texto = Certif->Text();
    Certif->AddItem(seis);
    Certif->setText(texto);
    cargando_ = false;
}

bool Dbx030::guardarCertificado() {
    // Under the number on screen: a choice in the list has already put the chosen text in the box.
    if (!validar()) return false;
    if (!enUnaTransaccion([this] { return escribir(); })) return false;
    trasGuardar();
    return true;
}

bool Dbx030::ValidaDatos() {
    Certif_LostFocus();
    return validar();
}

bool Dbx030::grabar() {
    if (!escribir()) return false;
    resultado.aceptado = true;
    return GuardarDetalle(QStringLiteral("DETALLE"), 28,
                          modo->totalizado() ? QStringLiteral("1") : QStringLiteral("0"), 1);
}

void Dbx030::Ok_Click() {
    nuevoSinMontos_ = false;
    Certif_LostFocus();
    // A new certificate started from here is shown to be typed, not stored empty.
    if (nuevoSinMontos_) return;
    // No certificate and nothing typed: nothing to store, the worksheet closes as Cancel does.
    if (nadaQueGuardar()) {
        pulsar(QStringLiteral("Cancel"));
        return;
    }
    pulsar(QStringLiteral("Ok"));
}

bool Dbx030::alDescartar() {
    const auto rs = gConexionF22.query(
        QStringLiteral("SELECT NUMCERTI FROM EDA15 WHERE TIPOITEM = ? AND NUMITEM = ? LIMIT 1"),
        {QStringLiteral("EMP7"), pagador});
    if (rs.isOpen() && !rs.eof()) return true;
    if (mensaje(QStringLiteral("Esta empresa no tiene certificados. ¿ Desea perder este certificado ?"),
                platform::vbQuestion | platform::vbYesNo) == platform::vbYes)
        return true;
    return guardarCertificado();
}

}  // namespace worksheets
