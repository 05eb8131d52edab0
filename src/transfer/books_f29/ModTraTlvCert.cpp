// The books database into the certificates product: the payroll into the wage certificates (kind 0)
// and the fee and participation withholdings into the fee certificates (kind 1). Each run replaces
// the whole kind: cleared, one payee and one number per RUT, then the rows.
#include "common/GLQN32.h"
#include "common/Gl32.h"
#include "platform/basic/Basic.h"
#include "platform/connections/GestorConexiones.h"
#include "platform/db/Transaccion.h"
#include "platform/forms/Services.h"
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

platform::db::Recordset consultaTlvRemuneraciones() {
    return consultaTlv(QStringLiteral(
        "SELECT FIRST(R.nMeswrk) as nMes,  FIRST(R.sRut) AS cRut, FIRST(P.sNombre) AS cNombre, "
        "SUM(R.ndTotalHaberTrib) As ndBruto, SUM(R.ndTotalHaberNoTrib) As ndBrutoExen, "
        "SUM(R.ndImponiblePrev) AS ndImponible, SUM(R.ndCotizSalud) AS ndCotizSal, "
        "SUM(R.ndCotizPension) AS ndCotizPrev, SUM(R.ndDepositoAPV) AS ndDepoVol, SUM(R.ndCotizacVol) AS ndCotiVol, "
        "SUM(R.ndSeguroDesPer) AS ndSeguro, SUM(R.ndImptoUnico) AS ndImpto, SUM(R.ndMayRetSolicitada) AS ndImpAdic, "
        "SUM(R.ndGratificacionZF) AS ndZona, SUM(R.ndPrestamo) AS ndRentencion3, "
        "FIRST(R.sCodDatoUsuario) as DatoUsuario FROM Remuneraciones AS R, mPersonas AS P "
        " WHERE P.sRut = R.sRUT AND R.sRUT <> 'TTTTTTTTT'  GROUP BY R.sRut, R.nMeswrk ORDER BY R.sRut, R.nMeswrk"));
}

QString rutPagador(const platform::db::Recordset& rs) { return FormatearRut(rs.field(QStringLiteral("cRut")).toString().trimmed()); }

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
    BorrarCertificadosTipo(cn, 1);
    bool participaciones = false;
    grabarPagadores(cn, consultaTlvPersonasRetenciones(), 1);
    for (platform::db::Recordset rs = consultaTlvRetenciones(); !rs.eof(); rs.moveNext()) {
        FilaHonorarioCert& f = gFilaHonorario;
        const QString registro =
            registroFilaLibros("Retenciones", rutPagador(rs), rs.field(QStringLiteral("nMes")).toString());
        const auto n = [&](const char* campo) { return numero(rs, QString::fromLatin1(campo), registro); };
        f.RUT = rutPagador(rs);
        f.MES = int(n("nMes"));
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

// The payroll, one row per employee and month.
void traspasaSueldos(platform::connections::ConexionDatos& cn) {
    BorrarCertificadosTipo(cn, 0);
    GrabarParametroTraspaso(cn, 1);
    grabarPagadores(cn, consultaTlvPersonasRemuneraciones(), 0);
    for (platform::db::Recordset rs = consultaTlvRemuneraciones(); !rs.eof(); rs.moveNext()) {
        FilaSueldoCert& f = gFilaSueldo;
        const QString registro =
            registroFilaLibros("Remuneraciones", rutPagador(rs), rs.field(QStringLiteral("nMes")).toString());
        const auto n = [&](const char* campo) { return numero(rs, QString::fromLatin1(campo), registro); };
        f.RUT = rutPagador(rs);
        f.MES = int(n("nMes"));
        f.Bruto = n("ndBruto");
        f.Imponible = n("ndImponible");
        f.ExNoGrav = n("ndBrutoExen");
        f.CotizSalud = n("ndCotizSal");
        f.CotizPrev = n("ndCotizPrev") + n("ndDepoVol") + n("ndCotiVol") + n("ndSeguro");
        f.Impto = n("ndImpto");
        f.ImpAdic = n("ndImpAdic");
        // The books keep no accessory income: the single tax is not one.
        f.Renta_Acc = 0;
        f.Zona = n("ndZona");
        f.DATO_USUARIO = datoUsuario(rs);
        f.ndRetencion3 = n("ndRentencion3");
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

// Runs one kind's writes as one transaction on the certificates database: on any error the kind keeps
// what it held, and the error goes on to the driver.
template <class Escritura>
void enTransaccionCert(platform::connections::ConexionDatos& cn, Escritura escribir) {
    platform::db::Connection& c = cn.conexion();
    platform::db::Transaccion t(c);
    if (!t.abierta()) throw platform::basic::RuntimeError(c.errorNumber(), c.errorDescription());
    escribir();
    if (!t.commit())
        throw platform::basic::RuntimeError(c.errorNumber() != 0 ? c.errorNumber() : -1,
                                            t.errorCommit().isEmpty() ? c.errorDescription() : t.errorCommit());
}

}  // namespace tlv_detail

void TraspasaTlvACertificados(int detalle) {
    namespace d = tlv_detail;
    if (!AbrirBaseTlv()) return;
    if (!gConexionCert)
        throw platform::basic::RuntimeError(91, QStringLiteral("No hay base de Certificados abierta"));
    platform::connections::ConexionDatos& cn = *gConexionCert;
    if (detalle != 4) {
        bool participaciones = false;
        d::enTransaccionCert(cn, [&] { participaciones = d::traspasaHonorarios(cn); });
        if (participaciones)
            platform::MsgBox(QStringLiteral("Verifique en QN-Certificados si el(los) monto(s) por concepto de "
                                            "'Participaciones' corresponde(n) a la(s) respectiva(s) tasa(s) de "
                                            "retención. En caso de inconsistencia, modifique directamente en "
                                            "QN-Certificados."),
                             platform::vbInformation | platform::vbOKOnly);
    } else {
        d::enTransaccionCert(cn, [&] { d::traspasaSueldos(cn); });
        d::avisoZonaTlv();
    }
    CerrarBaseTlv();
}

}  // namespace transfer
