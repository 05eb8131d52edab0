#include "filing/ValidacionesEnvio.h"

#include <cmath>
#include <iterator>

#include "admin/CargaDatosContribuyente.h"
#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "engine/AccesoMotor.h"
#include "filing/ArchivoUpload.h"
#include "engine/InicializaGlobalesF22.h"
#include "engine/ReglasCruzadas.h"
#include "engine/ReglasDeclaracion.h"
#include "engine/ReglasValidacion.h"
#include "platform/basic/Basic.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "store/Mensajes.h"

namespace validaciones_envio_detail {

std::function<void()> recarga;

void recargarContribuyente() {
    if (recarga)
        recarga();
    else
        CargaDatosContribuyente();
}

// A failing step with beep and the exclamation icon.
bool falla(const QString& texto) {
    platform::Beep();
    platform::MsgBox(texto, platform::vbExclamation);
    return false;
}

// A check that reads the return: a statement that fails is named in a critical box and stops it.
template <class F>
bool protegido(F&& cuerpo) {
    try {
        return cuerpo();
    } catch (const engine::ErrorMotor& e) {
        platform::MsgBox(e.descripcion(), platform::vbCritical);
        return false;
    }
}

bool entre(double valor, double desde, double hasta) { return valor >= desde && valor <= hasta; }

bool pruebaEmpresa() {
    if (gApellidoPaterno.isEmpty())
        return falla(
            QStringLiteral("ERROR : Falta ingresar Razón Social del Contribuyente en el anverso del "
                           "Formulario 22 (Código 01)."));
    return true;
}

bool ramaEmpresa(qint64 representante) {
    if (gApellidoPaterno.isEmpty())
        return falla(
            QStringLiteral("ERROR : Falta ingresar información del contribuyente en el anverso del "
                           "Formulario 22 (Código 01)."));
    if (!gApellidoMaterno.isEmpty() || !gNombres.isEmpty())
        return falla(
            QStringLiteral("ERROR : Cuando es un RUT de Empresa, no se puede ingresar información en "
                           "el Código 02 (Apellido Materno) y en Código 05 (Nombres)."));
    // Names of blanks or invisible marks alone (a zero-width space) show no name on the return.
    if (!platform::basic::hasVisibleCharacter(gNombreRepresentante) &&
        !platform::basic::hasVisibleCharacter(gPaternoRepresentante) &&
        !platform::basic::hasVisibleCharacter(gMaternoRepresentante))
        return falla(
            QStringLiteral("ERROR : Falta ingresar información del contribuyente en el reverso del "
                           "Formulario 22 (Nombre del Representante Legal)."));
    if (gRutRepresentante.isEmpty())
        return falla(
            QStringLiteral("ERROR : Falta ingresar información del contribuyente en el reverso del "
                           "Formulario 22 (Código 903)."));
    // A RUT typed without a dash reads -1 and passes.
    if (entre(double(representante), 47000000, 47999999) || representante >= 50000000)
        return falla(
            QStringLiteral("ERROR : RUT del Representante Legal debe ser menor que 50.000.000 ó estar "
                           "en el rango 48.000.000  <=  [903] <=  49.999.999 (Código 903)."));
    return true;
}

bool ramaPersona() {
    // An estate ("Sucesión ...") carries only the paternal surname.
    const bool sucesion = gApellidoPaterno.size() >= 3 &&
                          gApellidoPaterno.left(3).toUpper() == QLatin1String("SUC") &&
                          gApellidoMaterno.isEmpty() && gNombres.isEmpty();
    if (sucesion) return true;
    if (gApellidoPaterno.isEmpty() && gApellidoMaterno.isEmpty())
        return falla(
            QStringLiteral("ERROR : Falta ingresar información del contribuyente en el anverso del "
                           "Formulario 22 (Código 01 ó Código 02)."));
    if (gNombres.isEmpty())
        return falla(
            QStringLiteral("ERROR : Falta ingresar información del contribuyente en el anverso del "
                           "Formulario 22 (Código 05)."));
    return true;
}

const filing::ReglaEnvio kReglas[] = {
    {"ValidaCod68", ValidaCod68, nullptr},
    {"val_Cod824y825", val_Cod824y825, nullptr},
    {"val_D7", val_D7, "No es posible generar el archivo. corrija el error y genere nuevamente.(val_D7)"},
    {"val_D121", val_D121,
     "No es posible generar el archivo. corrija el error y genere nuevamente.(val_D121)"},
    {"val_D145", val_D145,
     "No es posible generar el archivo. corrija el error y genere nuevamente.(val_D145)"},
    {"val_RoyaltyMinero", val_RoyaltyMinero, nullptr},
    {"val_CredEducacion", val_CredEducacion, nullptr},
    {"val_D79", val_D79, nullptr},
    {"val_E39", val_E39, nullptr},
    {"val_E1", val_E1, "No es posible generar el archivo. corrija el error y genere nuevamente.Val. E1"},
    {"val_C43", val_C43, nullptr},
    {"val_C44", val_C44, nullptr},
    {"val_C45", val_C45, nullptr},
    {"val_C46", val_C46, nullptr},
    {"val_C49", val_C49, nullptr},
    {"val_A11", val_A11, "No es posible generar el archivo. corrija el error y genere nuevamente(Val. A11)."},
    {"val_Cod829", val_Cod829, nullptr},
    {"val_C91", val_C91, nullptr},
    {"val_Cod828a830", val_Cod828a830, nullptr},
};

const char* const kTextoDetencion = "No es posible generar el archivo. corrija el error y genere nuevamente.";

}  // namespace validaciones_envio_detail

