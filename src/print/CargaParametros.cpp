/*
 * Turns the code store and the taxpayer's globals into the texts of the printed form. The two
 * front-page loaders share the rule table of reglasAnverso and add their own account rules; a name
 * without a rule is read as a code, so "C_104" goes through codigoDeCampo to textoCodigo.
 * CargaParametrosImpresion2 and CargaParametrosRecuadro follow an opened report's parameters
 * through recorre, while CargaParametrosImpresion follows a fixed list and writes entries by index
 * into a report control. The globals and codes must be loaded before a loader runs, as they are
 * read during the walk.
 */
#include "print/CargaParametros.h"

#include <QHash>
#include <cmath>
#include <functional>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "engine/CodigosRegimen.h"
#include "engine/InicializaGlobalesF22.h"
#include "platform/forms/Controls.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportControl.h"
#include "print/ListasImpresion.h"
#include "store/Global.h"
#include "store/GlobalF22.h"

namespace print {

namespace carga_parametros_detail {

const QString kBlancos = QStringLiteral("  ");

// Blank text goes back as it came, so leerMonto is asked only about text with content. What it can
// read is rewritten by textoMonto; what it cannot read is kept, so a code that holds words still
// prints.
QString formatoMonto(const QString& texto) {
    if (texto.trimmed().isEmpty()) return texto;
    const auto v = leerMonto(texto);
    return v ? textoMonto(*v) : texto;
}

// "C_104" -> 104; 0 for a name that carries no code.
double codigoDeCampo(const QString& nombre) {
    if (!nombre.startsWith(QLatin1String("C_"))) return 0;
    bool ok = false;
    // The whole rest of the name must be a number: "C_03_01" leaves "03_01", toInt fails and the
    // result is 0. Such a name needs a rule of its own, or it would be looked up as code 0.
    const int c = nombre.mid(2).toInt(&ok);
    return ok ? c : 0;
}

// A year of 0 falls back to 2022, so the year row does not print 0.
int anioParametros() { return gAnioTributario ? gAnioTributario : 2022; }

// Positions 0 to 7 fill C_03_01 to C_03_08 and position 8 fills C_03_DV. Past the end of a shorter
// text mid returns an empty string, so the box stays empty.
QString caracterRut(int posicion) { return AlternarFormatoRut(gRutContribuyente).mid(posicion, 1); }

// Letter case is kept, and the comparisons made with this text in the loaders are exact.
QString textoCuenta() { return TraerCodigoTexto(QStringLiteral("TipoCuenta")).trimmed(); }

// A value rule for a name; nothing when the name has no rule of its own (a plain code).
using Regla = std::function<QString()>;

// The walk over a report's parameters. `valor` gives the text of a listed name; a name outside
// `nombres` keeps the carried text. `paso` runs before each parameter with its position from 1.
void recorre(platform::reports::Report& rep, const QStringList& nombres,
             const std::function<QString(const QString&)>& valor, bool guardaBlancos,
             const std::function<void(int)>& paso) {
    QHash<QString, int> lista;
    for (int i = 0; i < nombres.size(); ++i) lista.insert(nombres[i], i);
    // Must stay outside the loop, since it carries the last computed text to the names not listed.
    // With A and B listed and parameters A, X, B, the parameter X receives the text of A.
    QString texto;
    int contador = 0;
    for (auto& p : rep.ParameterFields()) {
        if (paso) paso(contador + 1);
        const QString nombre = p.Name();
        if (lista.contains(nombre)) texto = valor(nombre);
        // The blanks replace an empty text only as it is sent; `texto` itself stays empty, so a
        // following unlisted parameter is treated the same way.
        p.SetCurrentValue(guardaBlancos && texto.isEmpty() ? kBlancos : texto);
        ++contador;
    }
}

// The front page's identification, section and text rows, the same on both roads.
QHash<QString, Regla> reglasAnverso(const Seleccion& seleccion) {
    // The rules are functions, so the globals are read when a name is met and not when the table
    // is built. The section rules hold a reference to `seleccion`, so the table must not outlive
    // the caller's argument; both loaders use it only within their own call.
    return {
        {QStringLiteral("NOMBRE"), [] { return gNombreCorto; }},
        {QStringLiteral("RUT"), [] { return gRutDatosContrib; }},
        {QStringLiteral("AÑOT"), [] { return QString::number(anioParametros()); }},
        {QStringLiteral("Seccion_IMP1"), [&seleccion] { return QString::number(seleccion[0]); }},
        {QStringLiteral("Seccion_IMP2"), [&seleccion] { return QString::number(seleccion[1]); }},
        {QStringLiteral("Seccion_IMP3"), [&seleccion] { return QString::number(seleccion[2]); }},
        {QStringLiteral("Seccion_IMP4"), [&seleccion] { return QString::number(seleccion[3]); }},
        // The line shows the amount of code 76 in the place the layout calls 75.
        {QStringLiteral("C_75"), [] { return textoCodigo(76); }},
        {QStringLiteral("C_03_01"), [] { return caracterRut(0); }},
        {QStringLiteral("C_03_02"), [] { return caracterRut(1); }},
        {QStringLiteral("C_03_03"), [] { return caracterRut(2); }},
        {QStringLiteral("C_03_04"), [] { return caracterRut(3); }},
        {QStringLiteral("C_03_05"), [] { return caracterRut(4); }},
        {QStringLiteral("C_03_06"), [] { return caracterRut(5); }},
        {QStringLiteral("C_03_07"), [] { return caracterRut(6); }},
        {QStringLiteral("C_03_08"), [] { return caracterRut(7); }},
        {QStringLiteral("C_03_DV"), [] { return caracterRut(8); }},
        {QStringLiteral("C_01"), [] { return gApellidoPaterno; }},
        {QStringLiteral("C_02"), [] { return gApellidoMaterno; }},
        {QStringLiteral("C_05"), [] { return gNombres; }},
        {QStringLiteral("C_301"), bancoReembolso},
    };
}

}  // namespace carga_parametros_detail
using namespace carga_parametros_detail;

// Both sides are trimmed and upper-cased for the comparison, but the result is the list's own
// spelling, not the stored one.
QString bancoReembolso() {
    const QString banco = TraerCodigoTexto(QStringLiteral("301")).trimmed().toUpper();
    // Leaves before the search, as an empty text would match any blank name in the list.
    if (banco.isEmpty()) return {};
    // Position 0 is "<Ninguno>".
    for (int i = 1; i < kBancosUsados; ++i)
        if (gNombresBancos[size_t(i)].trimmed().toUpper() == banco) return gNombresBancos[size_t(i)];
    return {};
}

// An empty part leaves two blanks in a row after the join, or one at an end; simplified() removes
// them, so "A", "" and "B" give "A B".
QString nombreRepresentante() {
    return QStringList{gPaternoRepresentante, gMaternoRepresentante, gNombreRepresentante}
        .join(QLatin1Char(' '))
        .simplified();
}

// The number is handled as text, which keeps leading zeros: "0012" stays "0012", and only a text
// that is exactly "0" is emptied.
QString cuentaReembolso() {
    const QString cuenta = TraerCodigoTexto(QStringLiteral("306")).trimmed();
    return cuenta == QLatin1String("0") ? QString() : cuenta;
}

// The regime test comes first, so a kept amount of another regime is not even fetched. Both
// front-page roads and the boxes end here for a plain code, which keeps their amounts alike.
QString textoCodigo(double codigo) {
    // The boxes and IDPC lines of another regime are kept but not filed: they print as codes without
    // amount.
    if (CodigoDeOtroRegimen(int(codigo))) return textoMonto(0);
    return formatoMonto(TraerCodigo(codigo));
}

// Callers pass a letter; an empty argument would match an empty stored type and give a mark.
QString TraeValorCuenta(const QString& tipoCuenta) {
    return tipoCuenta == textoCuenta() ? QStringLiteral("X") : QString();
}

QString textoTasaReajuste(double tasa) {
    // The general format below drops trailing zeros and would give "5 %", so this rate has its own
    // text.
    if (tasa == 5) return QStringLiteral("5,0 %");
    // Fifteen significant digits print 4.2 as "4.2" without binary noise, and the point then
    // becomes a comma: "4,2 %".
    return QString::number(tasa, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" %");
}

// The sign is written apart from the digits, hence the abs: -3 gives "-" and "3", 2022 gives "
// 2022", and 0 takes the blank as well.
QString textoConSigno(int n) {
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(n));
}

