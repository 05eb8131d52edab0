/*
 * Turns a return into the upload file: fixed records of 20 characters, four to a detail line of
 * 90, under one header line. The records wait in a shared table of slots, which has to be cleared
 * before RegistroNumerico and RegistroTexto fill it; the identification, bank data and marks are
 * read apart into a DatosArchivoUpload. LineasArchivoUpload joins both in the file's order, and
 * EscribeArchivoUpload writes the lines to a temporary file, has it checked and stamped, and only
 * then puts it in place. Texts pass through TextoArchivo, which also notes the fields that lost
 * characters, for a warning at the end. What cannot be read, fitted or written raises
 * ErrorGeneracion.
 */
#include "filing/ArchivoUpload.h"

#include <cmath>

#include "admin/CargaDatosContribuyente.h"
#include "common/GLQN32.h"
#include "engine/RevisionDeclaracion.h"
#include "platform/basic/Ansi.h"
#include "platform/basic/Basic.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "platform/stamping/Stamping.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace filing {

// Each slot holds a finished record or blanks. The slot number, not the record's code, decides
// where the record goes in the file.
std::array<QString, kSlotsUpload> gRegistrosUpload;

namespace archivo_detail {

// The fields of this generation that lost a character to "?".
QStringList& sustituidos() {
    // One list for the whole generation, added to by RegistroTexto as slots are filled and by
    // comoSeEscribe as the lines are built, so it may only be cleared before the first of them.
    static QStringList campos;
    return campos;
}

// Whether the code page has the character (one byte of Windows-1252).
bool enCodigo1252(char16_t c) {
    // In these two ranges the byte equals the Unicode number (ñ is F1 in both). The characters at
    // bytes 80 to 9F have other Unicode numbers, so only the table can tell.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    for (const char16_t h : platform::basic::ansi_detail::high)
        if (h == c) return true;
    return false;
}

// The record code's field, for the user: the identification records carry RUTs.
QString campoRegistro(const QString& codigo) {
    // Compared as a number, so "0003" and "3" name the same field; a code that does not read as a
    // number gives 0 and takes the general name.
    switch (codigo.toInt()) {
        case 3:
            return QStringLiteral("RUT del contribuyente");
        case 650:
            return QStringLiteral("RUT del contador");
        case 903:
            return QStringLiteral("RUT del representante legal");
        default:
            return QStringLiteral("Registro ") + codigo;
    }
}

const QString& blancos() {
    static const QString b(kLargoRegistro, u' ');
    return b;
}

// The result has exactly largo characters: a short text is padded and a long one loses its end.
// The record lengths below rest on this.
QString ajusta(const QString& texto, int largo) { return texto.leftJustified(largo, u' ', true); }

// Piece n (0-based) of a field cut into pieces of 15 characters, padded with blanks.
QString trozo(const QString& campo, int n) { return ajusta(campo.mid(15 * n, 15), 15); }

bool enBlanco(const QString& texto) { return texto.trimmed().isEmpty(); }

// Four characters of code, the blank that stands where an amount has its sign, and a piece of 15:
// 20 in all.
QString registroTrozo(const char* codigo, const QString& trozo) {
    return QLatin1String(codigo) + u' ' + trozo;
}

QString registroMarca(int codigo) {
    // Code 68 gives "0068 X" and 14 blanks, 20 characters like any other record.
    return QStringLiteral("%1 X").arg(codigo, 4, 10, QLatin1Char('0')) + QString(14, u' ');
}

// Records into 90-character detail lines, four to a line.
class Lineas {
public:
    void agrega(const QString& registro) {
        buffer_ += registro;
        // The test is for equality, so each record must have exactly kLargoRegistro characters:
        // one of another length would carry the buffer past 80 and the line would not be closed
        // here.
        if (buffer_.size() == 4 * kLargoRegistro) cierra();
    }
    // Completes the last line with filler records; an empty buffer adds no line.
    QStringList termina() {
        if (!buffer_.isEmpty()) {
            while (buffer_.size() < 4 * kLargoRegistro) buffer_ += QStringLiteral("0000") + QString(16, u' ');
            cierra();
        }
        return lineas_;
    }

private:
    void cierra() {
        // Tested before adding, so kLineasUpload detail lines fit and the next one raises. The
        // header is not counted, as it is added afterwards.
        if (lineas_.size() == kLineasUpload)
            throw ErrorGeneracion(
                QStringLiteral("El archivo no admite más de %1 líneas de detalle").arg(kLineasUpload));
        // The line type, 80 characters of records and 9 blanks make the 90.
        lineas_.append(QLatin1Char('1') + buffer_ + QString(9, u' '));
        buffer_.clear();
    }
    QStringList lineas_;
    QString buffer_;
};

// The field's pieces, each when not blank.
void agregaTrozos(Lineas& l, const char* codigo, const QString& campo, int piezas) {
    for (int n = 0; n < piezas; ++n) {
        const QString t = trozo(campo, n);
        if (!enBlanco(t)) l.agrega(registroTrozo(codigo, t));
    }
}

void agregaSlots(Lineas& l, int desde, int hasta) {
    // Both ends are included, hence kSlotsUpload - 1 for the last slot.
    for (int s = desde; s <= hasta; ++s)
        if (!enBlanco(gRegistrosUpload[s])) l.agrega(gRegistrosUpload[s]);
}

bool marca(const DatosArchivoUpload& d, int codigo) {
    const auto it = d.marcas.find(codigo);
    // A code that is not in the map counts as not marked.
    return it != d.marcas.end() && it->second;
}

// The RUT as the header carries it: number and check digit, the number always of eight digits.
QString rutCabecera(const QString& rutDisplay) {
    QString rut = FormatearRut(rutDisplay);
    rut.remove(u' ');
    rut.remove(u'.');
    rut.remove(u'-');
    // "1.234.567-8" becomes "12345678" and then "012345678": eight digits of number and the check
    // digit.
    return rut.rightJustified(9, u'0');
}

// The pieces add up to 90 characters, as in a detail line, provided that the year has four and the
// RUT nine. A change in the width of one piece moves every field after it.
QString cabecera(const DatosArchivoUpload& d, int lineas) {
    return QLatin1Char('0') + d.anio + QStringLiteral("0022") + rutCabecera(d.rut) +
           QStringLiteral("%1").arg(lineas, 5, 10, QLatin1Char('0')) + QStringLiteral("02") +
           QStringLiteral("000000") + QStringLiteral("0000000000") + QStringLiteral("0000000000I") +
           d.tipoEnvio + QString(25, u'0') + QStringLiteral("319") + QStringLiteral("00000000") + u' ';
}

bool esUno(const QString& texto) {
    const std::optional<double> v = platform::basic::readRegionalNumber(texto);
    return v && *v == 1;
}

QString mensajeTimbraje(int codigo) {
    switch (codigo) {
        case 1:
            return QStringLiteral("Archivo con formato incorrecto. No se incorporó el NUCID.");
        case 2:
            return QStringLiteral("Archivo con información no existe, o esta mal escrito el nombre.");
        case 5:
            return QStringLiteral("Archivo con información es de solo lectura, no se puede alterar.");
        default:
            return QStringLiteral(
                "Ha ocurrido un error inesperado al generar el CheckSum del Contribuyente.");
    }
}

QByteArray contenido(const QStringList& lineas) {
    QByteArray bytes;
    bytes.reserve(lineas.size() * (kLargoLinea + 2));
    // The last line ends in CR LF too, which is the 2 added to each line in the reserve.
    for (const QString& l : lineas) bytes += platform::basic::toWindows1252(l) + "\r\n";
    return bytes;
}

// A failed read answers "0": a file written from it would file a return of zeros.
[[noreturn]] void lecturaFallida(const QString& clave) {
    throw ErrorGeneracion(
        QStringLiteral("No se pudo leer el código %1 de la base de datos del contribuyente.").arg(clave));
}

[[noreturn]] void noEscrito(const platform::files::FileWriter& archivo) {
    throw ErrorGeneracion(QStringLiteral("No se pudo escribir el archivo de upload. ") +
                          archivo.errorString());
}

}  // namespace archivo_detail