bool val_D121() {
    using engine::codigo;
    double renta = 0;
    for (double c :
         {104.0, 105.0, 106.0, 108.0, 955.0, 1632.0, 110.0, 155.0, 152.0, 1032.0, 1104.0, 161.0, 749.0})
        renta += codigo(c);
    for (double c : {764.0, 169.0, 111.0, 751.0, 766.0}) renta -= codigo(c);
    const double limite = 30 * gValorUta;
    if (limite > renta && codigo(1774) > 0) {
        platform::MsgBox(
            QStringLiteral("Su Renta Imponible es menor a 30 UTA, por lo que no queda afecto a tributación "
                           "del retiro único y "
                           "extraordinario de fondos previsionales, establecidos en la Ley N° 21.295"));
        return false;
    }
    return true;
}

bool val_D145() {
    using engine::codigo;
    const double suma = codigo(1823) + codigo(1824) + codigo(1825) + codigo(1826);
    if (suma > 0 && codigo(616) == 0) {
        platform::MsgBox(
            QStringLiteral("Debe seleccionar el código 616 'Asociación o cuentas en participación' por haber "
                           "ingresado datos de este tipo en el recuadro 6."));
        return false;
    }
    return true;
}

bool ValidaAntesDeGenerar() {
    namespace d = validaciones_envio_detail;
    return d::protegido([] {
        using engine::codigo;
        d::recargarContribuyente();
        const double c305 = codigo(305);
        if (c305 > 0 && !(codigo(90) >= c305 && codigo(91) >= c305))
            return d::falla(QStringLiteral(
                "El Impuesto Adeudado y el Total a Pagar (código 91) deben ser mayor o igual al "
                "Resultado Liquidación Anual Impuesto Renta (código 305)"));
        if (std::abs(codigo(225)) != 0 && codigo(229) != 0) {
            platform::Beep();
            platform::MsgBox(
                QStringLiteral("ERROR : No puede presentar información simultáneamente en los códigos "
                               "225 y 229 del reverso del Formulario 22."));
            return false;
        }
        if (!platform::basic::IsNumeric(gCodActividad)) {
            platform::MsgBox(QStringLiteral(
                "Debe seleccionar el Código de Actividad para el contribuyente antes de generar."));
            return false;
        }
        QString formateado;
        if (!gRutRepresentante.trimmed().isEmpty() && !ValidarRut(gRutRepresentante, formateado))
            return d::falla(QStringLiteral("El RUT del Representante Legal es inválido."));
        if (gIdActividad == 0)
            return d::falla(QStringLiteral("Sección Datos del Contribuyente") + QStringLiteral("\n") +
                            QStringLiteral("Falta ingresar el Código de Actividad Económica"));
        if (gEstadoActividad == 0)
            return d::falla(QStringLiteral("El código de la actividad económica ingresado es inválido."));
        if (gIdComuna == 0)
            return d::falla(gIdRegion < 1 || gIdRegion > 15
                                ? QStringLiteral("Debe seleccionar una Región y una Comuna.")
                                : QStringLiteral("Debe seleccionar una Comuna."));
        // The refund's deposit as the return stores it: no bank is "<Ninguno>", no account "0".
        bool leidos = true;
        const auto bancario = [&leidos](const QString& clave) {
            bool ok = false;
            const QString t = filing::TextoBancario(clave, &ok).trimmed();
            leidos = leidos && ok;
            return t;
        };
        QString banco = bancario(QStringLiteral("301"));
        if (banco == QLatin1String("<Ninguno>")) banco.clear();
        const QString cuenta = bancario(QStringLiteral("306"));
        const QString tipoCuenta = bancario(QStringLiteral("TipoCuenta"));
        if (!leidos) {
            platform::MsgBox(QStringLiteral("No se pudieron leer los datos bancarios del contribuyente."),
                             platform::vbCritical);
            return false;
        }
        if (!filing::ValidaDatosBancarios(c305, banco, cuenta, tipoCuenta)) return false;
        const qint64 representante = RutANumero(gRutRepresentante);
        const double numero = ValorMonto(gRutCarpeta);
        const bool persona = gTributaComoPersona != 0 &&
                             !d::entre(double(representante), 47000000, 47999999) &&
                             !d::entre(numero, 59000000, 59999999);
        if (!(persona ? d::ramaPersona() : d::ramaEmpresa(representante))) return false;
        if (gCalle.isEmpty())
            return d::falla(
                QStringLiteral("ERROR : Falta completar la Dirección del contribuyente en el reverso "
                               "del Formulario 22 (Código 06)."));
        if (gGiro.isEmpty())
            return d::falla(
                QStringLiteral("ERROR : Falta ingresar el Giro del contribuyente en el reverso del "
                               "Formulario 22 (Código 13)."));
        if (gIdRegion == 0)
            return d::falla(
                QStringLiteral("ERROR : Falta ingresar la Región del contribuyente en el reverso del "
                               "Formulario 22 (Código 53)."));
        return true;
    });
}

