#include "worksheets/provisional_payments/CertificadosRetencion.h"

#include <cmath>

#include "common/GlobalF22Mensual.h"
#include "platform/db/Db.h"
#include "store/GlobalF22.h"
#include "worksheets/framework/Certificado.h"

namespace worksheets {

std::vector<CertificadoRetencion> certificadosRetencion() {
    QString columnas = QStringLiteral("NUMITEM, NUMCERTI, TVALOR");
    for (int m = 1; m <= 12; ++m) columnas += QStringLiteral(", MES%1").arg(m, 2, 10, QLatin1Char('0'));
    std::vector<CertificadoRetencion> out;
    platform::db::Recordset rs = gConexionF22.query(
        QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM EDA00 WHERE TIVALMES = ?"),
        {QStringLiteral("OTRE67")});
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        CertificadoRetencion c;
        c.numItem = rs.field(0).toString().trimmed();
        c.numCerti = rs.field(1).toString().trimmed();
        const bool historico = rs.field(2).toString().trimmed() == u"H";
        for (int m = 0; m < 12; ++m) {
            const double v = std::fabs(rs.field(3 + m).toDouble());
            c.actualizada += historico ? ActualizarValor(v, m) : v;
        }
        out.push_back(c);
    }
    const QHash<QString, Pagador> pagadores = pagadoresDeLista(QStringLiteral("EM10"));
    for (CertificadoRetencion& c : out) {
        const auto p = pagadores.constFind(claveItemPagador(c.numItem));
        if (p == pagadores.cend()) continue;
        c.rut = p->rut.trimmed();
        c.nombre = p->nombre.trimmed();
    }
    return out;
}

double totalCertificadosRetencion() {
    double t = 0;
    for (const CertificadoRetencion& c : certificadosRetencion()) t += c.actualizada;
    return t;
}

}  // namespace worksheets
