/*
 * Keeps one report record in global variables, shows it as a message box or a modal dialog, and
 * supplies the coded texts and the typed-date check that feed it. FijaMensaje stores a
 * description, and MuestraMensajeError then completes the record, has TextoReporteError join it
 * into text and picks the window from the kind it is given. The date checks return true for a
 * refused date and leave the reason in the same record, so a caller can show it by calling
 * MuestraMensajeError next. Since the record is shared, a later FijaMensaje replaces a description
 * that has not been shown yet.
 */
#include "common/GLMSG32.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSysInfo>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/Version.h"
#include "common/frmMsg32.h"
#include "platform/forms/Services.h"

// The functions below write only the description and the system line. Origin, number, detail, date
// and user are just read for the report and cleared by reiniciarMensajesError.
QString gOrigenError;
int gNumeroError = 0;
QString gDescripcionError;
QString gDetalleError;
QString gSistemaError;
QString gFechaError;
QString gUsuarioError;
// Raised just before the modal Show and lowered after it returns, in step with the pointer held by
// dialogoAbierto.
bool gMensajeErrorAbierto = false;

namespace shell::glmsg32 {

const QString kCrLf = QStringLiteral("\r\n");

// The dialog on screen while gMensajeErrorAbierto is true.
QPointer<frmMsg32>& dialogoAbierto() {
    // The QPointer turns null by itself when the dialog is destroyed, so a flag left at true
    // cannot lead to a dead window.
    static QPointer<frmMsg32> d;
    return d;
}

// The operating system line of the error dialog. The platform codes of the system-information control
// name only the Windows families; any other system is "Desconocido:", with its kernel version
// (major.minor as a decimal number under the regional separator) and build (the third number).
QString lineaSistema() {
    // Splitting on runs of non-digits copes with suffixes: "5.15.0-91-generic" gives 5, 15, 0 and
    // 91, of which the first three are used. A missing part reads as "0".
    const QStringList partes =
        QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    const QString mayor = partes.value(0, QStringLiteral("0"));
    const QString menor = partes.value(1, QStringLiteral("0"));
    const QString build = partes.value(2, QStringLiteral("0"));
    QString version = mayor;
    // A minor number of 0 is left out: "10.0.19045" gives "Ver.10 Build:19045", while 5.15 gives
    // "5,15" where the decimal separator is a comma.
    if (menor.toInt() != 0) version += LeerInfoRegional(14) + menor;
    return QStringLiteral("Desconocido:") + QStringLiteral(" Ver.") + version + QStringLiteral(" Build:") +
           build;
}

// The system's standard message for an error number.
QString mensajeEstandar(int numero) {
    // Numbers outside this list share the generic text of the default case, so the result is never
    // empty.
    switch (numero) {
        case 5:
            return QStringLiteral("Llamada a procedimiento o argumento no válidos");
        case 6:
            return QStringLiteral("Desbordamiento");
        case 9:
            return QStringLiteral("El subíndice está fuera del intervalo");
        case 11:
            return QStringLiteral("División por cero");
        case 13:
            return QStringLiteral("No coinciden los tipos");
        case 53:
            return QStringLiteral("No se ha encontrado el archivo");
        case 70:
            return QStringLiteral("Permiso denegado");
        case 76:
            return QStringLiteral("No se ha encontrado la ruta de acceso");
        case 94:
            return QStringLiteral("Uso no válido de Null");
        default:
            return QStringLiteral("Error definido por la aplicación o el objeto");
    }
}

// The program's title, not the executable's name.
QString tituloAplicacion() { return shell::kTituloPrograma; }

}  // namespace shell::glmsg32

void FijaMensaje(const QString& texto) { gDescripcionError = texto; }

// Origin, description, detail, system and date keep their line even when empty; the number line is
// dropped for 0 and the user line for a blank user. It reads the globals as they stand, so they
// must be filled first.
QString TextoReporteError() {
    using shell::glmsg32::kCrLf;
    QString t = QStringLiteral("Origen:") + gOrigenError + kCrLf;
    if (gNumeroError != 0) t += QStringLiteral("Número:") + QString::number(gNumeroError) + kCrLf;
    t += QStringLiteral("Descripción:") + gDescripcionError + kCrLf;
    t += QStringLiteral("Detalle:") + gDetalleError + kCrLf;
    t += QStringLiteral("Sistema:") + gSistemaError + kCrLf;
    t += QStringLiteral("Fecha:") + gFechaError + kCrLf;
    if (!gUsuarioError.trimmed().isEmpty()) t += QStringLiteral("Usuario:") + gUsuarioError + kCrLf;
    return t;
}

