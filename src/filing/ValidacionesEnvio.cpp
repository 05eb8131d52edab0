/*
 * Checks a return before its upload file is written: the taxpayer's identification, the bank
 * details of a refund and the chain of declaration rules. The functions that return findings leave
 * the showing to their callers; the ones that answer true or false mostly hand those findings to
 * engine::dice. The identification checks reload the taxpayer first and then read the shared
 * globals together with the figures from engine::codigo. The chain is a table walked in two ways,
 * once to collect everything for the review and once to stop at the first failure.
 */
#include "filing/ValidacionesEnvio.h"

#include <cmath>
#include <iterator>
#include <optional>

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

// Shared by ValidaNombresContribuyente and HallazgosIdentificacion. While it is empty,
// CargaDatosContribuyente does the reload.
std::function<void()> recarga;

void recargarContribuyente() {
    if (recarga)
        recarga();
    else
        CargaDatosContribuyente();
}

// A failing step with beep and the exclamation icon.
bool falla(const QString& texto) {
    // The answer is false in every case, so a caller can return it directly or assign it to its
    // running result.
    platform::Beep();
    platform::MsgBox(texto, platform::vbExclamation);
    return false;
}

// A check that reads the return: a statement that fails is named in a critical box and stops it.
template <class F>
bool protegido(F&& cuerpo) {
    // A read that fails thus counts as a check that fails, and the caller does not go on.
    // Exceptions not derived from engine::ErrorMotor still reach the caller.
    try {
        return cuerpo();
    } catch (const engine::ErrorMotor& e) {
        platform::MsgBox(e.descripcion(), platform::vbCritical);
        return false;
    }
}

// Both ends belong to the range: with 47000000 and 47999999 as limits, each of those two numbers
// is inside.
bool entre(double valor, double desde, double hasta) { return valor >= desde && valor <= hasta; }

// Where the identification is mended: the taxpayer's data are kept in the administration database.
QString enDatos(const QString& campo) {
    return QStringLiteral("Sección Datos del Contribuyente (\"Actualizar\" abre la consola de administración): ") +
           campo;
}
const QString kEnResumen = QStringLiteral("Sección Resumen / L88-L96");
const QString kEnBanco =
    QStringLiteral("Sección Resumen / L88-L96: códigos 301 (banco), 306 (cuenta) y el tipo de cuenta");

// A text datum as a finding shows it: "[13] \"ASESORÍAS\"", "[13] (en blanco)".
QString dato(int codigo, const QString& valor) {
    // Codes are padded to two digits, so 8 shows as [08] and 903 stays [903]. The value is
    // inserted last, so a percent marker typed inside it is left as it is.
    return QStringLiteral("[%1] %2").arg(codigo, 2, 10, QLatin1Char('0')).arg(
        valor.trimmed().isEmpty() ? QStringLiteral("(en blanco)") : u'"' + valor + u'"');
}

// An identification finding: an error said in a box of the style given, with a beep or without.
engine::Hallazgo error(std::vector<int> codigos, const QString& cifras, const QString& texto, int estilo, bool pitido,
                       const QString& enmienda) {
    return engine::hallazgoEnvio(std::move(codigos), cifras, texto, estilo, pitido, enmienda);
}
// The most frequent kind: beep and exclamation.
engine::Hallazgo aviso(std::vector<int> codigos, const QString& cifras, const QString& texto, const QString& enmienda) {
    return error(std::move(codigos), cifras, texto, platform::vbExclamation, true, enmienda);
}

QString nombres() {
    return dato(1, gApellidoPaterno) + QStringLiteral(", ") + dato(2, gApellidoMaterno) + QStringLiteral(", ") +
           dato(5, gNombres);
}

// Serves the two company routes of ValidaNombresContribuyente and looks at code 01 alone;
// ramaEmpresa also examines codes 02 and 05 and the representative.
bool pruebaEmpresa() {
    if (gApellidoPaterno.isEmpty())
        return falla(
            QStringLiteral("ERROR : Falta ingresar Razón Social del Contribuyente en el anverso del "
                           "Formulario 22 (Código 01)."));
    return true;
}