// Has to run before the slots are filled: a zero amount or an empty text leaves its slot
// untouched, so a record of the previous generation would otherwise go into this file.
void LimpiaRegistrosUpload() {
    gRegistrosUpload.fill(archivo_detail::blancos());
    archivo_detail::sustituidos().clear();
}

QString TextoArchivo(const QString& texto, const QString& campo) {
    // Composing comes first: an "n" followed by a combining tilde becomes "ñ", which the code page
    // has; left apart, the tilde would be written as "?".
    const QString compuesto = texto.normalized(QString::NormalizationForm_C);
    QString escrito;
    escrito.reserve(compuesto.size());
    bool sustituido = false;
    for (qsizetype i = 0; i < compuesto.size(); ++i) {
        const char16_t c = compuesto[i].unicode();
        // A line break would start a line of its own inside a record.
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            // CR LF is one break and gives one blank, not two.
            if (c == u'\r' && i + 1 < compuesto.size() && compuesto[i + 1] == u'\n') ++i;
            escrito += u' ';
            continue;
        }
        // The other control characters, tabs among them, are dropped without counting as a
        // substitution. The line breaks had to be handled above, since CR and LF are control
        // characters as well.
        if (QChar::category(c) == QChar::Other_Control) continue;
        if (archivo_detail::enCodigo1252(c)) {
            escrito += QChar(c);
            continue;
        }
        // A character outside the basic plane is one "?", as it is one character to the reader.
        if (QChar::isHighSurrogate(c) && i + 1 < compuesto.size() && compuesto[i + 1].isLowSurrogate()) ++i;
        escrito += u'?';
        sustituido = true;
    }
    // A field is listed once however many characters it lost, in the order in which the fields
    // were first met.
    if (sustituido && !archivo_detail::sustituidos().contains(campo)) archivo_detail::sustituidos() << campo;
    return escrito;
}

