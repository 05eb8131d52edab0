#include "transfer/certificates/modTraCertF22.h"

#include <QVariantList>
#include <map>
#include <utility>

#include "common/Conv32.h"
#include "common/GLQN32.h"
#include "common/GlobalF22Mensual.h"
#include "engine/Recuadro24Prestamos.h"
#include "parameters/FactoresMensuales.h"
#include "platform/basic/Basic.h"
#include "store/DetailValues.h"
#include "store/F22Schema.h"
#include "store/GlobalF22.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/EmpresasCert.h"
#include "transfer/certificates/OrigenCertificados.h"
#include "transfer/wizard/modPlantilla.h"

namespace transfer {

EmpresaEda99 gEmpresaEda99;
FilaEda11 gFilaEda11;
FilaEda15 gFilaEda15;

namespace tracertf22_detail {

using platform::basic::RuntimeError;

[[noreturn]] void elevarErrorF22() {
    const int n = gConexionF22.errorNumber();
    throw RuntimeError(n != 0 ? n : -1, gConexionF22.errorDescription());
}

void ejecutarF22(const QString& sql, const QVariantList& valores) {
    if (!gConexionF22.isOpen() && !AbrirBaseF22()) elevarErrorF22();
    if (gConexionF22.execute(sql, valores) < 0) elevarErrorF22();
}

// A query on the company database open for reading; a table or column it lacks gives no rows.
platform::db::Recordset consultarCert(const QString& sql, const QVariantList& valores) {
    if (!gConexionCertLectura) return {};
    double err = 0;
    QString texto;
    return gConexionCertLectura->Consultar(sql, err, texto, valores);
}

// An amount of the current row of a company's file, through the transfers' amount check: Null and a
// column the file lacks (an older file's) read 0; a value that is no amount stops the transfer naming
// the column and the record (registroCert).
double monto(const platform::db::Recordset& rs, const char* campo, const QString& registro) {
    const int i = rs.fieldIndex(QString::fromLatin1(campo));
    if (i < 0) return 0;
    return montoRegistro(rs, i, QStringLiteral("El campo %1 de %2").arg(QLatin1String(campo), registro));
}

QString rutContribuyente() { return gProdDestino().Rut; }

// A RUT as the user reads it, 12.345.678-9, whether it came compact or formatted.
QString rutLegible(const QString& rut) {
    const QString r = rut.trimmed();
    if (r.isEmpty() || r.contains(QLatin1Char('.'))) return r;
    return FormatearRut(r).trimmed();
}

// One row of a company's certificates, for those messages: its position among the taxpayer's rows of
// the table as the loader reads them, the taxpayer's RUT the row is paid to, the table and the company
// with its RUT; with the row's month when it has one.
QString registroCert(const char* tabla, const QString& nombre, const QString& rut, int fila) {
    return QStringLiteral("la fila %1 del RUT %2 en la tabla %3 de los certificados de %4 (%5)")
        .arg(QString::number(fila), rutLegible(rutContribuyente()), QLatin1String(tabla), nombre.trimmed(),
             rutLegible(rut));
}
QString registroCertMes(const char* tabla, const QString& nombre, const QString& rut, int fila, int mes) {
    return registroCert(tabla, nombre, rut, fila) + QStringLiteral(", mes %1").arg(mes);
}

// The certificate month of a row, a whole number from desde to hasta: any other value (Null, a
// fraction, a text, one out of the range) ends the transfer naming the row and the value, rather than
// putting the row's amounts in another month or none.
int mesCertificado(const platform::db::Recordset& rs, const char* campo, int desde, int hasta,
                   const char* tabla, const QString& nombre, const QString& rut, int fila) {
    const QString c = QString::fromLatin1(campo);
    return mesRegistro(rs, rs.fieldIndex(c), desde, hasta,
                       QStringLiteral("El campo %1 de %2").arg(c, registroCert(tabla, nombre, rut, fila)));
}

// What the return makes of a certificate's months: each month's amount brought to the year's end and
// added up (the pass's readjusted totals, such as line 12's wages). A row whose amount takes a month or
// the year past 15 integer digits stops the transfer naming the issuer, the certificate and the month,
// as a month 13 does: such a return could never be computed again, and no later transfer would mend it.
class AnioCertificado {
public:
    explicit AnioCertificado(const char* columna) : columna_(QString::fromLatin1(columna)) {}
    void sumar(double monto, int mes, const QString& registro, const QString& certificado) {
        const double a = std::fabs(monto);
        // A month without its factor yet is carried as it stands.
        const double factor = store::factorActualizacion(mes - 1);
        const double actualizado = factor > 0 ? ActualizarConFactor(a, factor) : a;
        mes_[size_t(mes)] += a;
        total_ += std::max(a, actualizado);
        if (store::esMonto(mes_[size_t(mes)]) && store::esMonto(total_)) return;
        throw RuntimeError(
            13, QStringLiteral("El campo %1 de %2 (certificado N° %3) lleva el monto del año a %4, "
                               "más de 15 dígitos, que la declaración no puede llevar: %5")
                    .arg(columna_, registro, certificado.trimmed(),
                         QString::number(std::max(total_, mes_[size_t(mes)]), 'f', 0),
                         QString::number(monto, 'f', 0)));
    }

private:
    QString columna_;
    std::array<double, 14> mes_{};
    double total_ = 0;
};

// A month's figure the transfer writes that no single column gives (a wage month's taxable income, Bruto
// less Cotiz and Zona): past 15 integer digits it stops the transfer as any amount past them does,
// whatever the year's totals, naming the record, the certificate and what it adds up.
void comprobarMes(double valor, const QString& que, const QString& registro, const QString& certificado) {
    if (store::esMonto(valor)) return;
    throw RuntimeError(13,
                       QStringLiteral("%1 de %2 (certificado N° %3) lleva el monto del mes a %4, más de 15 "
                                      "dígitos, que la declaración no puede llevar")
                           .arg(que, registro, certificado.trimmed(), QString::number(valor, 'f', 0)));
}

// A readjusted sum the transfer itself writes (forms 1948 and 1909), checked as it grows month by month.
void comprobarAcumulado(double valor, const char* columna, const char* tabla, const QString& nombre,
                        const QString& rut, int mes) {
    if (store::esMonto(valor)) return;
    throw RuntimeError(
        13, QStringLiteral("El campo %1 de la tabla %2 de los certificados de %3 (%4), mes %5, "
                           "lleva el monto actualizado del año del RUT %6 a %7, más de 15 dígitos, "
                           "que la declaración no puede llevar")
                .arg(QLatin1String(columna), QLatin1String(tabla), nombre.trimmed(), rutLegible(rut))
                .arg(mes)
                .arg(rutLegible(rutContribuyente()), QString::number(valor, 'f', 0)));
}

QString rutCompacto(const QString& rut) {
    QString r = rut;
    return r.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
}

QVariantList montos(const std::array<double, 12>& a) {
    QVariantList v;
    for (double x : a) v << x;
    return v;
}

QString columnas(const char* prefijo) {
    QStringList c;
    for (int m = 1; m <= 12; ++m) c << QStringLiteral("%1%2").arg(QLatin1String(prefijo)).arg(m, 2, 10, QLatin1Char('0'));
    return c.join(QStringLiteral(", "));
}

QString marcas(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

// Fee rows of one variant: rows of Tipo 1 (variant "1") or of any other Tipo (variant "2").
bool traeHonorarios(bool tipo1) {
    InicializaFilaEda11();
    gFilaEda11.NUMITEM = gEmpresaEda99.Numitem;
    gFilaEda11.TIPOITEM = QStringLiteral("EMP5");
    gFilaEda11.VARIANTE = tipo1 ? QStringLiteral("1") : QStringLiteral("2");
    gFilaEda11.TVALOR = QStringLiteral("H");
    // Row by row, so that each amount goes through the amount check (a sum in SQL would take a word for
    // 0); the order of the rows is the order of the sums the certificate number was taken from.
    const QString sql =
        QStringLiteral(
            "Select Honorario.Bruto as Bruto, Honorario.IMPTO as IMPTO, Honorario.ndRetencion3 as "
            "ndRetencion3, Honorario.Mes as Mes, HonoPart_Cert.Numero as Numero "
            "From Honorario INNER JOIN HonoPart_CERT on Honorario.Rut=HonoPart_Cert.Rut "
            "Where Honorario.Tipo %1 1 AND Honorario.Rut=? Order by Mes, Bruto, Impto, Numero")
            .arg(tipo1 ? QStringLiteral("=") : QStringLiteral("<>"));
    platform::db::Recordset rs = consultarCert(sql, {rutContribuyente()});
    if (!rs.isOpen() || rs.eof()) return false;
    std::array<double, 13> renta{}, impues{}, presta{};
    gFilaEda11.NUMCERTI = ajustarAncho(rs.field(QStringLiteral("Numero")).toString(), 6);
    const QString& nombre = gEmpresaEda99.Nombrela;
    const QString& rut = gEmpresaEda99.RutEmpre;
    AnioCertificado anioRenta("Bruto"), anioImpues("IMPTO"), anioPresta("ndRetencion3");
    for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
        // A fee belongs to a month of the year: one of month 0 would reach no month of the worksheet
        // and be lost without a word, so it stops the transfer naming its record.
        const int m = mesCertificado(rs, "Mes", 1, 12, "Honorario", nombre, rut, fila);
        const QString registro = registroCertMes("Honorario", nombre, rut, fila, m);
        // Every amount of the row is read before any is added up: a value that is no amount is named first.
        const double bruto = monto(rs, "Bruto", registro), impto = monto(rs, "IMPTO", registro);
        const double prestamo = tipo1 ? monto(rs, "ndRetencion3", registro) : 0;
        anioRenta.sumar(bruto, m, registro, gFilaEda11.NUMCERTI);
        anioImpues.sumar(impto, m, registro, gFilaEda11.NUMCERTI);
        anioPresta.sumar(prestamo, m, registro, gFilaEda11.NUMCERTI);
        renta[size_t(m)] += bruto;
        impues[size_t(m)] += impto;
        presta[size_t(m)] += prestamo;
    }
    for (size_t m = 1; m <= 12; ++m) {
        gFilaEda11.RENTA[m - 1] = renta[m];
        gFilaEda11.IMPUES[m - 1] = impues[m];
        gFilaEda11.PRESTA[m - 1] = presta[m];
    }
    gFilaEda11.DETALLE = 1;
    return true;
}

// The walk of the sworn-statement loaders: each company of the kind whose database opens, numbered
// from 1 in list order.
template <class Cargar>
void recorrer(int kind, Cargar cargar) {
    int n = 0;
    for (int i = 0; i < gNumEmpresasCert; ++i) {
        const EmpresaCert& e = gEmpresasCert[size_t(i)];
        if (e.IdDetalle != kind) continue;
        if (AbrirBaseCertificadosRut(FormatearRut(e.Rut.left(9))) != 0) continue;
        ++n;
        cargar(e.Nombre.trimmed(), e.Rut.trimmed(), n);
    }
}

void insertarEdaxx(const char* tabla, const QStringList& cols, QVariantList valores) {
    ejecutarF22(QStringLiteral("Insert into %1 (%2) values (%3)")
                    .arg(QLatin1String(tabla), cols.join(QStringLiteral(", ")), marcas(int(cols.size()))),
                valores);
}

// The leading columns of a grid row: identifier, item, company name (cut to its column) and RUT.
QVariantList cabecera(const QString& idu, const QString& item, const QString& nombre, const QString& rut) {
    return {idu, item, nombre.left(100), rut.left(9)};
}

bool esElContribuyente(const QString& rutEmpresa) { return rutEmpresa == rutCompacto(rutContribuyente()); }

void guardarDetalle(const char* nombre, double grupo, double valor) {
    if (!GuardarDetalle(QString::fromLatin1(nombre), grupo, QString::number(ValorMonto(valor), 'f', 0), 1))
        throw RuntimeError(-1, QStringLiteral("No se pudo guardar el detalle ") + QLatin1String(nombre));
}

}  // namespace tracertf22_detail

using namespace tracertf22_detail;

QString ajustarAncho(const QString& texto, int ancho) { return texto.leftJustified(ancho, QLatin1Char(' '), true); }

void InicializaFilaEda11() {
    const int detalle = gFilaEda11.DETALLE;
    gFilaEda11 = FilaEda11();
    gFilaEda11.DETALLE = detalle;
}

void InicializaFilaEda15() {
    const int detalle = gFilaEda15.DETALLE;
    gFilaEda15 = FilaEda15();
    gFilaEda15.DETALLE = detalle;
}

void GrabaEmpresaEda99() {
    const QString rut = ajustarAncho(gEmpresaEda99.RutEmpre, 9), tipo = ajustarAncho(gEmpresaEda99.Tratmpre, 4);
    ejecutarF22(QStringLiteral("Delete from EDA99 where RutEmpre = ? and Tratmpre = ?"), {rut, tipo});
    ejecutarF22(QStringLiteral("Insert into EDA99 (Tratmpre, Numitem, RutEmpre, Nombrela) values (?,?,?,?)"),
                {tipo, ajustarAncho(gEmpresaEda99.Numitem, 3), rut, ajustarAncho(gEmpresaEda99.Nombrela, 25)});
}

void GrabaFilaEda11() {
    AgregaCamposPresta();
    const FilaEda11& f = gFilaEda11;
    QVariantList v{ajustarAncho(f.TIPOITEM, 4), ajustarAncho(f.NUMITEM, 3), ajustarAncho(f.VARIANTE, 1),
                   ajustarAncho(f.NUMCERTI, 6)};
    v << montos(f.RENTA) << montos(f.IMPUES) << montos(f.PRESTA) << ajustarAncho(f.TVALOR, 1) << f.DETALLE;
    ejecutarF22(QStringLiteral("Insert into EDA11 (TIPOITEM, NUMITEM, VARIANTE, NUMCERTI, %1, %2, %3, TVALOR, DETALLE) "
                               "values (%4)")
                    .arg(columnas("RENTA"), columnas("IMPUES"), columnas("PRESTA"), marcas(int(v.size()))),
                v);
}

void GrabaFilaEda15() {
    for (int m = 1; m <= 12; ++m)
        if (!AgregarColumnaSiFalta(QStringLiteral("EDA15"), QStringLiteral("PRESTA%1").arg(m, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("DOUBLE")))
            elevarErrorF22();
    const FilaEda15& f = gFilaEda15;
    QVariantList v{ajustarAncho(f.TIPOITEM, 4), ajustarAncho(f.NUMITEM, 3), ajustarAncho(f.NUMCERTI, 6),
                   ajustarAncho(f.TVALOR, 1)};
    v << montos(f.RENIMPO) << montos(f.IMPDETE) << montos(f.IMPRETE) << montos(f.MAYOR) << montos(f.PRESTA)
      << f.DETALLE;
    ejecutarF22(QStringLiteral("Insert into EDA15 (TIPOITEM, NUMITEM, NUMCERTI, TVALOR, %1, %2, %3, %4, %5, DETALLE) "
                               "values (%6)")
                    .arg(columnas("RENIMPO"), columnas("IMPDETE"), columnas("IMPRETE"), columnas("MAYOR"),
                         columnas("PRESTA"), marcas(int(v.size()))),
                v);
}

bool TraeHonorariosTipo1() { return traeHonorarios(true); }
bool TraeHonorariosOtrosTipos() { return traeHonorarios(false); }

void TraeSueldosCertificado() {
    InicializaFilaEda15();
    gFilaEda15.NUMITEM = gEmpresaEda99.Numitem;
    gFilaEda15.TIPOITEM = gEmpresaEda99.Tratmpre;
    gFilaEda15.TVALOR = QStringLiteral("H");
    const QVariantList rut{rutContribuyente()};
    // The certificate number apart from the rows, so that each wage row is read once whatever the
    // numbering table holds; without a number the certificate has no rows.
    const platform::db::Recordset num =
        consultarCert(QStringLiteral("Select Numero From Sueldo_CERT Where Rut=? limit 1"), rut);
    if (!num.isOpen() || num.eof()) return;
    platform::db::Recordset rs = consultarCert(
        QStringLiteral("Select Bruto, Cotiz, Zona, ImpAdic, Impto, ndRetencion3, Mes From Sueldo Where Rut=? Order by Mes"),
        rut);
    if (!rs.isOpen() || rs.eof()) return;
    std::array<double, 13> renimpo{}, impRete{}, mayor{}, presta{};
    gFilaEda15.NUMCERTI = (QStringLiteral("000000") + num.field(QStringLiteral("Numero")).toString()).right(6);
    AnioCertificado anioBruto("Bruto"), anioImpto("Impto"), anioMayor("ImpAdic"), anioPresta("ndRetencion3");
    for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
        const int mes =
            mesCertificado(rs, "Mes", 1, 12, "Sueldo", gEmpresaEda99.Nombrela, gEmpresaEda99.RutEmpre, fila);
        const size_t m = size_t(mes);
        const QString registro =
            registroCertMes("Sueldo", gEmpresaEda99.Nombrela, gEmpresaEda99.RutEmpre, fila, mes);
        const double zona = monto(rs, "Zona", registro);
        // Two rows of one month (a reliquidation, a second payment) both belong to it.
        const double bruto = monto(rs, "Bruto", registro), cotiz = monto(rs, "Cotiz", registro);
        const double impto = monto(rs, "Impto", registro), impAdic = monto(rs, "ImpAdic", registro);
        const double prestamo = monto(rs, "ndRetencion3", registro);
        const QString& numero = gFilaEda15.NUMCERTI;
        anioBruto.sumar(bruto, mes, registro, numero);
        anioImpto.sumar(impto, mes, registro, numero);
        anioMayor.sumar(impAdic, mes, registro, numero);
        anioPresta.sumar(prestamo, mes, registro, numero);
        renimpo[m] += bruto - cotiz - zona;
        comprobarMes(renimpo[m], QStringLiteral("La renta imponible (Bruto - Cotiz - Zona)"), registro,
                     numero);
        impRete[m] += impto;
        mayor[m] += impAdic;
        presta[m] += prestamo;
        gTotalZonaSueldos += zona;
    }
    for (size_t m = 1; m <= 12; ++m) {
        gFilaEda15.RENIMPO[m - 1] = renimpo[m];
        gFilaEda15.IMPRETE[m - 1] = impRete[m];
        gFilaEda15.MAYOR[m - 1] = mayor[m];
        gFilaEda15.PRESTA[m - 1] = presta[m];
    }
    gFilaEda15.DETALLE = 1;
}

void cargarHonorariosCert() {
    int c5 = 0, c6 = 0;
    for (int i = 0; i < gNumEmpresasCert; ++i) {
        const EmpresaCert& e = gEmpresasCert[size_t(i)];
        if (e.IdDetalle != 8) continue;
        gEmpresaEda99.RutEmpre = e.Rut.left(9);
        gEmpresaEda99.Nombrela = e.Nombre.trimmed();
        if (AbrirBaseCertificadosRut(FormatearRut(e.Rut.left(9))) != 0) continue;
        gEmpresaEda99.Tratmpre = QStringLiteral("EMP5");
        gEmpresaEda99.Numitem = QStringLiteral("%1").arg(c5 + 1, 3, 10, QLatin1Char('0'));
        if (TraeHonorariosTipo1()) {
            GrabaEmpresaEda99();
            GrabaFilaEda11();
            ++c5;
        }
        gEmpresaEda99.Tratmpre = QStringLiteral("EMP6");
        gEmpresaEda99.Numitem = QStringLiteral("%1").arg(c6 + 1, 3, 10, QLatin1Char('0'));
        if (TraeHonorariosOtrosTipos()) {
            GrabaEmpresaEda99();
            GrabaFilaEda11();
            ++c6;
        }
    }
}

void cargarSueldosCert() {
    gTotalZonaSueldos = 0;
    for (int i = 0; i < gNumEmpresasCert; ++i) {
        const EmpresaCert& e = gEmpresasCert[size_t(i)];
        if (e.IdDetalle != 9) continue;
        gEmpresaEda99.Tratmpre = QStringLiteral("EMP7");
        gEmpresaEda99.Numitem = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        gEmpresaEda99.RutEmpre = e.Rut.left(9);
        gEmpresaEda99.Nombrela = e.Nombre.trimmed();
        GrabaEmpresaEda99();
        if (AbrirBaseCertificadosRut(FormatearRut(e.Rut.left(9))) != 0) continue;
        TraeSueldosCertificado();
        GrabaFilaEda15();
    }
}

namespace tracertf22_detail {

// The amount columns of form 1948, in the order of the grid's columns C1 to C21.
constexpr const char* kF1948[21] = {
    "ndIDPCGen",
    "ndIDPCAco",
    "ndIDPCVol",
    "ndSnDerCred",
    "ndRentasExentasIGC",
    "ndRentasExentasIGCIA",
    "ndAcum31NSARSDAD",
    "ndAcum31NSARCDAD",
    "ndAcum01NSARSDAD",
    "ndAcum01NSARCDAD",
    "ndAcum01SARSDAD",
    "ndAcum01SARCDAD",
    "ndAcum01012017SRSDD",
    "ndAcum01012017SRCDD",
    "ndCREDIPE",
    "ndAcum31122016SDD",
    "ndAcum31122016CDD",
    "ndExenAcum31122016SDD",
    "ndExenAcum31122016CDD",
    "ndAcum31122016CIPE",
    "ndCREDIPEPIMPTASAADIC",
};

}  // namespace tracertf22_detail

void CargaF1948EDAXX2018(const QString& nombre, const QString& rut, int n, const QString& idu) {
    QStringList columnas;
    for (const char* c : kF1948) columnas << QLatin1String(c);
    // The lines are read one by one through the amount check and summed here per month, as the
    // statement's month sums were: each month's sums are then readjusted with its factor.
    platform::db::Recordset rs =
        consultarCert(QStringLiteral("Select ndMes, %1 From F1948 where F1948.cRut = ?")
                          .arg(columnas.join(QStringLiteral(", "))),
                      {rutContribuyente()});
    std::map<int, std::array<double, 21>> meses;
    for (int fila = 1; rs.isOpen() && !rs.eof(); rs.moveNext(), ++fila) {
        // Months 1 to 12, and 13, which is readjusted with the factor of the month before January.
        const int mes = mesCertificado(rs, "ndMes", 1, 13, "F1948", nombre, rut, fila);
        const QString registro = registroCertMes("F1948", nombre, rut, fila, mes);
        std::array<double, 21>& sumas = meses[mes];
        for (size_t i = 0; i < sumas.size(); ++i) sumas[i] += monto(rs, kF1948[i], registro);
    }
    std::array<double, 21> acumulado{};
    for (const auto& [mes, sumas] : meses) {
        const int m = mes == 13 ? 0 : mes;
        for (size_t i = 0; i < acumulado.size(); ++i) {
            acumulado[i] += ActualizaMontoMes(sumas[i], m - 1);
            comprobarAcumulado(acumulado[i], kF1948[i], "F1948", nombre, rut, mes);
        }
    }
    QStringList cols{QStringLiteral("IDU"), QStringLiteral("NUMITEM"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT"),
                     QStringLiteral("Tipo1"), QStringLiteral("Tipo2")};
    QVariantList v = cabecera(idu, QString::number(n), nombre, rut);
    v << (idu == QLatin1String("02") ? QStringLiteral("DIV") : QString()) << QString();
    for (size_t i = 0; i < acumulado.size(); ++i) {
        cols << QStringLiteral("C%1").arg(i + 1);
        v << acumulado[i];
    }
    insertarEdaxx("EDAXX2018", cols, v);
}

void cargarF1948Cert(int detalle) {
    const QString idu = detalle == 2 ? QStringLiteral("02") : QStringLiteral("01");
    recorrer(detalle, [&](const QString& nombre, const QString& rut, int n) { CargaF1948EDAXX2018(nombre, rut, n, idu); });
}

void cargarF1909Cert() {
    recorrer(3, [](const QString& nombre, const QString& rut, int n) {
        static const char* const kColumnas[] = {"PARTIDAS", "AUTOMOVILES", "Bienes",
                                                "otros",    "GARANTIAS",   "PRESFDOINV"};
        // Row by row through the amount check, summed per type and month as the statement's sums were;
        // each sum is then readjusted with its month's factor.
        platform::db::Recordset rs = consultarCert(
            QStringLiteral(
                "SELECT MES, TIPO, PARTIDAS, AUTOMOVILES, Bienes, otros, GARANTIAS, PRESFDOINV From F1909 "
                "where Rut = ? and TIPO not in ('OT', 'ER')"),
            {rutContribuyente()});
        std::map<std::pair<QString, int>, std::array<double, 6>> grupos;
        for (int fila = 1; rs.isOpen() && !rs.eof(); rs.moveNext(), ++fila) {
            const int mes = mesCertificado(rs, "MES", 1, 12, "F1909", nombre, rut, fila);
            const QString registro = registroCertMes("F1909", nombre, rut, fila, mes);
            const QVariant tipo = rs.field(QStringLiteral("TIPO"));
            std::array<double, 6>& sumas =
                grupos[{QString::number(tipo.typeId()) + QLatin1Char('|') + tipo.toString(), mes}];
            for (size_t i = 0; i < sumas.size(); ++i) sumas[i] += monto(rs, kColumnas[i], registro);
        }
        std::array<double, 6> total{};
        for (const auto& [grupo, sumas] : grupos)
            for (size_t i = 0; i < total.size(); ++i) {
                total[i] += ActualizaMontoMes(sumas[i], grupo.second - 1);
                comprobarAcumulado(total[i], kColumnas[i], "F1909", nombre, rut, grupo.second);
            }
        QVariantList v = cabecera(QStringLiteral("03"), QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')).right(3),
                                  nombre, rut);
        for (double t : total) v << t;
        insertarEdaxx("EDAXX",
                      {QStringLiteral("IDU"), QStringLiteral("NUMITEM"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT"),
                       QStringLiteral("OTRO1"), QStringLiteral("OTRO2"), QStringLiteral("OTRO3"), QStringLiteral("OTRO4"),
                       QStringLiteral("OTRO5"), QStringLiteral("OTRO6")},
                      v);
    });
}

void cargarF1943Cert58() {
    double t58 = 0, tCred58 = 0;
    recorrer(4, [&](const QString& nombre, const QString& rut, int n) {
        if (esElContribuyente(rut)) return;
        double renta = 0, cdd = 0, sdd = 0, total = 0;
        const platform::db::Recordset rs = consultarCert(
            QStringLiteral("SELECT ndMonRenta, ndCDDCert58, ndSDDCert58, ndMonTotal From F1943 where F1943.cRut = ?"),
            {rutContribuyente()});
        if (rs.isOpen() && !rs.eof()) {
            const QString registro = registroCert("F1943", nombre, rut, 1);
            renta = monto(rs, "ndMonRenta", registro);
            cdd = monto(rs, "ndCDDCert58", registro);
            sdd = monto(rs, "ndSDDCert58", registro);
            total = monto(rs, "ndMonTotal", registro);
            t58 += renta;
            tCred58 += cdd;
        }
        QVariantList v = cabecera(QStringLiteral("04"), QString::number(n), nombre, rut);
        v << renta << 0.0 << 0.0 << cdd << sdd << total << 0.0 << 0.0 << 0.0;
        insertarEdaxx("EDAXX",
                      {QStringLiteral("IDU"), QStringLiteral("NUMITEM"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT"),
                       QStringLiteral("RENTAC"), QStringLiteral("RentaP"), QStringLiteral("PORCREDI"),
                       QStringLiteral("MONCREDI"), QStringLiteral("MONCREDISD"), QStringLiteral("MONIPE"),
                       QStringLiteral("OTRO1"), QStringLiteral("OTRO2"), QStringLiteral("OTRO3")},
                      v);
    });
    guardarDetalle("OrRenta04", 24, t58);
    guardarDetalle("OrC1era04", 24, tCred58);
}

void cargarF1943Cert57() {
    recorrer(5, [](const QString& nombre, const QString& rut, int n) {
        if (esElContribuyente(rut)) return;
        const platform::db::Recordset rs =
            consultarCert(QStringLiteral("SELECT * From F1943 where F1943.cRut = ?"), {rutContribuyente()});
        const bool hay = rs.isOpen() && !rs.eof();
        const QString registro = registroCert("F1943", nombre, rut, 1);
        auto valor = [&](const char* c) { return hay ? monto(rs, c, registro) : 0.0; };
        QVariantList v = cabecera(QStringLiteral("06"), QString::number(n), nombre, rut);
        v << valor("ndMonRta") << valor("ndCDDCert57") << valor("ndSDDCert57") << 0.0 << valor("ndCDDCert59")
          << valor("ndSDDCert59");
        insertarEdaxx("EDAXX",
                      {QStringLiteral("IDU"), QStringLiteral("NUMITEM"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT"),
                       QStringLiteral("RENTAC"), QStringLiteral("MONCREDI"), QStringLiteral("MONCREDISD"),
                       QStringLiteral("PORCREDI"), QStringLiteral("OTRO1"), QStringLiteral("OTRO2")},
                      v);
    });
}

void cargarF1947Cert() {
    struct Columna {
        const char* f1947;
        const char* edaxx;
        const char* detalle;
    };
    static constexpr Columna kCols[12] = {
        {"BaseImpoTribuFin", "RENTAC", "RP_MONTORENTA"},
        {"MontoIngreDif", "MONCREDI", "RP_MONTOIDC_BASEIMP"},
        {"RetiroRemDis", "MONCREDISD", "RP_RETREMESAS"},
        {"NosujSinDereDev", "PORCREDI", "RP_C1NSSDDEVOL"},
        {"NosujConDereDev", "Otro1", "RP_C1NSCDDEVOL"},
        {"SujSinDereDev", "Otro2", "RP_C1SSDDEVOL"},
        {"SujConDereDev", "Otro3", "RP_C1SCDDEVOL"},
        {"MontoTotalIPE", "Otro4", "RP_CREDIPE"},
        {"CredIngrDifNoSujRest", "Otro5", "RP_CREDNSR"},
        {"CredIngrDifSujRestCast65", "Otro6", "RP_CREDNSR65"},
        {"CredArti33Lir", "Otro7", "RP_CRE33LIR"},
        {"PPM", "Otro8", "RP_PPMDISP"},
    };
    recorrer(6, [](const QString& nombre, const QString& rut, int n) {
        const platform::db::Recordset rs =
            consultarCert(QStringLiteral("SELECT * From F1947 where F1947.Rut = ?"), {rutContribuyente()});
        const bool hay = rs.isOpen() && !rs.eof();
        const QString registro = registroCert("F1947", nombre, rut, 1);
        std::array<double, 12> valores{};
        for (size_t i = 0; i < valores.size(); ++i)
            valores[i] = hay ? monto(rs, kCols[i].f1947, registro) : 0.0;
        if (esElContribuyente(rut)) {
            for (size_t i = 0; i < valores.size(); ++i) guardarDetalle(kCols[i].detalle, 40, valores[i]);
            return;
        }
        QStringList cols{QStringLiteral("IDU"), QStringLiteral("NUMITEM"), QStringLiteral("NOMBRELA"), QStringLiteral("RUT")};
        QVariantList v = cabecera(QStringLiteral("66"), QString::number(n), nombre, rut);
        for (size_t i = 0; i < valores.size(); ++i) {
            cols << QString::fromLatin1(kCols[i].edaxx);
            v << valores[i];
        }
        insertarEdaxx("EDAXX", cols, v);
    });
}

}  // namespace transfer