// Returns at the first failure, so a company gets at most one finding from here: its name, then
// names only a person has, then the representative's name, RUT and range. The RUT arrives already
// converted to a number, while the text global is still used for the blank test and the message.
std::optional<engine::Hallazgo> ramaEmpresa(qint64 representante) {
    if (gApellidoPaterno.isEmpty())
        return aviso({1}, dato(1, gApellidoPaterno),
                     QStringLiteral("ERROR : Falta ingresar información del contribuyente en el anverso del "
                                    "Formulario 22 (Código 01)."),
                     enDatos(QStringLiteral("Razón Social (código 01)")));
    if (!gApellidoMaterno.isEmpty() || !gNombres.isEmpty())
        return aviso({1, 2, 5}, nombres(),
                     QStringLiteral("ERROR : Cuando es un RUT de Empresa, no se puede ingresar información en "
                                    "el Código 02 (Apellido Materno) y en Código 05 (Nombres)."),
                     enDatos(QStringLiteral("Apellido Materno y Nombres (códigos 02 y 05), en blanco para una "
                                            "empresa; o el RUT y el tipo de contribuyente")));
    const QString enRepresentante = enDatos(QStringLiteral("Representante Legal (código 903)"));
    // Names of blanks or invisible marks alone (a zero-width space) show no name on the return.
    if (!platform::basic::hasVisibleCharacter(gNombreRepresentante) &&
        !platform::basic::hasVisibleCharacter(gPaternoRepresentante) &&
        !platform::basic::hasVisibleCharacter(gMaternoRepresentante))
        return aviso({903}, dato(903, gRutRepresentante),
                     QStringLiteral("ERROR : Falta ingresar información del contribuyente en el reverso del "
                                    "Formulario 22 (Nombre del Representante Legal)."),
                     enRepresentante);
    if (gRutRepresentante.isEmpty())
        return aviso({903}, dato(903, gRutRepresentante),
                     QStringLiteral("ERROR : Falta ingresar información del contribuyente en el reverso del "
                                    "Formulario 22 (Código 903)."),
                     enRepresentante);
    // A RUT typed without a dash reads -1 and passes.
    if (entre(double(representante), 47000000, 47999999) || representante >= 50000000)
        return aviso({903}, dato(903, gRutRepresentante),
                     QStringLiteral("ERROR : RUT del Representante Legal debe ser menor que 50.000.000 ó estar "
                                    "en el rango 48.000.000  <=  [903] <=  49.999.999 (Código 903)."),
                     enRepresentante);
    return std::nullopt;
}

std::optional<engine::Hallazgo> ramaPersona() {
    // An estate ("Sucesión ...") carries only the paternal surname.
    const bool sucesion = gApellidoPaterno.size() >= 3 &&
                          gApellidoPaterno.left(3).toUpper() == QLatin1String("SUC") &&
                          gApellidoMaterno.isEmpty() && gNombres.isEmpty();
    // With codes 02 and 05 blank, "Sucesión Soto" and "SUCESIÓN SOTO" both end here, because the
    // first three letters are upper-cased before the comparison. With a given name filled in, the
    // same surname goes through the ordinary checks below.
    if (sucesion) return std::nullopt;
    // One surname is enough here: the finding needs both to be blank. ValidaNombresContribuyente
    // is stricter and asks for each of them.
    if (gApellidoPaterno.isEmpty() && gApellidoMaterno.isEmpty())
        return aviso({1, 2}, dato(1, gApellidoPaterno) + QStringLiteral(", ") + dato(2, gApellidoMaterno),
                     QStringLiteral("ERROR : Falta ingresar información del contribuyente en el anverso del "
                                    "Formulario 22 (Código 01 ó Código 02)."),
                     enDatos(QStringLiteral("Apellido Paterno y Apellido Materno (códigos 01 y 02)")));
    if (gNombres.isEmpty())
        return aviso({5}, dato(5, gNombres),
                     QStringLiteral("ERROR : Falta ingresar información del contribuyente en el anverso del "
                                    "Formulario 22 (Código 05)."),
                     enDatos(QStringLiteral("Nombres (código 05)")));
    return std::nullopt;
}