const QStringList& CamposConSustitucion() { return archivo_detail::sustituidos(); }

QString TextoSustitucion(const QStringList& campos) {
    return QStringLiteral("Los siguientes datos tienen caracteres que el archivo de upload no admite; se escribieron "
                          "como \"?\": ") +
           campos.join(QStringLiteral(", ")) + u'.';
}

// The "*" for zero never reaches the file: RegistroNumerico either skips the record or turns it
// into a plus.
QString SignoMonto(double valor) {
    if (valor > 0) return QStringLiteral("+");
    if (valor == 0) return QStringLiteral("*");
    return QStringLiteral("-");
}

// Writes code, sign and 15 digits: code 0105 with 1500 gives "0105+000000000001500". A zero is
// written only when forzar is not 0; otherwise the slot keeps what it had.
void RegistroNumerico(int slot, const QString& codigo, double valor, int forzar) {
    if (slot < 0 || slot >= kSlotsUpload)
        throw ErrorGeneracion(QStringLiteral("Registro %1 fuera de la tabla: %2").arg(codigo).arg(slot));
    QString signo = SignoMonto(valor);
    if (signo == u'*') {
        if (forzar == 0) return;
        signo = QStringLiteral("+");
    }
    const double absoluto = std::fabs(valor);
    // 1e15 is the first amount with 16 digits. Without this test right(15) below would cut the
    // leading digit and file a smaller amount with no warning.
    if (absoluto >= 1e15 || !std::isfinite(absoluto))
        throw ErrorGeneracion(QStringLiteral("El monto del código %1 excede 15 dígitos: %2")
                                  .arg(QString(codigo).remove(u' '), QString::number(valor, 'f', 0)));
    const QString digitos = QStringLiteral("000000000000000") + platform::basic::CStr(absoluto);
    gRegistrosUpload[slot] =
        archivo_detail::ajusta(QString(codigo).remove(u' ') + signo + digitos.right(15), kLargoRegistro);
}

