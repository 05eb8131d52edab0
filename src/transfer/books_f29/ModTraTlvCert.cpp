// The books database into the certificates product: the payroll into the wage certificates (kind 0)
// and the fee and participation withholdings into the fee certificates (kind 1). Each run replaces
// the whole kind: cleared, one payee and one number per RUT, then the rows.
#include <array>
#include <iterator>

#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "platform/forms/Services.h"
#include "transfer/LimpiezaTraspaso.h"
#include "transfer/MontosTraspaso.h"
#include "transfer/books_f29/ModTraTlv.h"
#include "transfer/certificates/ApiCERDbc.h"
#include "transfer/certificates/ApiCERFilas.h"
#include "transfer/certificates/ApiCERNumeracion.h"

namespace transfer {

namespace tlv_detail {

QString condicionHonorarios() {
    return gContribEsSociedad ? QStringLiteral("AND (R.nbTipo = 1 OR R.nbTipo =2 OR R.nbTipo = 4)")
                              : QStringLiteral("AND R.nbTipo = 1");
}

platform::db::Recordset consultaTlvPersonasRetenciones() {
    return consultaTlv(QStringLiteral("SELECT FIRST(R.sRut) AS cRut, FIRST(P.sNombre) AS cNombre "
                                      "FROM Retenciones AS R, mPersonas AS P "
                                      " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ") +
                       condicionHonorarios() + QStringLiteral(" GROUP BY R.sRut ORDER BY R.sRut"));
}

platform::db::Recordset consultaTlvRetenciones() {
    return consultaTlv(QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, R.nbTipo as nTipo, R.ndBruto, "
                                      "R.ndImpto,  R.sCodDatoUsuario as DatoUsuario FROM Retenciones AS R"
                                      " WHERE R.sRUT <> 'TTTTTTTTT' ") +
                       condicionHonorarios() + QStringLiteral(" ORDER BY R.sRut, R.nMesWrk, R.nbTipo"));
}

platform::db::Recordset consultaTlvPersonasRemuneraciones() {
    return consultaTlv(QStringLiteral("SELECT FIRST(R.sRut) AS cRut, FIRST(P.sNombre) AS cNombre "
                                      "FROM Remuneraciones AS R, mPersonas AS P "
                                      " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' "
                                      " GROUP BY R.sRut ORDER BY R.sRut"));
}

// The payroll's columns, read row by row and summed per employee and month here: a sum in SQL would
// take a word for 0 and a blob for the number its bytes spell, without a word.
constexpr const char* kColumnasSueldo[] = {"ndTotalHaberTrib",   "ndTotalHaberNoTrib", "ndImponiblePrev",
                                           "ndCotizSalud",       "ndCotizPension",     "ndDepositoAPV",
                                           "ndCotizacVol",       "ndSeguroDesPer",     "ndImptoUnico",
                                           "ndMayRetSolicitada", "ndGratificacionZF",  "ndPrestamo"};
enum ColumnaSueldo {
    kBruto,
    kBrutoExen,
    kImponible,
    kCotizSalud,
    kCotizPension,
    kDepositoApv,
    kCotizVol,
    kSeguro,
    kImpto,
    kImpAdic,
    kZona,
    kPrestamo,
    kColumnasSueldoN
};
static_assert(std::size(kColumnasSueldo) == kColumnasSueldoN);

platform::db::Recordset consultaTlvRemuneraciones() {
    QStringList columnas;
    for (const char* c : kColumnasSueldo) columnas << QStringLiteral("R.") + QLatin1String(c);
    return consultaTlv(
        QStringLiteral("SELECT R.nMeswrk as nMes, R.sRut AS cRut, ") + columnas.join(QStringLiteral(", ")) +
        QStringLiteral(", R.sCodDatoUsuario as DatoUsuario FROM Remuneraciones AS R, mPersonas AS P "
                       " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' ORDER BY R.sRut, R.nMeswrk"));
}

QString rutPagador(const platform::db::Recordset& rs) { return FormatearRut(rs.field(QStringLiteral("cRut")).toString().trimmed()); }

// The month of a books row: a whole month 1 to 12, or the load stops naming the row and the value.
int mesLibros(const platform::db::Recordset& rs, const char* tabla, int fila, const QString& rut) {
    return mesRegistro(rs, rs.fieldIndex(QStringLiteral("nMes")), 1, 12,
                       QStringLiteral("El campo nMeswrk de la fila %1 de %2 del RUT %3 de %4")
                           .arg(QString::number(fila), QLatin1String(tabla), rut, registroLibros()));
}

QString datoUsuario(const platform::db::Recordset& rs) {
    const QVariant v = rs.field(QStringLiteral("DatoUsuario"));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// One client record and one certificate number per payee, numbered from 1 in the query's order.
void grabarPagadores(platform::connections::ConexionDatos& cn, platform::db::Recordset rs, int tipo) {
    long contador = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const QString rut = rutPagador(rs);
        ++contador;
        GrabarClienteCert(cn, tipo, rut, rs.field(QStringLiteral("cNombre")).toString().trimmed(), QStringLiteral(" "));
        GrabarNumeroCertificado(cn, rut, contador, tipo);
    }
}

// Fees and participations; true when a participation's tax is not exactly 10 % of its gross amount.
bool traspasaHonorarios(platform::connections::ConexionDatos& cn) {
    // What the wizard named for the detail (transfer/LimpiezaTraspaso.h).
    for (int tipo : tiposCertificadosQueBorra(5, 5)) BorrarCertificadosTipo(cn, tipo);
    bool participaciones = false;
    grabarPagadores(cn, consultaTlvPersonasRetenciones(), 1);
    int fila = 0;
    for (platform::db::Recordset rs = consultaTlvRetenciones(); !rs.eof(); rs.moveNext()) {
        FilaHonorarioCert& f = gFilaHonorario;
        ++fila;
        f.RUT = rutPagador(rs);
        f.MES = mesLibros(rs, "Retenciones", fila, f.RUT);
        const QString registro = registroFilaLibros("Retenciones", fila, f.RUT, QString::number(f.MES));
        const auto n = [&](const char* campo) { return numero(rs, QString::fromLatin1(campo), registro); };
        f.Bruto = n("ndBruto");
        f.Impto = n("ndImpto");
        f.TIPO = int(n("nTipo"));
        f.DATO_USUARIO = datoUsuario(rs);
        if (f.TIPO != 1) {
            // Books kinds 2 and 4 are participations: withheld at 10 % they are kind 2, above it kind 3.
            const double diezPorCiento = Redondear(f.Bruto * 0.1, 0);
            f.TIPO = diezPorCiento >= f.Impto ? 2 : 3;
            if (diezPorCiento != f.Impto) participaciones = true;
        }
        AgregaFilaHonorario();
    }
    return participaciones;
}

// The payroll, one row per employee and month: the rows of one month of one employee add up.
void traspasaSueldos(platform::connections::ConexionDatos& cn) {
    for (int tipo : tiposCertificadosQueBorra(5, 4)) BorrarCertificadosTipo(cn, tipo);
    GrabarParametroTraspaso(cn, 1);
    grabarPagadores(cn, consultaTlvPersonasRemuneraciones(), 0);
    platform::db::Recordset rs = consultaTlvRemuneraciones();
    int fila = 1;
    while (!rs.eof()) {
        FilaSueldoCert& f = gFilaSueldo;
        const QVariant rutLibros = rs.field(QStringLiteral("cRut"));
        f.RUT = rutPagador(rs);
        f.MES = mesLibros(rs, "Remuneraciones", fila, f.RUT);
        // The first row's user code stands for the month.
        f.DATO_USUARIO = datoUsuario(rs);
        std::array<double, kColumnasSueldoN> s{};
        do {
            const QString registro = registroFilaLibros("Remuneraciones", fila, f.RUT, QString::number(f.MES));
            for (size_t i = 0; i < s.size(); ++i)
                s[i] += numero(rs, QString::fromLatin1(kColumnasSueldo[i]), registro);
            rs.moveNext();
            ++fila;
        } while (!rs.eof() && rs.field(QStringLiteral("cRut")) == rutLibros &&
                 mesLibros(rs, "Remuneraciones", fila, f.RUT) == f.MES);
        f.Bruto = s[kBruto];
        f.Imponible = s[kImponible];
        f.ExNoGrav = s[kBrutoExen];
        f.CotizSalud = s[kCotizSalud];
        f.CotizPrev = s[kCotizPension] + s[kDepositoApv] + s[kCotizVol] + s[kSeguro];
        f.Impto = s[kImpto];
        f.ImpAdic = s[kImpAdic];
        // The books keep no accessory income: the single tax is not one.
        f.Renta_Acc = 0;
        f.Zona = s[kZona];
        f.ndRetencion3 = s[kPrestamo];
        AgregaFilaSueldo();
    }
}

void avisoZonaTlv() {
    platform::connections::ConexionDatos* cn = conexionTlv();
    if (!cn) return;
    double err = 0;
    QString texto;
    const platform::db::Recordset rs =
        cn->Consultar(QStringLiteral("SELECT SUM(R.ndGratificacionZF) AS ndZona  FROM Remuneraciones AS R, mPersonas AS P "
                                     " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT' "),
                      err, texto);
    if (err != 0 || !rs.isOpen() || rs.eof()) return;
    const QVariant zona = rs.field(QStringLiteral("ndZona"));
    if (!zona.isNull() && zona.toDouble() > 0)
        platform::MsgBox(QStringLiteral("Recuerde que debe habilitar la utilización de la Asignación de Zona D.L.889/75 "
                                        "en QN-Certificados, opción Certificado de Sueldos."),
                         platform::vbInformation | platform::vbOKOnly);
}

}  // namespace tlv_detail

void TraspasaTlvACertificados(int detalle) {
    namespace d = tlv_detail;
    if (!AbrirBaseTlv()) return;
    // The books database closes on every way out: a refused row stops the transfer by raising.
    struct Cierre {
        ~Cierre() { CerrarBaseTlv(); }
    } cierre;
    if (!gConexionCert)
        throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    platform::connections::ConexionDatos& cn = *gConexionCert;
    if (detalle != 4) {
        bool participaciones = false;
        TransaccionCert t(cn);
        participaciones = d::traspasaHonorarios(cn);
        t.commit();
        if (participaciones)
            platform::MsgBox(QStringLiteral("Verifique en QN-Certificados si el(los) monto(s) por concepto de "
                                            "'Participaciones' corresponde(n) a la(s) respectiva(s) tasa(s) de "
                                            "retención. En caso de inconsistencia, modifique directamente en "
                                            "QN-Certificados."),
                             platform::vbInformation | platform::vbOKOnly);
    } else {
        TransaccionCert t(cn);
        d::traspasaSueldos(cn);
        t.commit();
        d::avisoZonaTlv();
    }
}

}  // namespace transfer
