/*
 * Shows the advice for the form family in gCodFormImpresion and records whether it should come
 * back. Form_Load builds the text for that family, and cmdAceptar_Click writes "NO" or "SI" under
 * the same code in the printers' file, where interruptorAviso reads it. The global must therefore
 * be set before the form loads and stay the same until it is accepted.
 */
#include "print/PrtMsgCng.h"

#include <QStyle>

#include "common/BtnZK.h"
#include "platform/forms/Colocar.h"
#include "platform/forms/Services.h"
#include "platform/ini/Ini.h"
#include "print/prtQN.h"
#include "store/Global.h"

namespace print {

using namespace platform::forms;

namespace prtmsgcng_detail {
// Shared by the reader and the writer below; if the two used different sections, a silenced advice
// would come back.
const QString kSeccionAviso = QStringLiteral("ConfigMsgImpre32");
}
using namespace prtmsgcng_detail;

// The family code is the key, and "SI" is the fallback for a missing one, so a family that was
// never answered gets its advice. After accepting F29 with the box ticked, asking for "F29" gives
// "NO".
QString interruptorAviso(const QString& familia) {
    return platform::ini::GetPrivateProfileString(kSeccionAviso, familia, QStringLiteral("SI"), 255,
                                                  archivoImpresoras());
}

QString textoAviso(const QString& familia) {
    static const std::pair<const char*, const char*> kOpciones[] = {
        {"F29", "'Configurar Impresión Formulario 29' "},
        {"TLV", "'Configurar Impresión Talvessa' "},
        {"CER", "'Configurar Impresión Certificados' "},
        {"CCAF", "'Configurar Impresión Recaudación Electrónica' "},
        {"DOCPAGOCCAF", "'Configurar Impresión Documento de Pago' "},
        {"FACT", "'Configurar Impresión Facturación' "},
        {"F50", "'Configurar Impresión Formulario 50' "},
    };
    // Stays as it is for a code that is not in the table, so the sentence still names an option.
    // The comparison is exact: "F29" finds its entry, "f29" does not.
    QString opcion = QStringLiteral("'Configurar'");
    for (const auto& [codigo, nombre] : kOpciones)
        if (familia == QLatin1String(codigo)) opcion = QString::fromUtf8(nombre);
    const QString salto = QStringLiteral("\n\r\r");
    return QStringLiteral("RECOMENDACION : Antes de iniciar la impresión de cualquiera de los Formularios, ") +
           QStringLiteral(" recomendamos seleccionar la opción  ") + opcion +
           QStringLiteral("  en la pantalla siguiente, ") +
           QStringLiteral(" y seguir cuidadosamente las indicaciones entregadas en este proceso. ") + salto +
           QStringLiteral("Debe tener presente que existen dos instancias de configuración ") +
           QStringLiteral("una vez que Usted haya seleccionado su impresora de trabajo:") + salto +
           QStringLiteral("1. Los caracteres no se imprimen en el lugar correcto ") +
           QStringLiteral("o la posición de la hoja no es la correcta.") + salto +
           QStringLiteral("2. No se imprime completamente al lado derecho o inferior.") + salto +
           QStringLiteral("Si Usted desea asegurar un buen resultado en el proceso de impresión, ") +
           QStringLiteral("recomendamos REALIZAR AMBAS PRUEBAS.");
}

PrtMsgCng::PrtMsgCng(QWidget* owner) : Form(owner) {
    setObjectName(QStringLiteral("PrtMsgCng"));
    setCaption(QStringLiteral("Impresión"));
    setWidth(7200 + 120);
    setHeight(4200 + 405);
    setBackColor(vbWhite);
    Picture = poner<PictureBox>(this, "Picture", {240, 240, 720, 720});
    Picture->setPicture(style()->standardPixmap(QStyle::SP_MessageBoxInformation));
    Picture->setBackColor(vbWhite);
    // Created without text, because the wording depends on the family and is put in by Form_Load.
    LblMsg = ponerEtiqueta(this, {"LblMsg", nullptr, {1080, 240, 5880, 3000}, true});
    LblMsg->setBackColor(vbWhite);
    chkMsg = poner<CheckBox>(this, "chkMsg", {1080, 3420, 4455, 315});
    chkMsg->setCaption(QStringLiteral("¿ Desea que este mensaje no aparezca nuevamente ?"));
    chkMsg->setBackColor(vbWhite);
    cmdAceptar = poner<BtnZK>(this, "cmdAceptar", {5640, 3480, 1455, 540},
                              BtnZK::Properties{QStringLiteral("Aceptar"), true, 0});
    cmdAceptar->Click = [this] { cmdAceptar_Click(); };
    // Enter then accepts, which also writes the switch.
    setDefaultButton(cmdAceptar);
}

void PrtMsgCng::Form_Load() {
    platform::Beep();
    LblMsg->setCaption(textoAviso(gCodFormImpresion));
}

// Writes the key on each acceptance, ticked or not, so an unticked box puts "SI" back over an
// earlier "NO".
void PrtMsgCng::cmdAceptar_Click() {
    platform::ini::WritePrivateProfileString(kSeccionAviso, gCodFormImpresion,
                                             chkMsg->Value() == 1 ? QStringLiteral("NO") : QStringLiteral("SI"),
                                             archivoImpresoras());
    Unload();
}

}  // namespace print