void RegistroTexto(int slot, const QString& codigo, const QString& texto) {
    if (slot < 0 || slot >= kSlotsUpload)
        throw ErrorGeneracion(QStringLiteral("Registro %1 fuera de la tabla: %2").arg(codigo).arg(slot));
    // Converted before it is measured, so the 15 characters are counted on the text as the file
    // will carry it. An empty text leaves the slot as it was.
    const QString limpio = TextoArchivo(texto, archivo_detail::campoRegistro(codigo)).trimmed();
    if (limpio.isEmpty()) return;
    // Filled with zeros on the left, keeping the last 15 characters: "12345678-9" gives
    // "0000012345678-9".
    gRegistrosUpload[slot] = archivo_detail::ajusta(
        QString(codigo).remove(u' ') + u' ' + (QStringLiteral("000000000000000") + limpio).right(15),
        kLargoRegistro);
}

QString NombreComunaUpload(const QString& comuna) {
    static const std::pair<const char16_t*, const char16_t*> tabla[] = {
        {u"SN P DE ATACAMA", u"SAN PEDRO DE ATACAMA"},
        {u"D DE ALMAGRO", u"DIEGO DE ALMAGRO"},
        {u"SN FCO MOSTAZAL", u"SAN FRANCISCO DE MOSTAZAL"},
        {u"MARCHIHUE", u"MARCHIGÜE"},
        {u"SN GREG ÑIQUEN", u"ÑIQUEN"},
        {u"SN JUAN DE LA C", u"SAN JUAN DE LA COSTA"},
        {u"EST CENTRAL", u"ESTACION CENTRAL"},
        {u"P AGUIRRE CERDA", u"PEDRO AGUIRRE CERDA"},
        {u"PUERTO NATALES", u"NATALES"},
    };
    // The match is exact, with no trimming or change of case. The names written from the table do
    // not pass through TextoArchivo afterwards, so a new entry may only use characters of
    // Windows-1252.
    for (const auto& [guardado, escrito] : tabla)
        if (comuna == QStringView(guardado)) return QString::fromUtf16(escrito);
    return comuna;
}

QString TextoCodigoUpload(const QString& clave) {
    bool ok = false;
    const QString t = TraerCodigoTexto(clave, &ok);
    // ok is what tells a failed read from a code whose stored value really is "0".
    if (!ok) archivo_detail::lecturaFallida(clave);
    return t;
}

QString TextoBancario(const QString& clave, bool* ok) {
    const QString t = TraerCodigoTexto(clave, ok);
    // A "0" stands for no value and becomes empty. A failed read can look the same, so the caller
    // has to look at ok.
    return t == QStringLiteral("0") ? QString() : t;
}

void CargaCabeceraUpload() {
    CargaDatosContribuyente();
    // A header that could not be loaded is cleared, or holds no row: either way not the RUT of the
    // taxpayer that is open.
    if (gRutDatosContrib.trimmed().isEmpty() ||
        (!gRutContribuyente.trimmed().isEmpty() &&
         engine::rutComparable(gRutDatosContrib) != engine::rutComparable(gRutContribuyente)))
        throw ErrorGeneracion(
            QStringLiteral("No se pudieron leer los datos de identificación del contribuyente."));
}