bool ValidaNombresContribuyente() {
    namespace d = validaciones_envio_detail;
    d::recargarContribuyente();
    if (gTributaComoPersona == 0) return d::pruebaEmpresa();
    const double numero = ValorMonto(gRutCarpeta);
    if (d::entre(numero, 59000000, 59999999)) return true;
    if (numero >= 50000000 && gImpuestoAdicional) return d::pruebaEmpresa();
    bool resultado = true;
    // Every missing name is reported, in this order.
    const std::pair<const QString*, const char*> nombres[] = {
        {&gApellidoPaterno,
         "ERROR : Falta ingresar Apellido Paterno en el anverso del Formulario 22 (Código 01)."},
        {&gApellidoMaterno,
         "ERROR : Falta ingresar Apellido Materno en el anverso del Formulario 22 (Código 02)."},
        {&gNombres,
         "ERROR : Falta ingresar Nombres del contribuyente en el anverso del Formulario 22 (Código 05)."},
    };
    for (const auto& [valor, texto] : nombres)
        if (valor->isEmpty()) resultado = d::falla(QString::fromUtf8(texto));
    return resultado;
}

namespace filing {

bool ValidaDatosBancarios(double c305, const QString& banco, const QString& cuenta, const QString& tipoCuenta) {
    namespace d = validaciones_envio_detail;
    const QString nombre = banco.trimmed().toUpper();
    if (!nombre.isEmpty()) {
        if (c305 > 0)
            return d::falla(QStringLiteral(
                "Usted NO está solicitando devolución y tiene indicada una Institución Bancaria. Seleccione '< "
                "Ninguna >' dentro de la lista que se le ofrece en el Código 301 de la Sección Resumen."));
        bool conocido = false;
        for (int i = 0; i < kBancosUsados; ++i)
            if (gNombresBancos[size_t(i)].trimmed().toUpper() == nombre) conocido = true;
        if (!conocido) return d::falla(QStringLiteral("El nombre del banco ingresado es inválido."));
        if (cuenta.trimmed().isEmpty())
            return d::falla(
                QStringLiteral("Debe ingresar el número de la Cuenta Corriente para el banco seleccionado."));
    }
    if ((!nombre.isEmpty() || !cuenta.trimmed().isEmpty()) && tipoCuenta.trimmed().isEmpty()) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("Al especificar una Institución Bancaria, debe adicionalmente especificar el "
                           "tipo de cuenta en el que solicita el depósito."));
        return false;
    }
    return true;
}

const ReglaEnvio* reglasEnvio(int* cuantas) {
    namespace d = validaciones_envio_detail;
    if (cuantas) *cuantas = int(std::size(d::kReglas));
    return d::kReglas;
}

bool ValidaCadenaEnvio() {
    namespace d = validaciones_envio_detail;
    for (const ReglaEnvio& r : d::kReglas) {
        if (d::protegido(r.regla)) continue;
        platform::MsgBox(QString::fromUtf8(r.textoDetencion ? r.textoDetencion : d::kTextoDetencion),
                         platform::vbExclamation);
        return false;
    }
    return true;
}

void setRecargaContribuyente(std::function<void()> recarga) {
    validaciones_envio_detail::recarga = std::move(recarga);
}

}  // namespace filing