void MuestraMensajeError(int tipo) {
    namespace d = shell::glmsg32;
    // A recorded number wins over the text given to FijaMensaje, and goes on replacing later
    // descriptions until gNumeroError is 0 again.
    if (gNumeroError != 0) gDescripcionError = d::mensajeEstandar(gNumeroError);
    // Must come before TextoReporteError, which copies gSistemaError into the report. The other
    // kinds leave the previous system line in place.
    if (tipo == platform::vbCritical) gSistemaError = d::lineaSistema();
    const QString reporte = TextoReporteError();

    if (tipo == platform::vbCritical) {
        // While the dialog is open, a new report only refreshes its texts.
        QPointer<frmMsg32>& abierto = d::dialogoAbierto();
        // Lives on the stack until this branch ends, so the pointer stored below is good only
        // during Show. When a dialog is already open this object is built but not shown.
        frmMsg32 nuevo;
        // Both the flag and the pointer must agree before the open dialog is reused; otherwise the
        // texts go into the new one.
        frmMsg32& dlg = (gMensajeErrorAbierto && abierto) ? *abierto : nuevo;
        dlg.Load();
        dlg.txtAdv->setPlainText(reporte);
        dlg.imgIcon(1).setVisible(true);
        dlg.imgIcon(0).setVisible(false);
        dlg.imgIcon(2).setVisible(false);
        dlg.txtDescrip->setText(QStringLiteral("Error: ") + gDescripcionError);
        dlg.cmdAdv->setEnabled(true);
        dlg.setCaption(d::tituloAplicacion());
        // A nested call, made while the modal Show below is still running, skips this block: it
        // has refreshed the open dialog and returns without a beep or a second window.
        if (!gMensajeErrorAbierto) {
            platform::Beep();
            // Flag and pointer are set before Show because Show returns only once the dialog is
            // closed, and a report raised meanwhile has to find them.
            gMensajeErrorAbierto = true;
            abierto = &nuevo;
            nuevo.Show(platform::forms::vbModal);
            // The dialog may have been closed without being unloaded, so it is unloaded here
            // before the flag drops.
            if (nuevo.Loaded()) nuevo.Unload();
            gMensajeErrorAbierto = false;
            abierto = nullptr;
        }
    } else if (tipo == platform::vbInformation) {
        platform::MsgBox(gDescripcionError, platform::vbInformation, d::tituloAplicacion());
    } else if (tipo == platform::vbExclamation) {
        // Only the warning box is suppressed for a blank description; the information box above
        // appears regardless.
        if (!gDescripcionError.trimmed().isEmpty())
            platform::MsgBox(QStringLiteral("Advertencia: ") + gDescripcionError, platform::vbExclamation,
                             d::tituloAplicacion());
    }
}

// A pure lookup: nothing is stored or shown until the caller passes the text to FijaMensaje. The
// date checks below use 108 for a wrong format and 109 for a date that does not exist.
QString TextoMensajeEnvio(int codigo) {
    const QString lf = QStringLiteral("\n");
    switch (codigo) {
        case 100:
            return QStringLiteral("Usted registra tener un archivo 'Preparado', pero NO enviado al SII.") +
                   lf + lf +
                   QStringLiteral(
                       "Para concretar esta acción, debe enviar vía Internet este archivo y a continuación "
                       "ingresar la fecha en la cual realizó este proceso (Columna 'Fecha Envío' del "
                       "Histótico de Empaquetados)") +
                   lf + lf +
                   QStringLiteral(
                       "Si desea obtener más información de como envíar vía Internet, haga click en el "
                       "botón 'Acerca de...'");
        case 101:
            return QStringLiteral(
                       "Usted está intentando generar un Rectificatoria sin ingresar todos los datos que "
                       "se requieren para realizar este proceso.") +
                   lf + lf +
                   QStringLiteral(
                       "Asegúrese de ingresar el Número de Folio que rectifica y el Tipo de Envío "
                       "(Internet : Si su declaración anterior la realizó usando otro Software, ó "
                       "Formulario : Si su declaración anterior la realizó usando un Formulario).");
        case 102:
            return QStringLiteral("Error en el proceso de Generación de Archivos.");
        case 103:
            return QStringLiteral("El archivo no fue encontrado. Se eliminará de la tabla histórica.");
        case 104:
            return QStringLiteral("ERROR : Inhabilitado para borrar el archivo.");
        case 105:
            return QStringLiteral("El archivo se encuentra abierto. Ciérrelo primero y vuelva a intentar.");
        case 106:
            return QStringLiteral("El archivo que desea reenviar no ha sido encontrado.");
        case 107:
            return QStringLiteral(
                "El archivo de envío no fue encontrado. Probablemente Usted está sólo modificando "
                "la Fecha de Envío.");
        case 108:
            return QStringLiteral("La fecha debe tener el siguiente formato : Dia/Mes/Año (dd/mm/aaaa).");
        case 109:
            return QStringLiteral("La fecha ingresada no es válida. Intente nuevamente.");
        case 110:
            return QStringLiteral("Usted debe ingresar una Fecha de Envío válida.");
        case 111:
            return QStringLiteral(
                "La Fecha de Envío al SII debe ser mayor o igual a la Fecha de Preparación de la "
                "información.");
        // An unknown code gives an empty text; stored as the description with no error number set,
        // it makes a warning report show nothing.
        default:
            return QString();
    }
}

