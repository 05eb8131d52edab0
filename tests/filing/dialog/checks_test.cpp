// The identification checks before the upload file and before printing.
#include "FilingFixture.h"
#include "common/GLQN32.h"
#include "engine/InicializaGlobalesF22.h"
#include "store/GlobalF22.h"

#include <algorithm>

using filingtest::FilingTest;

namespace {

// A RUT in display form with its right check digit.
QString rut(const char* numero) {
    // Needs exactly eight digits, because the groups are cut at fixed positions: "12345678" gives
    // 12, 345 and 678 and, with the digit 5, "12.345.678-5". A seven-digit number would be grouped
    // wrongly.
    const QString n = QString::fromLatin1(numero);
    return n.left(2) + "." + n.mid(2, 3) + "." + n.mid(5, 3) + "-" + DigitoVerificadorRut(n);
}

// An entity with a representative, 76.543.210-3.
void empresa() {
    // Sets only what differs from the complete person, which the reload has just put back, so
    // address, region, activity and line of business stay filled. The given names have to be
    // cleared, because an entity that has them is refused with the message about codes 02 and 05.
    gTributaComoPersona = 0;
    gRutCarpeta = QStringLiteral("76543210");
    gApellidoPaterno = QStringLiteral("FERRETERÍA SUR SPA");
    gApellidoMaterno.clear();
    gNombres.clear();
    gNombreRepresentante = QStringLiteral("ANA");
    // Below 50.000.000 and with its right check digit, so the representative passes both the range
    // check and the digit check until a row replaces it.
    gRutRepresentante = rut("12345678");
}

// A row describes a departure from the complete person. An empty cabecera leaves the header as it
// is; otherwise it runs after the person has been restored, so it sets only the fields it changes.
struct Case {
    const char* nombre;
    std::function<void()> cabecera;
    std::vector<std::pair<double, double>> codigos;
    QString mensaje;  // "" when the check passes
    // Compared only when a message is expected; 0 there means a box without an icon.
    int icono;
    int pitidos;
};

// The rows that use this beginning add the place where the data is missing. Texts are compared
// whole, so the final space is part of the expected message.
const QString kFalta = QStringLiteral("ERROR : Falta ingresar información del contribuyente en el ");

TEST_F(FilingTest, ChecksBeforeTheUploadFile) {
    // The rows pin both sides of the range: representatives of 12 and 48 millions pass, those of
    // 47 and 50 millions get this text. The double spaces count, because the comparison is exact.
    const QString kRango = QStringLiteral(
        "ERROR : RUT del Representante Legal debe ser menor que 50.000.000 ó estar en el rango 48.000.000  "
        "<=  "
        "[903] <=  49.999.999 (Código 903).");
    const QString kEmpresa02 = QStringLiteral(
        "ERROR : Cuando es un RUT de Empresa, no se puede ingresar información en el Código 02 (Apellido "
        "Materno) y en Código 05 (Nombres).");
    const QString kNombres = kFalta + "anverso del Formulario 22 (Código 05).";
    const QString kRegion = QStringLiteral(
        "ERROR : Falta ingresar la Región del contribuyente en el reverso del Formulario 22 (Código 53).");
    const int ex = platform::vbExclamation;
    // The payment rows fix the boundary between 305 and 91: with 305 at 1000, a 91 of 999 is
    // refused and one of 1000 passes. With 305 at 0 even a 91 of -5 passes, so the comparison
    // matters only when there is something to pay.
    const Case casos[] = {
        {"complete person", {}, {}, "", 0, 0},
        {"no payment", {}, {{305, 0}, {90, 0}, {91, -5}}, "", 0, 0},
        {"payment above 91",
         {},
         {{305, 1000}, {90, 1000}, {91, 999}},
         "El Impuesto Adeudado y el Total a Pagar (código 91) deben ser mayor o igual al Resultado "
         "Liquidación "
         "Anual Impuesto Renta (código 305)",
         ex,
         1},
        {"payment covered", {}, {{305, 1000}, {90, 1000}, {91, 1000}}, "", 0, 0},
        {"225 negative with 229",
         {},
         {{225, -5}, {229, 3}},
         "ERROR : No puede presentar información simultáneamente en los códigos 225 y 229 del reverso del "
         "Formulario 22.",
         0,
         1},
        {"225 negative alone", {}, {{225, -5}}, "", 0, 0},
        {"activity code not a number",
         [] { gCodActividad = QStringLiteral("6920A"); },
         {},
         "Debe seleccionar el Código de Actividad para el contribuyente antes de generar.",
         0,
         0},
        {"representative RUT with a wrong digit",
         [] { gRutRepresentante = QStringLiteral("12.345.678-9"); },
         {},
         "El RUT del Representante Legal es inválido.",
         ex,
         1},
        {"no activity",
         [] { gIdActividad = 0; },
         {},
         "Sección Datos del Contribuyente\nFalta ingresar el Código de Actividad Económica",
         ex,
         1},
        {"discontinued activity",
         [] { gEstadoActividad = 0; },
         {},
         "El código de la actividad económica ingresado es inválido.",
         ex,
         1},
        {"no commune, region 16",
         [] {
             // Region 16 changes the text only while the commune is missing: the user is asked for
             // both region and commune, whereas region 15 is asked for the commune alone. With a
             // commune, region 16 passes.
             gIdComuna = 0;
             gIdRegion = 16;
         },
         {},
         "Debe seleccionar una Región y una Comuna.",
         ex,
         1},
        {"no commune, region 15",
         [] {
             gIdComuna = 0;
             gIdRegion = 15;
         },
         {},
         "Debe seleccionar una Comuna.",
         ex,
         1},
        {"region 16 with a commune", [] { gIdRegion = 16; }, {}, "", 0, 0},
        {"region 0 with a commune", [] { gIdRegion = 0; }, {}, kRegion, ex, 1},
        {"entity, representative 12 millions", empresa, {}, "", 0, 0},
        {"entity, representative 48 millions",
         [] { empresa(), gRutRepresentante = rut("48123456"); },
         {},
         "",
         0,
         0},
        {"entity, representative 47 millions",
         [] { empresa(), gRutRepresentante = rut("47123456"); },
         {},
         kRango,
         ex,
         1},
        {"entity, representative 50 millions",
         [] { empresa(), gRutRepresentante = rut("50000000"); },
         {},
         kRango,
         ex,
         1},
        {"entity without a name",
         [] { empresa(), gApellidoPaterno.clear(); },
         {},
         kFalta + "anverso del Formulario 22 (Código 01).",
         ex,
         1},
        {"entity with given names", [] { empresa(), gNombres = QStringLiteral("X"); }, {}, kEmpresa02, ex, 1},
        {"entity without representative names",
         [] { empresa(), gNombreRepresentante.clear(); },
         {},
         kFalta + "reverso del Formulario 22 (Nombre del Representante Legal).",
         ex,
         1},
        // Names of invisible marks alone show no name on the return; one visible letter among them does.
        {"entity whose representative names are invisible marks",
         [] {
             // None of the three strings is empty, and trimming white space would not empty them
             // either, since these marks are format characters and not spaces. The check has to
             // look for a visible character to find the name missing.
             empresa();
             gNombreRepresentante = QStringLiteral("\u200B");
             gPaternoRepresentante = QStringLiteral("\uFEFF\u200E");
             gMaternoRepresentante = QStringLiteral(" \u2060 ");
         },
         {},
         kFalta + "reverso del Formulario 22 (Nombre del Representante Legal).",
         ex,
         1},
        {"entity whose representative has a surname among invisible marks",
         [] {
             // The given name is still invisible and the maternal surname is empty, so this row
             // shows that one visible name among the three fields is enough.
             empresa();
             gNombreRepresentante = QStringLiteral("\u200B");
             gPaternoRepresentante = QStringLiteral("\u200BROJAS");
         },
         {},
         "",
         0,
         0},
        {"entity without representative RUT",
         [] { empresa(), gRutRepresentante.clear(); },
         {},
         kFalta + "reverso del Formulario 22 (Código 903).",
         ex,
         1},
        // A person whose representative lies in 47 millions is checked as an entity.
        {"person with a 47-million representative",
         [] {
             // gTributaComoPersona stays 1. The maternal surname and given names of the complete
             // person are still filled, so the entity rule on codes 02 and 05 answers here, not
             // the range message that the same RUT gets in the entity row above.
             gRutRepresentante = rut("47123456");
             gNombreRepresentante = QStringLiteral("ANA");
         },
         {},
         kEmpresa02,
         ex,
         1},
        {"person of 59 millions", [] { gRutCarpeta = QStringLiteral("59123456"); }, {}, kEmpresa02, ex, 1},
        {"estate",
         [] {
             // A surname that begins with "Sucesión" lifts the demand for given names, which are
             // empty here.
             gApellidoPaterno = QStringLiteral("Sucesión Pérez");
             gApellidoMaterno.clear();
             gNombres.clear();
         },
         {},
         "",
         0,
         0},
        {"two-letter surname is no estate",
         [] {
             // The same empty fields as the estate row, but "Su" is only the start of the word and
             // must not match. The message is about code 05, not the surnames, since one surname
             // is enough.
             gApellidoPaterno = QStringLiteral("Su");
             gApellidoMaterno.clear();
             gNombres.clear();
         },
         {},
         kNombres,
         ex,
         1},
        {"no surnames",
         [] {
             gApellidoPaterno.clear();
             gApellidoMaterno.clear();
         },
         {},
         kFalta + "anverso del Formulario 22 (Código 01 ó Código 02).",
         ex,
         1},
        {"no street",
         [] { gCalle.clear(); },
         {},
         "ERROR : Falta completar la Dirección del contribuyente en el reverso del Formulario 22 (Código "
         "06).",
         ex,
         1},
        {"blank street is filled", [] { gCalle = QStringLiteral(" "); }, {}, "", 0, 0},
        {"no line of business",
         [] { gGiro.clear(); },
         {},
         "ERROR : Falta ingresar el Giro del contribuyente en el reverso del Formulario 22 (Código 13).",
         ex,
         1},
    };
    for (const Case& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The rows share one database, so the codes that rows store go back to zero first.
        // Otherwise the 1000 in 305 from the payment rows would reach the rows after them.
        for (double cod : {305, 90, 91, 225, 229}) pon(cod, 0);
        for (const auto& [cod, v] : c.codigos) pon(cod, v);
        // Only assigned here. It takes effect when the check reloads the header, so changing the
        // globals directly at this point would be undone by that reload.
        cabecera = c.cabecera;
        if (!c.mensaje.isEmpty()) f.services.expectMessage(platform::vbOK, c.mensaje);
        // Drops the messages and beeps of earlier rows, so that the comparisons below concern this
        // row alone.
        f.services.clearRecord();
        EXPECT_EQ(ValidaAntesDeGenerar(), c.mensaje.isEmpty());
        // The whole list is compared, so a second message after the expected one fails too. It is
        // an ASSERT because the next step reads messages()[0].
        ASSERT_EQ(f.services.messageTexts(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(f.services.messages()[0].icon(), c.icono);
        }
        // Checked for passing rows as well, which must be silent. The activity code that is not a
        // number shows its message without a beep.
        EXPECT_EQ(f.services.beeps(), c.pitidos);
    }
}

// The refund's deposit as the return stores it: the pre-filing check reads the bank (301, "<Ninguno>"
// none), the account (306, "0" none) and the account type, and says what is wrong with them.
TEST_F(FilingTest, BankChecksReadTheStoredBankData) {
    // Gives the check its known banks, which it needs to tell "BANCO INVENTADO" from
    // "BancoEstado". The header needs no repair afterwards, because the check reloads it.
    InicializaGlobalesF22();
    const QString kPago = QStringLiteral(
        "Usted NO está solicitando devolución y tiene indicada una Institución Bancaria. Seleccione '< Ninguna "
        ">' dentro de la lista que se le ofrece en el Código 301 de la Sección Resumen.");
    const QString kTipo = QStringLiteral(
        "Al especificar una Institución Bancaria, debe adicionalmente especificar el tipo de cuenta en el que "
        "solicita el depósito.");
    // A nullptr means that the code is not stored at all, which differs from storing an empty text
    // or the "none" values "<Ninguno>" and "0".
    struct Banco {
        const char* nombre;
        // Positive is a payment and negative a refund; the bank is accepted only with the refund,
        // as the first "BCI" row shows.
        double c305;
        const char* banco;  // as stored in 301
        const char* cuenta;  // as stored in 306
        const char* tipo;
        QString mensaje;
    };
    // " bancoestado " gets as far as the account message, so the bank is matched without regard to
    // case or outer spaces. An account number alone, with no bank, is already enough to require
    // the account type.
    const Banco casos[] = {
        {"no bank", 1000, "<Ninguno>", "0", "", ""},
        {"nothing stored", 1000, nullptr, nullptr, nullptr, ""},
        {"bank while paying", 1000, "BCI", "123", "C", kPago},
        {"unknown bank", -1000, "BANCO INVENTADO", "123", "C", "El nombre del banco ingresado es inválido."},
        {"no account", -1000, " bancoestado ", "0", "C",
         "Debe ingresar el número de la Cuenta Corriente para el banco seleccionado."},
        {"bank without account type", -1000, "BancoEstado", "123", "", kTipo},
        {"account without bank nor type", -1000, "<Ninguno>", "123", "", kTipo},
        {"refund to a known bank", -1000, "BancoEstado", "123", "C", ""},
    };
    for (const Banco& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Deleted rather than overwritten, because the "nothing stored" row would otherwise find
        // the values of the row before it. Zero deleted rows is a valid result.
        ASSERT_GE(gConexionF22.execute(
                      QStringLiteral("DELETE FROM Tablacodigo WHERE Cod IN ('301', '306', 'TipoCuenta')")),
                  0);
        // Keeps the payment check quiet so that only the bank data can fail: 1000 gives 1000 in
        // all three codes, and -1000 gives 0 in 90 and 91.
        codigos({{305, c.c305}, {90, std::max(0.0, c.c305)}, {91, std::max(0.0, c.c305)}});
        if (c.banco) ponTexto(QStringLiteral("301"), QString::fromUtf8(c.banco));
        if (c.cuenta) ponTexto(QStringLiteral("306"), QString::fromUtf8(c.cuenta));
        if (c.tipo) ponTexto(QStringLiteral("TipoCuenta"), QString::fromUtf8(c.tipo));
        if (!c.mensaje.isEmpty()) f.services.expectMessage(platform::vbOK, c.mensaje);
        f.services.clearRecord();
        EXPECT_EQ(ValidaAntesDeGenerar(), c.mensaje.isEmpty());
        // Only the number of messages is compared here; their icons and beeps are left out.
        EXPECT_EQ(f.services.messages().size(), c.mensaje.isEmpty() ? 0u : 1u);
    }
}

// Unlike the check before the upload file, this one does not stop at the first missing name: it
// shows a message for each and returns false if there was one.
TEST_F(FilingTest, NameChecksBeforePrinting) {
    const QString kPaterno = QStringLiteral(
        "ERROR : Falta ingresar Apellido Paterno en el anverso del Formulario 22 (Código 01).");
    const QString kMaterno = QStringLiteral(
        "ERROR : Falta ingresar Apellido Materno en el anverso del Formulario 22 (Código 02).");
    const QString kNombresP = QStringLiteral(
        "ERROR : Falta ingresar Nombres del contribuyente en el anverso del Formulario 22 (Código 05).");
    const QString kRazon = QStringLiteral(
        "ERROR : Falta ingresar Razón Social del Contribuyente en el anverso del Formulario 22 (Código 01).");
    // The messages are listed in the order in which they must appear, since the lists are compared
    // as a whole.
    struct Nombres {
        const char* nombre;
        std::function<void()> cabecera;
        QStringList mensajes;
    };
    const Nombres casos[] = {
        {"complete person", {}, {}},
        {"paternal surname only",
         [] {
             gApellidoMaterno.clear();
             gNombres.clear();
         },
         {kMaterno, kNombresP}},
        {"no names at all",
         [] {
             gApellidoPaterno.clear();
             gApellidoMaterno.clear();
             gNombres.clear();
         },
         {kPaterno, kMaterno, kNombresP}},
        {"entity without a name", [] { empresa(), gApellidoPaterno.clear(); }, {kRazon}},
        {"entity with a name", empresa, {}},
        {"person of 59 millions without names",
         [] {
             // The paternal surname and the given names are both empty, yet nothing is shown: at
             // 59 millions neither the person's messages nor the one about the Razón Social
             // applies while gImpuestoAdicional is false.
             gRutCarpeta = QStringLiteral("59123456");
             gApellidoPaterno.clear();
             gNombres.clear();
         },
         {}},
        {"person above 50 millions with additional tax",
         [] {
             // With additional tax at 60 millions only the paternal surname field is required, as
             // it holds the Razón Social. The row after this one empties that field and gets
             // kRazon.
             gRutCarpeta = QStringLiteral("60123456");
             gImpuestoAdicional = true;
             gApellidoMaterno.clear();
             gNombres.clear();
         },
         {}},
        {"additional tax without a name",
         [] {
             gRutCarpeta = QStringLiteral("60123456");
             gImpuestoAdicional = true;
             gApellidoPaterno.clear();
         },
         {kRazon}},
    };
    for (const Nombres& c : casos) {
        SCOPED_TRACE(c.nombre);
        cabecera = c.cabecera;
        // One scripted answer is needed per message, because a person without names gets three
        // boxes in a single call.
        for (const QString& m : c.mensajes) f.services.expectMessage(platform::vbOK, m);
        f.services.clearRecord();
        EXPECT_EQ(ValidaNombresContribuyente(), c.mensajes.isEmpty());
        EXPECT_EQ(f.services.messageTexts(), c.mensajes);
        EXPECT_EQ(f.services.beeps(), c.mensajes.size());
    }
}

}  // namespace