// The row order is the order in which the rules run and in which their findings are listed. The
// last field is the closing text shown when the rule stops the chain; nullptr selects
// kTextoDetencion. A rule added here enters both the review and the chain, with no other list in
// this code to update.
const filing::ReglaEnvio kReglas[] = {
    {"ValidaCod68", hallazgosCod68, nullptr},
    {"val_Cod824y825", hallazgosCod824y825, nullptr},
    {"val_D7", hallazgosD7, "No es posible generar el archivo. corrija el error y genere nuevamente.(val_D7)"},
    {"val_D121", hallazgosD121,
     "No es posible generar el archivo. corrija el error y genere nuevamente.(val_D121)"},
    {"val_D145", hallazgosD145,
     "No es posible generar el archivo. corrija el error y genere nuevamente.(val_D145)"},
    {"val_RoyaltyMinero", hallazgosRoyaltyMinero, nullptr},
    {"val_CredEducacion", hallazgosCredEducacion, nullptr},
    {"val_D79", hallazgosD79, nullptr},
    {"val_E39", hallazgosE39, nullptr},
    {"val_E1", hallazgosE1, "No es posible generar el archivo. corrija el error y genere nuevamente.Val. E1"},
    {"val_C43", hallazgosC43, nullptr},
    {"val_C44", hallazgosC44, nullptr},
    {"val_C45", hallazgosC45, nullptr},
    {"val_C46", hallazgosC46, nullptr},
    {"val_C49", hallazgosC49, nullptr},
    {"val_A11", hallazgosA11, "No es posible generar el archivo. corrija el error y genere nuevamente(Val. A11)."},
    {"val_Cod829", hallazgosCod829, nullptr},
    {"val_C91", hallazgosC91, nullptr},
    {"val_Cod828a830", hallazgosCod828a830, nullptr},
};

const char* const kTextoDetencion = "No es posible generar el archivo. corrija el error y genere nuevamente.";

}  // namespace validaciones_envio_detail

// Reports code 1774 when the taxable income stays under 30 UTA. The income is computed here from
// the stored codes: the first list adds, the second subtracts.
std::vector<engine::Hallazgo> hallazgosD121() {
    using engine::codigo;
    double renta = 0;
    for (double c :
         {104.0, 105.0, 106.0, 108.0, 955.0, 1632.0, 110.0, 155.0, 152.0, 1032.0, 1104.0, 161.0, 749.0})
        renta += codigo(c);
    for (double c : {764.0, 169.0, 111.0, 751.0, 766.0}) renta -= codigo(c);
    const double limite = 30 * gValorUta;
    // The comparison is strict. With a UTA of 800000 the limit is 24000000: an income of 20000000
    // with a positive 1774 gives a finding, an income of exactly 24000000 gives none. Rounding
    // happens only in the message, not in this test.
    if (!(limite > renta && codigo(1774) > 0)) return {};
    return {engine::hallazgoEnvio(
        {1774}, engine::cifrasGuardadas({1774}) + QStringLiteral(", renta imponible %1, 30 UTA %2")
                                                     .arg(qRound64(renta))
                                                     .arg(qRound64(limite)),
        QStringLiteral("Su Renta Imponible es menor a 30 UTA, por lo que no queda afecto a tributación "
                       "del retiro único y "
                       "extraordinario de fondos previsionales, establecidos en la Ley N° 21.295"),
        platform::vbOKOnly, false,
        QStringLiteral("Sección Rentas Afectas / L1-L14, retiro de fondos previsionales (código 1774)"))};
}

// The chain does not pass through here: its table holds hallazgosD121 itself and ValidaCadenaEnvio
// calls engine::dice on the result. A change to the rule therefore belongs in hallazgosD121, where
// both routes pick it up.
bool val_D121() { return engine::dice(hallazgosD121()); }

