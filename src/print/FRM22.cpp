/*
 * Fills an HTML template of the return with the taxpayer's values. LlenarForm computes one text
 * per key of the fixed key list and stores it as an item; GeneraPlano then replaces each "$key$"
 * of the template with its item's text and writes the result. LlenarForm has to run first, since
 * without items the placeholders stay in the output. The collection is one shared object, created
 * by gFRM22 on first use and dropped by liberarFRM22, and its items can also be reached by key or
 * by position from 1.
 */
#include "print/FRM22.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "common/Conv32.h"
#include "engine/CodigosRegimen.h"
#include "platform/basic/Ansi.h"
#include "print/CargaParametros.h"
#include "platform/basic/Basic.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/forms/Services.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace print {

namespace frm22_detail {

// The order sets the item positions, so Item(1) is "600" after a fill. A key may appear only once,
// because LlenarForm adds each and Add refuses a repeated one. A new key that does not start with
// a digit also needs a source in identificacion, or its text is empty.
const char* const kClaves[] = {
    "600", "104", "601", "105", "602", "106", "603", "108", "604", "109", "110", "605", "155", "606", "152",
    "161", "159", "748", "749", "165", "166", "764", "169", "158", "111", "150", "740", "751", "822", "765",
    "766", "170", "157", "201", "135", "136", "171", "176", "607", "752", "608", "746", "609", "162", "174",
    "610", "304", "31", "18", "19", "20", "824", "825", "187", "188", "189", "195", "196", "77", "74", "79",
    "113", "120", "114", "753", "754", "755", "133", "138", "134", "32", "76", "34", "163", "164", "25", "21",
    "43", "756", "767", "51", "63", "71", "36", "82", "768", "769", "83", "173", "612", "198", "54", "611",
    "181", "167", "747", "119", "116", "757", "58", "305", "RUT", "PATERNO", "MATERNO", "NOMBRES", "85", "90",
    "86", "39", "87", "91", "92", "301", "306", "93", "tipo1", "tipo2", "tipo3", "780", "832", "833", "834",
    "867", "866", "870", "871", "880", "881", "882", "910", "CALLE", "NUM", "DEPTO", "CIUDAD", "COMUNA",
    "REGION", "ACTIVIDAD", "COD_ACT", "D_POSTAL", "COMUNA_POSTAL", "FONO", "FAX", "EMAIL", "95", "787", "73",
    "613", "616", "786", "68", "69", "788", "614", "42", "805", "813", "46", "615", "461", "492", "545", "103",
    "62", "547", "203", "64", "617", "303", "66", "770", "343", "246", "465", "322", "254", "494", "353", "266",
    "467", "383", "274", "479", "491", "342", "286", "618", "619", "393", "294", "583", "336", "344", "298",
    "628", "629", "224", "651", "774", "630", "775", "631", "284", "632", "225", "633", "229", "792", "623",
    "793", "624", "772", "227", "635", "776", "636", "777", "637", "781", "638", "821", "639", "782", "794",
    "791", "812", "275", "811", "226", "827", "231", "634", "318", "640", "232", "807", "625", "641", "626",
    "642", "627", "643", "818", "758", "819", "808", "820", "809", "228", "759", "320", "760", "828", "830",
    "101", "829", "784", "778", "365", "816", "368", "783", "373", "129", "382", "647", "761", "785", "773",
    "648", "392", "815", "831", "741", "366", "122", "384", "779", "385", "817", "390", "123", "742", "102",
    "387", "645", "236", "646", "238", "239", "701", "240", "702", "703", "704", "705", "796", "799", "802",
    "REPRESENTANTE", "797", "800", "803", "798", "801", "179", "846", "843", "844", "835", "838", "845", "842",
    "837", "840", "836", "841", "839", "RUT_CONTADOR", "RUT_REPRESENTANTE", "72", "FECHA", "804", "312", "750",
    "94", "847", "848", "849", "850", "851", "852", "853", "854", "855", "856", "857", "858", "859", "860",
    "861", "862", "863", "864", "888", "865", "872", "883", "873", "869", "876", "877", "878", "879", "884",
    "885", "886", "887", "874", "875", "868", "889", "893", "894",
};

// Check boxes of the back page: "X" when the code holds 1.
const QSet<QString>& marcas() {
    static const QSet<QString> m = {"95", "786", "787", "846", "616", "68", "73", "69", "72", "788", "805", "813"};
    return m;
}

// The code store's amount text of a code, empty for 0; a text that is no amount as stored. The boxes
// and IDPC lines of another regime are kept but not filed: empty.
QString textoCodigoHtml(const QString& clave) {
    if (CodigoDeOtroRegimen(clave.toInt())) return {};
    const QString texto = TraerCodigoTexto(clave);
    const auto v = leerMonto(texto);
    // Words stored under a code print as they are; only readable amounts are reformatted or
    // emptied at 0.
    if (!v) return texto;
    return *v == 0 ? QString() : textoMonto(*v);
}

// Text that is no amount, and any amount other than 1, leaves the box unmarked.
QString marca(const QString& clave) {
    const auto v = leerMonto(TraerCodigoTexto(clave));
    return v && *v == 1 ? QStringLiteral("X") : QString();
}

// The number of the folder decides: 50000000 and above counts, 49999999 does not.
bool personaJuridica() { return ValorMonto(gRutCarpeta) >= 50000000; }

// The identification items, from the header the last reload gave.
QString identificacion(const QString& clave) {
    // The table is built once, but its entries are functions, so a later reload of the taxpayer's
    // data is seen at the next call.
    static const QHash<QString, QString (*)()> fuentes = {
        {"RUT", [] { return gRutContribuyente; }},
        {"PATERNO", [] { return gApellidoPaterno; }},
        {"MATERNO", [] { return gApellidoMaterno; }},
        {"NOMBRES", [] { return gNombres; }},
        {"301", bancoReembolso},
        {"306", cuentaReembolso},
        {"CALLE", [] { return gCalle; }},
        {"NUM", [] { return gNumeroCalle; }},
        {"DEPTO", [] { return gDepto; }},
        {"CIUDAD", [] { return gCiudad; }},
        {"COMUNA", [] { return gIdComuna > 0 ? gNombreComuna.trimmed() : QString(); }},
        {"REGION", [] { return gCodigoRegion; }},
        {"ACTIVIDAD", [] { return gDescActividad; }},
        {"COD_ACT", [] { return gCodActividad; }},
        {"FONO", [] { return gTelefono; }},
        {"FAX", [] { return gFax; }},
        {"EMAIL", [] { return gCorreo; }},
        {"REPRESENTANTE", nombreRepresentante},
        {"RUT_CONTADOR", [] { return gRutContador; }},
        {"RUT_REPRESENTANTE", [] { return gRutRepresentante; }},
    };
    const auto f = fuentes.find(clave);
    // Keys without a source, such as "D_POSTAL" or "FECHA", end here with an empty text.
    return f != fuentes.end() ? (*f)() : QString();
}

// The account marks and 780 from the stored account letter (C current, V sight, R RUT, A savings).
struct Cuenta {
    int marcada = 0;  // 1 tipo1, 2 tipo2, 3 tipo3, 0 none
};
// The letter is upper-cased first, so "c" counts as "C". No letter or an unknown one gives 0,
// which marks no box and leaves 780 empty.
Cuenta tipoCuenta() {
    const QString letra = TraerCodigoTexto(QStringLiteral("TipoCuenta")).trimmed().toUpper();
    if (letra == QLatin1String("C")) return {1};
    if (letra == QLatin1String("V") || letra == QLatin1String("R")) return {2};
    if (letra == QLatin1String("A")) return {3};
    return {};
}

// The order of the tests matters: special keys must be caught before the last line, which treats
// the key as a plain code. The key must not be empty, since its first character is read.
QString valorDe(const QString& clave, const Cuenta& c) {
    // Comes before the test for non-digit keys, which would send "tipo2" to identificacion and
    // lose the mark. For "tipo2" the rest is 2, marked when the letter was V or R.
    if (clave.startsWith(QLatin1String("tipo")))
        return clave.mid(4).toInt() == c.marcada ? QStringLiteral("X") : QString();
    if (clave == QLatin1String("780")) return c.marcada ? QString::number(c.marcada) : QString();
    // 301 and 306 look like codes but hold the bank and the account number, so they are named here
    // to keep them from amount formatting.
    if (clave == QLatin1String("301") || clave == QLatin1String("306") || !clave.front().isDigit())
        return identificacion(clave);
    if (clave == QLatin1String("831")) return QString();
    // A constant text, whatever is stored under the code.
    if (clave == QLatin1String("312")) return QStringLiteral("319");
    if (marcas().contains(clave)) return marca(clave);
    if (clave == QLatin1String("109") || clave == QLatin1String("170"))
        return personaJuridica() ? QString() : textoCodigoHtml(clave);
    // Both conditions are needed to blank this code; a legal person outside that regime still
    // prints it.
    if (clave == QLatin1String("158"))
        return personaJuridica() && gRegimenTransparente ? QString() : textoCodigoHtml(clave);
    // The one code here that prints "0" where the others would be empty.
    if (clave == QLatin1String("91")) {
        const QString t = textoCodigoHtml(clave);
        return t.trimmed().isEmpty() ? QStringLiteral("0") : t;
    }
    return textoCodigoHtml(clave);
}

// Reads one line ended by CR or CR LF (a lone LF stays in the line). False at the end of the data.
bool leeLinea(const QByteArray& datos, qsizetype& pos, QByteArray& linea) {
    if (pos >= datos.size()) return false;
    const qsizetype cr = datos.indexOf('\r', pos);
    // A last line without an ending is returned whole and the position moves to the end, so the
    // next call reports false.
    if (cr < 0) {
        linea = datos.mid(pos);
        pos = datos.size();
        return true;
    }
    linea = datos.mid(pos, cr - pos);
    pos = cr + 1;
    // With "a\r\nb" the first call returns "a" and leaves the position at 3, past both characters;
    // otherwise the next line would begin with the LF.
    if (pos < datos.size() && datos[pos] == '\n') ++pos;
    return true;
}

}  // namespace frm22_detail
using namespace frm22_detail;

