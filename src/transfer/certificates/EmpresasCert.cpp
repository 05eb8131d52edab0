/*
 * Looks for a taxpayer's rows in a company's certificates table, keeps the list of companies where
 * some were found, and checks RUT numbers. ExistenDatosCertificado() runs one query on the
 * connection it is given, turns the table name into a kind through detalleDeTabla(), and appends
 * the company to gEmpresasCert unless that RUT and kind are already there. The array has a fixed
 * size and gNumEmpresasCert counts the records in use, so a reader must stop at that count.
 * ValidarRutCert() shares no state with the rest and may open message boxes.
 */
#include "transfer/certificates/EmpresasCert.h"

#include "platform/forms/Services.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/OrigenCertificados.h"

namespace transfer {

std::array<EmpresaCert, kMaxEmpresasCert> gEmpresasCert;

// Names are compared with case, so "Div_detalle" would give 0. The F1948 split by company type
// must stay equal to the one in empresaCalifica() of OrigenCertificados.cpp: types 3 and 8 belong
// to neither side and give 0, which keeps a company out of the list.
int detalleDeTabla(const QString& tabla, int tipoEmpresa, int detalle) {
    if (tabla == QLatin1String("Sueldo")) return 9;
    if (tabla == QLatin1String("Honorario")) return 8;
    if (tabla == QLatin1String("Div_Detalle")) return 2;
    if (tabla == QLatin1String("F1948")) {
        switch (tipoEmpresa) {
            case 1: case 6: case 7: case 10: case 11: case 12: case 13: return 1;
            case 2: case 4: case 5: case 9: return 2;
            default: return 0;
        }
    }
    if (tabla == QLatin1String("F1909")) return 3;
    if (tabla == QLatin1String("F1943") || tabla == QLatin1String("F1947")) return detalle;
    return 0;
}

bool ExistenDatosCertificado(platform::connections::ConexionDatos& cn, const QString& tabla,
                             const QString& rutContribuyente, const QString& rutEmpresa, bool bolsa,
                             int tipo, const QString& nombre, int regimen, int detalle) {
    // These two tables name the taxpayer's column cRut, the others Rut; the name goes into both
    // the select list and the filter.
    const bool cRut = tabla == QLatin1String("F1948") || tabla == QLatin1String("F1943");
    const QString clave = cRut ? QStringLiteral("cRut") : QStringLiteral("Rut");
    // A row for the taxpayer is not enough in F1943 and F1947, where the amounts of the requested
    // detail must also be present. F1943 tests the sum of its columns, while F1947 accepts a row
    // as soon as one column is above zero.
    QString condicion;
    if (tabla == QLatin1String("F1943") && detalle == 4)
        condicion = QStringLiteral(" and (ndMonRenta + ndCDDCert58 + ndSDDCert58 + ndMonTotal) > 0");
    else if (tabla == QLatin1String("F1943") && detalle == 5)
        condicion = QStringLiteral(" and (ndMonRta+ndCDDCert57+ndSDDCert57) > 0");
    else if (tabla == QLatin1String("F1947") && detalle == 6)
        condicion = QStringLiteral(
            " and (BaseImpoTribuFin >0 or MontoIngreDif >0 or RetiroRemDis >0 or NosujSinDereDev >0 or "
            "NosujConDereDev >0 or SujSinDereDev >0 or SujConDereDev >0 or MontoTotalIPE >0 or "
            "CredIngrDifNoSujRest >0 or CredIngrDifSujRestCast65 >0 or CredArti33Lir >0 or PPM > 0)");
    // The table name comes from the program's own list, never from the user.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?%3 LIMIT 1").arg(clave, tabla, condicion);
    double err = 0;
    QString texto;
    const platform::db::Recordset rs = cn.Consultar(sql, err, texto, {rutContribuyente});
    // A recordset that did not open counts as no data, and err and texto are not looked at. An
    // empty company RUT also gives false, even when a row was found.
    if (!rs.isOpen() || rs.eof() || rutEmpresa.isEmpty()) return false;

    const int id = detalleDeTabla(tabla, tipo, detalle);
    // The stored RUT is padded to 12 characters, hence the trim before comparing. The kind is part
    // of the key: one company can appear once for kind 1 and again for kind 4.
    for (int i = 0; i < gNumEmpresasCert; ++i)
        if (gEmpresasCert[size_t(i)].Rut.trimmed() == rutEmpresa && gEmpresasCert[size_t(i)].IdDetalle == id)
            return true;
    // Kind 0 and a full array skip the recording but still answer true, because the result tells
    // whether there is data and not whether the company was listed.
    if (id != 0 && gNumEmpresasCert < kMaxEmpresasCert) {
        EmpresaCert& e = gEmpresasCert[size_t(gNumEmpresasCert)];
        e.IdDetalle = id;
        e.Rut = rutEmpresa.leftJustified(12, QLatin1Char(' '), true);
        e.Marca = QStringLiteral("NO");
        e.Indicador = bolsa ? QStringLiteral("1") : QStringLiteral("2");
        e.Tipo = QString::number(tipo);
        e.Nombre = nombre;
        e.Regimen = regimen;
        ++gNumEmpresasCert;
    }
    return true;
}

// Returns true when the check digit fits the number. A failure can still leave text in formateado,
// so callers must go by the result and not by whether that text is empty.
bool ValidarRutCert(QString& rut, QString& formateado) {
    formateado.clear();
    rut = rut.trimmed();
    if (rut.isEmpty()) return false;
    QString digitos;
    // The last character is left out because it is taken as the check digit, so "12345678-5" and
    // "123456785" read the same.
    for (int i = 0; i < rut.size() - 1; ++i) {
        const QChar c = rut.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
        else if (c != QLatin1Char('-') && c != QLatin1Char('.')) return false;
    }
    // "00\.000\.000\-": leading zeros fill the missing digits; more than eight digits overflow it.
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    if (digitos.isEmpty() || digitos.size() > 8) return false;
    const QString d = digitos.rightJustified(8, QLatin1Char('0'));
    formateado = d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('-');
    // Compared before the check digit is added, so these two numbers are turned away whatever
    // digit follows them.
    if (formateado == QLatin1String("66.666.666-") || formateado == QLatin1String("55.555.555-")) {
        MsgInfoCert(QStringLiteral("Para ingresar un Rut correspondiente a un Extranjero o Nacional sin Rut ingrese "
                                   "E ó N respectivamente para que la aplicación asigne automáticamente un Rut "
                                   "Ficticio. Este Rut Ficticio será oportunamente convertido al formato que "
                                   "especifica el SII."),
                    platform::vbOKCancel);
        return false;
    }
    // Upper case lets a typed "k" match the "K" tested below.
    formateado += rut.right(1).toUpper();
    // This number needs its own test because it would pass the checksum: its sum is 0, which gives
    // 11, and 11 stands for the digit 0.
    if (formateado == QLatin1String("00.000.000-0")) {
        platform::MsgBox(QStringLiteral("Este rut no está permitido"), platform::vbCritical);
        return false;
    }
    // The weights line up with the characters of 00.000.000, and the dots weigh nothing. For
    // 12.345.678 the sum is 3+4+21+24+25+24+21+16 = 138; 138 % 11 is 6, and 11 - 6 gives check
    // digit 5.
    static const char kPesos[] = "32.765.432";
    int suma = 0;
    for (int i = 0; i < 10; ++i) {
        const QChar c = formateado.at(i);
        const int v = c.isDigit() ? c.digitValue() : 0;
        const int p = kPesos[i] == '.' ? 0 : kPesos[i] - '0';
        suma += v * p;
    }
    // The value runs from 1 to 11. 11 is written as 0 and 10 as K, so both are settled before the
    // plain digit comparison.
    const int esperado = 11 - suma % 11;
    const QChar dv = formateado.at(11);
    if (dv == QLatin1Char('0')) return esperado == 11;
    if (dv == QLatin1Char('K')) return esperado == 10;
    return dv.isDigit() && dv.digitValue() == esperado;
}

}  // namespace transfer