void CargaParametrosImpresion2(platform::reports::Report& rep, const Seleccion& seleccion, int cuentaPagina,
                               platform::forms::ProgressBar* barra, platform::forms::Label* etiqueta) {
    if (etiqueta) etiqueta->setVisible(true);
    if (barra) barra->setMax(222);
    QHash<QString, Regla> reglas = reglasAnverso(seleccion);
    // These names are added to the shared table; inserting a name already there would replace its
    // shared rule.
    reglas.insert(QHash<QString, Regla>{
        {QStringLiteral("C_306"), [] { return TraerCodigoTexto(QStringLiteral("306")).trimmed(); }},
        // One mapping of the account letter for every output: checking, demand (or RUT), savings.
        {QStringLiteral("C_780_1"), [] { return TraeValorCuenta(QStringLiteral("C")); }},
        {QStringLiteral("C_780_2"),
         [] {
             // Two letters share the second box, so either one marks it.
             const bool marcada = !TraeValorCuenta(QStringLiteral("V")).isEmpty() ||
                                  !TraeValorCuenta(QStringLiteral("R")).isEmpty();
             return marcada ? QStringLiteral("X") : QString();
         }},
        {QStringLiteral("C_780_3"), [] { return TraeValorCuenta(QStringLiteral("A")); }},
        {QStringLiteral("TotalPaginas"), [&] { return QString::number(cuentaPagina); }},
        {QStringLiteral("TASAREAJUSTE"), [] { return textoTasaReajuste(gTasaReajustePago); }},
    });
    recorre(
        rep, nombresAnverso(),
        [&](const QString& nombre) {
            // Rules win over codes, which is how C_75 and the C_03 names avoid the plain lookup.
            const auto r = reglas.find(nombre);
            return r != reglas.end() ? (*r)() : textoCodigo(codigoDeCampo(nombre));
        },
        false,
        [&](int posicion) {
            // The step function is passed even without a bar, so the test belongs here.
            if (!barra) return;
            barra->setValue(posicion);
            // The walk does not return to the event loop, so the bar is painted at once for each
            // parameter.
            barra->repaint();
        });
    if (barra) barra->setValue(220);
}

