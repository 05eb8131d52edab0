/*
 * Opens and copies the certificates databases, and gives transfers a guarded transaction and
 * message boxes to work with. Two connections share one manager: the destination, which is copied
 * from the blank file when missing and then has its settings loaded and its schema updated, and an
 * issuer's file, which is opened under a separate name for reading. Both opens turn the manager's
 * error number into a message for the user and leave their global pointer null on failure. Callers
 * must therefore look at the result before using gConexionCert or gConexionCertLectura.
 */
#include "transfer/certificates/ApiCERDbc.h"

#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "transfer/certificates/ApiCEREsquema.h"
#include "transfer/certificates/ApiCERNumeracion.h"
#include "transfer/certificates/EmpresasCert.h"

namespace transfer {


// The static is built on the first call and lasts until the program ends, so both opens work on
// the same set of named connections.
platform::connections::GestorConexiones& gGestorCert() {
    static platform::connections::GestorConexiones gestor;
    return gestor;
}

QString gRutaBaseCert;
platform::connections::ConexionDatos* gConexionCert = nullptr;
platform::connections::ConexionDatos* gConexionCertLectura = nullptr;
ParametrosCert gParametrosCert;

QString rutaBaseCertificados(const QString& carpetaRut) {
    return platform::files::programFolder() + QStringLiteral("\\..\\RUTS\\") + carpetaRut +
           QStringLiteral("\\CerA2022.mdb");
}

// cn_ is declared before t_ in the class, so it is already bound when t_ is built from it;
// swapping the two members would break this. A transaction that did not begin raises here, before
// the caller has written anything.
TransaccionCert::TransaccionCert(platform::connections::ConexionDatos& cn) : cn_(cn.conexion()), t_(cn_) {
    if (!t_.abierta()) throw platform::basic::RuntimeError(cn_.errorNumber(), cn_.errorDescription());
}

// The raised number is never 0: when the connection reports 0 for a failed commit, -1 is used. The
// transaction's own commit text is preferred, and the connection's description fills in when that
// text is empty.
void TransaccionCert::commit() {
    if (!t_.commit())
        throw platform::basic::RuntimeError(
            cn_.errorNumber() != 0 ? cn_.errorNumber() : -1,
            t_.errorCommit().isEmpty() ? cn_.errorDescription() : t_.errorCommit());
}

void MsgErrorCert(const QString& texto) {
    platform::Beep();
    platform::MsgBox(texto, platform::vbCritical | platform::vbOKOnly);
}

// The caller's button flags are combined with the icon flag, and the button pressed comes back as
// the result.
int MsgInfoCert(const QString& texto, int botones) {
    return platform::MsgBox(texto, platform::vbInformation | botones);
}

int MsgAvisoCert(const QString& texto, int botones) {
    platform::Beep();
    return platform::MsgBox(texto, platform::vbExclamation | botones);
}

// The path is built by plain joining, so a folder without its final separator would give a wrong
// file name. A missing blank file returns false before any copy is tried.
bool CopiarBaseCertificados(const QString& carpeta) {
    const QString blanca = platform::files::programFolder() + QStringLiteral("\\..\\New\\CerA2022.mdb");
    if (!platform::files::fileExists(blanca)) return false;
    return platform::files::copyFile(blanca, carpeta + QStringLiteral("CerA2022.mdb"), true);
}

namespace apicerdbc_detail {

const QString kEnUso = QStringLiteral("El contribuyente está siendo utilizado por otro usuario");
const QString kIncompatible = QStringLiteral("La Base de Datos es incompatible con el producto");
const QString kCorrupta = QStringLiteral(
    "La base de datos se encuentra corrupta por lo que usted no tendrá acceso a los datos hasta que sea "
    "reparada. ¿Desea reparar la base de datos inmediatamente?");
const QString kGrave =
    QStringLiteral("Se ha producido un grave error. Reinicie su equipo y ejecute nuevamente la aplicación");

}  // namespace apicerdbc_detail

// Neither the settings nor ActualizarBaseCertificados are touched here, so gParametrosCert still
// describes the destination, and an issuer's file may lack columns that the update adds.
int AbrirBaseCertificadosRut(const QString& rut) {
    using namespace apicerdbc_detail;
    // Only the first eight characters name the folder: if FormatearRut gives "123456785", the
    // folder is "12345678".
    const QString ruta = rutaBaseCertificados(FormatearRut(rut).left(8));
    if (!platform::files::fileExists(ruta)) return 2;
    double err = 0;
    QString texto;
    // The same connection name serves each issuer in turn, so the previous one is closed before
    // the next is opened. Clearing the pointer as well keeps a failed open from leaving the last
    // issuer's connection in use.
    gGestorCert().CerrarConexion(nombreConexionCertLectura(), err, texto);
    gConexionCertLectura = nullptr;
    gGestorCert().AbrirConexion(ruta, nombreConexionCertLectura(), err, texto, 0);
    switch (int(err)) {
        case 0:
            gConexionCertLectura = gGestorCert().ObtenerConexion(nombreConexionCertLectura());
            return gConexionCertLectura ? 0 : -1;
        case platform::connections::kErrApertura:
        case platform::connections::kErrBaseEnUso:
            MsgErrorCert(kEnUso);
            return -1;
        case platform::connections::kErrNoEsBaseDatos:
            MsgErrorCert(kIncompatible);
            return -1;
        case platform::connections::kErrBaseDanada:
            MsgAvisoCert(kCorrupta, platform::vbYesNo);
            return -1;
        case platform::connections::kErrRutaNoEncontrada:
            // The folder went between the look and the open: nothing to read.
            return 2;
        default:
            platform::MsgBox(kGrave);
            return -1;
    }
}

}  // namespace transfer