// Only the upper limit is tested, so days below 1 must be refused beforehand, as ValidaFechaTexto
// does. The month goes to DiasDelMes as it comes.
bool DiaInvalidoMes(int dia, int mes, int anio) {
    if (dia > DiasDelMes(mes, anio)) {
        FijaMensaje(TextoMensajeEnvio(109));
        return true;
    }
    return false;
}

// The checks run from form to meaning: characters, number of parts, length of the year, range, and
// last the day within its month. The first that fails decides the stored text, and salida is then
// left untouched.
bool ValidaFechaTexto(const QString& texto, QString& salida) {
    if (texto.isEmpty()) {
        salida = texto;
        return false;
    }
    // Starts with one empty part so that last() is valid from the first character; each "/" or "-"
    // opens another. "5-3/2024" gives 5, 3 and 2024, as the two marks may be mixed.
    QStringList partes{QString()};
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9') {
            partes.last() += c;
        } else if (c == u'/' || c == u'-') {
            partes.last() = partes.last().trimmed();
            partes << QString();
        } else {
            // A blank also ends up here, even a leading or trailing one, so callers must trim the
            // text themselves if blanks are to be accepted.
            FijaMensaje(TextoMensajeEnvio(108));
            return true;
        }
    }
    partes.last() = partes.last().trimmed();
    if (partes.size() != 3) {
        FijaMensaje(TextoMensajeEnvio(108));
        return true;
    }
    // Day and month as the amount reader gives them. A value beyond the 16-bit range, and a day or a
    // month of 0, name no date: refused as an invalid date.
    const double diaLeido = ValorMonto(partes[0]);
    const double mesLeido = ValorMonto(partes[1]);
    // The year needs four digits and is checked before the day and month ranges, so "0/1/24" is
    // reported as a wrong format and not as an invalid date.
    if (partes[2].trimmed().size() != 4) {
        FijaMensaje(TextoMensajeEnvio(108));
        return true;
    }
    const int anio = int(ValorMonto(partes[2]));
    // Tested while the values are still doubles: a long run of digits may not fit an int, and
    // converting it would be undefined.
    if (diaLeido < 1 || diaLeido > 32767 || mesLeido < 1 || mesLeido > 32767) {
        FijaMensaje(TextoMensajeEnvio(109));
        return true;
    }
    const int dia = int(diaLeido), mes = int(mesLeido);
    // DiaInvalidoMes has already stored the text, so nothing is added here.
    if (DiaInvalidoMes(dia, mes, anio)) return true;
    // Day and month are padded to two digits and the separator becomes "/": "5-3-2024" comes out
    // as "05/03/2024".
    salida = QStringLiteral("%1/%2/%3")
                 .arg(dia, 2, 10, QLatin1Char('0'))
                 .arg(mes, 2, 10, QLatin1Char('0'))
                 .arg(anio);
    return false;
}

void shell::reiniciarMensajesError() {
    delete glmsg32::dialogoAbierto().data();
    gOrigenError.clear();
    // A number left over from an earlier error would make MuestraMensajeError replace the next
    // description with its standard text.
    gNumeroError = 0;
    gDescripcionError.clear();
    gDetalleError.clear();
    gSistemaError.clear();
    gFechaError.clear();
    gUsuarioError.clear();
    gMensajeErrorAbierto = false;
}