// A positive total in codes 1823 to 1826 requires code 616 to be marked. With 1823 at 500000, the
// other three at 0 and 616 at 0, the total is 500000 and the finding is returned; any value other
// than 0 in 616 clears it. With the four codes at 0 the rule says nothing, whatever 616 holds.
std::vector<engine::Hallazgo> hallazgosD145() {
    using engine::codigo;
    const double suma = codigo(1823) + codigo(1824) + codigo(1825) + codigo(1826);
    if (!(suma > 0 && codigo(616) == 0)) return {};
    return {engine::hallazgoEnvio(
        {1823, 1824, 1825, 1826, 616}, engine::cifrasGuardadas({1823, 1824, 1825, 1826, 616}),
        QStringLiteral("Debe seleccionar el código 616 'Asociación o cuentas en participación' por haber "
                       "ingresado datos de este tipo en el recuadro 6."),
        platform::vbOKOnly, false,
        QStringLiteral("La marca Asoc. Cta. en Participación (código 616) de la sección Recuadro 4 y Franquicias "
                       "Trib., o el Recuadro 6 (códigos 1823 a 1826)"))};
}

bool val_D145() { return engine::dice(hallazgosD145()); }

bool ValidaAntesDeGenerar() {
    namespace d = validaciones_envio_detail;
    // The reload inside HallazgosIdentificacion runs under this guard too, so an
    // engine::ErrorMotor raised there also ends in a box and false.
    return d::protegido([] {
        const std::vector<engine::Hallazgo> h = filing::HallazgosIdentificacion();
        if (h.empty()) return true;
        // Only the first finding is said, although all were computed, so the order in which
        // HallazgosIdentificacion adds them decides which message the user sees. The answer is
        // false whatever engine::dice returns.
        engine::dice({h.front()});
        return false;
    });
}

// Shows its messages directly instead of returning findings, and has no guard around the reload:
// an exception raised there goes to the caller. The tests that follow pick one of three
// treatments, by the kind of taxpayer and the number of the RUT.
bool ValidaNombresContribuyente() {
    namespace d = validaciones_envio_detail;
    d::recargarContribuyente();
    if (gTributaComoPersona == 0) return d::pruebaEmpresa();
    const double numero = ValorMonto(gRutCarpeta);
    // Must come before the next test, because these numbers are also above 50000000: 59500000 with
    // gImpuestoAdicional set would otherwise be asked for code 01.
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
    // The loop does not stop at a failure, and resultado can only turn false, so three blank names
    // give three boxes and one false answer.
    for (const auto& [valor, texto] : nombres)
        if (valor->isEmpty()) resultado = d::falla(QString::fromUtf8(texto));
    return resultado;
}