// A name is tried first among the common rows, then by the rules of its box, and last as a plain
// code. Empty results go out as blanks, and no progress is reported.
bool CargaParametrosRecuadro(platform::reports::Report& rep, const ParteRecuadro& parte, int numeroPagina,
                             int totalPaginas, platform::forms::Label* etiqueta, QString* error) {
    if (etiqueta) etiqueta->setVisible(true);
    const QHash<QString, Regla> comunes = {
        {QStringLiteral("NOMBRE"), [] { return gNombreCorto; }},
        {QStringLiteral("RUT"), [] { return gRutDatosContrib; }},
        {QStringLiteral("PAGINI"), [&] { return textoConSigno(numeroPagina); }},
        {QStringLiteral("TotalPaginas"), [&] { return textoConSigno(totalPaginas); }},
        {QStringLiteral("AÑOT"), [] { return textoConSigno(anioParametros()); }},
    };
    // Box 0: the address block and the franchise marks.
    const QHash<QString, Regla> recuadro0 = {
        {QStringLiteral("RUT_FORM"), [] { return gRutDatosContrib; }},
        // No folio is kept for this form.
        {QStringLiteral("FOLIO"), [] { return QString(); }},
        {QStringLiteral("CALLE"), [] { return gCalle; }},
        {QStringLiteral("NUM"), [] { return gNumeroCalle; }},
        {QStringLiteral("OF_O_DPTO"), [] { return gDepto; }},
        {QStringLiteral("CIUDAD"), [] { return gCiudad; }},
        {QStringLiteral("COMUNA"), [] { return gNombreComuna; }},
        {QStringLiteral("REGION"), [] { return gNombreRegion; }},
        {QStringLiteral("ACTIVIDAD"), [] { return gDescActividad; }},
        {QStringLiteral("ACTIVIDAD_COD"), [] { return gCodActividad; }},
        {QStringLiteral("TELEFONO"), [] { return gTelefono; }},
        {QStringLiteral("FAX"), [] { return gFax; }},
        {QStringLiteral("CORREO"), [] { return gCorreo; }},
        {QStringLiteral("RUT_REPRESENTANTE"), [] { return gRutRepresentante; }},
        {QStringLiteral("REPRESENTANTE"), nombreRepresentante},
    };
    // Shared by the two lambdas below: `valor` records the reason here and the walk's lambda
    // checks it after every value.
    QString fallo;
    const auto valor = [&](const QString& nombre) -> QString {
        if (const auto r = comunes.find(nombre); r != comunes.end()) return (*r)();
        const double codigo = codigoDeCampo(nombre);
        switch (parte.recuadro) {
            case 0:
                if (const auto r = recuadro0.find(nombre); r != recuadro0.end()) return (*r)();
                // A franchise is marked when its code holds 1.
                return ValorMonto(TraerCodigo(codigo)) == 1 ? QStringLiteral("X") : QString();
            case 6:
                // These two print their stored text without amount formatting. The double converts
                // to plain digits, "1191", which is the store's key.
                if (codigo == 1191 || codigo == 1192) return TraerCodigoTexto(QString::number(codigo));
                break;
            case 12:
                if (codigo == 1143) {
                    // The remnant prints without its sign.
                    const QString texto = textoCodigo(codigo);
                    const auto v = leerMonto(texto);
                    if (!v) {
                        if (fallo.isEmpty())
                            fallo = QStringLiteral("El código 1143 no es un número: ") + texto;
                        return QString();
                    }
                    // A value of -1500 prints as the text of 1500.
                    return textoMonto(std::abs(*v));
                }
                break;
        }
        return textoCodigo(codigo);
    };
    // A failed value ends the walk there, as the loaders have no error handling of their own.
    struct Detenido {};
    // The exception leaves recorre before SetCurrentValue is reached, so the failing parameter and
    // those after it are not set.
    try {
        recorre(rep, parte.nombres,
                [&](const QString& nombre) {
                    QString t = valor(nombre);
                    if (!fallo.isEmpty()) throw Detenido{};
                    return t;
                },
                true, {});
    } catch (const Detenido&) {
        if (error) *error = fallo;
        return false;
    }
    return true;
}