DatosArchivoUpload LeeDatosArchivoUpload() {
    const auto bancario = [](const QString& clave) {
        bool ok = false;
        const QString t = TextoBancario(clave, &ok);
        if (!ok) archivo_detail::lecturaFallida(clave);
        return t;
    };
    const auto codigo = [](int c) { return TextoCodigoUpload(QString::number(c)); };
    DatosArchivoUpload d;
    d.banco = bancario(QStringLiteral("301"));
    d.cuenta = bancario(QStringLiteral("306"));
    d.tipoCuenta = bancario(QStringLiteral("TipoCuenta"));
    // Each of these codes gets an entry, true only when its text reads as the number 1; a text
    // that is not a number counts as unmarked.
    for (int c : {68, 69, 72, 73, 95, 616, 786, 788, 805, 813})
        d.marcas[c] = archivo_detail::esUno(codigo(c));
    d.texto1191 = codigo(1191);
    d.texto1192 = codigo(1192);

    // Must come before the lines that follow, which copy the globals it loads and checks.
    CargaCabeceraUpload();
    d.anio = gAnioTributarioTxt;
    d.rut = gRutContribuyente;
    // Any type other than the rectifying one goes as "O".
    d.tipoEnvio = gTipoEnvio == kEnvioRectificatoria ? QLatin1Char('R') : QLatin1Char('O');
    d.persona = gTributaComoPersona != 0;
    d.paterno = gApellidoPaterno;
    d.materno = gApellidoMaterno;
    d.nombres = gNombres;
    d.calle = gCalle;
    d.numero = gNumeroCalle;
    d.depto = gDepto;
    d.ciudad = gCiudad;
    d.idComuna = gIdComuna;
    d.comuna = gNombreComuna;
    d.telefono = gTelefono;
    d.giro = gGiro;
    d.correo = gCorreo;
    d.idRegion = gIdRegion;
    d.codigoRegion = gCodigoRegion;
    return d;
}

namespace archivo_detail {

// Every text of the data as the file writes it, in the order the file carries them.
DatosArchivoUpload comoSeEscribe(DatosArchivoUpload d) {
    // A company's name is spread over the three name fields, so they share one label and the
    // warning names it once.
    const QString razonSocial = QStringLiteral("Razón social");
    d.paterno = TextoArchivo(d.paterno, d.persona ? QStringLiteral("Apellido paterno") : razonSocial);
    d.materno = TextoArchivo(d.materno, d.persona ? QStringLiteral("Apellido materno") : razonSocial);
    d.nombres = TextoArchivo(d.nombres, d.persona ? QStringLiteral("Nombres") : razonSocial);
    d.calle = TextoArchivo(d.calle, QStringLiteral("Calle"));
    d.numero = TextoArchivo(d.numero, QStringLiteral("Número"));
    d.depto = TextoArchivo(d.depto, QStringLiteral("Departamento"));
    d.ciudad = TextoArchivo(d.ciudad, QStringLiteral("Ciudad"));
    // Without a comuna number the file carries blanks in its place, and a warning about a text
    // that is not written would mislead the user.
    if (d.idComuna > 0) d.comuna = TextoArchivo(d.comuna, QStringLiteral("Comuna"));
    d.telefono = TextoArchivo(d.telefono, QStringLiteral("Teléfono"));
    d.giro = TextoArchivo(d.giro, QStringLiteral("Giro"));
    d.correo = TextoArchivo(d.correo, QStringLiteral("Correo electrónico"));
    d.banco = TextoArchivo(d.banco, QStringLiteral("Banco"));
    d.cuenta = TextoArchivo(d.cuenta, QStringLiteral("Número de cuenta"));
    d.tipoCuenta = TextoArchivo(d.tipoCuenta, QStringLiteral("Tipo de cuenta"));
    d.texto1191 = TextoArchivo(d.texto1191, QStringLiteral("Código 1191"));
    d.texto1192 = TextoArchivo(d.texto1192, QStringLiteral("Código 1192"));
    return d;
}

}  // namespace archivo_detail

