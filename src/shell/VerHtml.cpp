/*
 * Finds and opens the HTML copy of the return for the open taxpayer and tax year. The folder and
 * the file name are both built from the globals gRutContribFijo and gAnioComercial, so these must
 * be set before either entry point runs. The folder is searched for a copy of the year first, and
 * only then is the path of RutaHtmlF22 handed to the desktop.
 */
#include "shell/VerHtml.h"

#include <QDir>

#include "common/GLQN32.h"
#include "parameters/ActualizacionParametros.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "shell/frmDownFile.h"
#include "store/GlobalF22.h"

namespace shell::verhtml {
// The search in menhtml_Click counts characters from the start of the name, so its positions hold
// only while this part is eight long.
QString rut8() { return AlternarFormatoRut(gRutContribFijo).left(8); }
QString anio() { return QString::number(gAnioComercial + 1); }
QString carpeta() {
    return platform::files::programFolder() + QStringLiteral("\\..\\Ruts\\") + rut8() +
           QStringLiteral("\\F22_HTML");
}
}  // namespace shell::verhtml

QString RutaHtmlF22() {
    namespace d = shell::verhtml;
    return platform::files::programFolder() + QStringLiteral("\\") + QStringLiteral("..\\Ruts") +
           QStringLiteral("\\") + d::rut8() + QStringLiteral("\\F22_HTML\\") + d::rut8() +
           QStringLiteral(".F22.") + d::anio() + QStringLiteral(".htm");
}

void menhtml_Click() {
    namespace d = shell::verhtml;
    QString navegador;
    BuscaNavegador(navegador);
    const QString anio = d::anio();
    bool encontrado = false;
    const QDir carpeta(platform::files::nativePath(d::carpeta()));
    for (const QString& entrada : carpeta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString n = entrada.trimmed();
        // With eight characters and a dot in front, "F22" sits at 9 to 11 and the year at 13 to
        // 16: income year 2021 looks for "2022". Shorter names give empty pieces and don't match.
        if (n.mid(9, 3) == QLatin1String("F22") && n.mid(13, 4) == anio) {
            encontrado = true;
            break;
        }
    }
    if (encontrado) {
        if (!platform::services().openDocument(RutaHtmlF22())) {
            platform::Beep();
            platform::MsgBox(
                QStringLiteral("El Form 22 en formato HTML, no se ha podido abrir con el browser asociado."),
                platform::vbExclamation, gTituloMensaje);
        }
    } else {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Usted no ha generado el archivo HTML del Form 22 para el año tributario ") +
                anio + QStringLiteral(".") + QStringLiteral("\n") +
                QStringLiteral("Utilice la opción 'Impresión de Formularios y Generación en Formato "
                               "HTML...' o 'Proceso de Envío de Archivos', para realizar el proceso de "
                               "generación."),
            platform::vbExclamation, gTituloMensaje);
    }
}