// The list is converted on the first call and kept, so the returned reference stays valid.
const QStringList& clavesHtmlF22() {
    static const QStringList claves = [] {
        QStringList l;
        for (const char* c : kClaves) l << QString::fromLatin1(c);
        return l;
    }();
    return claves;
}

// Gives a position from 0, or -1 for a missing key, by an exact, case-sensitive search through the
// items.
int FRM22::posicion(const QString& clave) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Numero() == clave) return int(i);
    return -1;
}

// A repeated key raises error 457 before anything is stored. The items are held by pointer, so the
// returned reference survives later additions; it ends when the item is removed or LlenarForm
// clears the list.
CodF22& FRM22::Add(const QString& valor, const QString& numero) {
    if (posicion(numero) >= 0)
        throw platform::basic::RuntimeError(457, QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
    auto item = std::make_unique<CodF22>();
    item->setValor(valor);
    item->setNumero(numero);
    items_.push_back(std::move(item));
    return *items_.back();
}

// Positions run from 1 to Count(); 0 or anything beyond raises error 5.
CodF22& FRM22::Item(int indice) {
    if (indice < 1 || indice > Count())
        throw platform::basic::RuntimeError(5, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    return *items_[size_t(indice - 1)];
}

CodF22& FRM22::Item(const QString& clave) {
    const int i = posicion(clave);
    if (i < 0) throw platform::basic::RuntimeError(5, QStringLiteral("Llamada a procedimiento o argumento no válido"));
    return *items_[size_t(i)];
}

void FRM22::Remove(int indice) {
    // Called only for its range check, which throws before erase could be given a bad iterator.
    Item(indice);
    items_.erase(items_.begin() + (indice - 1));
}

// For a missing key the sum is -1 + 1 = 0, which the other Remove refuses with error 5.
void FRM22::Remove(const QString& clave) { Remove(posicion(clave) + 1); }

void FRM22::LlenarForm() {
    // Without this a second fill would stop at the first key with error 457.
    items_.clear();
    // Read once for the run, so the three marks and 780 agree with each other.
    const Cuenta c = tipoCuenta();
    for (const QString& clave : clavesHtmlF22()) Add(valorDe(clave, c), clave);
}

// A template that cannot be opened gives false without a message; the later failures go through
// `falla`, which shows one.
bool FRM22::GeneraPlano(const QString& plantilla, const QString& salida) {
    QFile entrada(platform::files::nativePath(plantilla));
    if (!entrada.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = entrada.readAll();
    // readAll may return part of the data without saying so, so the error state is taken here,
    // before the file is closed.
    const bool leida = entrada.error() == QFileDevice::NoError;
    entrada.close();
    platform::files::FileWriter escritor(salida);
    const auto falla = [&](const QString& por) {
        escritor.cancel();
        platform::MsgBox(platform::files::nativePath(salida) + QLatin1Char('\n') + por, platform::vbCritical);
        return false;
    };
    if (!leida) return falla(entrada.errorString());
    if (!escritor.open()) return falla(escritor.errorString());
    // The placeholders as written, each with its replacement.
    std::vector<std::pair<QString, QString>> marcadores;
    marcadores.reserve(items_.size());
    for (const auto& item : items_) {
        // Both dollar signs belong to the placeholder, so "$104$" is not found inside "$1104$". An
        // empty value becomes a non-breaking space, leaving no bare gap in the page.
        marcadores.emplace_back(QLatin1Char('$') + item->Numero() + QLatin1Char('$'),
                                item->Valor().isEmpty() ? QStringLiteral("&nbsp") : item->Valor());
    }
    QByteArray linea, salidaBytes;
    qsizetype pos = 0;
    while (leeLinea(datos, pos, linea)) {
        QString texto = platform::basic::fromWindows1252(linea);
        // Spares lines without a dollar sign the search through all the keys.
        if (texto.contains(QLatin1Char('$'))) {
            for (const auto& [marcador, valor] : marcadores) {
                if (texto.contains(marcador)) texto.replace(marcador, valor, Qt::CaseInsensitive);
            }
        }
        salidaBytes += platform::basic::toWindows1252(texto);
        // Each line ends in CR LF whatever ended it in the template, the last one included.
        salidaBytes += "\r\n";
    }
    // The whole page is gathered in memory first, and commit is tried only after a successful
    // write.
    if (!escritor.write(salidaBytes) || !escritor.commit()) return falla(escritor.errorString());
    return true;
}

namespace frm22_detail {
// Holds nothing until gFRM22 fills it, and is empty again after liberarFRM22.
std::unique_ptr<FRM22>& instancia() {
    static std::unique_ptr<FRM22> unica;
    return unica;
}
}  // namespace frm22_detail

FRM22& gFRM22() {
    auto& i = instancia();
    if (!i) i = std::make_unique<FRM22>();
    return *i;
}

// References obtained from gFRM22 are invalid after this. The next call makes a new, empty
// collection that needs LlenarForm again; releasing twice does no harm.
void liberarFRM22() { instancia().reset(); }

}  // namespace print
