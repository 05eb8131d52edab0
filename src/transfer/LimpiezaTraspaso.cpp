/*
 * Decides what a transfer erases before it loads, given its destination, origin and detail. Each
 * step bundles a text for the user, the function that erases, a flag for tolerating its failure
 * and an optional reader of the figures that would be lost. pasosLimpieza builds the list, and
 * textosLimpieza, cifrasLimpieza and ejecutarLimpieza all walk that same list, so what is
 * announced and what is done come from one place. The figures have to be asked for before
 * ejecutarLimpieza, because the readers query the live tables. Steps for the certificates
 * destination carry a text and nothing to run.
 */
#include "transfer/LimpiezaTraspaso.h"

#include <cmath>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/Global.h"
#include "store/GlobalF22.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/certificates/modTraF22.h"
#include "transfer/zor/DetallesZor.h"

namespace transfer {

namespace {

// Compared with the plain integers the callers pass, so the values must not be renumbered. An
// origin that is not listed gives no steps.
enum Origen : int { kCertificados = 2, kZor = 3, kVrd = 4, kMeridal = 5 };

// A natural person: a RUT number below 50,000,000.
bool esPersona() { return ValorMonto(gRutCarpeta) < 50000000; }

using Cifras = std::function<QStringList()>;

// Unless told otherwise a step is not tolerant and has no figures. The texts are UTF-8 literals
// and are converted here.
PasoLimpieza paso(const char* texto, std::function<void()> borrar, bool tolerante = false,
                  Cifras cifras = nullptr) {
    return {QString::fromUtf8(texto), std::move(borrar), tolerante, std::move(cifras)};
}

// ---- The figures a step clears, read before it runs ------------------------------------------------

// A query over the taxpayer's F22 database; no rows when it cannot be read.
platform::db::Recordset consultaF22(const QString& sql, const QVariantList& valores = {}) {
    // Opens the database on demand. The readers below test only for the end of the rows, so a
    // database that cannot be opened makes them name nothing instead of stopping the user.
    if (!gConexionF22.isOpen() && !AbrirBaseF22()) return {};
    return gConexionF22.query(sql, valores);
}

// An amount of a worksheet row; a value that is no amount counts as none here (the pass names it).
double montoFila(const platform::db::Recordset& rs, int campo) { return montoCampo(rs, campo).value_or(0); }

// The three texts are replaced in one arg call. Chained calls would search the text already
// inserted, and a payer's name containing something like "%3" would be altered.
QString cifra(const QString& lugar, const QString& que, double monto) {
    return QStringLiteral("%1: %2: %3").arg(lugar, que, textoMonto(monto));
}

// The line (or box) and code a worksheet's amounts reach, as the page shows them.
QString lineaYCodigo(const char* donde, int codigo) {
    // For example, "Línea 1" with 104 gives "Línea 1, código 104".
    return QStringLiteral("%1, código %2").arg(QString::fromUtf8(donde)).arg(codigo);
}

// A code's stored amount, when it holds one.
Cifras cifraCodigo(QString donde, int codigo) {
    // The arguments are captured by value because the reader runs later, when the step's list is
    // already built. A code without an amount, or with 0, gives an empty list, so the user is not
    // told about losing nothing.
    return [donde, codigo] {
        bool ok = false;
        const double v = store::montoMostradoCodigo(codigo, &ok);
        if (!ok || v == 0) return QStringList();
        return QStringList{QStringLiteral("%1: %2").arg(donde, textoMonto(v))};
    };
}

// A named value's amount, when it holds one.
Cifras cifraDetalle(QString donde, QString nombre, double grupo) {
    // Works as cifraCodigo does, for a value found by its name and group.
    return [donde, nombre, grupo] {
        double v = 0;
        if (!store::montoDetalle(nombre, grupo, v) || v == 0) return QStringList();
        return QStringList{QStringLiteral("%1: %2").arg(donde, textoMonto(v))};
    };
}

// The payers or institutions of a list (EDA99 of one kind), each by name and RUT.
Cifras cifrasLista(QString donde, QString tipo, QString que) {
    // These rows have no amount to show, so every row of the kind is named, in item order. The RUT
    // in brackets is left out when the row has none.
    return [donde, tipo, que] {
        QStringList c;
        for (platform::db::Recordset rs =
                 consultaF22(QStringLiteral("select NOMBRELA, RUTEMPRE from EDA99 where "
                                            "TRATMPRE = ? order by NUMITEM"),
                             {tipo});
             !rs.eof(); rs.moveNext()) {
            const QString rut = rs.field(1).toString().trimmed();
            c << QStringLiteral("%1: %2 %3%4")
                     .arg(donde, que, rs.field(0).toString().trimmed(),
                          rut.isEmpty() ? QString()
                                        : QStringLiteral(" (RUT %1)").arg(FormatearRut(rut).trimmed()));
        }
        return c;
    };
}

// The months of a kind (EDA00) summed as the pass sums them: month 1 in column MES<desde>.
Cifras cifrasMeses(QString donde, QString tipo, int desde, QString que) {
    // The starting number moves the window of twelve columns: 1 reads MES01 to MES12, while 0
    // reads MES00 to MES11. It must match the kind, or one month is missed and a column that is
    // not a month is added.
    return [donde, tipo, desde, que] {
        QStringList columnas;
        for (int m = 0; m < 12; ++m)
            columnas << QStringLiteral("MES%1").arg(desde + m, 2, 10, QLatin1Char('0'));
        double total = 0;
        // coalesce keeps the rows whose NUMITEM is NULL. A bare comparison with '-01' would give
        // NULL for them and drop them from the sum.
        for (platform::db::Recordset rs = consultaF22(
                 QStringLiteral("select %1 from EDA00 where TIVALMES = ? AND coalesce(NUMITEM, '') <> '-01'")
                     .arg(columnas.join(QStringLiteral(", "))),
                 {tipo});
             !rs.eof(); rs.moveNext())
            for (int i = 0; i < 12; ++i) total += std::fabs(montoFila(rs, i));
        // Sizes were added, not signed amounts: 100 and -40 make 140. The total is therefore 0
        // only when no month holds an amount.
        if (total == 0) return QStringList();
        return QStringList{cifra(donde, que, total)};
    };
}

// The certificates of a worksheet (EDA11 or EDA15 of one kind), each by number and payer with its
// year's amount (the sum of the twelve months of the column family; a projected month is stored negated
// and counts by its size). The wage sheet's month-total rows ("000", "+00", "-00") are the program's own
// sums of those certificates, not figures the user typed: they are not named.
Cifras cifrasCertificados(QString donde, QString tabla, QString tipo, QString familia, QString que,
                          bool sinFilasDeTotales = false) {
    return [=] {
        QStringList columnas;
        // With the family "RENTA" this gives C.RENTA01 to C.RENTA12. The prefix ties the columns
        // to the outer table, since the payer's subquery reads EDA99 beside it.
        for (int m = 1; m <= 12; ++m)
            columnas << QStringLiteral("C.%1%2").arg(familia).arg(m, 2, 10, QLatin1Char('0'));
        QStringList c;
        // The payer's name comes from a subquery limited to one row, so a payer listed twice does
        // not repeat the certificate, and a certificate without a payer is still named.
        for (platform::db::Recordset rs = consultaF22(
                 QStringLiteral(
                     "select C.NUMCERTI, (select E.NOMBRELA from EDA99 E where E.TRATMPRE = C.TIPOITEM "
                     "and E.NUMITEM = C.NUMITEM limit 1), %1 from %2 C where C.TIPOITEM = ?%3")
                     .arg(columnas.join(QStringLiteral(", ")), tabla,
                          sinFilasDeTotales
                              ? QStringLiteral(" and coalesce(C.NUMITEM, '') not in ('000', '+00', '-00')")
                              : QString()),
                 {tipo});
             !rs.eof(); rs.moveNext()) {
            double total = 0;
            // The months start at field 2, after the certificate number and the payer's name.
            for (int i = 0; i < 12; ++i) total += std::fabs(montoFila(rs, 2 + i));
            const QString numero = rs.field(0).toString().trimmed(),
                          pagador = rs.field(1).toString().trimmed();
            // The number and the payer are added only when present: "certificado de sueldos N° 5
            // de X", or just "certificado de sueldos" when both are blank. A certificate whose
            // total is 0 is listed as well.
            QString nombre = que;
            if (!numero.isEmpty()) nombre += QStringLiteral(" N° ") + numero;
            if (!pagador.isEmpty()) nombre += QStringLiteral(" de ") + pagador;
            c << cifra(donde, nombre, total);
        }
        return c;
    };
}

// The rows of a company worksheet (EDAXX or EDAXX2018 of one IDU), each by company with the sum of the
// amount columns its transfer writes.
Cifras cifrasFilas(QString donde, QString tabla, QString idu, QStringList montos, QString que) {
    // The table and the column names are put into the statement's text and must come from this
    // code's own literals; the IDU is bound as a value.
    return [=] {
        QStringList c;
        for (platform::db::Recordset rs =
                 consultaF22(QStringLiteral("select NOMBRELA, RUT, %1 from %2 where IDU = ?")
                                 .arg(montos.join(QStringLiteral(", ")), tabla),
                             {idu});
             !rs.eof(); rs.moveNext()) {
            double total = 0;
            // The amount columns follow NOMBRELA and RUT, so column i of montos is field 2 + i.
            // Unlike the monthly sums, these keep their signs.
            for (int i = 0; i < montos.size(); ++i) total += montoFila(rs, 2 + i);
            const QString rut = rs.field(1).toString().trimmed();
            QString nombre = que + QLatin1Char(' ') + rs.field(0).toString().trimmed();
            if (!rut.isEmpty()) nombre += QStringLiteral(" (RUT %1)").arg(FormatearRut(rut).trimmed());
            c << cifra(donde, nombre, total);
        }
        return c;
    };
}

// Both ends are included and the numbers are not padded: "OTRO", 1, 6 gives OTRO1 to OTRO6, where
// the month columns would be written with two digits.
QStringList columnasNumeradas(const char* prefijo, int desde, int hasta) {
    QStringList c;
    for (int i = desde; i <= hasta; ++i) c << QStringLiteral("%1%2").arg(QLatin1String(prefijo)).arg(i);
    return c;
}

// The figures a ZOR detail's reset puts back: a code's amount, a code's text other than "0", a named
// value other than the one the reset writes.
QStringList cifrasZor(int detalle) {
    // Reads the same table the reset runs from and reports only what the reset would change for
    // the user. What is missing, blank or already 0 is passed over.
    QStringList c;
    for (const zor::ObjetivoZor& o : zor::limpiezaZor(detalle)) {
        switch (o.tipo) {
            case zor::ObjetivoZor::Codigo:
                // The reader is built and called at once, since this function itself already runs
                // at the moment the figures are wanted.
                c << cifraCodigo(QStringLiteral("Código %1").arg(o.codigo), o.codigo)();
                break;
            case zor::ObjetivoZor::Texto: {
                bool ok = false;
                const QString t = TraerCodigo(o.codigo, &ok).trimmed();
                if (ok && !t.isEmpty() && t != QLatin1String("0"))
                    c << QStringLiteral("Código %1: %2").arg(o.codigo).arg(t);
                break;
            }
            case zor::ObjetivoZor::Detalle: {
                // A target names its group directly, or names a code whose group is looked up. A
                // result of 0 means there is no group, so there is no stored value to lose.
                const double grupo =
                    o.grupo != 0 ? o.grupo : TraerIdDetalleCodigo(QString::number(o.codigoGrupo));
                if (grupo == 0) break;
                bool ok = false;
                const QString nombre = QString::fromUtf16(o.nombre), valor = QString::fromUtf16(o.valor);
                const QString t = TraerDetalle(nombre, grupo, &ok).trimmed();
                // A value equal to the one the reset writes is not reported, because the user
                // would see no change.
                if (!ok || t.isEmpty() || t == valor || t == QLatin1String("0")) break;
                const QString donde = o.grupo != 0 ? QStringLiteral("grupo %1").arg(o.grupo)
                                                   : QStringLiteral("código %1").arg(o.codigoGrupo);
                // A value that reads as an amount is shown in the amount format, and any other
                // text as it is stored.
                const std::optional<double> monto = store::leerMonto(t);
                c << QStringLiteral("%1 (%2): %3").arg(nombre, donde, monto ? textoMonto(*monto) : t);
                break;
            }
        }
    }
    return c;
}

// A ZOR detail puts back what its transfer can store: its codes, a code's text, its named values.
std::vector<PasoLimpieza> pasosZor(int detalle) {
    // The targets are sorted into three lists to make one sentence, whatever their order in the
    // table. With the codes 1 and 2 alone the text is "F22: los códigos 1, 2 quedan en 0."
    QStringList codigos, textos, valores;
    for (const zor::ObjetivoZor& o : zor::limpiezaZor(detalle)) {
        switch (o.tipo) {
            case zor::ObjetivoZor::Codigo: codigos << QString::number(o.codigo); break;
            case zor::ObjetivoZor::Texto: textos << QString::number(o.codigo); break;
            case zor::ObjetivoZor::Detalle: {
                const QString grupo = o.grupo != 0 ? QStringLiteral("grupo %1").arg(o.grupo)
                                                   : QStringLiteral("código %1").arg(o.codigoGrupo);
                valores << QStringLiteral("%1 (%2) := %3")
                               .arg(QString::fromUtf16(o.nombre), grupo, QString::fromUtf16(o.valor));
                break;
            }
        }
    }
    QStringList partes;
    if (!textos.isEmpty()) partes << QStringLiteral("el texto del código %1 vuelve a \"0\"").arg(textos.join(QStringLiteral(", ")));
    if (!codigos.isEmpty()) partes << QStringLiteral("los códigos %1 quedan en 0").arg(codigos.join(QStringLiteral(", ")));
    if (!valores.isEmpty()) partes << QStringLiteral("los valores %1").arg(valores.join(QStringLiteral(", ")));
    // A detail without targets gives no step, so nothing is announced and no reset is called for
    // it.
    if (partes.isEmpty()) return {};
    // One reset of the detail's own table: what it names is exactly what it runs, and the figures it
    // puts back are read from the same table.
    return {{QStringLiteral("F22: ") + partes.join(QStringLiteral("; ")) + QLatin1Char('.'),
             [detalle] { BorraDetalleZorF22(detalle); }, false, [detalle] { return cifrasZor(detalle); }}};
}

// The certificate kinds as the user knows them in the certificates product.
QString nombreTipoCertificado(int tipo) {
    // These are fragments, in lower case and without a final stop, because pasosCertificados puts
    // the product's name before them and the stop after them.
    switch (tipo) {
        case 0: return QStringLiteral("los certificados de sueldos (tabla Sueldo) y su numeración");
        case 1: return QStringLiteral("los certificados de honorarios y participaciones (tabla Honorario) y su numeración");
        case 3: return QStringLiteral("los certificados de gastos rechazados (tabla Gastos) y su numeración");
        case 4: return QStringLiteral("los certificados de retiros (tabla Retiros) y su numeración");
        case 5: return QStringLiteral("el detalle de dividendos (tabla Div_detalle) y su numeración");
        case 6: return QStringLiteral("los dividendos del art. 57 (tabla art_57) y su numeración");
        case 14: return QStringLiteral("las reinversiones del Form. 1822 (tabla f1822) y su numeración");
        case 15:
            return QStringLiteral("las reinversiones (tabla Reinversion) y su numeración, la reinversión anotada en "
                                  "cada retiro y las inversiones del contribuyente en Inv2022.mdb");
        default: return QStringLiteral("los certificados de tipo %1").arg(tipo);
    }
}

std::vector<PasoLimpieza> pasosCertificados(int origen, int detalle) {
    // The erase function is null and no reader is given, so ejecutarLimpieza and cifrasLimpieza
    // pass over these steps and only their texts are used. For the ZOR origin, detail 6 gives
    // three of them: the global dividends, then types 5 and 6.
    std::vector<PasoLimpieza> pasos;
    if (borraDividendosGlobales(origen, detalle))
        pasos.push_back({QStringLiteral("QN-Certificados: los dividendos globales (DIV_GLOBAL y DIVIDE_CERT)."), nullptr});
    for (int tipo : tiposCertificadosQueBorra(origen, detalle))
        pasos.push_back({QStringLiteral("QN-Certificados: ") + nombreTipoCertificado(tipo) + QLatin1Char('.'), nullptr});
    return pasos;
}

// Maps an origin and its detail to the steps that empty the matching worksheet of the return. A
// pair without a case gives an empty list, and then ejecutarLimpieza does nothing. When a detail's
// erase function changes, its text and its figure columns have to change with it, as nothing else
// ties the three together.
std::vector<PasoLimpieza> pasosF22(int origen, int detalle) {
    switch (origen) {
        case kCertificados:
            switch (detalle) {
                case 1:
                    // The figures add up C1 to C21 of the EDAXX2018 rows with IDU 01, one entry
                    // for each company.
                    return {paso("Hoja de retiros (Form. 1948): todas sus filas.", BorraEdaxx2018Idu01, false,
                                 cifrasFilas(lineaYCodigo("Línea 1", 104), "EDAXX2018", "01",
                                             columnasNumeradas("C", 1, 21), "retiros de"))};
                case 2:
                    return {paso("Hoja de dividendos (Form. 1948): todas sus filas.", BorraEdaxx2018Idu02,
                                 false,
                                 cifrasFilas(lineaYCodigo("Línea 2", 105), "EDAXX2018", "02",
                                             columnasNumeradas("C", 1, 21), "dividendos de"))};
                case 3:
                    return {paso("Hoja de partidas (Form. 1909): todas sus filas.", BorraEdaxxIdu03, false,
                                 cifrasFilas(lineaYCodigo("Línea 3", 106), "EDAXX", "03",
                                             columnasNumeradas("OTRO", 1, 6), "partidas de"))};
                case 4:
                    return {
                        paso("Hoja del certificado 58 (Form. 1943): todas sus filas.", BorraEdaxxIdu04, false,
                             cifrasFilas(QStringLiteral("Hoja del certificado 58"), "EDAXX", "04",
                                         {"RENTAC", "MONCREDI", "MONCREDISD", "MONIPE"}, "certificado de"))};
                case 5:
                    return {paso("Hoja del certificado 57 (Form. 1943): todas sus filas.", BorraEdaxxIdu06,
                                 false,
                                 cifrasFilas(QStringLiteral("Hoja del certificado 57"), "EDAXX", "06",
                                             {"RENTAC", "MONCREDI", "MONCREDISD", "OTRO1", "OTRO2"},
                                             "certificado de"))};
                case 6:
                    return {paso("Hoja del Form. 1947: todas sus filas.", BorraEdaxxIdu66, false,
                                 cifrasFilas(QStringLiteral("Hoja del Form. 1947"), "EDAXX", "66",
                                             QStringList{"RENTAC", "MONCREDI", "MONCREDISD", "PORCREDI"} +
                                                 columnasNumeradas("OTRO", 1, 8),
                                             "certificado de"))};
                // The fee steps follow the one for codes 958 and 959. That first step is not
                // tolerant, so a failure in it ends the run before the fee side is touched, while
                // a run-time error inside the fee steps does not stop the rest.
                case 7: {
                    std::vector<PasoLimpieza> pasos{
                        paso("Las filas que dan los créditos de los códigos 958 y 959: todas.",
                             BorraEdaxxIdu07, false,
                             cifrasFilas(QStringLiteral("Códigos 958 y 959"), "EDAXX", "07",
                                         {"RENTAC", "MONCREDI", "MONCREDISD"}, "fila de"))};
                    for (PasoLimpieza& p : pasosHonorariosF22()) pasos.push_back(std::move(p));
                    return pasos;
                }
                case 8:
                    // The first step empties the employers' list from which the second one's
                    // figures take the names. That works because cifrasLimpieza reads every figure
                    // before any step runs. The final true leaves out the wage sheet's total rows.
                    return {paso(
                                "Hoja de sueldos: la lista de empleadores.",
                                [] { BorraEda99Tipo(QStringLiteral("EMP7")); }, false,
                                cifrasLista(lineaYCodigo("Línea 12", 1098), "EMP7", "empleador")),
                            paso("Hoja de sueldos: los certificados de sueldos.", BorraFilasSueldosF22, false,
                                 cifrasCertificados(lineaYCodigo("Línea 12", 1098), "EDA15", "EMP7",
                                                    "RENIMPO", "certificado de sueldos", true))};
                case 28: case 29: case 30: case 31: case 32: {
                    // The texts and the keys are parallel arrays indexed by detail minus 28:
                    // detail 30 takes position 2, DETL75L3REGR. A new detail needs a case label
                    // and an entry in both arrays at the same position.
                    static const char* const kTextos[] = {
                        "Retención art. 74 N°5 de rentas RAI: el monto DETL75L5RERA (grupo 18) queda en 0.",
                        "Retención art. 74 N°1 de rentas RAI: el monto DETL75L1RERA (grupo 18) queda en 0.",
                        "Retención art. 74 N°3 del régimen general: el monto DETL75L3REGR (grupo 18) queda en 0.",
                        "Retención art. 74 N°1 de rentas RAB: el monto DETL75L1RERB (grupo 18) queda en 0.",
                        "Retención art. 74 N°1 de dividendos RAI: el monto DETL75L1DIRA (grupo 18) queda en 0.",
                    };
                    static const char* const kClaves[] = {"DETL75L5RERA", "DETL75L1RERA", "DETL75L3REGR",
                                                          "DETL75L1RERB", "DETL75L1DIRA"};
                    const QString clave = QString::fromLatin1(kClaves[detalle - 28]);
                    return {paso(
                        kTextos[detalle - 28], [detalle] { BorraDetalleRetencion(detalle); }, false,
                        cifraDetalle(QStringLiteral("Retención (%1)").arg(clave), clave, 18))};
                }
                default: return {};
            }
        case kMeridal:
            // Detail 36 applies to every taxpayer, while 37 and 38 depend on the RUT in
            // gRutCarpeta when the list is built. For a legal entity they give an empty list, so
            // the texts, the figures and the erasing all leave them out together.
            if (detalle == 36)
                return {paso("Hoja de PPM (código 36): sus trece filas.", BorraEdaxx2018Codigo36, false,
                             cifraCodigo(lineaYCodigo("Línea 74", 36), 36))};
            // A legal entity's rows of these details are neither cleared nor loaded again.
            if (detalle == 37 && esPersona())
                return {paso(
                    "Recuadro 24: los montos del código 1791 en sus trece filas.",
                    [] { BorraEdaxx2018Codigo1791(37); }, false,
                    cifraCodigo(lineaYCodigo("Recuadro 24", 1791), 1791))};
            if (detalle == 38 && esPersona())
                return {paso(
                    "Recuadro 24: los montos del código 1792 en sus trece filas.",
                    [] { BorraEdaxx2018Codigo1791(38); }, false,
                    cifraCodigo(lineaYCodigo("Recuadro 24", 1792), 1792))};
            return {};
        case kVrd:
            // These steps have no figure reader, so the user sees their texts alone. The exception
            // is detail 6, which reuses the fee steps and brings their readers along.
            switch (detalle) {
                case 1:
                    return {paso("Hoja de honorarios: la lista de pagadores (EMP1) y, en las tablas eda01, eda00, "
                                 "eda25 y eda02, sus ítems con lo que cuelga de cada uno.",
                                 BorraVrdEmp1)};
                case 2:
                    return {paso("La lista EMP2 y sus registros de la tabla eda03.", BorraVrdEmp2)};
                case 4:
                    return {paso("Los registros de IDU 04 de las tablas eda04, eda05, eda06 y eda07.", BorraVrdIdu04)};
                case 5:
                    return {paso("Los registros de IDU 05 de las tablas eda04, eda06 y eda07, y los montos "
                                 "mensuales AGRI05, NOAG05 y CONSIM (EDA00).",
                                 BorraVrdIdu05)};
                case 6: return pasosHonorariosF22();
                case 7:
                    return {paso("Línea 7: los registros FOMU y CAMO (eda12, eda34), toda la tabla eda26, los "
                                 "registros GLOB, AMBO e IUNI (eda13), la lista Li07 y sus registros de eda03.",
                                 BorraVrdLinea07)};
                default: return {};
            }
        case kZor:
            return pasosZor(detalle);
        default:
            return {};
    }
}

}  // namespace

// Shared by detail 7 of the certificates and detail 6 of the tax-planning origin, so a change here
// reaches both transfers.
std::vector<PasoLimpieza> pasosHonorariosF22() {
    // Every step of the fee side is tolerant. A list (EDA99) or a kind of months (EDA00) is emptied
    // whole; its figures are named where the user reads them.
    auto lista = [](const char* texto, const char* tipo, const QString& donde, const char* que) {
        // The kind is turned into a QString once and copied into the erase function and the
        // reader, so both act on the same rows of EDA99.
        const QString t = QString::fromLatin1(tipo);
        return paso(
            texto, [t] { BorraEda99Tipo(t); }, true, cifrasLista(donde, t, QString::fromUtf8(que)));
    };
    // The first month column matters to the figures only; the erasing goes by kind. Of the kinds
    // used below, APVOLU and APVOBL start at column 0 and the others at 1.
    auto meses = [](const char* texto, const char* tipo, int desde, const QString& donde, const char* que) {
        const QString t = QString::fromLatin1(tipo);
        return paso(
            texto, [t] { BorraEda00Tipo(t); }, true, cifrasMeses(donde, t, desde, QString::fromUtf8(que)));
    };
    // Where the user reads what each step clears: the fees on line 7 through box 1, the independent
    // worker's APV in box 1 (code 770), the employee's APV on line 20 (code 765).
    const QString honorarios = lineaYCodigo("Línea 7", 110), recuadro1 = lineaYCodigo("Recuadro N°1", 770),
                  gastos = lineaYCodigo("Recuadro N°1", 465), linea20 = lineaYCodigo("Línea 20", 765);
    // The depreciation is not a row of a list, so it is set to "0" instead of being deleted. Its
    // figure reads the same name and group, Rebaja06 in 25, and these must stay equal in both
    // places.
    return {
        paso(
            "Gastos efectivos de honorarios: la depreciación queda en 0.",
            [] { GuardarDetalleTraspaso(QStringLiteral("Rebaja06"), 25, QStringLiteral("0")); }, true,
            cifraDetalle(gastos + QStringLiteral(": depreciación"), QStringLiteral("Rebaja06"), 25)),
        lista("Hoja de honorarios: la lista de pagadores de honorarios.", "EMP5", honorarios,
              "pagador de honorarios"),
        lista("Hoja de honorarios: la lista de pagadores de otras rentas.", "EMP6", honorarios,
              "pagador de otras rentas"),
        lista("APV del trabajador independiente: la lista de instituciones.", "APVO", recuadro1,
              "institución del APV"),
        meses("Gastos efectivos de honorarios: los montos de cada mes.", "GASACT", 1, gastos,
              "gastos efectivos de cada mes"),
        meses("APV del trabajador independiente: los depósitos de cada mes.", "APVOLU", 0, recuadro1,
              "depósitos de cada mes del APV"),
        meses("APV del trabajador independiente: los depósitos obligatorios de cada mes.", "APVOBL", 0,
              recuadro1, "depósitos obligatorios de cada mes del APV"),
        paso("Hoja de honorarios: los certificados de honorarios y participaciones.", BorraFilasHonorariosF22,
             true,
             cifrasCertificados(honorarios, QStringLiteral("EDA11"), QStringLiteral("EMP5"),
                                QStringLiteral("RENTA"), QStringLiteral("certificado de honorarios"))),
        lista("APV descontado por el empleador: la lista de instituciones.", "REAP", linea20,
              "institución del APV descontado por el empleador"),
        lista("APVC: la lista de instituciones.", "APCV", linea20, "institución del APVC"),
        meses("APV descontado por el empleador: los montos de cada mes.", "REAPCV", 1, linea20,
              "montos de cada mes del APV descontado por el empleador"),
        meses("APVC: los depósitos de cada mes.", "APCVOL", 1, linea20, "depósitos de cada mes del APVC"),
    };
}

// The certificate types a detail erases, in the order in which pasosCertificados names them. Types
// 1 and 2 here are not details: for the ZOR origin, details 1 and 2 both give 4, 15 and 3. An
// empty list means no certificate is erased.
std::vector<int> tiposCertificadosQueBorra(int origen, int detalle) {
    if (origen == kMeridal) {
        if (detalle == 4) return {0};
        if (detalle == 5) return {1};
        return {};
    }
    if (origen == kZor) {
        switch (detalle) {
            case 1: case 2: return {4, 15, 3};
            case 3: return {14};
            case 6: return {5, 6};
            default: return {};
        }
    }
    return {};
}

// Kept apart from the type numbers, as the global dividends have none. It holds for the same
// detail that erases types 5 and 6.
bool borraDividendosGlobales(int origen, int detalle) { return origen == kZor && detalle == 6; }

std::vector<PasoLimpieza> pasosLimpieza(int destino, int origen, int detalle) {
    // Only destination 2 is told apart; any other value is treated as the tax return.
    if (destino == 2) return pasosCertificados(origen, detalle);
    return pasosF22(origen, detalle);
}

QStringList textosLimpieza(int destino, int origen, int detalle) {
    QStringList textos;
    // Takes the texts without calling the figure readers, so showing the steps does not run their
    // queries.
    for (const PasoLimpieza& p : pasosLimpieza(destino, origen, detalle)) textos << p.texto;
    return textos;
}

QStringList cifrasLimpieza(int destino, int origen, int detalle) {
    QStringList cifras;
    // Runs each reader in the order of the steps and joins the results. An empty result means that
    // no step found a figure to name, not that there is nothing to erase.
    for (const PasoLimpieza& p : pasosLimpieza(destino, origen, detalle))
        if (p.cifras) cifras << p.cifras();
    return cifras;
}

// Builds the list afresh and runs it in order. No transaction is opened here, so the steps that
// ran before a failure stay done unless the caller has arranged otherwise.
void ejecutarLimpieza(int destino, int origen, int detalle) {
    for (const PasoLimpieza& p : pasosLimpieza(destino, origen, detalle)) {
        if (!p.borrar) continue;
        // An error in such a step leaves the loop and reaches the caller, and the steps after it
        // do not run.
        if (!p.tolerante) {
            p.borrar();
            continue;
        }
        // Only the platform's RuntimeError is swallowed; any other exception still gets out, even
        // from a tolerant step.
        try {
            p.borrar();
        } catch (const platform::basic::RuntimeError&) {
            // The fee side runs every step whatever the ones before it did.
        }
    }
}

}  // namespace transfer