namespace filing {

// Collects all the identification findings in one pass, in the order ValidaAntesDeGenerar relies
// on for its single message. The reload has to come first, so that the globals read below belong
// to the current state of the taxpayer. Nothing is caught here: a failed read of a code leaves as
// engine::ErrorMotor.
std::vector<engine::Hallazgo> HallazgosIdentificacion() {
    namespace d = validaciones_envio_detail;
    using engine::codigo;
    d::recargarContribuyente();
    std::vector<engine::Hallazgo> out;
    // The checks of one datum say only their first failure.
    bool actividad = false, lugar = false;
    const auto agrega = [&out](engine::Hallazgo h) { out.push_back(std::move(h)); };

    const double c305 = codigo(305);
    // Applies only with an amount to pay, and both codes must reach it. With 305 at 100000 and 90
    // at 100000, a 91 of 99999 gives the finding and a 91 of 100000 does not. The same c305 is
    // handed to the bank checks further down.
    if (c305 > 0 && !(codigo(90) >= c305 && codigo(91) >= c305))
        agrega(d::aviso({305, 90, 91}, engine::cifrasGuardadas({305, 90, 91}),
                        QStringLiteral("El Impuesto Adeudado y el Total a Pagar (código 91) deben ser mayor o igual "
                                       "al Resultado Liquidación Anual Impuesto Renta (código 305)"),
                        d::kEnResumen + QStringLiteral(" (códigos 90, 91 y 305)")));
    // The sign does not matter: -10 in 225 together with 5 in 229 is reported just as 10 and 5
    // would be.
    if (std::abs(codigo(225)) != 0 && codigo(229) != 0)
        agrega(d::error({225, 229}, engine::cifrasGuardadas({225, 229}),
                        QStringLiteral("ERROR : No puede presentar información simultáneamente en los códigos "
                                       "225 y 229 del reverso del Formulario 22."),
                        platform::vbOKOnly, true, QStringLiteral("Los códigos 225 y 229: uno de los dos en 0")));
    const QString enActividad = d::enDatos(QStringLiteral("Código de Actividad Económica (código 14)"));
    // The activity goes through three tests: the code is a number, its identifier is not 0, its
    // state is not 0. The flag actividad keeps the later ones silent once one has failed, so a
    // blank code gives one finding and not three.
    if (!platform::basic::IsNumeric(gCodActividad)) {
        actividad = true;
        agrega(d::error({14}, d::dato(14, gCodActividad),
                        QStringLiteral("Debe seleccionar el Código de Actividad para el contribuyente antes de "
                                       "generar."),
                        platform::vbOKOnly, false, enActividad));
    }
    QString formateado;
    // A blank RUT is left alone here; ramaEmpresa reports it where a company needs it. The text
    // ValidarRut writes into formateado is not used afterwards.
    if (!gRutRepresentante.trimmed().isEmpty() && !ValidarRut(gRutRepresentante, formateado))
        agrega(d::aviso({903}, d::dato(903, gRutRepresentante),
                        QStringLiteral("El RUT del Representante Legal es inválido."),
                        d::enDatos(QStringLiteral("Representante Legal (código 903)"))));
    if (!actividad && gIdActividad == 0) {
        actividad = true;
        agrega(d::aviso({14}, d::dato(14, gCodActividad),
                        QStringLiteral("Sección Datos del Contribuyente") + QStringLiteral("\n") +
                            QStringLiteral("Falta ingresar el Código de Actividad Económica"),
                        enActividad));
    }
    if (!actividad && gEstadoActividad == 0)
        agrega(d::aviso({14}, d::dato(14, gCodActividad),
                        QStringLiteral("El código de la actividad económica ingresado es inválido."), enActividad));
    const QString enLugar = d::enDatos(QStringLiteral("Región (código 53) y Comuna (código 08)"));
    // With region 5 chosen the message asks for the commune alone, with region 0 for both. Setting
    // lugar silences the region test at the end, which would repeat the same omission.
    if (gIdComuna == 0) {
        lugar = true;
        agrega(d::aviso({53, 8}, QStringLiteral("[53] %1, [08] (en blanco)").arg(gIdRegion),
                        gIdRegion < 1 || gIdRegion > 15 ? QStringLiteral("Debe seleccionar una Región y una Comuna.")
                                                        : QStringLiteral("Debe seleccionar una Comuna."),
                        enLugar));
    }
    // The refund's deposit as the return stores it: no bank is "<Ninguno>", no account "0".
    bool leidos = true;
    const auto bancario = [&leidos](const QString& clave) {
        bool ok = false;
        const QString t = filing::TextoBancario(clave, &ok).trimmed();
        // Once a read has failed, leidos stays false even if the following reads succeed.
        leidos = leidos && ok;
        return t;
    };
    QString banco = bancario(QStringLiteral("301"));
    // HallazgosBancarios takes a blank name as no bank, so the stored placeholder is emptied
    // before the call; left in place, it would be looked up as a bank's name.
    if (banco == QLatin1String("<Ninguno>")) banco.clear();
    const QString cuenta = bancario(QStringLiteral("306"));
    const QString tipoCuenta = bancario(QStringLiteral("TipoCuenta"));
    // A failed read gives one finding of its own and the bank checks are skipped, because blank
    // texts from that failure would be judged as if the user had left them so.
    if (!leidos)
        agrega(d::error({301, 306}, QString(),
                        QStringLiteral("No se pudieron leer los datos bancarios del contribuyente."),
                        platform::vbCritical, false, d::kEnBanco));
    else
        for (engine::Hallazgo& h : HallazgosBancarios(c305, banco, cuenta, tipoCuenta)) agrega(std::move(h));
    const qint64 representante = RutANumero(gRutRepresentante);
    const double numero = ValorMonto(gRutCarpeta);
    // The flag alone does not make a person: a representative from 47000000 to 47999999, or the
    // taxpayer's own RUT from 59000000 to 59999999, sends the return to the company checks. A RUT
    // of 59500000 is therefore checked as a company even with gTributaComoPersona set.
    const bool persona = gTributaComoPersona != 0 && !d::entre(double(representante), 47000000, 47999999) &&
                         !d::entre(numero, 59000000, 59999999);
    // Exactly one branch runs, and it adds one finding or none.
    if (auto h = persona ? d::ramaPersona() : d::ramaEmpresa(representante)) agrega(std::move(*h));
    if (gCalle.isEmpty())
        agrega(d::aviso({6}, d::dato(6, gCalle),
                        QStringLiteral("ERROR : Falta completar la Dirección del contribuyente en el reverso "
                                       "del Formulario 22 (Código 06)."),
                        d::enDatos(QStringLiteral("Calle (código 06)"))));
    if (gGiro.isEmpty())
        agrega(d::aviso({13}, d::dato(13, gGiro),
                        QStringLiteral("ERROR : Falta ingresar el Giro del contribuyente en el reverso del "
                                       "Formulario 22 (Código 13)."),
                        d::enDatos(QStringLiteral("Actividad, profesión o giro del negocio (código 13)"))));
    // Reached with a commune chosen but no region; when the commune is missing too, the earlier
    // finding has already asked for both.
    if (!lugar && gIdRegion == 0)
        agrega(d::aviso({53}, QStringLiteral("[53] (en blanco)"),
                        QStringLiteral("ERROR : Falta ingresar la Región del contribuyente en el reverso del "
                                       "Formulario 22 (Código 53)."),
                        enLugar));
    return out;
}

// A rate of 0 is taken as not yet available. It matters only when code 305 is positive: with 0 or
// a negative amount the result is empty, whatever the rate.
std::vector<engine::Hallazgo> HallazgosReajustePago() {
    const double c305 = engine::codigo(305);
    if (!(gTasaReajustePago == 0 && c305 > 0)) return {};
    return {validaciones_envio_detail::aviso(
        {305}, engine::cifrasGuardadas({305}),
        QStringLiteral(" El Reajuste del Articulo 72 Ley de Renta para declaraciones con Pago, se "
                       "encontrará disponible a "
                       "partir del Lunes 08/Abril. Una vez que se actualice este valor, usted podrá "
                       "generar declaración con "
                       "pago y enviar al SII a partir del  Martes 09/Abril según instrucción SII"),
        QStringLiteral("La actualización de los parámetros del año (tasa de reajuste del art. 72)"))};
}

// Works on the texts it is given and not on stored values, so a caller can check data before
// storing them. It returns at most one finding, the first that applies: a bank with an amount to
// pay, an unknown bank, a missing account, a missing account type.
std::vector<engine::Hallazgo> HallazgosBancarios(double c305, const QString& banco, const QString& cuenta,
                                                 const QString& tipoCuenta) {
    namespace d = validaciones_envio_detail;
    // Trimmed and upper-cased as the bank names in the table are below, so case and outer blanks
    // do not matter. An empty result means no bank.
    const QString nombre = banco.trimmed().toUpper();
    const QString cifras = QStringLiteral("[301] %1, [306] %2, tipo de cuenta %3")
                               .arg(banco.trimmed().isEmpty() ? QStringLiteral("<Ninguno>") : banco.trimmed(),
                                    cuenta.trimmed().isEmpty() ? QStringLiteral("0") : cuenta.trimmed(),
                                    tipoCuenta.trimmed().isEmpty() ? QStringLiteral("(en blanco)") : tipoCuenta.trimmed());
    const auto falla = [&](std::vector<int> codigos, const QString& texto) {
        return std::vector<engine::Hallazgo>{d::aviso(std::move(codigos), cifras, texto, d::kEnBanco)};
    };
    if (!nombre.isEmpty()) {
        // Comes before the name lookup, so with an amount to pay the user is told to remove the
        // bank even if its name is unknown too. With 305 at 0 or below the remaining checks go on.
        if (c305 > 0)
            return falla({301, 305}, QStringLiteral("Usted NO está solicitando devolución y tiene indicada una "
                                                    "Institución Bancaria. Seleccione '< Ninguna >' dentro de la "
                                                    "lista que se le ofrece en el Código 301 de la Sección Resumen."));
        bool conocido = false;
        // Only the first kBancosUsados entries count; a name held beyond them would be reported as
        // invalid.
        for (int i = 0; i < kBancosUsados; ++i)
            if (gNombresBancos[size_t(i)].trimmed().toUpper() == nombre) conocido = true;
        if (!conocido) return falla({301}, QStringLiteral("El nombre del banco ingresado es inválido."));
        if (cuenta.trimmed().isEmpty())
            return falla({301, 306}, QStringLiteral("Debe ingresar el número de la Cuenta Corriente para el banco "
                                                    "seleccionado."));
    }
    // Stands outside the bank block because an account given without a bank needs its type as
    // well. With bank, account and type all blank there is no finding.
    if ((!nombre.isEmpty() || !cuenta.trimmed().isEmpty()) && tipoCuenta.trimmed().isEmpty())
        return {d::error({301, 306}, cifras,
                         QStringLiteral("Al especificar una Institución Bancaria, debe adicionalmente especificar "
                                        "el tipo de cuenta en el que solicita el depósito."),
                         platform::vbOKOnly, true, d::kEnBanco)};
    return {};
}

bool ValidaDatosBancarios(double c305, const QString& banco, const QString& cuenta, const QString& tipoCuenta) {
    return engine::dice(HallazgosBancarios(c305, banco, cuenta, tipoCuenta));
}

// The pointer refers to the static table, so the caller must not free it. The count is optional:
// pass null when it is not needed.
const ReglaEnvio* reglasEnvio(int* cuantas) {
    namespace d = validaciones_envio_detail;
    if (cuantas) *cuantas = int(std::size(d::kReglas));
    return d::kReglas;
}

// Runs every rule, even after one has findings, and has no guard: an engine::ErrorMotor from any
// rule ends the walk, the findings gathered so far are lost, and the caller has to catch it.
std::vector<engine::Hallazgo> HallazgosCadenaEnvio() {
    std::vector<engine::Hallazgo> out;
    for (const ReglaEnvio& r : validaciones_envio_detail::kReglas) {
        std::vector<engine::Hallazgo> h = r.hallazgos();
        out.insert(out.end(), std::make_move_iterator(h.begin()), std::make_move_iterator(h.end()));
    }
    return out;
}

// Stops at the first rule that fails, so later rules are not evaluated. The user then sees the
// rule's own message, or the critical box of a failed read, followed by the closing text.
bool ValidaCadenaEnvio() {
    namespace d = validaciones_envio_detail;
    for (const ReglaEnvio& r : d::kReglas) {
        // Each rule has a guard of its own, and a true answer from engine::dice moves on to the
        // next row.
        if (d::protegido([&r] { return engine::dice(r.hallazgos()); })) continue;
        platform::MsgBox(QString::fromUtf8(r.textoDetencion ? r.textoDetencion : d::kTextoDetencion),
                         platform::vbExclamation);
        return false;
    }
    return true;
}

// The parameter hides the variable of the same name, hence the qualified assignment. An empty
// function brings back the default reload. Whatever the function captures by reference must
// outlive its use here, since it is kept until the next call replaces it.
void setRecargaContribuyente(std::function<void()> recarga) {
    validaciones_envio_detail::recarga = std::move(recarga);
}

}  // namespace filing