QStringList LineasArchivoUpload(const DatosArchivoUpload& datos) {
    namespace a = archivo_detail;
    // Converted before any cutting, because composing characters and joining line breaks can
    // shorten a text, and the pieces of 15 must be measured on the final one.
    const DatosArchivoUpload d = a::comoSeEscribe(datos);
    using a::ajusta;
    using a::trozo;

    QString banco = d.banco.trimmed();
    // The option for no bank is treated as an empty field, which leaves out the 0301 records and
    // the account type in 0780.
    if (banco == QStringLiteral("<Ninguno>")) banco.clear();
    banco = ajusta(banco, 30);
    const QString cuenta = ajusta(d.cuenta.trimmed(), 30);
    const QString tipoCuenta = ajusta(d.tipoCuenta.trimmed(), 15);

    const QString direccion = ajusta(d.calle + u' ' + d.numero + u' ' + d.depto + u' ' + d.ciudad, 60);
    const QString comuna =
        d.idComuna <= 0 ? QString(30, u' ') : ajusta(NombreComunaUpload(d.comuna).trimmed(), 30);
    const QString telefono = ajusta(d.telefono, 15);
    const QString giro = ajusta(d.giro.left(60), 60);
    const QString correo = ajusta(d.correo, 75).left(45);
    // A region that is missing or does not read as a number is written as 0.
    double region = 0;
    if (d.idRegion > 0) {
        const std::optional<double> r = platform::basic::readRegionalNumber(d.codigoRegion.trimmed());
        // The range test keeps the number within the 15 digits of its record and also turns away a
        // value that is not a number, as its comparisons fail. Decimals are dropped: 13.7 is
        // written as 13.
        if (r && *r >= 0 && *r < 1e15) region = std::floor(*r);
    }

    a::Lineas l;
    if (d.persona) {
        const QString paterno = ajusta(d.paterno.left(30), 30);
        // The first piece of the paternal surname goes in even when blank; the other name fields
        // are written only when they hold something.
        l.agrega(a::registroTrozo("0001", trozo(paterno, 0)));
        if (!a::enBlanco(trozo(paterno, 1))) l.agrega(a::registroTrozo("0001", trozo(paterno, 1)));
        for (const auto& [codigo, texto] : {std::pair{"0002", d.materno}, std::pair{"0005", d.nombres}}) {
            const QString campo = ajusta(texto.left(30), 30);
            if (!a::enBlanco(campo)) l.agrega(a::registroTrozo(codigo, trozo(campo, 0)));
            if (!a::enBlanco(trozo(campo, 1))) l.agrega(a::registroTrozo(codigo, trozo(campo, 1)));
        }
    } else {
        // The inner trim avoids a double blank when the middle part is empty: "COMERCIAL", "" and
        // "SUR" give "COMERCIAL SUR". Up to 90 characters then go in six pieces of 15.
        const QString nombre = ((d.paterno + u' ' + d.materno).trimmed() + u' ' + d.nombres).trimmed();
        a::agregaTrozos(l, "0001", ajusta(nombre.left(90), 90), 6);
    }
    a::agregaTrozos(l, "0006", direccion, 4);
    a::agregaTrozos(l, "0008", comuna, 2);
    a::agregaTrozos(l, "0009", telefono, 1);
    a::agregaTrozos(l, "0013", giro, 4);
    // The slots leave the table out of numeric order: 273 to 279 here, the rest after the marks.
    // Slots 191 to 203 and 264 to 272 are in none of these ranges, so a record put there is not
    // written.
    a::agregaSlots(l, 273, 279);
    // Written in every file, also when the region is 0: region 13 gives "0053+000000000000013".
    l.agrega(QStringLiteral("0053+") + QStringLiteral("%1").arg(qint64(region), 15, 10, QLatin1Char('0')));
    a::agregaTrozos(l, "0055", correo, 3);
    for (int codigo : {68, 69, 72, 73, 95})
        if (a::marca(d, codigo)) l.agrega(a::registroMarca(codigo));
    a::agregaSlots(l, 0, 190);
    a::agregaSlots(l, 204, 263);
    a::agregaSlots(l, 280, kSlotsUpload - 1);
    a::agregaTrozos(l, "0301", banco, 2);
    a::agregaTrozos(l, "0306", cuenta, 2);
    l.agrega(QStringLiteral("0000+000000002000000"));
    if (a::marca(d, 616)) l.agrega(a::registroMarca(616));
    // The account type depends on the bank, not on its own text: without a bank it is left out
    // even if one was declared.
    if (!a::enBlanco(trozo(banco, 0))) l.agrega(a::registroTrozo("0780", tipoCuenta));
    for (int codigo : {786, 788})
        if (a::marca(d, codigo)) l.agrega(a::registroMarca(codigo));
    // The two marks exclude each other in the file; when both are set, 805 is the one written.
    if (a::marca(d, 805))
        l.agrega(a::registroMarca(805));
    else if (a::marca(d, 813))
        l.agrega(a::registroMarca(813));
    // A "0" means that the code has no value. Otherwise the decimal comma becomes a point, "12,5"
    // giving "12.5", and the text is padded to 15.
    for (const auto& [codigo, texto] : {std::pair{"1191", d.texto1191}, std::pair{"1192", d.texto1192}})
        if (texto != QStringLiteral("0"))
            l.agrega(a::registroTrozo(codigo, ajusta(QString(texto).replace(u',', u'.').left(15), 15)));

    QStringList lineas = l.termina();
    // Added last because it carries the number of lines, itself included: 12 detail lines give
    // 00013.
    lineas.prepend(a::cabecera(d, int(lineas.size()) + 1));
    return lineas;
}

