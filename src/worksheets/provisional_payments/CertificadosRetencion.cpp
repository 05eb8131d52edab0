/*
 * Reads withholding certificates from EDA00, totals their twelve months and adds the payer's tax
 * number and name from the list "EM10". A caller can take them all at once, or take the identities
 * first and then ask for a few by identity. Both routes build a certificate with the same row
 * reader and then name it. The grand total reads the rows only when neither of the engine's kept
 * sums is available.
 */
#include "worksheets/provisional_payments/CertificadosRetencion.h"

#include <cmath>

#include "common/GlobalF22Mensual.h"
#include "engine/OtrasRetenciones.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
#include "common/SumasReajustadas.h"
#include "worksheets/framework/Certificado.h"

namespace worksheets {

namespace certificados_retencion_detail {

// Taken from the engine's own query, so the list, the identities and the total choose the same
// rows.
const QString kFiltro = engine::consultaOtrasRetenciones().filtro;

// The order is a contract with leido(), which reads by position: item, certificate number, TVALOR,
// then MES01 to MES12, zero-padded to two digits.
QString campos() {
    QString columnas = QStringLiteral("NUMITEM, NUMCERTI, TVALOR");
    for (int m = 1; m <= 12; ++m) columnas += QStringLiteral(", MES%1").arg(m, 2, 10, QLatin1Char('0'));
    return columnas;
}

// The certificate of the record set's row from field `base` on (the fields of campos()), its payer
// not yet named.
CertificadoRetencion leido(const platform::db::Recordset& rs, int base) {
    CertificadoRetencion c;
    c.numItem = rs.field(base).toString().trimmed();
    c.numCerti = rs.field(base + 1).toString().trimmed();
    const bool historico = rs.field(base + 2).toString().trimmed() == u"H";
    for (int m = 0; m < 12; ++m) {
        // The sign is dropped, so a stored negative month adds to the total. With base 1, December
        // (m = 11) is field 15.
        const double v = std::fabs(rs.field(base + 3 + m).toDouble());
        // Readjusted month by month before adding, since the factor depends on the month.
        c.actualizada += historico ? ActualizarValor(v, m) : v;
    }
    return c;
}

void nombrar(std::vector<CertificadoRetencion>& certificados, const QHash<QString, Pagador>& pagadores) {
    for (CertificadoRetencion& c : certificados) {
        // A payer not found leaves rut and nombre empty; the certificate and its amount stay.
        const auto p = pagadores.constFind(claveItemPagador(c.numItem));
        if (p == pagadores.cend()) continue;
        c.rut = p->rut.trimmed();
        c.nombre = p->nombre.trimmed();
    }
}

}  // namespace certificados_retencion_detail

std::vector<CertificadoRetencion> certificadosRetencion() {
    namespace d = certificados_retencion_detail;
    std::vector<CertificadoRetencion> out;
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT %1 FROM EDA00 WHERE %2 ORDER BY rowid").arg(d::campos(), d::kFiltro));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) out.push_back(d::leido(rs, 0));
    d::nombrar(out, pagadoresDeLista(QStringLiteral("EM10")));
    return out;
}

std::vector<qint64> identidadesCertificadosRetencion() {
    std::vector<qint64> ids;
    for (auto rs = gConexionF22.query(QStringLiteral("SELECT rowid FROM EDA00 WHERE %1 ORDER BY rowid")
                                          .arg(certificados_retencion_detail::kFiltro));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        ids.push_back(rs.field(0).toLongLong());
    return ids;
}

std::vector<CertificadoRetencion> certificadosRetencionPorIdentidad(const qint64* ids, int n) {
    namespace d = certificados_retencion_detail;
    QHash<qint64, CertificadoRetencion> leidos;
    auto rs = filasPorIdentidad(gConexionF22, QStringLiteral("EDA00"), d::campos(), d::kFiltro, {}, ids, n);
    // Field 0 is the identity here, so the certificate's own fields start at 1.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) leidos.insert(rs.field(0).toLongLong(), d::leido(rs, 1));
    // Sized beforehand so that each result keeps the place of its identity: with three ids and the
    // second one gone, out[1] stays empty. A negative n gives an empty list.
    std::vector<CertificadoRetencion> out(size_t(std::max(n, 0)));
    QStringList items;
    for (int i = 0; i < n; ++i)
        if (const auto c = leidos.constFind(ids[i]); c != leidos.cend()) {
            out[size_t(i)] = *c;
            items << c->numItem;
        }
    // Only the payers of the items found are asked for, not the whole list.
    d::nombrar(out, pagadoresDeItems(QStringLiteral("EM10"), items));
    return out;
}

double totalCertificadosRetencion() {
    // The pass keeps this very sum: while nobody wrote EDA00 since, no amount is read.
    if (const std::optional<double> t = engine::totalOtrasRetencionesGuardado()) return *t;
    // Second choice: the engine's query summed by months; the rows are added one by one only if
    // that gives nothing.
    const auto sumas = sumasMesesGuardadas(engine::consultaOtrasRetenciones());
    if (sumas) return sumas->porFilas[0];
    double t = 0;
    for (const CertificadoRetencion& c : certificadosRetencion()) t += c.actualizada;
    return t;
}

}  // namespace worksheets