// Unlike the report walk, nothing is carried from one name to the next: each entry gets its own
// text or, for an unknown account letter, is skipped.
bool CargaParametrosImpresion(platform::reports::ReportControl& cry, const Seleccion& seleccion,
                              platform::forms::ProgressBar* barra, QString* error) {
    using platform::reports::MemberEntries;
    // The bar moves when the walk reaches one of these names, so the values rise only while the
    // names keep this order in the entry list.
    const QHash<QString, int> pasos = {
        {QStringLiteral("C_159"), 5},  {QStringLiteral("C_157"), 10},  {QStringLiteral("C_1637"), 15},
        {QStringLiteral("C_31"), 20},  {QStringLiteral("C_1037"), 25}, {QStringLiteral("C_51"), 30},
        {QStringLiteral("C_181"), 35},
    };
    const QString cuenta = textoCuenta();
    QHash<QString, Regla> reglas = reglasAnverso(seleccion);
    reglas.insert(QHash<QString, Regla>{
        {QStringLiteral("C_306"), cuentaReembolso},
    });
    // The account marks: blank without a type, one "X" for a known letter, untouched for any other.
    const bool sinCuenta = cuenta.isEmpty() || cuenta == QLatin1String("0");
    // -1 stands for a type without a box and can equal no suffix 1 to 3. With "R" the value is 2,
    // so C_780_2 gets the "X" and the other two are blanked.
    int marcada = -1;
    if (cuenta == QLatin1String("C")) marcada = 1;
    if (cuenta == QLatin1String("V") || cuenta == QLatin1String("R")) marcada = 2;
    if (cuenta == QLatin1String("A")) marcada = 3;
    const QStringList& entradas = entradasControlAnverso();
    // The position in the list is also the entry's index in the control, so adding or moving a
    // name shifts all entries after it.
    for (int i = 0; i < entradas.size(); ++i) {
        const QString& nombre = entradas[i];
        if (barra && pasos.contains(nombre)) barra->setValue(pasos.value(nombre));
        QString texto;
        if (nombre.startsWith(QLatin1String("C_780_"))) {
            // Skipping leaves the control's entry as it was, and the index still advances for the
            // names that follow.
            if (!sinCuenta && marcada < 0) continue;
            texto = nombre.mid(6).toInt() == marcada ? QStringLiteral("X") : QString();
        } else if (const auto r = reglas.find(nombre); r != reglas.end()) {
            texto = (*r)();
        } else {
            texto = textoCodigo(codigoDeCampo(nombre));
        }
        // An entry is name, value and "true" parted by semicolons. On a refusal the entries
        // already set remain and the bar does not reach 40.
        if (!cry.setEntry(MemberEntries, i, nombre + QLatin1Char(';') + texto + QStringLiteral(";true"))) {
            if (error) *error = cry.errorString();
            return false;
        }
    }
    if (barra) barra->setValue(40);
    return true;
}

}  // namespace print