DesenlaceUpload EscribeArchivoUpload(const DatosArchivoUpload& datos) {
    // Built before the disk is touched, so data that cannot be written in the format raises while
    // the earlier file is still in place.
    const QStringList lineas = LineasArchivoUpload(datos);
    // A generation killed before its file took its place left the new file beside it, hidden; the
    // taxpayer's lock keeps any other generation of this file out, so what is there is a leftover.
    platform::files::removeAbandonedTemporaries(rutaArchivoUpload());
    platform::files::FileWriter archivo(rutaArchivoUpload());
    // The steps stop at the first that fails, and the writer's own error text goes into the
    // message. The file has to be complete here, since the stamping below is given its path and
    // not its bytes.
    if (!archivo.open() || !archivo.write(archivo_detail::contenido(lineas)) || !archivo.finish())
        archivo_detail::noEscrito(archivo);

    // The check runs on the new file before it replaces the earlier one: a file it refuses never
    // takes the place of one that was good.
    const platform::stamping::Resultado r =
        platform::stamping::nuc_sii(platform::basic::toWindows1252(archivo.temporaryPath() + u' '));
    const QString titulo = QStringLiteral("Archivos de Upload");
    if (r.codigo != 0) {
        // Discarded before the message is shown, so nothing of the refused file waits on the
        // user's answer.
        archivo.cancel();
        platform::Beep();
        platform::MsgBox(archivo_detail::mensajeTimbraje(r.codigo), platform::vbCritical, titulo);
        return DesenlaceUpload::RechazadoTimbre;
    }
    if (!archivo.commit()) archivo_detail::noEscrito(archivo);

    // Told only once the file has taken its place, stamped or not; a refused file gives no such
    // warning.
    if (!CamposConSustitucion().isEmpty())
        platform::MsgBox(TextoSustitucion(CamposConSustitucion()), platform::vbExclamation, titulo);
    // Unlike a refusal, the new file stays in place here. The separate result lets the caller tell
    // a file that was checked but not stamped from one that was stamped.
    if (!r.timbrado) {
        platform::Beep();
        platform::MsgBox(
            QStringLiteral("El archivo de upload fue generado y revisado, pero no ha sido timbrado: el "
                           "timbraje del S.I.I. no está disponible en esta instalación. No se "
                           "copiará a la carpeta de envío."),
            platform::vbCritical, titulo);
        return DesenlaceUpload::NoTimbrado;
    }
    return DesenlaceUpload::Timbrado;
}

}  // namespace filing

void filing::reiniciarArchivoUpload() {
    // Leaves empty strings where LimpiaRegistrosUpload leaves 20 blanks; enBlanco takes both as
    // blank, so agregaSlots skips either.
    gRegistrosUpload = {};
    archivo_detail::sustituidos().clear();
}