namespace transfer {

bool AbrirBaseCertificados() {
    using namespace apicerdbc_detail;
    // The path is set before the open because the copy and the open both need it; each failing
    // exit below clears it again, so a path that stays set means an open destination.
    gRutaBaseCert = gCarpetaContribuyente + QStringLiteral("CerA2022.mdb");
    bool creado = false;
    if (!platform::files::fileExists(gRutaBaseCert)) {
        if (!CopiarBaseCertificados(gCarpetaContribuyente)) {
            platform::MsgBox(QStringLiteral("No fué posible copiar la base de datos de Certificados al RUT actual.\n\n"
                                            "Reinstale nuevamente certificados e intente nuevamente utilizar el "
                                            "contribuyente actual"),
                             platform::vbCritical);
            gRutaBaseCert.clear();
            return false;
        }
        creado = true;
    }
    // The destination is opened from its own path: the name never reaches another taxpayer's file.
    double err = 0;
    QString texto;
    gConexionCert = nullptr;
    gGestorCert().AbrirConexion(gRutaBaseCert, nombreConexionCert(), err, texto, 0);
    // The switch only picks the message. Success is decided after it, by the error being 0 and the
    // manager returning a connection.
    switch (int(err)) {
        case 0:
            break;
        case platform::connections::kErrApertura:
        case platform::connections::kErrBaseEnUso:
            MsgErrorCert(kEnUso);
            break;
        case platform::connections::kErrNoEsBaseDatos:
            MsgErrorCert(kIncompatible);
            break;
        case platform::connections::kErrBaseDanada:
            MsgAvisoCert(kCorrupta, platform::vbOKCancel);
            break;
        case platform::connections::kErrRutaNoEncontrada:
            MsgErrorCert(QStringLiteral("No se ha encontrado la ruta para el contribuyente actual.\n\n"
                                        "Salga de certificados y ejecute nuevamente el administrador, chequee que "
                                        "los datos para el contribuyente actual están correctos y ejecute "
                                        "nuevamente certificados."));
            break;
        default:
            platform::MsgBox(kGrave);
            break;
    }
    gConexionCert = err == 0 ? gGestorCert().ObtenerConexion(nombreConexionCert()) : nullptr;
    if (!gConexionCert) {
        gRutaBaseCert.clear();
        return false;
    }
    // Only a file copied just now gets this default, so an existing taxpayer's answer is not
    // overwritten. It is written before the settings are read, so RENTA is loaded below with the
    // value just stored.
    if (creado) {
        QString descripcion = QStringLiteral("Indica que NO ha declarado Rentas Accesorias");
        GrabarParametroCert(*gConexionCert, QStringLiteral("RENTA"), QStringLiteral("No"), descripcion);
    }
    // An empty setting takes the default given, while text that is no number becomes 0 through
    // toInt. For DATOS, "" gives 1, " 2 " gives 2 and "x" gives 0.
    auto entero = [](const QString& nombre, int vacio) {
        const QString v = LeerParametroCert(*gConexionCert, nombre);
        return v.isEmpty() ? vacio : v.trimmed().toInt();
    };
    gParametrosCert.CERTIFICADO = entero(QStringLiteral("CERTIFICADO"), 0);
    gParametrosCert.DATOS = entero(QStringLiteral("DATOS"), 1);
    gParametrosCert.ORDEN = entero(QStringLiteral("ORDEN"), 0);
    gParametrosCert.MES = entero(QStringLiteral("MES"), 0);
    gParametrosCert.RUT = LeerParametroCert(*gConexionCert, QStringLiteral("RUT"));
    QString formateado;
    // A stored RUT that does not validate is dropped from memory only; the file keeps it.
    if (!ValidarRutCert(gParametrosCert.RUT, formateado)) gParametrosCert.RUT.clear();
    gParametrosCert.RENTA = LeerParametroCert(*gConexionCert, QStringLiteral("RENTA"));
    ActualizarBaseCertificados(*gConexionCert);
    gParametrosCert.MES = 0;
    return true;
}

}  // namespace transfer
